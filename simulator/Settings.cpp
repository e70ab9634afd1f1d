// Connection settings, state and commands.

#include "simulator/Connection.h"

namespace Vorn::Zentara::StandIn {


// Any text is kept, empty included; nothing checks it.
ErrorCode Connection::SetTcpHostName(std::string_view hostName) {
    VZN_ENTER_HERE(hostName);
    host = hostName;
    return ErrorCode::NoError;
}
ErrorCode Connection::GetTcpHostName(std::string_view *hostName) {
    VZN_ENTER_HERE();
    const std::string *answer = testAnswer();
    *hostName = answer != nullptr ? std::string_view(*answer) : std::string_view(host);
    return ErrorCode::NoError;
}
ErrorCode Connection::SetTcpPort(uint16_t port_) {
    VZN_ENTER_HERE(port_);
    port = port_;
    return ErrorCode::NoError;
}
ErrorCode Connection::GetTcpPort(uint16_t *port_) {
    VZN_ENTER_HERE();
    *port_ = port;
    return ErrorCode::NoError;
}
ErrorCode Connection::SetTcpCommandTimeout(uint32_t timeout) {
    VZN_ENTER_HERE(timeout);
    commandTimeout = timeout;
    return ErrorCode::NoError;
}
ErrorCode Connection::GetTcpCommandTimeout(uint32_t *timeout) {
    VZN_ENTER_HERE();
    *timeout = commandTimeout;
    return ErrorCode::NoError;
}
ErrorCode Connection::SetTcpConnectTimeout(uint32_t timeout) {
    VZN_ENTER_HERE(timeout);
    connectTimeout = timeout;
    return ErrorCode::NoError;
}
ErrorCode Connection::GetTcpConnectTimeout(uint32_t *timeout) {
    VZN_ENTER_HERE();
    *timeout = connectTimeout;
    return ErrorCode::NoError;
}

bool Connection::IsConnected() {
    // The result of state().enter is ignored because the method returns no ErrorCode. An arranged
    // failure is consumed without effect, but an arranged throw still propagates.
    state().enter(__func__);
    return connected;
}
ConnectionType Connection::GetConnectionType() {
    state().enter(__func__);
    return type;
}
ErrorCode Connection::GetApiVersion(VersionInfo *version) {
    VZN_ENTER_HERE();
    *version = apiVersion;
    return ErrorCode::NoError;
}
ErrorCode Connection::GetApiVersionStr(std::string_view *version) {
    VZN_ENTER_HERE();
    const std::string *answer = testAnswer();
    *version = answer != nullptr ? std::string_view(*answer) : std::string_view("1.2.1-rc1+b8ba2783");
    return ErrorCode::NoError;
}
// Returns the constant directly and does not read the VERSION parameter, so a value planted there
// does not change this answer.
ErrorCode Connection::GetFirmwareVersionNumber(double *version) {
    VZN_ENTER_HERE();
    *version = kFirmwareVersion;
    return ErrorCode::NoError;
}
ErrorCode Connection::OpenConnection() {
    VZN_ENTER_HERE();
    // A second open returns Reopen without emitting an event; only the first emits Message with
    // value 0.
    if (connected) {
        return ErrorCode::Reopen;
    }
    connected = true;
    emit(EventType::Message, 0, "connection opened");
    return ErrorCode::NoError;
}
ErrorCode Connection::CloseConnection() {
    VZN_ENTER_HERE();
    // Also succeeds when already closed, and emits no event.
    connected = false;
    return ErrorCode::NoError;
}
ErrorCode Connection::Execute(std::string_view command) {
    VZN_ENTER_HERE(command);
    return connected ? ErrorCode::NoError : ErrorCode::Disconnected;
}
ErrorCode Connection::ExecuteWithResponse(std::string_view command, std::string *response) {
    VZN_ENTER_HERE(command);
    // Checked before the test answer, so while disconnected even an arranged answer is not
    // returned.
    if (!connected) {
        return ErrorCode::Disconnected;
    }
    if (const std::string *answer = testAnswer()) {
        *response = *answer;
    } else if (command.starts_with("PRINT ")) {
        *response = command.substr(6);
    } else if (command == "?VERSION") {
        *response = "2.0421";
    } else {
        // The controller answers an unknown command with its error 1.
        return ErrorCode::ControllerError_COMMAND_NOT_RECOGNISED;
    }
    return ErrorCode::NoError;
}

} // namespace Vorn::Zentara::StandIn
