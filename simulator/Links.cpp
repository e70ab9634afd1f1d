// Links: frame groups that read back; the other link, cam and registration
// commands keep the standard answer.

#include "simulator/Connection.h"

namespace Vorn::Zentara::StandIn {


ErrorCode Connection::DeleteFrameGroup(uint32_t group) {
    VZN_ENTER_HERE(group);
    motion.deleteFrameGroup(group);
    return ErrorCode::NoError;
}

ErrorCode Connection::SetFrameGroup(uint32_t group, uint32_t startAxis, const std::vector<int32_t> &axes) {
    VZN_ENTER_HERE(group, startAxis, axes);
    motion.setFrameGroup(group, startAxis, axes);
    return ErrorCode::NoError;
}

// The journal shows what the caller handed in; the answer is the group as
// it was defined.
ErrorCode Connection::GetFrameGroup(uint32_t group, uint32_t &startAxis, std::vector<int32_t> &axes) {
    VZN_ENTER_HERE(group, startAxis, axes);
    motion.frameGroup(group, startAxis, axes);
    return ErrorCode::NoError;
}

#undef ENTER

} // namespace Vorn::Zentara::StandIn
