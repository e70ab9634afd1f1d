"""Parameters by name, end to end against the stand-in."""

import pytest

import Vorn_Zentara as vz
from standin import CONNECTION_CLASSES, standin
from standin_ethercat import assert_method, assert_run, unterminated

CONTEXT_TEXT = "Connection context error or invalid context."

TEXT = "str"
INT = "typing.SupportsInt | typing.SupportsIndex"
FLOAT = "typing.SupportsFloat | typing.SupportsIndex"

# The system family as written in the method table: name, value parameter
# type (None for a getter), result, docstring.
SYSTEM_TYPED = [
    ("GetSystemParameterDoubleValue", None, "float", "Get double value of system parameter by name"),
    ("SetSystemParameterDoubleValue", FLOAT, "None", "Set double value to system parameter by name"),
    ("GetSystemParameterInt64Value", None, "int", "Get 64-bit signed integer value of system parameter by name"),
    ("SetSystemParameterInt64Value", INT, "None", "Set 64 bit signed integer value to system parameter by name"),
    ("GetSystemParameterUInt64Value", None, "int", "Get 64 bit unsigned integer value of system parameter by name"),
    ("SetSystemParameterUInt64Value", INT, "None", "Set 64 bit unsigned integer value to system parameter by name"),
    ("GetSystemParameterInt32Value", None, "int", "Get 32-bit signed integer value of system parameter by name"),
    ("SetSystemParameterInt32Value", INT, "None", "Set 32-bit signed integer value to system parameter by name"),
    ("GetSystemParameterUInt32Value", None, "int", "Get 32-bit unsigned integer value of system parameter by name"),
    ("SetSystemParameterUInt32Value", INT, "None", "Set 32 bit unsigned integer value to system parameter by name"),
    ("GetSystemParameterBoolValue", None, "bool", "Get boolean value of system parameter by name"),
    ("SetSystemParameterBoolValue", "bool", "None", "Set boolean value to system parameter by name"),
]

FAMILIES = ["Axis", "Process", "Slot", "Port"]


def expected_methods():
    """Every method in registration order as (name, [forms]), each form
    (params, result, doc); the numbered families follow the system rows with
    their own word and the number as arg1."""
    methods = []
    for name, value, result, doc in SYSTEM_TYPED:
        methods.append((name, [([TEXT] + ([value] if value else []), result, doc)]))
    methods.append(("GetSystemParameterStringValue", [
        # Returns the text its operation left in the buffer.
        ([TEXT, "str | None", INT], "str",
         "Get string value of system parameter by name, into provided buffer with size"),
        ([TEXT], "str", "Get string value of system parameter by name"),
    ]))
    methods.append(("SetSystemParameterStringValue", [
        ([TEXT, TEXT], "None", "Set string value to system parameter by name"),
    ]))
    for family in FAMILIES:
        for name, value, result, doc in SYSTEM_TYPED:
            params = [TEXT, INT] + ([value] if value else [])
            methods.append((name.replace("System", family), [
                (params, result, doc.replace("system", family.lower())),
            ]))
    return methods


METHODS = expected_methods()
NAMES = [m[0] for m in METHODS]


@pytest.mark.parametrize("name, forms", METHODS, ids=NAMES)
def test_signature_and_doc(name, forms):
    assert_method(name, [(name, *f) for f in forms])


def test_registered_together_in_order():
    assert_run(NAMES, "Trigger", "LoadProject")


# The stand-in's names: one per family and value type, each of a parameter
# (or a name outside the parameter tables) that holds every value of the type.
KNOWN = {
    "System": {"Double": "VERSION", "Int64": "TICKS", "UInt64": "IP_MAC", "Int32": "SERVO_PERIOD",
               "UInt32": "SYSTEM_ERROR_MASK", "Bool": "WDOG"},
    "Axis": {"Double": "SPEED", "Int64": "ENDMOVE", "UInt64": "STEP_COUNT", "Int32": "AXIS_ADDRESS",
             "UInt32": "IN_POS", "Bool": "SERVO"},
    "Process": {"Double": "CPU_TIME", "Int64": "TICKS", "UInt64": "LINES_RUN", "Int32": "PROC_LINE",
                "UInt32": "PROC_STATUS", "Bool": "PMOVE"},
    "Slot": {"Double": "CYCLE_TIME", "Int64": "LOST_FRAMES", "UInt64": "FRAMES_SENT", "Int32": "SLOT_NUMBER",
             "UInt32": "CRC_ERRORS", "Bool": "SLOT_ENABLE"},
    "Port": {"Double": "TIMEOUT", "Int64": "OFFSET", "UInt64": "BYTES_RECEIVED", "Int32": "BAUD_RATE",
             "UInt32": "ADDRESS", "Bool": "ENABLE"},
}
TEXT_NAME = "NAME"

# Per value type: values that must come back exactly, as the journal shows them.
VALUES = {
    "Double": [(0.25, "0.25"), (-2.0**-20, "-9.5367431640625e-07"), (1.7976931348623157e308, "1.7976931348623157e+308"),
               (3.0, "3.0"), (7, "7.0")],
    "Int64": [(-2**63, "-9223372036854775808"), (2**63 - 1, "9223372036854775807"), (-1, "-1")],
    "UInt64": [(2**64 - 1, "18446744073709551615"), (0, "0")],
    "Int32": [(-2**31, "-2147483648"), (2**31 - 1, "2147483647")],
    "UInt32": [(2**32 - 1, "4294967295"), (1, "1")],
    "Bool": [(True, "true"), (False, "false")],
}
RESULT_TYPES = {"Double": float, "Int64": int, "UInt64": int, "Int32": int, "UInt32": int, "Bool": bool}

ROUND_TRIPS = [(family, kind, value, shown)
               for family in ["System"] + FAMILIES for kind in VALUES for value, shown in VALUES[kind]]


def ids(case):
    return "-".join(str(c) for c in case[:3])


@pytest.mark.parametrize("family, kind, value, shown", ROUND_TRIPS, ids=[ids(c) for c in ROUND_TRIPS])
def test_set_forwards_and_reads_back(open_tcp, tcp_sim, family, kind, value, shown):
    name = KNOWN[family][kind]
    number = () if family == "System" else (5,)
    numbered = "" if family == "System" else ", 5"
    assert getattr(open_tcp, f"Set{family}Parameter{kind}Value")(name, *number, value) is None
    got = getattr(open_tcp, f"Get{family}Parameter{kind}Value")(name, *number)
    assert type(got) is RESULT_TYPES[kind] and got == value
    assert tcp_sim.journal() == [
        f'Set{family}Parameter{kind}Value("{name}"{numbered}, {shown})',
        f'Get{family}Parameter{kind}Value("{name}"{numbered})',
    ]


@pytest.mark.parametrize("family", FAMILIES)
def test_values_kept_per_number(open_tcp, family):
    name = KNOWN[family]["Int32"]
    setter = getattr(open_tcp, f"Set{family}ParameterInt32Value")
    getter = getattr(open_tcp, f"Get{family}ParameterInt32Value")
    for number in (-3, 0, 7):
        setter(name, number, number * 100 + 1)
    assert [getter(name, n) for n in (-3, 0, 7, 8)] == [-299, 1, 701, 0]


def test_families_are_kept_apart(open_tcp):
    # TICKS is a system and a process parameter.
    open_tcp.SetSystemParameterInt64Value("TICKS", 11)
    open_tcp.SetProcessParameterInt64Value("TICKS", 0, 22)
    assert open_tcp.GetSystemParameterInt64Value("TICKS") == 11
    assert open_tcp.GetProcessParameterInt64Value("TICKS", 0) == 22


def raises_code(code, call, *args):
    with pytest.raises(vz.VornConnectionError) as info:
        call(*args)
    assert info.value.args[1] == code


# A name is passed unchanged: no case change, no prefix.
@pytest.mark.parametrize("method, args, line", [
    ("GetAxisParameterDoubleValue", ("speed", 0), 'GetAxisParameterDoubleValue("speed", 0)'),
    ("GetSystemParameterInt32Value", ("",), 'GetSystemParameterInt32Value("")'),
    ("SetPortParameterBoolValue", ("Größe", -1, True), 'SetPortParameterBoolValue("Gr\\xc3\\xb6\\xc3\\x9fe", -1, true)'),
    ("GetSlotParameterUInt64Value", (b"SPEED", 2), 'GetSlotParameterUInt64Value("SPEED", 2)'),
    # Each family knows its own names only.
    ("GetProcessParameterDoubleValue", ("SPEED", 1), 'GetProcessParameterDoubleValue("SPEED", 1)'),
    ("GetSystemParameterStringValue", ("NO_SUCH",), 'GetSystemParameterStringValue("NO_SUCH")'),
    ("SetSystemParameterStringValue", ("NO_SUCH", "x"), 'SetSystemParameterStringValue("NO_SUCH", "x")'),
])
def test_unknown_name(open_tcp, tcp_sim, method, args, line):
    raises_code(vz.ErrorCode.ControllerError_VARIABLE_NOT_FOUND, getattr(open_tcp, method), *args)
    assert tcp_sim.journal() == [line]


@pytest.mark.parametrize("method, args", [
    ("GetAxisParameterInt32Value", ("SPEED", 0)),
    ("SetAxisParameterDoubleValue", ("ATYPE", 0, 1.0)),
    ("GetSystemParameterBoolValue", ("NAME",)),
    ("GetSystemParameterStringValue", ("WDOG",)),
    ("SetSystemParameterStringValue", ("VERSION", "1")),
    ("SetSlotParameterUInt64Value", ("SERIAL_NUMBER", 0, 1)),
])
def test_value_type_that_does_not_suit(open_tcp, tcp_sim, method, args):
    raises_code(vz.ErrorCode.ControllerError_INCORRECT_SYMBOL_TYPE, getattr(open_tcp, method), *args)
    assert len(tcp_sim.journal()) == 1


def test_failed_setter_keeps_the_value(open_tcp):
    open_tcp.SetAxisParameterDoubleValue("SPEED", 1, 2.5)
    raises_code(vz.ErrorCode.ControllerError_INCORRECT_SYMBOL_TYPE,
                open_tcp.SetAxisParameterInt32Value, "SPEED", 1, 9)
    assert open_tcp.GetAxisParameterDoubleValue("SPEED", 1) == 2.5


@pytest.mark.parametrize("method, args", [
    ("SetAxisParameterUInt32Value", ("AXISSTATUS", 0, -1)),
    ("SetAxisParameterUInt64Value", ("STEP_COUNT", 0, -1)),
    ("SetAxisParameterUInt32Value", ("AXISSTATUS", 0, 2**32)),
    ("SetAxisParameterUInt64Value", ("STEP_COUNT", 0, 2**64)),
    ("SetSystemParameterInt32Value", ("SERVO_PERIOD", 2**31)),
    ("SetSystemParameterInt64Value", ("TICKS", 2**63)),
    ("SetPortParameterInt32Value", ("BAUD_RATE", 0, 1.0)),
    ("SetSlotParameterDoubleValue", ("CYCLE_TIME", 0, "1.0")),
    ("GetAxisParameterDoubleValue", ("SPEED", 2**31)),
    ("GetAxisParameterDoubleValue", ("SPEED", 1.0)),
    ("GetAxisParameterDoubleValue", (None, 0)),
    ("GetSystemParameterDoubleValue", (5,)),
    ("GetSystemParameterDoubleValue", ("\ud800",)),
    ("SetSystemParameterStringValue", ("NAME", None)),
    ("GetAxisParameterDoubleValue", ("SPEED",)),
    ("GetSystemParameterStringValue", ()),
])
def test_argument_refused_before_the_operation(open_tcp, tcp_sim, method, args):
    with pytest.raises(TypeError):
        getattr(open_tcp, method)(*args)
    assert tcp_sim.journal() == []


def test_arguments_are_positional_only(open_tcp, tcp_sim):
    with pytest.raises(TypeError):
        open_tcp.GetAxisParameterDoubleValue(arg0="SPEED", arg1=0)
    assert tcp_sim.journal() == []


# ---- texts

@pytest.mark.parametrize("value, shown", [
    ("Velocore 7", '"Velocore 7"'),
    ("", '""'),
    ("Grüße ✓", '"Gr\\xc3\\xbc\\xc3\\x9fe \\xe2\\x9c\\x93"'),
    (b"raw", '"raw"'),
    (bytearray(b"ba"), '"ba"'),
])
def test_text_round_trip(open_tcp, tcp_sim, value, shown):
    assert open_tcp.SetSystemParameterStringValue(TEXT_NAME, value) is None
    got = open_tcp.GetSystemParameterStringValue(TEXT_NAME)
    expected = value if isinstance(value, str) else bytes(value).decode()
    assert type(got) is str and got == expected
    assert tcp_sim.journal() == [
        f'SetSystemParameterStringValue("{TEXT_NAME}", {shown})',
        f'GetSystemParameterStringValue("{TEXT_NAME}")',
    ]


def test_owned_text_not_utf8(open_tcp, tcp_sim):
    open_tcp.SetSystemParameterStringValue(TEXT_NAME, b"ok \xff")
    tcp_sim.clear()
    with pytest.raises(UnicodeDecodeError):
        open_tcp.GetSystemParameterStringValue(TEXT_NAME)
    # The operation succeeded; only its text could not become a str.
    assert tcp_sim.journal() == [f'GetSystemParameterStringValue("{TEXT_NAME}")']


# ---- the buffer form: Python gives a text (or None) and a size; the
# operation gets a private buffer of max(size, length + 1) bytes holding that
# text and writes at most `size` bytes into it; what it leaves there, up to
# the first zero, is returned. The journal shows the caller's characters the
# operation may read, those within the size.

STORED = "hello world"


@pytest.fixture
def named(open_tcp, tcp_sim):
    open_tcp.SetSystemParameterStringValue(TEXT_NAME, STORED)
    tcp_sim.clear()
    return open_tcp


@pytest.mark.parametrize("text, size, result, shown", [
    # The operation writes nothing into a buffer of size 0.
    ("", 0, "", '""'),
    ("left", 0, "left", '""'),
    (None, 0, "", "null"),
    ("", 1, "", '""'),
    (None, 1, "", '""'),
    ("", len(STORED), STORED[:-1], '""'),
    ("", len(STORED) + 1, STORED, '""'),
    (None, 64, STORED, '""'),
    ("", 1 << 20, STORED, '""'),
    # The stored text is cut to the size; the caller's characters after it
    # stay behind the terminator the operation wrote.
    ("abcdefghijklmnopqrstuvwxyz", 3, "he", '"abc"'),
    ("x" * 40, 64, STORED, '"' + "x" * 40 + '"'),
    (b"raw", 2, "h", '"ra"'),
])
def test_buffer_form(named, tcp_sim, text, size, result, shown):
    got = named.GetSystemParameterStringValue(TEXT_NAME, text, size)
    assert type(got) is str and got == result
    assert tcp_sim.journal() == [f'GetSystemParameterStringValue("{TEXT_NAME}", {shown}, {size})']


@pytest.mark.parametrize("text, size, result", [
    # Exactly `size` bytes without a zero: the stored text, then filler.
    ("", 1, "h"),
    (None, 5, "hello"),
    ("", len(STORED), STORED),
    (None, len(STORED) + 4, STORED + "####"),
    # Into a buffer longer than the size: the caller's characters after them.
    ("abcdefghij", 5, "hellofghij"),
    ("", 0, ""),
])
def test_buffer_form_unterminated(named, text, size, result):
    unterminated(True)
    assert named.GetSystemParameterStringValue(TEXT_NAME, text, size) == result


def test_buffer_form_cut_inside_a_character(open_tcp, tcp_sim):
    open_tcp.SetSystemParameterStringValue(TEXT_NAME, "Grüße")
    assert open_tcp.GetSystemParameterStringValue(TEXT_NAME, None, 3) == "Gr"
    assert open_tcp.GetSystemParameterStringValue(TEXT_NAME, None, 5) == "Grü"
    tcp_sim.clear()
    # "Gr" and the first byte of "ü" is not a text, though the operation succeeded.
    with pytest.raises(UnicodeDecodeError):
        open_tcp.GetSystemParameterStringValue(TEXT_NAME, None, 4)
    assert tcp_sim.journal() == [f'GetSystemParameterStringValue("{TEXT_NAME}", "", 4)']


@pytest.mark.parametrize("args", [
    ("NAME", None), ("NAME", "", -1), ("NAME", "", 2**32), ("NAME", 5, 1), ("NAME", "", 1.0), ("NAME", "", 1, 1),
])
def test_buffer_form_refused(open_tcp, tcp_sim, args):
    with pytest.raises(TypeError):
        open_tcp.GetSystemParameterStringValue(*args)
    assert tcp_sim.journal() == []


def test_buffer_form_failure(open_tcp):
    raises_code(vz.ErrorCode.ControllerError_VARIABLE_NOT_FOUND,
                open_tcp.GetSystemParameterStringValue, "NO_SUCH", "", 10)


# ---- failures and released connections

def test_operation_failure(open_tcp, tcp_sim):
    tcp_sim.fail_next("GetAxisParameterDoubleValue", int(vz.ErrorCode.Disconnected))
    raises_code(vz.ErrorCode.Disconnected, open_tcp.GetAxisParameterDoubleValue, "SPEED", 0)


def call_args(params):
    return tuple({TEXT: "SPEED", "str | None": "", INT: 0, FLOAT: 0.5, "bool": True}[p] for p in params)


# Every form of every method.
RELEASED = [(name, call_args(form[0])) for name, forms in METHODS for form in forms]


@pytest.mark.parametrize("name, args", RELEASED)
def test_released_connection(tcp, tcp_sim, name, args):
    tcp.__exit__(None, None, None)
    tcp_sim.clear()
    with pytest.raises(vz.VornConnectionError) as info:
        getattr(tcp, name)(*args)
    assert info.value.args == (CONTEXT_TEXT, vz.ErrorCode.ConnectionContext)
    assert tcp_sim.journal() == []


@pytest.mark.parametrize("class_name, type_name", [c[:2] for c in CONNECTION_CLASSES])
def test_every_connection_class(sims, class_name, type_name):
    sim = standin(type_name)
    conn = getattr(vz, class_name)()
    try:
        sim.clear()
        conn.SetSlotParameterBoolValue("SLOT_ENABLE", 2, True)
        assert conn.GetSlotParameterBoolValue("SLOT_ENABLE", 2) is True
        assert sim.journal() == ['SetSlotParameterBoolValue("SLOT_ENABLE", 2, true)',
                                 'GetSlotParameterBoolValue("SLOT_ENABLE", 2)']
    finally:
        conn.__exit__(None, None, None)
