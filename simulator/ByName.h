#pragma once

// Parameters by name of one connection.

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

struct ByNameModel {};

} // namespace Vorn::Zentara::StandIn
