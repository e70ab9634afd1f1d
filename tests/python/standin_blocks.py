"""Helpers of the parameter-block and scope tests: the stand-in's controls
for blocks, program variables and scope, and the reading of a method's
signatures and docstrings."""

import ctypes
import re

import Vorn_Zentara as vz

# ---- signatures and docstrings -------------------------------------------------


def _split_top(text):
    """Splits at the commas that are not inside brackets."""
    parts, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        if ch in "[(":
            depth += 1
        elif ch in "])":
            depth -= 1
        elif ch == "," and depth == 0:
            parts.append(text[start:i].strip())
            start = i + 1
    if text[start:].strip():
        parts.append(text[start:].strip())
    return parts


def _parse_signature(name, line):
    match = re.fullmatch(rf"{name}\(self: Vorn_Zentara\.VornConnection(?:, (.*))?\) -> (.+)", line)
    assert match, line
    params = []
    for part in _split_top(match[1] or ""):
        pname, rest = part.split(": ", 1)
        ptype, _, default = rest.partition(" = ")
        params.append((pname, ptype, default or None))
    return params, match[2]


def forms(name):
    """Each form of method `name` in registration order, as (parameters,
    result, docstring); parameters as (name, type, default or None)."""
    doc = getattr(vz.VornConnection, name).__doc__
    head = f"{name}(*args, **kwargs)\nOverloaded function.\n\n"
    if not doc.startswith(head):
        line, rest = doc.split("\n", 1)
        assert rest.startswith("\n") and rest.endswith("\n"), repr(doc)
        return [(*_parse_signature(name, line), rest[1:-1])]
    body, result, k = doc[len(head):], [], 1
    while body:
        assert body.startswith(f"{k}. "), repr(body)
        end = body.find(f"\n\n{k + 1}. {name}(")
        chunk, body = (body, "") if end < 0 else (body[:end + 1], body[end + 2:])
        line, rest = chunk[len(f"{k}. "):].split("\n", 1)
        assert rest.startswith("\n") and rest.endswith("\n"), repr(chunk)
        result.append((*_parse_signature(name, line), rest[1:-1]))
        k += 1
    return result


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
