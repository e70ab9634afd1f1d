"""Controls of the stand-in's EtherCAT networks and parameters by name, and
checks of how their methods are registered."""

import ctypes

import Vorn_Zentara as vz
from method_table import forms
from standin import CONNECTION_CLASSES, standin


def _lib(type_name):
    lib = standin(type_name)._lib
    lib.vzn_sim_by_name_unterminated.argtypes = [ctypes.c_int]
    lib.vzn_sim_by_name_unterminated.restype = None
    lib.vzn_sim_ethercat_plant_state.argtypes = [ctypes.c_int32, ctypes.c_int32]
    lib.vzn_sim_ethercat_plant_state.restype = None
    return lib


def unterminated(on, type_name="TCP"):
    """The newest connection's buffer-form text getter fills exactly the size
    it is told, without a terminating zero (while on)."""
    _lib(type_name).vzn_sim_by_name_unterminated(1 if on else 0)


def plant_state(slot, raw, type_name="TCP"):
    """Puts a raw state, also one outside EthercatState, into a slot's network
    of the newest connection."""
    _lib(type_name).vzn_sim_ethercat_plant_state(slot, raw)


def assert_method(name, rows):
    """The method is bound once on VornConnection (the three connection
    classes inherit it) with exactly these forms, (name, [param types],
    result, doc) each, all parameters unnamed and so positional only."""
    assert name in vz.VornConnection.__dict__
    for class_name, _, _ in CONNECTION_CLASSES:
        cls = getattr(vz, class_name)
        assert name not in cls.__dict__
        assert getattr(cls, name) is getattr(vz.VornConnection, name)
    got = forms(getattr(vz.VornConnection, name))
    assert [(name, [t for _, t, _ in p], r, d) for p, r, d in got] == [tuple(r) for r in rows]
    assert all((p, default) == (f"arg{i}", None) for params, _, _ in got for i, (p, _, default) in enumerate(params))


def assert_run(names, before, after):
    """The names are registered together in this order, right after `before`
    and right before `after` where those are bound."""
    registered = list(vz.VornConnection.__dict__)
    first = registered.index(names[0])
    assert registered[first:first + len(names)] == names
    if before in registered:
        assert registered[first - 1] == before
    if after in registered:
        assert registered[first + len(names)] == after
