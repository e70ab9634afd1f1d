// The named parameter accessors.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

void bind_system_parameters(ConnectionClass &) {}
void bind_axis_parameters(ConnectionClass &) {}
void bind_process_slot_parameters(ConnectionClass &) {}

} // namespace Vorn::Zentara::Python
