// Programs, files, processes and projects.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

void bind_dir(ConnectionClass &) {}
void bind_programs(ConnectionClass &) {}
void bind_file_transfer(ConnectionClass &) {}
void bind_processes(ConnectionClass &) {}
void bind_load_project(ConnectionClass &) {}

} // namespace Vorn::Zentara::Python
