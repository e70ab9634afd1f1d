// The named axis-parameter accessors, part 1 of 3.
#include "python/operations/ParameterParts.h"

namespace Vorn::Zentara::Python::ParameterParts {

void bind_axis_part_1(ConnectionClass &cls) { bind_axis<0>(cls); }

} // namespace Vorn::Zentara::Python::ParameterParts
