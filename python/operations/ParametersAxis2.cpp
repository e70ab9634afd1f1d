// The named axis-parameter accessors, the second of three slices.
#include "python/operations/ParameterSlices.h"

namespace Vorn::Zentara::Python::ParameterSlices {

void bind_axis_slice_2(ConnectionClass &cls) { bind_axis<1>(cls); }

} // namespace Vorn::Zentara::Python::ParameterSlices
