// Scope

#include "simulator/Connection.h"

namespace Vorn::Zentara::StandIn {} // namespace Vorn::Zentara::StandIn
