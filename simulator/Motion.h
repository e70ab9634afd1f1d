#pragma once

// The axes' motion state of one connection: base axes, demand and measured positions, speeds, frame groups.

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

struct MotionModel {};

} // namespace Vorn::Zentara::StandIn
