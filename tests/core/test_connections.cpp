// The connection registry, and the loader driving the stand-in connection
// modules built next to the extension. The stand-in's control surface is
// reached by opening the same module file: the loader hands back the instance
// the factory loaded, so both see one state.

#include "shared/ConnectionFactory.h"
#include "shared/ConnectionList.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <latch>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#ifndef VZN_MODULE_DIR
#error "VZN_MODULE_DIR must name the directory of the stand-in modules"
#endif
#ifndef VZN_NOFACTORY_DIR
#error "VZN_NOFACTORY_DIR must name the directory of the module without a factory"
#endif

namespace Vorn::Zentara::Shared {
// Readable failure messages.
void PrintTo(ErrorCode code, std::ostream *os) {
    *os << "0x" << std::hex << static_cast<uint64_t>(code) << std::dec;
}
// These PrintTo overloads sit in the namespace of the enums so that GoogleTest finds them by
// argument-dependent lookup; the event type prints as its signed underlying value.
void PrintTo(EventType type, std::ostream *os) {
    *os << "EventType(" << static_cast<int32_t>(type) << ')';
}
// The connection type prints as its unsigned value, so a cast from a number with no enumerator
// still reads as that number in a failed comparison such as the GetConnectionType check.
void PrintTo(ConnectionType type, std::ostream *os) {
    *os << "ConnectionType(" << static_cast<uint32_t>(type) << ')';
}
} // namespace Vorn::Zentara::Shared

namespace {

using namespace Vorn::Zentara::Shared;

// Both directories come from the build as macros; the #error checks above turn a missing
// definition into a compile failure instead of a wrong path.
constexpr const char *kModuleDir = VZN_MODULE_DIR;
constexpr const char *kNoFactoryDir = VZN_NOFACTORY_DIR;
constexpr VersionInfo kApiVersion{1, 2, 1, 1196};

// Plain concatenation, for example moduleFile("/opt/m", "TCP") gives
// "/opt/m/libVorn_Zentara_TCP.so"; the directories passed here come from the macros rather than
// from user input.
std::string moduleFile(const char *dir, const char *typeName) {
    return std::string(dir) + "/libVorn_Zentara_" + typeName + ".so";
}

// Built during static initialisation, before any test runs, so fixtures and tests can refer to
// them by address.
const std::string kTcp = moduleFile(kModuleDir, "TCP");
const std::string kKorvat = moduleFile(kModuleDir, "KORVAT");
const std::string kZeph6 = moduleFile(kModuleDir, "Zeph6");
// Same file name as the TCP module, but taken from the directory whose module has no factory.
const std::string kNoFactory = moduleFile(kNoFactoryDir, "TCP");

// Whether some handle still keeps the module file loaded.
bool isLoaded(const std::string &path) {
    // RTLD_NOLOAD loads nothing: a handle comes back only if the file is already loaded, and that
    // handle still counts as a reference.
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        return false;
    }
    // Drops the reference the probe itself just took, so asking whether a module is loaded never
    // keeps it loaded.
    dlclose(handle);
    return true;
}

// The stand-in's control surface. Holding it keeps the module (and its
// journal and counters) loaded across connections; a fresh load starts clean.
class StandIn {
public:
    // A failed dlopen leaves a null handle, which operator bool reports; tests then print
    // dlerror() with the failed assertion.
    explicit StandIn(const std::string &path) : m_handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    // close() nulls the handle, so an explicit close earlier in a test followed by this destructor
    // closes only once.
    ~StandIn() { close(); }
    // A copy would share the handle and dlclose it a second time.
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

    // Tests compare this with the module handle the registry stores for a created connection.
    void *handle() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    // Tests call this before checking isLoaded, because this handle alone would otherwise keep the
    // module loaded.
    void close() {
        if (m_handle != nullptr) {
            dlclose(m_handle);
            m_handle = nullptr;
        }
    }

    // A two-call size protocol: the first call with a null buffer and size 0 returns the text
    // length, the second writes into a string of that length and passes one more byte for the
    // terminator, for example length 10 and size 11 for "Release()\n".
    std::string journal() const {
        auto read = fn<size_t (*)(char *, size_t)>("vzn_sim_journal");
        std::string text(read(nullptr, 0), '\0');
        read(text.data(), text.size() + 1);
        return text;
    }
    // Tests clear the journal after Create so a later comparison sees only the calls that Destroy
    // or a failure caused.
    void clearJournal() const { fn<void (*)()>("vzn_sim_clear_journal")(); }
    // Arms a failure for the next call of the named operation; the code crosses as its raw 64-bit
    // value.
    void failNext(const char *op, ErrorCode code) const {
        fn<void (*)(const char *, uint64_t)>("vzn_sim_fail_next")(op, static_cast<uint64_t>(code));
    }
    // Arms an exception from the next call of the named operation.
    void throwNext(const char *op) const { fn<void (*)(const char *)>("vzn_sim_throw_next")(op); }
    // The flag crosses as 1 or 0; with 1 the failing factory still hands out a connection, which
    // the loader must then release.
    void failFactory(ErrorCode code, bool leaveConnection) const {
        fn<void (*)(uint64_t, int)>("vzn_sim_fail_factory")(static_cast<uint64_t>(code), leaveConnection ? 1 : 0);
    }
    // Release and live-connection counters stay in the module, so they carry over between
    // connections while any handle keeps it loaded.
    int releases() const { return fn<int (*)()>("vzn_sim_release_count")(); }
    int live() const { return fn<int (*)()>("vzn_sim_live_connections")(); }

private:
    template <typename F>
    F fn(const char *name) const {
        void *symbol = m_handle != nullptr ? dlsym(m_handle, name) : nullptr;
        if (symbol == nullptr) {
            throw std::runtime_error(std::string("stand-in lacks ") + name);
        }
        return reinterpret_cast<F>(symbol);
    }

    // Null when dlopen failed and after close().
    void *m_handle;
};

// One call of the event callback, with the text copied into a string so the record does not depend
// on how long the caller's view stays valid.
struct Event {
    EventType type;
    uint64_t value;
    std::string text;
};

struct Events {
    std::vector<Event> seen;
    EventCallback callback() {
        // The lambda captures this, so the Events object must outlive every call of the callback;
        // the tests keep it alive on the stack around Create.
        return [this](EventType type, uint64_t value, std::string_view text) {
            seen.push_back({type, value, std::string(text)});
        };
    }
};

// An empty type thrown only by the throwing callback, so EXPECT_THROW accepts that exception and
// no other.
struct CallbackThrew {};

// ---------------------------------------------------------------------------
// Registry

IConnection *fakeConnection(uintptr_t n) {
    // n * 0x40 gives distinct non-null values for n >= 1, for example 2 gives 0x80; the registry
    // only stores and compares them, and nothing dereferences them.
    return reinterpret_cast<IConnection *>(n * 0x40);
}
void *fakeModule(uintptr_t n) {
    // 0 maps to nullptr so that an unregister step can expect nothing back; other numbers give
    // 0x10000 + n * 0x10, for example 3 gives 0x10030.
    return n == 0 ? nullptr : reinterpret_cast<void *>(0x10000 + n * 0x10);
}

// Register `connection` with `module`, or unregister `connection` and expect
// `module` back (0: null).
struct Step {
    // True registers the connection with the module; false unregisters it and expects the module
    // back.
    bool reg;
    uintptr_t connection;
    uintptr_t module;
};
// Short names keep the step tables below readable as R and U.
constexpr bool R = true;
constexpr bool U = false;

struct Scenario {
    // Used by PrintTo and as the instance name, so it must be a valid GoogleTest parameter name:
    // letters, digits and underscores only.
    const char *name;
    std::vector<Step> steps;
};
// Prints only the name instead of a byte dump of the steps vector.
void PrintTo(const Scenario &c, std::ostream *os) { *os << c.name; }

Scenario moreThanSixteen() {
    // 40 entries, two connections interleaved: every entry is kept, and each
    // connection's entries come back in registration order.
    Scenario s{"MoreThanSixteenKeptInOrder", {}};
    // Odd i goes to connection 1 and even i to connection 2, with module number i, so connection 1
    // holds 1, 3, ..., 39 and connection 2 holds 2, 4, ..., 40, twenty entries each.
    for (uintptr_t i = 1; i <= 40; ++i) {
        s.steps.push_back({R, i % 2 ? 1u : 2u, i});
    }
    // Connection 2 is drained first and must return 2, 4, ..., 40, oldest first, while connection
    // 1's entries stay untouched.
    for (uintptr_t i = 2; i <= 40; i += 2) {
        s.steps.push_back({U, 2, i});
    }
    for (uintptr_t i = 1; i <= 40; i += 2) {
        s.steps.push_back({U, 1, i});
    }
    // Once a connection is drained, unregistering it returns null.
    s.steps.push_back({U, 1, 0});
    s.steps.push_back({U, 2, 0});
    return s;
}

// In SameConnectionTwice the two entries of one connection come back first registered, first out;
// in UnknownConnectionChangesNothing an unknown connection returns null and leaves connection 1's
// entry in place.
const std::vector<Scenario> kScenarios = {
    {"SameConnectionTwice", {{R, 1, 1}, {R, 1, 2}, {U, 1, 1}, {U, 1, 2}, {U, 1, 0}}},
    {"UnknownConnectionChangesNothing", {{U, 3, 0}, {R, 1, 1}, {U, 2, 0}, {U, 1, 1}, {U, 1, 0}}},
    // A fourth entry behind the removed one tells an ordered erase from a
    // swap with the last entry.
    {"RemovalKeepsTheOthersInOrder",
     {{R, 1, 1}, {R, 2, 2}, {R, 1, 3}, {R, 1, 4}, {U, 2, 2}, {U, 2, 0}, {U, 1, 1}, {U, 1, 3}, {U, 1, 4}, {U, 1, 0}}},
    moreThanSixteen(),
};

class Registry : public ::testing::TestWithParam<Scenario> {};

// Each scenario runs on a fresh local list and then on the process-wide instance, which later
// tests share, so the instance must end empty.
TEST_P(Registry, OnLocalAndProcessInstance) {
    ConnectionList local;
    for (ConnectionList *list : {&local, &ConnectionList::instance()}) {
        SCOPED_TRACE(list == &local ? "local list" : "process instance");
        size_t index = 0;
        // index counts registration steps too, so the failure message names a position in the
        // steps vector.
        for (const Step &step : GetParam().steps) {
            if (step.reg) {
                list->registerConnection(fakeConnection(step.connection), fakeModule(step.module));
            } else {
                EXPECT_EQ(list->unregisterConnection(fakeConnection(step.connection)), fakeModule(step.module))
                    << "step " << index;
            }
            ++index;
        }
        // Nothing left behind (and nothing leaks into other tests on failure).
        for (const Step &step : GetParam().steps) {
            // Connections repeat within the steps, so after the first sweep of a connection later
            // sweeps just get null; each leftover entry is reported and also removed.
            while (void *left = list->unregisterConnection(fakeConnection(step.connection))) {
                ADD_FAILURE() << "entry left for connection " << step.connection << ": " << left;
            }
        }
    }
}

// Names the instances after Scenario::name.
INSTANTIATE_TEST_SUITE_P(Scenarios, Registry, ::testing::ValuesIn(kScenarios),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Registry, InstanceIsOneObject) {
    // Two calls return the same address, and a register on one call and an unregister on the next
    // share the entry.
    EXPECT_EQ(&ConnectionList::instance(), &ConnectionList::instance());
    ConnectionList::instance().registerConnection(fakeConnection(7), fakeModule(7));
    EXPECT_EQ(ConnectionList::instance().unregisterConnection(fakeConnection(7)), fakeModule(7));
}

TEST(Registry, ConcurrentRegistrationsStayConsistent) {
    // Eight threads, 4000 rounds each, with every thread running the loop on both lists in turn.
    constexpr int kThreads = 8;
    constexpr int kRounds = 4000;
    ConnectionList local;
    for (ConnectionList *list : {&local, &ConnectionList::instance()}) {
        SCOPED_TRACE(list == &local ? "local list" : "process instance");
        // Each thread works a connection of its own and, on top, one shared by
        // all: its own entries must come back in order, and every shared entry
        // exactly once.
        const uintptr_t shared = 1000;
        std::atomic<int> misordered{0};
        std::atomic<int> sharedBack{0};
        // Every thread waits here, so all of them start their loops together and their calls
        // overlap as much as possible.
        std::latch start(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // Everything is captured by reference except t, which each thread needs as its own
            // value.
            threads.emplace_back([&, t] {
                IConnection *own = fakeConnection(100 + t);
                start.arrive_and_wait();
                for (int i = 0; i < kRounds; ++i) {
                    // Only this thread touches own, so modules 2i+1 and 2i+2 must come back in
                    // that order however the shared registration in between interleaves with other
                    // threads.
                    list->registerConnection(own, fakeModule(2 * i + 1));
                    list->registerConnection(fakeConnection(shared), fakeModule(1 + t));
                    list->registerConnection(own, fakeModule(2 * i + 2));
                    // With || a wrong first result skips the second unregister, leaving an entry
                    // behind that the check after the join reports.
                    if (list->unregisterConnection(own) != fakeModule(2 * i + 1) ||
                        list->unregisterConnection(own) != fakeModule(2 * i + 2)) {
                        ++misordered;
                    }
                    // Each thread registers one shared entry before removing one, so the shared
                    // connection holds at least one entry at every such call and all 8 * 4000 =
                    // 32000 calls must return non-null; which thread's module comes back is not
                    // checked.
                    if (list->unregisterConnection(fakeConnection(shared)) != nullptr) {
                        ++sharedBack;
                    }
                }
            });
        }
        for (auto &thread : threads) {
            thread.join();
        }
        EXPECT_EQ(misordered.load(), 0);
        EXPECT_EQ(sharedBack.load(), kThreads * kRounds);
        // After the join, the shared connection and every thread's own connection must have no
        // entries left.
        EXPECT_EQ(list->unregisterConnection(fakeConnection(shared)), nullptr);
        for (int t = 0; t < kThreads; ++t) {
            EXPECT_EQ(list->unregisterConnection(fakeConnection(100 + t)), nullptr);
        }
    }
}

// ---------------------------------------------------------------------------
// Module file names

struct PathCase {
    uint32_t type;
    const char *directory;
    const char *path;
};

TEST(ModulePath, FromTypeAndDirectory) {
    // A trailing slash is not doubled, an empty directory gives the bare file name, and numbers 0
    // and 3 have no name, so their file is named with UNKNOWN.
    const PathCase cases[] = {
        {1, "/opt/m", "/opt/m/libVorn_Zentara_TCP.so"},
        {1, "/opt/m/", "/opt/m/libVorn_Zentara_TCP.so"},
        {1, "", "libVorn_Zentara_TCP.so"},
        {1, "/", "/libVorn_Zentara_TCP.so"},
        {2, "/opt/m", "/opt/m/libVorn_Zentara_KORVAT.so"},
        {4, "/opt/m", "/opt/m/libVorn_Zentara_Zeph6.so"},
        {0, "/opt/m", "/opt/m/libVorn_Zentara_UNKNOWN.so"},
        {3, "rel", "rel/libVorn_Zentara_UNKNOWN.so"},
    };
    for (const auto &c : cases) {
        // The cast from a raw number lets the cases use values that have no enumerator.
        EXPECT_EQ(ConnectionFactory::modulePath(static_cast<ConnectionType>(c.type), c.directory), c.path)
            << "type " << c.type << ", directory \"" << c.directory << '"';
    }
}

TEST(ModulePath, TypeNames) {
    // Only 1, 2 and 4 have names; 0, 3, 5 and the largest 32-bit value all give "UNKNOWN".
    const std::pair<uint32_t, const char *> cases[] = {
        {1, "TCP"}, {2, "KORVAT"}, {4, "Zeph6"}, {0, "UNKNOWN"}, {3, "UNKNOWN"}, {5, "UNKNOWN"}, {0xFFFFFFFF, "UNKNOWN"},
    };
    for (const auto &[type, name] : cases) {
        EXPECT_EQ(ConnectionFactory::typeName(static_cast<ConnectionType>(type)), name) << "type " << type;
    }
}

// ---------------------------------------------------------------------------
// Loading and unloading

// Every test starts and must end with no module file loaded, so that "not
// loaded" afterwards is the loader's doing.
class Factory : public ::testing::Test {
protected:
    void SetUp() override {
        // The module without a factory is checked too, and ASSERT_FALSE ends the test before its
        // body if any file is already loaded.
        for (const std::string *path : {&kTcp, &kKorvat, &kZeph6, &kNoFactory}) {
            ASSERT_FALSE(isLoaded(*path)) << *path << " loaded before the test";
        }
    }
};

// Failures before any factory runs: each with a recording, an empty and a
// throwing callback.
struct EarlyFailure {
    const char *name;
    uint32_t type;
    const char *directory;
    // When true, Create starts with a non-null connection pointer, which it must refuse with
    // ConnectionContext and leave as it was.
    bool connectionSet;
    ErrorCode result;
    const char *inMessage; // part of the loader's message; null: empty text
    const std::string *file; // a file that must not stay loaded
};
void PrintTo(const EarlyFailure &c, std::ostream *os) { *os << c.name; }

// For ConnectionAlreadySet the TCP file must not be loaded, so the refusal comes before any module
// is opened; the NoFactory module does exist and must be closed again once the factory is found
// missing.
const EarlyFailure kEarlyFailures[] = {
    {"ConnectionAlreadySet", 1, kModuleDir, true, ErrorCode::ConnectionContext, nullptr, &kTcp},
    {"TypeZero", 0, kModuleDir, false, ErrorCode::ConnectionModule, "libVorn_Zentara_UNKNOWN.so", &kTcp},
    {"TypeThree", 3, kModuleDir, false, ErrorCode::ConnectionModule, "libVorn_Zentara_UNKNOWN.so", &kTcp},
    {"MissingDirectory", 1, "/nonexistent/vzn", false, ErrorCode::ConnectionModule,
     "/nonexistent/vzn/libVorn_Zentara_TCP.so", &kTcp},
    {"NoFactory", 1, kNoFactoryDir, false, ErrorCode::ConnectionModule, nullptr, &kNoFactory},
};

// Inherits Factory's SetUp, so each case starts with nothing loaded.
class FactoryEarlyFailure : public Factory, public ::testing::WithParamInterface<EarlyFailure> {};

TEST_P(FactoryEarlyFailure, ReportsAndLeavesNothingLoaded) {
    const EarlyFailure &c = GetParam();
    const auto type = static_cast<ConnectionType>(c.type);
    int unused = 0;
    // The address of unused is a non-null value that is never dereferenced; comparing it after
    // Create shows the out-parameter was not overwritten.
    IConnection *const initial = c.connectionSet ? reinterpret_cast<IConnection *>(&unused) : nullptr;

    {
        SCOPED_TRACE("recording callback");
        Events events;
        IConnection *connection = initial;
        EXPECT_EQ(ConnectionFactory::Create(type, events.callback(), connection, c.directory), c.result);
        EXPECT_EQ(connection, initial);
        // Exactly one Error event, carrying the returned code as its value.
        ASSERT_EQ(events.seen.size(), 1u);
        EXPECT_EQ(events.seen[0].type, EventType::Error);
        EXPECT_EQ(events.seen[0].value, static_cast<uint64_t>(c.result));
        if (c.inMessage == nullptr) {
            EXPECT_EQ(events.seen[0].text, "");
        } else {
            EXPECT_NE(events.seen[0].text.find(c.inMessage), std::string::npos) << events.seen[0].text;
        }
        EXPECT_FALSE(isLoaded(*c.file));
    }
    {
        SCOPED_TRACE("empty callback");
        IConnection *connection = initial;
        // An empty callback must not be called, and the same code must still come back.
        EXPECT_EQ(ConnectionFactory::Create(type, EventCallback{}, connection, c.directory), c.result);
        EXPECT_EQ(connection, initial);
        EXPECT_FALSE(isLoaded(*c.file));
    }
    {
        // The callback's exception passes out; a module opened for it is
        // closed all the same.
        SCOPED_TRACE("throwing callback");
        IConnection *connection = initial;
        // The callback's exception must leave Create as CallbackThrew, with no conversion into a
        // result code.
        EXPECT_THROW(ConnectionFactory::Create(
                         type, [](EventType, uint64_t, std::string_view) { throw CallbackThrew{}; }, connection,
                         c.directory),
                     CallbackThrew);
        EXPECT_EQ(connection, initial);
        EXPECT_FALSE(isLoaded(*c.file));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FactoryEarlyFailure, ::testing::ValuesIn(kEarlyFailures),
                         [](const auto &info) { return std::string(info.param.name); });

// The factory itself fails, without and with a connection it made.
struct FactoryFailureCase {
    const char *name;
    bool leavesConnection;
    ErrorCode code;
};
void PrintTo(const FactoryFailureCase &c, std::ostream *os) { *os << c.name; }

class FactoryFails : public Factory, public ::testing::WithParamInterface<FactoryFailureCase> {};

TEST_P(FactoryFails, ReturnsItsCodeAndCleansUp) {
    const FactoryFailureCase &c = GetParam();
    // sim loads the TCP module first, so the factory's load reuses it and the arming below reaches
    // the same instance.
    StandIn sim(kTcp);
    ASSERT_TRUE(sim) << dlerror();
    // Counts are taken before arming, because the counters persist while sim holds the module.
    const int releasesBefore = sim.releases();
    const int liveBefore = sim.live();
    sim.failFactory(c.code, c.leavesConnection);

    Events events;
    IConnection *connection = nullptr;
    // The factory's code comes back unchanged, for the fatal Timeout and for the non-fatal
    // Disconnected alike, and the out-parameter stays null.
    EXPECT_EQ(ConnectionFactory::Create(ConnectionType::TCP, events.callback(), connection, kModuleDir), c.code);
    EXPECT_EQ(connection, nullptr);
    EXPECT_TRUE(events.seen.empty()) << "Create reports a factory failure through its result only";
    // A half-made connection is asked whether it is open and released, once.
    EXPECT_EQ(sim.journal(), c.leavesConnection ? "vzn_factory(1)\nIsConnected()\nRelease()\n" : "vzn_factory(1)\n");
    // Only the case that leaves a connection adds one release; the live count returns to its
    // starting value either way.
    EXPECT_EQ(sim.releases() - releasesBefore, c.leavesConnection ? 1 : 0);
    EXPECT_EQ(sim.live(), liveBefore);

    // Neither a registered connection nor the factory's own opening keeps the
    // module once ours is gone.
    sim.close();
    // Once sim is closed, nothing else may still reference the module.
    EXPECT_FALSE(isLoaded(kTcp));
}

// ConnectionMadeNonFatal uses Disconnected, which lacks the fatal bit, to show that the cleanup
// does not depend on whether the code is fatal.
INSTANTIATE_TEST_SUITE_P(Cases, FactoryFails,
                         ::testing::Values(FactoryFailureCase{"NothingMade", false, ErrorCode::Timeout},
                                           FactoryFailureCase{"ConnectionMade", true, ErrorCode::Timeout},
                                           FactoryFailureCase{"ConnectionMadeNonFatal", true,
                                                              ErrorCode::Disconnected}),
                         [](const auto &info) { return std::string(info.param.name); });

// Create, then Destroy of a connection that was never opened, for each type.
struct TypeCase {
    ConnectionType type;
    const std::string *file;
    // The journal expected right after Create: the factory called with the type's numeric value.
    const char *factoryLine;
};
// Prints the type name, the same text used for the instance names.
void PrintTo(const TypeCase &c, std::ostream *os) { *os << ConnectionFactory::typeName(c.type); }

class FactoryLifecycle : public Factory, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(FactoryLifecycle, CreateRegistersAndDestroyUndoesIt) {
    const TypeCase &c = GetParam();
    StandIn sim(*c.file);
    ASSERT_TRUE(sim) << dlerror();

    Events events;
    IConnection *connection = nullptr;
    // The recording callback must stay silent on success.
    ASSERT_EQ(ConnectionFactory::Create(c.type, events.callback(), connection, kModuleDir), ErrorCode::NoError);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(sim.journal(), c.factoryLine);
    EXPECT_TRUE(events.seen.empty());

    VersionInfo version{};
    EXPECT_EQ(connection->GetApiVersion(&version), ErrorCode::NoError);
    EXPECT_EQ(version, kApiVersion) << version.major << '.' << version.minor << '.' << version.patch << '+'
                                    << version.build;
    EXPECT_EQ(connection->GetConnectionType(), c.type);

    // Registered with the handle of its own module file.
    void *registered = ConnectionList::instance().unregisterConnection(connection);
    EXPECT_EQ(registered, sim.handle());
    ConnectionList::instance().registerConnection(connection, registered);

    // Only the calls made by Destroy remain in the journal.
    sim.clearJournal();
    // Kept because Destroy sets the variable to null, and the registry check below needs the old
    // pointer.
    IConnection *const made = connection;
    EXPECT_EQ(ConnectionFactory::Destroy(connection), ErrorCode::NoError);
    EXPECT_EQ(connection, nullptr);
    // The connection was never opened, so Destroy asks IsConnected, skips CloseConnection and
    // releases.
    EXPECT_EQ(sim.journal(), "IsConnected()\nRelease()\n");
    // SetUp guarantees a fresh load, so the counters start at zero and can be compared as absolute
    // values.
    EXPECT_EQ(sim.releases(), 1);
    EXPECT_EQ(sim.live(), 0);
    // Destroy removed the registry entry, so nothing is left for this pointer.
    EXPECT_EQ(ConnectionList::instance().unregisterConnection(made), nullptr);

    sim.close();
    // With sim closed, the loader's own reference must be gone as well.
    EXPECT_FALSE(isLoaded(*c.file));
}

INSTANTIATE_TEST_SUITE_P(Types, FactoryLifecycle,
                         ::testing::Values(TypeCase{ConnectionType::TCP, &kTcp, "vzn_factory(1)\n"},
                                           TypeCase{ConnectionType::KORVAT, &kKorvat, "vzn_factory(2)\n"},
                                           TypeCase{ConnectionType::ZEPH6, &kZeph6, "vzn_factory(4)\n"}),
                         [](const auto &info) {
                             return std::string(ConnectionFactory::typeName(info.param.type));
                         });

// Destroy of an open connection, however its closing ends.
enum class CloseFault { None, Fails, Throws };

struct CloseCase {
    const char *name;
    CloseFault fault;
    ErrorCode result;
};
void PrintTo(const CloseCase &c, std::ostream *os) { *os << c.name; }

class FactoryDestroyOpen : public Factory, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(FactoryDestroyOpen, ReturnsTheCloseOutcomeAndStillReleases) {
    const CloseCase &c = GetParam();
    StandIn sim(kTcp);
    ASSERT_TRUE(sim) << dlerror();

    IConnection *connection = nullptr;
    ASSERT_EQ(ConnectionFactory::Create(ConnectionType::TCP, EventCallback{}, connection, kModuleDir),
              ErrorCode::NoError);
    // Opened so that Destroy takes the branch that closes the connection.
    ASSERT_EQ(connection->OpenConnection(), ErrorCode::NoError);
    ASSERT_TRUE(connection->IsConnected());
    sim.clearJournal();
    // Arms one fault, for the next CloseConnection only.
    if (c.fault == CloseFault::Fails) {
        sim.failNext("CloseConnection", c.result);
    } else if (c.fault == CloseFault::Throws) {
        sim.throwNext("CloseConnection");
    }

    IConnection *const made = connection;
    // Destroy returns whatever the close produced, and a throwing close turns into Api_Unknown.
    EXPECT_EQ(ConnectionFactory::Destroy(connection), c.result);
    EXPECT_EQ(connection, nullptr);
    // All four cases give the same journal: Release still follows a close that fails or throws.
    EXPECT_EQ(sim.journal(), "IsConnected()\nCloseConnection()\nRelease()\n");
    // Exactly one release and no live connection left, whatever the close did.
    EXPECT_EQ(sim.releases(), 1);
    EXPECT_EQ(sim.live(), 0);
    EXPECT_EQ(ConnectionList::instance().unregisterConnection(made), nullptr);

    sim.close();
    EXPECT_FALSE(isLoaded(kTcp));
}

INSTANTIATE_TEST_SUITE_P(Cases, FactoryDestroyOpen,
                         ::testing::Values(CloseCase{"Closes", CloseFault::None, ErrorCode::NoError},
                                           CloseCase{"CloseFails", CloseFault::Fails, ErrorCode::Timeout},
                                           CloseCase{"CloseFailsNonFatal", CloseFault::Fails,
                                                     ErrorCode::Disconnected},
                                           CloseCase{"CloseThrows", CloseFault::Throws, ErrorCode::Api_Unknown}),
                         [](const auto &info) { return std::string(info.param.name); });

// No StandIn holds a module here, so whether a file is loaded depends only on the factory's own
// references.
TEST_F(Factory, ModuleStaysLoadedUntilItsLastConnectionIsDestroyed) {
    IConnection *first = nullptr;
    IConnection *second = nullptr;
    IConnection *other = nullptr;
    ASSERT_EQ(ConnectionFactory::Create(ConnectionType::TCP, EventCallback{}, first, kModuleDir), ErrorCode::NoError);
    ASSERT_EQ(ConnectionFactory::Create(ConnectionType::TCP, EventCallback{}, second, kModuleDir), ErrorCode::NoError);
    ASSERT_EQ(ConnectionFactory::Create(ConnectionType::ZEPH6, EventCallback{}, other, kModuleDir),
              ErrorCode::NoError);
    // Two Creates of one type give two distinct connections that share one module file.
    EXPECT_NE(first, second);

    EXPECT_EQ(ConnectionFactory::Destroy(first), ErrorCode::NoError);
    // second still needs the TCP module, so destroying first must not unload it.
    EXPECT_TRUE(isLoaded(kTcp));
    EXPECT_EQ(ConnectionFactory::Destroy(other), ErrorCode::NoError);
    // Destroying the only ZEPH6 connection unloads that file alone.
    EXPECT_FALSE(isLoaded(kZeph6));
    EXPECT_TRUE(isLoaded(kTcp));
    EXPECT_EQ(ConnectionFactory::Destroy(second), ErrorCode::NoError);
    // The last TCP connection is gone, so its module is unloaded too.
    EXPECT_FALSE(isLoaded(kTcp));
}

TEST_F(Factory, DestroyWithoutConnectionCallsNothing) {
    StandIn sim(kTcp);
    ASSERT_TRUE(sim) << dlerror();
    IConnection *live = nullptr;
    ASSERT_EQ(ConnectionFactory::Create(ConnectionType::TCP, EventCallback{}, live, kModuleDir), ErrorCode::NoError);
    sim.clearJournal();

    IConnection *none = nullptr;
    EXPECT_EQ(ConnectionFactory::Destroy(none), ErrorCode::ConnectionContext);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(sim.journal(), "");
    EXPECT_EQ(sim.releases(), 0);

    // The live connection is untouched and still registered.
    EXPECT_EQ(ConnectionFactory::Destroy(live), ErrorCode::NoError);
    // Exactly one release: this one, for live.
    EXPECT_EQ(sim.releases(), 1);
    sim.close();
    EXPECT_FALSE(isLoaded(kTcp));
}

} // namespace
