"""The enumeration classes of Vorn_Zentara against the documented tables."""

import enum

import pytest

import Vorn_Zentara
from enum_tables import ENUMERATIONS, DocStartingWith

KINDS = {"IntEnum": enum.IntEnum, "IntFlag": enum.IntFlag}

# Member counts as the registration table states them, kept apart from the
# member lists so that a row lost from both sides still shows.
MEMBER_COUNTS = {
    "ErrorCode": 307, "EventType": 3, "ConnectionType": 4, "ProgressEvent": 3,
    "Co_ObjectType": 11, "EthercatState": 4, "EthercatStartOption": 4,
    "FileTransferOption": 3, "FileType": 29, "FileFlags": 3, "ConnectMode": 2,
    "PSwitchMode": 4, "PSwitchMultiMode": 6, "CamBoxLinkOptions": 10, "AxisType": 135,
    "AxisMode": 19, "CornerMode": 9, "CornerState": 4, "MotionType": 62, "AxisStatus": 39,
    "RobotStatus": 17, "SyncControl": 12, "RegistMode": 24, "RegistEdge": 2,
    "RegistWindow": 5, "ProcessStatus": 9, "FileExistsFlags": 5,
}

by_enumeration = pytest.mark.parametrize("table", ENUMERATIONS, ids=lambda t: t.name)


def default_class_doc(kind):
    """What Python gives an enumeration class made through the functional API
    when nobody sets its doc (None in 3.14)."""
    return kind("Probe", [("A", 1)]).__doc__


def test_module_exposes_the_enumerations_in_registration_order():
    # Module attributes keep the order in which they were set.
    found = [name for name, value in vars(Vorn_Zentara).items()
             if isinstance(value, type) and issubclass(value, enum.Enum)]
    assert found == [table.name for table in ENUMERATIONS]


@by_enumeration
def test_class_kind_and_module(table):
    cls = getattr(Vorn_Zentara, table.name)
    assert cls.__name__ == table.name
    assert cls.__bases__ == (KINDS[table.kind],)
    assert cls.__module__ == "Vorn_Zentara"


@by_enumeration
def test_enum_doc(table):
    cls = getattr(Vorn_Zentara, table.name)
    if table.doc:
        assert cls.__doc__ == table.doc
    else:
        assert cls.__doc__ == default_class_doc(KINDS[table.kind])


@by_enumeration
def test_members_in_order_with_values(table):
    cls = getattr(Vorn_Zentara, table.name)
    assert [(name, member.value) for name, member in cls.__members__.items()] == \
        [(name, value) for name, value, _ in table.members]
    assert len(cls.__members__) == MEMBER_COUNTS[table.name]
    for member in cls.__members__.values():
        assert type(member) is cls
        assert int(member) == member.value


@by_enumeration
def test_aliases_are_the_first_member_of_their_value(table):
    cls = getattr(Vorn_Zentara, table.name)
    first_of_value = {}
    for name, value, _ in table.members:
        first = first_of_value.setdefault(value, name)
        assert cls.__members__[name] is cls.__members__[first], name
        assert cls.__members__[name].name == first
        assert cls(value) is cls.__members__[first]
    # Iteration skips aliases of an IntEnum; of an IntFlag it shows only single bits.
    if table.kind == "IntEnum":
        assert [m.name for m in cls] == list(first_of_value.values())


@by_enumeration
def test_member_docs(table):
    cls = getattr(Vorn_Zentara, table.name)
    wrong = []
    for name, _, doc in table.members:
        member = cls.__members__[name]
        own = vars(member).get("__doc__")
        if doc is None:
            # Nothing of ours: the member shows what its class has.
            ok = "__doc__" not in vars(member) and member.__doc__ == cls.__doc__
        elif isinstance(doc, DocStartingWith):
            ok = doc.matches(own)
        else:
            ok = own == doc
        if not ok:
            wrong.append((name, doc, member.__doc__))
    assert wrong == []


# Expressions evaluated with the module's names in scope.
IDENTITY_CASES = [
    ("FileType(-1)", "FileType.Undefined"),
    ("FileType['EncryptedBASICibrary']", "FileType(13)"),
    ("FileExistsFlags(0)", "FileExistsFlags.NoFile"),
    ("SyncControl(-1)", "SyncControl.WAITING_TO_START"),
    ("MotionType(100)", "MotionType.OPENMOVE_BASE"),
    ("MotionType.OPENMOVE_1", "MotionType.OPENMOVE_BASE"),
    ("AxisType(14)", "AxisType.EncoderOut"),
    ("AxisType.HighestMotionType", "AxisType.EncoderOut"),
    ("AxisType.CAN_Comms", "AxisType.First_Comms"),
    ("AxisType.PWMout_SDin", "AxisType.PWMout_SDFREQin"),
    ("AxisType(200)", "AxisType.SLMvirtual"),
    ("Co_ObjectType(17)", "Co_ObjectType.Real64"),
    ("PSwitchMode.Invert | PSwitchMode.DPOS", "PSwitchMode.Mask"),
    ("PSwitchMultiMode.DPOS | PSwitchMultiMode.TimerMode"
     " | PSwitchMultiMode.NegativeDirection | PSwitchMultiMode.ZOut", "PSwitchMultiMode.Mask"),
]

VALUE_CASES = [
    ("ConnectionType.TCP | ConnectionType.ZEPH6", "ConnectionType", 5),
    ("ConnectionType(8)", "ConnectionType", 8),
    ("CamBoxLinkOptions.LinkMark | CamBoxLinkOptions.LinkThreshold", "CamBoxLinkOptions", 16385),
    ("AxisStatus.CANCEL_LAST_BUFFERED", "AxisStatus", 137438953472),
    ("AxisStatus.LOOKAHEAD_OVERRIDE | AxisStatus.DATUMING", "AxisStatus", 65),
    ("AxisStatus.FE_WARNING", "AxisStatus", 2),
    ("RobotStatus.FE_WARNING", "RobotStatus", 64),
    ("PSwitchMultiMode.Mask", "PSwitchMultiMode", 116),
    ("FileExistsFlags.HasFileOpenForReadingAndWriting", "FileExistsFlags", -4),
    ("getattr(FileType, '__Size')", "FileType", 27),
    ("FileType['EncryptedBASICibrary']", "FileType", 13),
    ("ErrorCode.ConnectionContext", "ErrorCode", 0x8100000004),
    ("ErrorCode.BadArgument", "ErrorCode", 0x10000000C),
    ("ErrorCode._ApiLast", "ErrorCode", 0x8100000019),
    ("ErrorCode.Project", "ErrorCode", 0x100000019),
    ("ErrorCode.ControllerError_INVALID_FIRMWARE_VERSION", "ErrorCode", 0x400000000 | 285),
]

NO_MEMBER_CASES = [
    ("EventType", 3),
    ("MotionType", 17),
    ("AxisType", 130),
    ("Co_ObjectType", 0),
    ("ErrorCode", 0x100000009),  # API number 9 has no member
]


def evaluate(expression):
    return eval(expression, dict(vars(Vorn_Zentara)))


@pytest.mark.parametrize("expression, expected", IDENTITY_CASES, ids=[c[0] for c in IDENTITY_CASES])
def test_lookup_yields_the_member(expression, expected):
    assert evaluate(expression) is evaluate(expected)


@pytest.mark.parametrize("expression, cls_name, value", VALUE_CASES, ids=[c[0] for c in VALUE_CASES])
def test_value_and_class(expression, cls_name, value):
    result = evaluate(expression)
    assert type(result) is getattr(Vorn_Zentara, cls_name)
    assert result == value


@pytest.mark.parametrize("cls_name, value", NO_MEMBER_CASES, ids=[c[0] for c in NO_MEMBER_CASES])
def test_intenum_refuses_a_value_without_member(cls_name, value):
    with pytest.raises(ValueError):
        getattr(Vorn_Zentara, cls_name)(value)


def test_error_code_members_are_distinct():
    ErrorCode = Vorn_Zentara.ErrorCode
    assert len(ErrorCode.__members__) == len(list(ErrorCode)) == 307
    assert ErrorCode._ApiLast is not ErrorCode.Project


@pytest.mark.parametrize("name", ["NONE", "BASIC", "TCP"])
def test_members_stay_inside_their_class(name):
    assert not hasattr(Vorn_Zentara, name)
