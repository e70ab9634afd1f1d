#pragma once

// The stand-in controller's bookkeeping: the call journal and the faults a
// test can arrange. One instance per loaded module file.
//
// A journal line is the operation's name and its arguments as text:
// integers and enumeration values as numbers, doubles always with a decimal
// point or an exponent (so that the int64 and double forms of one name are
// told apart), texts quoted, arrays and lists by their elements, Range
// records as Range(start, count), callbacks as "callback" or "null".
//
// Operations are addressed (fail next, hold) by name, which takes any form of
// an overloaded name, or by "Name/k", its k-th form in interface order.

#include <atomic>
#include <concepts>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

using Shared::ErrorCode;

inline void put(std::ostream &os, std::string_view s) {
    os << '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            os << '\\' << c;
        } else if (c < 0x20 || c >= 0x7f) {
            static const char *hex = "0123456789abcdef";
            os << "\\x" << hex[c >> 4] << hex[c & 15];
        } else {
            os << c;
        }
    }
    os << '"';
}
inline void put(std::ostream &os, const std::string &s) { put(os, std::string_view(s)); }
// Zero-terminated text; null shows as null.
inline void put(std::ostream &os, const char *s) {
    if (s == nullptr) {
        os << "null";
    } else {
        put(os, std::string_view(s));
    }
}
// Exactly bool: a pointer must never turn into one here.
template <typename T>
    requires std::same_as<T, bool>
inline void put(std::ostream &os, T v) {
    os << (v ? "true" : "false");
}
inline void put(std::ostream &os, double v) {
    std::ostringstream t;
    t.precision(17);
    t << v;
    std::string s = t.str();
    if (s.find_first_of(".eEni") == std::string::npos) {
        s += ".0";
    }
    os << s;
}
template <typename T>
    requires(std::is_integral_v<T> && !std::same_as<T, bool>)
inline void put(std::ostream &os, T v) {
    if constexpr (sizeof(T) == 1) {
        os << static_cast<int>(v);
    } else {
        os << v;
    }
}
template <typename T>
    requires std::is_enum_v<T>
inline void put(std::ostream &os, T v) {
    put(os, static_cast<std::underlying_type_t<T>>(v));
}
inline void put(std::ostream &os, const Shared::Range &r) {
    os << "Range(" << r.start << ", " << r.count << ')';
}
template <typename R, typename... A>
inline void put(std::ostream &os, const std::function<R(A...)> &f) {
    os << (f ? "callback" : "null");
}
template <typename T>
inline void putAll(std::ostream &os, const T *data, uint64_t count) {
    os << '[';
    for (uint64_t i = 0; i < count; ++i) {
        if (i != 0) {
            os << ", ";
        }
        put(os, data[i]);
    }
    os << ']';
}
template <typename T>
inline void put(std::ostream &os, const std::vector<T> &v) {
    putAll(os, v.data(), v.size());
}

class State {
public:
    // Journals a prepared line and applies what a test arranged for the
    // operation `key` ("Name" or "Name/k"): a hold, a failure code or a
    // thrown exception. With journaling off it does neither, so that a
    // benchmark times the extension, not this bookkeeping.
    // An operation that runs with the interpreter lock held passes
    // mayWait = false: a hold arranged for it is not applied, since the
    // thread that would release it could not get into Python.
    ErrorCode enterLine(std::string_view key, std::string line, bool mayWait = true);
    bool journaling() const { return m_journaling.load(std::memory_order_relaxed); }

    // The journal line of plain arguments.
    template <typename... A>
    ErrorCode enter(std::string_view key, const A &...args) {
        return enterWith(true, key, args...);
    }
    // The same for the operations that never wait (the named parameters).
    template <typename... A>
    ErrorCode enterNoWait(std::string_view key, const A &...args) {
        return enterWith(false, key, args...);
    }

    std::string journal();
    void clearJournal();
    void setJournaling(bool on) { m_journaling.store(on, std::memory_order_relaxed); }
    void failNext(const std::string &key, uint64_t code);
    void throwNext(const std::string &key);
    void hold(const std::string &key);
    bool waitHeld(int timeoutMs);
    void releaseHold();

    std::mutex mutex;

private:
    template <typename... A>
    ErrorCode enterWith(bool mayWait, std::string_view key, const A &...args) {
        if (!journaling()) {
            return ErrorCode::NoError;
        }
        std::ostringstream line;
        line << key.substr(0, key.find('/')) << '(';
        const char *sep = "";
        ((line << sep, put(line, args), sep = ", "), ...);
        (void)sep;
        line << ')';
        return enterLine(key, line.str(), mayWait);
    }

    // The arranged entry for `key` or its plain name, taken out of the map.
    template <typename M>
    static bool take(M &map, std::string_view key, typename M::mapped_type *value = nullptr);

    std::atomic<bool> m_journaling{true};
    std::vector<std::string> m_journal;
    std::map<std::string, uint64_t, std::less<>> m_failures;
    std::map<std::string, int, std::less<>> m_throws;
    std::string m_hold;
    bool m_holding = false;
    bool m_released = false;
    std::condition_variable m_cv;
};

State &state();

// Journals the call as `key` ("Name" or "Name/k") and returns early with
// what a test arranged for it.
#define VZN_ENTER(key, ...)                                                                     \
    do {                                                                                        \
        if (::Vorn::Zentara::Shared::ErrorCode e_ = ::Vorn::Zentara::StandIn::state().enter(key, ##__VA_ARGS__); \
            e_ != ::Vorn::Zentara::Shared::ErrorCode::NoError)                                  \
            return e_;                                                                          \
    } while (0)

// The same for an operation with one form, journaled under its own name.
#define VZN_ENTER_HERE(...) VZN_ENTER(__func__, ##__VA_ARGS__)

// A control function of the stand-in, reached by tests through ctypes.
#define VZN_SIM_API extern "C" __attribute__((visibility("default")))

} // namespace Vorn::Zentara::StandIn
