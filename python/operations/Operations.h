#pragma once

#include <pybind11/pybind11.h>

#include "python/module/Wrapper.h"

namespace Vorn::Zentara::Python {

using ConnectionClass = py::class_<PyVornConnectionWrapper>;

// All operation methods, in their registration order.
void bind_operations(ConnectionClass &cls);

// One per family of methods, each in its own translation unit.
void bind_settings(ConnectionClass &cls);
void bind_commands(ConnectionClass &cls);

} // namespace Vorn::Zentara::Python
