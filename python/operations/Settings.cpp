// Connection settings, state and commands.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

using namespace Shared;
using Frame::general;

// Binds TCP settings, connection state, version info and open/close on the Python connection
// class. The ITcpSettings accessors go through general<> just as the IConnection ones do, since
// IConnection derives from ITcpSettings.
void bind_settings(ConnectionClass &cls) {
    // In C++ the TCP getters return an ErrorCode and hand the value back through a trailing
    // pointer, while the setters take the value directly.
    Frame::def(cls, "SetTcpHostName", general<&ITcpSettings::SetTcpHostName>(),
               "Set host name or IP to connection object. Valid only for TCP connection");
    Frame::def(cls, "GetTcpHostName", general<&ITcpSettings::GetTcpHostName>(),
               "Get current host name or IP of connection object. Valid only for TCP connection");
    Frame::def(cls, "SetTcpPort", general<&ITcpSettings::SetTcpPort>(),
               "Set TCP port to connection object. Valid only for TCP connection.");
    Frame::def(cls, "GetTcpPort", general<&ITcpSettings::GetTcpPort>(),
               "Get current TCP port from connection object. Valid only for TCP connection.");
    Frame::def(cls, "SetTcpCommandTimeout", general<&ITcpSettings::SetTcpCommandTimeout>(),
               "Set new timeout for command execution. Valid only for TCP connection.");
    Frame::def(cls, "GetTcpCommandTimeout", general<&ITcpSettings::GetTcpCommandTimeout>(),
               "Get current timeout for command execution. Valid only for TCP connection.");
    Frame::def(cls, "SetTcpConnectTimeout", general<&ITcpSettings::SetTcpConnectTimeout>(),
               "Set new timeout for opening TCP connection. Valid only for TCP connection.");
    Frame::def(cls, "GetTcpConnectTimeout", general<&ITcpSettings::GetTcpConnectTimeout>(),
               "Get current timeout for opening TCP connection. Valid only for TCP connection.");

    // The two state queries answer for a released object too, and keep the
    // interpreter lock.
    Frame::def(cls, 
        "IsConnected",
        [](SelfRef<PyVornConnectionWrapper> self) {
               // With no connection the answer is false, and nothing is called through the null
               // pointer.
               IConnection *c = self.p->connectionOrNull();
            return c != nullptr && c->IsConnected();
        },
        "Check if a connection to the Velocore was opened.");
    Frame::def(cls, 
        "GetConnectionType",
        [](SelfRef<PyVornConnectionWrapper> self) {
               IConnection *c = self.p->connectionOrNull();
            // Without a connection the reported type is ConnectionType::Unknown rather than an
            // error.
            return c != nullptr ? c->GetConnectionType() : ConnectionType::Unknown;
        },
        "Get connection type");

    Frame::def(cls, "GetApiVersion", general<&IConnection::GetApiVersion>(), "Get Zentara version info");
    Frame::def(cls, "GetApiVersionStr", general<&IConnection::GetApiVersionStr>(), "Get Zentara version string");
    Frame::def(cls, "GetFirmwareVersionNumber", general<&IConnection::GetFirmwareVersionNumber>(),
               "Get the firmware version of the Velocore.");
    // Over TCP the wait for opening is bounded by the value given to SetTcpConnectTimeout, so set
    // that value before calling this for it to apply.
    Frame::def(cls, "OpenConnection", general<&IConnection::OpenConnection>(),
               "Open a connection to the Velocore.\n\nIn case of TCP connection <see cref=\"SetTcpConnectTimeout\"/> "
               "function can be used to adjust the maximum connection delay");
    Frame::def(cls, "CloseConnection", general<&IConnection::CloseConnection>(),
               "Closes previously open connection to the Velocore.");
}

// Registers the free-form command calls. Both forward through general<> to IConnection, like the
// operations above.
void bind_commands(ConnectionClass &cls) {
    Frame::def(cls, "Execute", general<&IConnection::Execute>(), "Execute arbitrary command.");
    Frame::def(cls, "ExecuteWithResponse", general<&IConnection::ExecuteWithResponse>(),
               "Execute arbitrary command with response.");
}

} // namespace Vorn::Zentara::Python
