#include "python/module/Exception.h"

#include "python/module/Module.h"
#include "shared/Errors.h"

namespace Vorn::Zentara::Python {

PyVornConnectionException::~PyVornConnectionException() = default;

const char *PyVornConnectionException::what() const noexcept {
    return Shared::_ErrorString(m_code).data();
}

namespace {

// Held for the process's life: the translator may run until the very end.
PyObject *s_connectionError = nullptr;

void raise_connection_error(const PyVornConnectionException &e) {
    const auto code = e.errorCode();
    py::object member;
    try {
        member = py::cast(code);
    } catch (py::error_already_set &) {
        // A code without a member of ErrorCode still reaches Python, as a
        // plain int, so that the caller can tell failures apart.
        member = py::int_(static_cast<uint64_t>(code));
    }
    py::tuple args = py::make_tuple(py::str(e.what()), member);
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

void register_exception_translator() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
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
