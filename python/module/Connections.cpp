#include <chrono>
#include <thread>

#include <pybind11/eval.h>
#include <pybind11/functional.h>
#include <pybind11/stl.h>

#include "python/module/Module.h"
#include "python/module/ThreadMarks.h"
#include "python/module/Wrapper.h"
#include "python/operations/Operations.h"
#include "shared/ConnectionFactory.h"

namespace Vorn::Zentara::Python {

using namespace Shared;

void PyVornConnectionWrapper::CreateConnection(EventCallback &&eventCallback, ConnectionType type) {
    // The directory of the module's own file, whatever name the caller
    // imported it under, evaluated where the constructor was called from.
    py::object globals = py::reinterpret_steal<py::object>(PyEval_GetFrameGlobals());
    if (!globals) {
        if (PyErr_Occurred()) {
            throw py::error_already_set();
        }
        globals = py::module_::import("__main__").attr("__dict__");
    }
    py::object directory =
        py::eval("__import__(\"os\").path.dirname(__import__(\"Vorn_Zentara\").__file__)", globals, globals);
    const std::string_view dir = directory.cast<std::string_view>();
    const ErrorCode result =
        ConnectionFactory::Create(type, marked_callback(std::move(eventCallback), this, m_inFlight), m_connection, dir);
    if (result != ErrorCode::NoError) {
        throw PyVornConnectionException(result);
    }
}

void PyVornConnectionWrapper::DestroyConnection() {
    if (m_connection == nullptr || m_releasing) {
        throw PyVornConnectionException(ErrorCode::ConnectionContext);
    }
    // Asked for from inside one of this connection's operations or callbacks,
    // waiting would never end.
    if (m_inFlight->count > 0 && ThreadMark::isMarked(this)) {
        throw PyVornConnectionException(ErrorCode::ConnectionContext);
    }
    // Operations and callbacks on other threads finish first (new operations
    // are refused meanwhile); they need the GIL to end, so wait without it.
    m_releasing = true;
    struct Releasing {
        bool &flag;
        ~Releasing() { flag = false; }
    } releasing{m_releasing};
    while (m_inFlight->count > 0) {
        py::gil_scoped_release release;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const ErrorCode result = ConnectionFactory::Destroy(m_connection);
    if (result != ErrorCode::NoError) {
        throw PyVornConnectionException(result);
    }
}

PyVornConnectionWrapperTCP::PyVornConnectionWrapperTCP(EventCallback eventCallback, std::string_view hostName,
                                                       uint16_t port) {
    InitTcp(std::move(eventCallback), hostName, port);
}

void PyVornConnectionWrapperTCP::InitTcp(EventCallback &&eventCallback, std::string_view hostName, uint16_t port) {
    CreateConnection(std::move(eventCallback), ConnectionType::TCP);
    // What these answer does not decide the construction.
    ITcpSettings *tcp = m_connection;
    if (!hostName.empty()) {
        (void)tcp->SetTcpHostName(hostName);
    }
    if (port != 0) {
        (void)tcp->SetTcpPort(port);
    }
}

PyVornConnectionWrapperKORVAT::PyVornConnectionWrapperKORVAT(EventCallback eventCallback) {
    InitKORVAT(std::move(eventCallback));
}

void PyVornConnectionWrapperKORVAT::InitKORVAT(EventCallback &&eventCallback) {
    CreateConnection(std::move(eventCallback), ConnectionType::KORVAT);
}

PyVornConnectionWrapperZeph6::PyVornConnectionWrapperZeph6(EventCallback eventCallback) {
    InitZeph6(std::move(eventCallback));
}

void PyVornConnectionWrapperZeph6::InitZeph6(EventCallback &&eventCallback) {
    CreateConnection(std::move(eventCallback), ConnectionType::ZEPH6);
}

void register_connection_classes(py::module_ &m) {
    py::class_<PyVornConnectionWrapper> base(m, "VornConnection");
    // Every method takes its object through SelfRef, which also refuses an
    // object whose constructor never ran (made by __new__ alone).
    base.def("__exit__",
             [](SelfRef<PyVornConnectionWrapper> self, const std::optional<py::type> &excType, const py::object &,
                const py::object &) {
                 self.p->DestroyConnection();
                 return !excType.has_value();
             })
        .def("__enter__", [](py::object self) { return self; });
    bind_operations(base);

    py::class_<PyVornConnectionWrapperTCP, PyVornConnectionWrapper>(m, "VornConnectionTCP")
        .def(py::init<EventCallback, std::string_view, uint16_t>(), "Construct TCP context",
             py::arg("eventCallback") = py::none(), py::arg("hostName") = "", py::arg("port") = 0);
    py::class_<PyVornConnectionWrapperKORVAT, PyVornConnectionWrapper>(m, "VornConnectionKORVAT")
        .def(py::init<EventCallback>(), "Construct KORVAT-2 context", py::arg("eventCallback") = py::none());
    py::class_<PyVornConnectionWrapperZeph6, PyVornConnectionWrapper>(m, "VornConnectionZeph6")
        .def(py::init<EventCallback>(), "Construct Zeph6 context", py::arg("eventCallback") = py::none());
}

} // namespace Vorn::Zentara::Python
