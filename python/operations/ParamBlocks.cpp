// Parameter blocks and their program values.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

void bind_param_blocks(ConnectionClass &) {}
void bind_param_block_values(ConnectionClass &) {}
void bind_param_block_io(ConnectionClass &) {}

} // namespace Vorn::Zentara::Python
