"""The stand-in's controls for parameter blocks, program variables and scope."""

import ctypes

# ---- the stand-in's controls ---------------------------------------------------------


def _fn(sim, name, argtypes, restype=None):
    fn = getattr(sim._lib, name)
    fn.argtypes = argtypes
    fn.restype = restype
    return fn


def scope_state(sim):
    """The newest connection's scope, as the stand-in describes it."""
    fn = _fn(sim, "vzn_sim_scope_state", [ctypes.c_char_p, ctypes.c_size_t], ctypes.c_size_t)
    size = fn(None, 0)
    buffer = ctypes.create_string_buffer(size + 1)
    fn(buffer, size + 1)
    return buffer.raw[:size].decode("ascii")


# The types of program variables, in the stand-in's order.
PROG_TYPES = ("double", "int64", "uint64", "int32", "uint32", "bool", "str")


def _bytes(text):
    return text.encode() if isinstance(text, str) else bytes(text)


def set_prog_var(sim, program, process, name, kind, value):
    """Sets a program variable of the newest connection, typed `kind` (one of
    PROG_TYPES); a text may be given as bytes of any content."""
    c_size, c_int64, c_uint64 = ctypes.c_size_t, ctypes.c_int64, ctypes.c_uint64
    fn = _fn(sim, "vzn_sim_set_prog_var",
             [ctypes.c_char_p, c_size, ctypes.c_int32, ctypes.c_char_p, c_size, ctypes.c_int,
              ctypes.c_double, c_int64, c_uint64, ctypes.c_char_p, c_size], ctypes.c_int)
    program, name = _bytes(program), _bytes(name)
    text = _bytes(value) if kind == "str" else b""
    real = float(value) if kind == "double" else 0.0
    signed = int(value) if kind in ("int64", "int32", "bool") else 0
    unsigned = int(value) if kind in ("uint64", "uint32") else 0
    assert fn(program, len(program), process, name, len(name), PROG_TYPES.index(kind),
              real, signed, unsigned, text, len(text)) == 1


def set_block_copying(sim, on):
    """Off: the newest connection's fetches check but copy no values."""
    assert _fn(sim, "vzn_sim_blocks_copying", [ctypes.c_int], ctypes.c_int)(1 if on else 0) == 1
