"""The stand-in tells one story: a named parameter reads the same through its
accessor and by name, and where another part of the stand-in knows the
answer (motion, processes, memory, firmware) both read that answer."""

import enum

import pytest

import Vorn_Zentara as vz
from standin_memio import TABLE, VR, memio
from standin_motion import any_conn  # noqa: F401
from standin_parameters import plant
from test_parameters import BOOL, DOUBLE, INT16, INT32, INT64, ROWS, UINT16, UINT32, UINT64, planted_cases, \
    round_trip_values, row_id

ERR = vz.ErrorCode
INT32_MAX = 2**31 - 1


def plain(value):
    """What the parameters by name take and give for an accessor's value."""
    return value.value if isinstance(value, enum.Enum) else value


def accessor(conn, table, name, index, value=None):
    """Reads (or, given a value, writes) through the named accessor."""
    numbered = () if table == "System" else (index,)
    if value is None:
        return getattr(conn, f"Get{table}Parameter_{name}")(*numbered)
    return getattr(conn, f"Set{table}Parameter_{name}")(*numbered, value)


def by_name(conn, table, name, kind, index, value=None):
    """Reads (or, given a value, writes) by name as the value type `kind`."""
    numbered = () if table == "System" else (index,)
    if value is None:
        return getattr(conn, f"Get{table}Parameter{kind}Value")(name, *numbered)
    return getattr(conn, f"Set{table}Parameter{kind}Value")(name, *numbered, value)


# A writable parameter of each table type, its type by name, and two values
# of the accessor's type: the first written through the accessor, the second
# by name.
SHARED = [
    ("Axis", "SPEED", "Double", 250.0, 100.0),  # the motion state's
    ("Axis", "ACCEL", "Double", -2.5, 1e300),
    ("Axis", "ENDMOVE", "Int64", -(2**63), 2**63 - 1),
    ("Axis", "DRIVE_MODE", "Int32", -(2**31), INT32_MAX),
    ("Axis", "IN_POS", "UInt32", 2**32 - 1, 1),
    ("Axis", "DATUM_IN", "Int32", -32768, 32767),
    ("Axis", "ENCODER_BITS", "Int32", 65535, 1),
    ("Axis", "SERVO", "Bool", True, False),
    ("Axis", "ATYPE", "Int32", vz.AxisType.Servo, vz.AxisType.Stepper),
    ("Axis", "ERRORMASK", "UInt64", vz.AxisStatus(1 << 63 | 1), vz.AxisStatus(2)),
    ("Axis", "SYNC_CONTROL", "Int32", vz.SyncControl.WAITING_TO_START, vz.SyncControl.STARTING_SYNC),
    ("Axis", "CORNER_MODE", "UInt32", vz.CornerMode.AUTO_SPEED_CONTROL, vz.CornerMode.RESERVED),
    ("System", "SERVO_PERIOD", "Int32", 250, -1),
    ("System", "WDOG", "Bool", True, False),
    ("System", "IP_MAC", "UInt64", 2**64 - 1, 5),
    ("System", "SYSTEM_ERROR_MASK", "UInt32", 2**32 - 1, 7),
    ("System", "CURRENT_JITTER", "Int64", -1, 2**40),
    ("System", "LIMIT_BUFFERED", "Int32", -32768, 64),
    ("System", "MODBUS_TX_DELAY", "Int32", 65535, 3),
    ("Process", "TICKS", "Int64", 2**40, -5),
    ("Process", "INDEVICE", "Int32", -7, 9),
    ("Slot", "SERIAL_NUMBER", "Int32", -1, 123456),
]


@pytest.mark.parametrize("table, name, kind, first, second", SHARED, ids=[f"{r[0]}.{r[1]}" for r in SHARED])
def test_accessor_and_name_share_one_value(any_conn, table, name, kind, first, second):
    c = any_conn.conn
    accessor(c, table, name, 3, first)
    got = by_name(c, table, name, kind, 3)
    assert (got, type(got)) == (plain(first), type(plain(first)))
    by_name(c, table, name, kind, 3, plain(second))
    got = accessor(c, table, name, 3)
    assert (got, type(got)) == (second, type(second))
    # Per index, as the accessors keep them.
    assert by_name(c, table, name, kind, 4) == plain(accessor(c, table, name, 4))


# The type by name of each parameter type: its own where there is one, the
# 32-bit signed one for the 16-bit types, an enumeration's underlying one.
TYPE_BY_NAME = {
    DOUBLE: "Double", BOOL: "Bool", INT64: "Int64", UINT64: "UInt64", INT32: "Int32", UINT32: "UInt32",
    INT16: "Int32", UINT16: "Int32",
    "AxisType": "Int32", "SyncControl": "Int32", "AxisStatus": "UInt64", "AxisMode": "UInt32",
    "CornerMode": "UInt32", "CornerState": "UInt32", "MotionType": "UInt32", "RobotStatus": "UInt32",
    "ProcessStatus": "UInt32",
}


@pytest.mark.parametrize("row", ROWS, ids=row_id)
def test_every_parameter_by_name(any_conn, row):
    """Read-only ones included: a planted value reads alike both ways, and a
    value written by name is what the accessor reads."""
    table, _, name, kind, _ = row
    c = any_conn.conn
    for raw, expected in planted_cases(kind):
        plant(table, name, 5 if table != "System" else 0, raw, any_conn.sim.type_name)
        got = by_name(c, table, name, TYPE_BY_NAME[kind], 5)
        assert (got, type(got)) == (plain(expected), type(plain(expected)))
    for value in round_trip_values(kind):
        by_name(c, table, name, TYPE_BY_NAME[kind], 5, plain(value))
        got = accessor(c, table, name, 5)
        assert (got, type(got)) == (value, type(value))


def test_value_by_name_is_cut_to_the_parameter_width(any_conn):
    c = any_conn.conn
    c.SetAxisParameterInt32Value("DATUM_IN", 0, 0x18000)
    assert c.GetAxisParameter_DATUM_IN(0) == c.GetAxisParameterInt32Value("DATUM_IN", 0) == -32768


def test_idle_with_nothing_left_after_a_move(any_conn):
    c = any_conn.conn
    c.MoveAbs(10.0, 0)
    c.MoveRel(5.0, 1)
    for axis in (0, 1):
        assert c.GetAxisParameter_IDLE(axis) is True
        assert c.GetAxisParameterBoolValue("IDLE", axis) is True
        assert c.GetAxisParameter_REMAIN(axis) == c.GetAxisParameterDoubleValue("REMAIN", axis) == 0.0
        assert c.GetAxisParameter_MOVES_BUFFERED(axis) == c.GetAxisParameterInt32Value("MOVES_BUFFERED", axis) == 0
    assert (c.GetAxisParameter_DPOS(0), c.GetAxisParameter_DPOS(1)) == (10.0, 5.0)


def upload(conn, tmp_path, name):
    local = tmp_path / name
    local.write_bytes(b"PRINT 1")
    conn.UploadFile(str(local), name, vz.FileType.BASIC, vz.FileTransferOption.NONE, None)


def process_list(conn):
    entries = {}
    conn.GetProcessList(lambda info, name: entries.update({info.process: info.status}))
    return entries


def test_proc_status_is_the_process_list_status(any_conn, tmp_path):
    c = any_conn.conn
    upload(c, tmp_path, "P")
    c.RunProgram("P", 3)
    assert process_list(c) == {3: vz.ProcessStatus.Ready}
    for process in (3, 4):
        expected = process_list(c).get(process, vz.ProcessStatus.Stopped)
        assert c.GetProcessParameter_PROC_STATUS(process) is expected
        assert c.GetProcessParameterUInt32Value("PROC_STATUS", process) == expected
    c.StopProgram("P", 3)
    assert process_list(c) == {}
    assert c.GetProcessParameter_PROC_STATUS(3) is vz.ProcessStatus.Stopped
    assert c.GetProcessParameterUInt32Value("PROC_STATUS", 3) == 0


@pytest.mark.parametrize("capacity", [None, 2_000_000, 1, 2**40])
def test_memory_sizes_are_the_capacities(any_conn, capacity):
    c, mem = any_conn.conn, memio(any_conn.sim.type_name)
    if capacity is not None:
        mem.set_capacity(VR, capacity)
        mem.set_capacity(TABLE, capacity + 1)
    for name, area in (("VRSIZE", VR), ("TSIZE", TABLE)):
        expected = min(mem.capacity(area), INT32_MAX)  # the parameter is an int32
        assert c.GetSystemParameterInt32Value(name) == getattr(c, f"GetSystemParameter_{name}")() == expected
    size = c.GetSystemParameter_VRSIZE()
    if size <= 2_000_000:  # (a larger store would be allocated in full)
        c.SetVrValue(size - 1, 1.5)
        assert c.GetVrValue(size - 1) == 1.5
        with pytest.raises(vz.VornConnectionError):
            c.SetVrValue(size, 1.5)


def test_version_is_the_firmware_number(any_conn):
    c = any_conn.conn
    firmware = c.GetFirmwareVersionNumber()
    assert firmware == 2.0421
    assert c.GetSystemParameter_VERSION() == c.GetSystemParameterDoubleValue("VERSION") == firmware


# A value planted, or written by name, in place of the model's answer:
# table, name, index, how, the value, what the accessor then reads, the type by name.
OVERRIDES = [
    ("Axis", "IDLE", 0, "plant", 0, False, "Bool"),
    ("Axis", "IDLE", 0, "name", False, False, "Bool"),
    ("Axis", "REMAIN", 0, "plant", 2.5, 2.5, "Double"),
    ("Axis", "MOVES_BUFFERED", 0, "plant", 3, 3, "Int32"),
    ("Process", "PROC_STATUS", 2, "plant", 3, vz.ProcessStatus.Paused, "UInt32"),
    ("Process", "PROC_STATUS", 2, "name", 8, vz.ProcessStatus.Sleeping, "UInt32"),
    ("System", "VRSIZE", 0, "plant", -1, -1, "Int32"),
    ("System", "TSIZE", 0, "name", 1000, 1000, "Int32"),
    ("System", "VERSION", 0, "plant", 3.5, 3.5, "Double"),
    ("System", "VERSION", 0, "name", 1.25, 1.25, "Double"),
]


@pytest.mark.parametrize("table, name, index, how, value, expected, kind", OVERRIDES)
def test_planted_value_overrides_the_model(any_conn, table, name, index, how, value, expected, kind):
    c = any_conn.conn
    if how == "plant":
        plant(table, name, index, value, any_conn.sim.type_name)
    else:
        by_name(c, table, name, kind, index, value)
    c.MoveAbs(1.0, 0)  # the model's state changes, the value stays
    got = accessor(c, table, name, index)
    assert (got, type(got)) == (expected, type(expected))
    assert by_name(c, table, name, kind, index) == plain(expected)
    # Only that index.
    if table != "System":
        assert accessor(c, table, name, index + 1) != expected


# A parameter's accessor and a name of another family (or outside the
# tables) that sounds alike: accessor table and name, value, by-name family,
# name and type, value.
APART = [
    ("System", "ADDRESS", 7, "Port", "ADDRESS", "UInt32", 9),
    ("Process", "TICKS", 5, "System", "TICKS", "Int64", 6),
    ("Axis", "SLOT_NUMBER", 3, "Slot", "SLOT_NUMBER", "Int32", 4),
    ("Slot", "SERIAL_NUMBER", 11, "System", "SERIAL_NUMBER", "Int32", 12),
]


@pytest.mark.parametrize("table, name, value, family, other, kind, other_value", APART)
def test_names_of_other_families_keep_their_own_values(any_conn, table, name, value, family, other, kind,
                                                       other_value):
    c = any_conn.conn
    accessor(c, table, name, 1, value)
    assert by_name(c, family, other, kind, 1) == 0
    by_name(c, family, other, kind, 1, other_value)
    assert accessor(c, table, name, 1) == value
    assert by_name(c, family, other, kind, 1) == other_value


# By name, a table parameter answers only to its own type by name.
REFUSED = [
    ("GetAxisParameterInt32Value", ("SPEED", 0), ERR.ControllerError_INCORRECT_SYMBOL_TYPE),
    ("GetAxisParameterDoubleValue", ("DRIVE_MODE", 0), ERR.ControllerError_INCORRECT_SYMBOL_TYPE),
    ("GetAxisParameterUInt32Value", ("AXISSTATUS", 0), ERR.ControllerError_INCORRECT_SYMBOL_TYPE),
    ("GetAxisParameterUInt32Value", ("ENCODER_BITS", 0), ERR.ControllerError_INCORRECT_SYMBOL_TYPE),
    ("SetAxisParameterInt32Value", ("IN_POS", 0, 1), ERR.ControllerError_INCORRECT_SYMBOL_TYPE),
    ("SetAxisParameterUInt32Value", ("ATYPE", 0, 1), ERR.ControllerError_INCORRECT_SYMBOL_TYPE),
    ("SetAxisParameterInt32Value", ("IDLE", 0, 1), ERR.ControllerError_INCORRECT_SYMBOL_TYPE),
    ("GetSystemParameterInt64Value", ("SERVO_PERIOD",), ERR.ControllerError_INCORRECT_SYMBOL_TYPE),
    ("SetSystemParameterUInt64Value", ("SYSTEM_ERROR_MASK", 1), ERR.ControllerError_INCORRECT_SYMBOL_TYPE),
    ("GetSystemParameterInt32Value", ("WDOG",), ERR.ControllerError_INCORRECT_SYMBOL_TYPE),
    ("GetSystemParameterStringValue", ("VERSION",), ERR.ControllerError_INCORRECT_SYMBOL_TYPE),
    ("GetSystemParameterStringValue", ("VRSIZE", "", 8), ERR.ControllerError_INCORRECT_SYMBOL_TYPE),
    ("SetSystemParameterStringValue", ("SERVO_PERIOD", "1"), ERR.ControllerError_INCORRECT_SYMBOL_TYPE),
    ("GetProcessParameterInt32Value", ("PROC_STATUS", 0), ERR.ControllerError_INCORRECT_SYMBOL_TYPE),
    ("GetSlotParameterUInt32Value", ("SERIAL_NUMBER", 0), ERR.ControllerError_INCORRECT_SYMBOL_TYPE),
    # A table name is known in its own family only.
    ("GetSlotParameterDoubleValue", ("ACCEL", 0), ERR.ControllerError_VARIABLE_NOT_FOUND),
    ("GetPortParameterInt64Value", ("TICKS", 0), ERR.ControllerError_VARIABLE_NOT_FOUND),
    ("GetSystemParameterDoubleValue", ("SPEED",), ERR.ControllerError_VARIABLE_NOT_FOUND),
    ("GetAxisParameterDoubleValue", ("accel", 0), ERR.ControllerError_VARIABLE_NOT_FOUND),
]


@pytest.mark.parametrize("method, args, code", REFUSED, ids=[f"{r[0]}-{r[1][0]}" for r in REFUSED])
def test_type_by_name(any_conn, method, args, code):
    with pytest.raises(vz.VornConnectionError) as info:
        getattr(any_conn.conn, method)(*args)
    assert info.value.args[1] == code


def test_refused_write_by_name_keeps_the_value(any_conn):
    c = any_conn.conn
    c.SetSystemParameter_SERVO_PERIOD(500)
    with pytest.raises(vz.VornConnectionError):
        c.SetSystemParameterDoubleValue("SERVO_PERIOD", 1.0)
    assert c.GetSystemParameter_SERVO_PERIOD() == 500
