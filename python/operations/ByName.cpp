// Parameters by name.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

void bind_parameters_by_name(ConnectionClass &) {}

} // namespace Vorn::Zentara::Python
