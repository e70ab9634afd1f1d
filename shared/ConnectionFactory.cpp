/*
 * Loads a connection module of the requested type as a shared library and asks its exported
 * factory for an IConnection. It then records the connection and the library handle in
 * ConnectionList, so that Destroy can release the object and afterwards unload the library it came
 * from. Create reports each failure as a returned ErrorCode and, when a callback is set, as an
 * Error event.
 */
#include "shared/ConnectionFactory.h"

#include <cerrno>
#include <dlfcn.h>

#include "shared/ConnectionList.h"

namespace Vorn::Zentara::Shared {

const VersionInfo ConnectionFactory::s_ApiVersion{1, 2, 1, 1196};
const std::string_view ConnectionFactory::s_ApiVersionStr = "1.2.1-rc1+b8ba2783";

namespace {

// RTLD_NOW resolves every symbol at load, so a missing one fails here rather than on a later call.
// RTLD_LOCAL keeps each module's symbols apart from other modules. On failure, error holds
// dlerror's text or is empty.
void *openModule(const std::string &path, std::string &error) {
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char *text = dlerror();
        error = text != nullptr ? text : "";
        return nullptr;
    }
    error.clear();
    return handle;
}

ConnectionFactoryFunction findModuleFactory(void *handle) {
    return reinterpret_cast<ConnectionFactoryFunction>(dlsym(handle, kModuleFactorySymbol));
}

bool closeModule(void *handle) {
    dlerror();
    return dlclose(handle) == 0;
}

} // namespace

std::string_view ConnectionFactory::typeName(ConnectionType type) {
    switch (type) {
    case ConnectionType::TCP:
        return "TCP";
    case ConnectionType::KORVAT:
        return "KORVAT";
    case ConnectionType::ZEPH6:
        return "Zeph6";
    default:
        return "UNKNOWN";
    }
}

// Example: TCP with directory "/opt/m" gives "/opt/m/libVorn_Zentara_TCP.so". An empty directory
// gives the bare file name, which dlopen then looks up on its library search path.
std::string ConnectionFactory::modulePath(ConnectionType type, std::string_view moduleDirectory) {
    std::string path(moduleDirectory);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += "libVorn_Zentara_";
    path += typeName(type);
    path += ".so";
    return path;
}

ErrorCode ConnectionFactory::Create(ConnectionType type, EventCallback &&eventCallback, IConnection *&connection,
                                    const std::string_view &moduleDirectory) {
    if (connection != nullptr) {
        if (eventCallback) {
            eventCallback(EventType::Error, static_cast<uint64_t>(ErrorCode::ConnectionContext), {});
        }
        return ErrorCode::ConnectionContext;
    }

    std::string error;
    void *handle = openModule(modulePath(type, moduleDirectory), error);
    ErrorCode result = ErrorCode::NoError;
    if (handle == nullptr) {
        result = ErrorCode::ConnectionModule;
        if (eventCallback) {
            eventCallback(EventType::Error, static_cast<uint64_t>(result), error);
        }
        return result;
    }

    // The callback is moved into the module's factory. After that it is used only in the else
    // branch, where the factory was never called.
    if (ConnectionFactoryFunction factory = findModuleFactory(handle)) {
        try {
            result = factory(type, &s_ApiVersion, std::move(eventCallback), connection);
        } catch (...) {
            // Nothing of the module survives unless it left a connection,
            // which needs its code.
            if (connection == nullptr) {
                closeModule(handle);
            }
            throw;
        }
    } else {
        result = ErrorCode::ConnectionModule;
        if (eventCallback) {
            try {
                eventCallback(EventType::Error, static_cast<uint64_t>(result), {});
            } catch (...) {
                closeModule(handle);
                throw;
            }
        }
    }

    // A failing factory may still have handed out a connection. It is destroyed before the module
    // is closed, because Release runs the module's code.
    if (result != ErrorCode::NoError) {
        if (connection != nullptr) {
            Destroy(connection);
        }
        closeModule(handle);
        return result;
    }
    if (connection == nullptr) {
        // Success without a connection: nothing to register, nothing to keep.
        closeModule(handle);
        return result;
    }
    ConnectionList::instance().registerConnection(connection, handle);
    return result;
}

ErrorCode ConnectionFactory::Destroy(IConnection *&connection) {
    if (connection == nullptr) {
        return ErrorCode::ConnectionContext;
    }
    ErrorCode result = ErrorCode::NoError;
    if (connection->IsConnected()) {
        try {
            result = connection->CloseConnection();
        } catch (...) {
            result = ErrorCode::Api_Unknown;
        }
    }
    // Release has to come before unloading because its code lives in the module. After this point
    // the pointer serves only as the lookup key.
    connection->Release();
    if (void *module = ConnectionList::instance().unregisterConnection(connection)) {
        closeModule(module);
    }
    // Nulls the caller's pointer so that it cannot be used or destroyed a second time.
    connection = nullptr;
    return result;
}

void ConnectionFactory::initializeStatic() {}
void ConnectionFactory::cleanupStatic() {}

int _vznSystemErrorCode(int) { return errno; }

} // namespace Vorn::Zentara::Shared
