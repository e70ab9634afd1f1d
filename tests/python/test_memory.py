"""TABLE and VR memory, end to end against the stand-in."""

import threading

import numpy as np
import pytest

import Vorn_Zentara as vz
from standin import CONNECTION_CLASSES
from standin_memio import (ARRAY, FLOAT, INT, TABLE, TEXT, VR, assert_calls_reach, assert_forwards, assert_method,
                           assert_released_refuses, memio, unnamed)


# Written from the method table: name, parameters, result, docstring.
METHODS = [
    ("SetTableValue", unnamed(INT, FLOAT), "None", "Set single table value."),
    ("GetTableValue", unnamed(INT), "float", "Get single table value."),
    ("SetMultiTableValues", unnamed(INT, INT, ARRAY), "None", "Set multiple table entries."),
    ("GetMultiTableValues", unnamed(INT, INT, ARRAY), "None", "Get multiple table entries."),
    ("SetVrValue", unnamed(INT, FLOAT), "None", "Set single VR value."),
    ("GetVrValue", unnamed(INT), "float", "Get single VR value."),
    ("SetMultiVrValues", unnamed(INT, INT, ARRAY), "None", "Set multiple VR entries."),
    ("GetMultiVrValues", unnamed(INT, INT, ARRAY), "None", "Get multiple VR entries."),
    ("SetVrString", unnamed(INT, TEXT), "None", "Set a null-terminated string into consecutive VRs"),
    ("GetVrString", unnamed(INT), "str", "Get a null-terminated string from consecutive VRs"),
    ("ClearVariables", [], "None",
     "Sets all global (numbered) variables and VR values to 0 and sets local variables on the process on which "
     "command is run to 0."),
    ("SetVrBit", unnamed(INT, INT), "None",
     "The function can be used to set the value of a single bit within a VR variable. All other bits are "
     "unchanged."),
    ("ClearVrBit", unnamed(INT, INT), "None",
     "The function can be used to clear the value of a single bit within a VR variable."),
    ("GetVrBit", unnamed(INT, INT), "bool",
     "The function can be used to test the value of a single bit within a VR variable."),
]

# The six stretches of this family's 44 methods in registration order, with
# other families' methods between them.
REGISTRATION_ORDER = [
    "SetTableValue", "GetTableValue", "SetMultiTableValues", "GetMultiTableValues",
    "SetVrValue", "GetVrValue", "SetMultiVrValues", "GetMultiVrValues",
    "SetInvertIN", "GetInvertIN",
    "Dir",
    "SetVrString", "GetVrString",
    "GetAIn", "GetAOut", "SetAOut", "GetDIn", "GetDIn32", "GetDOut", "GetDOut32", "SetDOut", "SetDOut32",
    "StopProgram", "RunProgram", "GetRemoteFileCRC", "GetLocalFileCRC", "FileExists",
    "ClearVariables",
    "UploadFile", "DownloadFile", "Delete", "New", "Select",
    "SetVrBit", "ClearVrBit", "GetVrBit",
    "Halt", "GetProcessList",
    "LoadProject",
]


@pytest.mark.parametrize("name, params, result, doc", METHODS, ids=[m[0] for m in METHODS])
def test_signature_and_doc(name, params, result, doc):
    assert_method(name, [(params, result, doc)])


def test_registration_order():
    names = list(vz.VornConnection.__dict__)
    positions = [names.index(n) for n in REGISTRATION_ORDER]
    assert positions == sorted(positions)
    # Neither stretch is interrupted by another of these methods.
    assert names[names.index("SetTableValue"):names.index("GetMultiVrValues") + 1] == REGISTRATION_ORDER[:8]


ARRAY3 = np.array([1.5, -2.0, 3.25])

# Python call -> the journal line; each call is made to fail with a code of
# its own, so that only the operation runs, not the stand-in's behaviour.
FORWARDING = [
    ("SetTableValue", (7, 2.5), "SetTableValue(7, 2.5)"),
    ("SetTableValue", (4294967295, 1), "SetTableValue(4294967295, 1.0)"),
    ("GetTableValue", (0,), "GetTableValue(0)"),
    ("SetMultiTableValues", (3, 3, ARRAY3), "SetMultiTableValues(3, 3, [1.5, -2.0, 3.25])"),
    ("SetMultiTableValues", (3, 2, ARRAY3), "SetMultiTableValues(3, 2, [1.5, -2.0])"),
    ("SetMultiTableValues", (0, 0, np.empty(0)), "SetMultiTableValues(0, 0, [])"),
    ("GetMultiTableValues", (9, 3, ARRAY3.copy()), "GetMultiTableValues(9, 3, [1.5, -2.0, 3.25])"),
    ("SetVrValue", (65535, -1e300), "SetVrValue(65535, -1.0000000000000001e+300)"),
    ("GetVrValue", (12,), "GetVrValue(12)"),
    ("SetMultiVrValues", (100, 3, [1, 2, 3]), "SetMultiVrValues(100, 3, [1.0, 2.0, 3.0])"),
    ("GetMultiVrValues", (1, 1, np.zeros(4)), "GetMultiVrValues(1, 1, [0.0])"),
    ("SetVrString", (10, "Grüß"), 'SetVrString(10, "Gr\\xc3\\xbc\\xc3\\x9f")'),
    ("SetVrString", (10, b"a\x00b"), 'SetVrString(10, "a\\x00b")'),
    ("GetVrString", (10,), "GetVrString(10)"),
    ("ClearVariables", (), "ClearVariables()"),
    ("SetVrBit", (3, 100), "SetVrBit(3, 100)"),
    ("SetVrBit", (65535, 4294967295), "SetVrBit(65535, 4294967295)"),
    ("ClearVrBit", (0, 1), "ClearVrBit(0, 1)"),
    ("GetVrBit", (63, 2), "GetVrBit(63, 2)"),
]


@pytest.mark.parametrize("name, args, line", FORWARDING)
def test_forwarding(tcp, tcp_sim, name, args, line):
    assert_forwards(tcp, tcp_sim, name, line, name, *args)


@pytest.mark.parametrize("name, args", [
    ("SetTableValue", (1, 2.0)), ("GetTableValue", (1,)), ("SetVrString", (1, "x")), ("GetVrBit", (1, 2)),
    ("SetMultiVrValues", (0, 1, np.zeros(1))),
])
def test_parameters_are_positional_only(tcp, tcp_sim, name, args):
    with pytest.raises(TypeError):
        getattr(tcp, name)(**{f"arg{i}": a for i, a in enumerate(args)})
    assert tcp_sim.journal() == []


# ---- single values and runs read back ---------------------------------------------------

SINGLE = [("SetTableValue", "GetTableValue"), ("SetVrValue", "GetVrValue")]


@pytest.mark.parametrize("setter, getter", SINGLE)
@pytest.mark.parametrize("index, value", [(0, 1.5), (99999, -3.0), (5, 1e300), (6, 7)])
def test_single_values_read_back(tcp, setter, getter, index, value):
    assert getattr(tcp, getter)(index) == 0.0  # never written
    assert getattr(tcp, setter)(index, value) is None
    got = getattr(tcp, getter)(index)
    assert type(got) is float and got == value


def test_table_and_vr_are_separate(tcp):
    tcp.SetTableValue(4, 1.0)
    tcp.SetVrValue(4, 2.0)
    assert (tcp.GetTableValue(4), tcp.GetVrValue(4)) == (1.0, 2.0)


AREAS = [
    ("SetMultiTableValues", "GetMultiTableValues", "SetTableValue", "GetTableValue"),
    ("SetMultiVrValues", "GetMultiVrValues", "SetVrValue", "GetVrValue"),
]


@pytest.mark.parametrize("set_multi, get_multi, set_one, get_one", AREAS)
def test_bulk_and_single_forms_meet(tcp, set_multi, get_multi, set_one, get_one):
    values = np.linspace(-1.0, 1.0, 50)
    getattr(tcp, set_multi)(1000, 50, values)
    assert [getattr(tcp, get_one)(1000 + i) for i in (0, 25, 49)] == [values[0], values[25], values[49]]
    getattr(tcp, set_one)(1049, 99.0)
    out = np.full(52, np.nan)
    getattr(tcp, get_multi)(999, 52, out)
    # Never written: 0; written in bulk and singly: as written.
    assert out.tolist() == [0.0, *values[:49], 99.0, 0.0]


@pytest.mark.parametrize("get_multi", ["GetMultiTableValues", "GetMultiVrValues"])
def test_get_writes_count_values_in_place(tcp, get_multi):
    tcp.SetMultiTableValues(10, 4, np.array([1.0, 2.0, 3.0, 4.0]))
    tcp.SetMultiVrValues(10, 4, np.array([1.0, 2.0, 3.0, 4.0]))
    backing = np.full(10, -1.0)
    view = backing[1:9]  # contiguous, so taken in place
    getattr(tcp, get_multi)(10, 4, view)
    assert backing.tolist() == [-1.0, 1.0, 2.0, 3.0, 4.0, -1.0, -1.0, -1.0, -1.0, -1.0]


# An array the frame cannot take in place: read through a converted copy.
CONVERTED = [
    pytest.param(lambda a: a.astype(np.float32), id="float32"),
    pytest.param(lambda a: np.repeat(a, 2)[::2], id="non-contiguous"),
    pytest.param(lambda a: np.asfortranarray(a.reshape(2, 2)), id="fortran-order"),
    pytest.param(lambda a: a.astype(np.int32), id="int32"),
    pytest.param(lambda a: a.tolist(), id="list"),
]


@pytest.mark.parametrize("make", CONVERTED)
def test_set_reads_a_converted_copy(tcp, make):
    values = np.array([1.0, 2.0, 3.0, 4.0])
    tcp.SetMultiVrValues(0, 4, make(values))
    out = np.zeros(4)
    tcp.GetMultiVrValues(0, 4, out)
    assert out.tolist() == values.tolist()


# An array of doubles that cannot be written in place is filled all the same;
# anything else is refused before the operation runs.
@pytest.mark.parametrize("make", CONVERTED[1:3])
def test_get_into_an_array_not_usable_in_place(tcp, make):
    tcp.SetMultiVrValues(0, 4, np.array([5.0, 6.0, 7.0, 8.0]))
    target = make(np.array([1.0, 2.0, 3.0, 4.0]))
    tcp.GetMultiVrValues(0, 4, target)
    assert np.ravel(target, order="C").tolist() == [5.0, 6.0, 7.0, 8.0]


@pytest.mark.parametrize("make", CONVERTED[:1] + CONVERTED[3:])
def test_get_into_another_element_type_refused(tcp, tcp_sim, make):
    tcp_sim.clear()
    target = make(np.array([1.0, 2.0, 3.0, 4.0]))
    with pytest.raises(TypeError):
        tcp.GetMultiVrValues(0, 4, target)
    assert list(target) == [1.0, 2.0, 3.0, 4.0]
    assert tcp_sim.journal() == []


@pytest.mark.parametrize("get_multi", ["GetMultiTableValues", "GetMultiVrValues"])
def test_get_into_a_read_only_array(tcp, tcp_sim, get_multi):
    target = np.zeros(4)
    target.flags.writeable = False
    with pytest.raises(ValueError, match="^array is not writeable$"):
        getattr(tcp, get_multi)(0, 4, target)
    assert tcp_sim.journal() == []


def test_set_from_a_read_only_array(tcp):
    values = np.array([1.0, 2.0])
    values.flags.writeable = False
    tcp.SetMultiTableValues(0, 2, values)
    assert tcp.GetTableValue(1) == 2.0


# A count of the caller's own beyond its array: refused before the operation,
# whatever the array's shape; nothing read or written.
OVERSIZED = [
    (4, np.zeros(3)),
    (1, np.zeros(0)),
    (7, np.zeros((2, 3))),
    (4294967295, np.zeros(5)),
]


@pytest.mark.parametrize("name", ["SetMultiTableValues", "GetMultiTableValues", "SetMultiVrValues",
                                  "GetMultiVrValues"])
@pytest.mark.parametrize("count, array", OVERSIZED)
def test_count_above_the_array(tcp, tcp_sim, name, count, array):
    array = np.full(array.shape, 3.0)
    with pytest.raises(vz.VornConnectionError) as excinfo:
        getattr(tcp, name)(0, count, array)
    assert excinfo.value.args[1] is vz.ErrorCode.BufferTooSmall
    assert tcp_sim.journal() == []
    assert (array == 3.0).all()
    assert tcp.GetVrValue(0) == 0.0 and tcp.GetTableValue(0) == 0.0


@pytest.mark.parametrize("count, shape", [(6, (2, 3)), (0, (0,)), (2, (5,))])
def test_count_up_to_the_array(tcp, count, shape):
    tcp.SetMultiVrValues(0, count, np.ones(shape))
    out = np.zeros(shape)
    tcp.GetMultiVrValues(0, count, out)
    assert out.sum() == count


@pytest.mark.parametrize("name, args", [
    ("SetMultiVrValues", (0, 1, ["a"])),
    ("SetMultiVrValues", (0, 1, np.array([1j]))),
    ("GetMultiTableValues", (0, 1, np.array([1j]))),
    ("SetMultiVrValues", (-1, 1, np.zeros(1))),
    ("SetMultiVrValues", (0, 2**32, np.zeros(1))),
    ("SetVrValue", (0, "1.0")),
    ("SetTableValue", (2**32, 1.0)),
    ("GetVrValue", (1.0,)),
])
def test_wrongly_typed_arguments(tcp, tcp_sim, name, args):
    with pytest.raises(TypeError):
        getattr(tcp, name)(*args)
    assert tcp_sim.journal() == []


# ---- the stand-in's capacity ------------------------------------------------------------------

@pytest.fixture
def small(tcp):
    """Both memories limited to 100 values."""
    memio().set_capacity(VR, 100)
    memio().set_capacity(TABLE, 100)
    return tcp


@pytest.mark.parametrize("name, args", [
    ("SetVrValue", (100, 1.0)),
    ("GetTableValue", (100,)),
    ("SetMultiVrValues", (99, 2, np.zeros(2))),
    ("GetMultiTableValues", (98, 3, np.zeros(3))),
    ("SetMultiTableValues", (4294967295, 2, np.zeros(2))),  # would wrap to 1 in 32 bits
    ("SetVrString", (95, "hello")),  # and its terminator
    ("GetVrString", (100,)),
    ("SetVrBit", (0, 100)),
    ("GetVrBit", (0, 4294967295)),
])
def test_beyond_the_capacity(small, name, args):
    with pytest.raises(vz.VornConnectionError) as excinfo:
        getattr(small, name)(*args)
    assert excinfo.value.args[1] is vz.ErrorCode.OutOfRange
    assert (memio().allocated(VR), memio().allocated(TABLE)) == (0, 0)


def test_storage_grows_only_to_the_highest_index_written(small):
    out = np.full(100, 1.0)
    small.GetMultiVrValues(0, 100, out)  # reading allocates nothing
    assert not out.any() and memio().allocated(VR) == 0
    small.SetVrString(90, "abcd")
    assert memio().allocated(VR) == 95
    small.SetMultiVrValues(96, 4, np.ones(4))
    assert memio().allocated(VR) == 100
    assert small.GetVrString(90) == "abcd"
    assert memio().allocated(TABLE) == 0


def test_default_capacity_and_far_runs(tcp):
    capacity = memio().capacity(VR)
    assert capacity >= 10_000_000 and memio().capacity(TABLE) == capacity
    out = np.ones(2)
    tcp.GetMultiVrValues(capacity - 2, 2, out)
    assert out.tolist() == [0.0, 0.0] and memio().allocated(VR) == 0
    with pytest.raises(vz.VornConnectionError):
        tcp.GetMultiVrValues(capacity - 1, 2, out)


def test_concurrent_runs_stay_whole(tcp, watchdog):
    # Disjoint runs written and read back by several threads at once.
    def work(k, failures):
        values = np.arange(1000, dtype=np.float64) + k * 1000
        out = np.empty(1000)
        for _ in range(50):
            tcp.SetMultiVrValues(k * 1000, 1000, values)
            tcp.GetMultiVrValues(k * 1000, 1000, out)
            if not np.array_equal(out, values):
                failures.append(k)
    failures = []
    threads = [threading.Thread(target=work, args=(k, failures)) for k in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert failures == []


# ---- VR strings, bits and clearing -----------------------------------------------------------

@pytest.mark.parametrize("text, expected", [
    ("hello", "hello"),
    ("Grüße €", "Grüße €"),
    (b"bytes", "bytes"),
    (bytearray(b"ba"), "ba"),
    ("", ""),
    ("a\x00b", "a"),  # the text ends at the first zero
])
def test_vr_strings_read_back(tcp, text, expected):
    tcp.SetVrValue(20, 9.0)
    tcp.SetVrString(20, text)
    got = tcp.GetVrString(20)
    assert type(got) is str and got == expected


def test_vr_string_holds_one_byte_per_vr(tcp):
    tcp.SetMultiVrValues(0, 6, np.full(6, 7.0))
    tcp.SetVrString(0, "Aü")
    out = np.zeros(6)
    tcp.GetMultiVrValues(0, 6, out)
    assert out.tolist() == [65.0, 0xC3, 0xBC, 0.0, 7.0, 7.0]


def test_vr_string_written_as_values(tcp):
    tcp.SetMultiVrValues(30, 4, np.array([72.0, 105.0, 0.0, 72.0]))
    assert tcp.GetVrString(30) == "Hi"
    assert tcp.GetVrString(33) == "H"  # the end of what is stored ends it too


def test_vr_string_not_utf8(tcp, tcp_sim):
    tcp.SetMultiVrValues(40, 3, np.array([0x41, 0xFF, 0xFE], dtype=np.float64))
    tcp_sim.clear()
    with pytest.raises(UnicodeDecodeError):
        tcp.GetVrString(40)
    assert tcp_sim.journal() == ["GetVrString(40)"]


@pytest.mark.parametrize("start, bit, after_set", [
    (0.0, 3, 8.0),
    (8.0, 3, 8.0),
    (5.7, 1, 7.0),  # the value is taken as an integer
    (-1.0, 10, -1.0),
    (0.0, 63, -2.0**63),
    (float("nan"), 0, 1.0),
])
def test_vr_bits(tcp, start, bit, after_set):
    tcp.SetVrValue(100, start)
    tcp.SetVrBit(bit, 100)
    assert tcp.GetVrValue(100) == after_set
    got = tcp.GetVrBit(bit, 100)
    assert got is True
    tcp.ClearVrBit(bit, 100)
    assert tcp.GetVrBit(bit, 100) is False


def test_vr_bit_leaves_other_bits(tcp):
    tcp.SetVrValue(7, 0b1010)
    tcp.SetVrBit(0, 7)
    tcp.ClearVrBit(3, 7)
    assert tcp.GetVrValue(7) == 0b0011
    assert [tcp.GetVrBit(b, 7) for b in range(4)] == [True, True, False, False]


@pytest.mark.parametrize("name", ["SetVrBit", "ClearVrBit", "GetVrBit"])
def test_vr_bit_numbers(tcp, tcp_sim, name):
    with pytest.raises(vz.VornConnectionError) as excinfo:
        getattr(tcp, name)(64, 1)
    assert excinfo.value.args[1] is vz.ErrorCode.OutOfRange
    tcp_sim.clear()
    # A bit number is a uint16.
    for bit in (65536, -1):
        with pytest.raises(TypeError):
            getattr(tcp, name)(bit, 1)
    assert tcp_sim.journal() == []


def test_clear_variables(tcp):
    tcp.SetMultiVrValues(0, 3, np.ones(3))
    tcp.SetTableValue(0, 5.0)
    assert tcp.ClearVariables() is None
    out = np.full(3, 9.0)
    tcp.GetMultiVrValues(0, 3, out)
    assert not out.any()
    assert memio().allocated(VR) == 0
    assert tcp.GetTableValue(0) == 5.0


def test_getters_answer_python_types(tcp):
    assert type(tcp.GetTableValue(0)) is float
    assert type(tcp.GetVrValue(0)) is float
    assert tcp.GetVrBit(0, 0) is False
    assert tcp.GetVrString(0) == ""


# ---- every connection class; released connections -------------------------------------------

CALLS = [
    ("SetTableValue", (1, 2.0)), ("GetTableValue", (1,)),
    ("SetMultiTableValues", (0, 1, np.ones(1))), ("GetMultiTableValues", (0, 1, np.ones(1))),
    ("SetVrValue", (1, 2.0)), ("GetVrValue", (1,)),
    ("SetMultiVrValues", (0, 1, np.ones(1))), ("GetMultiVrValues", (0, 1, np.ones(1))),
    ("SetVrString", (0, "x")), ("GetVrString", (0,)), ("ClearVariables", ()),
    ("SetVrBit", (0, 1)), ("ClearVrBit", (0, 1)), ("GetVrBit", (0, 1)),
]


@pytest.mark.parametrize("class_name, type_name, _", CONNECTION_CLASSES)
def test_every_connection_class(sims, class_name, type_name, _):
    conn = getattr(vz, class_name)()
    try:
        memio(type_name).set_capacity(VR, 1000)
        conn.SetVrString(0, "ok")
        conn.SetMultiTableValues(5, 2, np.array([1.0, 2.0]))
        assert conn.GetVrString(0) == "ok" and conn.GetTableValue(6) == 2.0
        with pytest.raises(vz.VornConnectionError):
            conn.GetVrValue(1000)
        assert_calls_reach(conn, sims[type_name], CALLS)
    finally:
        conn.__exit__(None, None, None)


@pytest.mark.parametrize("name, args", CALLS)
def test_released_connection(tcp, tcp_sim, name, args):
    assert_released_refuses(tcp, tcp_sim, name, args)
