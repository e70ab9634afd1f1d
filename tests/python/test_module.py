import importlib
import importlib.machinery
import importlib.util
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


def test_loading_under_another_name_fails_as_import_error():
    # A second initialisation in one process would register every type twice;
    # it must fail cleanly and leave the loaded module working.
    spec = importlib.util.spec_from_file_location(
        "vzn_alias.Vorn_Zentara", Vorn_Zentara.__file__,
        loader=importlib.machinery.ExtensionFileLoader("vzn_alias.Vorn_Zentara", Vorn_Zentara.__file__))
    with pytest.raises(ImportError):
        mod = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(mod)
    assert Vorn_Zentara.ErrorCode.NoError == 0
