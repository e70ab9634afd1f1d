"""The operation-method frame end to end, through the test-only extension
_vzn_frame_probe: its operations have the shapes of the connection's and
journal what they receive, so every parameter kind and result kind is seen
from both sides."""

import array
import ctypes
import decimal
import fractions
import mmap
import resource
import threading

import numpy as np
import pytest

import Vorn_Zentara as vz

import _vzn_frame_probe as fp  # noqa: E402 - built with the tests, beside Vorn_Zentara

EC = vz.ErrorCode


@pytest.fixture
def probe():
    return fp.ProbeSelf()


@pytest.fixture(scope="module")
def gate():
    lib = ctypes.CDLL(fp.__file__)
    lib.vzn_probe_wait_blocked.argtypes = [ctypes.c_int]
    lib.vzn_probe_wait_blocked.restype = ctypes.c_int
    lib.vzn_probe_release.argtypes = []
    lib.vzn_probe_release.restype = None
    return lib


def take(p):
    lines = p.journal()
    p.clear()
    return lines


def refused(p, exc, call, *args, **kwargs):
    """The call raises exc and the operation never ran."""
    with pytest.raises(exc) as info:
        call(*args, **kwargs)
    assert take(p) == []
    return info.value


def connection_error(info):
    assert type(info.value) is vz.VornConnectionError
    return info.value.args


# ---- integers, double, bool, enumerations -------------------------------------

WIDTHS_BASE = [1, 2, 3, 4, 5, 6, 7, 8]  # int8 uint8 int16 uint16 int32 uint32 int64 uint64

# position, value, what the operation receives (None: TypeError)
WIDTH_CASES = [
    (0, -128, "-128"), (0, 127, "127"), (0, 128, None), (0, -129, None),
    (1, 255, "255"), (1, 256, None), (1, -1, None),
    (3, 65535, "65535"), (3, -1, None),
    (4, -2**31, "-2147483648"), (4, 2**31, None),
    (4, 1.0, None), (4, np.float64(1.0), None),
    (4, True, "1"), (4, np.int64(9), "9"), (5, np.uint32(7), "7"), (4, np.bool_(True), "1"),
    (7, np.uint64(2**64 - 1), "18446744073709551615"), (4, np.int64(2**40), None),
    (4, decimal.Decimal(5), "5"),  # number-like with a whole value, conversion pass
    (4, decimal.Decimal("2.0"), "2"), (4, fractions.Fraction(4, 2), "2"),
    # Never a float, of whatever kind; never a fraction cut off.
    (4, np.float32(2.0), None), (4, np.float16(1), None), (4, np.longdouble(3), None),
    (4, decimal.Decimal("3.7"), None), (4, fractions.Fraction(7, 2), None), (4, decimal.Decimal("NaN"), None),
    (4, complex(2, 0), None), (4, np.complex64(2), None),
    (5, 2**32 - 1, "4294967295"), (5, 2**32, None), (5, -1, None),
    (6, -2**63, "-9223372036854775808"), (6, 2**63, None),
    (7, 2**64 - 1, "18446744073709551615"), (7, 2**64, None), (7, -1, None),
    (2, "3", None), (2, None, None),
]


class Index:
    """Usable as an integer index, and nothing else."""

    def __init__(self, value):
        self.value = value

    def __index__(self):
        return self.value


WIDTH_CASES += [(4, Index(-3), "-3"), (5, Index(-3), None), (3, Index(70000), None)]


@pytest.mark.parametrize("pos, value, received", WIDTH_CASES)
def test_integer_widths(probe, pos, value, received):
    args = list(WIDTHS_BASE)
    args[pos] = value
    if received is None:
        refused(probe, TypeError, probe.Widths, *args)
    else:
        probe.Widths(*args)
        expected = [str(v) for v in WIDTHS_BASE]
        expected[pos] = received
        assert take(probe) == [f"Widths({','.join(expected)})"]


SCALAR_CASES = [
    ((2.5, False), "Scalars(2.5,false)"),
    ((1, True), "Scalars(1,true)"),  # int for double: conversion pass
    ((np.float32(1.5), True), "Scalars(1.5,true)"),
    ((decimal.Decimal("0.25"), True), "Scalars(0.25,true)"),
    ((1.0, np.bool_(True)), "Scalars(1,true)"),
    ((1.0, None), "Scalars(1,false)"),
    ((1.0, 2), "Scalars(1,true)"),
    ((1.0, 0.0), "Scalars(1,false)"),
    (("1", True), None),
    ((None, True), None),
    ((1.0, "x"), None),
]


@pytest.mark.parametrize("args, received", SCALAR_CASES)
def test_double_and_bool(probe, args, received):
    if received is None:
        refused(probe, TypeError, probe.Scalars, *args)
    else:
        probe.Scalars(*args)
        assert take(probe) == [received]


ENUM_CASES = [
    ("Connect", vz.ConnectMode.DPOS, "Connect(1)"),
    ("Connect", vz.ConnectMode.MPOS, "Connect(0)"),
    ("Connect", 1, None),
    ("Connect", vz.PSwitchMode.DPOS, None),  # another enumeration
    ("PSwitch", vz.PSwitchMode.Invert, "PSwitch(2)"),
    ("PSwitch", vz.PSwitchMode.Invert | vz.PSwitchMode.DPOS, "PSwitch(6)"),
    ("PSwitch", vz.PSwitchMode.NONE, "PSwitch(0)"),
    ("PSwitch", 6, None),
]


@pytest.mark.parametrize("method, value, received", ENUM_CASES)
def test_enumeration_parameters(probe, method, value, received):
    if received is None:
        refused(probe, TypeError, getattr(probe, method), value)
    else:
        getattr(probe, method)(value)
        assert take(probe) == [received]


# A flag value beyond the enumeration's 32 bits does not match, like an
# integer out of range.
@pytest.mark.parametrize("value, received", [
    (vz.PSwitchMode(1 << 31), "PSwitch(2147483648)"),
    (vz.PSwitchMode(1 << 32), None),
    (vz.PSwitchMode(1 << 40), None),
    (vz.PSwitchMode.Invert | vz.PSwitchMode(1 << 33), None),
])
def test_enumeration_beyond_its_width(probe, value, received):
    if received is None:
        refused(probe, TypeError, probe.PSwitch, value)
    else:
        probe.PSwitch(value)
        assert take(probe) == [received]


def test_record_field_refuses_an_enumeration_beyond_its_width(probe):
    errors = []

    def on_file(info):
        for value in (vz.FileFlags(1 << 40), vz.FileFlags.Editable):
            try:
                info.flags = value
            except Exception as e:  # noqa: BLE001 - inspected below
                errors.append(type(e))
        errors.append(info.flags)

    probe.ListFiles(on_file, 1, False)
    assert errors == [TypeError, vz.FileFlags.Editable]


# ---- numpy arrays -------------------------------------------------------------

def read_only(a):
    a.flags.writeable = False
    return a


# method, argument, what the operation receives, whether it reads the
# caller's memory (None: not asked)
READ_ARRAY_CASES = [
    ("MoveAbsMulti", np.array([1.0, 2.5]), "MoveAbsMulti([1,2.5],2,-1)", True),
    ("MoveAbsMulti", read_only(np.array([3.0])), "MoveAbsMulti([3],1,-1)", True),
    ("MoveAbsMulti", np.array([[1, 2, 3], [4, 5, 6.5]]), "MoveAbsMulti([1,2,3,4,5,6.5],6,-1)", True),
    ("MoveAbsMulti", np.zeros((2, 0)), "MoveAbsMulti([],0,-1)", None),
    ("MoveAbsMulti", [10, 20.5], "MoveAbsMulti([10,20.5],2,-1)", None),
    ("MoveAbsMulti", (), "MoveAbsMulti([],0,-1)", None),
    ("MoveAbsMulti", np.arange(6.0)[::2], "MoveAbsMulti([0,2,4],3,-1)", False),
    ("MoveAbsMulti", np.asfortranarray([[1.0, 2.0], [3.0, 4.0]]), "MoveAbsMulti([1,2,3,4],4,-1)", False),
    ("MoveAbsMulti", np.array([1.5, 2], dtype=np.float32), "MoveAbsMulti([1.5,2],2,-1)", False),
    ("MoveAbsMulti", np.array([7, -8], dtype=np.int32), "MoveAbsMulti([7,-8],2,-1)", False),
    ("SetMultiAxisBase", np.array([1, -2], dtype=np.int32), "SetMultiAxisBase([1,-2],2)", True),
    ("SetMultiAxisBase", [3, 4], "SetMultiAxisBase([3,4],2)", None),
    ("SetMultiAxisBase", np.array([5], dtype=np.int16), "SetMultiAxisBase([5],1)", False),
    ("ReadUInt32", np.array([1, 2**32 - 1], dtype=np.uint32), "ReadUInt32([1,4294967295],2)", True),
    ("ReadUInt32", np.array([9], dtype=np.uint16), "ReadUInt32([9],1)", False),
    ("ReadUInt64", np.array([2**64 - 1], dtype=np.uint64), "ReadUInt64([18446744073709551615],1)", True),
    ("ReadUInt64", np.array([2**32 - 1], dtype=np.uint32), "ReadUInt64([4294967295],1)", False),
]


@pytest.mark.parametrize("method, arg, received, in_place", READ_ARRAY_CASES)
def test_read_arrays(probe, method, arg, received, in_place):
    getattr(probe, method)(arg)
    assert take(probe) == [received]
    if in_place is not None:
        assert (probe.last_address() == arg.ctypes.data) is in_place


# Casts that could lose information do not match.
@pytest.mark.parametrize("method, arg", [
    ("SetMultiAxisBase", np.array([1.0, 2.0])),
    ("SetMultiAxisBase", np.array([1, 2], dtype=np.int64)),
    ("SetMultiAxisBase", np.array([1], dtype=np.uint32)),
    ("SetMultiAxisBase", [1, 2**40]),
    ("ReadUInt32", np.array([1], dtype=np.int32)),
    ("ReadUInt32", [-1]),
    ("ReadUInt64", np.array([1], dtype=np.int64)),
    ("MoveAbsMulti", np.array([1, 2], dtype=np.complex128)),
    ("MoveAbsMulti", "abc"),
    # A sequence numpy would cast with loss: floats or texts for integers,
    # None or texts for doubles.
    ("SetMultiAxisBase", [1.5]),
    ("SetMultiAxisBase", [-1.7, 2]),
    ("SetMultiAxisBase", ["3"]),
    ("SetMultiAxisBase", [2**31]),
    ("ReadUInt64", [2**64]),
    ("MoveAbsMulti", None),
    ("MoveAbsMulti", ["1.5"]),
    ("MoveAbsMulti", [1, None]),
])
def test_read_array_refused(probe, method, arg):
    refused(probe, TypeError, getattr(probe, method), arg)


def test_array_axis_default_and_keywords(probe):
    probe.MoveAbsMulti(np.array([1.0]))
    probe.MoveAbsMulti(axis=3, pos=np.array([2.0]))
    assert take(probe) == ["MoveAbsMulti([1],1,-1)", "MoveAbsMulti([2],1,3)"]


def test_written_array_filled_in_place(probe):
    a = np.zeros((2, 2))
    assert probe.FillDoubles(a) is None
    assert take(probe) == ["FillDoubles(4)"]
    assert probe.last_address() == a.ctypes.data
    assert a.tolist() == [[1.0, 2.5], [4.0, 5.5]]


def test_written_empty_array(probe):
    probe.FillDoubles(np.zeros(0))
    assert take(probe) == ["FillDoubles(0)"]


def unaligned(dtype, n):
    """n elements of dtype one byte into a buffer: contiguous, not aligned."""
    a = np.zeros(n * np.dtype(dtype).itemsize + 1, dtype=np.uint8)[1:].view(dtype)
    assert not a.flags.aligned
    return a


# Arrays of exactly double that cannot be written in place, and buffers numpy
# views without copying: each is filled with what the operation wrote, as an
# array written in place would be, and the operation got aligned memory.
# what the caller gives, the object to read afterwards, whether in place
WRITTEN_THROUGH_A_COPY = [
    ("strided", lambda: np.zeros(6)[::2]),
    ("fortran", lambda: np.asfortranarray(np.zeros((2, 3)))),
    ("unaligned", lambda: unaligned(np.float64, 3)),
    ("big-endian", lambda: np.zeros(3, dtype=">f8")),
    ("2-d strided", lambda: np.zeros((4, 4))[::2, 1:3]),
]
WRITTEN_BUFFERS = [
    ("array.array", lambda: array.array("d", [0.0] * 3)),
    ("memoryview of a bytearray", lambda: memoryview(bytearray(24)).cast("d")),
]


@pytest.mark.parametrize("name, make", WRITTEN_THROUGH_A_COPY + WRITTEN_BUFFERS)
def test_written_array_filled_wherever_the_caller_keeps_it(probe, name, make):
    target = make()
    n = np.asarray(target).size
    assert probe.FillDoubles(target) is None
    assert take(probe) == [f"FillDoubles({n})"]
    assert probe.last_address() % 8 == 0
    expected = np.zeros(np.shape(target))
    probe.FillDoubles(expected)
    probe.clear()
    assert np.array_equal(np.asarray(target), expected) and expected.any()


def test_written_buffer_used_in_place(probe):
    buffer = array.array("d", [0.0] * 3)
    probe.FillDoubles(buffer)
    assert probe.last_address() == buffer.buffer_info()[0]
    assert buffer.tolist() == [1.0, 2.5, 4.0]


@pytest.mark.parametrize("name, make", WRITTEN_THROUGH_A_COPY)
def test_written_array_through_a_copy_untouched_on_failure(probe, name, make):
    target = make()
    target[...] = 7
    probe.fail_next(int(EC.Fail))
    with pytest.raises(vz.VornConnectionError):
        probe.FillDoubles(target)
    assert (target == 7).all()


# Anything but a writeable array of exactly double is refused before the
# operation runs: no value can be lost in a converted copy.
@pytest.mark.parametrize("target", [
    np.zeros(3, dtype=np.float32),
    np.zeros(3, dtype=np.int64),
    np.zeros(3, dtype=np.longdouble),
    [0.0, 0.0, 0.0],
    (0.0, 0.0),
    memoryview(bytearray(24)),  # bytes, not doubles
    bytearray(24),
    array.array("f", [0.0]),
    np.float64(0.0),  # numpy would copy it
    None,
])
def test_written_array_of_another_kind_refused(probe, target):
    refused(probe, TypeError, probe.FillDoubles, target)
    refused(probe, TypeError, probe.GetMultiVrValues, 0, 0, target)


@pytest.mark.parametrize("make", [
    lambda: read_only(np.zeros(3)),
    lambda: read_only(np.zeros(6))[::2],
    lambda: memoryview(bytes(24)).cast("d"),
])
def test_read_only_written_array(probe, make):
    a = make()
    e = refused(probe, ValueError, probe.FillDoubles, a)
    assert str(e) == "array is not writeable"
    e = refused(probe, ValueError, probe.GetMultiVrValues, 0, 1, a)
    assert str(e) == "array is not writeable"
    assert np.asarray(a).tolist() == [0.0, 0.0, 0.0]


# A read array that is not aligned is read through an aligned copy.
@pytest.mark.parametrize("method, dtype, values, received", [
    ("MoveAbsMulti", np.float64, [1.5, -2.0], "MoveAbsMulti([1.5,-2],2,-1)"),
    ("SetMultiAxisBase", np.int32, [7, -8], "SetMultiAxisBase([7,-8],2)"),
    ("ReadUInt64", np.uint64, [2**64 - 1], "ReadUInt64([18446744073709551615],1)"),
])
def test_unaligned_read_array(probe, method, dtype, values, received):
    a = unaligned(dtype, len(values))
    a[:] = values
    getattr(probe, method)(a)
    assert take(probe) == [received]
    assert probe.last_address() % np.dtype(dtype).itemsize == 0


# first, count, array shape, the values afterwards (None: refused)
COUNT_CASES = [
    (10, 5, (5,), [10.5, 11.5, 12.5, 13.5, 14.5]),
    (10, 3, (5,), [10.5, 11.5, 12.5, -1, -1]),
    (0, 0, (0,), []),
    (1, 6, (2, 3), [1.5, 2.5, 3.5, 4.5, 5.5, 6.5]),
    (10, 6, (5,), None),
    (0, 1, (0,), None),
    (1, 7, (2, 3), None),
    (0, 2**32 - 1, (4,), None),
]


@pytest.mark.parametrize("first, count, shape, after", COUNT_CASES)
def test_count_of_the_callers_own(probe, first, count, shape, after):
    a = np.full(shape, -1.0)
    if after is None:
        with pytest.raises(vz.VornConnectionError) as info:
            probe.GetMultiVrValues(first, count, a)
        assert connection_error(info)[1] is EC.BufferTooSmall
        assert take(probe) == []
        assert (a == -1).all()
    else:
        assert probe.GetMultiVrValues(first, count, a) is None
        assert take(probe) == [f"GetMultiVrValues({first},{count})"]
        assert a.ravel().tolist() == after
        if a.size:
            assert probe.last_address() == a.ctypes.data


# ---- counts never narrowed ---------------------------------------------------------

HUGE = 1 << 32  # elements


def untouched(dtype):
    """An array of HUGE elements over memory that is never touched."""
    size = HUGE * np.dtype(dtype).itemsize
    memory = mmap.mmap(-1, size, flags=mmap.MAP_PRIVATE | mmap.MAP_ANONYMOUS | mmap.MAP_NORESERVE)
    return np.frombuffer(memory, dtype=dtype)


@pytest.fixture(scope="module")
def huge_int32():
    return untouched(np.int32)


class Sized:
    """A sequence that claims n elements and has none."""

    def __init__(self, n):
        self.n = n

    def __len__(self):
        return self.n

    def __getitem__(self, i):
        raise IndexError(i)


# method, elements, what the operation receives (None: CapacityExceeded)
CAPACITY_CASES = [
    ("Counted", HUGE - 1, "Counted(4294967295)"),
    ("Counted", HUGE, None),
    ("CountedSigned", 2**31 - 1, "CountedSigned(2147483647)"),
    ("CountedSigned", 2**31, None),
]


@pytest.mark.parametrize("method, elements, received", CAPACITY_CASES)
def test_array_count_never_narrowed(probe, huge_int32, method, elements, received):
    array = huge_int32[:elements]
    if received is None:
        with pytest.raises(vz.VornConnectionError) as info:
            getattr(probe, method)(array)
        assert connection_error(info)[1] is EC.CapacityExceeded
        assert take(probe) == []
    else:
        getattr(probe, method)(array)
        assert take(probe) == [received]


@pytest.mark.parametrize("call", [
    lambda p, a: p.Texts(a),
    lambda p, a: p.Ranges(a),
    lambda p, a: p.ScopeOn(1, 2, 3, a),
])
def test_sequence_count_never_narrowed(probe, call):
    with pytest.raises(vz.VornConnectionError) as info:
        call(probe, Sized(HUGE))
    assert connection_error(info)[1] is EC.CapacityExceeded
    assert take(probe) == []
    # One element fewer fits the count, and the elements are looked at.
    refused(probe, TypeError, call, probe, Sized(HUGE - 1))


def test_numpy_texts_count_never_narrowed(probe):
    with pytest.raises(vz.VornConnectionError) as info:
        probe.ParamBlockDefineAxis(untouched("<U1"))
    assert connection_error(info)[1] is EC.CapacityExceeded
    assert take(probe) == []


# ---- lists --------------------------------------------------------------------

LIST_CASES = [
    ([1, 2, 3], "SumList([1,2,3])", 6.0),
    ((4, -5), "SumList([4,-5])", -1.0),
    ([], "SumList([])", 0.0),
    (range(4), "SumList([0,1,2,3])", 6.0),
    (np.array([1, 2], dtype=np.int32), "SumList([1,2])", 3.0),
    ((x for x in [7, 8]), "SumList([7,8])", 15.0),  # conversion pass
    ({5}, "SumList([5])", 5.0),
    ({9: "x"}.keys(), "SumList([9])", 9.0),
    (map(int, "12"), "SumList([1,2])", 3.0),
    ([np.int16(2), Index(3), fractions.Fraction(4, 2)], "SumList([2,3,2])", 7.0),  # elements as parameters
]


@pytest.mark.parametrize("arg, received, result", LIST_CASES)
def test_list_parameter(probe, arg, received, result):
    got = probe.SumList(arg)
    assert type(got) is float and got == result
    assert take(probe) == [received]


@pytest.mark.parametrize("arg", ["12", b"12", None, 3, [1.5], [2**31], ["1"], zip([1]),
                                 [np.float32(1)], [decimal.Decimal("1.5")]])
def test_list_parameter_refused(probe, arg):
    refused(probe, TypeError, probe.SumList, arg)


def test_written_list_filled_in_place_and_written_scalar_returned(probe):
    axes = [9, 9, 9, 9]
    assert probe.GetFrameGroup(3, 7, axes) == 30
    assert axes == [3, 4, -1]
    assert take(probe) == ["GetFrameGroup(3,7,[9,9,9,9])"]  # the caller's elements go in


@pytest.mark.parametrize("args", [(1, 0, (1,)), (1, -1, []), (1, 0, None), (1, 0, [1, "a"]), (1, 0, [2**31]),
                                  (1, 0, np.zeros(4, dtype=np.int32)), (1, np.float32(0), [])])
def test_written_list_and_scalar_refused(probe, args):
    refused(probe, TypeError, probe.GetFrameGroup, *args)


def test_failed_operation_leaves_written_list(probe):
    axes = [9]
    probe.fail_next(int(EC.Fail))
    with pytest.raises(vz.VornConnectionError):
        probe.GetFrameGroup(3, 7, axes)
    assert axes == [9]


# ParamBlockFetchAllIO has its list form first, then its array form; the list
# form's operation leaves `block` words 100, 101, ..., the array form's
# operation writes 200, 201, ... into the array.
# block, the caller's object, what the operation received, the object afterwards
WRITTEN_LIST_CASES = [
    (3, lambda: [1, 2, 3], "list [1,2,3]", [100, 101, 102]),
    (5, lambda: [7], "list [7]", [100, 101, 102, 103, 104]),  # longer
    (0, lambda: [7, 8], "list [7,8]", []),  # emptied
    (2, lambda: [], "list []", [100, 101]),
    (3, lambda: np.zeros(3, dtype=np.uint64), "array 3", [200, 201, 202]),  # exact: the array form
]


@pytest.mark.parametrize("block, make, received, after", WRITTEN_LIST_CASES)
def test_written_list_receives_the_operations_content(probe, block, make, received, after):
    target = make()
    kind = type(target)
    assert probe.ParamBlockFetchAllIO(block, True, target) is None
    assert take(probe) == [f"ParamBlockFetchAllIO({block},true,{received})"]
    assert type(target) is kind and list(target) == after


def test_strided_array_reaches_the_array_form_and_lands_in_the_callers_array(probe):
    a = np.zeros(6, dtype=np.uint64)
    probe.ParamBlockFetchAllIO(3, False, a[::2])
    assert take(probe) == ["ParamBlockFetchAllIO(3,false,array 3)"]
    assert a.tolist() == [200, 0, 201, 0, 202, 0]


def test_read_only_array_for_the_array_form(probe):
    a = read_only(np.zeros(2, dtype=np.uint64))
    e = refused(probe, ValueError, probe.ParamBlockFetchAllIO, 2, True, a)
    assert str(e) == "array is not writeable"


# Only a list reaches the list form, only an array of exactly uint64 the
# array form: nothing is written element by element into a caller's object
# after the operation ran (it could fail there, with the values gone).
@pytest.mark.parametrize("target", [
    [1, -1],  # not a uint64
    [1, "a"],
    [np.float32(1)],
    (1, 2),
    np.array([1.5]),
    np.array([4, 5, 6], dtype=np.int64),
    np.array([4, 5, 6], dtype=np.uint32),
    np.zeros(3, dtype=np.float32),
    read_only(np.zeros(2, dtype=np.int64)),  # the kind is checked first
    np.array([[1], [2]], dtype=np.int64),
    {1: 2},
])
def test_written_list_refused(probe, target):
    refused(probe, TypeError, probe.ParamBlockFetchAllIO, 1, True, target)


# (The list form, and the array form through its aligned copy.)
@pytest.mark.parametrize("target", [[5, 6], np.array([5, 0, 6], dtype=np.uint64)[::2]])
def test_written_list_untouched_when_the_operation_fails(probe, target):
    probe.fail_next(int(EC.Fail))
    with pytest.raises(vz.VornConnectionError):
        probe.ParamBlockFetchAllIO(3, True, target)
    assert list(target) == [5, 6]


# ---- arrays of texts and of Range records ------------------------------------------

SEQUENCE_CASES = [
    ("Texts", ["a", "\u00fc"], "Texts(['a','\\xc3\\xbc'],2)"),
    ("Texts", ("x", b"\xff\x00y", bytearray(b"z")), "Texts(['x','\\xff\\x00y','z'],3)"),
    ("Texts", [], "Texts([],0)"),
    ("Ranges", [vz.Range(1, 2), vz.Range(count=5)], "Ranges([1+2,0+5],2)"),
    ("Ranges", (vz.Range(),), "Ranges([0+0],1)"),
    ("Ranges", [], "Ranges([],0)"),
    ("Texts", np.array(["a", "\u00fc"]), "Texts(['a','\\xc3\\xbc'],2)"),
    ("Texts", np.array(["b", b"c"], dtype=object), "Texts(['b','c'],2)"),
    ("Ranges", np.array([vz.Range(1, 2), vz.Range(3, 4)]), "Ranges([1+2,3+4],2)"),
]


@pytest.mark.parametrize("method, arg, received", SEQUENCE_CASES)
def test_arrays_of_texts_and_ranges(probe, method, arg, received):
    getattr(probe, method)(arg)
    assert take(probe) == [received]


@pytest.mark.parametrize("method, arg", [
    ("Texts", ["a", 1]),
    ("Texts", [None]),
    ("Texts", ["\ud800"]),  # not encodable as UTF-8
    ("Texts", None),
    ("Texts", (t for t in ["a"])),
    ("Texts", "abc"),  # a text is not a sequence of texts
    ("Texts", b"abc"),
    ("Texts", bytearray(b"abc")),
    ("Texts", np.array([1, 2])),
    ("Texts", np.array("abc")),  # no length
    ("Texts", np.array([["a"], ["b"]])),  # its elements are rows
    ("Ranges", [vz.Range(), 5]),
    ("Ranges", ["a"]),
    ("Ranges", [(1, 2)]),
    ("Ranges", [None]),
])
def test_arrays_of_texts_and_ranges_refused(probe, method, arg):
    refused(probe, TypeError, getattr(probe, method), arg)


# ---- overloads and the axes of multi-axis fetches ------------------------------------
# ParamBlockFetchChangedAxisParam has eight forms, each named by its parameter
# list: one axis, a Range of axes, listed axes, Range records of axes, each as
# an array form then a list form. The operations write `count` values of
# i + 0.5 and a mask of 100 + i per selected axis; the list forms leave two
# values of 0.5 and one mask per axis.

R = vz.Range
U64 = np.uint64


def ranges_array(*ranges):
    a = np.empty(len(ranges), dtype=object)
    a[:] = ranges
    return a


FETCH_FORMS = [
    (lambda: (1, 2, np.zeros(2)), "1,axis 2,array 2", 100),
    (lambda: (1, 2, [9.0]), "1,axis 2,list [9],[]", 100),
    (lambda: (1, R(3, 2), np.zeros(1), np.zeros(2, U64)), "1,range [3+2],array 1", None),
    (lambda: (1, R(3, 2), [9.0], [7]), "1,range [3+2],list [9],[7]", None),
    (lambda: (1, np.array([1, 4], np.int32), np.zeros(1), np.zeros(2, U64)), "1,axes [1,4],2,array 1", None),
    (lambda: (1, [1, 4], [], []), "1,axes [1,4],list [],[]", None),
    (lambda: (1, ranges_array(R(0, 2), R(5, 1)), np.zeros(1), np.zeros(3, U64)),
     "1,ranges [0+2,5+1],2,array 1", None),
    (lambda: (1, [R(0, 2), R(5, 1)], [], [8]), "1,ranges [0+2,5+1],list [],[8]", None),
    (lambda: (1, (R(0, 2),), [], []), "1,ranges [0+2],list [],[]", None),  # a tuple: the list form
    # Arrays of another type than their form's reach it through a copy.
    (lambda: (1, [1, 4], np.zeros(1), np.zeros(2, U64)), "1,axes [1,4],2,array 1", None),
]


@pytest.mark.parametrize("args, received, result", FETCH_FORMS)
def test_overload_reaches_its_form(probe, args, received, result):
    assert probe.ParamBlockFetchChangedAxisParam(*args()) == result
    assert take(probe) == [f"ParamBlockFetchChangedAxisParam({received})"]


def test_multi_axis_fetch_writes_values_and_masks(probe):
    values, masks = np.full(3, -1.0), np.zeros(4, U64)
    probe.ParamBlockFetchChangedAxisParam(1, R(7, 3), values, masks)
    assert values.tolist() == [0.5, 1.5, 2.5]
    assert masks.tolist() == [100, 101, 102, 0]  # one per selected axis
    values, masks = [1.0], [5, 6, 7]
    probe.ParamBlockFetchChangedAxisParam(1, [R(0, 1), R(4, 1)], values, masks)
    assert values == [0.5] * 4 and masks == [100, 101]


# axes, masks length: one mask per selected axis, or BufferTooSmall
MASK_CASES = [
    (R(0, 3), 3, True),
    (R(0, 3), 2, False),
    (R(9, 0), 0, True),
    (np.array([4, 5, 6], np.int32), 3, True),
    (np.array([4, 5, 6], np.int32), 2, False),
    (np.zeros(0, np.int32), 0, True),
    (ranges_array(R(0, 2), R(5, 2)), 4, True),
    (ranges_array(R(0, 2), R(5, 2)), 3, False),
    (ranges_array(), 0, True),
    # 2**32 axes, which a 32-bit sum would take for none
    (ranges_array(R(0, 2**32 - 1), R(0, 1)), 0, False),
]


@pytest.mark.parametrize("axes, length, accepted", MASK_CASES)
def test_masks_hold_one_element_per_selected_axis(probe, axes, length, accepted):
    masks = np.full(length, 9, dtype=U64)
    if accepted:
        probe.ParamBlockFetchChangedAxisParam(1, axes, np.zeros(0), masks)
        assert masks.tolist() == list(range(100, 100 + length))
        assert len(take(probe)) == 1
    else:
        with pytest.raises(vz.VornConnectionError) as info:
            probe.ParamBlockFetchChangedAxisParam(1, axes, np.zeros(0), masks)
        assert connection_error(info)[1] is EC.BufferTooSmall
        assert take(probe) == []
        assert (masks == 9).all()


# ---- arrays of texts and of Range beside their list forms --------------------------
# ParamBlockDefineAxis and ParamBlockDefineIO have an array form (numpy arrays
# only) registered before a list form; ScopeOn has no list form, so its array
# form takes any sequence of texts.

TWIN_CASES = [
    ("ParamBlockDefineAxis", ["a", "b"], "list ['a','b']", 20),
    ("ParamBlockDefineAxis", ("a",), "list ['a']", 20),
    ("ParamBlockDefineAxis", (t for t in ["g"]), "list ['g']", 20),  # conversion pass
    ("ParamBlockDefineAxis", [], "list []", 20),
    ("ParamBlockDefineAxis", np.array(["a", "\u00fc"]), "array ['a','\\xc3\\xbc'],2", 10),
    ("ParamBlockDefineAxis", np.array(["a", b"b"], dtype=object), "array ['a','b'],2", 10),
    ("ParamBlockDefineAxis", np.array([], dtype=str), "array [],0", 10),
    ("ParamBlockDefineIO", [R(1, 2)], "list [1+2]", 40),
    ("ParamBlockDefineIO", (R(), R(3, 4)), "list [0+0,3+4]", 40),
    ("ParamBlockDefineIO", ranges_array(R(1, 2), R(5, 6)), "array [1+2,5+6],2", 30),
]


@pytest.mark.parametrize("method, arg, received, result", TWIN_CASES)
def test_array_form_takes_numpy_and_list_form_the_rest(probe, method, arg, received, result):
    assert getattr(probe, method)(arg) == result
    assert take(probe) == [f"{method}({received})"]


@pytest.mark.parametrize("method, arg", [
    ("ParamBlockDefineAxis", "ab"),
    ("ParamBlockDefineAxis", b"ab"),
    ("ParamBlockDefineAxis", ["a", 1]),
    ("ParamBlockDefineAxis", np.array([1, 2])),
    ("ParamBlockDefineAxis", np.array(["a", None], dtype=object)),
    ("ParamBlockDefineIO", [R(), "a"]),
    ("ParamBlockDefineIO", np.array([1, 2])),
    ("ParamBlockDefineIO", ranges_array(R(), None)),
])
def test_twin_forms_refused(probe, method, arg):
    refused(probe, TypeError, getattr(probe, method), arg)


@pytest.mark.parametrize("arg, received", [
    (["a", "b"], "['a','b'],2"),
    (("a",), "['a'],1"),
    (np.array(["x", "yz"]), "['x','yz'],2"),
    (np.array(["w"], dtype=object), "['w'],1"),
])
def test_array_without_list_form_takes_any_sequence_of_texts(probe, arg, received):
    probe.ScopeOn(1, 2, 3, arg)
    assert take(probe) == [f"ScopeOn(1,2,3,{received})"]


@pytest.mark.parametrize("arg", ["ab", b"ab", ["a", 2], (t for t in ["a"]), np.array([1])])
def test_array_without_list_form_refused(probe, arg):
    refused(probe, TypeError, probe.ScopeOn, 1, 2, 3, arg)


def test_overloads_by_argument_count(probe):
    probe.ScopeOn()
    probe.ScopeOn(7)
    assert take(probe) == ["ScopeOn()", "ScopeOn(7)"]
    refused(probe, TypeError, probe.ScopeOn, -1)


def quoted(raw):
    """A text as the probe journals it."""
    return "'" + "".join(chr(b) if 0x20 <= b < 0x7F and b != 0x5C else f"\\x{b:02x}" for b in raw) + "'"


class FreshTexts:
    """A sequence that makes a new text each time an element is asked for."""

    def __init__(self, texts):
        self.texts = texts

    def __len__(self):
        return len(self.texts)

    def __getitem__(self, i):
        return "".join(self.texts[i])  # a new object, as joining makes


# Long non-ASCII texts: each UTF-8 form is memory of its own, freed as soon as
# nothing holds its text, so a view kept past that would read freed memory.
LONG_TEXTS = ["\u00e9" * 300 + str(i) for i in range(4)]


@pytest.mark.parametrize("method, make, form", [
    ("ParamBlockDefineAxis", lambda: ("".join(t) for t in LONG_TEXTS), "list"),
    ("ParamBlockDefineAxis", lambda: FreshTexts(LONG_TEXTS), "list"),
    ("ParamBlockDefineAxis", lambda: np.array(LONG_TEXTS), "array"),
    ("ScopeOn", lambda: FreshTexts(LONG_TEXTS), None),
    ("ScopeOn", lambda: np.array(LONG_TEXTS), None),
])
def test_texts_stay_alive_for_the_call(probe, method, make, form):
    listed = "[" + ",".join(quoted(t.encode()) for t in LONG_TEXTS) + "]"
    if method == "ScopeOn":
        probe.ScopeOn(1, 2, 3, make())
        expected = f"ScopeOn(1,2,3,{listed},4)"
    else:
        probe.ParamBlockDefineAxis(make())
        expected = f"ParamBlockDefineAxis({form} {listed}" + (",4)" if form == "array" else ")")
    assert take(probe) == [expected]


# ---- texts ----------------------------------------------------------------------

TEXT_CASES = [
    ("ZText", "abc", "ZText('abc')"),
    ("ZText", "\u00fc", "ZText('\\xc3\\xbc')"),
    ("ZText", b"a\xffb", "ZText('a\\xffb')"),
    ("ZText", bytearray(b"q"), "ZText('q')"),
    ("ZText", "a\0b", "ZText('a')"),
    ("ZText", None, "ZText(null)"),
    ("TextIn", "\u00fc", "TextIn('\\xc3\\xbc')"),
    ("TextIn", b"\x00\xff", "TextIn('\\x00\\xff')"),
    ("TextIn", bytearray(b"ab"), "TextIn('ab')"),
    ("TextIn", "", "TextIn('')"),
]


@pytest.mark.parametrize("method, arg, received", TEXT_CASES)
def test_text_parameters(probe, method, arg, received):
    getattr(probe, method)(arg)
    assert take(probe) == [received]


@pytest.mark.parametrize("method, arg", [
    ("TextIn", None), ("TextIn", 1), ("TextIn", "\ud800"),
    ("ZText", 1), ("ZText", "\ud800"),
])
def test_text_parameters_refused(probe, method, arg):
    refused(probe, TypeError, getattr(probe, method), arg)


@pytest.mark.parametrize("raw, text", [(b"answer", "answer"), (b"\xc3\xbc", "\u00fc"), (b"", "")])
def test_text_results(probe, raw, text):
    probe.set_text(raw)
    assert probe.TextOut() == text
    assert probe.OwnedText() == text
    assert take(probe) == ["TextOut()", "OwnedText('')"]  # the owned text starts empty


@pytest.mark.parametrize("method", ["TextOut", "OwnedText"])
def test_text_result_not_utf8(probe, method):
    probe.set_text(b"ok\xff")
    with pytest.raises(UnicodeDecodeError):
        getattr(probe, method)()


# ---- text buffers -------------------------------------------------------------------
# The operations write their text ("answer" by default) as the core's
# copy-into-buffer lookups do: as much as `size` allows, terminated; filling
# writes `size` characters and no terminator; silence writes nothing.

# text, size, mode, what the operation found, the text returned
BUFFER_CASES = [
    ("abc", 10, None, "'abc',10", "answer"),
    ("abc", 3, None, "'abc',3", "an"),
    ("abc", 0, None, "'abc',0", "abc"),  # nothing written: the caller's characters
    ("\u00fc", 0, None, "'\\xc3\\xbc',0", "\u00fc"),
    (b"raw", 0, None, "'raw',0", "raw"),
    (bytearray(b"ba"), 0, None, "'ba',0", "ba"),
    ("", 0, None, "'',0", ""),
    (None, 0, None, "null,0", ""),
    (None, 8, None, "'',8", "answer"),
    (None, 2**32 - 1, None, "'',4294967295", "answer"),  # zeroed lazily
    (None, 5, "fill", "'',5", "xxxxx"),  # no terminator: up to the buffer's end
    ("abcdef", 2, "fill", "'abcdef',2", "xxcdef"),
    ("abc", 10, "silent", "'abc',10", "abc"),
]


@pytest.mark.parametrize("text, size, mode, found, returned", BUFFER_CASES)
def test_text_buffer(probe, text, size, mode, found, returned):
    probe.set_fill(mode == "fill")
    probe.set_silent(mode == "silent")
    got = probe.ParamBlockGetProgStrValue(4, 5, text, size)
    assert type(got) is str and got == returned
    assert take(probe) == [f"ParamBlockGetProgStrValue(4,5,{found})"]


def test_text_buffer_after_a_text_parameter(probe):
    assert probe.GetSystemParameterStringValue("NAME", None, 4) == "ans"
    assert take(probe) == ["GetSystemParameterStringValue('NAME','',4)"]


@pytest.mark.parametrize("size, result", [(10, (7, "answer")), (3, (-1, "an")), (0, (-1, "x"))])
def test_text_buffer_beside_a_result(probe, size, result):
    assert probe.CopyText("x", size) == result


@pytest.mark.parametrize("args", [
    (1, 2, "a", -1), (1, 2, "a", 2**32), (1, 2, "a", 1.0),
    (1, 2, 5, 1), (1, 2, "\ud800", 1), (1, 2, ["a"], 1),
])
def test_text_buffer_refused(probe, args):
    refused(probe, TypeError, probe.ParamBlockGetProgStrValue, *args)


def test_text_buffer_not_utf8(probe):
    probe.set_text(b"\xffok")
    with pytest.raises(UnicodeDecodeError):
        probe.ParamBlockGetProgStrValue(1, 2, None, 10)


def test_text_buffer_failure(probe):
    probe.fail_next(int(EC.Fail))
    with pytest.raises(vz.VornConnectionError) as info:
        probe.ParamBlockGetProgStrValue(1, 2, "abc", 10)
    assert connection_error(info)[1] is EC.Fail


def test_text_buffer_memory_that_cannot_be_had(probe):
    # Leave room for little more than the process already has.
    with open("/proc/self/status") as status:
        data_kb = next(int(line.split()[1]) for line in status if line.startswith("VmData:"))
    soft, hard = resource.getrlimit(resource.RLIMIT_DATA)
    resource.setrlimit(resource.RLIMIT_DATA, ((data_kb << 10) + (256 << 20), hard))
    try:
        with pytest.raises(MemoryError):
            probe.ParamBlockGetProgStrValue(1, 2, None, 2**32 - 1)
    finally:
        resource.setrlimit(resource.RLIMIT_DATA, (soft, hard))
    assert take(probe) == []


# ---- enumeration and record results ---------------------------------------------------

@pytest.mark.parametrize("raw, member", [(2, vz.FileType.GCode), (-1, vz.FileType.Undefined)])
def test_enumeration_result(probe, raw, member):
    probe.set_file_type(raw)
    assert probe.GetFileType() is member


@pytest.mark.parametrize("raw", [42, -2])
def test_enumeration_result_without_member(probe, raw):
    probe.set_file_type(raw)
    with pytest.raises(ValueError):
        probe.GetFileType()
    assert take(probe) == ["GetFileType()"]


def test_record_result_is_a_new_copy(probe):
    v = probe.GetVersion()
    assert type(v) is vz.VersionInfo
    assert (v.major, v.minor, v.patch, v.build) == (1, 2, 3, 4)
    v.major = 99
    assert probe.GetVersion().major == 1


# A module that reports success without writing yields zero values.
@pytest.mark.parametrize("call, zero", [
    (lambda p: p.GetCount(), 0),
    (lambda p: p.SumList([1, 2]), 0.0),
    (lambda p: p.TextOut(), ""),
    (lambda p: p.OwnedText(), ""),
    (lambda p: p.GetFileType(), vz.FileType.BASIC),
    (lambda p: (lambda v: (v.major, v.minor, v.patch, v.build))(p.GetVersion()), (0, 0, 0, 0)),
])
def test_results_start_zeroed(probe, call, zero):
    probe.set_silent(True)
    assert call(probe) == zero


# ---- callbacks --------------------------------------------------------------------

@pytest.mark.parametrize("own_thread", [False, True])
def test_callback_gets_a_copy_of_the_record(probe, own_thread, watchdog):
    seen = []

    def on_file(info):
        seen.append((info, info.type, info.size, info.flags, threading.get_ident()))
        info.size = 999
        info.flags = vz.FileFlags.NONE

    assert probe.ListFiles(on_file, 2, own_thread) is None
    # The module's record is unchanged by what Python did to its copies.
    assert take(probe) == [f"ListFiles(fn,2,{str(own_thread).lower()}) seen=100/1 seen=101/1"]
    assert [s[1:4] for s in seen] == [(vz.FileType.GCode, 100, vz.FileFlags.Editable),
                                      (vz.FileType.GCode, 101, vz.FileFlags.Editable)]
    assert type(seen[0][0]) is vz.FileInfo and seen[0][0] is not seen[1][0]
    assert seen[0][0].size == 999
    here = threading.get_ident()
    assert all((s[4] != here) is own_thread for s in seen)


@pytest.mark.parametrize("own_thread", [False, True])
def test_raising_callback_reaches_the_caller(probe, own_thread, watchdog):
    calls = []

    def on_file(info):
        calls.append(info.size)
        raise KeyError("from the callback")

    with pytest.raises(KeyError, match="from the callback"):
        probe.ListFiles(on_file, 3, own_thread)
    assert calls == [100]
    assert take(probe) == [f"ListFiles(fn,3,{str(own_thread).lower()}) raised"]


def test_none_gives_an_empty_function(probe):
    probe.ListFiles(None, 3, False)
    assert probe.AskBool(None) is False
    assert take(probe) == ["ListFiles(empty,3,false)", "AskBool(empty)"]


@pytest.mark.parametrize("callback, answer", [
    (lambda n: n == 7, True),
    (lambda n: n == 8, False),
    (lambda n: None, False),
    (lambda n: 0, False),
    (lambda n: 2, True),
])
def test_bool_callback(probe, callback, answer):
    assert probe.AskBool(callback) is answer
    assert take(probe) == [f"AskBool(fn)->{str(answer).lower()}"]


@pytest.mark.parametrize("answer, named", [([1], "list"), ("yes", "str"), (object(), "object")])
def test_bool_callback_with_an_unconvertible_result_throws(probe, answer, named):
    e = refused(probe, TypeError, probe.AskBool, lambda n: answer)
    assert str(e) == f"callback must return a bool, not '{named}'"


def test_callback_of_another_arity_raises_on_call(probe):
    refused(probe, TypeError, probe.AskBool, lambda: True)


@pytest.mark.parametrize("arg", [5, "f"])
def test_callback_refuses_non_callables(probe, arg):
    refused(probe, TypeError, probe.AskBool, arg)


# ---- the interpreter lock -----------------------------------------------------------

def test_interpreter_lock_released_during_a_general_call(probe, gate, watchdog):
    done = threading.Event()
    errors = []

    def blocked_call():
        try:
            probe.Block()
        except BaseException as e:  # noqa: BLE001 - reported below
            errors.append(e)
        finally:
            done.set()

    worker = threading.Thread(target=blocked_call)
    worker.start()
    try:
        assert gate.vzn_probe_wait_blocked(20000) == 1
        # Python code of two other threads runs while the operation waits.
        ran = threading.Event()
        other = threading.Thread(target=ran.set)
        other.start()
        assert ran.wait(30)
        other.join(30)
        assert probe.in_flight() == 1
        assert not done.is_set()
    finally:
        gate.vzn_probe_release()
        worker.join(30)
    assert done.is_set() and errors == []
    assert probe.in_flight() == 0
    assert take(probe) == ["Block()"]


# A named accessor counts as in flight like a general command: a callback that
# its module makes from inside it cannot release the connection under it.
def test_exit_from_a_callback_inside_an_accessor_is_refused(watchdog):
    holder, errors = {}, []

    def callback(kind, value, text):
        try:
            holder["conn"].__exit__(None, None, None)
        except vz.VornConnectionError as e:
            errors.append(e.args)

    conn = vz.VornConnectionTCP(callback)
    holder["conn"] = conn
    try:
        # The stand-in sends an event from inside OpenConnection.
        assert fp.accessor_open_connection(conn) is None
        assert errors == [("Connection context error or invalid context.", EC.ConnectionContext)]
        assert conn.IsConnected() is True
    finally:
        del holder["conn"]
        assert conn.__exit__(None, None, None) is True


# ---- connection and failures -------------------------------------------------------------

RELEASED_CALLS = [
    ("GetCount", ()), ("Scalars", (1.0, True)), ("FillDoubles", (np.zeros(2),)),
    ("GetMultiVrValues", (0, 5, np.zeros(1))), ("SumList", ([1],)),
    ("Texts", (["a"],)), ("ListFiles", (None, 1, False)), ("Block", ()),
]


@pytest.mark.parametrize("method, args", RELEASED_CALLS)
def test_released_object_raises_connection_context(probe, method, args):
    probe.release()
    with pytest.raises(vz.VornConnectionError) as info:
        getattr(probe, method)(*args)
    assert connection_error(info) == ("Connection context error or invalid context.", EC.ConnectionContext)
    assert take(probe) == []


@pytest.mark.parametrize("method, args", [
    ("Connect", (1,)), ("Scalars", ("x", True)), ("Texts", (["a", 1],)), ("Ranges", ([1],)),
])
def test_released_object_checks_arguments_first(probe, method, args):
    probe.release()
    refused(probe, TypeError, getattr(probe, method), *args)


@pytest.mark.parametrize("code, text", [
    (EC.BufferTooSmall, "The passed buffer is too small"),
    (EC.Timeout, "Operation timed out"),
    (EC.NotSupported, "Operation not supported."),
])
def test_failing_code_reaches_python(probe, code, text):
    probe.fail_next(int(code))
    with pytest.raises(vz.VornConnectionError) as info:
        probe.GetCount()
    assert connection_error(info) == (text, code)
    assert take(probe) == ["GetCount()"]
    assert probe.GetCount() == 42


def test_failing_code_without_member(probe):
    probe.fail_next(0x100000009)
    with pytest.raises(vz.VornConnectionError) as info:
        probe.GetCount()
    code = connection_error(info)[1]
    assert type(code) is int and code == 0x100000009
