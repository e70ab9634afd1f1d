// Scope.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

using namespace Shared;
using Frame::general;
using Frame::overload;

using Names = const std::string_view *;

// Registers SCOPE control on the Python connection class. The four ScopeOn forms share one Python
// name, and each overload<...> picks one IConnection::ScopeOn signature by its parameter types.
void bind_scope(ConnectionClass &cls) {
    Frame::def(cls, "ScopeOff", general<&IConnection::ScopeOff>(), "Disable SCOPE.");
    Frame::def(cls, "ScopeOn", general<overload<>(&IConnection::ScopeOn)>(), "Enable SCOPE with previous settings.");
    Frame::def(cls, "ScopeOn", general<overload<uint32_t>(&IConnection::ScopeOn)>(),
               "Enable SCOPE with previous settings and new capture period.");
    // The configuring forms take any sequence of texts.
    Frame::def(cls, "ScopeOn",
               general<overload<uint32_t, uint32_t, uint32_t, Names, uint32_t>(&IConnection::ScopeOn)>(),
               "Enable SCOPE and configure for capture to TABLE range.");
    // This form differs from the TABLE form only by the string_view in second place.
    Frame::def(cls, "ScopeOn",
               general<overload<uint32_t, std::string_view, uint32_t, uint32_t, Names, uint32_t>(
                   &IConnection::ScopeOn)>(),
               "Enable SCOPE and configure for capture to FIFO.");
    // rearm defaults to false, so Python can call Trigger() with no arguments.
    Frame::def(cls, "Trigger", general<&IConnection::Trigger>(),
               "Starts a previously set up SCOPE command. This allows you to manually start the scope capture.",
               py::arg("rearm") = false);
}

} // namespace Vorn::Zentara::Python
