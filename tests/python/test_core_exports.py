"""The core runtime's lookups are part of the extension's public API: they can
be called from its shared object by other native code."""

import ctypes

import pytest

import Vorn_Zentara

# Itanium-mangled names of the buffer forms:
#   int _ErrorName(ErrorCode, char*, unsigned long*) and _ErrorString(...)
BUFFER_FORMS = {
    "_ErrorName": "_ZN4Vorn7Zentara6Shared10_ErrorNameENS1_9ErrorCodeEPcPm",
    "_ErrorString": "_ZN4Vorn7Zentara6Shared12_ErrorStringENS1_9ErrorCodeEPcPm",
}


def lookup(name):
    lib = ctypes.CDLL(Vorn_Zentara.__file__)
    fn = getattr(lib, BUFFER_FORMS[name])
    fn.argtypes = [ctypes.c_uint64, ctypes.c_char_p, ctypes.POINTER(ctypes.c_ulong)]
    fn.restype = ctypes.c_int32
    return fn


@pytest.mark.parametrize("name, code, size, result, text, needed", [
    ("_ErrorName", 0, 8, 8, b"NoError", 8),
    ("_ErrorName", 0, 7, -1, b"NoErro", 8),
    ("_ErrorName", 0, 0, -1, b"", 8),
    ("_ErrorName", 0x8100000004, 100, 18, b"ConnectionContext", 18),
    ("_ErrorString", 0x400000001, 64, 23, b"Command not recognized", 23),
    ("_ErrorString", 0x2FFFFFFFF, 64, 15, b"Unknown error.", 15),
])
def test_buffer_forms_from_the_shared_object(name, code, size, result, text, needed):
    fn = lookup(name)
    buf = ctypes.create_string_buffer(b"\xff" * 100, 100)
    n = ctypes.c_ulong(size)
    assert fn(code, buf, ctypes.byref(n)) == result
    assert n.value == needed
    if size:
        assert buf.raw[:size] == text + b"\0" * (size - len(text))
    assert buf.raw[size:] == b"\xff" * (100 - size)
