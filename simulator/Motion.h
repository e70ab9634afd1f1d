#pragma once

// The axes' motion state of one connection: base axes, demand and measured
// positions, speeds, frame groups.
//
// Moves are kept simple: a move completes at once. An absolute move
// (MoveAbs, MoveAbsSp, MoveModify and their multi-axis forms) sets the
// demand position DPOS, a relative move (MoveRel, MoveRelSp, ...) adds to it,
// and the measured position MPOS follows DPOS at once. DefPos and DefPosMulti
// redefine both. Continuous, homing, interpolated, linked, cam and
// superimposed moves are journaled only and change no position; the speed is
// a plain per-axis value that no move uses.
//
// Axes are numbered 0 .. kAxes - 1. An axis of -1 stands for the base axes:
// a single-axis command goes to the first of them, a multi-axis command's
// element i to the i-th. The base array is what SetMultiAxisBase listed
// (SetAxisBase(a) lists a alone), continued past its end with the axes that
// follow the last one listed; it starts as 0, 1, 2, ... An explicit axis a
// in a multi-axis command stands for a, a + 1, ... A command that would reach
// an axis outside the range is refused whole with
// ControllerError_INVALID_AXIS_NUM and changes nothing.
//
// With the journal switched off (benchmarks) the motion operations answer at
// once and leave this state alone, so that a benchmark times the extension.
//
// Other families (the named axis parameters) read and write it through the
// accessors below. Each takes the model's own mutex for the moment it runs,
// never while journaling, holding or calling anything else, so they may be
// called from any thread, also with the interpreter lock held.

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

class MotionModel {
public:
    static constexpr int32_t kAxes = 64;

    // ---- accessors for other families; -1 is the first base axis

    // NoError, or ControllerError_INVALID_AXIS_NUM for an axis outside the range.
    Shared::ErrorCode checkAxis(int32_t axis) const;
    // 0.0 for an axis outside the range.
    double dpos(int32_t axis) const;
    double mpos(int32_t axis) const;
    double speed(int32_t axis) const;
    // True for an axis of the range: its moves complete at once, so none is
    // ever pending.
    bool idle(int32_t axis) const;
    Shared::ErrorCode setSpeed(int32_t axis, double speed);
    // Put positions in place without a move (planted by tests).
    Shared::ErrorCode setDpos(int32_t axis, double dpos);
    Shared::ErrorCode setMpos(int32_t axis, double mpos);
    // The axis that element `index` of a command over `axis` reaches (-1:
    // the base array), or -1 when it lies outside the range.
    int32_t axisOf(int32_t axis, uint32_t index) const;

    // ---- what the operations do

    enum class Move { Absolute, Relative, Define };
    // Moves (or redefines) `count` axes, element i to axisOf(axis, i).
    Shared::ErrorCode move(Move kind, const double *values, uint32_t count, int32_t axis);
    Shared::ErrorCode setBase(const int32_t *axes, uint32_t count);

    void setFrameGroup(uint32_t group, uint32_t startAxis, const std::vector<int32_t> &axes);
    // An undefined group reads as start axis 0 without axes.
    void frameGroup(uint32_t group, uint32_t &startAxis, std::vector<int32_t> &axes) const;
    void deleteFrameGroup(uint32_t group);

private:
    struct Axis {
        double dpos = 0.0;
        double mpos = 0.0;
        double speed = 0.0;
    };
    struct FrameGroup {
        uint32_t startAxis = 0;
        std::vector<int32_t> axes;
    };

    int32_t axisOfLocked(int32_t axis, uint32_t index) const;
    Shared::ErrorCode set(double Axis::*field, int32_t axis, double value);
    const Axis *find(int32_t axis) const;

    mutable std::mutex m_mutex;
    Axis m_axes[kAxes];
    std::vector<int32_t> m_base{0};
    std::map<uint32_t, FrameGroup> m_frameGroups;
};

} // namespace Vorn::Zentara::StandIn
