#pragma once

#include <string>
#include <string_view>

#include "shared/Connection.h"
#include "shared/Export.h"

namespace Vorn::Zentara::Shared {

// Loads the connection module of a type, lets its factory create the
// connection and registers it; Destroy undoes all of it.
class VZN_EXPORT ConnectionFactory {
public:
    static const VersionInfo s_ApiVersion;
    static const std::string_view s_ApiVersionStr;

    static ErrorCode Create(ConnectionType type, EventCallback &&eventCallback, IConnection *&connection,
                            const std::string_view &moduleDirectory);
    static ErrorCode Destroy(IConnection *&connection);

    static void initializeStatic();
    static void cleanupStatic();

    // The file name and path a connection module of the type is loaded from.
    static std::string_view typeName(ConnectionType type);
    static std::string modulePath(ConnectionType type, std::string_view moduleDirectory);
};

// The calling thread's errno; the argument is not used.
VZN_EXPORT int _vznSystemErrorCode(int);

} // namespace Vorn::Zentara::Shared
