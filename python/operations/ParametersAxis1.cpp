// The named axis-parameter accessors, the first of three slices.
#include "python/operations/ParameterSlices.h"

namespace Vorn::Zentara::Python::ParameterSlices {

void bind_axis_slice_1(ConnectionClass &cls) { bind_axis<0>(cls); }

} // namespace Vorn::Zentara::Python::ParameterSlices
