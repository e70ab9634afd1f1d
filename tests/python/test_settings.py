"""The connection settings, state and command methods, end to end against the stand-in."""

import re

import pytest

import Vorn_Zentara as vz

CONTEXT_TEXT = "Connection context error or invalid context."

TEXT = "str"
INT = "typing.SupportsInt | typing.SupportsIndex"

# Written from the method table, not from the binding code:
# name, parameter types, result type, docstring.
METHODS = [
    ("SetTcpHostName", [TEXT], "None",
     "Set host name or IP to connection object. Valid only for TCP connection"),
    ("GetTcpHostName", [], "str",
     "Get current host name or IP of connection object. Valid only for TCP connection"),
    ("SetTcpPort", [INT], "None",
     "Set TCP port to connection object. Valid only for TCP connection."),
    ("GetTcpPort", [], "int",
     "Get current TCP port from connection object. Valid only for TCP connection."),
    ("SetTcpCommandTimeout", [INT], "None",
     "Set new timeout for command execution. Valid only for TCP connection."),
    ("GetTcpCommandTimeout", [], "int",
     "Get current timeout for command execution. Valid only for TCP connection."),
    ("SetTcpConnectTimeout", [INT], "None",
     "Set new timeout for opening TCP connection. Valid only for TCP connection."),
    ("GetTcpConnectTimeout", [], "int",
     "Get current timeout for opening TCP connection. Valid only for TCP connection."),
    ("IsConnected", [], "bool",
     "Check if a connection to the Velocore was opened."),
    ("GetConnectionType", [], "Vorn_Zentara.ConnectionType",
     "Get connection type"),
    ("GetApiVersion", [], "Vorn_Zentara.VersionInfo",
     "Get Zentara version info"),
    ("GetApiVersionStr", [], "str",
     "Get Zentara version string"),
    ("GetFirmwareVersionNumber", [], "float",
     "Get the firmware version of the Velocore."),
    ("OpenConnection", [], "None",
     "Open a connection to the Velocore.\n\nIn case of TCP connection <see cref=\"SetTcpConnectTimeout\"/> "
     "function can be used to adjust the maximum connection delay"),
    ("CloseConnection", [], "None",
     "Closes previously open connection to the Velocore."),
    ("Execute", [TEXT], "None",
     "Execute arbitrary command."),
    ("ExecuteWithResponse", [TEXT], "str",
     "Execute arbitrary command with response."),
]

SIGNATURE = re.compile(r"(\w+)\(self: Vorn_Zentara\.VornConnection((?:, arg\d+: [^,]+)*)\) -> (.+)")


@pytest.mark.parametrize("name, params, result, doc", METHODS, ids=[m[0] for m in METHODS])
def test_method_signature_and_doc(name, params, result, doc):
    assert name in vz.VornConnection.__dict__
    for cls in (vz.VornConnectionTCP, vz.VornConnectionKORVAT, vz.VornConnectionZeph6):
        assert name not in cls.__dict__
        assert getattr(cls, name) is getattr(vz.VornConnection, name)
    signature, rest = getattr(vz.VornConnection, name).__doc__.split("\n", 1)
    match = SIGNATURE.fullmatch(signature)
    assert match, signature
    assert match[1] == name
    got = [p.split(": ", 1) for p in match[2].split(", ")[1:]]
    assert got == [[f"arg{i}", t] for i, t in enumerate(params)]
    assert match[3] == result
    assert rest == "\n" + doc + "\n"


def test_methods_registered_in_order():
    names = list(vz.VornConnection.__dict__)
    positions = [names.index(m[0]) for m in METHODS]
    assert positions == sorted(positions)


@pytest.mark.parametrize("name, value", [
    ("SetTcpHostName", "ctrl"), ("SetTcpPort", 1), ("SetTcpCommandTimeout", 1),
    ("SetTcpConnectTimeout", 1), ("Execute", "PRINT 1"), ("ExecuteWithResponse", "PRINT 1"),
])
def test_parameters_are_positional_only(open_tcp, tcp_sim, name, value):
    with pytest.raises(TypeError):
        getattr(open_tcp, name)(arg0=value)
    assert tcp_sim.journal() == []


# Python call -> the one journal line the operation received.
FORWARDING = [
    ("SetTcpHostName", ("ctrl.local",), 'SetTcpHostName("ctrl.local")'),
    ("SetTcpHostName", ("",), 'SetTcpHostName("")'),
    ("GetTcpHostName", (), "GetTcpHostName()"),
    ("SetTcpPort", (502,), "SetTcpPort(502)"),
    ("SetTcpPort", (65535,), "SetTcpPort(65535)"),
    ("SetTcpPort", (0,), "SetTcpPort(0)"),
    ("SetTcpPort", (True,), "SetTcpPort(1)"),
    ("GetTcpPort", (), "GetTcpPort()"),
    ("SetTcpCommandTimeout", (4294967295,), "SetTcpCommandTimeout(4294967295)"),
    ("GetTcpCommandTimeout", (), "GetTcpCommandTimeout()"),
    ("SetTcpConnectTimeout", (0,), "SetTcpConnectTimeout(0)"),
    ("GetTcpConnectTimeout", (), "GetTcpConnectTimeout()"),
    ("IsConnected", (), "IsConnected()"),
    ("GetConnectionType", (), "GetConnectionType()"),
    ("GetApiVersion", (), "GetApiVersion()"),
    ("GetApiVersionStr", (), "GetApiVersionStr()"),
    ("GetFirmwareVersionNumber", (), "GetFirmwareVersionNumber()"),
    ("CloseConnection", (), "CloseConnection()"),
    ("Execute", ("MOVE(1000)",), 'Execute("MOVE(1000)")'),
    ("Execute", (b"MOVE(1000)",), 'Execute("MOVE(1000)")'),
    ("Execute", (bytearray(b"MOVE(1000)"),), 'Execute("MOVE(1000)")'),
    ("Execute", ("PRINT \"ä\"",), 'Execute("PRINT \\"\\xc3\\xa4\\"")'),
    ("Execute", (b"A\x00B\xff",), 'Execute("A\\x00B\\xff")'),
    ("ExecuteWithResponse", ("PRINT 5",), 'ExecuteWithResponse("PRINT 5")'),
    ("ExecuteWithResponse", (b"PRINT 5",), 'ExecuteWithResponse("PRINT 5")'),
    ("ExecuteWithResponse", (bytearray(b"PRINT 5"),), 'ExecuteWithResponse("PRINT 5")'),
]


@pytest.mark.parametrize("name, args, line", FORWARDING)
def test_forwarding(open_tcp, tcp_sim, name, args, line):
    getattr(open_tcp, name)(*args)
    assert tcp_sim.journal() == [line]


def test_open_connection_forwards(tcp, tcp_sim):
    assert tcp.OpenConnection() is None
    assert tcp_sim.journal() == ["OpenConnection()"]


@pytest.mark.parametrize("setter, value, getter", [
    ("SetTcpHostName", "ctrl.local", "GetTcpHostName"),
    ("SetTcpHostName", "Steuerung-ä", "GetTcpHostName"),
    ("SetTcpHostName", b"10.0.0.5", "GetTcpHostName"),
    ("SetTcpHostName", "", "GetTcpHostName"),
    ("SetTcpPort", 65535, "GetTcpPort"),
    ("SetTcpPort", 0, "GetTcpPort"),
    ("SetTcpCommandTimeout", 4294967295, "GetTcpCommandTimeout"),
    ("SetTcpCommandTimeout", 0, "GetTcpCommandTimeout"),
    ("SetTcpConnectTimeout", 12345, "GetTcpConnectTimeout"),
])
def test_settings_read_back(tcp, setter, value, getter):
    assert getattr(tcp, setter)(value) is None
    got = getattr(tcp, getter)()
    expected = value.decode() if isinstance(value, bytes) else value
    assert type(got) is type(expected)
    assert got == expected


def test_state_queries(tcp):
    assert tcp.IsConnected() is False
    tcp.OpenConnection()
    assert tcp.IsConnected() is True
    tcp.CloseConnection()
    assert tcp.IsConnected() is False
    # Closing does not release: the object still holds its connection.
    assert tcp.GetConnectionType() is vz.ConnectionType.TCP


@pytest.mark.parametrize("class_name, member", [
    ("VornConnectionTCP", vz.ConnectionType.TCP),
    ("VornConnectionKORVAT", vz.ConnectionType.KORVAT),
    ("VornConnectionZeph6", vz.ConnectionType.ZEPH6),
])
def test_connection_type_per_class(sims, class_name, member):
    conn = getattr(vz, class_name)()
    try:
        assert conn.GetConnectionType() is member
    finally:
        conn.__exit__(None, None, None)
    assert conn.GetConnectionType() is vz.ConnectionType.Unknown
    assert conn.IsConnected() is False


def test_version_queries(tcp):
    first = tcp.GetApiVersion()
    second = tcp.GetApiVersion()
    assert type(first) is vz.VersionInfo
    assert first is not second
    assert first == vz.ApiVersion and second == vz.ApiVersion
    first.major = 99
    first.build = 1
    third = tcp.GetApiVersion()
    assert third == vz.ApiVersion
    assert (vz.ApiVersion.major, vz.ApiVersion.build) == (1, 1196)
    assert tcp.GetApiVersionStr() == vz.ApiVersionStr
    firmware = tcp.GetFirmwareVersionNumber()
    assert type(firmware) is float and firmware > 0


@pytest.mark.parametrize("command, response", [
    ("PRINT 5", "5"),
    (b"PRINT abc", "abc"),
    (bytearray(b"PRINT abc"), "abc"),
    ("PRINT Grüße", "Grüße"),
    (b"PRINT \xc3\xa4", "ä"),
])
def test_execute_with_response(open_tcp, command, response):
    got = open_tcp.ExecuteWithResponse(command)
    assert type(got) is str and got == response


def test_execute_with_response_error(open_tcp):
    with pytest.raises(vz.VornConnectionError) as excinfo:
        open_tcp.ExecuteWithResponse("NO SUCH COMMAND")
    assert excinfo.value.args == ("Command not recognized", vz.ErrorCode.ControllerError_COMMAND_NOT_RECOGNISED)


def test_execute_returns_nothing(open_tcp):
    assert open_tcp.Execute("MOVE(1000)") is None


@pytest.mark.parametrize("name, args", [
    ("GetTcpHostName", ()),
    ("GetApiVersionStr", ()),
    ("ExecuteWithResponse", ("PRINT x",)),
])
def test_text_result_not_utf8(open_tcp, tcp_sim, name, args):
    tcp_sim.set_answer(b"ok \xff\xfe")
    with pytest.raises(UnicodeDecodeError):
        getattr(open_tcp, name)(*args)
    # The operation ran; only its answer could not become a str.
    assert [line.split("(")[0] for line in tcp_sim.journal()] == [name]


@pytest.mark.parametrize("name, args", [
    ("SetTcpPort", (65536,)),
    ("SetTcpPort", (-1,)),
    ("SetTcpPort", (1.0,)),
    ("SetTcpPort", ("1",)),
    ("SetTcpCommandTimeout", (-1,)),
    ("SetTcpCommandTimeout", (2**32,)),
    ("SetTcpConnectTimeout", (-1,)),
    ("SetTcpConnectTimeout", (2**32,)),
    ("SetTcpHostName", (None,)),
    ("SetTcpHostName", (5,)),
    ("SetTcpHostName", ("\ud800",)),
    ("Execute", (None,)),
    ("Execute", ("\ud800",)),
    ("ExecuteWithResponse", (None,)),
    ("SetTcpPort", ()),
    ("GetTcpPort", (1,)),
])
def test_argument_errors_do_not_reach_the_operation(open_tcp, tcp_sim, name, args):
    with pytest.raises(TypeError):
        getattr(open_tcp, name)(*args)
    assert tcp_sim.journal() == []


GENERAL_CALLS = [(m[0], ("x",) if m[1] == [TEXT] else (1,) if m[1] else ())
                 for m in METHODS if m[0] not in ("IsConnected", "GetConnectionType")]


@pytest.mark.parametrize("name, args", GENERAL_CALLS)
def test_released_connection(tcp, tcp_sim, name, args):
    tcp.__exit__(None, None, None)
    tcp_sim.clear()
    with pytest.raises(vz.VornConnectionError) as excinfo:
        getattr(tcp, name)(*args)
    assert excinfo.value.args == (CONTEXT_TEXT, vz.ErrorCode.ConnectionContext)
    assert tcp.IsConnected() is False
    assert tcp.GetConnectionType() is vz.ConnectionType.Unknown
    assert tcp_sim.journal() == []
