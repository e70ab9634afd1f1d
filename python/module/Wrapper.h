#pragma once

#include <string_view>
#include <type_traits>

#include <pybind11/pybind11.h>

#include "python/module/Exception.h"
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
    class Operation {
    public:
        explicit Operation(PyVornConnectionWrapper &w) : m_wrapper(w) { ++m_wrapper.m_inFlight; }
        ~Operation() { --m_wrapper.m_inFlight; }
        Operation(const Operation &) = delete;
        Operation &operator=(const Operation &) = delete;

    private:
        PyVornConnectionWrapper &m_wrapper;
    };

protected:
    Shared::IConnection *m_connection = nullptr;

private:
    bool m_releasing = false;
    int m_inFlight = 0;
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

// The object a method is called on. The methods live on VornConnection and
// are called on instances of its subclasses: found directly, without
// pybind11's search through the subclass's registered bases. That needs the
// subclasses to start with their base, as they do without virtual functions
// and with one base each.
template <typename T>
struct SelfRef {
    T *p;
};
static_assert(!std::is_polymorphic_v<PyVornConnectionWrapper>);
static_assert(std::is_base_of_v<PyVornConnectionWrapper, PyVornConnectionWrapperTCP> &&
              sizeof(PyVornConnectionWrapperTCP) == sizeof(PyVornConnectionWrapper) &&
              sizeof(PyVornConnectionWrapperKORVAT) == sizeof(PyVornConnectionWrapper) &&
              sizeof(PyVornConnectionWrapperZeph6) == sizeof(PyVornConnectionWrapper));
} // namespace Vorn::Zentara::Python

namespace pybind11::detail {
template <typename T>
struct type_caster<Vorn::Zentara::Python::SelfRef<T>> {
    PYBIND11_TYPE_CASTER(Vorn::Zentara::Python::SelfRef<T>, const_name<T>());
    bool load(handle src, bool) {
        static PyTypeObject *const base = get_type_info(typeid(T))->type;
        if (!PyObject_TypeCheck(src.ptr(), base)) {
            return false;
        }
        void *v = reinterpret_cast<instance *>(src.ptr())->get_value_and_holder().value_ptr();
        if (v == nullptr) {
            throw reference_cast_error();
        }
        // Single inheritance without offsets throughout.
        value.p = static_cast<T *>(v);
        return true;
    }
};
} // namespace pybind11::detail
