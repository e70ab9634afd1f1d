"""The scope methods, end to end against the stand-in."""

import numpy as np
import pytest

import Vorn_Zentara as vz
from standin import CONNECTION_CLASSES, standin
from method_table import forms
from standin_blocks import scope_state

CONTEXT_TEXT = "Connection context error or invalid context."

INT = "typing.SupportsInt | typing.SupportsIndex"
TEXT = "str"
TEXTS = "texts"  # an array of text: checked by name only

# Written from the method table: name, then per form its parameters
# (name, type, default), result and docstring.
METHODS = [
    ("ScopeOff", [([], "Disable SCOPE.")]),
    ("ScopeOn", [
        ([], "Enable SCOPE with previous settings."),
        ([("arg0", INT, None)], "Enable SCOPE with previous settings and new capture period."),
        ([("arg0", INT, None), ("arg1", INT, None), ("arg2", INT, None), ("arg3", TEXTS, None)],
         "Enable SCOPE and configure for capture to TABLE range."),
        ([("arg0", INT, None), ("arg1", TEXT, None), ("arg2", INT, None), ("arg3", INT, None), ("arg4", TEXTS, None)],
         "Enable SCOPE and configure for capture to FIFO."),
    ]),
    ("Trigger", [([("rearm", "bool", "False")],
                  "Starts a previously set up SCOPE command. This allows you to manually start the scope capture.")]),
]


@pytest.mark.parametrize("name, expected", METHODS, ids=[m[0] for m in METHODS])
def test_signatures_and_docs(name, expected):
    got = forms(getattr(vz.VornConnection, name))
    assert len(got) == len(expected)
    for (params, result, doc), (want_params, want_doc) in zip(got, expected):
        assert result == "None"
        assert doc == want_doc
        assert [p[0] for p in params] == [p[0] for p in want_params]
        assert [p[2] for p in params] == [p[2] for p in want_params]
        for (_, ptype, _), (_, want_type, _) in zip(params, want_params):
            if want_type != TEXTS:
                assert ptype == want_type


def test_registered_together_in_order():
    names = list(vz.VornConnection.__dict__)
    at = names.index("ScopeOff")
    assert names[at - 1:at + 4] == ["GetProcessList", "ScopeOff", "ScopeOn", "Trigger", "GetSystemParameterDoubleValue"]
    for cls_name, _, _ in CONNECTION_CLASSES:
        cls = getattr(vz, cls_name)
        for name, _ in METHODS:
            assert name not in cls.__dict__ and getattr(cls, name) is getattr(vz.VornConnection, name)


# Python call -> the one journal line the operation received.
FORWARDING = [
    ("ScopeOff", (), {}, "ScopeOff()"),
    ("ScopeOn", (), {}, "ScopeOn()"),
    ("ScopeOn", (0,), {}, "ScopeOn(0)"),
    ("ScopeOn", (4294967295,), {}, "ScopeOn(4294967295)"),
    ("ScopeOn", (True,), {}, "ScopeOn(1)"),
    ("ScopeOn", (np.uint32(7),), {}, "ScopeOn(7)"),
    ("ScopeOn", (10, 0, 999, ["MPOS AXIS(0)", "DPOS AXIS(1)"]), {},
     'ScopeOn(10, 0, 999, ["MPOS AXIS(0)", "DPOS AXIS(1)"], 2)'),
    ("ScopeOn", (10, 0, 999, ("MPOS AXIS(0)",)), {}, 'ScopeOn(10, 0, 999, ["MPOS AXIS(0)"], 1)'),
    ("ScopeOn", (10, 0, 999, np.array(["A", "BC"])), {}, 'ScopeOn(10, 0, 999, ["A", "BC"], 2)'),
    ("ScopeOn", (10, 0, 999, []), {}, "ScopeOn(10, 0, 999, [], 0)"),
    ("ScopeOn", (1, 4294967295, 0, ["Grüße", ""]), {},
     'ScopeOn(1, 4294967295, 0, ["Gr\\xc3\\xbc\\xc3\\x9fe", ""], 2)'),
    ("ScopeOn", (10, "FIFO1", 1, 2, ["MPOS AXIS(0)"]), {}, 'ScopeOn(10, "FIFO1", 1, 2, ["MPOS AXIS(0)"], 1)'),
    ("ScopeOn", (10, b"FIFO1", 0, 4294967295, []), {}, 'ScopeOn(10, "FIFO1", 0, 4294967295, [], 0)'),
    ("ScopeOn", (10, "", 3, 4, ("a", "b", "c")), {}, 'ScopeOn(10, "", 3, 4, ["a", "b", "c"], 3)'),
    ("ScopeOn", (10, "F", 1, 2, [b"A", bytearray(b"\xff")]), {}, 'ScopeOn(10, "F", 1, 2, ["A", "\\xff"], 2)'),
    ("Trigger", (), {}, "Trigger(false)"),
    ("Trigger", (True,), {}, "Trigger(true)"),
    ("Trigger", (), {"rearm": True}, "Trigger(true)"),
    ("Trigger", (False,), {}, "Trigger(false)"),
    ("Trigger", (np.bool_(True),), {}, "Trigger(true)"),
]


@pytest.mark.parametrize("name, args, kwargs, line", FORWARDING)
def test_forwarding(tcp, tcp_sim, name, args, kwargs, line):
    assert getattr(tcp, name)(*args, **kwargs) is None
    assert tcp_sim.journal() == [line]


@pytest.mark.parametrize("name, args, kwargs", [
    ("ScopeOn", (-1,), {}),
    ("ScopeOn", (2**32,), {}),
    ("ScopeOn", (1.0,), {}),
    ("ScopeOn", (1, 2), {}),
    ("ScopeOn", (), {"arg0": 1}),
    ("ScopeOn", (10, 0, -1, ["A"]), {}),
    ("ScopeOn", (10, 0, 999, "MPOS"), {}),  # a text is not a sequence of texts
    ("ScopeOn", (10, 0, 999, b"MPOS"), {}),
    ("ScopeOn", (10, 0, 999, ["A", 1]), {}),
    ("ScopeOn", (10, 0, 999, [None]), {}),
    ("ScopeOn", (10, 0, 999, ["\ud800"]), {}),
    ("ScopeOn", (10, 0, 999, None), {}),
    ("ScopeOn", (10, None, 1, 2, ["A"]), {}),
    ("ScopeOn", (10, 5, 1, 2, ["A"]), {}),
    ("ScopeOff", (1,), {}),
    ("Trigger", (True, True), {}),
    ("Trigger", (), {"rearm": "yes"}),
])
def test_arguments_no_form_takes(tcp, tcp_sim, name, args, kwargs):
    with pytest.raises(TypeError):
        getattr(tcp, name)(*args, **kwargs)
    assert tcp_sim.journal() == []


def test_state_follows_the_calls(tcp, tcp_sim):
    steps = [
        (lambda: None, "off period=0 unconfigured [] idle"),
        (lambda: tcp.ScopeOn(10, 0, 999, ["MPOS AXIS(0)", "DPOS AXIS(0)"]),
         'on period=10 table(0, 999) ["MPOS AXIS(0)", "DPOS AXIS(0)"] idle'),
        (lambda: tcp.Trigger(), 'on period=10 table(0, 999) ["MPOS AXIS(0)", "DPOS AXIS(0)"] armed rearm=false'),
        (lambda: tcp.ScopeOff(), 'off period=10 table(0, 999) ["MPOS AXIS(0)", "DPOS AXIS(0)"] idle'),
        # Switched on again: the same configuration.
        (lambda: tcp.ScopeOn(), 'on period=10 table(0, 999) ["MPOS AXIS(0)", "DPOS AXIS(0)"] idle'),
        (lambda: tcp.ScopeOn(25), 'on period=25 table(0, 999) ["MPOS AXIS(0)", "DPOS AXIS(0)"] idle'),
        (lambda: tcp.ScopeOn(5, "F2", 7, 8, ("SPEED AXIS(2)",)), 'on period=5 fifo("F2", 7, 8) ["SPEED AXIS(2)"] idle'),
        (lambda: tcp.Trigger(rearm=True), 'on period=5 fifo("F2", 7, 8) ["SPEED AXIS(2)"] armed rearm=true'),
        (lambda: tcp.ScopeOn(1, 100, 200, []), "on period=1 table(100, 200) [] armed rearm=true"),
        (lambda: tcp.ScopeOff(), "off period=1 table(100, 200) [] idle"),
    ]
    for call, described in steps:
        call()
        assert scope_state(tcp_sim) == described


@pytest.mark.parametrize("key, call", [
    ("ScopeOff", lambda c: c.ScopeOff()),
    ("ScopeOn/1", lambda c: c.ScopeOn()),
    ("ScopeOn/2", lambda c: c.ScopeOn(50)),
    ("ScopeOn/3", lambda c: c.ScopeOn(50, 1, 2, ["X"])),
    ("ScopeOn/4", lambda c: c.ScopeOn(50, "F", 1, 2, ["X"])),
    ("Trigger", lambda c: c.Trigger(True)),
])
def test_failure_changes_nothing(tcp, tcp_sim, key, call):
    tcp.ScopeOn(10, 0, 9, ["A"])
    before = scope_state(tcp_sim)
    tcp_sim.fail_next(key, int(vz.ErrorCode.Timeout))
    with pytest.raises(vz.VornConnectionError) as excinfo:
        call(tcp)
    assert excinfo.value.args[1] == vz.ErrorCode.Timeout
    assert scope_state(tcp_sim) == before


@pytest.mark.parametrize("class_name, type_name, _", CONNECTION_CLASSES)
def test_each_connection_class(sims, class_name, type_name, _):
    sim = standin(type_name)
    with getattr(vz, class_name)() as conn:
        sim.clear()
        conn.ScopeOn(3, "F", 1, 2, ["A"])
        conn.Trigger()
        assert sim.journal() == ['ScopeOn(3, "F", 1, 2, ["A"], 1)', "Trigger(false)"]
        assert scope_state(sim) == 'on period=3 fifo("F", 1, 2) ["A"] armed rearm=false'


@pytest.mark.parametrize("name, args", [
    ("ScopeOff", ()), ("ScopeOn", ()), ("ScopeOn", (1,)), ("ScopeOn", (1, 2, 3, ["A"])),
    ("ScopeOn", (1, "F", 2, 3, ["A"])), ("Trigger", ()), ("Trigger", (True,)),
])
def test_released_connection(tcp, tcp_sim, name, args):
    tcp.__exit__(None, None, None)
    tcp_sim.clear()
    with pytest.raises(vz.VornConnectionError) as excinfo:
        getattr(tcp, name)(*args)
    assert excinfo.value.args == (CONTEXT_TEXT, vz.ErrorCode.ConnectionContext)
    assert tcp_sim.journal() == []
