#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "shared/Enums.h"
#include "shared/Records.h"

// The binary contract with connection modules. The order of the virtual
// operations below is the order of their vtable slots: never reorder, and add
// new operations only at their documented places.
namespace Vorn::Zentara::Shared {

// Called by the connection module (from any thread) and by the factory for
// its own failures: (kind, value, text).
using EventCallback = std::function<void(EventType, uint64_t, std::string_view)>;

// Interfaces are never deleted through a pointer: Release ends the object.
#define VZN_INTERFACE(Name)              \
protected:                               \
    Name() = default;                    \
    ~Name() = default;                   \
    Name(const Name &) = delete;         \
    Name &operator=(const Name &) = delete; \
                                         \
public:

// The primary base: the named axis-parameter operations head the main table.
class IAxisParameters {
    VZN_INTERFACE(IAxisParameters)
};

class ISystemParameters {
    VZN_INTERFACE(ISystemParameters)
};

class IProcessParameters {
    VZN_INTERFACE(IProcessParameters)
};

class ISlotParameters {
    VZN_INTERFACE(ISlotParameters)
};

// A fifth interface of the modules; the system calls nothing of it.
class IConnectionExtras {
    VZN_INTERFACE(IConnectionExtras)
};

class ITcpSettings {
    VZN_INTERFACE(ITcpSettings)
    virtual ErrorCode SetTcpHostName(std::string_view hostName) = 0;
    virtual ErrorCode GetTcpHostName(std::string_view *hostName) = 0;
    virtual ErrorCode SetTcpPort(uint16_t port) = 0;
    virtual ErrorCode GetTcpPort(uint16_t *port) = 0;
    virtual ErrorCode SetTcpCommandTimeout(uint32_t timeout) = 0;
    virtual ErrorCode GetTcpCommandTimeout(uint32_t *timeout) = 0;
    virtual ErrorCode SetTcpConnectTimeout(uint32_t timeout) = 0;
    virtual ErrorCode GetTcpConnectTimeout(uint32_t *timeout) = 0;
};

class IConnection : public IAxisParameters,
                    public ISystemParameters,
                    public IProcessParameters,
                    public ISlotParameters,
                    public IConnectionExtras,
                    public ITcpSettings {
    VZN_INTERFACE(IConnection)
    // Connection settings, state and commands
    virtual bool IsConnected() = 0;
    virtual ConnectionType GetConnectionType() = 0;
    virtual ErrorCode GetApiVersion(VersionInfo *version) = 0;
    virtual ErrorCode GetApiVersionStr(std::string_view *version) = 0;
    virtual ErrorCode GetFirmwareVersionNumber(double *version) = 0;
    virtual ErrorCode OpenConnection() = 0;
    virtual ErrorCode CloseConnection() = 0;

    // (axis selection and motion commands: Ex ... PSwitchMulti)

    virtual ErrorCode Execute(std::string_view command) = 0;
    // Two operations that the system never calls.
    virtual ErrorCode ExecuteReserved1() = 0;
    virtual ErrorCode ExecuteReserved2() = 0;
    virtual ErrorCode ExecuteWithResponse(std::string_view command, std::string *response) = 0;

    // (SetAxisBase ... LoadProject)

    // Ends the object; nothing of it may be called afterwards.
    virtual void Release() = 0;
};

#undef VZN_INTERFACE

// The factory every connection module exports as "vzn_factory".
using ConnectionFactoryFunction = ErrorCode (*)(ConnectionType type, const VersionInfo *apiVersion,
                                                EventCallback &&eventCallback, IConnection *&connection);

inline constexpr const char *kModuleFactorySymbol = "vzn_factory";

} // namespace Vorn::Zentara::Shared
