"""The stand-in's motion controls (simulator/Motion.cpp), through ctypes:
they act on the newest live connection of a connection type."""

import collections
import ctypes
import functools

import pytest

import Vorn_Zentara as vz
from standin import CONNECTION_CLASSES, standin


class Motion:
    def __init__(self, type_name):
        lib = standin(type_name)._lib
        c_double_p = ctypes.POINTER(ctypes.c_double)
        lib.vzn_sim_motion_axis.argtypes = [ctypes.c_int32, c_double_p, c_double_p, c_double_p]
        lib.vzn_sim_motion_axis.restype = ctypes.c_int
        lib.vzn_sim_motion_set_speed.argtypes = [ctypes.c_int32, ctypes.c_double]
        lib.vzn_sim_motion_set_speed.restype = ctypes.c_int
        lib.vzn_sim_motion_axis_of.argtypes = [ctypes.c_int32, ctypes.c_uint32]
        lib.vzn_sim_motion_axis_of.restype = ctypes.c_int32
        self._lib = lib

    def axis(self, axis):
        """(dpos, mpos, speed) of an axis (-1: the first base axis); None when out of range."""
        values = [ctypes.c_double() for _ in range(3)]
        if not self._lib.vzn_sim_motion_axis(axis, *(ctypes.byref(v) for v in values)):
            return None
        return tuple(v.value for v in values)

    def dpos(self, axis):
        return self.axis(axis)[0]

    def set_speed(self, axis, speed):
        return self._lib.vzn_sim_motion_set_speed(axis, speed) != 0

    def axis_of(self, axis, index):
        """The axis that element `index` of a command over `axis` reaches (-1: none)."""
        return self._lib.vzn_sim_motion_axis_of(axis, index)


@functools.cache
def motion(type_name="TCP"):
    return Motion(type_name)


# Connections of every class, each beside its own stand-in.
Connected = collections.namedtuple("Connected", "conn sim motion")


@pytest.fixture(params=[c[0] for c in CONNECTION_CLASSES])
def any_conn(request, sims):
    """A new connection of each class in turn, its stand-in's journal cleared."""
    type_name = {c[0]: c[1] for c in CONNECTION_CLASSES}[request.param]
    conn = getattr(vz, request.param)()
    sims[type_name].clear()
    yield Connected(conn, sims[type_name], motion(type_name))
    if conn.GetConnectionType() != vz.ConnectionType.Unknown:
        conn.__exit__(None, None, None)


@pytest.fixture
def tcp_conn(tcp, tcp_sim):
    return Connected(tcp, tcp_sim, motion("TCP"))


CONTEXT = ("Connection context error or invalid context.", vz.ErrorCode.ConnectionContext)


def assert_released_refuses(connected, name, args, kwargs):
    """After __exit__ the call raises ConnectionContext and reaches nothing."""
    connected.conn.__exit__(None, None, None)
    connected.sim.clear()
    with pytest.raises(vz.VornConnectionError) as info:
        getattr(connected.conn, name)(*args, **kwargs)
    assert info.value.args == CONTEXT
    assert connected.sim.journal() == []


def assert_reaches_form(connected, name, args, kwargs, form):
    """The call reaches the k-th form of `name` in interface order: a failure
    arranged for "Name/k" alone meets it."""
    connected.sim.fail_next(f"{name}/{form}", vz.ErrorCode.OutOfRange)
    with pytest.raises(vz.VornConnectionError) as info:
        getattr(connected.conn, name)(*args, **kwargs)
    assert info.value.args[1] is vz.ErrorCode.OutOfRange
    assert len(connected.sim.journal()) == 1
