#pragma once

// The stand-in's connection object. Every operation is declared here from
// the interface's own tables. Defaults.cpp answers each own operation in the
// standard way (journal, zeroed outputs, success), and a family's file gives
// an operation behaviour by defining it: its definition replaces the default
// when the module is linked. The named-parameter operations are all defined
// in Parameters.cpp, from the same tables.

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/Connection.h"
#include "simulator/ByName.h"
#include "simulator/Blocks.h"
#include "simulator/Ethercat.h"
#include "simulator/Files.h"
#include "simulator/Io.h"
#include "simulator/Memory.h"
#include "simulator/Motion.h"
#include "simulator/Parameters.h"
#include "simulator/Scope.h"
#include "simulator/StandIn.h"

namespace Vorn::Zentara::StandIn {

using namespace Shared;

class Connection final : public IConnection {
public:
    Connection(ConnectionType type, EventCallback &&events);

    // Sends an event to the connection's callback, if it has one.
    void emit(EventType type, uint64_t value, std::string_view text);

#define VZN_AXIS_PARAM_RO(Name, Type) ErrorCode GetAxisParameter_##Name(int32_t number, Type *value) override;
#define VZN_AXIS_PARAM_RW(Name, Type) \
    VZN_AXIS_PARAM_RO(Name, Type) ErrorCode SetAxisParameter_##Name(int32_t number, Type value) override;
#include "shared/AxisParameters.def"
#define VZN_SYSTEM_PARAM_RO(Name, Type) ErrorCode GetSystemParameter_##Name(Type *value) override;
#define VZN_SYSTEM_PARAM_RW(Name, Type) \
    VZN_SYSTEM_PARAM_RO(Name, Type) ErrorCode SetSystemParameter_##Name(Type value) override;
#include "shared/SystemParameters.def"
#define VZN_PROCESS_PARAM_RO(Name, Type) ErrorCode GetProcessParameter_##Name(int32_t number, Type *value) override;
#define VZN_PROCESS_PARAM_RW(Name, Type) \
    VZN_PROCESS_PARAM_RO(Name, Type) ErrorCode SetProcessParameter_##Name(int32_t number, Type value) override;
#include "shared/ProcessParameters.def"
#define VZN_SLOT_PARAM_RO(Name, Type) ErrorCode GetSlotParameter_##Name(int32_t number, Type *value) override;
#define VZN_SLOT_PARAM_RW(Name, Type) \
    VZN_SLOT_PARAM_RO(Name, Type) ErrorCode SetSlotParameter_##Name(int32_t number, Type value) override;
#include "shared/SlotParameters.def"

    ErrorCode SetTcpHostName(std::string_view hostName) override;
    ErrorCode GetTcpHostName(std::string_view *hostName) override;
    ErrorCode SetTcpPort(uint16_t port) override;
    ErrorCode GetTcpPort(uint16_t *port) override;
    ErrorCode SetTcpCommandTimeout(uint32_t timeout) override;
    ErrorCode GetTcpCommandTimeout(uint32_t *timeout) override;
    ErrorCode SetTcpConnectTimeout(uint32_t timeout) override;
    ErrorCode GetTcpConnectTimeout(uint32_t *timeout) override;

#define VZN_STATE_QUERY(Result, Name) Result Name() override;
#define VZN_OPERATION(Name, Params, Args) ErrorCode Name Params override;
#define VZN_RESERVED(Name) ErrorCode Name() override;
#include "shared/Operations.def"

    void Release() override;

    VersionInfo apiVersion{};

    // Connection state and settings.
    ConnectionType type;
    EventCallback events;
    bool connected = false;
    std::string host = "127.0.0.1";
    uint16_t port = 23;
    uint32_t commandTimeout = 5000;
    uint32_t connectTimeout = 3000;

    // The controller's state, one part per family of operations.
    MotionModel motion;
    MemoryModel memory;
    IoModel io;
    FilesModel files;
    EthercatModel ethercat;
    ParametersModel parameters{motion, files, memory};
    ByNameModel byName{parameters};
    BlocksModel blocks;
    ScopeModel scope;

private:
    ~Connection() = default;
};

// The newest live connection of this module file, for events and controls
// (null when there is none). Set and read under state().mutex.
Connection *newestConnection();

// A text a test put in place of the usual answers (host name, version text,
// command response); null when none is set.
const std::string *testAnswer();

} // namespace Vorn::Zentara::StandIn
