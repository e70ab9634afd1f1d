// TABLE and VR memory.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

void bind_memory_values(ConnectionClass &) {}
void bind_vr_strings(ConnectionClass &) {}
void bind_clear_variables(ConnectionClass &) {}
void bind_vr_bits(ConnectionClass &) {}

} // namespace Vorn::Zentara::Python
