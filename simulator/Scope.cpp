// Scope: on/off, capture period, TABLE or FIFO configuration, trigger.

#include <cstring>
#include <sstream>

#include "simulator/Connection.h"
#include "simulator/Journal.h"

namespace Vorn::Zentara::StandIn {

// Reads the fields without taking the scope lock; the only caller shown here, vzn_sim_scope_state,
// holds scope.mutex around it.
std::string ScopeModel::describe() const {
    std::ostringstream os;
    os << (on ? "on" : "off") << " period=" << period << ' ';
    switch (target) {
    case Target::None:
        os << "unconfigured";
        break;
    case Target::Table:
        os << "table(" << tableStart << ", " << tableEnd << ')';
        break;
    case Target::Fifo:
        os << "fifo(";
        put(os, fifo);
        os << ", " << fifoValue1 << ", " << fifoValue2 << ')';
        break;
    }
    os << ' ';
    put(os, parameters);
    // armed is set only by Trigger and cleared only by ScopeOff, so a scope switched back on
    // through any ScopeOn form still reports a trigger armed earlier.
    if (armed) {
        os << " armed rearm=" << (rearm ? "true" : "false");
    } else {
        os << " idle";
    }
    return os.str();
}

// Clears on and armed but keeps target, period, table range, FIFO and parameter list. A later
// ScopeOn/1 therefore resumes the earlier configuration.
ErrorCode Connection::ScopeOff() {
    VZN_ENTER("ScopeOff");
    std::lock_guard<std::mutex> lock(scope.mutex);
    scope.on = false;
    scope.armed = false;
    return ErrorCode::NoError;
}

// Only switches on: period, target and any armed trigger stay as they were.
ErrorCode Connection::ScopeOn() {
    VZN_ENTER("ScopeOn/1");
    std::lock_guard<std::mutex> lock(scope.mutex);
    scope.on = true;
    return ErrorCode::NoError;
}

ErrorCode Connection::ScopeOn(uint32_t period) {
    VZN_ENTER("ScopeOn/2", period);
    std::lock_guard<std::mutex> lock(scope.mutex);
    scope.on = true;
    scope.period = period;
    return ErrorCode::NoError;
}

ErrorCode Connection::ScopeOn(uint32_t period, uint32_t tableStart, uint32_t tableEnd,
                              const std::string_view *parameters, uint32_t count) {
    // Journals through Journal::Answer's standard entry and returns early with any code other than
    // NoError that it gives. The scope lock is taken only after that, so a failed call leaves the
    // scope state untouched.
    if (ErrorCode e = Journal::Answer<ErrorCode(uint32_t, uint32_t, uint32_t, const std::string_view *, uint32_t)>::
            standard("ScopeOn/3", period, tableStart, tableEnd, parameters, count);
        e != ErrorCode::NoError) {
        return e;
    }
    std::lock_guard<std::mutex> lock(scope.mutex);
    scope.on = true;
    scope.period = period;
    scope.target = ScopeModel::Target::Table;
    scope.tableStart = tableStart;
    scope.tableEnd = tableEnd;
    // Replaces the previous list with copies of the `count` names; a count of 0 empties it.
    scope.configure(parameters, count);
    return ErrorCode::NoError;
}

ErrorCode Connection::ScopeOn(uint32_t period, std::string_view fifo, uint32_t value1, uint32_t value2,
                              const std::string_view *parameters, uint32_t count) {
    if (ErrorCode e = Journal::Answer<ErrorCode(uint32_t, std::string_view, uint32_t, uint32_t,
                                                const std::string_view *, uint32_t)>::standard("ScopeOn/4", period,
                                                                                               fifo, value1, value2,
                                                                                               parameters, count);
        e != ErrorCode::NoError) {
        return e;
    }
    std::lock_guard<std::mutex> lock(scope.mutex);
    scope.on = true;
    scope.period = period;
    scope.target = ScopeModel::Target::Fifo;
    // Copies the view into an owned string, so the caller's text need not outlive the call.
    scope.fifo = fifo;
    scope.fifoValue1 = value1;
    scope.fifoValue2 = value2;
    scope.configure(parameters, count);
    return ErrorCode::NoError;
}

ErrorCode Connection::Trigger(bool rearm) {
    VZN_ENTER("Trigger", rearm);
    std::lock_guard<std::mutex> lock(scope.mutex);
    // Arms even while the scope is off.
    scope.armed = true;
    scope.rearm = rearm;
    return ErrorCode::NoError;
}

} // namespace Vorn::Zentara::StandIn

using namespace Vorn::Zentara::StandIn;

// The newest connection's scope as one line (ScopeModel::describe), copied
// into the buffer up to its size with a terminating zero; returns the line's
// length, 0 when there is no connection.
VZN_SIM_API size_t vzn_sim_scope_state(char *buffer, size_t size) {
    std::string line;
    {
        // Lock order is state().mutex first, then the connection's scope.mutex. Both are held
        // while the newest connection is found and its scope is read.
        std::lock_guard<std::mutex> lock(state().mutex);
        Connection *c = newestConnection();
        if (c == nullptr) {
            return 0;
        }
        std::lock_guard<std::mutex> scopeLock(c->scope.mutex);
        // The line is built under both locks; the copy into the caller's buffer below runs with
        // neither held.
        line = c->scope.describe();
    }
    if (buffer != nullptr && size > 0) {
        // The copy is cut to size - 1 bytes plus the terminating zero. With size 5 and a
        // 40-character line, 4 bytes and a zero are written and 40 is returned, so a result >=
        // size means the line was cut.
        const size_t n = std::min(size - 1, line.size());
        std::memcpy(buffer, line.data(), n);
        buffer[n] = '\0';
    }
    return line.size();
}
