#pragma once

// The scope state of one connection.

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

struct ScopeModel {};

} // namespace Vorn::Zentara::StandIn
