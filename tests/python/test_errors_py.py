"""How failures of the connection module reach Python: VornConnectionError
with (description, code)."""

import os
import sys
import types

import pytest

import Vorn_Zentara as vz

EC = vz.ErrorCode


def test_exception_type():
    error = vz.VornConnectionError
    assert error.__bases__ == (Exception,)
    assert error.__module__ == "Vorn_Zentara"
    assert error.__name__ == "VornConnectionError"
    assert error.__qualname__ == "VornConnectionError"
    assert error.__doc__ is None


# The code an operation returns -> the arguments Python receives.
TRANSLATION = [
    (0x400000001, "Command not recognized", EC.ControllerError_COMMAND_NOT_RECOGNISED),
    (0x40000001E, "Program(s) running", EC.ControllerError_PROGRAMS_RUNNING),
    (0x8100000001, "Operation failed.", EC.Fail),
    (0x100000002, "Operation not supported.", EC.NotSupported),
    (0x8100000004, "Connection context error or invalid context.", EC.ConnectionContext),
    (0x200000002, os.strerror(2), 0x200000002),
    (0x400000042, "Unknown error.", 0x400000042),
    # An API row without a member.
    (0x8100000009, "Error code not supported", 0x8100000009),
    (0x100000009, "Error code not supported", 0x100000009),
]


@pytest.mark.parametrize("code, text, second", TRANSLATION, ids=[hex(t[0]) for t in TRANSLATION])
def test_operation_failure_is_translated(tcp, tcp_sim, code, text, second):
    tcp_sim.fail_next("GetTcpPort", code)
    with pytest.raises(vz.VornConnectionError) as excinfo:
        tcp.GetTcpPort()
    args = excinfo.value.args
    assert args == (text, second)
    assert type(args[0]) is str
    # A member where ErrorCode has one, else the plain code (the house choice).
    assert type(args[1]) is (EC if isinstance(second, EC) else int)
    assert args[1] == code
    # The connection is unharmed.
    assert tcp.GetTcpPort() >= 0


@pytest.mark.parametrize("code, flags, not_flags", [
    (EC.ConnectionContext, [EC._ApiError, EC._Fatal], [EC._SystemError, EC._ControllerError]),
    (EC.NotSupported, [EC._ApiError], [EC._Fatal, EC._SystemError, EC._ControllerError]),
    (EC.ControllerError_COMMAND_NOT_RECOGNISED, [EC._ControllerError], [EC._ApiError, EC._Fatal]),
])
def test_error_member_in_bit_tests(tcp, tcp_sim, code, flags, not_flags):
    tcp_sim.fail_next("SetTcpPort", code)
    with pytest.raises(vz.VornConnectionError) as excinfo:
        tcp.SetTcpPort(80)
    member = excinfo.value.args[1]
    assert member is code
    assert member == int(code)
    for flag in flags:
        assert member & flag == flag
    for flag in not_flags:
        assert member & flag == 0


def test_system_error_keeps_the_flag(tcp, tcp_sim):
    tcp_sim.fail_next("GetTcpPort", 0x200000002)
    with pytest.raises(vz.VornConnectionError) as excinfo:
        tcp.GetTcpPort()
    code = excinfo.value.args[1]
    assert code & EC._SystemError and code & 0xFFFFFFFF == 2


def test_other_native_exceptions_pass_untranslated(tcp, tcp_sim):
    tcp_sim.throw_next("GetTcpPort")
    with pytest.raises(RuntimeError) as excinfo:
        tcp.GetTcpPort()
    assert not isinstance(excinfo.value, vz.VornConnectionError)
    assert str(excinfo.value) == "stand-in: GetTcpPort threw"
    assert tcp.GetTcpPort() >= 0


def test_binding_errors_keep_their_type(tcp):
    with pytest.raises(TypeError) as excinfo:
        tcp.SetTcpPort("80")
    assert not isinstance(excinfo.value, vz.VornConnectionError)


@pytest.mark.parametrize("code, second", [(0x8100000001, EC.Fail), (0x400000042, 0x400000042)],
                         ids=["member", "plain-int"])
def test_translation_does_not_go_through_sys_modules(tcp, tcp_sim, code, second):
    # A harness, reloader or lazy-import shim may hold the name.
    saved = sys.modules["Vorn_Zentara"]
    sys.modules["Vorn_Zentara"] = types.ModuleType("Vorn_Zentara")
    try:
        tcp_sim.fail_next("GetTcpPort", code)
        with pytest.raises(vz.VornConnectionError) as excinfo:
            tcp.GetTcpPort()
    finally:
        sys.modules["Vorn_Zentara"] = saved
    assert excinfo.value.args[1] == second
    assert type(excinfo.value.args[1]) is type(second)
