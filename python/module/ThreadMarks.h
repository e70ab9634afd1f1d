#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <pybind11/pybind11.h>

namespace Vorn::Zentara::Python {

// What the current thread is doing for which connection: inside one of its
// operations, or inside a callback that a connection module made. A release
// asked for from such a place would wait for itself.
class ThreadMark {
public:
    explicit ThreadMark(const void *owner) : m_owner(owner), m_outer(t_top) { t_top = this; }
    ~ThreadMark() { t_top = m_outer; }
    ThreadMark(const ThreadMark &) = delete;
    ThreadMark &operator=(const ThreadMark &) = delete;

    static bool isMarked(const void *owner) {
        for (const ThreadMark *m = t_top; m != nullptr; m = m->m_outer) {
            if (m->m_owner == owner) {
                return true;
            }
        }
        return false;
    }

private:
    const void *m_owner;
    const ThreadMark *m_outer;
    static inline thread_local const ThreadMark *t_top = nullptr;
};

// How much runs for one connection: its operations, and the callbacks its
// module is making for it (from any thread, inside an operation or not). A
// release waits until nothing does. Guarded by the interpreter lock; shared
// with the callbacks, which a module may still call after the Python object
// is gone.
struct InFlight {
    int count = 0;

    // Counts while it lives; made and ended with the interpreter lock held.
    class Scope {
    public:
        explicit Scope(InFlight &f) : m_flight(f) { ++m_flight.count; }
        ~Scope() { --m_flight.count; }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        InFlight &m_flight;
    };
};

// A callback handed to a connection module: each invocation marks its thread
// and counts as in flight for the connection, with the interpreter lock held
// (taken from whatever thread the module calls on). The owner is used as an
// identity only, never dereferenced.
template <typename R, typename... A>
std::function<R(A...)> marked_callback(std::function<R(A...)> inner, const void *owner,
                                       std::shared_ptr<InFlight> flight) {
    if (!inner) {
        return {};
    }
    return [inner = std::move(inner), owner, flight = std::move(flight)](A... args) -> R {
        ThreadMark mark(owner);
        pybind11::gil_scoped_acquire gil;
        InFlight::Scope counted(*flight);
        return inner(std::forward<A>(args)...);
    };
}

} // namespace Vorn::Zentara::Python
