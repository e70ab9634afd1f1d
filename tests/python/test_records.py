import enum

import pytest

import Vorn_Zentara as vz

RECORDS = ["VersionInfo", "FileInfo", "DataStreamPacket", "ProgressInfo", "ProcessInfo"]


def test_records_registered_in_order_after_the_enumerations():
    names = list(vz.__dict__)
    positions = [names.index(n) for n in RECORDS + ["Range"]]
    assert positions == sorted(positions)
    assert names.index("FileExistsFlags") < positions[0]
    assert positions[-1] < names.index("ApiVersion") < names.index("ApiVersionStr")


@pytest.mark.parametrize("name", RECORDS)
def test_records_cannot_be_constructed(name):
    with pytest.raises(TypeError, match="No constructor defined!"):
        getattr(vz, name)()


@pytest.mark.parametrize("name", RECORDS + ["Range"])
def test_records_have_no_doc_and_take_no_new_attributes(name):
    cls = getattr(vz, name)
    assert cls.__doc__ is None
    obj = vz.Range() if name == "Range" else vz.ApiVersion if name == "VersionInfo" else None
    if obj is not None:
        with pytest.raises(AttributeError):
            obj.extra = 1


def test_range_constructor_defaults_and_fields():
    r = vz.Range(3, 4)
    assert (r.start, r.count) == (3, 4)
    r = vz.Range()
    assert (r.start, r.count) == (0, 0)
    r = vz.Range(count=9)
    assert (r.start, r.count) == (0, 9)
    with pytest.raises(TypeError):
        vz.Range(-1)
    with pytest.raises(TypeError):
        vz.Range(2**32)


def test_version_info_equality():
    v = vz.ApiVersion
    assert v == v
    assert not (v != v)
    assert v != None  # noqa: E711
    assert not (v == None)  # noqa: E711
    assert v != (1, 2, 1, 1196)
    assert not (v == (1, 2, 1, 1196))


def test_version_info_is_unhashable():
    with pytest.raises(TypeError):
        hash(vz.ApiVersion)


@pytest.mark.parametrize("value, ok", [(0, True), (65535, True), (65536, False), (-1, False), (1.0, False)])
def test_version_info_field_range(value, ok):
    v = vz.ApiVersion
    old = v.major
    try:
        if ok:
            v.major = value
            assert v.major == value
        else:
            with pytest.raises(TypeError):
                v.major = value
            assert v.major == old
    finally:
        v.major = old


FIELDS = {
    "VersionInfo": ["major", "minor", "patch", "build"],
    "FileInfo": ["type", "size", "compiled_size", "autorun_process", "flags"],
    "DataStreamPacket": ["total_length", "packet_number", "packet_count", "data_length"],
    "ProgressInfo": ["total_length", "current_pos", "evt"],
    "ProcessInfo": ["process", "status", "line", "time_millisecond", "cpu_usage"],
    "Range": ["start", "count"],
}


def test_record_fields_are_read_write_properties():
    for cls_name, fields in FIELDS.items():
        cls = getattr(vz, cls_name)
        props = [k for k, v in cls.__dict__.items() if isinstance(v, property)]
        assert props == fields, cls_name
        for f in fields:
            assert cls.__dict__[f].fset is not None


def file_info(raw_type=None):
    """A FileInfo as a connection module hands it over (through the
    test-only probe extension's callback operation)."""
    import _vzn_frame_probe as fp

    probe = fp.ProbeSelf()
    if raw_type is not None:
        probe.set_file_type(raw_type)
    seen = []
    probe.ListFiles(seen.append, 1, False)
    return seen[0]


def test_file_info_enumeration_fields():
    info = file_info()
    assert info.type is vz.FileType.GCode
    assert info.flags == vz.FileFlags.Editable and isinstance(info.flags, vz.FileFlags)
    info.type = vz.FileType.BASIC
    assert info.type is vz.FileType.BASIC
    info.flags = vz.FileFlags.Editable | vz.FileFlags.Autorun
    assert info.flags == 3
    for wrong in (0, 1.0, vz.FileFlags.Editable, None):
        with pytest.raises(TypeError):
            info.type = wrong
    with pytest.raises(TypeError):
        info.flags = 1
    assert info.type is vz.FileType.BASIC


def test_file_info_type_without_member_raises_on_read():
    assert file_info(-1).type is vz.FileType.Undefined
    info = file_info(99)
    with pytest.raises(ValueError):
        info.type
    assert info.size == 100


def test_fields_are_copies_per_crossing():
    a = file_info()
    b = file_info()
    a.size = 7
    assert b.size == 100 and a is not b


class RangeSubclass(vz.Range):
    pass


@pytest.mark.parametrize("cls", [getattr(vz, n) for n in RECORDS + ["Range"]] + [RangeSubclass],
                         ids=RECORDS + ["Range", "RangeSubclass"])
def test_record_made_by_new_alone_is_refused(cls):
    # No native record behind it: its memory would be whatever was there.
    obj = cls.__new__(cls)
    native = next(c for c in cls.__mro__ if c.__module__ == "Vorn_Zentara")
    message = f"^Vorn_Zentara.{native.__name__} object was never constructed$"
    for field in FIELDS[native.__name__]:
        with pytest.raises(TypeError, match=message):
            getattr(obj, field)
        with pytest.raises(TypeError, match=message):
            setattr(obj, field, 1)
        with pytest.raises(TypeError, match=message):
            getattr(obj, field)


@pytest.mark.parametrize("compare", [
    lambda blank: blank == vz.ApiVersion,
    lambda blank: blank != vz.ApiVersion,
    lambda blank: vz.ApiVersion == blank,
    lambda blank: vz.ApiVersion != blank,
    lambda blank: blank == None,  # noqa: E711
], ids=["blank==", "blank!=", "==blank", "!=blank", "blank==None"])
def test_version_info_made_by_new_alone_is_refused_in_comparisons(compare):
    blank = vz.VersionInfo.__new__(vz.VersionInfo)
    with pytest.raises(TypeError, match="^Vorn_Zentara.VersionInfo object was never constructed$"):
        compare(blank)
    assert vz.ApiVersion == vz.ApiVersion
