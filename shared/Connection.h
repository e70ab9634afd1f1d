#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// The named-parameter interfaces, generated from their tables: per row the
// getter (number first, the value through a trailing pointer), then the setter
// where the parameter is writable.
#define VZN_PARAM_GETTER(Kind, Name, Type) virtual ErrorCode Get##Kind##Parameter_##Name(int32_t number, Type *value) = 0;
#define VZN_PARAM_SETTER(Kind, Name, Type) virtual ErrorCode Set##Kind##Parameter_##Name(int32_t number, Type value) = 0;

// The primary base: its operations head the main table, before IConnection's
// own. No virtual destructor, which would take the first slots.
class IAxisParameters {
    VZN_INTERFACE(IAxisParameters)
#define VZN_AXIS_PARAM_RO(Name, Type) VZN_PARAM_GETTER(Axis, Name, Type)
#define VZN_AXIS_PARAM_RW(Name, Type) VZN_PARAM_GETTER(Axis, Name, Type) VZN_PARAM_SETTER(Axis, Name, Type)
#include "shared/AxisParameters.def"
};

// System parameters have no number: the accessors take none.
class ISystemParameters {
    VZN_INTERFACE(ISystemParameters)
#define VZN_SYSTEM_PARAM_RO(Name, Type) virtual ErrorCode GetSystemParameter_##Name(Type *value) = 0;
#define VZN_SYSTEM_PARAM_RW(Name, Type) \
    VZN_SYSTEM_PARAM_RO(Name, Type) virtual ErrorCode SetSystemParameter_##Name(Type value) = 0;
#include "shared/SystemParameters.def"
};

class IProcessParameters {
    VZN_INTERFACE(IProcessParameters)
#define VZN_PROCESS_PARAM_RO(Name, Type) VZN_PARAM_GETTER(Process, Name, Type)
#define VZN_PROCESS_PARAM_RW(Name, Type) VZN_PARAM_GETTER(Process, Name, Type) VZN_PARAM_SETTER(Process, Name, Type)
#include "shared/ProcessParameters.def"
};

class ISlotParameters {
    VZN_INTERFACE(ISlotParameters)
#define VZN_SLOT_PARAM_RO(Name, Type) VZN_PARAM_GETTER(Slot, Name, Type)
#define VZN_SLOT_PARAM_RW(Name, Type) VZN_PARAM_GETTER(Slot, Name, Type) VZN_PARAM_SETTER(Slot, Name, Type)
#include "shared/SlotParameters.def"
};

#undef VZN_PARAM_GETTER
#undef VZN_PARAM_SETTER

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

// The connection object. Read arrays and lists are const, written ones not:
// the binding tells them apart by that alone.
class IConnection : public IAxisParameters,
                    public ISystemParameters,
                    public IProcessParameters,
                    public ISlotParameters,
                    public IConnectionExtras,
                    public ITcpSettings {
    VZN_INTERFACE(IConnection)
#define VZN_STATE_QUERY(Result, Name) virtual Result Name() = 0;
#define VZN_OPERATION(Name, Params, Args) virtual ErrorCode Name Params = 0;
#define VZN_RESERVED(Name) virtual ErrorCode Name() = 0;
#include "shared/Operations.def"

    // Ends the object; nothing of it may be called afterwards.
    virtual void Release() = 0;
};

#undef VZN_INTERFACE

// The factory every connection module exports as "vzn_factory".
using ConnectionFactoryFunction = ErrorCode (*)(ConnectionType type, const VersionInfo *apiVersion,
                                                EventCallback &&eventCallback, IConnection *&connection);

inline constexpr const char *kModuleFactorySymbol = "vzn_factory";

} // namespace Vorn::Zentara::Shared
