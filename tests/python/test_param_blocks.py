"""Parameter blocks and their program values, end to end against the stand-in."""

import contextlib
import itertools

import numpy as np
import pytest

import Vorn_Zentara as vz
from standin import CONNECTION_CLASSES, standin
from method_table import forms
from standin_blocks import set_prog_var
from standin_memio import TABLE, VR, memio

EC = vz.ErrorCode
CONTEXT_TEXT = "Connection context error or invalid context."

# Type words of the method tables as the signatures show them.
INT = "typing.SupportsInt | typing.SupportsIndex"
BOOL = "bool"
TEXT = "str"
RANGE = "Vorn_Zentara.Range"


def A(dtype):
    """A numpy array of `dtype`."""
    return ("array", dtype)


LIST = ("list",)    # a list (read or written)
SEQ = ("sequence",)  # an array of text or of Range: shown as the frame shows it

DEFINE_VR = "Define or re-define a parameter block of VR values"
APPEND_VR = "Append to a parameter block of VR values"
DEFINE_TABLE = "Define or re-define a parameter block of TABLE values"
APPEND_TABLE = "Append a parameter block of TABLE values"
DEFINE_AXIS = "Define or re-define a parameter block of Axis parameter values"
APPEND_AXIS = "Append a parameter block of Axis parameter values"
DEFINE_SYSTEM = "Define or re-define a parameter block of System parameter values"
APPEND_SYSTEM = "Append to a parameter block of System parameter values"
DEFINE_PROG = "Define or re-define a parameter block of Program variables."
APPEND_PROG = "Append to a parameter block of Program variables."
DEFINE_IO = "Define or re-define a parameter block of Digital IO."
APPEND_IO = "Append to a parameter block of Digital IO."
CHANGED_VR = ("Fetches only changed values of a VR parameter block. A value is considered changed if it differs "
              "from the previous fetch.")
CHANGED_TABLE = ("Fetches only changed values of a TABLE parameter block. A value is considered changed if it "
                 "differs from the previous fetch.")
CHANGED_AXIS = ("Fetches only changed values of an Axis parameter block. A value is considered changed if it "
                "differs from the previous fetch.")
A1 = (CHANGED_AXIS + "\n\nValues array size should be multiple of the number of axes by the number of parameters "
      "in the block.\n Changed bitmasks array size should be equal to the number of axes.")
A2 = (CHANGED_AXIS + "\n\nMaximum of 15 axes is supported by this method due to limitations of the protocol. For "
      "fetching more than 15 axes with single call use the method with range.\n Values array size should be "
      "multiple of the number of axes by the number of parameters in the block.\n Changed bitmasks array size "
      "should be equal to the number of axes.")
CHANGED_SYSTEM = ("Fetches only changed values of a System parameter block. A value is considered changed if it "
                  "differs from the previous fetch.")
CHANGED_PROG = ("Fetches only changed values of a block of program variables. A value is considered changed if it "
                "differs from the previous fetch.")
ALL_VR = "Fetches all values in a VR parameter block."
ALL_TABLE = "Fetches all values in a TABLE parameter block."
ALL_AXIS = "Fetches all values in an Axis parameter block."
A3 = (ALL_AXIS + "\n\nValues array size should be multiple of the number of axes by the number of parameters in "
      "the block")
A4 = (ALL_AXIS + "\n\nMaximum of 15 axes is supported by this method due to limitations of the protocol. For "
      "fetching more than 15 axes with single call use the method with range.\n Values array size should be "
      "multiple of the number of axes by the number of parameters in the block.")
ALL_SYSTEM = "Fetches all values in a System parameter block."
ALL_PROG = "Fetches all values in a block of program variables."
PROG_VALUE = "Retrieves a fetched value from a parameter block."
CHANGED_IO = "Fetches only changed values in a Digital IO parameter block."
ALL_IO = "Fetches all values in a Digital IO parameter block."

# Written from the method tables, row by row: name, parameter types, result, docstring.
BLOCK_METHODS = [
    ("ParamBlockDefineVr", [A("uint32")], "int", DEFINE_VR),
    ("ParamBlockDefineVr", [LIST], "int", DEFINE_VR),
    ("ParamBlockAppendVr", [A("uint32"), INT], "None", APPEND_VR),
    ("ParamBlockAppendVr", [LIST, INT], "None", APPEND_VR),
    ("ParamBlockDefineTable", [A("uint32")], "int", DEFINE_TABLE),
    ("ParamBlockDefineTable", [LIST], "int", DEFINE_TABLE),
    ("ParamBlockAppendTable", [A("uint32"), INT], "None", APPEND_TABLE),
    ("ParamBlockAppendTable", [LIST, INT], "None", APPEND_TABLE),
    ("ParamBlockDefineAxis", [SEQ], "int", DEFINE_AXIS),
    ("ParamBlockDefineAxis", [LIST], "int", DEFINE_AXIS),
    ("ParamBlockAppendAxis", [SEQ, INT], "None", APPEND_AXIS),
    ("ParamBlockAppendAxis", [LIST, INT], "None", APPEND_AXIS),
    ("ParamBlockDefineSystem", [SEQ], "int", DEFINE_SYSTEM),
    ("ParamBlockDefineSystem", [LIST], "int", DEFINE_SYSTEM),
    ("ParamBlockAppendSystem", [SEQ, INT], "None", APPEND_SYSTEM),
    ("ParamBlockAppendSystem", [LIST, INT], "None", APPEND_SYSTEM),
    ("ParamBlockDefineProgVar", [TEXT, INT, SEQ], "int", DEFINE_PROG),
    ("ParamBlockDefineProgVar", [TEXT, INT, LIST], "int", DEFINE_PROG),
    ("ParamBlockAppendProgVar", [TEXT, INT, SEQ, INT], "None", APPEND_PROG),
    ("ParamBlockAppendProgVar", [TEXT, INT, LIST, INT], "None", APPEND_PROG),
    ("ParamBlockDefineIO", [SEQ], "int", DEFINE_IO),
    ("ParamBlockDefineIO", [LIST], "int", DEFINE_IO),
    ("ParamBlockAppendIO", [SEQ, INT], "None", APPEND_IO),
    ("ParamBlockAppendIO", [LIST, INT], "None", APPEND_IO),
    ("ParamBlockDelete", [INT], "None", "Deletes a defined parameter block."),
    ("ParamBlockDeleteAll", [], "None", "Deletes all defined parameter blocks."),
    ("ParamBlockFetchChangedVr", [INT, A("float64")], "int", CHANGED_VR),
    ("ParamBlockFetchChangedVr", [INT, LIST], "int", CHANGED_VR),
    ("ParamBlockFetchChangedTable", [INT, A("float64")], "int", CHANGED_TABLE),
    ("ParamBlockFetchChangedTable", [INT, LIST], "int", CHANGED_TABLE),
    ("ParamBlockFetchChangedAxisParam", [INT, INT, A("float64")], "int", CHANGED_AXIS),
    ("ParamBlockFetchChangedAxisParam", [INT, INT, LIST], "int", CHANGED_AXIS),
    ("ParamBlockFetchChangedAxisParam", [INT, RANGE, A("float64"), A("uint64")], "None", A1),
    ("ParamBlockFetchChangedAxisParam", [INT, RANGE, LIST, LIST], "None", A1),
    ("ParamBlockFetchChangedAxisParam", [INT, A("int32"), A("float64"), A("uint64")], "None", A2),
    ("ParamBlockFetchChangedAxisParam", [INT, LIST, LIST, LIST], "None", A2),
    ("ParamBlockFetchChangedAxisParam", [INT, SEQ, A("float64"), A("uint64")], "None", A1),
    ("ParamBlockFetchChangedAxisParam", [INT, LIST, LIST, LIST], "None", A1),
    ("ParamBlockFetchChangedSystem", [INT, A("float64")], "int", CHANGED_SYSTEM),
    ("ParamBlockFetchChangedSystem", [INT, LIST], "int", CHANGED_SYSTEM),
    ("ParamBlockFetchChangedProgVar", [INT, LIST], "int", CHANGED_PROG),
    ("ParamBlockFetchAllVr", [INT, A("float64")], "None", ALL_VR),
    ("ParamBlockFetchAllVr", [INT, LIST], "None", ALL_VR),
    ("ParamBlockFetchAllTable", [INT, A("float64")], "None", ALL_TABLE),
    ("ParamBlockFetchAllTable", [INT, LIST], "None", ALL_TABLE),
    ("ParamBlockFetchAllAxisParam", [INT, INT, A("float64")], "None", ALL_AXIS),
    ("ParamBlockFetchAllAxisParam", [INT, INT, LIST], "None", ALL_AXIS),
    ("ParamBlockFetchAllAxisParam", [INT, RANGE, A("float64")], "None", A3),
    ("ParamBlockFetchAllAxisParam", [INT, RANGE, LIST], "None", A3),
    ("ParamBlockFetchAllAxisParam", [INT, A("int32"), A("float64")], "None", A4),
    ("ParamBlockFetchAllAxisParam", [INT, LIST, LIST], "None", A4),
    ("ParamBlockFetchAllAxisParam", [INT, SEQ, A("float64")], "None", A4),
    ("ParamBlockFetchAllAxisParam", [INT, LIST, LIST], "None", A4),
    ("ParamBlockFetchAllSystem", [INT, A("float64")], "None", ALL_SYSTEM),
    ("ParamBlockFetchAllSystem", [INT, LIST], "None", ALL_SYSTEM),
    ("ParamBlockFetchAllProgVar", [INT, LIST], "None", ALL_PROG),
]
VALUE_METHODS = [
    ("ParamBlockGetProgDoubleValue", [INT, INT], "float", PROG_VALUE),
    ("ParamBlockGetProgInt64Value", [INT, INT], "int", PROG_VALUE),
    ("ParamBlockGetProgUInt64Value", [INT, INT], "int", PROG_VALUE),
    ("ParamBlockGetProgInt32Value", [INT, INT], "int", PROG_VALUE),
    ("ParamBlockGetProgUInt32Value", [INT, INT], "int", PROG_VALUE),
    ("ParamBlockGetProgBoolValue", [INT, INT], "bool", PROG_VALUE),
    ("ParamBlockGetProgStrValue", [INT, INT, "str | None", INT], "str", PROG_VALUE),
    ("ParamBlockGetProgStrValue", [INT, INT], "str", PROG_VALUE),
]
IO_METHODS = [
    ("ParamBlockFetchChangedIO", [INT, BOOL, LIST], "int", CHANGED_IO),
    ("ParamBlockFetchChangedIO", [INT, BOOL, A("uint64")], "int", CHANGED_IO),
    ("ParamBlockFetchAllIO", [INT, BOOL, LIST], "None", ALL_IO),
    ("ParamBlockFetchAllIO", [INT, BOOL, A("uint64")], "None", ALL_IO),
]
ALL_METHODS = BLOCK_METHODS + VALUE_METHODS + IO_METHODS
NAMES = list(dict.fromkeys(m[0] for m in ALL_METHODS))


def _type_matches(shown, word):
    if word == SEQ:
        return True
    if word == LIST:
        return "numpy" not in shown and (shown.startswith("list") or shown.startswith("collections.abc."))
    if isinstance(word, tuple):
        return "numpy" in shown and shown.endswith(f"numpy.{word[1]}]")
    return shown == word


@pytest.mark.parametrize("name", NAMES)
def test_forms_signatures_and_docs(name):
    expected = [m[1:] for m in ALL_METHODS if m[0] == name]
    got = forms(getattr(vz.VornConnection, name))
    assert len(got) == len(expected)
    for (params, result, doc), (types, want_result, want_doc) in zip(got, expected):
        assert doc == want_doc
        assert result == want_result
        assert [p[0] for p in params] == [f"arg{i}" for i in range(len(types))]
        assert all(p[2] is None for p in params)
        for (_, shown, _), word in zip(params, types):
            assert _type_matches(shown, word), (shown, word)


def test_registered_in_order_on_the_base_class():
    names = list(vz.VornConnection.__dict__)
    at = names.index(NAMES[0])
    # Directly after the links, cams and registration; directly before the VR bits.
    assert names[at - 1:at + len(NAMES) + 1] == ["Regist", *NAMES, "SetVrBit"]
    for cls_name, _, _ in CONNECTION_CLASSES:
        cls = getattr(vz, cls_name)
        for name in NAMES:
            assert name not in cls.__dict__ and getattr(cls, name) is getattr(vz.VornConnection, name)


# ---- forwarding -----------------------------------------------------------------------

U32 = np.array([4, 0, 4294967295], dtype=np.uint32)
R = vz.Range


def f64(*values):
    return np.array(values, dtype=np.float64)


def u64(*values):
    return np.array(values, dtype=np.uint64)


def objects(*items):
    """A numpy array of Python objects (texts or Range records)."""
    array = np.empty(len(items), dtype=object)
    array[:] = items
    return array


BAD = EC.InvalidParamBlock  # no block 7 or -7 exists
# Python call -> the one journal line the operation received, and the
# stand-in's answer (None: success).
FORWARDING = [
    ("ParamBlockDefineVr", (U32,), "ParamBlockDefineVr([4, 0, 4294967295], 3)", EC.OutOfRange),
    ("ParamBlockDefineVr", ([4, 0],), "ParamBlockDefineVr([4, 0])", None),
    ("ParamBlockDefineVr", ((7,),), "ParamBlockDefineVr([7])", None),
    ("ParamBlockAppendVr", (U32[:1], -7), "ParamBlockAppendVr([4], 1, -7)", BAD),
    ("ParamBlockAppendVr", ([1], 7), "ParamBlockAppendVr([1], 7)", BAD),
    ("ParamBlockDefineTable", (U32,), "ParamBlockDefineTable([4, 0, 4294967295], 3)", EC.OutOfRange),
    ("ParamBlockDefineTable", ([9],), "ParamBlockDefineTable([9])", None),
    ("ParamBlockAppendTable", (U32[1:2], 7), "ParamBlockAppendTable([0], 1, 7)", BAD),
    ("ParamBlockAppendTable", ([], -7), "ParamBlockAppendTable([], -7)", BAD),
    ("ParamBlockDefineAxis", (np.array(["SPEED", "MPOS"]),), 'ParamBlockDefineAxis(["SPEED", "MPOS"], 2)', None),
    ("ParamBlockDefineAxis", (["SPEED", "MPOS"],), 'ParamBlockDefineAxis(["SPEED", "MPOS"])', None),
    ("ParamBlockDefineAxis", (("UNITS",),), 'ParamBlockDefineAxis(["UNITS"])', None),
    ("ParamBlockAppendAxis", (np.array(["ACCEL"]), 7), 'ParamBlockAppendAxis(["ACCEL"], 1, 7)', BAD),
    ("ParamBlockAppendAxis", ([b"ACCEL"], -7), 'ParamBlockAppendAxis(["ACCEL"], -7)', BAD),
    ("ParamBlockDefineSystem", (np.array(["WDOG"]),), 'ParamBlockDefineSystem(["WDOG"], 1)', None),
    ("ParamBlockDefineSystem", (["WDOG", "AIN0"],), 'ParamBlockDefineSystem(["WDOG", "AIN0"])', None),
    ("ParamBlockAppendSystem", (np.array(["AIN0"]), 7), 'ParamBlockAppendSystem(["AIN0"], 1, 7)', BAD),
    ("ParamBlockAppendSystem", (["AIN0"], 7), 'ParamBlockAppendSystem(["AIN0"], 7)', BAD),
    ("ParamBlockDefineProgVar", ("MAIN", -3, np.array(["A"])), 'ParamBlockDefineProgVar("MAIN", -3, ["A"], 1)',
     EC.ControllerError_VARIABLE_NOT_FOUND),
    ("ParamBlockDefineProgVar", (b"MAIN", 3, ["A", "B"]), 'ParamBlockDefineProgVar("MAIN", 3, ["A", "B"])',
     EC.ControllerError_VARIABLE_NOT_FOUND),
    ("ParamBlockAppendProgVar", ("MAIN", 3, np.array(["A"]), 7), 'ParamBlockAppendProgVar("MAIN", 3, ["A"], 1, 7)',
     BAD),
    ("ParamBlockAppendProgVar", ("Ä", 0, ["A"], -7), 'ParamBlockAppendProgVar("\\xc3\\x84", 0, ["A"], -7)', BAD),
    ("ParamBlockDefineIO", (objects(R(0, 8), R(64, 1)),), "ParamBlockDefineIO([Range(0, 8), Range(64, 1)], 2)", None),
    ("ParamBlockDefineIO", ([R(16, 16)],), "ParamBlockDefineIO([Range(16, 16)])", None),
    ("ParamBlockAppendIO", (objects(R(1, 1)), 7), "ParamBlockAppendIO([Range(1, 1)], 1, 7)", BAD),
    ("ParamBlockAppendIO", ([R(1, 1), R()], 7), "ParamBlockAppendIO([Range(1, 1), Range(0, 0)], 7)", BAD),
    ("ParamBlockDelete", (-7,), "ParamBlockDelete(-7)", BAD),
    ("ParamBlockDeleteAll", (), "ParamBlockDeleteAll()", None),
    ("ParamBlockFetchChangedVr", (7, f64(1.5, -2.0)), "ParamBlockFetchChangedVr(7, [1.5, -2.0], 2)", BAD),
    ("ParamBlockFetchChangedVr", (7, [1.5, -2.0]), "ParamBlockFetchChangedVr(7, [1.5, -2.0])", BAD),
    ("ParamBlockFetchChangedTable", (-7, f64(0.25)), "ParamBlockFetchChangedTable(-7, [0.25], 1)", BAD),
    ("ParamBlockFetchChangedTable", (-7, []), "ParamBlockFetchChangedTable(-7, [])", BAD),
    ("ParamBlockFetchChangedAxisParam", (7, -1, f64(0.0)), "ParamBlockFetchChangedAxisParam(7, -1, [0.0], 1)", BAD),
    ("ParamBlockFetchChangedAxisParam", (7, 2, [3.0]), "ParamBlockFetchChangedAxisParam(7, 2, [3.0])", BAD),
    ("ParamBlockFetchChangedAxisParam", (7, R(1, 2), f64(0.0, 1.0), u64(5, 6)),
     "ParamBlockFetchChangedAxisParam(7, Range(1, 2), [0.0, 1.0], 2)", BAD),
    ("ParamBlockFetchChangedAxisParam", (7, R(1, 2), [0.5], [2**64 - 1]),
     "ParamBlockFetchChangedAxisParam(7, Range(1, 2), [0.5], [18446744073709551615])", BAD),
    ("ParamBlockFetchChangedAxisParam", (7, np.array([3, -1], dtype=np.int32), f64(1.0), u64(0, 0)),
     "ParamBlockFetchChangedAxisParam(7, [3, -1], 2, [1.0], 1)", BAD),
    ("ParamBlockFetchChangedAxisParam", (7, [3, -1], [], []), "ParamBlockFetchChangedAxisParam(7, [3, -1], [], [])",
     BAD),
    ("ParamBlockFetchChangedAxisParam", (7, objects(R(0, 1), R(4, 1)), f64(), u64(0, 0)),
     "ParamBlockFetchChangedAxisParam(7, [Range(0, 1), Range(4, 1)], 2, [], 0)", BAD),
    ("ParamBlockFetchChangedAxisParam", (7, [R(0, 1)], [], [1]),
     "ParamBlockFetchChangedAxisParam(7, [Range(0, 1)], [], [1])", BAD),
    ("ParamBlockFetchChangedSystem", (7, f64(9.0)), "ParamBlockFetchChangedSystem(7, [9.0], 1)", BAD),
    ("ParamBlockFetchChangedSystem", (7, [9.0]), "ParamBlockFetchChangedSystem(7, [9.0])", BAD),
    ("ParamBlockFetchChangedProgVar", (7, ["x", ""]), 'ParamBlockFetchChangedProgVar(7, ["x", ""])', BAD),
    ("ParamBlockFetchAllVr", (-2**31, f64(1e300)), "ParamBlockFetchAllVr(-2147483648, [1.0000000000000001e+300], 1)",
     BAD),
    ("ParamBlockFetchAllVr", (2**31 - 1, []), "ParamBlockFetchAllVr(2147483647, [])", BAD),
    ("ParamBlockFetchAllTable", (7, f64(0.0, 0.0)), "ParamBlockFetchAllTable(7, [0.0, 0.0], 2)", BAD),
    ("ParamBlockFetchAllTable", (7, [0.0]), "ParamBlockFetchAllTable(7, [0.0])", BAD),
    ("ParamBlockFetchAllAxisParam", (7, 0, f64(0.0)), "ParamBlockFetchAllAxisParam(7, 0, [0.0], 1)", BAD),
    ("ParamBlockFetchAllAxisParam", (7, 0, []), "ParamBlockFetchAllAxisParam(7, 0, [])", BAD),
    ("ParamBlockFetchAllAxisParam", (7, R(0, 3), f64(0.0)), "ParamBlockFetchAllAxisParam(7, Range(0, 3), [0.0], 1)",
     BAD),
    ("ParamBlockFetchAllAxisParam", (7, R(0, 3), []), "ParamBlockFetchAllAxisParam(7, Range(0, 3), [])", BAD),
    ("ParamBlockFetchAllAxisParam", (7, np.array([5], dtype=np.int32), f64(0.0)),
     "ParamBlockFetchAllAxisParam(7, [5], 1, [0.0], 1)", BAD),
    ("ParamBlockFetchAllAxisParam", (7, [5, 6], []), "ParamBlockFetchAllAxisParam(7, [5, 6], [])", BAD),
    ("ParamBlockFetchAllAxisParam", (7, objects(R(2, 2)), f64()),
     "ParamBlockFetchAllAxisParam(7, [Range(2, 2)], 1, [], 0)", BAD),
    ("ParamBlockFetchAllAxisParam", (7, [R(2, 2)], []), "ParamBlockFetchAllAxisParam(7, [Range(2, 2)], [])", BAD),
    ("ParamBlockFetchAllSystem", (7, f64(0.0)), "ParamBlockFetchAllSystem(7, [0.0], 1)", BAD),
    ("ParamBlockFetchAllSystem", (7, []), "ParamBlockFetchAllSystem(7, [])", BAD),
    ("ParamBlockFetchAllProgVar", (7, ["a"]), 'ParamBlockFetchAllProgVar(7, ["a"])', BAD),
    ("ParamBlockGetProgDoubleValue", (7, 0), "ParamBlockGetProgDoubleValue(7, 0)", BAD),
    ("ParamBlockGetProgInt64Value", (-7, 4294967295), "ParamBlockGetProgInt64Value(-7, 4294967295)", BAD),
    ("ParamBlockGetProgUInt64Value", (7, 1), "ParamBlockGetProgUInt64Value(7, 1)", BAD),
    ("ParamBlockGetProgInt32Value", (7, 2), "ParamBlockGetProgInt32Value(7, 2)", BAD),
    ("ParamBlockGetProgUInt32Value", (7, 3), "ParamBlockGetProgUInt32Value(7, 3)", BAD),
    ("ParamBlockGetProgBoolValue", (7, 4), "ParamBlockGetProgBoolValue(7, 4)", BAD),
    ("ParamBlockGetProgStrValue", (7, 5, "ab", 16), 'ParamBlockGetProgStrValue(7, 5, "ab", 16)', BAD),
    ("ParamBlockGetProgStrValue", (7, 5, None, 0), "ParamBlockGetProgStrValue(7, 5, null, 0)", BAD),
    ("ParamBlockGetProgStrValue", (7, 5), "ParamBlockGetProgStrValue(7, 5)", BAD),
    ("ParamBlockFetchChangedIO", (7, True, [1, 2**64 - 1]),
     "ParamBlockFetchChangedIO(7, true, [1, 18446744073709551615])", BAD),
    ("ParamBlockFetchChangedIO", (7, False, u64(3)), "ParamBlockFetchChangedIO(7, false, [3], 1)", BAD),
    ("ParamBlockFetchAllIO", (7, True, []), "ParamBlockFetchAllIO(7, true, [])", BAD),
    ("ParamBlockFetchAllIO", (7, False, u64(0, 1)), "ParamBlockFetchAllIO(7, false, [0, 1], 2)", BAD),
]


@pytest.mark.parametrize("name, args, line, answer", FORWARDING)
def test_forwarding(tcp, tcp_sim, name, args, line, answer):
    if answer is None:
        getattr(tcp, name)(*args)
    else:
        with pytest.raises(vz.VornConnectionError) as info:
            getattr(tcp, name)(*args)
        assert info.value.args[1] == answer
    assert tcp_sim.journal() == [line]


# ---- program values ---------------------------------------------------------------------

PROGRAM, PROCESS = "MAIN", 3

# kind, value set, getter, what it returns
PROG_VALUES = [
    ("double", 1.5, "ParamBlockGetProgDoubleValue", 1.5),
    ("double", -0.0, "ParamBlockGetProgDoubleValue", -0.0),
    ("double", 1e300, "ParamBlockGetProgDoubleValue", 1e300),
    ("int64", -2**63, "ParamBlockGetProgInt64Value", -2**63),
    ("int64", 2**63 - 1, "ParamBlockGetProgInt64Value", 2**63 - 1),
    ("uint64", 2**64 - 1, "ParamBlockGetProgUInt64Value", 18446744073709551615),
    ("int32", -2**31, "ParamBlockGetProgInt32Value", -2147483648),
    ("int32", -1, "ParamBlockGetProgInt32Value", -1),
    ("uint32", 2**32 - 1, "ParamBlockGetProgUInt32Value", 4294967295),
    ("bool", True, "ParamBlockGetProgBoolValue", True),
    ("bool", False, "ParamBlockGetProgBoolValue", False),
    ("str", "Grüße", "ParamBlockGetProgStrValue", "Grüße"),
    ("str", "", "ParamBlockGetProgStrValue", ""),
]


def prog_block(conn, sim, variables, program=PROGRAM, process=PROCESS):
    """A program-variable block over `variables` (name, kind, value), set first."""
    for name, kind, value in variables:
        set_prog_var(sim, program, process, name, kind, value)
    return conn.ParamBlockDefineProgVar(program, process, [v[0] for v in variables])


@pytest.mark.parametrize("kind, value, getter, expected", PROG_VALUES)
def test_program_values_by_type(tcp, tcp_sim, kind, value, getter, expected):
    block = prog_block(tcp, tcp_sim, [("PAD", "int32", 0), ("V", kind, value)])
    tcp.ParamBlockFetchAllProgVar(block, [])
    tcp_sim.clear()
    got = getattr(tcp, getter)(block, 1)
    assert type(got) is type(expected) and got == expected
    if kind == "double":
        assert np.signbit(got) == np.signbit(expected)
    assert tcp_sim.journal() == [f"{getter}({block}, 1)"]


def test_program_text_not_utf8(tcp, tcp_sim):
    block = prog_block(tcp, tcp_sim, [("T", "str", b"ok \xff\xfe")])
    tcp.ParamBlockFetchAllProgVar(block, [])
    tcp_sim.clear()
    with pytest.raises(UnicodeDecodeError):
        tcp.ParamBlockGetProgStrValue(block, 0)
    # The operation ran; only its answer could not become a str.
    assert tcp_sim.journal() == [f"ParamBlockGetProgStrValue({block}, 0)"]


@pytest.mark.parametrize("getter", [
    "ParamBlockGetProgDoubleValue", "ParamBlockGetProgInt64Value", "ParamBlockGetProgUInt64Value",
    "ParamBlockGetProgInt32Value", "ParamBlockGetProgUInt32Value", "ParamBlockGetProgBoolValue",
    "ParamBlockGetProgStrValue",
])
def test_program_value_refusals(tcp, tcp_sim, getter):
    getters = [m[0] for m in VALUE_METHODS[:-1]]
    variables = [(kind, kind, value) for kind, value in
                 [("double", 1.5), ("int64", -1), ("uint64", 1), ("int32", -1), ("uint32", 1), ("bool", True),
                  ("str", "x")]]
    block = prog_block(tcp, tcp_sim, variables)
    # Nothing fetched yet.
    with pytest.raises(vz.VornConnectionError) as info:
        getattr(tcp, getter)(block, 0)
    assert info.value.args[1] == EC.OutOfRange
    tcp.ParamBlockFetchAllProgVar(block, [])
    own = getters.index(getter)
    for index in range(len(variables)):
        if index != own:
            with pytest.raises(vz.VornConnectionError) as info:
                getattr(tcp, getter)(block, index)
            assert info.value.args[1] == EC.BadArgument
    for bad_block, index, code in [(block, len(variables), EC.OutOfRange), (block, 2**32 - 1, EC.OutOfRange),
                                   (block + 1000, own, EC.InvalidParamBlock), (-block, own, EC.InvalidParamBlock)]:
        with pytest.raises(vz.VornConnectionError) as info:
            getattr(tcp, getter)(bad_block, index)
        assert info.value.args[1] == code
    vr = tcp.ParamBlockDefineVr([0])
    with pytest.raises(vz.VornConnectionError) as info:
        getattr(tcp, getter)(vr, 0)
    assert info.value.args[1] == EC.InvalidParamBlock


@pytest.mark.parametrize("getter", [m[0] for m in VALUE_METHODS])
@pytest.mark.parametrize("args", [(1, -1), (1, 2**32), (2**31, 0), (1, 0.0), (1, None)])
def test_program_value_arguments_refused(tcp, tcp_sim, getter, args):
    with pytest.raises(TypeError):
        getattr(tcp, getter)(*args)
    assert tcp_sim.journal() == []


def test_program_values_are_those_of_the_last_fetch(tcp, tcp_sim):
    block = prog_block(tcp, tcp_sim, [("A", "int64", 1), ("B", "str", "one")])
    tcp.ParamBlockFetchAllProgVar(block, [])
    set_prog_var(tcp_sim, PROGRAM, PROCESS, "A", "int64", -2)
    set_prog_var(tcp_sim, PROGRAM, PROCESS, "B", "str", "two")
    assert (tcp.ParamBlockGetProgInt64Value(block, 0), tcp.ParamBlockGetProgStrValue(block, 1)) == (1, "one")
    tcp.ParamBlockFetchAllProgVar(block, [])
    assert (tcp.ParamBlockGetProgInt64Value(block, 0), tcp.ParamBlockGetProgStrValue(block, 1)) == (-2, "two")


def test_program_variables_belong_to_their_program_and_process(tcp, tcp_sim):
    set_prog_var(tcp_sim, "MAIN", 3, "A", "int32", 1)
    for program, process, names in [("MAIN", 4, ["A"]), ("OTHER", 3, ["A"]), ("MAIN", 3, ["A", "B"])]:
        with pytest.raises(vz.VornConnectionError) as info:
            tcp.ParamBlockDefineProgVar(program, process, names)
        assert info.value.args[1] == EC.ControllerError_VARIABLE_NOT_FOUND
    block = tcp.ParamBlockDefineProgVar("MAIN", 3, ["A"])
    set_prog_var(tcp_sim, "OTHER", -1, "B", "double", 2.5)
    tcp.ParamBlockAppendProgVar("OTHER", -1, ["B"], block)
    tcp.ParamBlockFetchAllProgVar(block, [])
    assert (tcp.ParamBlockGetProgInt32Value(block, 0), tcp.ParamBlockGetProgDoubleValue(block, 1)) == (1, 2.5)


@pytest.mark.parametrize("text", ["Grüße", "", "x" * 300])
def test_program_text_through_the_buffer_form(tcp, tcp_sim, text):
    block = prog_block(tcp, tcp_sim, [("T", "str", text)])
    tcp.ParamBlockFetchAllProgVar(block, [])
    needed = len(text.encode()) + 1
    # The buffer form returns the text its operation left in the buffer.
    for given, size in [("", needed), ("", 1000), ("old text", needed + 5), (None, needed)]:
        got = tcp.ParamBlockGetProgStrValue(block, 0, given, size)
        assert type(got) is str and got == text
    # A size too small for the text and its terminator.
    for given, size in [("", needed - 1), (None, 0), ("much longer than the size", 2)]:
        if size < needed:
            refused_with(EC.BufferTooSmall, tcp.ParamBlockGetProgStrValue, block, 0, given, size)


def test_program_fetch_lists_name_the_fetched_variables(tcp, tcp_sim):
    block = prog_block(tcp, tcp_sim, [("A", "int32", 1), ("B", "str", "b"), ("C", "bool", False)])
    names = ["caller's"]
    assert tcp.ParamBlockFetchAllProgVar(block, names) is None
    assert names == ["A", "B", "C"]
    # Changed values only: the caller's elements stay where nothing changed.
    names = ["x", "y", "z"]
    assert tcp.ParamBlockFetchChangedProgVar(block, names) == 0
    assert names == ["x", "y", "z"]
    set_prog_var(tcp_sim, PROGRAM, PROCESS, "C", "bool", True)
    set_prog_var(tcp_sim, PROGRAM, PROCESS, "A", "int32", 1)  # the same value again
    assert tcp.ParamBlockFetchChangedProgVar(block, names) == 0b100
    assert names == ["x", "y", "C"]
    assert tcp.ParamBlockGetProgBoolValue(block, 2) is True
    # The first fetch of a block reports every bit.
    other = prog_block(tcp, tcp_sim, [("B", "str", "b")])
    names = []
    assert tcp.ParamBlockFetchChangedProgVar(other, names) == 2**64 - 1
    assert names == ["B"]


# ---- identifiers and kinds --------------------------------------------------------------

# One definition of each kind (list forms) and the fetch of each kind.
def _define(conn, sim, kind):
    if kind == "VR":
        return conn.ParamBlockDefineVr([0, 1])
    if kind == "TABLE":
        return conn.ParamBlockDefineTable([0, 1])
    if kind == "axis":
        return conn.ParamBlockDefineAxis(["SPEED"])
    if kind == "system":
        return conn.ParamBlockDefineSystem(["WDOG"])
    if kind == "program":
        return prog_block(conn, sim, [("A", "int32", 1)])
    return conn.ParamBlockDefineIO([vz.Range(0, 8)])


KINDS = ["VR", "TABLE", "axis", "system", "program", "IO"]
FETCHES = {
    "VR": [lambda c, b: c.ParamBlockFetchAllVr(b, []), lambda c, b: c.ParamBlockFetchChangedVr(b, [])],
    "TABLE": [lambda c, b: c.ParamBlockFetchAllTable(b, []), lambda c, b: c.ParamBlockFetchChangedTable(b, [])],
    "axis": [lambda c, b: c.ParamBlockFetchAllAxisParam(b, 0, []),
             lambda c, b: c.ParamBlockFetchChangedAxisParam(b, 0, []),
             lambda c, b: c.ParamBlockFetchAllAxisParam(b, [0], []),
             lambda c, b: c.ParamBlockFetchChangedAxisParam(b, [vz.Range(0, 1)], [], [])],
    "system": [lambda c, b: c.ParamBlockFetchAllSystem(b, []), lambda c, b: c.ParamBlockFetchChangedSystem(b, [])],
    "program": [lambda c, b: c.ParamBlockFetchAllProgVar(b, []), lambda c, b: c.ParamBlockFetchChangedProgVar(b, [])],
    "IO": [lambda c, b: c.ParamBlockFetchAllIO(b, True, []), lambda c, b: c.ParamBlockFetchChangedIO(b, False, [])],
}
APPENDS = {
    "VR": lambda c, b: c.ParamBlockAppendVr([2], b),
    "TABLE": lambda c, b: c.ParamBlockAppendTable([2], b),
    "axis": lambda c, b: c.ParamBlockAppendAxis(["ACCEL"], b),
    "system": lambda c, b: c.ParamBlockAppendSystem(["WDOG"], b),
    "program": lambda c, b: c.ParamBlockAppendProgVar(PROGRAM, PROCESS, ["A"], b),
    "IO": lambda c, b: c.ParamBlockAppendIO([vz.Range(8, 8)], b),
}


def refused_with(code, call, *args):
    with pytest.raises(vz.VornConnectionError) as info:
        call(*args)
    assert info.value.args[1] == code


@pytest.mark.parametrize("kind", KINDS)
def test_a_block_answers_only_to_its_own_kind(tcp, tcp_sim, kind):
    block = _define(tcp, tcp_sim, kind)
    for other in KINDS:
        for fetch in FETCHES[other]:
            if other == kind:
                fetch(tcp, block)
            else:
                refused_with(EC.InvalidParamBlock, fetch, tcp, block)
        if other == kind:
            APPENDS[other](tcp, block)
        else:
            refused_with(EC.InvalidParamBlock, APPENDS[other], tcp, block)


@pytest.mark.parametrize("kind", KINDS)
def test_unknown_and_deleted_identifiers(tcp, tcp_sim, kind):
    first, second = _define(tcp, tcp_sim, kind), _define(tcp, tcp_sim, kind)
    assert 0 < first < second
    for unknown in (0, -first, second + 1, 2**31 - 1, -2**31):
        for fetch in FETCHES[kind]:
            refused_with(EC.InvalidParamBlock, fetch, tcp, unknown)
        refused_with(EC.InvalidParamBlock, APPENDS[kind], tcp, unknown)
        refused_with(EC.InvalidParamBlock, tcp.ParamBlockDelete, unknown)
    assert tcp.ParamBlockDelete(first) is None
    for fetch in FETCHES[kind]:
        refused_with(EC.InvalidParamBlock, fetch, tcp, first)
        fetch(tcp, second)
    refused_with(EC.InvalidParamBlock, tcp.ParamBlockDelete, first)
    # Identifiers are never handed out twice.
    assert _define(tcp, tcp_sim, kind) > second
    assert tcp.ParamBlockDeleteAll() is None
    for fetch in FETCHES[kind]:
        refused_with(EC.InvalidParamBlock, fetch, tcp, second)


# Definitions and appends that would deliver nothing; appends go to a VR
# block (b[0]) or an I/O block (b[1]).
EMPTY = [
    lambda c, b: c.ParamBlockDefineVr(np.array([], dtype=np.uint32)),
    lambda c, b: c.ParamBlockDefineVr([]),
    lambda c, b: c.ParamBlockAppendVr(np.array([], dtype=np.uint32), b[0]),
    lambda c, b: c.ParamBlockAppendVr([], b[0]),
    lambda c, b: c.ParamBlockDefineTable([]),
    lambda c, b: c.ParamBlockDefineAxis([]),
    lambda c, b: c.ParamBlockDefineSystem([]),
    lambda c, b: c.ParamBlockDefineProgVar(PROGRAM, PROCESS, []),
    lambda c, b: c.ParamBlockDefineIO([]),
    lambda c, b: c.ParamBlockDefineIO([vz.Range(0, 0), vz.Range(5, 0)]),
    lambda c, b: c.ParamBlockAppendIO([vz.Range(3, 0)], b[1]),
]


@pytest.mark.parametrize("call", EMPTY)
def test_empty_definitions_are_refused(tcp, tcp_sim, call):
    blocks = tcp.ParamBlockDefineVr([1]), tcp.ParamBlockDefineIO([vz.Range(0, 1)])
    refused_with(EC.InvalidParamBlock, call, tcp, blocks)
    # The blocks are as they were.
    values, words = [], []
    tcp.ParamBlockFetchAllVr(blocks[0], values)
    tcp.ParamBlockFetchAllIO(blocks[1], True, words)
    assert (len(values), len(words)) == (1, 1)


# ---- values: memory and digital I/O --------------------------------------------------------

# kind: Define, Append, the setter of one value, FetchAll, FetchChanged
MEMORY_KINDS = [
    ("ParamBlockDefineVr", "ParamBlockAppendVr", "SetVrValue", "ParamBlockFetchAllVr", "ParamBlockFetchChangedVr"),
    ("ParamBlockDefineTable", "ParamBlockAppendTable", "SetTableValue", "ParamBlockFetchAllTable",
     "ParamBlockFetchChangedTable"),
]


@pytest.mark.parametrize("define, append, setter, fetch_all, fetch_changed", MEMORY_KINDS)
def test_memory_fetches_see_writes_between_them(tcp, define, append, setter, fetch_all, fetch_changed):
    define, append, put = getattr(tcp, define), getattr(tcp, append), getattr(tcp, setter)
    fetch_all, fetch_changed = getattr(tcp, fetch_all), getattr(tcp, fetch_changed)
    block = define(np.array([5, 1, 9, 1], dtype=np.uint32))
    put(5, 1.5)
    put(1, -2.0)
    values = np.full(4, np.nan)
    assert fetch_changed(block, values) == 2**64 - 1  # the first fetch: every bit
    assert values.tolist() == [1.5, -2.0, 0.0, -2.0]
    put(1, 7.25)
    values[:] = 100.0
    assert fetch_changed(block, values) == 0b1010
    assert values.tolist() == [100.0, 7.25, 100.0, 7.25]
    assert fetch_changed(block, values) == 0
    put(9, 3.0)
    listed = [0.0]
    assert fetch_all(block, listed) is None
    assert listed == [1.5, 7.25, 3.0, 7.25]
    # The fetch of all values is the previous fetch too.
    assert fetch_changed(block, []) == 0
    # Appended values have no previous value: changed on the next fetch.
    append([5], block)
    listed = [1.0, 1.0, 1.0, 1.0]
    assert fetch_changed(block, listed) == 0b10000
    assert listed == [1.0, 1.0, 1.0, 1.0, 1.5]


@pytest.mark.parametrize("define, append, setter, fetch_all, fetch_changed", MEMORY_KINDS)
def test_values_past_the_63rd_share_the_last_bit(tcp, define, append, setter, fetch_all, fetch_changed):
    block = getattr(tcp, define)(np.arange(70, dtype=np.uint32))
    values = np.zeros(70)
    getattr(tcp, fetch_changed)(block, values)
    for index, mask in [(3, 1 << 3), (63, 1 << 63), (69, 1 << 63)]:
        getattr(tcp, setter)(index, index + 0.5)
        assert getattr(tcp, fetch_changed)(block, values) == mask
        assert values[index] == index + 0.5


@pytest.mark.parametrize("area, define, append", [
    (VR, "ParamBlockDefineVr", "ParamBlockAppendVr"),
    (TABLE, "ParamBlockDefineTable", "ParamBlockAppendTable"),
])
def test_memory_indices_past_the_capacity(tcp, tcp_sim, area, define, append):
    memio().set_capacity(area, 100)  # of this connection's memory only
    refused_with(EC.OutOfRange, getattr(tcp, define), [0, 100])
    block = getattr(tcp, define)([99])
    refused_with(EC.OutOfRange, getattr(tcp, append), [4294967295], block)
    values = []
    getattr(tcp, "ParamBlockFetchAllVr" if area == VR else "ParamBlockFetchAllTable")(block, values)
    assert values == [0.0]


def test_io_words(tcp):
    block = tcp.ParamBlockDefineIO([R(0, 3), R(100, 70)])  # one word, then two
    for channel in (1, 100, 169):
        tcp.SetDOut(channel, True)
    memio().set_input(2, True)
    memio().set_input(164, True)
    outputs, inputs = [], np.full(3, 9, dtype=np.uint64)
    tcp.ParamBlockFetchAllIO(block, False, outputs)
    tcp.ParamBlockFetchAllIO(block, True, inputs)
    assert outputs == [0b10, 1, 1 << 5]
    assert inputs.tolist() == [0b100, 0, 1 << 0]
    # Inputs and outputs keep previous fetches of their own.
    changed = np.full(3, 7, dtype=np.uint64)
    assert tcp.ParamBlockFetchChangedIO(block, False, changed) == 0
    tcp.SetDOut(0, True)
    assert tcp.ParamBlockFetchChangedIO(block, False, changed) == 0b1
    assert changed.tolist() == [0b11, 7, 7]
    assert tcp.ParamBlockFetchChangedIO(block, True, []) == 0
    memio().set_input(101, True)
    listed = [5, 5, 5]
    assert tcp.ParamBlockFetchChangedIO(block, True, listed) == 0b10
    assert listed == [5, 0b10, 5]


def test_io_channels_that_do_not_exist(tcp):
    refused_with(EC.ControllerError_INVALID_IO_CHANNEL, tcp.ParamBlockDefineIO, [R(0, 1), R(1020, 5)])
    refused_with(EC.ControllerError_INVALID_IO_CHANNEL, tcp.ParamBlockDefineIO, [R(4294967295, 2)])
    block = tcp.ParamBlockDefineIO([R(1020, 4)])
    refused_with(EC.ControllerError_INVALID_IO_CHANNEL, tcp.ParamBlockAppendIO, [R(1024, 1)], block)
    words = []
    tcp.ParamBlockFetchAllIO(block, False, words)
    assert words == [0]


# ---- values: axis and system parameters ---------------------------------------------------

def test_axis_fetches_lay_out_axis_by_axis(tcp):
    block = tcp.ParamBlockDefineAxis(["SPEED", "ACCEL"])
    for axis in range(4):
        tcp.SetAxisParameter_SPEED(axis, 10.0 + axis)
        tcp.SetAxisParameter_ACCEL(axis, 100.0 + axis)
    values, masks = np.zeros(6), np.zeros(3, dtype=np.uint64)
    tcp.ParamBlockFetchChangedAxisParam(block, R(1, 3), values, masks)
    assert values.tolist() == [11.0, 101.0, 12.0, 102.0, 13.0, 103.0]
    assert masks.tolist() == [2**64 - 1] * 3
    # Each axis keeps its own previous fetch.
    tcp.SetAxisParameter_ACCEL(2, 5.0)
    values[:] = -1.0
    tcp.ParamBlockFetchChangedAxisParam(block, np.array([3, 2, 0], dtype=np.int32), values, masks)
    assert masks.tolist() == [0, 0b10, 2**64 - 1]
    assert values.tolist() == [-1.0, -1.0, -1.0, 5.0, 10.0, 100.0]
    listed, listed_masks = [], [9, 9, 9]
    tcp.ParamBlockFetchChangedAxisParam(block, [R(2, 1), R(0, 1)], listed, listed_masks)
    assert (listed, listed_masks) == ([0.0, 0.0, 0.0, 0.0], [0, 0])
    tcp.SetAxisParameter_SPEED(0, 0.5)
    listed = [7.0, 7.0]
    assert tcp.ParamBlockFetchChangedAxisParam(block, 0, listed) == 0b1
    assert listed == [0.5, 7.0]
    everything = np.zeros(4)
    tcp.ParamBlockFetchAllAxisParam(block, objects(R(2, 1), R(0, 1)), everything)
    assert everything.tolist() == [12.0, 5.0, 0.5, 100.0]
    tcp.ParamBlockFetchAllAxisParam(block, [1], listed)
    assert listed == [11.0, 101.0]


def test_system_fetches(tcp):
    block = tcp.ParamBlockDefineSystem(["WDOG", "LIMIT_BUFFERED"])
    tcp.SetSystemParameter_LIMIT_BUFFERED(-5)
    values = np.full(2, 3.0)
    assert tcp.ParamBlockFetchChangedSystem(block, values) == 2**64 - 1
    assert values.tolist() == [0.0, -5.0]
    tcp.SetSystemParameter_WDOG(True)
    values[:] = 3.0
    assert tcp.ParamBlockFetchChangedSystem(block, values) == 0b1
    assert values.tolist() == [1.0, 3.0]
    tcp.ParamBlockAppendSystem(np.array(["WDOG"]), block)
    listed = []
    tcp.ParamBlockFetchAllSystem(block, listed)
    assert listed == [1.0, -5.0, 1.0]


@pytest.mark.parametrize("call", [
    lambda c: c.ParamBlockDefineAxis(["SPEED", "NO_SUCH_PARAMETER"]),
    lambda c: c.ParamBlockDefineAxis(np.array(["WDOG"])),  # a system parameter
    lambda c: c.ParamBlockDefineSystem(["SPEED"]),  # an axis parameter
    lambda c: c.ParamBlockDefineSystem([""]),
    lambda c: c.ParamBlockAppendAxis(["speed"], c.ParamBlockDefineAxis(["SPEED"])),
])
def test_parameter_names_that_do_not_exist(tcp, call):
    refused_with(EC.ControllerError_VARIABLE_NOT_FOUND, call, tcp)


# ---- arrays and lists ------------------------------------------------------------------

def journaled_forms(sim):
    """The journal's lines, each cut to its name."""
    return [line.split("(")[0] for line in sim.journal()]


@pytest.fixture
def axis_block(tcp, tcp_sim):
    block = tcp.ParamBlockDefineAxis(["SPEED", "ACCEL"])
    tcp_sim.clear()
    return block


# Multi-axis fetches whose masks array is shorter than the selected axes:
# refused before the operation runs (it would write one mask per axis).
SHORT_MASKS = [
    (R(0, 3), 6, 2),
    (R(5, 1), 2, 0),
    (np.array([0, 1, 2], dtype=np.int32), 6, 2),
    (np.array([4], dtype=np.int32), 2, 0),
    (objects(R(0, 2), R(4, 1)), 6, 2),
    (objects(R(0, 2), R(1, 2)), 8, 3),
]


@pytest.mark.parametrize("axes, values, masks", SHORT_MASKS)
def test_masks_shorter_than_the_axes(tcp, tcp_sim, axis_block, axes, values, masks):
    masks = np.full(masks, 7, dtype=np.uint64)
    refused_with(EC.BufferTooSmall, tcp.ParamBlockFetchChangedAxisParam, axis_block, axes, np.zeros(values), masks)
    assert tcp_sim.journal() == []
    assert (masks == 7).all()


@pytest.mark.parametrize("axes, values, masks", SHORT_MASKS)
def test_masks_as_long_as_the_axes(tcp, tcp_sim, axis_block, axes, values, masks):
    # One more than was too short: exactly one mask per axis is written.
    out = np.full(masks + 2, 7, dtype=np.uint64)
    tcp.ParamBlockFetchChangedAxisParam(axis_block, axes, np.zeros(values), out[:masks + 1])
    assert (out[:masks + 1] == 2**64 - 1).all() and out[masks + 1] == 7
    assert journaled_forms(tcp_sim) == ["ParamBlockFetchChangedAxisParam"]


@pytest.mark.parametrize("values, masks", [
    (np.zeros(2), []),  # the numpy form does not copy a list, where the masks would be lost
    (np.zeros(2), [0]),
    ([0.0, 0.0], np.zeros(1, dtype=np.uint64)),  # nor the list form an array
    (np.zeros(2), np.zeros(1, dtype=np.int64)),  # nor either another element type
])
def test_masks_and_values_of_two_forms_mixed(tcp, tcp_sim, axis_block, values, masks):
    with pytest.raises(TypeError):
        tcp.ParamBlockFetchChangedAxisParam(axis_block, R(0, 1), values, masks)
    assert tcp_sim.journal() == []


# Axes outside 0 to 63 are refused before anything is written; a range is
# checked as a whole, without laying out its axes. Each call takes its
# outputs from (values, masks, value list, mask list).
NO_SUCH_AXES = [
    lambda c, b, v, m, vl, ml: c.ParamBlockFetchAllAxisParam(b, -1, v),
    lambda c, b, v, m, vl, ml: c.ParamBlockFetchChangedAxisParam(b, 64, vl),
    lambda c, b, v, m, vl, ml: c.ParamBlockFetchAllAxisParam(b, R(63, 2), v),
    lambda c, b, v, m, vl, ml: c.ParamBlockFetchChangedAxisParam(b, R(4294967295, 1), v, m),
    lambda c, b, v, m, vl, ml: c.ParamBlockFetchChangedAxisParam(b, R(64, 1), vl, ml),
    lambda c, b, v, m, vl, ml: c.ParamBlockFetchChangedAxisParam(b, np.array([0, 64], dtype=np.int32), v, m),
    lambda c, b, v, m, vl, ml: c.ParamBlockFetchAllAxisParam(b, np.array([-2**31], dtype=np.int32), v),
    lambda c, b, v, m, vl, ml: c.ParamBlockFetchChangedAxisParam(b, [3, -1], vl, ml),
    lambda c, b, v, m, vl, ml: c.ParamBlockFetchAllAxisParam(b, objects(R(0, 1), R(4294967295, 4294967295)), v),
    lambda c, b, v, m, vl, ml: c.ParamBlockFetchAllAxisParam(b, [R(0, 4294967295)], vl),
    lambda c, b, v, m, vl, ml: c.ParamBlockFetchChangedAxisParam(b, [R(1, 1), R(60, 5)], vl, ml),
]


@pytest.mark.parametrize("fetch", NO_SUCH_AXES)
def test_axes_that_do_not_exist(tcp, tcp_sim, axis_block, fetch):
    values, masks = np.full(4, 5.0), np.full(2, 7, dtype=np.uint64)
    value_list, mask_list = [5.0], [7]
    refused_with(EC.ControllerError_INVALID_AXIS_NUM, fetch, tcp, axis_block, values, masks, value_list, mask_list)
    assert (values == 5.0).all() and (masks == 7).all()
    assert (value_list, mask_list) == ([5.0], [7])
    assert len(tcp_sim.journal()) == 1


# A block of two axis parameters, fetched for two axes or one: the values
# array must hold all of them.
@pytest.mark.parametrize("fetch, needed", [
    (lambda c, b, a: c.ParamBlockFetchAllAxisParam(b, R(0, 2), a), 4),
    (lambda c, b, a: c.ParamBlockFetchAllAxisParam(b, np.array([0, 1], dtype=np.int32), a), 4),
    (lambda c, b, a: c.ParamBlockFetchAllAxisParam(b, objects(R(0, 1), R(1, 1)), a), 4),
    (lambda c, b, a: c.ParamBlockFetchChangedAxisParam(b, R(0, 2), a, np.zeros(2, dtype=np.uint64)), 4),
    (lambda c, b, a: c.ParamBlockFetchChangedAxisParam(b, 0, a), 2),
    (lambda c, b, a: c.ParamBlockFetchAllAxisParam(b, 0, a), 2),
])
def test_values_array_too_small_for_the_block(tcp, tcp_sim, axis_block, fetch, needed):
    values = np.full(needed + 1, 5.0)
    fetch(tcp, axis_block, values[:needed])
    assert values[needed] == 5.0
    values[:] = 5.0
    refused_with(EC.BufferTooSmall, fetch, tcp, axis_block, values[:needed - 1])
    assert (values == 5.0).all()


# Outputs that cannot take the values are refused before the operation runs:
# a read-only array with ValueError, an array of another element type (where
# the values would only reach a converted copy) with TypeError.
def _outputs(conn):
    vr = conn.ParamBlockDefineVr([0, 1])
    axes = conn.ParamBlockDefineAxis(["SPEED"])
    io = conn.ParamBlockDefineIO([R(0, 64)])
    return [
        (lambda a: conn.ParamBlockFetchAllVr(vr, a), np.float64),
        (lambda a: conn.ParamBlockFetchChangedVr(vr, a), np.float64),
        (lambda a: conn.ParamBlockFetchAllAxisParam(axes, R(0, 2), a), np.float64),
        (lambda a: conn.ParamBlockFetchChangedAxisParam(axes, R(0, 2), a, np.zeros(2, dtype=np.uint64)), np.float64),
        (lambda a: conn.ParamBlockFetchChangedAxisParam(axes, R(0, 2), np.zeros(2), a), np.uint64),
        (lambda a: conn.ParamBlockFetchAllIO(io, True, a), np.uint64),
        (lambda a: conn.ParamBlockFetchChangedIO(io, False, a), np.uint64),
    ]


@pytest.mark.parametrize("which", range(7))
def test_read_only_outputs(tcp, tcp_sim, which):
    fetch, dtype = _outputs(tcp)[which]
    tcp_sim.clear()
    out = np.full(2, 3, dtype=dtype)
    out.flags.writeable = False
    with pytest.raises(ValueError, match="array is not writeable"):
        fetch(out)
    assert tcp_sim.journal() == []


@pytest.mark.parametrize("which", range(7))
@pytest.mark.parametrize("dtype", [np.float32, np.int64, np.uint32])
def test_outputs_of_another_element_type_refused(tcp, tcp_sim, which, dtype):
    fetch, _ = _outputs(tcp)[which]
    tcp_sim.clear()
    out = np.full(2, 3, dtype=dtype)
    with pytest.raises(TypeError):
        fetch(out)
    assert out.tolist() == [3, 3]
    assert tcp_sim.journal() == []


def test_two_dimensional_values_are_one_run(tcp, tcp_sim):
    block = tcp.ParamBlockDefineVr(np.arange(12, dtype=np.uint32).reshape(3, 4))
    values = np.full((3, 4), 9.0)
    tcp_sim.clear()
    tcp.ParamBlockFetchAllVr(block, values)
    assert tcp_sim.journal() == [f"ParamBlockFetchAllVr({block}, [{', '.join(['9.0'] * 12)}], 12)"]


# Which form a call reaches: arguments of the wrong kind go on to the next.
FORM_CHOICE = [
    (lambda c, b: c.ParamBlockDefineAxis(np.array(["SPEED"])), "ParamBlockDefineAxis/1"),
    (lambda c, b: c.ParamBlockDefineAxis(("SPEED",)), "ParamBlockDefineAxis/2"),
    (lambda c, b: c.ParamBlockDefineIO(objects(R(0, 1))), "ParamBlockDefineIO/1"),
    (lambda c, b: c.ParamBlockDefineIO((R(0, 1),)), "ParamBlockDefineIO/2"),
    (lambda c, b: c.ParamBlockFetchAllAxisParam(b[0], [R(0, 1)], []), "ParamBlockFetchAllAxisParam/8"),
    (lambda c, b: c.ParamBlockFetchAllAxisParam(b[0], [0], []), "ParamBlockFetchAllAxisParam/6"),
    (lambda c, b: c.ParamBlockFetchAllAxisParam(b[0], np.array([0], dtype=np.int32), np.zeros(1)),
     "ParamBlockFetchAllAxisParam/5"),
    (lambda c, b: c.ParamBlockFetchAllAxisParam(b[0], objects(R(0, 1)), np.zeros(1)), "ParamBlockFetchAllAxisParam/7"),
    (lambda c, b: c.ParamBlockFetchChangedAxisParam(b[0], R(0, 1), [], []), "ParamBlockFetchChangedAxisParam/4"),
    (lambda c, b: c.ParamBlockFetchChangedAxisParam(b[0], [R(0, 1)], [], []), "ParamBlockFetchChangedAxisParam/8"),
    (lambda c, b: c.ParamBlockFetchChangedAxisParam(b[0], [1], [], []), "ParamBlockFetchChangedAxisParam/6"),
    (lambda c, b: c.ParamBlockFetchAllIO(b[1], True, []), "ParamBlockFetchAllIO/1"),
    (lambda c, b: c.ParamBlockFetchAllIO(b[1], True, np.zeros(1, dtype=np.uint64)), "ParamBlockFetchAllIO/2"),
    (lambda c, b: c.ParamBlockFetchAllIO(b[1], True, np.zeros(4, dtype=np.uint64)[::2]), "ParamBlockFetchAllIO/2"),
    (lambda c, b: c.ParamBlockFetchChangedIO(b[1], True, np.zeros(1, dtype=np.uint64)), "ParamBlockFetchChangedIO/2"),
]


@pytest.mark.parametrize("call, key", FORM_CHOICE)
def test_form_choice(tcp, tcp_sim, call, key):
    blocks = tcp.ParamBlockDefineAxis(["SPEED"]), tcp.ParamBlockDefineIO([R(0, 64)])
    tcp_sim.clear()
    # Each form is told apart by failing it alone.
    tcp_sim.fail_next(key, int(EC.Timeout))
    with pytest.raises(vz.VornConnectionError) as info:
        call(tcp, blocks)
    assert info.value.args[1] == EC.Timeout
    assert len(tcp_sim.journal()) == 1


@pytest.mark.parametrize("call", [
    lambda c: c.ParamBlockDefineAxis(["SPEED", 1]),
    lambda c: c.ParamBlockDefineAxis("SPEED"),
    lambda c: c.ParamBlockDefineAxis([None]),
    lambda c: c.ParamBlockDefineSystem(np.array([1, 2])),
    lambda c: c.ParamBlockDefineProgVar("MAIN", 3, ["A", b"B", 3]),
    lambda c: c.ParamBlockDefineIO([R(0, 1), (0, 1)]),
    lambda c: c.ParamBlockDefineIO(R(0, 1)),
    lambda c: c.ParamBlockDefineVr([-1]),
    lambda c: c.ParamBlockDefineVr([2**32]),
    lambda c: c.ParamBlockDefineVr(np.array([-1], dtype=np.int32)),
    lambda c: c.ParamBlockDefineVr(np.array([1.5])),
    lambda c: c.ParamBlockAppendVr([1], 2**31),
    lambda c: c.ParamBlockFetchAllVr(1, ["x"]),
    lambda c: c.ParamBlockFetchAllAxisParam(1, [R(0, 1), 2], []),
    lambda c: c.ParamBlockFetchChangedIO(1, True, [-1]),
    lambda c: c.ParamBlockFetchAllIO(1, True, np.zeros(1)),
    lambda c: c.ParamBlockFetchAllIO(1, True, np.zeros(1, dtype=np.int64)),
    lambda c: c.ParamBlockFetchChangedIO(1, True, np.zeros(1, dtype=np.int32)),
    lambda c: c.ParamBlockFetchChangedIO(1, True, (0,)),
    lambda c: c.ParamBlockFetchAllProgVar(1, np.array(["A"])),
    lambda c: c.ParamBlockFetchAllProgVar(1, [1]),
    lambda c: c.ParamBlockDelete(arg0=1),
])
def test_arguments_no_form_takes(tcp, tcp_sim, call):
    with pytest.raises(TypeError):
        call(tcp)
    assert tcp_sim.journal() == []


# List forms: the caller's list receives what the operation wrote, in place,
# starting from the caller's elements.
def test_list_forms_fill_the_callers_list(tcp, tcp_sim):
    vr = tcp.ParamBlockDefineVr([0, 1, 2])
    io = tcp.ParamBlockDefineIO([R(0, 64), R(100, 65)])
    for fetch, start, expected in [
        (lambda v: tcp.ParamBlockFetchAllVr(vr, v), [9.0] * 5, [0.0, 0.0, 0.0]),
        (lambda v: tcp.ParamBlockFetchAllVr(vr, v), [], [0.0, 0.0, 0.0]),
        # Nothing changed since: the caller's elements stay.
        (lambda v: tcp.ParamBlockFetchChangedVr(vr, v), [1.0, 2.0, 3.0], [1.0, 2.0, 3.0]),
        (lambda v: tcp.ParamBlockFetchAllIO(io, True, v), [5], [0, 0, 0]),
    ]:
        values = list(start)
        alias = values
        fetch(values)
        assert alias is values and values == expected


def test_a_failed_fetch_leaves_the_list(tcp, tcp_sim):
    vr = tcp.ParamBlockDefineVr([0, 1])
    values = [4.0]
    tcp_sim.fail_next("ParamBlockFetchAllVr/2", int(EC.Timeout))
    refused_with(EC.Timeout, tcp.ParamBlockFetchAllVr, vr, values)
    assert values == [4.0]


# ---- the connection classes and a released connection -----------------------------------

@pytest.mark.parametrize("class_name, type_name, _", CONNECTION_CLASSES)
def test_each_connection_class(sims, class_name, type_name, _):
    sim = standin(type_name)
    with getattr(vz, class_name)() as conn:
        block = prog_block(conn, sim, [("X", "uint64", 2**64 - 1)])
        sim.clear()
        conn.ParamBlockFetchAllProgVar(block, [])
        assert conn.ParamBlockGetProgUInt64Value(block, 0) == 2**64 - 1
        assert sim.journal() == [f'ParamBlockFetchAllProgVar({block}, [])',
                                 f"ParamBlockGetProgUInt64Value({block}, 0)"]


def _released_calls():
    """One call per form, with arguments the form takes."""
    u32, f64, u64, i32 = (np.zeros(1, dtype=t) for t in (np.uint32, np.float64, np.uint64, np.int32))
    r = vz.Range(0, 1)
    return [
        ("ParamBlockDefineVr", (u32,)), ("ParamBlockDefineVr", ([1],)),
        ("ParamBlockAppendVr", (u32, 1)), ("ParamBlockAppendVr", ([1], 1)),
        ("ParamBlockDefineTable", (u32,)), ("ParamBlockDefineTable", ([1],)),
        ("ParamBlockAppendTable", (u32, 1)), ("ParamBlockAppendTable", ([1], 1)),
        ("ParamBlockDefineAxis", (["A"],)), ("ParamBlockAppendAxis", (["A"], 1)),
        ("ParamBlockDefineSystem", (["A"],)), ("ParamBlockAppendSystem", (["A"], 1)),
        ("ParamBlockDefineProgVar", ("P", 1, ["A"])), ("ParamBlockAppendProgVar", ("P", 1, ["A"], 1)),
        ("ParamBlockDefineIO", ([r],)), ("ParamBlockAppendIO", ([r], 1)),
        ("ParamBlockDelete", (1,)), ("ParamBlockDeleteAll", ()),
        ("ParamBlockFetchChangedVr", (1, f64)), ("ParamBlockFetchChangedVr", (1, [])),
        ("ParamBlockFetchChangedTable", (1, f64)), ("ParamBlockFetchChangedTable", (1, [])),
        ("ParamBlockFetchChangedAxisParam", (1, 0, f64)), ("ParamBlockFetchChangedAxisParam", (1, 0, [])),
        ("ParamBlockFetchChangedAxisParam", (1, r, [], [])), ("ParamBlockFetchChangedAxisParam", (1, [0], [], [])),
        ("ParamBlockFetchChangedAxisParam", (1, [r], [], [])),
        ("ParamBlockFetchChangedSystem", (1, f64)), ("ParamBlockFetchChangedSystem", (1, [])),
        ("ParamBlockFetchChangedProgVar", (1, [])),
        ("ParamBlockFetchAllVr", (1, f64)), ("ParamBlockFetchAllVr", (1, [])),
        ("ParamBlockFetchAllTable", (1, f64)), ("ParamBlockFetchAllTable", (1, [])),
        ("ParamBlockFetchAllAxisParam", (1, 0, f64)), ("ParamBlockFetchAllAxisParam", (1, 0, [])),
        ("ParamBlockFetchAllAxisParam", (1, r, f64)), ("ParamBlockFetchAllAxisParam", (1, r, [])),
        ("ParamBlockFetchAllAxisParam", (1, i32, f64)), ("ParamBlockFetchAllAxisParam", (1, [0], [])),
        ("ParamBlockFetchAllAxisParam", (1, [r], [])),
        ("ParamBlockFetchAllSystem", (1, f64)), ("ParamBlockFetchAllSystem", (1, [])),
        ("ParamBlockFetchAllProgVar", (1, [])),
        ("ParamBlockGetProgDoubleValue", (1, 0)), ("ParamBlockGetProgInt64Value", (1, 0)),
        ("ParamBlockGetProgUInt64Value", (1, 0)), ("ParamBlockGetProgInt32Value", (1, 0)),
        ("ParamBlockGetProgUInt32Value", (1, 0)), ("ParamBlockGetProgBoolValue", (1, 0)),
        ("ParamBlockGetProgStrValue", (1, 0)),
        ("ParamBlockFetchChangedIO", (1, True, [])), ("ParamBlockFetchChangedIO", (1, True, u64)),
        ("ParamBlockFetchAllIO", (1, True, [])), ("ParamBlockFetchAllIO", (1, True, u64)),
    ]


@pytest.mark.parametrize("name, args", _released_calls())
def test_released_connection(tcp, tcp_sim, name, args):
    tcp.__exit__(None, None, None)
    tcp_sim.clear()
    with pytest.raises(vz.VornConnectionError) as excinfo:
        getattr(tcp, name)(*args)
    assert excinfo.value.args == (CONTEXT_TEXT, EC.ConnectionContext)
    assert tcp_sim.journal() == []
