// EtherCAT and CoE.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

void bind_ethercat(ConnectionClass &) {}

} // namespace Vorn::Zentara::Python
