#pragma once

#include <pybind11/pybind11.h>

#include "python/module/Wrapper.h"

namespace Vorn::Zentara::Python {

using ConnectionClass = py::class_<PyVornConnectionWrapper>;

// All operation methods, in their registration order.
void bind_operations(ConnectionClass &cls);

// One function per run of consecutive methods; each family's runs live in
// the family's own translation unit.
// Settings.cpp
void bind_settings(ConnectionClass &cls);
void bind_commands(ConnectionClass &cls);
// Motion.cpp
void bind_motion_commands(ConnectionClass &cls);
void bind_linear_moves(ConnectionClass &cls);
void bind_interpolated_moves(ConnectionClass &cls);
// Links.cpp
void bind_rapid_stop(ConnectionClass &cls);
void bind_superimposed(ConnectionClass &cls);
void bind_frame_groups(ConnectionClass &cls);
void bind_links_cams_registration(ConnectionClass &cls);
// Memory.cpp
void bind_memory_values(ConnectionClass &cls);
void bind_vr_strings(ConnectionClass &cls);
void bind_clear_variables(ConnectionClass &cls);
void bind_vr_bits(ConnectionClass &cls);
// Io.cpp
void bind_input_inversion(ConnectionClass &cls);
void bind_io(ConnectionClass &cls);
// Files.cpp
void bind_dir(ConnectionClass &cls);
void bind_programs(ConnectionClass &cls);
void bind_file_transfer(ConnectionClass &cls);
void bind_processes(ConnectionClass &cls);
void bind_load_project(ConnectionClass &cls);
// Ethercat.cpp
void bind_ethercat(ConnectionClass &cls);
// ParamBlocks.cpp (its run ends with the fetches of ParamBlockFetches.cpp)
void bind_param_blocks(ConnectionClass &cls);
void bind_param_block_values(ConnectionClass &cls);
// ParamBlockFetches.cpp
void bind_param_block_fetches(ConnectionClass &cls);
void bind_param_block_io(ConnectionClass &cls);
// Scope.cpp
void bind_scope(ConnectionClass &cls);
// ByName.cpp
void bind_parameters_by_name(ConnectionClass &cls);
// The named accessors, generated from the parameter tables.
void bind_system_parameters(ConnectionClass &cls);
void bind_axis_parameters(ConnectionClass &cls);
void bind_process_slot_parameters(ConnectionClass &cls);

} // namespace Vorn::Zentara::Python
