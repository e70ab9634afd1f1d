"""The stand-in connection module's control surface, reached through ctypes.

Each connection type has its own module file and so its own journal and
faults. The file is loaded at the very path the extension loads it from, so
that both see one instance (the dynamic loader shares an object opened twice
by one path); ctypes keeps it loaded, so its state lasts the whole session.
"""

import ctypes
import functools
import os

import Vorn_Zentara

# Taken once, before any test can point Vorn_Zentara.__file__ elsewhere.
MODULE_DIR = os.path.dirname(Vorn_Zentara.__file__)

TYPE_NAMES = ("TCP", "KORVAT", "Zeph6")

# Python class name, the stand-in's type name, the ConnectionType value.
CONNECTION_CLASSES = [
    ("VornConnectionTCP", "TCP", 1),
    ("VornConnectionKORVAT", "KORVAT", 2),
    ("VornConnectionZeph6", "Zeph6", 4),
]


class StandIn:
    def __init__(self, type_name):
        self.type_name = type_name
        self.path = os.path.join(MODULE_DIR, f"libVorn_Zentara_{type_name}.so")
        lib = ctypes.CDLL(self.path)
        u64, c_int, c_char_p, c_size_t = ctypes.c_uint64, ctypes.c_int, ctypes.c_char_p, ctypes.c_size_t
        signatures = {
            "vzn_sim_journal": ([ctypes.c_char_p, c_size_t], c_size_t),
            "vzn_sim_clear_journal": ([], None),
            "vzn_sim_fail_next": ([c_char_p, u64], None),
            "vzn_sim_throw_next": ([c_char_p], None),
            "vzn_sim_hold": ([c_char_p], None),
            "vzn_sim_wait_held": ([c_int], c_int),
            "vzn_sim_release_hold": ([], None),
            "vzn_sim_release_count": ([], c_int),
            "vzn_sim_live_connections": ([], c_int),
            "vzn_sim_fail_factory": ([u64, c_int], None),
            "vzn_sim_set_answer": ([c_char_p, c_size_t], None),
            "vzn_sim_emit_event": ([c_int, u64, c_char_p, c_int], c_int),
        }
        for name, (argtypes, restype) in signatures.items():
            fn = getattr(lib, name)
            fn.argtypes = argtypes
            fn.restype = restype
        self._lib = lib

    def journal(self):
        """The journal as a list of lines, oldest first."""
        size = self._lib.vzn_sim_journal(None, 0)
        while True:
            buffer = ctypes.create_string_buffer(size + 1)
            needed = self._lib.vzn_sim_journal(buffer, size + 1)
            if needed <= size:
                break
            size = needed
        text = buffer.raw[:needed].decode("ascii")
        return text.splitlines()

    def clear(self):
        self._lib.vzn_sim_clear_journal()

    def fail_next(self, op, code):
        self._lib.vzn_sim_fail_next(op.encode(), code)

    def throw_next(self, op):
        self._lib.vzn_sim_throw_next(op.encode())

    def hold(self, op):
        self._lib.vzn_sim_hold(op.encode())

    def wait_held(self, timeout_ms=10000):
        return self._lib.vzn_sim_wait_held(timeout_ms) != 0

    def release_hold(self):
        self._lib.vzn_sim_release_hold()

    def release_count(self):
        return self._lib.vzn_sim_release_count()

    def live(self):
        return self._lib.vzn_sim_live_connections()

    def fail_factory(self, code, leave_connection=False):
        self._lib.vzn_sim_fail_factory(code, 1 if leave_connection else 0)

    def set_answer(self, data):
        """Text answers return these bytes from now on; None restores them."""
        if data is None:
            self._lib.vzn_sim_set_answer(None, 0)
        else:
            self._lib.vzn_sim_set_answer(bytes(data), len(data))

    def emit_event(self, kind, value, text, own_thread=False):
        """Sends an event to the newest live connection; False when the callback threw."""
        if isinstance(text, str):
            text = text.encode()
        return self._lib.vzn_sim_emit_event(int(kind), value, text, 1 if own_thread else 0) != 0

    def reset(self):
        """Undoes what a test may have left arranged (pending failures of operations excepted)."""
        self.release_hold()
        self.set_answer(None)
        self.fail_factory(0)
        self.clear()


@functools.cache
def standin(type_name):
    return StandIn(type_name)
