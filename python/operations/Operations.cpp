#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

void bind_operations(ConnectionClass &cls) {
    bind_settings(cls); // SetTcpHostName ... CloseConnection
    // (Ex ... PSwitchMulti)
    bind_commands(cls); // Execute, ExecuteWithResponse
    // (SetAxisBase ... the named parameters)
}

} // namespace Vorn::Zentara::Python
