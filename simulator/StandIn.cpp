// A stand-in for a connection module: it answers every operation from a small
// controller state of its own, so that the extension can be driven end to end
// without a controller. Tests steer it through the C functions at the end.

#include "simulator/StandIn.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "simulator/Connection.h"

namespace Vorn::Zentara::StandIn {

template <typename M>
bool State::take(M &map, std::string_view key, typename M::mapped_type *value) {
    auto it = map.find(key);
    if (it == map.end()) {
        it = map.find(key.substr(0, key.find('/')));
    }
    if (it == map.end()) {
        return false;
    }
    if (value != nullptr) {
        *value = it->second;
    }
    map.erase(it);
    return true;
}

ErrorCode State::enterLine(std::string_view key, std::string line, bool mayWait) {
    std::unique_lock<std::mutex> lock(mutex);
    m_journal.push_back(std::move(line));
    if (mayWait && !m_hold.empty() && (m_hold == key || m_hold == key.substr(0, key.find('/')))) {
        m_hold.clear();
        m_holding = true;
        m_released = false;
        m_cv.notify_all();
        m_cv.wait(lock, [this] { return m_released; });
        m_holding = false;
    }
    if (take(m_throws, key)) {
        throw std::runtime_error("stand-in: " + std::string(key) + " threw");
    }
    if (uint64_t code = 0; take(m_failures, key, &code)) {
        return static_cast<ErrorCode>(code);
    }
    return ErrorCode::NoError;
}

std::string State::journal() {
    std::lock_guard<std::mutex> lock(mutex);
    std::string all;
    for (const auto &line : m_journal) {
        all += line;
        all += '\n';
    }
    return all;
}

void State::clearJournal() {
    std::lock_guard<std::mutex> lock(mutex);
    m_journal.clear();
}

void State::failNext(const std::string &key, uint64_t code) {
    std::lock_guard<std::mutex> lock(mutex);
    m_failures[key] = code;
}

void State::throwNext(const std::string &key) {
    std::lock_guard<std::mutex> lock(mutex);
    m_throws[key] = 1;
}

void State::hold(const std::string &key) {
    std::lock_guard<std::mutex> lock(mutex);
    m_hold = key;
    m_holding = false;
    m_released = false;
}

bool State::waitHeld(int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex);
    return m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_holding; });
}

void State::releaseHold() {
    std::lock_guard<std::mutex> lock(mutex);
    m_released = true;
    m_hold.clear();
    m_cv.notify_all();
}

State &state() {
    static State s;
    return s;
}

namespace {

std::atomic<int> g_releases{0};
std::atomic<int> g_live{0};
std::atomic<uint64_t> g_factoryFailure{0};
std::atomic<bool> g_factoryLeavesConnection{false};
std::atomic<Connection *> g_newest{nullptr};
std::string g_answer;
bool g_answerSet = false;

} // namespace

Connection *newestConnection() { return g_newest.load(); }

const std::string *testAnswer() { return g_answerSet ? &g_answer : nullptr; }

Connection::Connection(ConnectionType type_, EventCallback &&events_) : type(type_), events(std::move(events_)) {
    ++g_live;
    g_newest = this;
}

void Connection::emit(EventType kind, uint64_t value, std::string_view text) {
    if (events) {
        events(kind, value, text);
    }
}

void Connection::Release() {
    state().enter("Release");
    ++g_releases;
    --g_live;
    Connection *self = this;
    g_newest.compare_exchange_strong(self, nullptr);
    delete this;
}

} // namespace Vorn::Zentara::StandIn

using namespace Vorn::Zentara;
using namespace Vorn::Zentara::StandIn;

extern "C" __attribute__((visibility("default"))) Shared::ErrorCode
vzn_factory(Shared::ConnectionType type, const Shared::VersionInfo *apiVersion, Shared::EventCallback &&eventCallback,
            Shared::IConnection *&connection) {
    state().enter("vzn_factory", type);
    if (const uint64_t failure = g_factoryFailure.exchange(0)) {
        if (g_factoryLeavesConnection.exchange(false)) {
            connection = new Connection(type, std::move(eventCallback));
        }
        return static_cast<Shared::ErrorCode>(failure);
    }
    auto *c = new Connection(type, std::move(eventCallback));
    c->apiVersion = *apiVersion;
    connection = c;
    return Shared::ErrorCode::NoError;
}

// The control surface for tests (reached through ctypes at the module's path).

VZN_SIM_API size_t vzn_sim_journal(char *buffer, size_t size) {
    const std::string all = state().journal();
    if (buffer != nullptr && size > 0) {
        const size_t n = std::min(size - 1, all.size());
        std::memcpy(buffer, all.data(), n);
        buffer[n] = '\0';
    }
    return all.size();
}
VZN_SIM_API void vzn_sim_clear_journal() { state().clearJournal(); }
// Off: operations keep neither journal nor arranged faults (for benchmarks).
VZN_SIM_API void vzn_sim_set_journal(int on) { state().setJournaling(on != 0); }
// An operation is named "Name" (any form) or "Name/k" (its k-th form).
VZN_SIM_API void vzn_sim_fail_next(const char *op, uint64_t code) { state().failNext(op, code); }
VZN_SIM_API void vzn_sim_throw_next(const char *op) { state().throwNext(op); }
VZN_SIM_API void vzn_sim_hold(const char *op) { state().hold(op); }
VZN_SIM_API int vzn_sim_wait_held(int timeoutMs) { return state().waitHeld(timeoutMs) ? 1 : 0; }
VZN_SIM_API void vzn_sim_release_hold() { state().releaseHold(); }
VZN_SIM_API int vzn_sim_release_count() { return g_releases.load(); }
VZN_SIM_API int vzn_sim_live_connections() { return g_live.load(); }
VZN_SIM_API void vzn_sim_fail_factory(uint64_t code, int leaveConnection) {
    g_factoryLeavesConnection = leaveConnection != 0;
    g_factoryFailure = code;
}
// Makes the text answers (host name, version text, command response) return
// these bytes instead, so that tests can hand back anything; null restores.
VZN_SIM_API void vzn_sim_set_answer(const char *bytes, size_t size) {
    g_answerSet = bytes != nullptr;
    g_answer.assign(bytes != nullptr ? bytes : "", bytes != nullptr ? size : 0);
}
// Sends an event to the newest live connection's callback, on a thread of the
// module's own when asked; 0 when the callback threw (or there is none).
VZN_SIM_API int vzn_sim_emit_event(int type, uint64_t value, const char *text, int fromOwnThread) {
    Connection *c = newestConnection();
    if (c == nullptr) {
        return 0;
    }
    int ok = 1;
    auto send = [&] {
        try {
            c->emit(static_cast<Shared::EventType>(type), value, text);
        } catch (...) {
            ok = 0;
        }
    };
    if (fromOwnThread) {
        std::thread(send).join();
    } else {
        send();
    }
    return ok;
}
