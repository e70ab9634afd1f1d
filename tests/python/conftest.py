import faulthandler
import os

import pytest

import Vorn_Zentara
from standin import TYPE_NAMES, standin


@pytest.fixture
def vz():
    return Vorn_Zentara


# The stand-in connection module and connections to it.


@pytest.fixture
def sims():
    """The stand-in of every connection type, journals cleared; put back afterwards."""
    all_types = {name: standin(name) for name in TYPE_NAMES}
    for sim in all_types.values():
        sim.reset()
    yield all_types
    for sim in all_types.values():
        sim.reset()


@pytest.fixture
def tcp_sim(sims):
    return sims["TCP"]


def _release(conn):
    if conn.GetConnectionType() != Vorn_Zentara.ConnectionType.Unknown:
        conn.__exit__(None, None, None)


@pytest.fixture
def tcp(tcp_sim):
    """A new TCP connection, the journal cleared after its construction."""
    conn = Vorn_Zentara.VornConnectionTCP()
    tcp_sim.clear()
    yield conn
    tcp_sim.release_hold()
    _release(conn)


@pytest.fixture
def open_tcp(tcp, tcp_sim):
    tcp.OpenConnection()
    tcp_sim.clear()
    return tcp


@pytest.fixture
def watchdog(capsys):
    """Ends the process with every thread's traceback if a test hangs: a test
    that blocks the interpreter lock could not fail any other way."""
    # The real stderr: a report written into the capture would die with the process.
    with capsys.disabled():
        stderr = os.dup(2)
    faulthandler.dump_traceback_later(30, exit=True, file=stderr)
    yield
    faulthandler.cancel_dump_traceback_later()
    os.close(stderr)
