#pragma once

// The axes' motion state of one connection: base axes, demand and measured positions, speeds, frame groups.

#include <cstdint>
#include <map>
#include <mutex>

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

// One axis's positions and its programmed speed; an axis never touched reads
// all zeros.
struct AxisMotion {
    double dpos = 0.0;  // demand position
    double mpos = 0.0;  // measured position
    double speed = 0.0; // programmed speed (the SPEED parameter)
};

class MotionModel {
public:
    double dpos(int32_t axis) const { return axisOf(axis).dpos; }
    double mpos(int32_t axis) const { return axisOf(axis).mpos; }
    double speed(int32_t axis) const { return axisOf(axis).speed; }
    void setDpos(int32_t axis, double value) { update(axis, &AxisMotion::dpos, value); }
    void setMpos(int32_t axis, double value) { update(axis, &AxisMotion::mpos, value); }
    void setSpeed(int32_t axis, double value) { update(axis, &AxisMotion::speed, value); }

private:
    // The lock is held only for the copy or the store: operations of the
    // named parameters (interpreter lock held) read through here and must
    // never wait long.
    AxisMotion axisOf(int32_t axis) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_axes.find(axis);
        return it != m_axes.end() ? it->second : AxisMotion{};
    }
    void update(int32_t axis, double AxisMotion::*field, double value) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_axes[axis].*field = value;
    }

    mutable std::mutex m_mutex;
    std::map<int32_t, AxisMotion> m_axes;
};

} // namespace Vorn::Zentara::StandIn
