"""The named axis, system, process and slot parameter accessors, end to end
against the stand-in."""

import enum
import re

import pytest

import Vorn_Zentara as vz
from standin import CONNECTION_CLASSES, standin
from standin_parameters import plant

CONTEXT_TEXT = "Connection context error or invalid context."

RW, RO = True, False
DOUBLE, BOOL = "double", "bool"
INT16, INT32, INT64 = "int16", "int32", "int64"
UINT16, UINT32, UINT64 = "uint16", "uint32", "uint64"

# Written from the parameter lists, not from the binding code or its tables:
# name, value type, writable; in interface order, which is registration order.
AXIS = [
    ("ACCEL", DOUBLE, RW),
    ("ADDAX_AXIS", INT32, RO),
    ("AFF_GAIN", DOUBLE, RW),
    ("ATYPE", "AxisType", RW),
    ("AXIS_ACCEL", DOUBLE, RW),
    ("AXIS_ADDRESS", INT32, RW),
    ("AXIS_DECEL", DOUBLE, RW),
    ("AXIS_DPOS", DOUBLE, RO),
    ("AXIS_ENABLE", BOOL, RW),
    ("AXIS_ERROR_COUNT", INT32, RW),
    ("AXIS_FS_LIMIT", DOUBLE, RW),
    ("AXIS_MAX_JOG_SPEED", DOUBLE, RW),
    ("AXIS_MODE", "AxisMode", RW),
    ("AXIS_RS_LIMIT", DOUBLE, RW),
    ("AXIS_SPEED", DOUBLE, RW),
    ("AXIS_UNITS", DOUBLE, RW),
    ("AXISSTATUS", "AxisStatus", RO),
    ("BACKLASH_DIST", INT64, RW),
    ("CHANGE_DIR_LAST", DOUBLE, RW),
    ("CLOSE_WIN", DOUBLE, RW),
    ("CLUTCH_RATE", DOUBLE, RW),
    ("CORNER_MODE", "CornerMode", RW),
    ("CORNER_STATE", "CornerState", RW),
    ("CREEP", DOUBLE, RW),
    ("D_GAIN", DOUBLE, RW),
    ("DAC", INT32, RW),
    ("DAC_SCALE", INT64, RW),
    ("DAC_OUT", INT32, RO),
    ("DATUM_IN", INT16, RW),
    ("DECEL", DOUBLE, RW),
    ("DECEL_ANGLE", DOUBLE, RW),
    ("DEMAND_SPEED", DOUBLE, RO),
    ("DPOS", DOUBLE, RO),
    ("DRIVE_CONTROL", INT32, RW),
    ("DRIVE_CONTROLWORD", INT32, RW),
    ("DRIVE_CW_MODE", INT32, RW),
    ("DRIVE_CURRENT", INT16, RO),
    ("DRIVE_ENABLE", INT64, RW),
    ("DRIVE_FE", INT64, RO),
    ("DRIVE_FE_LIMIT", INT64, RW),
    ("DRIVE_INPUTS", UINT32, RO),
    ("DRIVE_MODE", INT32, RW),
    ("DRIVE_MONITOR", INT32, RO),
    ("DRIVE_PROFILE", INT32, RW),
    ("DRIVE_STATUS", INT32, RO),
    ("DRIVE_TORQUE", INT32, RO),
    ("DRIVE_TYPE", INT32, RW),
    ("DRIVE_VELOCITY", INT32, RO),
    ("ENCODER", INT32, RO),
    ("ENCODER_BITS", UINT16, RW),
    ("ENCODER_CONTROL", INT32, RW),
    ("ENCODER_FILTER", DOUBLE, RW),
    ("ENCODER_ID", INT32, RW),
    ("ENCODER_STATUS", INT32, RW),
    ("ENCODER_TURNS", INT32, RW),
    ("END_DIR_LAST", DOUBLE, RW),
    ("ENDMOVE", INT64, RW),
    ("ENDMOVE_BUFFER", DOUBLE, RW),
    ("ENDMOVE_SPEED", DOUBLE, RW),
    ("ERRORMASK", "AxisStatus", RW),
    ("FAST_JOG", INT16, RW),
    ("FASTDEC", DOUBLE, RW),
    ("FE", DOUBLE, RO),
    ("FE_LIMIT", DOUBLE, RW),
    ("FE_LIMIT_MODE", INT16, RW),
    ("FE_RANGE", DOUBLE, RW),
    ("FE_LATCH", DOUBLE, RO),
    ("FHOLD_IN", INT16, RW),
    ("FHSPEED", DOUBLE, RW),
    ("FORCE_DWELL", INT32, RW),
    ("FORCE_RAMP", DOUBLE, RW),
    ("FORCE_SPEED", DOUBLE, RW),
    ("FRAME_REP_DIST", DOUBLE, RW),
    ("FRAME_SCALE", DOUBLE, RW),
    ("FS_LIMIT", DOUBLE, RW),
    ("FULL_SP_RADIUS", DOUBLE, RW),
    ("FWD_IN", INT16, RW),
    ("FWD_JOG", INT16, RW),
    ("I_GAIN", DOUBLE, RW),
    ("IDLE", BOOL, RO),
    ("IN_POS", UINT32, RW),
    ("IN_POS_DIST", INT64, RW),
    ("IN_POS_SPEED", DOUBLE, RW),
    ("INTERP_FACTOR", DOUBLE, RW),
    ("INVERT_STEP", INT32, RW),
    ("JERK", DOUBLE, RW),
    ("JOGSPEED", DOUBLE, RW),
    ("LINK_AXIS", INT16, RO),
    ("LOADED", UINT32, RO),
    ("LOOKAHEAD_FACTOR", DOUBLE, RW),
    ("MARK", INT32, RO),
    ("MARKB", INT32, RO),
    ("MERGE", BOOL, RW),
    ("MOVE_COUNT", INT32, RW),
    ("MOVE_PA", DOUBLE, RW),
    ("MOVE_PA_CONT", INT32, RW),
    ("MOVE_PA_IDLE", DOUBLE, RW),
    ("MOVE_PB", DOUBLE, RW),
    ("MOVE_PB_CONT", INT32, RW),
    ("MOVE_PB_IDLE", DOUBLE, RW),
    ("MOVELINK_MODIFY", DOUBLE, RW),
    ("MOVES_BUFFERED", INT16, RO),
    ("MPOS", DOUBLE, RO),
    ("MSPEED", DOUBLE, RO),
    ("MSPEED_FILTER", DOUBLE, RW),
    ("MSPEEDF", DOUBLE, RO),
    ("MTYPE", "MotionType", RO),
    ("NTYPE", "MotionType", RO),
    ("OFFPOS", DOUBLE, RW),
    ("OPEN_WIN", DOUBLE, RW),
    ("OUTLIMIT", INT32, RW),
    ("OV_GAIN", DOUBLE, RW),
    ("P_GAIN", DOUBLE, RW),
    ("POS_DELAY", DOUBLE, RW),
    ("PP_STEP", INT32, RW),
    ("PS_ENCODER", INT32, RO),
    ("RAISE_ANGLE", DOUBLE, RW),
    ("REG_POS", DOUBLE, RO),
    ("REG_POSB", DOUBLE, RO),
    ("REMAIN", DOUBLE, RO),
    ("REP_DIST", DOUBLE, RW),
    ("REP_OPTION", INT16, RW),
    ("REV_IN", INT16, RW),
    ("REV_JOG", INT16, RW),
    ("ROBOT_DPOS", DOUBLE, RO),
    ("ROBOT_FS_LIMIT", DOUBLE, RW),
    ("ROBOT_RS_LIMIT", DOUBLE, RW),
    ("ROBOT_SP_MODE", INT16, RW),
    ("ROBOTSTATUS", "RobotStatus", RO),
    ("ROBOT_UNITS", DOUBLE, RW),
    ("RS_LIMIT", DOUBLE, RW),
    ("SERVO", BOOL, RW),
    ("SLOT_NUMBER", INT16, RW),
    ("SPEED", DOUBLE, RW),
    ("SRAMP", INT32, RW),
    ("S_REF", INT32, RW),
    ("S_REF_OUT", INT32, RW),
    ("START_DIR_LAST", DOUBLE, RW),
    ("STARTMOVE_SPEED", DOUBLE, RW),
    ("STOP_ANGLE", DOUBLE, RW),
    ("SYNC_AXIS", INT32, RW),
    ("SYNC_CONTROL", "SyncControl", RW),
    ("SYNC_DPOS", DOUBLE, RW),
    ("SYNC_DWELL", INT32, RW),
    ("SYNC_FLIGHT", INT32, RW),
    ("SYNC_PAUSE", INT32, RW),
    ("SYNC_TIME", INT32, RW),
    ("SYNC_TIMER", INT32, RO),
    ("SYNC_WITHDRAW", DOUBLE, RW),
    ("TABLE_POINTER", DOUBLE, RW),
    ("TANG_DIRECTION", DOUBLE, RW),
    ("T_REF", INT32, RW),
    ("T_REF_OUT", INT32, RW),
    ("UNITS", DOUBLE, RW),
    ("VECTOR_BUFFERED", DOUBLE, RW),
    ("VERIFY", INT16, RW),
    ("VFF_GAIN", DOUBLE, RW),
    ("VP_ACCEL", DOUBLE, RO),
    ("VP_JERK", DOUBLE, RO),
    ("VP_MODE", INT32, RW),
    ("VP_POSITION", DOUBLE, RO),
    ("VP_SPEED", DOUBLE, RO),
    ("WORLD_ACCEL", DOUBLE, RW),
    ("WORLD_DECEL", DOUBLE, RW),
    ("WORLD_DPOS", DOUBLE, RO),
    ("WORLD_FS_LIMIT", DOUBLE, RW),
    ("WORLD_JOGSPEED", DOUBLE, RW),
    ("WORLD_RS_LIMIT", DOUBLE, RW),
    ("WORLD_SPEED", DOUBLE, RW),
    ("WORLD_UNITS", DOUBLE, RW),
    ("AXIS_ENABLE_OVERRIDE", BOOL, RW),
    ("AXIS_DISPLAY", INT16, RW),
    ("AXIS_Z_OUTPUT", INT32, RW),
    ("DEMAND_EDGES", INT64, RO),
    ("DRIVE_INDEX", INT32, RW),
    ("DRIVE_NEG_TORQUE", INT32, RW),
    ("DRIVE_PARAMETER", INT32, RW),
    ("DRIVE_POS_TORQUE", INT32, RW),
    ("DRIVE_SET_VAL", INT32, RW),
    ("DRIVE_VALUE", INT32, RW),
    ("FEED_OVERRIDE", DOUBLE, RW),
    ("FORCE_ACCEL", DOUBLE, RW),
    ("FORCE_DECEL", DOUBLE, RW),
    ("FORCE_JERK", DOUBLE, RW),
    ("FRAME", INT32, RW),
    ("FWD_START", INT16, RW),
    ("POSI_SEQ_DELAY", INT32, RW),
    ("POSI_SEQ_MODE", INT32, RW),
    ("PWM_CYCLE", UINT32, RW),
    ("PWM_MARK", UINT32, RW),
    ("REG_INPUTS", INT32, RW),
    ("REGIST_CONTROL", INT32, RW),
    ("REGIST_DELAY", DOUBLE, RW),
    ("REGIST_SPEED", DOUBLE, RO),
    ("REGIST_SPEEDB", DOUBLE, RO),
    ("REV_START", INT16, RW),
    ("TCP_DPOS", DOUBLE, RO),
    ("TCP_FS_LIMIT", DOUBLE, RW),
    ("TCP_RS_LIMIT", DOUBLE, RW),
    ("TCP_UNITS", DOUBLE, RW),
    ("ROBOT_FE", DOUBLE, RO),
    ("ROBOT_FE_LATCH", DOUBLE, RO),
    ("ROBOT_FE_RANGE", DOUBLE, RW),
]

SYSTEM = [
    ("AIN0", UINT32, RW),
    ("AIN1", UINT32, RW),
    ("AIN2", UINT32, RW),
    ("AIN3", UINT32, RW),
    ("AOUT0", UINT32, RW),
    ("AOUT1", UINT32, RW),
    ("AOUT2", UINT32, RW),
    ("AOUT3", UINT32, RW),
    ("AINBI0", UINT32, RW),
    ("AINBI1", UINT32, RW),
    ("AINBI2", UINT32, RW),
    ("AINBI3", UINT32, RW),
    ("INPUTS0", UINT32, RO),
    ("INPUTS1", UINT32, RO),
    ("SLOT0_TIME", UINT32, RW),
    ("SLOT1_TIME", UINT32, RW),
    ("SLOT2_TIME", UINT32, RW),
    ("SLOT3_TIME", UINT32, RW),
    ("WDOG", BOOL, RW),
    ("SYSTEM_ERROR", UINT32, RO),
    ("CURRENT_JITTER", INT64, RW),
    ("AVERAGE_JITTER", INT64, RW),
    ("MAX_JITTER", INT64, RW),
    ("MISSED_INTERRUPTS", INT64, RW),
    ("MISSED_SEND_FRAMES", INT64, RW),
    ("MISSED_RECV_FRAMES", INT64, RW),
    ("LIMIT_BUFFERED", INT16, RW),
    ("ADDRESS", UINT32, RW),
    ("AUTO_ETHERCAT", INT32, RW),
    ("CONTROL", UINT32, RO),
    ("CPU_EXCEPTIONS", INT64, RW),
    ("DISPLAY", INT32, RW),
    ("FLASH_STATUS", UINT32, RO),
    ("ERROR_AXIS", INT32, RO),
    ("FPU_EXCEPTIONS", INT64, RW),
    ("HMI_PROC", INT32, RW),
    ("IP_ADDRESS", UINT32, RW),
    ("IP_GATEWAY", UINT32, RW),
    ("IP_MAC", UINT64, RW),
    ("IP_MEMORY_CONFIG", UINT32, RW),
    ("IP_NETMASK", UINT32, RW),
    ("IP_PROTOCOL_CONFIG", UINT32, RW),
    ("IP_PROTOCOL_CTRL", UINT32, RW),
    ("IP_TCP_TIMEOUT", UINT64, RW),
    ("IP_TCP_TX_THRESHOLD", UINT32, RW),
    ("IP_TCP_TX_TIMEOUT", UINT32, RW),
    ("LAST_AXIS", INT32, RW),
    ("MODBUS_TX_DELAY", UINT16, RW),
    ("MOTION_ERROR", UINT64, RO),
    ("MOTION_ERROR_COUNT", UINT32, RO),
    ("ZRQ_MODE", INT16, RO),
    ("NOP", UINT32, RO),
    ("NIN", UINT32, RO),
    ("NIO", UINT32, RO),
    ("N_ANA_IN", UINT32, RO),
    ("N_ANA_OUT", UINT32, RO),
    ("KORVAT_PROC", INT32, RW),
    ("PLC_CONFIG", INT32, RW),
    ("PLC_ERROR", INT64, RO),
    ("PLC_OVERFLOW", INT64, RO),
    ("PLC_RUN", INT64, RO),
    ("REMOTE_PROC", INT32, RW),
    ("SCHEDULE_TYPE", UINT32, RW),
    ("SCOPE_CYCLE_COUNT", INT32, RW),
    ("SCOPE_DELAY", INT64, RW),
    ("SCOPE_POS", INT32, RW),
    ("SCOPE_TRIGGER_POS", INT32, RO),
    ("SERIAL_NUMBER", INT32, RW),
    ("SERVO_OFFSET", INT32, RW),
    ("SERVO_PERIOD", INT32, RW),
    ("SYSTEM_ERROR_MASK", UINT32, RW),
    ("SYSTEM_LOAD", UINT32, RO),
    ("SYSTEM_LOAD_MAX", UINT32, RW),
    ("TEXT_FILE_LOADER_PROC", INT32, RW),
    ("TSIZE", INT32, RO),
    ("UNIT_ERROR", UINT32, RO),
    ("VERSION", DOUBLE, RO),
    ("VRSIZE", INT32, RO),
    ("PROCNUMBER", INT16, RO),
]

PROCESS = [
    ("PROC_STATUS", "ProcessStatus", RO),
    ("ERROR_LINE", INT32, RO),
    ("INDEVICE", INT32, RW),
    ("OUTDEVICE", INT32, RW),
    ("PMOVE", BOOL, RO),
    ("PROC_LINE", INT32, RO),
    ("RUN_ERROR", INT32, RO),
    ("TICKS", INT64, RW),
]

SLOT = [
    ("SERIAL_NUMBER", INT32, RW),
]

# Table, whether its accessors take an index first, its parameters; in
# registration order.
TABLES = [("System", False, SYSTEM), ("Axis", True, AXIS), ("Process", True, PROCESS), ("Slot", True, SLOT)]

ROWS = [(table, indexed, name, kind, writable)
        for table, indexed, rows in TABLES for name, kind, writable in rows]
WRITABLE = [row for row in ROWS if row[4]]

WIDTHS = {INT16: (16, True), INT32: (32, True), INT64: (64, True),
          UINT16: (16, False), UINT32: (32, False), UINT64: (64, False)}

INT_ARG = "typing.SupportsInt | typing.SupportsIndex"


def row_id(row):
    return f"{row[0]}.{row[2]}"


def getter_name(table, name):
    return f"Get{table}Parameter_{name}"


def setter_name(table, name):
    return f"Set{table}Parameter_{name}"


def bounds(kind):
    bits, signed = WIDTHS[kind]
    return (-(1 << bits - 1), (1 << bits - 1) - 1) if signed else (0, (1 << bits) - 1)


def py_types(kind):
    """What the signature shows for a value of the type: as an argument, as a result."""
    if kind in WIDTHS:
        return INT_ARG, "int"
    if kind == DOUBLE:
        return "typing.SupportsFloat | typing.SupportsIndex", "float"
    if kind == BOOL:
        return "bool", "bool"
    return f"Vorn_Zentara.{kind}", f"Vorn_Zentara.{kind}"


def enum_values(kind):
    """Every member of the enumeration; for a flag enumeration also all of
    its bits at once, and for AxisStatus the top bit of its 64."""
    cls = getattr(vz, kind)
    values = list(cls.__members__.values())
    if issubclass(cls, enum.IntFlag):
        every = 0
        for member in values:
            every |= member
        values.append(cls(every))
    if kind == "AxisStatus":
        values.append(cls(1 << 63 | 1))
    return values


def round_trip_values(kind):
    if kind in WIDTHS:
        low, high = bounds(kind)
        return [low, high, 0]
    if kind == DOUBLE:
        return [-2.5, 1e300, 0.0]
    if kind == BOOL:
        return [True, False]
    return enum_values(kind)


def indexes(indexed, index=3):
    return (index,) if indexed else ()


# ---- registration -------------------------------------------------------------

def test_accessors_are_the_last_methods_in_table_order():
    expected = []
    for table, _, rows in TABLES:
        for name, _, writable in rows:
            expected.append(getter_name(table, name))
            if writable:
                expected.append(setter_name(table, name))
    methods = [n for n in vz.VornConnection.__dict__ if not n.startswith("__")]
    assert methods[-len(expected):] == expected
    accessor = re.compile(r"(Get|Set)(Axis|System|Process|Slot)Parameter_")
    assert not [n for n in methods[:-len(expected)] if accessor.match(n)]


@pytest.mark.parametrize("row", ROWS, ids=row_id)
def test_accessor_signatures(row):
    """One signature each, positional parameters arg0..., no docstring; a
    read-only parameter has no setter."""
    table, indexed, name, kind, writable = row
    arg, result = py_types(kind)
    params = ["self: Vorn_Zentara.VornConnection"] + ([f"arg0: {INT_ARG}"] if indexed else [])
    getter = getter_name(table, name)
    assert getattr(vz.VornConnection, getter).__doc__ == f"{getter}({', '.join(params)}) -> {result}\n"
    setter = setter_name(table, name)
    if writable:
        params.append(f"arg{len(params) - 1}: {arg}")
        assert getattr(vz.VornConnection, setter).__doc__ == f"{setter}({', '.join(params)}) -> None\n"
    else:
        with pytest.raises(AttributeError):
            getattr(vz.VornConnection, setter)
    for cls in (vz.VornConnectionTCP, vz.VornConnectionKORVAT, vz.VornConnectionZeph6):
        assert getter not in cls.__dict__
        assert getattr(cls, getter) is getattr(vz.VornConnection, getter)


# ---- values through the stand-in ----------------------------------------------

@pytest.mark.parametrize("row", WRITABLE, ids=row_id)
def test_setter_reads_back_through_getter(tcp, row):
    table, indexed, name, kind, _ = row
    get, put = getattr(tcp, getter_name(table, name)), getattr(tcp, setter_name(table, name))
    for value in round_trip_values(kind):
        put(*indexes(indexed), value)
        got = get(*indexes(indexed))
        assert (got, type(got)) == (value, type(value))


@pytest.mark.parametrize("row", [r for r in WRITABLE if r[3] in WIDTHS], ids=row_id)
def test_integer_setter_refuses_one_past_its_width(tcp, tcp_sim, row):
    table, indexed, name, kind, _ = row
    put = getattr(tcp, setter_name(table, name))
    low, high = bounds(kind)
    for value in (low - 1, high + 1, 1.0):
        with pytest.raises(TypeError):
            put(*indexes(indexed), value)
    assert tcp_sim.journal() == []


def planted_cases(kind):
    """Raw values to plant and what the getter must read: the integer types
    told apart by all bits set and by the top bit of their width."""
    if kind in WIDTHS:
        bits, signed = WIDTHS[kind]
        top = 1 << bits - 1
        return [(-1, -1 if signed else (1 << bits) - 1), (top, -top if signed else top)]
    if kind == DOUBLE:
        return [(0.1, 0.1), (-7.25e-300, -7.25e-300)]
    if kind == BOOL:
        return [(1, True), (0, False)]
    members = list(getattr(vz, kind).__members__.values())
    return [(m.value, m) for m in (members[0], members[-1])]


@pytest.mark.parametrize("row", ROWS, ids=row_id)
def test_getter_reads_its_type(tcp, row):
    """Read-only parameters included: each getter reads a planted value at
    its own type and width."""
    table, indexed, name, kind, _ = row
    get = getattr(tcp, getter_name(table, name))
    for raw, expected in planted_cases(kind):
        plant(table, name, 5 if indexed else 0, raw)
        got = get(*indexes(indexed, 5))
        assert (got, type(got)) == (expected, type(expected))


# Values no setter could give, planted: table, name, raw value, what the getter returns.
PLANTED = [
    ("Axis", "DRIVE_CURRENT", -32768, -32768),
    ("Axis", "DRIVE_CURRENT", -1, -1),
    ("Axis", "DRIVE_INPUTS", 4294967295, 4294967295),
    ("Axis", "LOADED", 4294967295, 4294967295),
    ("Axis", "AXISSTATUS", 1 << 63 | 1 << 40 | 1 << 32 | 1, vz.AxisStatus(1 << 63 | 1 << 40 | 1 << 32 | 1)),
    ("Axis", "ROBOTSTATUS", 0xFFFFFFFF, vz.RobotStatus(0xFFFFFFFF)),
    ("Axis", "IDLE", 1, True),
    ("Axis", "MTYPE", 1, vz.MotionType.MOVE),
    ("Axis", "DEMAND_EDGES", -(1 << 63), -(1 << 63)),
    ("System", "ZRQ_MODE", -32768, -32768),
    ("System", "PROCNUMBER", -2, -2),
    ("System", "MOTION_ERROR", 2**64 - 1, 2**64 - 1),
    ("System", "VERSION", 2.0421, 2.0421),
    ("Process", "PROC_STATUS", 3, vz.ProcessStatus(3)),
    ("Process", "PMOVE", 1, True),
]


@pytest.mark.parametrize("table, name, raw, expected", PLANTED)
def test_planted_read_only_values(tcp, table, name, raw, expected):
    plant(table, name, 2 if table != "System" else 0, raw)
    got = getattr(tcp, getter_name(table, name))(*indexes(table != "System", 2))
    assert (got, type(got)) == (expected, type(expected))


# IntEnum getters: a number without a member raises ValueError.
@pytest.mark.parametrize("table, name, raw", [
    ("Axis", "ATYPE", 0xFFFF),
    ("Axis", "MTYPE", 0x7FFFFFFF),
    ("Axis", "NTYPE", 4294967295),
    ("Axis", "SYNC_CONTROL", -2),
    ("Process", "PROC_STATUS", 99),
])
def test_non_member_enumeration_value_raises_value_error(tcp, table, name, raw):
    plant(table, name, 1, raw)
    with pytest.raises(ValueError):
        getattr(tcp, getter_name(table, name))(1)


@pytest.mark.parametrize("table, indexed, name", [
    ("Axis", True, "ACCEL"), ("Axis", True, "SPEED"), ("Process", True, "TICKS"), ("Slot", True, "SERIAL_NUMBER"),
])
def test_values_are_kept_per_index(tcp, table, indexed, name):
    get, put = getattr(tcp, getter_name(table, name)), getattr(tcp, setter_name(table, name))
    kind = type(get(0))
    for index in (-2, 0, 7):
        put(index, kind(index * 10 + 1))
    assert [get(index) for index in (-2, 0, 7, 8)] == [kind(-19), kind(1), kind(71), kind(0)]


# ---- what the operations receive ------------------------------------------------

# Python call -> the one journal line the operation received.
FORWARDING = [
    ("GetAxisParameter_SPEED", (-3,), "GetAxisParameter_SPEED(-3)"),
    ("SetAxisParameter_SPEED", (-2147483648, 1), "SetAxisParameter_SPEED(-2147483648, 1.0)"),
    ("SetAxisParameter_ATYPE", (0, vz.AxisType.Servo), "SetAxisParameter_ATYPE(0, 2)"),
    ("SetAxisParameter_ERRORMASK", (1, vz.AxisStatus(2**64 - 1)), "SetAxisParameter_ERRORMASK(1, 18446744073709551615)"),
    ("SetAxisParameter_SYNC_CONTROL", (2, vz.SyncControl.WAITING_TO_START), "SetAxisParameter_SYNC_CONTROL(2, -1)"),
    ("SetAxisParameter_VERIFY", (2147483647, -32768), "SetAxisParameter_VERIFY(2147483647, -32768)"),
    ("SetAxisParameter_ENCODER_BITS", (0, 65535), "SetAxisParameter_ENCODER_BITS(0, 65535)"),
    ("SetAxisParameter_SERVO", (4, True), "SetAxisParameter_SERVO(4, true)"),
    ("GetAxisParameter_IDLE", (4,), "GetAxisParameter_IDLE(4)"),
    ("SetSystemParameter_LIMIT_BUFFERED", (-32768,), "SetSystemParameter_LIMIT_BUFFERED(-32768)"),
    ("SetSystemParameter_LIMIT_BUFFERED", (32767,), "SetSystemParameter_LIMIT_BUFFERED(32767)"),
    ("SetSystemParameter_MODBUS_TX_DELAY", (0,), "SetSystemParameter_MODBUS_TX_DELAY(0)"),
    ("SetSystemParameter_MODBUS_TX_DELAY", (65535,), "SetSystemParameter_MODBUS_TX_DELAY(65535)"),
    ("SetSystemParameter_IP_MAC", (2**64 - 1,), "SetSystemParameter_IP_MAC(18446744073709551615)"),
    ("SetSystemParameter_IP_TCP_TIMEOUT", (2**64 - 1,), "SetSystemParameter_IP_TCP_TIMEOUT(18446744073709551615)"),
    ("SetSystemParameter_SERVO_PERIOD", (-1,), "SetSystemParameter_SERVO_PERIOD(-1)"),
    ("SetSystemParameter_WDOG", (False,), "SetSystemParameter_WDOG(false)"),
    ("GetSystemParameter_VERSION", (), "GetSystemParameter_VERSION()"),
    ("SetProcessParameter_TICKS", (-1, 2**40), "SetProcessParameter_TICKS(-1, 1099511627776)"),
    ("GetProcessParameter_PROC_STATUS", (-4,), "GetProcessParameter_PROC_STATUS(-4)"),
    ("SetSlotParameter_SERIAL_NUMBER", (-7, 123456), "SetSlotParameter_SERIAL_NUMBER(-7, 123456)"),
    ("GetSlotParameter_SERIAL_NUMBER", (-7,), "GetSlotParameter_SERIAL_NUMBER(-7)"),
]


@pytest.mark.parametrize("name, args, line", FORWARDING)
def test_forwarding(tcp, tcp_sim, name, args, line):
    getattr(tcp, name)(*args)
    assert tcp_sim.journal() == [line]


def test_nothing_is_cached(tcp, tcp_sim):
    tcp.SetSlotParameter_SERIAL_NUMBER(3, 42)
    assert tcp.GetSlotParameter_SERIAL_NUMBER(3) == 42
    assert tcp.GetSlotParameter_SERIAL_NUMBER(3) == 42
    assert tcp_sim.journal() == ["SetSlotParameter_SERIAL_NUMBER(3, 42)",
                                 "GetSlotParameter_SERIAL_NUMBER(3)", "GetSlotParameter_SERIAL_NUMBER(3)"]


# Refused by argument conversion, before the connection is checked or called.
REFUSED = [
    ("SetAxisParameter_ATYPE", (0, 2)),
    ("SetAxisParameter_CORNER_STATE", (0, vz.CornerMode.AUTO_SPEED_CONTROL)),
    ("SetAxisParameter_CORNER_STATE", (0, 1)),
    ("SetAxisParameter_CORNER_MODE", (0, vz.CornerState.HELD)),
    ("SetAxisParameter_SYNC_CONTROL", (0, -1)),
    ("SetAxisParameter_SERVO", (0, "yes")),
    ("SetAxisParameter_SPEED", (0, "1.0")),
    ("SetAxisParameter_SPEED", (2**31, 1.0)),
    ("GetAxisParameter_SPEED", (-(2**31) - 1,)),
    ("GetAxisParameter_SPEED", (1.0,)),
    ("GetAxisParameter_SPEED", ()),
    ("GetAxisParameter_SPEED", (1, 2)),
    ("GetSystemParameter_VERSION", (0,)),
    ("SetSystemParameter_WDOG", ()),
    ("SetProcessParameter_INDEVICE", (0, 2**31)),
]


@pytest.mark.parametrize("name, args", REFUSED)
def test_refused_arguments(tcp, tcp_sim, name, args):
    with pytest.raises(TypeError):
        getattr(tcp, name)(*args)
    assert tcp_sim.journal() == []


@pytest.mark.parametrize("name, args, kwargs", [
    ("GetAxisParameter_SPEED", (), {"arg0": 1}),
    ("SetAxisParameter_SPEED", (1,), {"arg1": 2.0}),
    ("SetSystemParameter_WDOG", (), {"arg0": True}),
    ("GetProcessParameter_TICKS", (), {"arg0": 1}),
    ("SetSlotParameter_SERIAL_NUMBER", (1,), {"arg1": 2}),
])
def test_keyword_arguments_are_refused(tcp, tcp_sim, name, args, kwargs):
    with pytest.raises(TypeError):
        getattr(tcp, name)(*args, **kwargs)
    assert tcp_sim.journal() == []


# ---- failures ------------------------------------------------------------------

@pytest.mark.parametrize("name, args", [
    ("GetAxisParameter_SPEED", (1,)),
    ("GetAxisParameter_DRIVE_CURRENT", (1,)),
    ("GetSystemParameter_VERSION", ()),
    ("GetProcessParameter_PROC_STATUS", (1,)),
    ("GetSlotParameter_SERIAL_NUMBER", (1,)),
])
def test_failing_getter_raises_its_code(tcp, tcp_sim, name, args):
    tcp_sim.fail_next(name, 0x40000001E)
    with pytest.raises(vz.VornConnectionError) as excinfo:
        getattr(tcp, name)(*args)
    assert excinfo.value.args == ("Program(s) running", vz.ErrorCode.ControllerError_PROGRAMS_RUNNING)
    assert tcp_sim.journal() == [f"{name}({', '.join(map(str, args))})"]


@pytest.mark.parametrize("name, args, before", [
    ("SetAxisParameter_SPEED", (1, 9.5), 2.0),
    ("SetSystemParameter_AIN0", (9,), 2),
    ("SetProcessParameter_TICKS", (1, 9), 2),
    ("SetSlotParameter_SERIAL_NUMBER", (1, 9), 2),
])
def test_failing_setter_changes_nothing(tcp, tcp_sim, name, args, before):
    getattr(tcp, name)(*args[:-1], before)
    tcp_sim.fail_next(name, 0x8100000001)
    with pytest.raises(vz.VornConnectionError) as excinfo:
        getattr(tcp, name)(*args)
    assert excinfo.value.args == ("Operation failed.", vz.ErrorCode.Fail)
    assert getattr(tcp, "G" + name[1:])(*args[:-1]) == before


# ---- connections ----------------------------------------------------------------

@pytest.mark.parametrize("row", ROWS, ids=row_id)
def test_released_connection_refuses_every_accessor(sims, row):
    table, indexed, name, kind, writable = row
    conn = vz.VornConnectionTCP()
    conn.__exit__(None, None, None)
    sims["TCP"].clear()
    calls = [(getter_name(table, name), indexes(indexed))]
    if writable:
        calls.append((setter_name(table, name), indexes(indexed) + (round_trip_values(kind)[0],)))
    for method, args in calls:
        with pytest.raises(vz.VornConnectionError) as excinfo:
            getattr(conn, method)(*args)
        assert excinfo.value.args == (CONTEXT_TEXT, vz.ErrorCode.ConnectionContext)
    assert sims["TCP"].journal() == []


@pytest.mark.parametrize("class_name, type_name, _", CONNECTION_CLASSES)
def test_every_connection_class(sims, class_name, type_name, _):
    sim = sims[type_name]
    with getattr(vz, class_name)() as conn:
        sim.clear()
        conn.SetAxisParameter_SPEED(0, 5.0)
        plant("Axis", "DPOS", 0, 12.5, type_name)
        assert (conn.GetAxisParameter_SPEED(0), conn.GetAxisParameter_DPOS(0)) == (5.0, 12.5)
        assert sim.journal() == ["SetAxisParameter_SPEED(0, 5.0)", "GetAxisParameter_SPEED(0)",
                                 "GetAxisParameter_DPOS(0)"]
    with pytest.raises(vz.VornConnectionError) as excinfo:
        conn.GetAxisParameter_SPEED(0)
    assert excinfo.value.args == (CONTEXT_TEXT, vz.ErrorCode.ConnectionContext)


def test_accessor_never_waits_on_a_hold(tcp, tcp_sim, watchdog):
    """The accessors keep the interpreter lock, so a thread that would end a
    hold could never run: a hold arranged for one is not applied."""
    tcp_sim.hold("GetAxisParameter_SPEED")
    tcp.SetAxisParameter_SPEED(0, 3.0)
    assert tcp.GetAxisParameter_SPEED(0) == 3.0
    assert tcp_sim.journal() == ["SetAxisParameter_SPEED(0, 3.0)", "GetAxisParameter_SPEED(0)"]
