#pragma once

// VR and TABLE memory of one connection.

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

struct MemoryModel {};

} // namespace Vorn::Zentara::StandIn
