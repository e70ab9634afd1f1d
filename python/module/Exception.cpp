#include "python/module/Exception.h"

#include "python/module/Module.h"
#include "shared/Errors.h"

namespace Vorn::Zentara::Python {

using Shared::ErrorCode;

PyVornConnectionException::~PyVornConnectionException() = default;

const char *PyVornConnectionException::what() const noexcept {
    return Shared::_ErrorString(m_code).data();
}

namespace {

// Held for the process's life: the translator may run until the very end.
PyObject *s_connectionError = nullptr;
PyObject *s_errorCode = nullptr;

// The member of ErrorCode for the code, or the plain int where the
// enumeration has none.
py::object code_object(ErrorCode code) {
    py::int_ value(static_cast<uint64_t>(code));
    PyObject *member = PyObject_CallOneArg(s_errorCode, value.ptr());
    if (member == nullptr) {
        PyErr_Clear();
        return value;
    }
    return py::reinterpret_steal<py::object>(member);
}

void raise_connection_error(const PyVornConnectionException &e) {
    py::tuple args = py::make_tuple(py::str(e.what()), code_object(e.errorCode()));
    PyErr_SetObject(s_connectionError, args.ptr());
}

} // namespace

void register_exception_type(py::module_ &m) {
    if (s_connectionError == nullptr) {
        const std::string qualified = py::str(m.attr("__name__")).cast<std::string>() + ".VornConnectionError";
        s_connectionError = PyErr_NewException(qualified.c_str(), PyExc_Exception, nullptr);
        if (s_connectionError == nullptr) {
            throw py::error_already_set();
        }
    }
    m.attr("VornConnectionError") = py::handle(s_connectionError);
}

void register_exception_translator(py::module_ &m) {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    // The enumeration as registered, not as the module's name finds it later
    // (sys.modules may hold anything by then).
    s_errorCode = py::object(m.attr("ErrorCode")).release().ptr();
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) {
                std::rethrow_exception(p);
            }
        } catch (const PyVornConnectionException &e) {
            raise_connection_error(e);
        }
    });
}

} // namespace Vorn::Zentara::Python
