"""Drives a controller through the module: here the stand-in controller that
the build puts beside the module in place of a real connection module."""

import time

import Vorn_Zentara as vz


def on_event(kind, value, text):
    print(f"  event: {kind.name} {value:#x} {text!r}")


print(vz.__doc__, "API", vz.ApiVersionStr)

with vz.VornConnectionTCP(on_event, "192.168.0.250", 23) as c:
    print("host", c.GetTcpHostName(), "port", c.GetTcpPort())
    c.OpenConnection()
    print("connected:", c.IsConnected(), "type:", c.GetConnectionType().name)
    print("module API version:", c.GetApiVersionStr(), "firmware:", c.GetFirmwareVersionNumber())
    print("PRINT answers:", c.ExecuteWithResponse("PRINT 42"))
    # Named parameters: a getter for each, a setter for each writable one.
    c.SetAxisParameter_SPEED(0, 250.0)
    c.SetAxisParameter_ATYPE(0, vz.AxisType.Servo)
    print("axis 0: SPEED", c.GetAxisParameter_SPEED(0), "ATYPE", c.GetAxisParameter_ATYPE(0).name,
          "DPOS", c.GetAxisParameter_DPOS(0))
    print("system: SERVO_PERIOD", c.GetSystemParameter_SERVO_PERIOD(),
          "process 1:", c.GetProcessParameter_PROC_STATUS(1).name)
    try:
        c.ExecuteWithResponse("FLY")
    except vz.VornConnectionError as e:
        description, code = e.args
        print(f"FLY failed: {description!r}, code {code!r}")

    # A short motion sequence: axes 0 and 1 as the base, their positions
    # defined, a move of both, a relative move of the first, a preset and an
    # arc, then a registration.
    c.SetMultiAxisBase([0, 1])
    c.DefPosMulti([0.0, 0.0])
    c.SetMotion(0, 1000.0, 5000.0, 5000.0)
    c.MoveAbsMulti([100.0, 50.0])
    c.MoveRel(-25.0)
    while not c.GetAxisParameter_IDLE(0):  # wait for the moves to end
        time.sleep(0.01)
    print("after the moves: DPOS axis 0", c.GetAxisParameter_DPOS(0), "axis 1", c.GetAxisParameter_DPOS(1),
          "MPOS axis 0", c.GetAxisParameter_MPOS(0))
    c.MoveCirc(0, 50.0, 50.0, 25.0, 25.0, 1)
    c.Regist(vz.RegistMode.ZAMarkRising)
    c.SetFrameGroup(1, 0, [0, 1])
    axes = []
    start = c.GetFrameGroup(1, 0, axes)
    print("frame group 1: start axis", start, "axes", axes)
    try:
        c.MoveAbs(10.0, 99)
    except vz.VornConnectionError as e:
        print("MoveAbs on axis 99 failed:", e.args[1].name)
    c.Cancel(0)
    c.CloseConnection()

print("after the with block, connected:", c.IsConnected())
try:
    c.OpenConnection()
except vz.VornConnectionError as e:
    print("released connection:", e.args[1].name)
