"""The stand-in's control of the named parameters, reached through ctypes."""

import ctypes

from standin import standin

_READY = set()


def _lib(type_name):
    lib = standin(type_name)._lib
    if type_name not in _READY:
        c_char_p, c_int32 = ctypes.c_char_p, ctypes.c_int32
        lib.vzn_sim_plant_parameter.argtypes = [c_char_p, c_char_p, c_int32, ctypes.c_uint64]
        lib.vzn_sim_plant_parameter.restype = ctypes.c_int
        lib.vzn_sim_plant_parameter_double.argtypes = [c_char_p, c_char_p, c_int32, ctypes.c_double]
        lib.vzn_sim_plant_parameter_double.restype = ctypes.c_int
        _READY.add(type_name)
    return lib


def plant(table, name, index, value, type_name="TCP"):
    """Makes the getter of parameter `name` of `table` ("Axis", "System",
    "Process", "Slot") at `index` read `value` on the newest live connection
    of that type, read-only parameters included. A float plants the value of
    a double parameter; an int (or an enumeration member) plants the raw bits
    of any other, in two's complement, cut to the parameter's width."""
    lib = _lib(type_name)
    if isinstance(value, float):
        done = lib.vzn_sim_plant_parameter_double(table.encode(), name.encode(), index, value)
    else:
        done = lib.vzn_sim_plant_parameter(table.encode(), name.encode(), index, int(value) & (2**64 - 1))
    if done != 1:
        raise LookupError(f"cannot plant {value!r} for {table} parameter {name}: "
                          + ("wrong kind of value" if done < 0 else "no such parameter or no connection"))
