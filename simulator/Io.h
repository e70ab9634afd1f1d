#pragma once

// Digital and analogue I/O of one connection.

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

struct IoModel {};

} // namespace Vorn::Zentara::StandIn
