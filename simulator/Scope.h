#pragma once

// The scope state of one connection.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

struct ScopeModel {
    enum class Target { None, Table, Fifo };

    std::mutex mutex;
    bool on = false;
    uint32_t period = 0;
    // What the last configuring call set up; kept while the scope is off.
    Target target = Target::None;
    uint32_t tableStart = 0;
    uint32_t tableEnd = 0;
    std::string fifo;
    uint32_t fifoValue1 = 0;
    uint32_t fifoValue2 = 0;
    std::vector<std::string> parameters;
    // A trigger waits for the scope to capture; switching it off disarms it.
    bool armed = false;
    bool rearm = false;

    void configure(const std::string_view *names, uint32_t count) { parameters.assign(names, names + count); }

    // One line for tests, e.g.
    //   on period=10 table(0, 999) ["MPOS AXIS(0)"] armed rearm=false
    std::string describe() const;
};

} // namespace Vorn::Zentara::StandIn
