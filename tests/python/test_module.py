import ctypes
import importlib
import importlib.machinery
import importlib.util
import os
import sys

import pytest

import Vorn_Zentara


def test_module_doc_and_version_attributes():
    assert Vorn_Zentara.__doc__ == "Vorn Zentara"
    v = Vorn_Zentara.ApiVersion
    assert (v.major, v.minor, v.patch, v.build) == (1, 2, 1, 1196)
    assert Vorn_Zentara.ApiVersionStr == "1.2.1-rc1+b8ba2783"


def test_second_import_returns_the_same_module():
    before = sys.modules.pop("Vorn_Zentara")
    try:
        again = importlib.import_module("Vorn_Zentara")
        assert again is before
        assert again.VornConnectionError is before.VornConnectionError
        assert again.ErrorCode is before.ErrorCode
    finally:
        sys.modules["Vorn_Zentara"] = before


def test_reload_changes_nothing():
    error_type = Vorn_Zentara.VornConnectionError
    version = Vorn_Zentara.ApiVersion
    assert importlib.reload(Vorn_Zentara) is Vorn_Zentara
    assert Vorn_Zentara.VornConnectionError is error_type
    # define_module did not run again: the attribute is still the old record.
    assert Vorn_Zentara.ApiVersion is version


def test_api_version_attribute_is_its_own_record():
    v = Vorn_Zentara.ApiVersion
    old = v.major
    try:
        v.major = 7
        assert Vorn_Zentara.ApiVersion.major == 7
    finally:
        v.major = old


class NamelessSpec:
    name = None


def test_create_step_refuses_a_spec_without_a_name():
    # The import system checks names before the create step runs, so call the
    # module definition's create slot directly, as CPython 3.14 lays it out:
    # PyModuleDef_Base (40 bytes), m_name, m_doc, m_size, m_methods, m_slots.
    lib = ctypes.PyDLL(Vorn_Zentara.__file__)
    lib.PyInit_Vorn_Zentara.restype = ctypes.c_void_p
    definition = lib.PyInit_Vorn_Zentara()
    slots = ctypes.c_void_p.from_address(definition + 72).value

    class Slot(ctypes.Structure):
        _fields_ = [("slot", ctypes.c_int), ("value", ctypes.c_void_p)]

    listed = [(Slot.from_address(slots + 16 * i).slot, Slot.from_address(slots + 16 * i).value) for i in range(4)]
    # create, exec, multiple interpreters "not supported" (0), the end; no GIL
    # slot, so the module needs the GIL.
    assert [s for s, _ in listed] == [1, 2, 3, 0]
    assert listed[2][1] is None
    first = Slot.from_address(slots)
    create = ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.py_object, ctypes.c_void_p)(first.value)
    with pytest.raises(ImportError, match="^module spec is missing a name$"):
        create(NamelessSpec(), definition)

    class Spec:
        name = "Vorn_Zentara"

    # A spec of the name already initialised gets the cached module back.
    assert create(Spec(), definition) is Vorn_Zentara


def test_second_initialisation_reports_an_import_error_with_the_reason():
    spec = importlib.util.spec_from_file_location(
        "vzn_other.Vorn_Zentara", Vorn_Zentara.__file__,
        loader=importlib.machinery.ExtensionFileLoader("vzn_other.Vorn_Zentara", Vorn_Zentara.__file__))
    with pytest.raises(ImportError) as excinfo:
        mod = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(mod)
    # Refused before any registration, so the loaded module keeps working.
    assert str(excinfo.value) == "Vorn_Zentara is already initialised in this process under another name"
    assert Vorn_Zentara.VornConnectionError is not None
    with Vorn_Zentara.VornConnectionKORVAT() as c:
        pass
    with pytest.raises(Vorn_Zentara.VornConnectionError) as err:
        c.OpenConnection()
    assert err.value.args[1] is Vorn_Zentara.ErrorCode.ConnectionContext


def test_subinterpreters_refuse_the_module():
    interpreters = pytest.importorskip("concurrent.interpreters")
    interp = interpreters.create()
    try:
        with pytest.raises(interpreters.ExecutionFailed, match="does not support loading in subinterpreters"):
            interp.exec("import Vorn_Zentara")
    finally:
        interp.close()


def test_legacy_subinterpreter_is_refused_with_its_reason():
    # An interpreter sharing the main one's lock: CPython lets the module's
    # initialisation run there, and the module refuses.
    interpreters = pytest.importorskip("_interpreters")
    interp = interpreters.create(interpreters.new_config("legacy"))
    try:
        failure = interpreters.exec(
            interp, f"import sys; sys.path.insert(0, {os.path.dirname(Vorn_Zentara.__file__)!r}); import Vorn_Zentara")
    finally:
        interpreters.destroy(interp)
    assert failure is not None
    assert failure.type.__name__ == "ImportError"
    assert failure.msg == "Vorn_Zentara cannot be loaded into more than one interpreter"
    # The main interpreter's module keeps working.
    with Vorn_Zentara.VornConnectionKORVAT() as c:
        assert c.GetConnectionType() is Vorn_Zentara.ConnectionType.KORVAT
