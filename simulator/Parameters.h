#pragma once

// The named axis, system, process and slot parameters of one connection.

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

struct ParametersModel {};

} // namespace Vorn::Zentara::StandIn
