"""Connection objects against the stand-in: construction, the context manager,
failed creations, and what the operation frame does with threads and callbacks."""

import gc
import os
import re
import threading

import pytest

import Vorn_Zentara as vz
from standin import CONNECTION_CLASSES, MODULE_DIR

CONTEXT_TEXT = "Connection context error or invalid context."
MODULE_TEXT = "Connection module error (missing?)."
DIR_EXPRESSION = '__import__("os").path.dirname(__import__("Vorn_Zentara").__file__)'


def snapshot(sims):
    return {name: (sim.journal(), sim.live(), sim.release_count()) for name, sim in sims.items()}


def assert_context_error(excinfo):
    assert excinfo.value.args == (CONTEXT_TEXT, vz.ErrorCode.ConnectionContext)


# Construction

@pytest.mark.parametrize("class_name, type_name, type_value", CONNECTION_CLASSES)
def test_construction_creates_a_connection_of_its_type(sims, class_name, type_name, type_value):
    sim = sims[type_name]
    live = sim.live()
    conn = getattr(vz, class_name)()
    try:
        assert type(conn) is getattr(vz, class_name)
        assert isinstance(conn, vz.VornConnection)
        assert sim.journal() == [f"vzn_factory({type_value})"]
        assert sim.live() == live + 1
        assert conn.GetConnectionType() is vz.ConnectionType(type_value)
        # The other types' modules were not touched.
        for other, other_sim in sims.items():
            if other != type_name:
                assert other_sim.journal() == []
    finally:
        conn.__exit__(None, None, None)
    assert sim.live() == live


def test_base_class_cannot_be_constructed(sims):
    before = snapshot(sims)
    with pytest.raises(TypeError) as excinfo:
        vz.VornConnection()
    assert str(excinfo.value) == "Vorn_Zentara.VornConnection: No constructor defined!"
    assert snapshot(sims) == before


@pytest.mark.parametrize("class_name, text", [
    ("VornConnectionTCP", "Construct TCP context"),
    ("VornConnectionKORVAT", "Construct KORVAT-2 context"),
    ("VornConnectionZeph6", "Construct Zeph6 context"),
])
def test_constructor_docs(class_name, text):
    doc = getattr(vz, class_name).__init__.__doc__
    assert text in doc.splitlines()
    signature = doc.splitlines()[0]
    if class_name == "VornConnectionTCP":
        assert re.fullmatch(r"__init__\(self: Vorn_Zentara\.VornConnectionTCP, eventCallback: .+ = None, "
                            r"hostName: str = '', port: .+ = 0\) -> None", signature), signature
    else:
        assert re.fullmatch(rf"__init__\(self: Vorn_Zentara\.{class_name}, eventCallback: .+ = None\) -> None",
                            signature), signature


@pytest.mark.parametrize("args, kwargs, expected", [
    ((), {}, []),
    ((None, "ctrl-7", 5000), {}, ['SetTcpHostName("ctrl-7")', "SetTcpPort(5000)"]),
    ((), {"hostName": "ctrl-7", "port": 65535}, ['SetTcpHostName("ctrl-7")', "SetTcpPort(65535)"]),
    ((None, "ctrl-7"), {}, ['SetTcpHostName("ctrl-7")']),
    ((None, "ctrl-7", 0), {}, ['SetTcpHostName("ctrl-7")']),
    ((None, "", 5000), {}, ["SetTcpPort(5000)"]),
    ((), {"hostName": b"10.0.0.9"}, ['SetTcpHostName("10.0.0.9")']),
])
def test_tcp_constructor_settings(tcp_sim, args, kwargs, expected):
    conn = vz.VornConnectionTCP(*args, **kwargs)
    try:
        assert tcp_sim.journal() == ["vzn_factory(1)"] + expected
    finally:
        conn.__exit__(None, None, None)


def test_tcp_constructor_settings_read_back(tcp_sim):
    conn = vz.VornConnectionTCP(None, "ctrl-7", 5000)
    try:
        assert (conn.GetTcpHostName(), conn.GetTcpPort()) == ("ctrl-7", 5000)
    finally:
        conn.__exit__(None, None, None)


def test_tcp_constructor_ignores_failing_settings(tcp_sim):
    probe = vz.VornConnectionTCP()
    defaults = (probe.GetTcpHostName(), probe.GetTcpPort())
    probe.__exit__(None, None, None)
    tcp_sim.clear()

    tcp_sim.fail_next("SetTcpHostName", 0x8100000001)
    tcp_sim.fail_next("SetTcpPort", 0x100000017)
    conn = vz.VornConnectionTCP(None, "ctrl-7", 5000)
    try:
        assert tcp_sim.journal() == ["vzn_factory(1)", 'SetTcpHostName("ctrl-7")', "SetTcpPort(5000)"]
        # Holding a connection, with the settings as the module left them.
        assert (conn.GetTcpHostName(), conn.GetTcpPort()) == defaults
    finally:
        conn.__exit__(None, None, None)


@pytest.mark.parametrize("class_name, kwargs", [
    ("VornConnectionTCP", {"eventCallback": 5}),
    ("VornConnectionTCP", {"eventCallback": "not callable"}),
    ("VornConnectionTCP", {"hostName": None}),
    ("VornConnectionTCP", {"hostName": 5}),
    ("VornConnectionTCP", {"port": 65536}),
    ("VornConnectionTCP", {"port": -1}),
    ("VornConnectionTCP", {"port": 1.0}),
    ("VornConnectionKORVAT", {"eventCallback": 5}),
    ("VornConnectionZeph6", {"eventCallback": object()}),
])
def test_constructor_argument_errors_create_nothing(sims, class_name, kwargs):
    before = snapshot(sims)
    with pytest.raises(TypeError):
        getattr(vz, class_name)(**kwargs)
    assert snapshot(sims) == before


# The context manager

def test_with_block_binds_the_object_and_releases_it(sims):
    sim = sims["KORVAT"]
    live, releases = sim.live(), sim.release_count()
    conn = vz.VornConnectionKORVAT()
    with conn as bound:
        assert bound is conn
        assert conn.IsConnected() is False
    assert conn.IsConnected() is False
    assert conn.GetConnectionType() is vz.ConnectionType.Unknown
    assert sim.live() == live
    assert sim.release_count() == releases + 1
    # Not open: released without closing.
    assert sim.journal()[-2:] == ["IsConnected()", "Release()"]
    assert "CloseConnection()" not in sim.journal()


@pytest.mark.parametrize("method, args", [
    ("OpenConnection", ()), ("CloseConnection", ()), ("GetTcpPort", ()), ("SetTcpPort", (1,)),
    ("GetApiVersion", ()), ("Execute", ("PRINT 1",)), ("ExecuteWithResponse", ("PRINT 1",)),
])
def test_released_object_refuses_operations(sims, method, args):
    sim = sims["KORVAT"]
    with vz.VornConnectionKORVAT() as conn:
        pass
    sim.clear()
    with pytest.raises(vz.VornConnectionError) as excinfo:
        getattr(conn, method)(*args)
    assert_context_error(excinfo)
    assert sim.journal() == []


def test_released_object_checks_arguments_before_the_connection(tcp):
    tcp.__exit__(None, None, None)
    with pytest.raises(TypeError):
        tcp.SetTcpPort(-1)


def test_leaving_by_an_exception_releases_and_lets_it_pass(sims):
    sim = sims["Zeph6"]
    releases = sim.release_count()
    error = KeyError("from the block")
    with pytest.raises(KeyError) as excinfo:
        with vz.VornConnectionZeph6() as conn:
            raise error
    assert excinfo.value is error
    assert sim.release_count() == releases + 1
    assert conn.GetConnectionType() is vz.ConnectionType.Unknown


def test_exit_answers_false_for_an_exception_and_true_without(sims):
    conn = vz.VornConnectionZeph6()
    assert conn.__exit__(KeyError, KeyError("x"), None) is False
    conn = vz.VornConnectionZeph6()
    assert conn.__exit__(None, None, None) is True


def test_exit_twice(sims):
    sim = sims["TCP"]
    conn = vz.VornConnectionTCP()
    assert conn.__exit__(None, None, None) is True
    sim.clear()
    releases = sim.release_count()
    with pytest.raises(vz.VornConnectionError) as excinfo:
        conn.__exit__(None, None, None)
    assert_context_error(excinfo)
    assert sim.journal() == []
    assert sim.release_count() == releases


@pytest.mark.parametrize("arrange, expected", [
    (lambda sim: sim.fail_next("CloseConnection", 0x40000001E),
     ("Program(s) running", vz.ErrorCode.ControllerError_PROGRAMS_RUNNING)),
    (lambda sim: sim.throw_next("CloseConnection"),
     ("API unspecified error.", vz.ErrorCode.Api_Unknown)),
])
def test_exit_reports_a_failed_close_and_releases_all_the_same(tcp_sim, arrange, expected):
    conn = vz.VornConnectionTCP()
    conn.OpenConnection()
    tcp_sim.clear()
    live, releases = tcp_sim.live(), tcp_sim.release_count()
    arrange(tcp_sim)
    with pytest.raises(vz.VornConnectionError) as excinfo:
        conn.__exit__(None, None, None)
    assert excinfo.value.args == expected
    assert tcp_sim.journal() == ["IsConnected()", "CloseConnection()", "Release()"]
    assert tcp_sim.release_count() == releases + 1
    assert tcp_sim.live() == live - 1
    assert conn.IsConnected() is False
    with pytest.raises(vz.VornConnectionError) as excinfo:
        conn.__exit__(None, None, None)
    assert_context_error(excinfo)


def test_failed_close_replaces_the_exception_leaving_the_block(tcp_sim):
    error = KeyError("from the block")
    with pytest.raises(vz.VornConnectionError) as excinfo:
        with vz.VornConnectionTCP() as conn:
            conn.OpenConnection()
            tcp_sim.fail_next("CloseConnection", 0x8100000001)
            raise error
    assert excinfo.value.args == ("Operation failed.", vz.ErrorCode.Fail)
    assert excinfo.value.__context__ is error


def test_exit_closes_an_open_connection(tcp_sim):
    with vz.VornConnectionTCP() as conn:
        conn.OpenConnection()
        tcp_sim.clear()
    assert tcp_sim.journal() == ["IsConnected()", "CloseConnection()", "Release()"]


def test_dropped_object_keeps_its_connection(sims):
    sim = sims["KORVAT"]
    live, releases = sim.live(), sim.release_count()
    conn = vz.VornConnectionKORVAT()
    del conn
    gc.collect()
    assert sim.live() == live + 1
    assert sim.release_count() == releases
    assert "Release()" not in sim.journal()


# Failed creations

@pytest.fixture
def empty_dir_module(monkeypatch, tmp_path):
    monkeypatch.setattr(vz, "__file__", str(tmp_path / os.path.basename(vz.__file__)))
    return tmp_path


@pytest.mark.parametrize("class_name, type_name, type_value", CONNECTION_CLASSES)
def test_missing_module_file(sims, empty_dir_module, class_name, type_name, type_value):
    before = snapshot(sims)
    events = []
    with pytest.raises(vz.VornConnectionError) as excinfo:
        getattr(vz, class_name)(lambda *event: events.append(event))
    assert excinfo.value.args == (MODULE_TEXT, vz.ErrorCode.ConnectionModule)
    [(kind, value, text)] = events
    assert kind is vz.EventType.Error
    assert value == 0x8100000003 and type(value) is int
    # The loader's own message, about the file looked for in the module's directory.
    assert str(empty_dir_module / f"libVorn_Zentara_{type_name}.so") in text
    assert snapshot(sims) == before


def test_missing_module_file_without_callback(sims, empty_dir_module):
    before = snapshot(sims)
    with pytest.raises(vz.VornConnectionError) as excinfo:
        vz.VornConnectionTCP()
    assert excinfo.value.args == (MODULE_TEXT, vz.ErrorCode.ConnectionModule)
    assert snapshot(sims) == before


def test_module_without_factory(sims, monkeypatch):
    # The house choice for a module without the factory: ConnectionModule.
    monkeypatch.setattr(vz, "__file__", os.path.join(MODULE_DIR, "simulator", "nofactory", "Vorn_Zentara.so"))
    before = snapshot(sims)
    events = []
    with pytest.raises(vz.VornConnectionError) as excinfo:
        vz.VornConnectionTCP(lambda *event: events.append(event))
    assert excinfo.value.args == (MODULE_TEXT, vz.ErrorCode.ConnectionModule)
    assert events == [(vz.EventType.Error, 0x8100000003, "")]
    assert snapshot(sims) == before


@pytest.mark.parametrize("leave_connection", [False, True])
@pytest.mark.parametrize("class_name, type_name, type_value", CONNECTION_CLASSES)
def test_factory_failure(sims, class_name, type_name, type_value, leave_connection):
    sim = sims[type_name]
    live, releases = sim.live(), sim.release_count()
    events = []
    sim.fail_factory(0x8100000006, leave_connection)
    with pytest.raises(vz.VornConnectionError) as excinfo:
        getattr(vz, class_name)(lambda *event: events.append(event))
    assert excinfo.value.args == ("Operation timed out", vz.ErrorCode.Timeout)
    assert events == []
    assert sim.live() == live
    if leave_connection:
        # Not open, so released without closing.
        assert sim.journal() == [f"vzn_factory({type_value})", "IsConnected()", "Release()"]
        assert sim.release_count() == releases + 1
    else:
        assert sim.journal() == [f"vzn_factory({type_value})"]
        assert sim.release_count() == releases


class CallbackFailure(Exception):
    pass


@pytest.mark.parametrize("where", ["missing", "nofactory"])
def test_callback_raising_while_creation_reports(sims, monkeypatch, tmp_path, where):
    directory = str(tmp_path) if where == "missing" else os.path.join(MODULE_DIR, "simulator", "nofactory")
    monkeypatch.setattr(vz, "__file__", os.path.join(directory, "Vorn_Zentara.so"))
    before = snapshot(sims)
    error = CallbackFailure("refused")

    def callback(kind, value, text):
        raise error

    with pytest.raises(CallbackFailure) as excinfo:
        vz.VornConnectionTCP(callback)
    assert excinfo.value is error
    assert snapshot(sims) == before


def expression_error():
    try:
        eval(DIR_EXPRESSION)
    except Exception as e:  # noqa: BLE001 - whatever the expression raises
        return type(e), str(e)
    raise AssertionError("the directory expression did not fail")


@pytest.mark.parametrize("break_file", ["delete", "none"])
@pytest.mark.parametrize("class_name, type_name, type_value", CONNECTION_CLASSES)
def test_directory_expression_failure(sims, monkeypatch, break_file, class_name, type_name, type_value):
    if break_file == "delete":
        monkeypatch.delattr(vz, "__file__")
    else:
        monkeypatch.setattr(vz, "__file__", None)
    expected_type, expected_text = expression_error()
    before = snapshot(sims)
    with pytest.raises(expected_type) as excinfo:
        getattr(vz, class_name)()
    assert type(excinfo.value) is expected_type
    assert str(excinfo.value) == expected_text
    assert snapshot(sims) == before


# Threads and callbacks

def run_in_thread(target):
    """Starts target in a thread; the returned dict gets its result or error."""
    outcome = {}

    def body():
        try:
            outcome["result"] = target()
        except BaseException as e:  # noqa: BLE001 - handed to the test
            outcome["error"] = e

    thread = threading.Thread(target=body, daemon=True)
    thread.start()
    return thread, outcome


def wait_until_release_begins(releaser, operation):
    """Once a release has begun, new operations are refused; that is how this
    thread sees the releaser waiting (it waits without the lock)."""
    for _ in range(300):
        try:
            operation()
        except vz.VornConnectionError as e:
            assert e.args == (CONTEXT_TEXT, vz.ErrorCode.ConnectionContext)
            return
        releaser.join(0.01)
    pytest.fail("the release never began")


def test_general_command_releases_the_interpreter_lock(tcp, tcp_sim, watchdog):
    tcp.SetTcpPort(4321)
    tcp_sim.clear()
    tcp_sim.hold("GetTcpPort")
    held, held_outcome = run_in_thread(tcp.GetTcpPort)
    # Were the lock kept by the held call, this thread could not go on (the
    # watchdog would end the process).
    assert tcp_sim.wait_held()
    other, other_outcome = run_in_thread(lambda: (sum(range(1000)), tcp.GetTcpCommandTimeout()))
    other.join(30)
    assert not other.is_alive()
    assert other_outcome["result"][0] == 499500
    assert isinstance(other_outcome["result"][1], int)
    assert held.is_alive()
    tcp_sim.release_hold()
    held.join(30)
    assert held_outcome == {"result": 4321}
    assert tcp_sim.journal() == ["GetTcpPort()", "GetTcpCommandTimeout()"]


def test_exit_waits_for_an_operation_on_another_thread(tcp, tcp_sim, watchdog):
    tcp.SetTcpPort(4321)
    tcp_sim.clear()
    tcp_sim.hold("GetTcpPort")
    held, held_outcome = run_in_thread(tcp.GetTcpPort)
    assert tcp_sim.wait_held()
    releaser, releaser_outcome = run_in_thread(lambda: tcp.__exit__(None, None, None))
    wait_until_release_begins(releaser, tcp.GetTcpCommandTimeout)
    assert releaser.is_alive()
    assert "Release()" not in tcp_sim.journal()
    tcp_sim.release_hold()
    held.join(30)
    releaser.join(30)
    assert held_outcome == {"result": 4321}
    assert releaser_outcome == {"result": True}
    journal = tcp_sim.journal()
    assert journal.index("GetTcpPort()") < journal.index("Release()")
    assert journal[-2:] == ["IsConnected()", "Release()"]
    assert tcp.IsConnected() is False


@pytest.mark.parametrize("kind", list(vz.EventType))
def test_event_from_a_module_thread_reaches_python(tcp_sim, watchdog, kind):
    events = []
    conn = vz.VornConnectionTCP(lambda *event: events.append((threading.get_ident(), *event)))
    try:
        assert tcp_sim.emit_event(kind, 2**64 - 1, "Achse 3 überlastet", own_thread=True)
    finally:
        conn.__exit__(None, None, None)
    [(thread, got_kind, value, text)] = events
    assert thread != threading.get_ident()
    assert got_kind is kind
    assert type(value) is int and value == 2**64 - 1
    assert type(text) is str and text == "Achse 3 überlastet"


@pytest.mark.parametrize("own_thread", [False, True])
def test_raising_event_callback_does_not_crash(tcp_sim, watchdog, own_thread):
    calls = []

    def callback(kind, value, text):
        calls.append(text)
        raise CallbackFailure("refused")

    conn = vz.VornConnectionTCP(callback)
    try:
        assert tcp_sim.emit_event(vz.EventType.Warning, 1, "first", own_thread) is False
        assert tcp_sim.emit_event(vz.EventType.Warning, 2, "second", own_thread) is False
        assert conn.GetTcpPort() >= 0
    finally:
        conn.__exit__(None, None, None)
    assert calls == ["first", "second"]


def test_event_text_not_utf8_does_not_reach_the_callback(tcp_sim):
    calls = []
    conn = vz.VornConnectionTCP(lambda *event: calls.append(event))
    try:
        assert tcp_sim.emit_event(vz.EventType.Message, 0, b"\xff\xfe", own_thread=True) is False
    finally:
        conn.__exit__(None, None, None)
    assert calls == []


def test_callback_error_passes_out_of_the_operation(tcp_sim):
    error = CallbackFailure("refused")

    def callback(kind, value, text):
        raise error

    conn = vz.VornConnectionTCP(callback)
    try:
        # OpenConnection sends its Message event from inside the operation,
        # which lets the callback's error pass.
        with pytest.raises(CallbackFailure) as excinfo:
            conn.OpenConnection()
        assert excinfo.value is error
        assert conn.IsConnected() is True
    finally:
        conn.__exit__(None, None, None)


def test_exit_from_a_callback_inside_an_operation_is_refused(tcp_sim, watchdog):
    holder = {}
    seen = []

    def callback(kind, value, text):
        seen.append((kind, value, text))
        try:
            holder["conn"].__exit__(None, None, None)
        except vz.VornConnectionError as e:
            holder["error"] = e

    conn = vz.VornConnectionTCP(callback)
    holder["conn"] = conn
    try:
        tcp_sim.clear()
        conn.OpenConnection()
        assert seen == [(vz.EventType.Message, 0, "connection opened")]
        assert holder["error"].args == (CONTEXT_TEXT, vz.ErrorCode.ConnectionContext)
        assert "Release()" not in tcp_sim.journal()
        # Still holding its connection, and usable.
        assert conn.IsConnected() is True
        conn.SetTcpPort(777)
        assert conn.GetTcpPort() == 777
    finally:
        del holder["conn"]
        assert conn.__exit__(None, None, None) is True
    assert tcp_sim.journal()[-3:] == ["IsConnected()", "CloseConnection()", "Release()"]


# A module may call the event callback from anywhere, inside no operation:
# every invocation counts as in flight for its connection, so a release asked
# for from inside it is refused rather than unloading the module under its own
# code.
@pytest.mark.parametrize("cls_name, type_name, _", CONNECTION_CLASSES)
@pytest.mark.parametrize("own_thread", [False, True], ids=["caller-thread", "module-thread"])
def test_exit_from_an_event_callback_outside_any_operation_is_refused(sims, watchdog, cls_name, type_name, _,
                                                                     own_thread):
    sim = sims[type_name]
    holder = {}

    def callback(kind, value, text):
        try:
            holder["conn"].__exit__(None, None, None)
        except vz.VornConnectionError as e:
            holder["error"] = e

    conn = getattr(vz, cls_name)(callback)
    holder["conn"] = conn
    releases = sim.release_count()
    try:
        assert sim.emit_event(vz.EventType.Message, 5, "moved", own_thread) is True
        assert holder["error"].args == (CONTEXT_TEXT, vz.ErrorCode.ConnectionContext)
        assert sim.release_count() == releases
        conn.OpenConnection()
        assert conn.IsConnected() is True
    finally:
        del holder["conn"]
        assert conn.__exit__(None, None, None) is True
    assert sim.release_count() == releases + 1


@pytest.mark.parametrize("cls_name, type_name, _", CONNECTION_CLASSES)
def test_exit_waits_for_an_event_callback_on_a_module_thread(sims, watchdog, cls_name, type_name, _):
    sim = sims[type_name]
    entered, go = threading.Event(), threading.Event()
    order = []

    def callback(kind, value, text):
        entered.set()
        go.wait(30)
        order.append("callback returns")

    conn = getattr(vz, cls_name)(callback)
    releases = sim.release_count()
    emitter, emitted = run_in_thread(lambda: sim.emit_event(vz.EventType.Warning, 1, "slow", own_thread=True))
    assert entered.wait(30)
    releaser, released = run_in_thread(lambda: (conn.__exit__(None, None, None), order.append("released")))
    wait_until_release_begins(releaser, conn.GetApiVersion)
    assert releaser.is_alive() and sim.release_count() == releases
    go.set()
    emitter.join(30)
    releaser.join(30)
    assert emitted == {"result": True}
    assert released == {"result": (True, None)}
    assert order == ["callback returns", "released"]
    assert sim.release_count() == releases + 1


class SubclassTCP(vz.VornConnectionTCP):
    pass


@pytest.mark.parametrize("cls", [vz.VornConnectionTCP, SubclassTCP], ids=["plain", "subclass"])
@pytest.mark.parametrize("call", [
    lambda o: o.__exit__(None, None, None),
    lambda o: o.IsConnected(),
    lambda o: o.GetConnectionType(),
    lambda o: o.OpenConnection(),
    lambda o: o.SetTcpPort(1),
])
def test_object_whose_constructor_never_ran_is_refused(cls, call):
    # __new__ alone makes a Python object without a native one behind it.
    obj = cls.__new__(cls)
    for _ in range(2):
        with pytest.raises(TypeError, match="^Vorn_Zentara.VornConnectionTCP object was never constructed$"):
            call(obj)


def mixed_class(connection_first):
    """A Python class with a record and a connection as native bases."""
    bases = (vz.VornConnectionKORVAT, vz.Range) if connection_first else (vz.Range, vz.VornConnectionKORVAT)

    def __init__(self):
        vz.Range.__init__(self, 5, 7)
        vz.VornConnectionKORVAT.__init__(self)

    return type("Mixed", bases, {"__init__": __init__})


BASE_ORDERS = pytest.mark.parametrize("connection_first", [True, False], ids=["connection-first", "range-first"])


@BASE_ORDERS
def test_mixed_subclass_methods_find_their_own_part(sims, connection_first):
    sim = sims["KORVAT"]
    obj = mixed_class(connection_first)()
    try:
        assert obj.GetConnectionType() is vz.ConnectionType.KORVAT
        obj.OpenConnection()
        assert obj.IsConnected() is True
        assert "OpenConnection()" in sim.journal()
        # The record part is untouched by the connection and the other way round.
        assert (obj.start, obj.count) == (5, 7)
        obj.count = 9
        assert (obj.start, obj.count) == (5, 9)
        assert obj.IsConnected() is True
    finally:
        assert obj.__exit__(None, None, None) is True
    assert sim.journal()[-1] == "Release()"
    assert obj.GetConnectionType() is vz.ConnectionType.Unknown


@BASE_ORDERS
def test_mixed_subclass_part_never_constructed_is_refused(sims, connection_first):
    cls = mixed_class(connection_first)
    only_range = cls.__new__(cls)
    vz.Range.__init__(only_range, 5, 7)
    for call in (lambda: only_range.GetConnectionType(), lambda: only_range.IsConnected(),
                 lambda: only_range.__exit__(None, None, None)):
        with pytest.raises(TypeError, match="^Vorn_Zentara.VornConnectionKORVAT object was never constructed$"):
            call()
    assert (only_range.start, only_range.count) == (5, 7)

    only_connection = cls.__new__(cls)
    vz.VornConnectionKORVAT.__init__(only_connection)
    try:
        with pytest.raises(TypeError, match="^Vorn_Zentara.Range object was never constructed$"):
            only_connection.start
        with pytest.raises(TypeError, match="^Vorn_Zentara.Range object was never constructed$"):
            only_connection.count = 1
        assert only_connection.GetConnectionType() is vz.ConnectionType.KORVAT
    finally:
        only_connection.__exit__(None, None, None)
