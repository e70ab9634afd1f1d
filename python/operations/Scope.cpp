// Scope.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

using namespace Shared;
using Frame::general;

void bind_scope(ConnectionClass &cls) {
    cls.def("ScopeOff", general<&IConnection::ScopeOff>(), "Disable SCOPE.");
    cls.def("ScopeOn", general<py::overload_cast<>(&IConnection::ScopeOn)>(), "Enable SCOPE with previous settings.");
    cls.def("ScopeOn", general<py::overload_cast<uint32_t>(&IConnection::ScopeOn)>(),
            "Enable SCOPE with previous settings and new capture period.");
    cls.def("ScopeOn",
            general<py::overload_cast<uint32_t, uint32_t, uint32_t, const std::string_view *, uint32_t>(
                &IConnection::ScopeOn)>(),
            "Enable SCOPE and configure for capture to TABLE range.");
    cls.def("ScopeOn",
            general<py::overload_cast<uint32_t, std::string_view, uint32_t, uint32_t, const std::string_view *,
                                      uint32_t>(&IConnection::ScopeOn)>(),
            "Enable SCOPE and configure for capture to FIFO.");
    cls.def("Trigger", general<&IConnection::Trigger>(),
            "Starts a previously set up SCOPE command. This allows you to manually start the scope capture.",
            py::arg("rearm") = false);
}

} // namespace Vorn::Zentara::Python
