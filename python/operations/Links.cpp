// Links, cams, frames and registration.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

void bind_rapid_stop(ConnectionClass &) {}
void bind_superimposed(ConnectionClass &) {}
void bind_frame_groups(ConnectionClass &) {}
void bind_links_cams_registration(ConnectionClass &) {}

} // namespace Vorn::Zentara::Python
