"""Controls of the stand-in's EtherCAT networks and parameters by name, and a
reader of the method docstrings that pybind11 writes."""

import ctypes
import re

import Vorn_Zentara as vz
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


_FORM = re.compile(r"^\d+\. (?=\w+\()", re.M)
_SIGNATURE = re.compile(r"(\w+)\(self: Vorn_Zentara\.VornConnection((?:, arg\d+: [^,]+)*)\) -> (.+)")


def forms_of(method):
    """The forms of a bound method as (name, [(param, type)...], result, doc),
    in registration order: one for a plain method, each numbered signature of
    an overloaded one (whose docstrings may hold blank lines themselves)."""
    doc = method.__doc__
    if "\nOverloaded function.\n\n" in doc:
        chunks = _FORM.split(doc.split("\nOverloaded function.\n\n", 1)[1])[1:]
        chunks = [c[:-1] if i < len(chunks) - 1 else c for i, c in enumerate(chunks)]
    else:
        chunks = [doc]
    forms = []
    for chunk in chunks:
        signature, rest = chunk.split("\n", 1)
        match = _SIGNATURE.fullmatch(signature)
        assert match, signature
        params = [tuple(p.split(": ", 1)) for p in match[2].split(", ")[1:]]
        assert rest.startswith("\n") and rest.endswith("\n"), rest
        forms.append((match[1], params, match[3], rest[1:-1]))
    return forms


def assert_method(name, rows):
    """The method is bound once on VornConnection (the three connection
    classes inherit it) with exactly these forms, (name, [param types],
    result, doc) each, all parameters unnamed and so positional only."""
    assert name in vz.VornConnection.__dict__
    for class_name, _, _ in CONNECTION_CLASSES:
        cls = getattr(vz, class_name)
        assert name not in cls.__dict__
        assert getattr(cls, name) is getattr(vz.VornConnection, name)
    got = forms_of(getattr(vz.VornConnection, name))
    assert [(n, [t for _, t in p], r, d) for n, p, r, d in got] == [tuple(r) for r in rows]
    assert all(p == f"arg{i}" for _, params, _, _ in got for i, (p, _) in enumerate(params))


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
