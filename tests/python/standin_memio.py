"""The stand-in's controls for memory, I/O and files (ctypes, acting on the
newest live connection of a connection type), and a reader of the method
signatures and docstrings that pybind11 generates."""

import ctypes
import functools
import re

import pytest

import Vorn_Zentara as vz
from standin import CONNECTION_CLASSES, standin

VR, TABLE = 0, 1

# Where the stand-in calls callbacks.
CALLER, OWN_THREAD, KEEP = 0, 1, 2


class MemIo:
    def __init__(self, type_name):
        lib = standin(type_name)._lib
        u64, c_int, u32, i32 = ctypes.c_uint64, ctypes.c_int, ctypes.c_uint32, ctypes.c_int32
        signatures = {
            "vzn_sim_memory_set_capacity": ([c_int, u64], c_int),
            "vzn_sim_memory_capacity": ([c_int], u64),
            "vzn_sim_memory_allocated": ([c_int], u64),
            "vzn_sim_memory_copy": ([c_int], c_int),
            "vzn_sim_io_set_input": ([u32, c_int], c_int),
            "vzn_sim_io_set_analogue_input": ([u32, i32], c_int),
            "vzn_sim_files_delivery": ([c_int], c_int),
            "vzn_sim_files_run_kept": ([c_int], c_int),
            "vzn_sim_files_kept": ([], c_int),
        }
        for name, (argtypes, restype) in signatures.items():
            fn = getattr(lib, name)
            fn.argtypes = argtypes
            fn.restype = restype
        self._lib = lib

    @staticmethod
    def _ok(result):
        assert result == 1, "the stand-in has no live connection (or refused)"

    # memory
    def set_capacity(self, area, capacity):
        self._ok(self._lib.vzn_sim_memory_set_capacity(area, capacity))

    def capacity(self, area):
        return self._lib.vzn_sim_memory_capacity(area)

    def allocated(self, area):
        return self._lib.vzn_sim_memory_allocated(area)

    def set_copying(self, on):
        self._ok(self._lib.vzn_sim_memory_copy(1 if on else 0))

    # I/O
    def set_input(self, channel, state):
        self._ok(self._lib.vzn_sim_io_set_input(channel, 1 if state else 0))

    def set_analogue_input(self, channel, value):
        self._ok(self._lib.vzn_sim_io_set_analogue_input(channel, value))

    # files: callbacks
    def set_delivery(self, mode):
        self._ok(self._lib.vzn_sim_files_delivery(mode))

    def run_kept(self, call=True):
        """Calls (or not) and drops the kept callbacks on a thread of the stand-in; how many."""
        return self._lib.vzn_sim_files_run_kept(1 if call else 0)

    def kept(self):
        return self._lib.vzn_sim_files_kept()


@functools.cache
def memio(type_name="TCP"):
    return MemIo(type_name)


# ---- signatures and docstrings ---------------------------------------------------------

INT = "typing.SupportsInt | typing.SupportsIndex"
FLOAT = "typing.SupportsFloat | typing.SupportsIndex"
TEXT = "str"
BOOL = "bool"
ARRAY = "typing.Annotated[numpy.typing.ArrayLike, numpy.float64]"

_SELF = "self: Vorn_Zentara.VornConnection"


def _split_params(text):
    """Splits at the commas that are not inside brackets."""
    parts, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        if ch == "[":
            depth += 1
        elif ch == "]":
            depth -= 1
        elif ch == "," and depth == 0:
            parts.append(text[start:i].strip())
            start = i + 1
    if text[start:].strip():
        parts.append(text[start:].strip())
    return parts


def _parse_signature(line):
    match = re.fullmatch(r"(\w+)\((.*)\) -> (.+)", line)
    assert match, line
    params = _split_params(match[2])
    assert params[0] == _SELF, line
    parsed = []
    for p in params[1:]:
        name, annotation = p.split(": ", 1)
        annotation, _, default = annotation.partition(" = ")
        parsed.append((name, annotation, default or None))
    return match[1], parsed, match[3]


def forms(method):
    """One (name, [(parameter, type, default or None)], result, docstring) per
    form of a bound method, in registration order."""
    doc = method.__doc__
    name = method.__name__
    marker = f"{name}(*args, **kwargs)\nOverloaded function.\n\n"
    if doc.startswith(marker):
        # Each form: "k. signature\n\ndocstring", forms apart by a blank line.
        parts = re.split(rf"(?:^|\n\n)\d+\. (?={re.escape(name)}\()", doc[len(marker):])
        assert parts[0] == "", doc
        parts = parts[1:]
    else:
        parts = [doc]
    result = []
    for part in parts:
        line, _, text = part.partition("\n\n")
        result.append((*_parse_signature(line), text.removesuffix("\n")))
    return result


def assert_method(name, expected_forms):
    """The method is bound on VornConnection, the same on every connection
    class, with these (parameters, result, docstring) forms in this order."""
    assert name in vz.VornConnection.__dict__
    for class_name, _, _ in CONNECTION_CLASSES:
        assert getattr(getattr(vz, class_name), name) is getattr(vz.VornConnection, name)
    assert forms(getattr(vz.VornConnection, name)) == [(name, *form) for form in expected_forms]


def unnamed(*types):
    """Parameters registered without a name: arg0, arg1, ..."""
    return [(f"arg{i}", t, None) for i, t in enumerate(types)]


# ---- checks every family test makes ------------------------------------------------------

CONTEXT = ("Connection context error or invalid context.", vz.ErrorCode.ConnectionContext)


def assert_forwards(conn, sim, form, line, name, *args, **kwargs):
    """The method `name` called with these arguments reaches the operation
    `form` ("Name" or "Name/k") with the journal line `line`. The form is made to fail, so that only its own
    operation runs (no behaviour of the stand-in's) and a call that reaches
    another form does not raise."""
    sim.fail_next(form, int(vz.ErrorCode.Timeout))
    with pytest.raises(vz.VornConnectionError) as excinfo:
        getattr(conn, name)(*args, **kwargs)
    assert excinfo.value.args[1] is vz.ErrorCode.Timeout
    assert sim.journal() == [line]


def assert_calls_reach(conn, sim, calls):
    """Makes every (name, args) call; the journal's last lines name them in order."""
    for name, args in calls:
        getattr(conn, name)(*args)
    assert [line.split("(")[0] for line in sim.journal()][-len(calls):] == [name for name, _ in calls]


def assert_released_refuses(conn, sim, name, args):
    """After __exit__ the method raises ConnectionContext and reaches no operation."""
    conn.__exit__(None, None, None)
    sim.clear()
    with pytest.raises(vz.VornConnectionError) as excinfo:
        getattr(conn, name)(*args)
    assert excinfo.value.args == CONTEXT
    assert sim.journal() == []
