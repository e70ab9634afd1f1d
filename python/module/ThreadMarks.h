#pragma once

#include <functional>
#include <utility>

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

// A callback handed to a connection module that marks its thread while it
// runs. The owner is used as an identity only, never dereferenced: the
// module may call it after the Python object is gone.
template <typename R, typename... A>
std::function<R(A...)> marked_callback(std::function<R(A...)> inner, const void *owner) {
    if (!inner) {
        return {};
    }
    return [inner = std::move(inner), owner](A... args) -> R {
        ThreadMark mark(owner);
        return inner(std::forward<A>(args)...);
    };
}

} // namespace Vorn::Zentara::Python
