// The named axis-parameter accessors, part 2 of 3.
#include "python/operations/ParameterParts.h"

namespace Vorn::Zentara::Python::ParameterParts {

void bind_axis_part_2(ConnectionClass &cls) { bind_axis<1>(cls); }

} // namespace Vorn::Zentara::Python::ParameterParts
