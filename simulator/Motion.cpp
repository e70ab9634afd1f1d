// Motion: base axes and the moves that change positions.

#include "simulator/Connection.h"
#include "simulator/Journal.h"

namespace Vorn::Zentara::StandIn {

// ---- the model ---------------------------------------------------------------

int32_t MotionModel::axisOfLocked(int32_t axis, uint32_t index) const {
    // Resolves element `index` of a command over `axis` in 64 bits, so an axis near INT32_MAX plus
    // a large index cannot wrap back into the range.
    int64_t at;
    if (axis == -1) {
        // For the base (-1), an index inside m_base picks the listed axis, and past its end the
        // count continues from the last listed one. With base {3, 7}, index 1 gives 7, index 2
        // gives 8 and index 3 gives 9. back() needs m_base to be non-empty; it starts as {0} and
        // setBase refuses an empty list.
        at = index < m_base.size() ? m_base[index] : m_base.back() + int64_t{index} - int64_t(m_base.size()) + 1;
    } else {
        // An explicit axis reaches axis + index, so axis 62 with index 3 gives 65, which the range
        // check below turns into -1.
        at = int64_t{axis} + index;
    }
    // Anything outside 0 .. kAxes - 1 answers -1, which every caller treats as a refusal.
    return at >= 0 && at < kAxes ? static_cast<int32_t>(at) : -1;
}

// Locking wrapper for callers outside the model. The Locked form expects m_mutex to be held
// already, because a std::mutex cannot be taken twice by one thread.
int32_t MotionModel::axisOf(int32_t axis, uint32_t index) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return axisOfLocked(axis, index);
}

// The caller must hold m_mutex. Resolves element 0, so -1 means the first base axis; answers null
// for an axis outside the range.
const MotionModel::Axis *MotionModel::find(int32_t axis) const {
    const int32_t at = axisOfLocked(axis, 0);
    return at < 0 ? nullptr : &m_axes[at];
}

// Locks and unlocks on its own, so a check followed by reads through the other accessors runs as
// several separate critical sections.
ErrorCode MotionModel::checkAxis(int32_t axis) const {
    return axisOf(axis, 0) < 0 ? ErrorCode::ControllerError_INVALID_AXIS_NUM : ErrorCode::NoError;
}

double MotionModel::dpos(int32_t axis) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Axis *a = find(axis);
    return a != nullptr ? a->dpos : 0.0;
}

double MotionModel::mpos(int32_t axis) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Axis *a = find(axis);
    return a != nullptr ? a->mpos : 0.0;
}

double MotionModel::speed(int32_t axis) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Axis *a = find(axis);
    return a != nullptr ? a->speed : 0.0;
}

// Moves complete at once, so being idle comes down to the axis check.
bool MotionModel::idle(int32_t axis) const { return checkAxis(axis) == ErrorCode::NoError; }

// Shared body of the three setters. `field` is a pointer to the Axis member to write; the axis is
// resolved and written under one lock.
ErrorCode MotionModel::set(double Axis::*field, int32_t axis, double value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const int32_t at = axisOfLocked(axis, 0);
    if (at < 0) {
        return ErrorCode::ControllerError_INVALID_AXIS_NUM;
    }
    m_axes[at].*field = value;
    return ErrorCode::NoError;
}

ErrorCode MotionModel::setSpeed(int32_t axis, double speed) { return set(&Axis::speed, axis, speed); }
ErrorCode MotionModel::setDpos(int32_t axis, double dpos) { return set(&Axis::dpos, axis, dpos); }
ErrorCode MotionModel::setMpos(int32_t axis, double mpos) { return set(&Axis::mpos, axis, mpos); }

ErrorCode MotionModel::move(Move kind, const double *values, uint32_t count, int32_t axis) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // All or nothing: every axis is checked before any moves.
    if (count > static_cast<uint32_t>(kAxes)) {
        return ErrorCode::ControllerError_INVALID_AXIS_NUM;
    }
    int32_t targets[kAxes];
    for (uint32_t i = 0; i < count; ++i) {
        // Every target is resolved before anything is written, so one bad element leaves all axes
        // unchanged. The lock is held throughout, so no reader sees a half-applied move.
        targets[i] = axisOfLocked(axis, i);
        if (targets[i] < 0) {
            return ErrorCode::ControllerError_INVALID_AXIS_NUM;
        }
    }
    for (uint32_t i = 0; i < count; ++i) {
        Axis &a = m_axes[targets[i]];
        // Relative adds to the demand position; Absolute and Define both store the value. A base
        // that lists an axis twice gets both elements applied in turn: base {2, 2} with relative
        // values {1, 1} adds 2 to axis 2.
        a.dpos = kind == Move::Relative ? a.dpos + values[i] : values[i];
        // MPOS takes the new DPOS at once, because moves complete immediately.
        a.mpos = a.dpos;
    }
    return ErrorCode::NoError;
}

ErrorCode MotionModel::setBase(const int32_t *axes, uint32_t count) {
    if (count == 0) {
        return ErrorCode::BadArgument; // a base of no axes addresses nothing
    }
    // Every axis is validated before the lock is taken, so a bad entry leaves the old base in
    // place.
    for (uint32_t i = 0; i < count; ++i) {
        if (axes[i] < 0 || axes[i] >= kAxes) {
            return ErrorCode::ControllerError_INVALID_AXIS_NUM;
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // The list replaces the old base whole; duplicates are kept as given.
    m_base.assign(axes, axes + count);
    return ErrorCode::NoError;
}

void MotionModel::setFrameGroup(uint32_t group, uint32_t startAxis, const std::vector<int32_t> &axes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Replaces any group already stored under that number, copying the axes in.
    m_frameGroups[group] = FrameGroup{startAxis, axes};
}

void MotionModel::frameGroup(uint32_t group, uint32_t &startAxis, std::vector<int32_t> &axes) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_frameGroups.find(group);
    // An unknown group also clears the caller's vector rather than leaving its old contents.
    if (it == m_frameGroups.end()) {
        startAxis = 0;
        axes.clear();
    } else {
        startAxis = it->second.startAxis;
        axes = it->second.axes;
    }
}

void MotionModel::deleteFrameGroup(uint32_t group) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Erasing a group that does not exist changes nothing.
    m_frameGroups.erase(group);
}

// ---- the operations ------------------------------------------------------------

namespace {

// OperationOf turns a pointer to a non-const member returning ErrorCode into the plain function
// type ErrorCode(P...). ENTER uses it to pick the Journal::Answer that matches the operation's
// signature. Any other member type has no definition and fails to compile.
template <typename M>
struct OperationOf;
template <typename C, typename... P>
struct OperationOf<ErrorCode (C::*)(P...)> {
    using type = ErrorCode(P...);
};

} // namespace

// Journals the call in the standard form and returns early with what a test
// arranged; with the journal off, also before touching the state.
#define ENTER(Op, ...)                                                                                        \
    do {                                                                                                      \
        if (ErrorCode e_ = Journal::Answer<OperationOf<decltype(&Connection::Op)>::type>::standard(#Op, __VA_ARGS__); \
            e_ != ErrorCode::NoError || !state().journaling())                                               \
            return e_;                                                                                        \
    } while (0)

ErrorCode Connection::SetAxisBase(int32_t axis) {
    // A single base axis is stored as a base list of one.
    ENTER(SetAxisBase, axis);
    return motion.setBase(&axis, 1);
}

ErrorCode Connection::SetMultiAxisBase(const int32_t *axes, uint32_t count) {
    ENTER(SetMultiAxisBase, axes, count);
    return motion.setBase(axes, count);
}

ErrorCode Connection::DefPos(double pos, int32_t axis) {
    // Define writes both positions to the value, just as an absolute move does.
    ENTER(DefPos, pos, axis);
    return motion.move(MotionModel::Move::Define, &pos, 1, axis);
}

ErrorCode Connection::DefPosMulti(const double *pos, uint32_t count, int32_t axis) {
    ENTER(DefPosMulti, pos, count, axis);
    return motion.move(MotionModel::Move::Define, pos, count, axis);
}

#define VZN_MOVE(Name, Kind)                                                                  \
    ErrorCode Connection::Name(double pos, int32_t axis) {                                    \
        ENTER(Name, pos, axis);                                                               \
        return motion.move(MotionModel::Move::Kind, &pos, 1, axis);                           \
    }                                                                                         \
    ErrorCode Connection::Name##Multi(const double *pos, uint32_t count, int32_t axis) {      \
        ENTER(Name##Multi, pos, count, axis);                                                 \
        return motion.move(MotionModel::Move::Kind, pos, count, axis);                        \
    }
// Each expansion defines the single-axis form and the Multi form. The Sp variants act like the
// plain ones because no move reads the speed.
VZN_MOVE(MoveRel, Relative)
VZN_MOVE(MoveRelSp, Relative)
VZN_MOVE(MoveAbs, Absolute)
VZN_MOVE(MoveAbsSp, Absolute)
#undef VZN_MOVE

// With the movement buffer always empty (moves complete at once), the
// modification is loaded as a move to the absolute position.
ErrorCode Connection::MoveModify(double position, int32_t axis) {
    ENTER(MoveModify, position, axis);
    return motion.move(MotionModel::Move::Absolute, &position, 1, axis);
}

#undef ENTER

} // namespace Vorn::Zentara::StandIn

// ---- test controls ---------------------------------------------------------------


using Vorn::Zentara::StandIn::newestConnection;

// The newest connection's axis `axis` (-1: the first base axis); 0 when
// there is no connection or the axis is outside the range.
VZN_SIM_API int vzn_sim_motion_axis(int32_t axis, double *dpos, double *mpos, double *speed) {
    auto *c = newestConnection();
    // The outputs are written only once the axis is known to be valid, and each of the three reads
    // locks on its own. dpos, mpos and speed are written without a null check.
    if (c == nullptr || c->motion.checkAxis(axis) != Vorn::Zentara::Shared::ErrorCode::NoError) {
        return 0;
    }
    *dpos = c->motion.dpos(axis);
    *mpos = c->motion.mpos(axis);
    *speed = c->motion.speed(axis);
    return 1;
}

// Sets the speed of the newest connection's axis; 0 when it has none such.
VZN_SIM_API int vzn_sim_motion_set_speed(int32_t axis, double speed) {
    auto *c = newestConnection();
    // Answers 0 both when there is no connection and when setSpeed refuses the axis.
    return c != nullptr && c->motion.setSpeed(axis, speed) == Vorn::Zentara::Shared::ErrorCode::NoError ? 1 : 0;
}

// The axis that element `index` of a command over `axis` reaches on the
// newest connection (-1: outside the range, or no connection).
VZN_SIM_API int32_t vzn_sim_motion_axis_of(int32_t axis, uint32_t index) {
    auto *c = newestConnection();
    // Passes axisOf's -1 through unchanged, so -1 means either no connection or an out-of-range
    // element.
    return c != nullptr ? c->motion.axisOf(axis, index) : -1;
}
