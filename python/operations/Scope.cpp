// Scope.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

void bind_scope(ConnectionClass &) {}

} // namespace Vorn::Zentara::Python
