#pragma once

// The stand-in controller's bookkeeping: the call journal and the faults a
// test can arrange. One instance per loaded module file.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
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
inline void put(std::ostream &os, const char *s) {
    if (s == nullptr) {
        os << "null";
    } else {
        put(os, std::string_view(s));
    }
}
inline void put(std::ostream &os, bool v) { os << (v ? "true" : "false"); }
inline void put(std::ostream &os, double v) {
    std::ostringstream t;
    t.precision(17);
    t << v;
    os << t.str();
}
inline void put(std::ostream &os, int8_t v) { os << int(v); }
inline void put(std::ostream &os, uint8_t v) { os << unsigned(v); }
template <typename T>
    requires std::is_integral_v<T>
inline void put(std::ostream &os, T v) {
    os << v;
}
template <typename T>
    requires std::is_enum_v<T>
inline void put(std::ostream &os, T v) {
    os << static_cast<std::underlying_type_t<T>>(v);
}

class State {
public:
    // Journals the call and applies what a test arranged for it: a hold, a
    // failure code or a thrown exception. With journaling off it does
    // neither, so that a benchmark times the extension, not this bookkeeping.
    template <typename... A>
    ErrorCode enter(const char *op, const A &...args) {
        if (!m_journaling.load(std::memory_order_relaxed)) {
            return ErrorCode::NoError;
        }
        std::ostringstream line;
        line << op << '(';
        const char *sep = "";
        ((line << sep, put(line, args), sep = ", "), ...);
        (void)sep;
        line << ')';
        return enterLine(op, line.str());
    }

    ErrorCode enterLine(const char *op, std::string line);

    std::string journal();
    void clearJournal();
    void setJournaling(bool on) { m_journaling.store(on, std::memory_order_relaxed); }
    void failNext(const std::string &op, uint64_t code);
    void throwNext(const std::string &op);
    void hold(const std::string &op);
    bool waitHeld(int timeoutMs);
    void releaseHold();

    std::mutex mutex;

private:
    std::atomic<bool> m_journaling{true};
    std::vector<std::string> m_journal;
    std::map<std::string, uint64_t> m_failures;
    std::map<std::string, int> m_throws;
    std::string m_hold;
    bool m_holding = false;
    bool m_released = false;
    std::condition_variable m_cv;
};

State &state();

} // namespace Vorn::Zentara::StandIn
