// A stand-in for a connection module: it answers every operation from a small
// controller state of its own, so that the extension can be driven end to end
// without a controller. Tests steer it through the C functions at the end.

#include "simulator/StandIn.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace Vorn::Zentara::StandIn {

using namespace Shared;

ErrorCode State::enterLine(const char *op, std::string line) {
    std::unique_lock<std::mutex> lock(mutex);
    m_journal.push_back(std::move(line));
    if (m_hold == op) {
        m_hold.clear();
        m_holding = true;
        m_released = false;
        m_cv.notify_all();
        m_cv.wait(lock, [this] { return m_released; });
        m_holding = false;
    }
    if (auto it = m_throws.find(op); it != m_throws.end()) {
        m_throws.erase(it);
        throw std::runtime_error(std::string("stand-in: ") + op + " threw");
    }
    if (auto it = m_failures.find(op); it != m_failures.end()) {
        const auto code = static_cast<ErrorCode>(it->second);
        m_failures.erase(it);
        return code;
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

void State::failNext(const std::string &op, uint64_t code) {
    std::lock_guard<std::mutex> lock(mutex);
    m_failures[op] = code;
}

void State::throwNext(const std::string &op) {
    std::lock_guard<std::mutex> lock(mutex);
    m_throws[op] = 1;
}

void State::hold(const std::string &op) {
    std::lock_guard<std::mutex> lock(mutex);
    m_hold = op;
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
std::string g_answer;          // an answer a test put in place of the usual one
bool g_answerSet = false;

class Connection;
Connection *g_last = nullptr; // the newest live connection, for events

#define ENTER(...)                                                        \
    do {                                                                  \
        if (ErrorCode e_ = state().enter(__func__, ##__VA_ARGS__); e_ != ErrorCode::NoError) \
            return e_;                                                    \
    } while (0)

class Connection final : public IConnection {
public:
    Connection(ConnectionType type, EventCallback &&events) : m_type(type), m_events(std::move(events)) {
        ++g_live;
        g_last = this;
    }

    void emit(EventType type, uint64_t value, std::string_view text) {
        if (m_events) {
            m_events(type, value, text);
        }
    }

    // ITcpSettings
    ErrorCode SetTcpHostName(std::string_view hostName) override {
        ENTER(hostName);
        m_host = hostName;
        return ErrorCode::NoError;
    }
    ErrorCode GetTcpHostName(std::string_view *hostName) override {
        ENTER();
        *hostName = g_answerSet ? std::string_view(g_answer) : std::string_view(m_host);
        return ErrorCode::NoError;
    }
    ErrorCode SetTcpPort(uint16_t port) override {
        ENTER(port);
        m_port = port;
        return ErrorCode::NoError;
    }
    ErrorCode GetTcpPort(uint16_t *port) override {
        ENTER();
        *port = m_port;
        return ErrorCode::NoError;
    }
    ErrorCode SetTcpCommandTimeout(uint32_t timeout) override {
        ENTER(timeout);
        m_commandTimeout = timeout;
        return ErrorCode::NoError;
    }
    ErrorCode GetTcpCommandTimeout(uint32_t *timeout) override {
        ENTER();
        *timeout = m_commandTimeout;
        return ErrorCode::NoError;
    }
    ErrorCode SetTcpConnectTimeout(uint32_t timeout) override {
        ENTER(timeout);
        m_connectTimeout = timeout;
        return ErrorCode::NoError;
    }
    ErrorCode GetTcpConnectTimeout(uint32_t *timeout) override {
        ENTER();
        *timeout = m_connectTimeout;
        return ErrorCode::NoError;
    }

    // IConnection
    bool IsConnected() override {
        state().enter(__func__);
        return m_connected;
    }
    ConnectionType GetConnectionType() override {
        state().enter(__func__);
        return m_type;
    }
    ErrorCode GetApiVersion(VersionInfo *version) override {
        ENTER();
        *version = m_apiVersion;
        return ErrorCode::NoError;
    }
    ErrorCode GetApiVersionStr(std::string_view *version) override {
        ENTER();
        *version = g_answerSet ? std::string_view(g_answer) : std::string_view("1.2.1-rc1+b8ba2783");
        return ErrorCode::NoError;
    }
    ErrorCode GetFirmwareVersionNumber(double *version) override {
        ENTER();
        *version = 2.0421;
        return ErrorCode::NoError;
    }
    ErrorCode OpenConnection() override {
        ENTER();
        if (m_connected) {
            return ErrorCode::Reopen;
        }
        m_connected = true;
        emit(EventType::Message, 0, "connection opened");
        return ErrorCode::NoError;
    }
    ErrorCode CloseConnection() override {
        ENTER();
        m_connected = false;
        return ErrorCode::NoError;
    }
    ErrorCode Execute(std::string_view command) override {
        ENTER(command);
        return m_connected ? ErrorCode::NoError : ErrorCode::Disconnected;
    }
    ErrorCode ExecuteReserved1() override { return ErrorCode::NotSupported; }
    ErrorCode ExecuteReserved2() override { return ErrorCode::NotSupported; }
    ErrorCode ExecuteWithResponse(std::string_view command, std::string *response) override {
        ENTER(command);
        if (!m_connected) {
            return ErrorCode::Disconnected;
        }
        if (g_answerSet) {
            *response = g_answer;
        } else if (command.starts_with("PRINT ")) {
            *response = command.substr(6);
        } else if (command == "?VERSION") {
            *response = "2.0421";
        } else {
            // The controller answers an unknown command with its error 1.
            return ErrorCode::ControllerError_COMMAND_NOT_RECOGNISED;
        }
        return ErrorCode::NoError;
    }

    void Release() override {
        state().enter(__func__);
        ++g_releases;
        --g_live;
        if (g_last == this) {
            g_last = nullptr;
        }
        delete this;
    }

    VersionInfo m_apiVersion{};

private:
    ConnectionType m_type;
    EventCallback m_events;
    bool m_connected = false;
    std::string m_host = "127.0.0.1";
    uint16_t m_port = 23;
    uint32_t m_commandTimeout = 5000;
    uint32_t m_connectTimeout = 3000;
};

} // namespace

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
    c->m_apiVersion = *apiVersion;
    connection = c;
    return Shared::ErrorCode::NoError;
}

// The control surface for tests (reached through ctypes at the module's path).
#define VZN_SIM_API extern "C" __attribute__((visibility("default")))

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
    Connection *c = g_last;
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
