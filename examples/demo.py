"""Drives a controller through the module: here the stand-in controller that
the build puts beside the module in place of a real connection module."""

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
    try:
        c.ExecuteWithResponse("FLY")
    except vz.VornConnectionError as e:
        description, code = e.args
        print(f"FLY failed: {description!r}, code {code!r}")
    c.CloseConnection()

print("after the with block, connected:", c.IsConnected())
try:
    c.OpenConnection()
except vz.VornConnectionError as e:
    print("released connection:", e.args[1].name)
