#pragma once

#include <memory>
#include <string_view>

#include <pybind11/pybind11.h>

#include "python/module/Exception.h"
#include "python/module/SelfRef.h"
#include "python/module/ThreadMarks.h"
#include "shared/Connection.h"

namespace Vorn::Zentara::Python {

namespace py = pybind11;

// The native object behind every Python connection. It uses its connection
// but never releases it on destruction: only DestroyConnection does.
class PyVornConnectionWrapper {
public:
    PyVornConnectionWrapper() = default;
    ~PyVornConnectionWrapper() = default;
    PyVornConnectionWrapper(const PyVornConnectionWrapper &) = delete;
    PyVornConnectionWrapper &operator=(const PyVornConnectionWrapper &) = delete;

    void CreateConnection(Shared::EventCallback &&eventCallback, Shared::ConnectionType type);
    void DestroyConnection();

    // The connection for an operation; throws ConnectionContext when there
    // is none (or it is being released). Called with the GIL held.
    Shared::IConnection *connection() const {
        if (m_connection == nullptr || m_releasing) {
            throw PyVornConnectionException(Shared::ErrorCode::ConnectionContext);
        }
        return m_connection;
    }

    // Whatever the state, for the two state queries.
    Shared::IConnection *connectionOrNull() const { return m_connection; }

    // Counts one operation in flight while the GIL is released, so that a
    // release waits for it instead of freeing the connection under it. Made
    // and ended with the GIL held, which guards the count.
    class Operation : InFlight::Scope {
    public:
        explicit Operation(PyVornConnectionWrapper &w) : InFlight::Scope(*w.m_inFlight) {}
    };

    // Shared with the callbacks handed to the module, which count too.
    const std::shared_ptr<InFlight> &inFlight() const { return m_inFlight; }

protected:
    Shared::IConnection *m_connection = nullptr;

private:
    bool m_releasing = false;
    std::shared_ptr<InFlight> m_inFlight = std::make_shared<InFlight>();
};

class PyVornConnectionWrapperTCP : public PyVornConnectionWrapper {
public:
    PyVornConnectionWrapperTCP(Shared::EventCallback eventCallback, std::string_view hostName, uint16_t port);

private:
    void InitTcp(Shared::EventCallback &&eventCallback, std::string_view hostName, uint16_t port);
};

class PyVornConnectionWrapperKORVAT : public PyVornConnectionWrapper {
public:
    explicit PyVornConnectionWrapperKORVAT(Shared::EventCallback eventCallback);

private:
    void InitKORVAT(Shared::EventCallback &&eventCallback);
};

class PyVornConnectionWrapperZeph6 : public PyVornConnectionWrapper {
public:
    explicit PyVornConnectionWrapperZeph6(Shared::EventCallback eventCallback);

private:
    void InitZeph6(Shared::EventCallback &&eventCallback);
};

// Methods live on VornConnection and are called on instances of its
// subclasses, whose value is taken as the base directly (SelfRef), without
// pybind11's search through a subclass's registered bases.
template <>
struct DirectTypes<PyVornConnectionWrapper> {
    using type = DirectTypeList<PyVornConnectionWrapper, PyVornConnectionWrapperTCP, PyVornConnectionWrapperKORVAT,
                                PyVornConnectionWrapperZeph6>;
};

} // namespace Vorn::Zentara::Python
