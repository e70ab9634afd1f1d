// The named axis-parameter accessors, part 3 of 3.
#include "python/operations/ParameterParts.h"

namespace Vorn::Zentara::Python::ParameterParts {

void bind_axis_part_3(ConnectionClass &cls) { bind_axis<2>(cls); }

} // namespace Vorn::Zentara::Python::ParameterParts
