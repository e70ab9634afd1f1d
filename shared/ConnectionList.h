#pragma once

#include <mutex>
#include <vector>

#include "shared/Export.h"

namespace Vorn::Zentara::Shared {

class IConnection;

struct stConnInstance {
    IConnection *connection;
    void *module;
};

// The live connections and the module each came from. It owns neither.
class VZN_EXPORT ConnectionList {
public:
    static ConnectionList &instance();

    void registerConnection(IConnection *connection, void *module);
    // Removes the first entry of the connection; its module handle, or null.
    void *unregisterConnection(IConnection *connection);

    ConnectionList();
    ConnectionList(const ConnectionList &) = delete;
    ConnectionList &operator=(const ConnectionList &) = delete;

private:
    std::mutex m_mutex;
    std::vector<stConnInstance> m_connections;
};

} // namespace Vorn::Zentara::Shared
