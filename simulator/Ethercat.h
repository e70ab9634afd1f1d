#pragma once

// The EtherCAT network of one connection.

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

struct EthercatModel {};

} // namespace Vorn::Zentara::StandIn
