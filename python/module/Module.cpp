#include "python/module/Module.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "python/module/VersionCheck.h"

namespace Vorn::Zentara::Python {

void define_module(py::module_ &m) {
    m.doc() = "Vorn Zentara";
    register_exception_type(m);
    register_enumerations(m);
    // Translates into ErrorCode members: registered after the enumeration.
    register_exception_translator(m);
    register_records(m);
    register_attributes(m);
    register_connection_classes(m);
}

} // namespace Vorn::Zentara::Python

namespace {

namespace py = pybind11;

// Runs the initialisation once per interpreter: a later import under the same
// name (sys.modules entry removed, importlib.reload) gets the cached module
// from the create step and changes nothing here.
int exec_module(PyObject *pm) {
    try {
        py::detail::ensure_internals();
        auto m = py::reinterpret_borrow<py::module_>(pm);
        if (!py::detail::get_cached_module(m.attr("__spec__").attr("name"))) {
            // The types can be registered once per process: a second
            // registration would fail half-way and take the working
            // registrations of the first one with it. That happens under
            // another module name, or in another interpreter that does not
            // refuse the module itself (one sharing the main one's lock).
            static std::optional<int64_t> s_definedIn;
            const int64_t here = PyInterpreterState_GetID(PyInterpreterState_Get());
            if (s_definedIn && *s_definedIn != here) {
                throw std::runtime_error("Vorn_Zentara cannot be loaded into more than one interpreter");
            }
            if (s_definedIn) {
                throw std::runtime_error("Vorn_Zentara is already initialised in this process under another name");
            }
            Vorn::Zentara::Python::define_module(m);
            s_definedIn = here;
            py::detail::cache_completed_module(m);
        }
        return 0;
    } catch (py::error_already_set &e) {
        py::raise_from(e, PyExc_ImportError, "initialization failed");
    } catch (const std::exception &e) {
        py::set_error(PyExc_ImportError, e.what());
    }
    return -1;
}

} // namespace

extern "C" PYBIND11_EXPORT PyObject *PyInit_Vorn_Zentara();

extern "C" PYBIND11_EXPORT PyObject *PyInit_Vorn_Zentara() {
    if (auto mismatch = Vorn::Zentara::Python::python_version_mismatch(Py_GetVersion())) {
        PyErr_SetString(PyExc_ImportError, mismatch->c_str());
        return nullptr;
    }
    try {
        py::detail::ensure_internals();
        // No Py_mod_gil slot: the module needs the GIL.
        static py::detail::slots_array slots =
            py::detail::init_slots(&exec_module, py::multiple_interpreters::not_supported());
        static PyModuleDef def{PyModuleDef_HEAD_INIT,
                               "Vorn_Zentara",
                               nullptr,
                               0,
                               nullptr,
                               slots.data(),
                               nullptr,
                               nullptr,
                               nullptr};
        return PyModuleDef_Init(&def);
    } catch (py::error_already_set &e) {
        py::raise_from(e, PyExc_ImportError, "initialization failed");
    } catch (const std::exception &e) {
        py::set_error(PyExc_ImportError, e.what());
    }
    return nullptr;
}
