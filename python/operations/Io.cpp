// Digital and analogue I/O.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

void bind_input_inversion(ConnectionClass &) {}
void bind_io(ConnectionClass &) {}

} // namespace Vorn::Zentara::Python
