// Axis selection, motion commands, linear, interpolated, linked and preset moves.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

void bind_motion_commands(ConnectionClass &) {}
void bind_linear_moves(ConnectionClass &) {}
void bind_interpolated_moves(ConnectionClass &) {}

} // namespace Vorn::Zentara::Python
