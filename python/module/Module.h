#pragma once

#include <pybind11/pybind11.h>

#include "python/module/EnumCaster.h"

namespace Vorn::Zentara::Python {

namespace py = pybind11;

// The sections of the module's initialisation, in the order define_module
// runs them.
void define_module(py::module_ &m);

void register_exception_type(py::module_ &m);
void register_exception_translator(py::module_ &m);
void register_enumerations(py::module_ &m);
void register_records(py::module_ &m);
void register_attributes(py::module_ &m);
void register_connection_classes(py::module_ &m);

} // namespace Vorn::Zentara::Python
