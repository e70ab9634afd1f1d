"""Digital and analogue I/O, end to end against the stand-in."""

import pytest

import Vorn_Zentara as vz
from standin import CONNECTION_CLASSES
from standin_memio import (BOOL, INT, assert_calls_reach, assert_forwards, assert_method,
                           assert_released_refuses, memio, unnamed)

SERVO_NOTE = ("\n Note that the actual change will happen on the next servo cycle. Therefore in immediate read\n "
              "may give a wrong result on some (fast) systems.")

# Written from the method table, one entry per name with its forms in
# registration order: parameters, result, docstring.
METHODS = [
    ("SetInvertIN", [(unnamed(INT, BOOL), "None",
                      "The INVERT_IN command allows the input channels to be individually inverted in software.")]),
    ("GetInvertIN", [(unnamed(INT), "bool", "Gets the invert status set by INVERT_IN command.")]),
    ("GetAIn", [(unnamed(INT), "int", "Get a value from an Analogue Input.")]),
    ("GetAOut", [(unnamed(INT), "int", "Get the state of the Analogue Output")]),
    ("SetAOut", [(unnamed(INT, INT), "None", "Set the state of the Analogue Output." + SERVO_NOTE)]),
    ("GetDIn", [(unnamed(INT, INT), "int", "Get the state of the Digital Inputs"),
                (unnamed(INT), "bool", "Get the state of the Digital Input")]),
    ("GetDIn32", [([], "int", "Get the state of the first 32 Digital Inputs")]),
    ("GetDOut", [(unnamed(INT, INT), "int", "Get the state of the Digital Outputs"),
                 (unnamed(INT), "bool", "Get the state of the Digital Output")]),
    ("GetDOut32", [([], "int", "Get the state of the first 32 Digital Outputs")]),
    ("SetDOut", [(unnamed(INT, INT, INT), "None", "Set the state of the Digital Outputs"),
                 (unnamed(INT, BOOL), "None", "Set the state of the Digital Output." + SERVO_NOTE)]),
    ("SetDOut32", [(unnamed(INT), "None", "Set the state of the first 32 Digital Outputs." + SERVO_NOTE)]),
]


@pytest.mark.parametrize("name, expected", METHODS, ids=[m[0] for m in METHODS])
def test_signature_and_doc(name, expected):
    assert_method(name, expected)


def test_registration_order():
    names = list(vz.VornConnection.__dict__)
    first = names.index("GetAIn")
    assert names[first:first + 9] == [m[0] for m in METHODS[2:]]
    assert names.index("GetInvertIN") == names.index("SetInvertIN") + 1


# Python call -> the form it must reach ("Name/k": the k-th in interface
# order) and the journal line; the form is made to fail, so that only a call
# that reaches it raises.
FORWARDING = [
    ("SetInvertIN", (3, True), "SetInvertIN", "SetInvertIN(3, true)"),
    ("SetInvertIN", (3, 0), "SetInvertIN", "SetInvertIN(3, false)"),
    ("GetInvertIN", (4294967295,), "GetInvertIN", "GetInvertIN(4294967295)"),
    ("GetAIn", (7,), "GetAIn", "GetAIn(7)"),
    ("GetAOut", (0,), "GetAOut", "GetAOut(0)"),
    ("SetAOut", (1, -2147483648), "SetAOut", "SetAOut(1, -2147483648)"),
    ("SetAOut", (1, 2147483647), "SetAOut", "SetAOut(1, 2147483647)"),
    ("GetDIn", (8, 15), "GetDIn/1", "GetDIn(8, 15)"),
    ("GetDIn", (8,), "GetDIn/2", "GetDIn(8)"),
    ("GetDIn32", (), "GetDIn32", "GetDIn32()"),
    ("GetDOut", (0, 31), "GetDOut/1", "GetDOut(0, 31)"),
    ("GetDOut", (31,), "GetDOut/2", "GetDOut(31)"),
    ("GetDOut32", (), "GetDOut32", "GetDOut32()"),
    ("SetDOut", (8, 15, 0xA5), "SetDOut/1", "SetDOut(8, 15, 165)"),
    ("SetDOut", (8, True), "SetDOut/2", "SetDOut(8, true)"),
    ("SetDOut", (8, 1), "SetDOut/2", "SetDOut(8, true)"),  # an int becomes a bool in the conversion pass
    ("SetDOut", (8, 0), "SetDOut/2", "SetDOut(8, false)"),
    ("SetDOut32", (0xFFFFFFFF,), "SetDOut32", "SetDOut32(4294967295)"),
]


@pytest.mark.parametrize("name, args, form, line", FORWARDING)
def test_forwarding(tcp, tcp_sim, name, args, form, line):
    assert_forwards(tcp, tcp_sim, form, line, name, *args)


@pytest.mark.parametrize("name, args", [
    ("SetDOut32", (-1,)),
    ("SetDOut32", (2**32,)),
    ("SetAOut", (0, 2**31)),
    ("SetAOut", (0, 1.0)),
    ("GetDIn", (-1,)),
    ("GetDIn", (1, 2, 3)),
    ("GetDOut", ()),
    ("SetDOut", (1, "on")),
    ("SetInvertIN", (1,)),
    ("GetAIn", (1.0,)),
    ("GetDIn", ()),
])
def test_arguments_that_fit_no_form(tcp, tcp_sim, name, args):
    with pytest.raises(TypeError):
        getattr(tcp, name)(*args)
    assert tcp_sim.journal() == []


def test_parameters_are_positional_only(tcp, tcp_sim):
    for name, kwargs in [("GetDIn", {"arg0": 1}), ("SetDOut", {"arg0": 1, "arg1": True}), ("SetAOut", {"arg0": 1, "arg1": 2})]:
        with pytest.raises(TypeError):
            getattr(tcp, name)(**kwargs)
    assert tcp_sim.journal() == []


# ---- behaviour ----------------------------------------------------------------------------

def test_digital_outputs_read_back(tcp):
    tcp.SetDOut(3, True)
    tcp.SetDOut(40, 1)
    assert tcp.GetDOut(3) is True and tcp.GetDOut(40) is True and tcp.GetDOut(4) is False
    assert tcp.GetDOut32() == 0b1000
    tcp.SetDOut32(0xFFFFFFFF)
    got = tcp.GetDOut32()
    assert type(got) is int and got == 0xFFFFFFFF  # bit 31 set, still positive
    tcp.SetDOut(0, False)
    assert tcp.GetDOut32() == 0xFFFFFFFE
    assert tcp.GetDOut(32, 47) == 0x0100  # channel 40, the ninth of the group


@pytest.mark.parametrize("first, last, states, readback", [
    (8, 15, 0xA5, 0xA5),
    (8, 15, 0xFFFFFF00, 0x00),  # bits beyond the group are not channels of it
    (0, 31, 0x80000001, 0x80000001),
    (1000, 1023, 0xFFFFFF, 0xFFFFFF),
    (5, 5, 1, 1),
])
def test_digital_output_groups(tcp, first, last, states, readback):
    tcp.SetDOut(first, last, states)
    got = tcp.GetDOut(first, last)
    assert type(got) is int and got == readback
    assert all(tcp.GetDOut(c) is bool(readback >> (c - first) & 1) for c in (first, last))


@pytest.mark.parametrize("name, args, code", [
    ("GetDIn", (1024,), vz.ErrorCode.ControllerError_INVALID_IO_CHANNEL),
    ("SetDOut", (1024, True), vz.ErrorCode.ControllerError_INVALID_IO_CHANNEL),
    ("GetDOut", (1000, 1024), vz.ErrorCode.ControllerError_INVALID_IO_CHANNEL),
    ("SetDOut", (10, 9, 1), vz.ErrorCode.ControllerError_INVALID_RANGE_SPECIFIED),
    ("GetDIn", (0, 32), vz.ErrorCode.ControllerError_INVALID_RANGE_SPECIFIED),
    ("SetInvertIN", (4294967295, True), vz.ErrorCode.ControllerError_INVALID_IO_CHANNEL),
    ("GetAIn", (64,), vz.ErrorCode.ControllerError_INVALID_IO_CHANNEL),
    ("SetAOut", (64, 1), vz.ErrorCode.ControllerError_INVALID_IO_CHANNEL),
])
def test_channels_that_do_not_exist(tcp, name, args, code):
    with pytest.raises(vz.VornConnectionError) as excinfo:
        getattr(tcp, name)(*args)
    assert excinfo.value.args[1] is code
    assert tcp.GetDOut32() == 0


def test_digital_inputs_and_inversion(tcp):
    io = memio()
    for channel in (0, 5, 31, 33):
        io.set_input(channel, True)
    assert tcp.GetDIn(5) is True and tcp.GetDIn(6) is False
    assert tcp.GetDIn32() == (1 << 31) | (1 << 5) | 1
    assert tcp.GetDIn(32, 35) == 0b0010
    assert tcp.GetInvertIN(5) is False
    tcp.SetInvertIN(5, True)
    tcp.SetInvertIN(6, True)
    assert tcp.GetInvertIN(5) is True
    assert (tcp.GetDIn(5), tcp.GetDIn(6)) == (False, True)
    assert tcp.GetDIn(0, 7) == 0b01000001
    tcp.SetInvertIN(5, False)
    assert tcp.GetDIn(5) is True
    # Inputs are not outputs.
    assert tcp.GetDOut32() == 0


@pytest.mark.parametrize("value", [-5, 0, 2147483647, -2147483648])
def test_analogue_values(tcp, value):
    memio().set_analogue_input(3, value)
    assert tcp.GetAIn(3) == value
    tcp.SetAOut(7, value)
    got = tcp.GetAOut(7)
    assert type(got) is int and got == value
    assert tcp.GetAIn(7) == 0 and tcp.GetAOut(3) == 0


# ---- every connection class; released connections -------------------------------------------

CALLS = [
    ("SetInvertIN", (1, True)), ("GetInvertIN", (1,)), ("GetAIn", (1,)), ("GetAOut", (1,)), ("SetAOut", (1, 2)),
    ("GetDIn", (0, 3)), ("GetDIn", (1,)), ("GetDIn32", ()), ("GetDOut", (0, 3)), ("GetDOut", (1,)),
    ("GetDOut32", ()), ("SetDOut", (0, 3, 5)), ("SetDOut", (1, True)), ("SetDOut32", (1,)),
]


@pytest.mark.parametrize("class_name, type_name, _", CONNECTION_CLASSES)
def test_every_connection_class(sims, class_name, type_name, _):
    conn = getattr(vz, class_name)()
    try:
        memio(type_name).set_input(2, True)
        assert conn.GetDIn(2) is True
        conn.SetDOut(0, 7, 0x81)
        assert conn.GetDOut32() == 0x81
        assert_calls_reach(conn, sims[type_name], CALLS)
    finally:
        conn.__exit__(None, None, None)


@pytest.mark.parametrize("name, args", CALLS)
def test_released_connection(tcp, tcp_sim, name, args):
    assert_released_refuses(tcp, tcp_sim, name, args)
