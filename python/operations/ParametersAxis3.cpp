// The named axis-parameter accessors, the third of three slices.
#include "python/operations/ParameterSlices.h"

namespace Vorn::Zentara::Python::ParameterSlices {

void bind_axis_slice_3(ConnectionClass &cls) { bind_axis<2>(cls); }

} // namespace Vorn::Zentara::Python::ParameterSlices
