"""What the caller gives for the values an operation writes, across every
family and connection class: an array of exactly the element type is filled
with what the operation wrote wherever the caller keeps it (in place, or
through an aligned copy delivered back); anything else is refused before the
operation runs, so that nothing it fetched is lost or consumed. Also integer
parameters, which never take a float."""

import array
import decimal
import fractions

import numpy as np
import pytest

import Vorn_Zentara as vz
from standin_motion import any_conn  # noqa: F401
from test_frame import unaligned
from test_param_blocks import objects

EC = vz.ErrorCode
R = vz.Range


def exact(dtype, n):
    return np.zeros(n, dtype=dtype)


def set_memory(conn):
    conn.SetMultiVrValues(0, 4, np.array([1.5, -2.0, 3.25, 4.0]))
    conn.SetMultiTableValues(0, 4, np.array([0.5, 6.0, -7.5, 8.0]))
    conn.SetAxisParameter_SPEED(0, 12.5)
    conn.SetAxisParameter_ACCEL(1, 300.0)
    conn.SetSystemParameter_AIN0(7)
    conn.SetSystemParameter_AOUT0(9)
    conn.SetDOut(3, True)
    conn.SetDOut(70, True)


def vr(c):
    return c.ParamBlockDefineVr([0, 1, 2, 3])


def table(c):
    return c.ParamBlockDefineTable([0, 1, 2, 3])


def axes(c):
    return c.ParamBlockDefineAxis(["SPEED", "ACCEL"])


def system(c):
    return c.ParamBlockDefineSystem(["AIN0", "AOUT0"])


def io(c):
    return c.ParamBlockDefineIO([R(0, 64), R(64, 64)])


def no_block(c):
    return None


U64, F64 = np.uint64, np.float64

# Every written array of the module: name, the block it fetches, the call with
# `out` as the array under test (other outputs exact), its element type and
# length. A result (a fetch-changed mask) is compared too.
WRITTEN = [
    ("GetMultiVrValues", no_block, lambda c, b, out: c.GetMultiVrValues(0, 4, out), F64, 4),
    ("GetMultiTableValues", no_block, lambda c, b, out: c.GetMultiTableValues(0, 4, out), F64, 4),
    ("FetchChangedVr", vr, lambda c, b, out: c.ParamBlockFetchChangedVr(b, out), F64, 4),
    ("FetchAllVr", vr, lambda c, b, out: c.ParamBlockFetchAllVr(b, out), F64, 4),
    ("FetchChangedTable", table, lambda c, b, out: c.ParamBlockFetchChangedTable(b, out), F64, 4),
    ("FetchAllTable", table, lambda c, b, out: c.ParamBlockFetchAllTable(b, out), F64, 4),
    ("FetchChangedSystem", system, lambda c, b, out: c.ParamBlockFetchChangedSystem(b, out), F64, 2),
    ("FetchAllSystem", system, lambda c, b, out: c.ParamBlockFetchAllSystem(b, out), F64, 2),
    ("FetchChangedAxis axis", axes, lambda c, b, out: c.ParamBlockFetchChangedAxisParam(b, 1, out), F64, 2),
    ("FetchChangedAxis range values", axes,
     lambda c, b, out: c.ParamBlockFetchChangedAxisParam(b, R(0, 2), out, exact(U64, 2)), F64, 4),
    ("FetchChangedAxis range masks", axes,
     lambda c, b, out: c.ParamBlockFetchChangedAxisParam(b, R(0, 2), exact(F64, 4), out), U64, 2),
    ("FetchChangedAxis listed values", axes,
     lambda c, b, out: c.ParamBlockFetchChangedAxisParam(b, np.array([1, 0], np.int32), out, exact(U64, 2)), F64, 4),
    ("FetchChangedAxis listed masks", axes,
     lambda c, b, out: c.ParamBlockFetchChangedAxisParam(b, np.array([1, 0], np.int32), exact(F64, 4), out), U64, 2),
    ("FetchChangedAxis ranges values", axes,
     lambda c, b, out: c.ParamBlockFetchChangedAxisParam(b, objects(R(0, 1), R(1, 1)), out, exact(U64, 2)), F64, 4),
    ("FetchChangedAxis ranges masks", axes,
     lambda c, b, out: c.ParamBlockFetchChangedAxisParam(b, objects(R(0, 1), R(1, 1)), exact(F64, 4), out), U64, 2),
    ("FetchAllAxis axis", axes, lambda c, b, out: c.ParamBlockFetchAllAxisParam(b, 0, out), F64, 2),
    ("FetchAllAxis range", axes, lambda c, b, out: c.ParamBlockFetchAllAxisParam(b, R(0, 2), out), F64, 4),
    ("FetchAllAxis listed", axes,
     lambda c, b, out: c.ParamBlockFetchAllAxisParam(b, np.array([1, 0], np.int32), out), F64, 4),
    ("FetchAllAxis ranges", axes,
     lambda c, b, out: c.ParamBlockFetchAllAxisParam(b, objects(R(0, 2)), out), F64, 4),
    ("FetchChangedIO", io, lambda c, b, out: c.ParamBlockFetchChangedIO(b, False, out), U64, 2),
    ("FetchAllIO", io, lambda c, b, out: c.ParamBlockFetchAllIO(b, False, out), U64, 2),
]
NAMES = [w[0] for w in WRITTEN]


def fortran(dtype, n):
    return np.asfortranarray(np.zeros((2, n // 2), dtype=dtype))


def typecode(dtype):
    return "d" if dtype is F64 else "Q"


# Arrays of exactly the element type, kept by the caller in every way it can.
KEPT = {
    "in place": exact,
    "strided": lambda dtype, n: np.zeros(2 * n, dtype=dtype)[::2],
    "fortran order": fortran,
    "unaligned": unaligned,
    "other byte order": lambda dtype, n: np.zeros(n, dtype=np.dtype(dtype).newbyteorder()),
    "array.array": lambda dtype, n: array.array(typecode(dtype), [0] * n),
    "memoryview of a bytearray": lambda dtype, n: memoryview(bytearray(8 * n)).cast(typecode(dtype)),
}

# What no written array takes (TypeError), whatever the pass.
OTHER_KINDS = {
    "float32": lambda dtype, n: np.zeros(n, dtype=np.float32),
    "int64": lambda dtype, n: np.zeros(n, dtype=np.int64),
    "uint32": lambda dtype, n: np.zeros(n, dtype=np.uint32),
    "tuple": lambda dtype, n: (0,) * n,
    "bytearray": lambda dtype, n: bytearray(8 * n),
    "memoryview of a bytearray, uncast": lambda dtype, n: memoryview(bytearray(8 * n)),
}


def flat(target):
    return np.ravel(np.asarray(target), order="C").tolist()


def fetch(conn, entry, out):
    _, block, call, _, _ = entry
    b = block(conn)
    return call(conn, b, out)


@pytest.fixture
def conn(any_conn):
    set_memory(any_conn.conn)
    any_conn.sim.clear()
    return any_conn


@pytest.mark.parametrize("kept", list(KEPT))
@pytest.mark.parametrize("entry", WRITTEN, ids=NAMES)
def test_filled_wherever_the_caller_keeps_it(conn, entry, kept):
    _, _, _, dtype, n = entry
    reference = exact(dtype, n)
    expected_result = fetch(conn.conn, entry, reference)  # a new block: its first fetch
    assert reference.any()
    target = KEPT[kept](dtype, n)
    assert fetch(conn.conn, entry, target) == expected_result
    assert flat(target) == reference.tolist()


@pytest.mark.parametrize("kind", list(OTHER_KINDS) + ["read-only"])
@pytest.mark.parametrize("entry", WRITTEN, ids=NAMES)
def test_refused_before_the_operation_runs(conn, entry, kind):
    _, block, call, dtype, n = entry
    if kind == "read-only":
        target, error = exact(dtype, n), ValueError
        target.flags.writeable = False
    else:
        target, error = OTHER_KINDS[kind](dtype, n), TypeError
        if np.asarray(target).dtype == dtype:
            pytest.skip("the element type itself")
    b = block(conn.conn)
    conn.sim.clear()
    with pytest.raises(error) as info:
        call(conn.conn, b, target)
    if error is ValueError:
        assert str(info.value) == "array is not writeable"
    assert conn.sim.journal() == []
    assert not np.asarray(target).any()
    # Nothing was consumed: the block's first fetch still reports everything.
    reference = exact(dtype, n)
    first = call(conn.conn, b, reference)
    again = exact(dtype, n)
    assert fetch(conn.conn, entry, again) == first and again.tolist() == reference.tolist()


# Methods without a list form take no list for a written array either.
@pytest.mark.parametrize("name", ["GetMultiVrValues", "GetMultiTableValues"])
def test_list_for_a_written_array_refused(conn, name):
    values = [0.0] * 4
    with pytest.raises(TypeError):
        getattr(conn.conn, name)(0, 4, values)
    assert values == [0.0] * 4 and conn.sim.journal() == []


def test_written_array_untouched_when_the_operation_fails(conn):
    target = np.full(8, 9.0)[::2]
    conn.sim.fail_next("GetMultiVrValues", int(EC.Timeout))
    with pytest.raises(vz.VornConnectionError):
        conn.conn.GetMultiVrValues(0, 4, target)
    assert target.tolist() == [9.0] * 4


# ---- written lists: Python lists only -------------------------------------------------

# A call whose written list is `out`; only a list is taken (a numpy array of
# the element type goes to the array form, where there is one).
WRITTEN_LISTS = [
    ("GetFrameGroup", no_block, lambda c, b, out: c.GetFrameGroup(0, out)),
    ("FetchChangedVr", vr, lambda c, b, out: c.ParamBlockFetchChangedVr(b, out)),
    ("FetchChangedAxis masks", axes, lambda c, b, out: c.ParamBlockFetchChangedAxisParam(b, R(0, 2), [], out)),
    ("FetchAllIO", io, lambda c, b, out: c.ParamBlockFetchAllIO(b, True, out)),
    ("FetchChangedIO", io, lambda c, b, out: c.ParamBlockFetchChangedIO(b, True, out)),
    ("FetchAllProgVar", no_block, lambda c, b, out: c.ParamBlockFetchAllProgVar(1, out)),
]


@pytest.mark.parametrize("target", [
    (1, 2),
    np.zeros(2, dtype=np.int64),
    np.zeros(2, dtype=np.float32),
    np.array(["A", "B"]),
], ids=["tuple", "int64 array", "float32 array", "text array"])
@pytest.mark.parametrize("name, block, call", WRITTEN_LISTS, ids=[w[0] for w in WRITTEN_LISTS])
def test_written_list_takes_only_a_list(conn, name, block, call, target):
    b = block(conn.conn)
    conn.sim.clear()
    before = np.array(target).tolist()
    with pytest.raises(TypeError):
        call(conn.conn, b, target)
    assert conn.sim.journal() == []
    assert np.array(target).tolist() == before


def test_fetch_changed_io_keeps_its_changes_for_the_next_call(conn):
    # A word with bit 63 set could not be written into an int64 array: the
    # call is refused before the fetch, which still sees the change after it.
    block = conn.conn.ParamBlockDefineIO([R(0, 64)])
    conn.conn.ParamBlockFetchAllIO(block, False, [])
    conn.conn.ParamBlockFetchChangedIO(block, False, [0])
    conn.conn.SetDOut(63, True)
    with pytest.raises(TypeError):
        conn.conn.ParamBlockFetchChangedIO(block, False, np.zeros(1, dtype=int))
    words = [0]
    assert conn.conn.ParamBlockFetchChangedIO(block, False, words) != 0
    assert words[0] >> 63 == 1


# ---- integers never take a float ---------------------------------------------------------

@pytest.mark.parametrize("value, received", [
    (np.int64(2), "2"),
    (np.uint8(3), "3"),
    (True, "1"),
    (decimal.Decimal(4), "4"),
    (fractions.Fraction(10, 2), "5"),
    (np.float32(2.0), None),
    (np.float64(2.0), None),
    (2.0, None),
    (decimal.Decimal("3.7"), None),
    (fractions.Fraction(7, 2), None),
    (complex(2, 0), None),
])
def test_integer_parameter(conn, value, received):
    if received is None:
        with pytest.raises(TypeError):
            conn.conn.Cancel(0, value)
        assert conn.sim.journal() == []
    else:
        conn.conn.Cancel(0, value)
        assert conn.sim.journal() == [f"Cancel(0, {received})"]


# A float-like value for a CoE write reaches the double form, an int-like one
# the int64 form (the journal tells them apart by the decimal point).
@pytest.mark.parametrize("value, written", [
    (np.float32(2.5), "2.5"),
    (np.float16(-1.0), "-1.0"),
    (decimal.Decimal("2.25"), "2.25"),
    (fractions.Fraction(1, 4), "0.25"),
    (2.0, "2.0"),
    (np.int16(7), "7"),
    (decimal.Decimal(3), "3"),
    (5, "5"),
])
@pytest.mark.parametrize("name, head", [
    ("Ethercat_CoWrite_Value", (0, 1, 0x2000, 1)),
    ("Ethercat_CoWriteAxis_Value", (2, 0x2000, 1)),
])
def test_coe_write_takes_the_form_of_the_value(conn, name, head, value, written):
    getattr(conn.conn, name)(*head, vz.Co_ObjectType.Real32, value)
    [line] = conn.sim.journal()
    assert line.startswith(f"{name}(") and line.endswith(f", {written})")
