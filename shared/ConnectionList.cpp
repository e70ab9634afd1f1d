/*
 * A process-wide registry that pairs each live connection with the library handle it was loaded
 * from. One mutex guards it, so connections can be registered and unregistered from any thread.
 */
#include "shared/ConnectionList.h"

#include <algorithm>

namespace Vorn::Zentara::Shared {

ConnectionList &ConnectionList::instance() {
    static ConnectionList s_instance;
    return s_instance;
}

ConnectionList::ConnectionList() { m_connections.reserve(16); }

void ConnectionList::registerConnection(IConnection *connection, void *module) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connections.push_back({connection, module});
}

void *ConnectionList::unregisterConnection(IConnection *connection) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = std::find_if(m_connections.begin(), m_connections.end(),
                           [connection](const stConnInstance &e) { return e.connection == connection; });
    // An unknown or already removed connection yields null, which callers take to mean there is no
    // module to close.
    if (it == m_connections.end()) {
        return nullptr;
    }
    void *module = it->module;
    m_connections.erase(it);
    return module;
}

} // namespace Vorn::Zentara::Shared
