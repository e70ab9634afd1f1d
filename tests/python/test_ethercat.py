"""EtherCAT and CoE, end to end against the stand-in."""

import threading

import pytest

import Vorn_Zentara as vz
from standin import CONNECTION_CLASSES, standin
from standin_ethercat import assert_method, assert_run, plant_state
from standin_memio import VR, memio

CONTEXT_TEXT = "Connection context error or invalid context."

INT = "typing.SupportsInt | typing.SupportsIndex"
FLOAT = "typing.SupportsFloat | typing.SupportsIndex"
TEXT = "str"
SO = "Vorn_Zentara.EthercatStartOption"
ES = "Vorn_Zentara.EthercatState"
COT = "Vorn_Zentara.Co_ObjectType"

# The docstrings, as written in the method table.
START = "Initialise EtherCAT network, and put it onto operational mode. See Vorn BASIC help for more details."
STOP = "Closedown the EtherCAT network."
ONLINE = "Check whether given slave is online. See Vorn BASIC help for more details."
NUMBER = "Determine the number of slaves on the bus. See Vorn BASIC help for more details."
ADDRESS = "Determine the configured address of the slave identified by its position on the network. See Vorn BASIC help for more details."
AXIS = "Determine the axis of the slave identified by its position on the network. See Vorn BASIC help for more details."
SET_STATE = "This function controls the EtherCAT State Machine (ESM).\n It requests the master change to given EtherCAT ‘state’, and hence changes all slaves to the same state. When a change to a higher state is made, the EtherCAT network will progress to the new state through the in-between states to allow correct starting of the network. See Vorn BASIC help for more details."
GET_STATE = "Gets the present state of the EtherCAT running on the defined slot. See Vorn BASIC help for more details."
ESC_WRITE = "Low-level write to the slave's ESC registers, addressing method used is auto-increment addressing. See Vorn BASIC help for more details."
ESC_READ = "Low-level read from the slave's ESC registers, addressing method used is auto-increment addressing. See Vorn BASIC help for more details."
RESET = "Reset a slave error. This function runs the error reset sequence on the drive control word. DRIVE_CONTROLWORD bit 8 is toggled high then low. This will instruct the drive to reset any errors in the drive where the cause of the error has been removed.\n See Vorn BASIC help for more details."
RESET_DEFAULT = "Reset a slave error. This function runs the error reset sequence on the drive control word. DRIVE_CONTROLWORD bit 8 is toggled high then low. This will instruct the drive to reset any errors in the drive where the cause of the error has been removed.\n See Vorn BASIC help for more details.\n\nDefault timeout is 100 ms"
SET_MASK = "This command enables the user to define a CoE Statusword (0x6041:00) mask and trigger pattern for raising the controller AXISSTATUS ‘Remote Drive Status word Error’ flag (bit 26.)\n The mask defines which bits within the CoE status word are relevant, and the trigger pattern defines the state of these bits(0 or 1) which will trigger the controller AXISSTATUS flag.\n If it is necessary to reset the watchdog(master enable) when this AXISISTATUS flag is set then the axis ERRORMASK must be set accordingly.\n The slave mask and pattern can be set and modified from preop to operational state of the network(after the configured addresses have been assigned.) It must be reset if the network is restarted.\n The slave must support the CoE statusword(0x6041:00) within the PDO cyclic data.\n If the Mask is zero the controller will not execute any runtime check of the CoE statusword.\n If the watchdog must be cleared to OFF when the ‘remote drive statusword error’ flag is raised then bit 26 of the axis ERRORMASK parameter must be set.\n See Vorn BASIC help for more details."
GET_MASK = "This command enables the user to display and check the mask and trigger pattern values set (if any) for a given slave.\n See Vorn BASIC help for more details."
DISPLAY = "Displays the network configuration to the command line terminal in Stagewright. See Vorn BASIC help for more details."
SYNC0_VR = "Set the network default Sync0 start time offset. The offset value is from the given VR.\n The default start time is 1 second(1000000 microseconds).Add or subtract the required offset in microseconds.For example 1000150 is an offset of 150 microseconds and 999930 is an offset of -70 microseconds.The offset must not exceed ±50 % of the servo period.\n The function returns TRUE / FALSE depending upon whether the operation was successful.\n This command must be run before the EtherCAT network is started.\n  See Vorn BASIC help for more details."
SYNC0 = "Set the network default Sync0 start time offset. If offset value is directly provided as a parameter.\n The default start time is 1 second(1000000 microseconds).Add or subtract the required offset in microseconds.For example 1000150 is an offset of 150 microseconds and 999930 is an offset of -70 microseconds.The offset must not exceed ±50 % of the servo period.\n The function returns TRUE / FALSE depending upon whether the operation was successful.\n This command must be run before the EtherCAT network is started.\n  See Vorn BASIC help for more details."
DC_MASTER = "Set the EtherCAT master to enable the first DC enabled node to be the Distributed Clocks master. As this requires the Vorn Velocore to synchronise to the external DC master, it does not function on T431, QK9R-ECAT or QK306(X) as these have FPGA based fixed timing hardware for the EtherCAT port.\n The function returns TRUE / FALSE depending upon whether the operation was successful.\n This command must be run before the EtherCAT network is started.\n See Vorn BASIC help for more details."
SET_EMERGENCY = "Set the response of the master to an emergency telegram transmitted by a slave node. This function enables the user to determine whether emergency messages should trigger a system error alarm and cause the WDOG to be dropped.\n See Vorn BASIC help for more details."
GET_EMERGENCY = "Get the current value; indicating the response of the master to an emergency telegram transmitted by a slave node.\n See Vorn BASIC help for more details."
CO_READ = "This function gets a CANopen-over-EtherCAT (CoE) object from the remote drive or I/O device. The object’s index and sub-index are used to request a value and that value is either placed in the VR or is displayed in the Stagewright terminal if the VR number is set to -1.\n See Vorn BASIC help for more details."
CO_WRITE_VR = "This function sets a CANopen-over-EtherCAT (CoE) object in the remote drive or I/O device. The object’s index and sub-index are used to write a value to that object. The value comes from a VR.\n Use this function for integer values.\n Refer to the remote device’s manual for a list of available objects.\n See Vorn BASIC help for more details."
CO_WRITE_INTEGER = "This function sets a CANopen-over-EtherCAT (CoE) object in the remote drive or I/O device. The object’s index and sub-index are used to write a value to that object.\n Use this function for integer values.\n Refer to the remote device’s manual for a list of available objects.\n See Vorn BASIC help for more details."
CO_WRITE_FLOAT = "This function sets a CANopen-over-EtherCAT (CoE) object in the remote drive or I/O device. The object’s index and sub-index are used to write a value to that object.\n Use this function for floating-point values.\n Refer to the remote device’s manual for a list of available objects.\n See Vorn BASIC help for more details."
CO_READ_AXIS = "This function gets a CANopen-over-EtherCAT (CoE) object from the remote drive or I/O device. The object’s index and sub-index are used to request a value and that value is either placed in the VR or is displayed in the Stagewright terminal if the VR number is set to -1.\n Refer to the remote device’s manual for a list of available objects.\n See Vorn BASIC help for more details."
CO_WRITE_AXIS_VR = "This function sets a CANopen-over-EtherCAT (CoE) object in the remote drive or I/O device. The object’s index and sub-index are used to write a value to that object. The value comes from a VR.\n Refer to the remote device’s manual for a list of available objects.\n See Vorn BASIC help for more details."

# Every method in registration order: name, parameter types, result, docstring.
ROWS = [
    ("Ethercat_StartNetwork", [INT, SO, INT], "None", START),
    ("Ethercat_StartNetwork", [INT, SO], "None", START),
    ("Ethercat_StartNetwork", [INT], "None", START),
    ("Ethercat_StopNetwork", [INT], "None", STOP),
    ("Ethercat_CheckSlaveOnline_VR", [INT, INT, INT], "None", ONLINE),
    ("Ethercat_CheckSlaveOnline", [INT, INT], "bool", ONLINE),
    ("Ethercat_CheckNumberOfSlaves_VR", [INT, INT], "None", NUMBER),
    ("Ethercat_CheckNumberOfSlaves", [INT], "int", NUMBER),
    ("Ethercat_GetSlaveAddress_VR", [INT, INT, INT], "None", ADDRESS),
    ("Ethercat_GetSlaveAddress", [INT, INT], "int", ADDRESS),
    ("Ethercat_GetSlaveAxis_VR", [INT, INT, INT], "None", AXIS),
    ("Ethercat_GetSlaveAxis", [INT, INT], "int", AXIS),
    ("Ethercat_SetState", [INT, ES, INT], "None", SET_STATE),
    ("Ethercat_GetState_VR", [INT, INT], "None", GET_STATE),
    ("Ethercat_GetState", [INT], ES, GET_STATE),
    ("Ethercat_SetSlave_ESC_Register", [INT, INT, INT, INT, TEXT], "None", ESC_WRITE),
    ("Ethercat_GetSlave_ESC_Register", [INT, INT, INT, INT, INT], "None", ESC_READ),
    ("Ethercat_SendResetSequence", [INT, INT, INT], "None", RESET),
    ("Ethercat_SendResetSequence", [INT, INT], "None", RESET_DEFAULT),
    ("Ethercat_SendResetSequence", [INT], "None", RESET_DEFAULT),
    ("Ethercat_SetStatusMaskAndTriggerPattern_VR", [INT, INT, INT], "None", SET_MASK),
    ("Ethercat_SetStatusMaskAndTriggerPattern", [INT, INT, INT, INT], "None", SET_MASK),
    ("Ethercat_GetStatusMaskAndTriggerPattern_VR", [INT, INT, INT], "None", GET_MASK),
    # Returns the mask and the pattern its operation wrote.
    ("Ethercat_GetStatusMaskAndTriggerPattern", [INT, INT, INT, INT], "tuple[int, int]", GET_MASK),
    ("Ethercat_DisplayNetworkConfig", [INT], "None", DISPLAY),
    ("Ethercat_SetSync0StartTime_VR", [INT], "None", SYNC0_VR),
    ("Ethercat_SetSync0StartTime", [INT], "None", SYNC0),
    ("Ethercat_SetDistrClockMaster_VR", [INT, INT, INT], "None", DC_MASTER),
    ("Ethercat_SetDistrClockMaster", [INT, INT, INT], "None", DC_MASTER),
    ("Ethercat_SetEmergencyMsgControl", [INT, INT], "None", SET_EMERGENCY),
    ("Ethercat_GetEmergencyMsgControl_VR", [INT, INT], "None", GET_EMERGENCY),
    ("Ethercat_GetEmergencyMsgControl", [INT], "int", GET_EMERGENCY),
    ("Ethercat_CoRead", [INT, INT, INT, INT, COT, INT], "None", CO_READ),
    ("Ethercat_CoWrite_VR", [INT, INT, INT, INT, COT, INT], "None", CO_WRITE_VR),
    ("Ethercat_CoWrite_Value", [INT, INT, INT, INT, COT, INT], "None", CO_WRITE_INTEGER),
    ("Ethercat_CoWrite_Value", [INT, INT, INT, INT, COT, FLOAT], "None", CO_WRITE_FLOAT),
    ("Ethercat_CoReadAxis", [INT, INT, INT, COT, INT], "None", CO_READ_AXIS),
    ("Ethercat_CoWriteAxis_VR", [INT, INT, INT, COT, INT], "None", CO_WRITE_AXIS_VR),
    ("Ethercat_CoWriteAxis_Value", [INT, INT, INT, COT, INT], "None", CO_WRITE_INTEGER),
    ("Ethercat_CoWriteAxis_Value", [INT, INT, INT, COT, FLOAT], "None", CO_WRITE_FLOAT),
]

NAMES = list(dict.fromkeys(r[0] for r in ROWS))
Opt = vz.EthercatStartOption
St = vz.EthercatState
Co = vz.Co_ObjectType
EC = vz.ErrorCode


@pytest.mark.parametrize("name", NAMES)
def test_signatures_and_docs(name):
    assert_method(name, [r for r in ROWS if r[0] == name])


def test_registered_together_in_order():
    assert_run(NAMES, "GetFrameGroup", "UploadFile")


def journal_of(conn, sim, name, args):
    """What the operation received; the stand-in's answer does not matter here."""
    sim.clear()
    try:
        getattr(conn, name)(*args)
    except vz.VornConnectionError:
        pass
    return sim.journal()


# Python call -> the one journal line its operation received.
FORWARDING = [
    ("Ethercat_StartNetwork", (0, Opt.ForceRescan | Opt.PrintOutProgress, 4294967295),
     "Ethercat_StartNetwork(0, 3, 4294967295)"),
    ("Ethercat_StartNetwork", (-1, Opt.NONE), "Ethercat_StartNetwork(-1, 0)"),
    ("Ethercat_StartNetwork", (2,), "Ethercat_StartNetwork(2)"),
    ("Ethercat_StopNetwork", (-2147483648,), "Ethercat_StopNetwork(-2147483648)"),
    ("Ethercat_CheckSlaveOnline_VR", (0, 1, 20), "Ethercat_CheckSlaveOnline_VR(0, 1, 20)"),
    ("Ethercat_CheckSlaveOnline", (0, -1), "Ethercat_CheckSlaveOnline(0, -1)"),
    ("Ethercat_CheckNumberOfSlaves_VR", (0, 21), "Ethercat_CheckNumberOfSlaves_VR(0, 21)"),
    ("Ethercat_CheckNumberOfSlaves", (3,), "Ethercat_CheckNumberOfSlaves(3)"),
    ("Ethercat_GetSlaveAddress_VR", (0, 2, 22), "Ethercat_GetSlaveAddress_VR(0, 2, 22)"),
    ("Ethercat_GetSlaveAddress", (0, 2), "Ethercat_GetSlaveAddress(0, 2)"),
    ("Ethercat_GetSlaveAxis_VR", (0, 3, 23), "Ethercat_GetSlaveAxis_VR(0, 3, 23)"),
    ("Ethercat_GetSlaveAxis", (0, 3), "Ethercat_GetSlaveAxis(0, 3)"),
    ("Ethercat_SetState", (0, St.SafeOperational, 7), "Ethercat_SetState(0, 2, 7)"),
    ("Ethercat_GetState_VR", (0, 24), "Ethercat_GetState_VR(0, 24)"),
    ("Ethercat_GetState", (1,), "Ethercat_GetState(1)"),
    ("Ethercat_SetSlave_ESC_Register", (0, 1, 0x120, 2, "08"), 'Ethercat_SetSlave_ESC_Register(0, 1, 288, 2, "08")'),
    ("Ethercat_SetSlave_ESC_Register", (0, 1, 0x120, 2, b"\x01\x02"),
     'Ethercat_SetSlave_ESC_Register(0, 1, 288, 2, "\\x01\\x02")'),
    ("Ethercat_SetSlave_ESC_Register", (0, 1, 0x120, 2, bytearray(b"ba")),
     'Ethercat_SetSlave_ESC_Register(0, 1, 288, 2, "ba")'),
    ("Ethercat_SetSlave_ESC_Register", (0, 1, 0x120, 2, ""), 'Ethercat_SetSlave_ESC_Register(0, 1, 288, 2, "")'),
    ("Ethercat_SetSlave_ESC_Register", (0, 1, 0x120, 2, None), "Ethercat_SetSlave_ESC_Register(0, 1, 288, 2, null)"),
    ("Ethercat_GetSlave_ESC_Register", (0, 1, 0x130, 2, 25), "Ethercat_GetSlave_ESC_Register(0, 1, 304, 2, 25)"),
    ("Ethercat_SendResetSequence", (0, 3, 250), "Ethercat_SendResetSequence(0, 3, 250)"),
    ("Ethercat_SendResetSequence", (0, 3), "Ethercat_SendResetSequence(0, 3)"),
    ("Ethercat_SendResetSequence", (0,), "Ethercat_SendResetSequence(0)"),
    ("Ethercat_SetStatusMaskAndTriggerPattern_VR", (0, 0, 26), "Ethercat_SetStatusMaskAndTriggerPattern_VR(0, 0, 26)"),
    ("Ethercat_SetStatusMaskAndTriggerPattern", (0, 0, 0xFFFF, 8),
     "Ethercat_SetStatusMaskAndTriggerPattern(0, 0, 65535, 8)"),
    ("Ethercat_GetStatusMaskAndTriggerPattern_VR", (0, 0, 27), "Ethercat_GetStatusMaskAndTriggerPattern_VR(0, 0, 27)"),
    # The two written values start as the caller gives them.
    ("Ethercat_GetStatusMaskAndTriggerPattern", (0, 0, 7, 9), "Ethercat_GetStatusMaskAndTriggerPattern(0, 0, 7, 9)"),
    ("Ethercat_DisplayNetworkConfig", (0,), "Ethercat_DisplayNetworkConfig(0)"),
    ("Ethercat_SetSync0StartTime_VR", (28,), "Ethercat_SetSync0StartTime_VR(28)"),
    ("Ethercat_SetSync0StartTime", (-70,), "Ethercat_SetSync0StartTime(-70)"),
    ("Ethercat_SetDistrClockMaster_VR", (0, 1, 2), "Ethercat_SetDistrClockMaster_VR(0, 1, 2)"),
    ("Ethercat_SetDistrClockMaster", (0, 1, 2), "Ethercat_SetDistrClockMaster(0, 1, 2)"),
    ("Ethercat_SetEmergencyMsgControl", (0, 3), "Ethercat_SetEmergencyMsgControl(0, 3)"),
    ("Ethercat_GetEmergencyMsgControl_VR", (0, 29), "Ethercat_GetEmergencyMsgControl_VR(0, 29)"),
    ("Ethercat_GetEmergencyMsgControl", (0,), "Ethercat_GetEmergencyMsgControl(0)"),
    ("Ethercat_CoRead", (0, 0, 0x6041, 0, Co.Unsigned16, -1), "Ethercat_CoRead(0, 0, 24641, 0, 6, -1)"),
    ("Ethercat_CoRead", (0, 0, 65535, 255, Co.Integer8, 30), "Ethercat_CoRead(0, 0, 65535, 255, 2, 30)"),
    ("Ethercat_CoWrite_VR", (0, 0, 0x607A, 0, Co.Integer32, 31), "Ethercat_CoWrite_VR(0, 0, 24698, 0, 4, 31)"),
    ("Ethercat_CoReadAxis", (1, 0x6041, 0, Co.Unsigned16, -1), "Ethercat_CoReadAxis(1, 24641, 0, 6, -1)"),
    ("Ethercat_CoReadAxis", (1, 65535, 255, Co.Real64, 32), "Ethercat_CoReadAxis(1, 65535, 255, 17, 32)"),
    ("Ethercat_CoWriteAxis_VR", (1, 0x607A, 0, Co.Integer64, 33), "Ethercat_CoWriteAxis_VR(1, 24698, 0, 21, 33)"),
]


@pytest.mark.parametrize("name, args, line", FORWARDING)
def test_forwarding(open_tcp, tcp_sim, name, args, line):
    assert journal_of(open_tcp, tcp_sim, name, args) == [line]


# The value of the two CoE write methods: an int takes the int64 form, a float
# or an int beyond int64 the double form (the journal shows a double with a
# decimal point or an exponent).
VALUE_FORMS = [
    (5, "5"),
    (-2**63, "-9223372036854775808"),
    (2**63 - 1, "9223372036854775807"),
    (True, "1"),
    (5.0, "5.0"),
    (-0.5, "-0.5"),
    (2**63, "9.2233720368547758e+18"),
    (-2**63 - 1, "-9.2233720368547758e+18"),
    (2**64, "1.8446744073709552e+19"),
]


@pytest.mark.parametrize("value, shown", VALUE_FORMS)
def test_co_write_value_form(open_tcp, tcp_sim, value, shown):
    assert journal_of(open_tcp, tcp_sim, "Ethercat_CoWrite_Value", (0, 1, 0x2000, 1, Co.Real64, value)) == [
        f"Ethercat_CoWrite_Value(0, 1, 8192, 1, 17, {shown})"]
    assert journal_of(open_tcp, tcp_sim, "Ethercat_CoWriteAxis_Value", (1, 0x2000, 1, Co.Real64, value)) == [
        f"Ethercat_CoWriteAxis_Value(1, 8192, 1, 17, {shown})"]


# Each form of an overloaded name is its own operation: a failure arranged
# for the k-th form reaches only the call with that form's arguments.
OVERLOADS = [
    ("Ethercat_StartNetwork", [(0, Opt.NONE, 100), (0, Opt.NONE), (0,)]),
    ("Ethercat_SendResetSequence", [(0, 1, 100), (0, 1), (0,)]),
    ("Ethercat_CoWrite_Value", [(0, 0, 0x607A, 0, Co.Integer32, 1), (0, 0, 0x607A, 0, Co.Integer32, 1.0)]),
    ("Ethercat_CoWriteAxis_Value", [(0, 0x607A, 0, Co.Integer32, 1), (0, 0x607A, 0, Co.Integer32, 1.0)]),
]


@pytest.mark.parametrize("name, calls", OVERLOADS)
def test_each_form_calls_its_own_operation(open_tcp, tcp_sim, name, calls):
    method = getattr(open_tcp, name)
    for k in range(1, len(calls) + 1):
        tcp_sim.fail_next(f"{name}/{k}", int(EC.Disconnected))
        for i, args in enumerate(calls, 1):
            if i == k:
                with pytest.raises(vz.VornConnectionError) as info:
                    method(*args)
                assert info.value.args[1] == EC.Disconnected
            else:
                method(*args)


def vr_last(name, args):
    return (name, args[:-1] + (-1,))


# Refused by conversion; the operation never runs.
REFUSED = [
    ("Ethercat_CoRead", (0, 0, 65536, 0, Co.Integer8, 1)),
    ("Ethercat_CoRead", (0, 0, -1, 0, Co.Integer8, 1)),
    ("Ethercat_CoRead", (0, 0, 0x6041, 256, Co.Integer8, 1)),
    ("Ethercat_CoRead", (0, 0, 0x6041, -1, Co.Integer8, 1)),
    ("Ethercat_CoRead", (0, 0, 0x6041, 0, 2, 1)),
    ("Ethercat_CoRead", (0, 0, 0x6041, 0, Co.Integer8, 2**31)),
    ("Ethercat_CoReadAxis", (0, 65536, 0, Co.Integer8, 1)),
    ("Ethercat_CoReadAxis", (0, 0x6041, 256, Co.Integer8, 1)),
    ("Ethercat_CoWrite_Value", (0, 0, 65536, 0, Co.Integer8, 1)),
    ("Ethercat_CoWrite_Value", (0, 0, 0x6041, 256, Co.Integer8, 1.0)),
    ("Ethercat_CoWrite_Value", (0, 0, 0x6041, 0, Co.Integer8, "1")),
    ("Ethercat_CoWrite_Value", (0, 0, 0x6041, 0, Co.Integer8, 2**1100)),
    ("Ethercat_CoWrite_Value", (0, 0, 0x6041, 0, Co.Integer8, None)),
    ("Ethercat_CoWriteAxis_Value", (0, 65536, 0, Co.Integer8, 1)),
    ("Ethercat_CoWriteAxis_Value", (0, 0x6041, 0, 4, 1)),
    ("Ethercat_SetState", (0, 1, 0)),
    ("Ethercat_SetState", (0, Opt.ForceRescan, 0)),
    ("Ethercat_SetState", (0, St.Operational, -1)),
    ("Ethercat_StartNetwork", (0, 1)),
    ("Ethercat_StartNetwork", (0, Opt.NONE, -1)),
    ("Ethercat_StartNetwork", (0, Opt.NONE, 2**32)),
    ("Ethercat_StartNetwork", (1.0,)),
    ("Ethercat_StartNetwork", ()),
    ("Ethercat_SendResetSequence", (0, -1)),
    ("Ethercat_SendResetSequence", (0, 1, 2, 3)),
    ("Ethercat_SetSync0StartTime", (2**31,)),
    ("Ethercat_SetSync0StartTime_VR", (2**32,)),
    ("Ethercat_GetStatusMaskAndTriggerPattern", (0, 0)),
    ("Ethercat_GetStatusMaskAndTriggerPattern", (0, 0, 0)),
    ("Ethercat_GetStatusMaskAndTriggerPattern", (0, 0, -1, 0)),
    ("Ethercat_SetSlave_ESC_Register", (0, 0, 0, 1, 5)),
    ("Ethercat_SetSlave_ESC_Register", (0, 0, 0, 1, "\ud800")),
    ("Ethercat_GetSlave_ESC_Register", (0, 0, 0, 1, -1)),
] + [vr_last(name, args) for name, args, _ in FORWARDING if name.endswith("_VR")] + [
    # Their VR index is the whole argument list.
    ("Ethercat_SetSync0StartTime_VR", (-1,)),
]


@pytest.mark.parametrize("name, args", REFUSED)
def test_refused_before_the_operation(open_tcp, tcp_sim, name, args):
    with pytest.raises(TypeError):
        getattr(open_tcp, name)(*args)
    assert tcp_sim.journal() == []


def test_arguments_are_positional_only(open_tcp, tcp_sim):
    with pytest.raises(TypeError):
        open_tcp.Ethercat_StopNetwork(arg0=0)
    assert tcp_sim.journal() == []


# ---- the network, its slaves and its state machine

def test_slaves(open_tcp):
    c = open_tcp
    assert c.Ethercat_CheckNumberOfSlaves(0) == 4
    assert c.Ethercat_CheckNumberOfSlaves(1) == 0
    # position: configured address, axis (-1: none), online
    slaves = [(1001, 0, True), (1002, 1, True), (1003, -1, True), (1004, 2, False)]
    got = [(c.Ethercat_GetSlaveAddress(0, p), c.Ethercat_GetSlaveAxis(0, p), c.Ethercat_CheckSlaveOnline(0, p))
           for p in range(4)]
    assert got == slaves
    assert all(type(online) is bool for _, _, online in got)
    assert c.Ethercat_CheckSlaveOnline(0, 4) is False
    assert c.Ethercat_CheckSlaveOnline(1, 0) is False


@pytest.mark.parametrize("name, args", [
    ("Ethercat_GetSlaveAddress", (0, 4)),
    ("Ethercat_GetSlaveAxis", (0, -1)),
    ("Ethercat_GetSlaveAddress", (1, 0)),
    ("Ethercat_SetStatusMaskAndTriggerPattern", (0, 9, 1, 1)),
    ("Ethercat_GetStatusMaskAndTriggerPattern", (0, 9, 0, 0)),
    ("Ethercat_CoRead", (0, 4, 0x6041, 0, Co.Unsigned16, -1)),
    ("Ethercat_CoRead", (0, 0, 0x6041, 1, Co.Unsigned16, -1)),
    ("Ethercat_CoWrite_Value", (0, 2, 0x607A, 0, Co.Integer32, 1)),
])
def test_no_such_slave_or_object(open_tcp, name, args):
    open_tcp.Ethercat_StartNetwork(0)
    with pytest.raises(vz.VornConnectionError) as info:
        getattr(open_tcp, name)(*args)
    assert info.value.args[1] == EC.ControllerError_SLAVE_ERROR


def test_state_machine(open_tcp):
    c = open_tcp
    assert c.Ethercat_GetState(0) is St.Initial
    assert c.Ethercat_StartNetwork(0, Opt.ExpressStartup | Opt.ForceRescan, 1) is None
    assert c.Ethercat_GetState(0) is St.Operational
    assert c.Ethercat_GetState(1) is St.Initial
    for state in (St.PreOperational, St.Initial, St.SafeOperational):
        assert c.Ethercat_SetState(0, state, 0) is None
        assert c.Ethercat_GetState(0) is state
    c.Ethercat_StartNetwork(1, Opt.NONE)
    assert c.Ethercat_GetState(1) is St.Operational
    assert c.Ethercat_StopNetwork(1) is None
    assert c.Ethercat_GetState(1) is St.Initial
    assert c.Ethercat_GetState(0) is St.SafeOperational


@pytest.mark.parametrize("raw", [4, -1, 2**31 - 1])
def test_state_without_member(open_tcp, tcp_sim, raw):
    plant_state(0, raw)
    with pytest.raises(ValueError):
        open_tcp.Ethercat_GetState(0)
    # The operation succeeded; its answer has no member.
    assert tcp_sim.journal() == ["Ethercat_GetState(0)"]


def test_status_mask_and_trigger_pattern(open_tcp):
    c = open_tcp
    # Only from PreOperational on.
    with pytest.raises(vz.VornConnectionError) as info:
        c.Ethercat_SetStatusMaskAndTriggerPattern(0, 1, 0xFFFF, 8)
    assert info.value.args[1] == EC.ControllerError_MASTER_ERROR
    c.Ethercat_SetState(0, St.PreOperational, 0)
    assert c.Ethercat_SetStatusMaskAndTriggerPattern(0, 1, 0xFFFFFFFF, 8) is None
    c.Ethercat_StartNetwork(0)
    c.Ethercat_SetStatusMaskAndTriggerPattern(0, 0, 0x6F, 0x27)
    # What the caller passes in the written places does not matter.
    assert c.Ethercat_GetStatusMaskAndTriggerPattern(0, 1, 0, 0) == (0xFFFFFFFF, 8)
    assert c.Ethercat_GetStatusMaskAndTriggerPattern(0, 0, 5, 5) == (0x6F, 0x27)
    assert c.Ethercat_GetStatusMaskAndTriggerPattern(0, 2, 5, 5) == (0, 0)
    # Stopping the network forgets them.
    c.Ethercat_StopNetwork(0)
    assert c.Ethercat_GetStatusMaskAndTriggerPattern(0, 1, 0, 0) == (0, 0)


def test_emergency_message_control(open_tcp):
    c = open_tcp
    c.Ethercat_SetEmergencyMsgControl(0, 4294967295)
    c.Ethercat_SetEmergencyMsgControl(1, 3)
    assert (c.Ethercat_GetEmergencyMsgControl(0), c.Ethercat_GetEmergencyMsgControl(1)) == (4294967295, 3)
    assert c.Ethercat_GetEmergencyMsgControl(2) == 0


# ---- CoE objects

@pytest.fixture
def displayed(tcp_sim):
    """A connection whose messages (CoE values read with VR -1) are collected."""
    messages = []
    lock = threading.Lock()

    def on_event(kind, value, text):
        if kind == vz.EventType.Message:
            with lock:
                messages.append(text)

    conn = vz.VornConnectionTCP(on_event)
    tcp_sim.clear()
    yield conn, messages
    conn.__exit__(None, None, None)


def test_co_objects_keep_their_form(displayed):
    conn, messages = displayed
    conn.Ethercat_CoRead(0, 0, 0x6041, 0, Co.Unsigned16, -1)
    conn.Ethercat_CoRead(0, 0, 0x2000, 1, Co.Real64, -1)
    conn.Ethercat_CoWrite_Value(0, 0, 0x607A, 0, Co.Integer32, -123)
    conn.Ethercat_CoRead(0, 0, 0x607A, 0, Co.Integer32, -1)
    conn.Ethercat_CoWrite_Value(0, 0, 0x607A, 0, Co.Integer32, 2.0)
    conn.Ethercat_CoRead(0, 0, 0x607A, 0, Co.Integer32, -1)
    conn.Ethercat_CoWrite_Value(0, 2, 0x6000, 1, Co.Unsigned64, 2**64 - 1)
    conn.Ethercat_CoRead(0, 2, 0x6000, 1, Co.Unsigned64, -1)
    assert messages == ["567", "1.5", "-123", "2.0", "1.8446744073709552e+19"]


def test_co_objects_by_axis(displayed):
    conn, messages = displayed
    # Axis 1 is driven by the slave at position 1 of slot 0, axis 2 by position 3.
    conn.Ethercat_CoWriteAxis_Value(1, 0x607A, 0, Co.Integer32, 77)
    conn.Ethercat_CoWriteAxis_Value(2, 0x2000, 1, Co.Real64, 0.125)
    conn.Ethercat_CoRead(0, 1, 0x607A, 0, Co.Integer32, -1)
    conn.Ethercat_CoRead(0, 3, 0x2000, 1, Co.Real64, -1)
    conn.Ethercat_CoReadAxis(1, 0x607A, 0, Co.Integer32, -1)
    conn.Ethercat_CoRead(0, 0, 0x607A, 0, Co.Integer32, -1)
    assert messages == ["77", "0.125", "77", "0"]


@pytest.mark.parametrize("name, args", [
    ("Ethercat_CoReadAxis", (-1, 0x6041, 0, Co.Unsigned16, -1)),
    ("Ethercat_CoReadAxis", (3, 0x6041, 0, Co.Unsigned16, -1)),
    ("Ethercat_CoWriteAxis_Value", (9, 0x607A, 0, Co.Integer32, 1)),
    ("Ethercat_CoWriteAxis_Value", (9, 0x607A, 0, Co.Integer32, 1.0)),
])
def test_axis_without_slave(open_tcp, name, args):
    with pytest.raises(vz.VornConnectionError) as info:
        getattr(open_tcp, name)(*args)
    assert info.value.args[1] == EC.ControllerError_INVALID_EC_AXIS


# ---- the _VR twins and VR memory

SENTINEL = -7.25
VR_CAPACITY = 64  # the VR memory of test_vr_twin_refused


@pytest.fixture
def running(open_tcp):
    """Slot 0 running, with a mask and pattern and an emergency setting to read."""
    c = open_tcp
    c.Ethercat_StartNetwork(0)
    c.Ethercat_SetStatusMaskAndTriggerPattern(0, 1, 0xFFFFFFFF, 0x27)
    c.Ethercat_SetEmergencyMsgControl(0, 6)
    for vr in range(100, 110):
        c.SetVrValue(vr, SENTINEL)
    return c


# _VR twin and arguments before the VR index -> its plain twin: the VR gets
# what the plain twin returns.
READING_TWINS = [
    ("Ethercat_CheckSlaveOnline_VR", (0, 1), "Ethercat_CheckSlaveOnline"),
    ("Ethercat_CheckSlaveOnline_VR", (0, 3), "Ethercat_CheckSlaveOnline"),
    ("Ethercat_CheckSlaveOnline_VR", (0, 7), "Ethercat_CheckSlaveOnline"),
    ("Ethercat_CheckNumberOfSlaves_VR", (0,), "Ethercat_CheckNumberOfSlaves"),
    ("Ethercat_CheckNumberOfSlaves_VR", (1,), "Ethercat_CheckNumberOfSlaves"),
    ("Ethercat_GetSlaveAddress_VR", (0, 2), "Ethercat_GetSlaveAddress"),
    ("Ethercat_GetSlaveAxis_VR", (0, 2), "Ethercat_GetSlaveAxis"),
    ("Ethercat_GetSlaveAxis_VR", (0, 3), "Ethercat_GetSlaveAxis"),
    ("Ethercat_GetState_VR", (0,), "Ethercat_GetState"),
    ("Ethercat_GetState_VR", (1,), "Ethercat_GetState"),
    ("Ethercat_GetEmergencyMsgControl_VR", (0,), "Ethercat_GetEmergencyMsgControl"),
]


@pytest.mark.parametrize("name, args, plain", READING_TWINS)
def test_reading_twin_stores_what_its_plain_twin_returns(running, name, args, plain):
    expected = getattr(running, plain)(*args)
    assert getattr(running, name)(*args, 104) is None
    assert [running.GetVrValue(vr) for vr in (103, 104, 105)] == [SENTINEL, float(expected), SENTINEL]


def test_mask_and_pattern_into_two_vrs(running):
    assert running.Ethercat_GetStatusMaskAndTriggerPattern_VR(0, 1, 104) is None
    assert [running.GetVrValue(vr) for vr in (103, 104, 105, 106)] == [SENTINEL, 4294967295.0, 39.0, SENTINEL]


def test_mask_and_pattern_from_two_vrs(running):
    running.SetVrValue(104, 4294967295.0)
    running.SetVrValue(105, 12.0)
    assert running.Ethercat_SetStatusMaskAndTriggerPattern_VR(0, 2, 104) is None
    assert running.Ethercat_GetStatusMaskAndTriggerPattern(0, 2, 0, 0) == (4294967295, 12)


# A VR's value for a whole number of the type it stands for.
@pytest.mark.parametrize("first, second", [(1.5, 1.0), (1.0, -1.0), (4294967296.0, 1.0), (float("nan"), 1.0),
                                           (1.0, float("inf"))])
def test_mask_and_pattern_from_unsuitable_vrs(running, first, second):
    running.SetVrValue(104, first)
    running.SetVrValue(105, second)
    with pytest.raises(vz.VornConnectionError) as info:
        running.Ethercat_SetStatusMaskAndTriggerPattern_VR(0, 1, 104)
    assert info.value.args[1] == EC.ControllerError_PARAMETER_OUT_OF_RANGE
    assert running.Ethercat_GetStatusMaskAndTriggerPattern(0, 1, 0, 0) == (0xFFFFFFFF, 0x27)


def test_sync0_start_time(open_tcp):
    c = open_tcp
    c.SetVrValue(5, 1000150.0)
    assert c.Ethercat_SetSync0StartTime_VR(5) is None
    assert c.Ethercat_SetSync0StartTime(999930) is None
    # Only before a network is started.
    c.Ethercat_StartNetwork(1)
    for call, args in [(c.Ethercat_SetSync0StartTime_VR, (5,)), (c.Ethercat_SetSync0StartTime, (999930,))]:
        with pytest.raises(vz.VornConnectionError) as info:
            call(*args)
        assert info.value.args[1] == EC.ControllerError_MASTER_ERROR
    c.Ethercat_StopNetwork(1)
    for value in (2.0**31, -2.0**31 - 1, 0.5):
        c.SetVrValue(5, value)
        with pytest.raises(vz.VornConnectionError) as info:
            c.Ethercat_SetSync0StartTime_VR(5)
        assert info.value.args[1] == EC.ControllerError_PARAMETER_OUT_OF_RANGE


def test_co_objects_through_vrs(displayed):
    conn, messages = displayed
    conn.SetVrValue(30, -42.0)
    conn.SetVrValue(31, 7.0)
    assert conn.Ethercat_CoWrite_VR(0, 0, 0x607A, 0, Co.Integer32, 30) is None
    # Into an object that held a double: an integer from now on.
    assert conn.Ethercat_CoWriteAxis_VR(1, 0x2000, 1, Co.Integer32, 31) is None
    conn.Ethercat_CoRead(0, 0, 0x607A, 0, Co.Integer32, -1)
    conn.Ethercat_CoReadAxis(1, 0x2000, 1, Co.Integer32, -1)
    assert messages == ["-42", "7"]
    assert conn.Ethercat_CoRead(0, 0, 0x2000, 1, Co.Real64, 40) is None
    assert conn.Ethercat_CoReadAxis(1, 0x6041, 0, Co.Unsigned16, 41) is None
    conn.SetVrValue(0, SENTINEL)
    assert conn.Ethercat_CoRead(0, 0, 0x607A, 0, Co.Integer32, 0) is None
    assert [conn.GetVrValue(vr) for vr in (40, 41, 0)] == [1.5, 567.0, -42.0]


@pytest.mark.parametrize("name, args, code", [
    ("Ethercat_CoWrite_VR", (0, 0, 0x607A, 0, Co.Integer32, 50), EC.ControllerError_PARAMETER_OUT_OF_RANGE),
    ("Ethercat_CoWriteAxis_VR", (0, 0x607A, 0, Co.Integer32, 50), EC.ControllerError_PARAMETER_OUT_OF_RANGE),
    ("Ethercat_CoRead", (0, 0, 0x607A, 0, Co.Integer32, -2), EC.ControllerError_PARAMETER_OUT_OF_RANGE),
    ("Ethercat_CoReadAxis", (0, 0x607A, 0, Co.Integer32, -2147483648), EC.ControllerError_PARAMETER_OUT_OF_RANGE),
    ("Ethercat_CoRead", (0, 0, 0x607A, 0, Co.Integer32, VR_CAPACITY), EC.OutOfRange),
    ("Ethercat_CoWrite_VR", (0, 0, 0x607A, 0, Co.Integer32, VR_CAPACITY), EC.OutOfRange),
    ("Ethercat_GetSlaveAddress_VR", (0, 0, VR_CAPACITY), EC.OutOfRange),
    ("Ethercat_GetSlaveAddress_VR", (0, 9, 50), EC.ControllerError_SLAVE_ERROR),
    ("Ethercat_CheckNumberOfSlaves_VR", (0, 4294967295), EC.OutOfRange),
    ("Ethercat_SetSync0StartTime_VR", (VR_CAPACITY,), EC.OutOfRange),
    # Two VRs from the one given.
    ("Ethercat_GetStatusMaskAndTriggerPattern_VR", (0, 0, VR_CAPACITY - 1), EC.OutOfRange),
    ("Ethercat_SetStatusMaskAndTriggerPattern_VR", (0, 0, VR_CAPACITY - 1), EC.OutOfRange),
])
def test_vr_twin_refused(open_tcp, name, args, code):
    memio().set_capacity(VR, VR_CAPACITY)
    open_tcp.SetVrValue(50, 0.5)
    open_tcp.SetVrValue(VR_CAPACITY - 1, SENTINEL)
    with pytest.raises(vz.VornConnectionError) as info:
        getattr(open_tcp, name)(*args)
    assert info.value.args[1] == code
    assert open_tcp.GetVrValue(VR_CAPACITY - 1) == SENTINEL


# ---- failures, released connections, every class

def test_operation_failure(open_tcp, tcp_sim):
    tcp_sim.fail_next("Ethercat_CheckNumberOfSlaves", int(EC.ControllerError_NETWORK_TIMEOUT))
    with pytest.raises(vz.VornConnectionError) as info:
        open_tcp.Ethercat_CheckNumberOfSlaves(0)
    assert info.value.args[1] == EC.ControllerError_NETWORK_TIMEOUT


FIRST_CALLS = list({name: args for name, args, _ in reversed(FORWARDING)}.items()) + [
    ("Ethercat_CoWrite_Value", (0, 0, 0x607A, 0, Co.Integer32, 1)),
    ("Ethercat_CoWriteAxis_Value", (0, 0x607A, 0, Co.Integer32, 1.0)),
]


@pytest.mark.parametrize("name, args", FIRST_CALLS)
def test_released_connection(tcp, tcp_sim, name, args):
    tcp.__exit__(None, None, None)
    tcp_sim.clear()
    with pytest.raises(vz.VornConnectionError) as info:
        getattr(tcp, name)(*args)
    assert info.value.args == (CONTEXT_TEXT, EC.ConnectionContext)
    assert tcp_sim.journal() == []


def test_every_name_released():
    assert sorted(name for name, _ in FIRST_CALLS) == sorted(NAMES)


@pytest.mark.parametrize("class_name, type_name", [c[:2] for c in CONNECTION_CLASSES])
def test_every_connection_class(sims, class_name, type_name):
    sim = standin(type_name)
    conn = getattr(vz, class_name)()
    try:
        sim.clear()
        conn.Ethercat_StartNetwork(0, Opt.NONE)
        assert conn.Ethercat_GetState(0) is St.Operational
        assert conn.Ethercat_GetSlaveAxis(0, 1) == 1
        assert sim.journal() == ["Ethercat_StartNetwork(0, 0)", "Ethercat_GetState(0)", "Ethercat_GetSlaveAxis(0, 1)"]
    finally:
        conn.__exit__(None, None, None)
