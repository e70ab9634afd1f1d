#pragma once

// The parameter blocks of one connection.

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

struct BlocksModel {};

} // namespace Vorn::Zentara::StandIn
