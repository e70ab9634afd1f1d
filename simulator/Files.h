#pragma once

// The files, programs and processes of one connection.

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

struct FilesModel {};

} // namespace Vorn::Zentara::StandIn
