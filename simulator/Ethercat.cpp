// EtherCAT and CoE.

#include <sstream>
#include <string>

#include "simulator/Connection.h"

namespace Vorn::Zentara::StandIn {

namespace {

EthercatModel::Slave drive(int32_t address, int32_t axis, bool online) {
    return {address, axis, online, 0, 0,
            {
                {{0x6040, 0}, int64_t{0x000F}}, // control word
                {{0x6041, 0}, int64_t{0x0237}}, // status word
                {{0x6060, 0}, int64_t{8}},      // mode of operation
                {{0x607A, 0}, int64_t{0}},      // target position
                {{0x2000, 1}, 1.5},             // a gain of the maker's own
            }};
}

EthercatModel::Slave io(int32_t address) {
    return {address, -1, true, 0, 0,
            {
                {{0x6000, 1}, int64_t{0}}, // inputs
                {{0x7000, 1}, int64_t{0}}, // outputs
                {{0x8000, 1}, 1.0},        // analogue scale
            }};
}

// Runs f on the slave at a position, under the model's lock.
template <typename F>
ErrorCode withSlave(EthercatModel &model, int32_t slot, int32_t position, F &&f) {
    std::lock_guard<std::mutex> lock(model.mutex);
    EthercatModel::Slave *s = model.slave(slot, position);
    if (s == nullptr) {
        return ErrorCode::ControllerError_SLAVE_ERROR;
    }
    return f(*s);
}

ErrorCode writeObject(EthercatModel::Slave *s, uint16_t index, uint8_t subIndex, EthercatModel::CoValue value) {
    if (s == nullptr) {
        return ErrorCode::ControllerError_SLAVE_ERROR;
    }
    auto it = s->objects.find({index, subIndex});
    if (it == s->objects.end()) {
        return ErrorCode::ControllerError_SLAVE_ERROR;
    }
    it->second = value;
    return ErrorCode::NoError;
}

ErrorCode readObject(const EthercatModel::Slave *s, uint16_t index, uint8_t subIndex, EthercatModel::CoValue &value) {
    if (s == nullptr) {
        return ErrorCode::ControllerError_SLAVE_ERROR;
    }
    auto it = s->objects.find({index, subIndex});
    if (it == s->objects.end()) {
        return ErrorCode::ControllerError_SLAVE_ERROR;
    }
    value = it->second;
    return ErrorCode::NoError;
}

} // namespace

EthercatModel::EthercatModel() {
    m_networks[0].slaves = {drive(1001, 0, true), drive(1002, 1, true), io(1003), drive(1004, 2, false)};
}

EthercatModel::Network &EthercatModel::network(int32_t slot) { return m_networks[slot]; }

EthercatModel::Slave *EthercatModel::slave(int32_t slot, int32_t position) {
    auto &slaves = network(slot).slaves;
    if (position < 0 || static_cast<std::size_t>(position) >= slaves.size()) {
        return nullptr;
    }
    return &slaves[static_cast<std::size_t>(position)];
}

EthercatModel::Slave *EthercatModel::slaveOfAxis(int32_t axis) {
    if (axis < 0) {
        return nullptr;
    }
    for (auto &[slot, net] : m_networks) {
        for (auto &s : net.slaves) {
            if (s.axis == axis) {
                return &s;
            }
        }
    }
    return nullptr;
}

// ---- the network and its state machine

namespace {

ErrorCode start(EthercatModel &model, int32_t slot) {
    std::lock_guard<std::mutex> lock(model.mutex);
    model.network(slot).state = EthercatState::Operational;
    return ErrorCode::NoError;
}

} // namespace

ErrorCode Connection::Ethercat_StartNetwork(int32_t slot, EthercatStartOption options, uint32_t value) {
    VZN_ENTER("Ethercat_StartNetwork/1", slot, options, value);
    return start(ethercat, slot);
}
ErrorCode Connection::Ethercat_StartNetwork(int32_t slot, EthercatStartOption options) {
    VZN_ENTER("Ethercat_StartNetwork/2", slot, options);
    return start(ethercat, slot);
}
ErrorCode Connection::Ethercat_StartNetwork(int32_t slot) {
    VZN_ENTER("Ethercat_StartNetwork/3", slot);
    return start(ethercat, slot);
}

ErrorCode Connection::Ethercat_StopNetwork(int32_t slot) {
    VZN_ENTER(__func__, slot);
    std::lock_guard<std::mutex> lock(ethercat.mutex);
    auto &net = ethercat.network(slot);
    net.state = EthercatState::Initial;
    // Masks and patterns must be set again after a restart.
    for (auto &s : net.slaves) {
        s.mask = 0;
        s.pattern = 0;
    }
    return ErrorCode::NoError;
}

ErrorCode Connection::Ethercat_SetState(int32_t slot, EthercatState state_, uint32_t value) {
    VZN_ENTER(__func__, slot, state_, value);
    const auto raw = static_cast<int32_t>(state_);
    if (raw < static_cast<int32_t>(EthercatState::Initial) || raw > static_cast<int32_t>(EthercatState::Operational)) {
        return ErrorCode::ControllerError_PARAMETER_OUT_OF_RANGE;
    }
    // Passing through the states in between leaves nothing to see.
    std::lock_guard<std::mutex> lock(ethercat.mutex);
    ethercat.network(slot).state = state_;
    return ErrorCode::NoError;
}

ErrorCode Connection::Ethercat_GetState(int32_t slot, EthercatState *state_) {
    VZN_ENTER(__func__, slot);
    std::lock_guard<std::mutex> lock(ethercat.mutex);
    *state_ = ethercat.network(slot).state;
    return ErrorCode::NoError;
}

// ---- slaves

ErrorCode Connection::Ethercat_CheckSlaveOnline(int32_t slot, int32_t position, bool *online) {
    VZN_ENTER(__func__, slot, position);
    std::lock_guard<std::mutex> lock(ethercat.mutex);
    // A position without a slave is simply not online.
    const EthercatModel::Slave *s = ethercat.slave(slot, position);
    *online = s != nullptr && s->online;
    return ErrorCode::NoError;
}

ErrorCode Connection::Ethercat_CheckNumberOfSlaves(int32_t slot, uint32_t *count) {
    VZN_ENTER(__func__, slot);
    std::lock_guard<std::mutex> lock(ethercat.mutex);
    *count = static_cast<uint32_t>(ethercat.network(slot).slaves.size());
    return ErrorCode::NoError;
}

ErrorCode Connection::Ethercat_GetSlaveAddress(int32_t slot, int32_t position, int32_t *address) {
    VZN_ENTER(__func__, slot, position);
    return withSlave(ethercat, slot, position, [&](EthercatModel::Slave &s) {
        *address = s.address;
        return ErrorCode::NoError;
    });
}

ErrorCode Connection::Ethercat_GetSlaveAxis(int32_t slot, int32_t position, int32_t *axis) {
    VZN_ENTER(__func__, slot, position);
    return withSlave(ethercat, slot, position, [&](EthercatModel::Slave &s) {
        *axis = s.axis;
        return ErrorCode::NoError;
    });
}

ErrorCode Connection::Ethercat_SetStatusMaskAndTriggerPattern(int32_t slot, int32_t position, uint32_t mask,
                                                              uint32_t pattern) {
    VZN_ENTER(__func__, slot, position, mask, pattern);
    return withSlave(ethercat, slot, position, [&](EthercatModel::Slave &s) {
        if (ethercat.network(slot).state == EthercatState::Initial) {
            return ErrorCode::ControllerError_MASTER_ERROR;
        }
        s.mask = mask;
        s.pattern = pattern;
        return ErrorCode::NoError;
    });
}

ErrorCode Connection::Ethercat_GetStatusMaskAndTriggerPattern(int32_t slot, int32_t position, uint32_t &mask,
                                                              uint32_t &pattern) {
    VZN_ENTER(__func__, slot, position, mask, pattern);
    return withSlave(ethercat, slot, position, [&](EthercatModel::Slave &s) {
        mask = s.mask;
        pattern = s.pattern;
        return ErrorCode::NoError;
    });
}

ErrorCode Connection::Ethercat_SetEmergencyMsgControl(int32_t slot, uint32_t value) {
    VZN_ENTER(__func__, slot, value);
    std::lock_guard<std::mutex> lock(ethercat.mutex);
    ethercat.network(slot).emergencyMsgControl = value;
    return ErrorCode::NoError;
}

ErrorCode Connection::Ethercat_GetEmergencyMsgControl(int32_t slot, uint32_t *value) {
    VZN_ENTER(__func__, slot);
    std::lock_guard<std::mutex> lock(ethercat.mutex);
    *value = ethercat.network(slot).emergencyMsgControl;
    return ErrorCode::NoError;
}

// ---- CoE objects

namespace {

// "Displayed in the terminal": the value reaches the event callback as a
// message, in the journal's notation (a double always with a decimal point).
void display(Connection &c, const EthercatModel::CoValue &value) {
    std::ostringstream text;
    std::visit([&](auto v) { put(text, v); }, value);
    c.emit(EventType::Message, 0, text.str());
}

// A value read: into a VR, or displayed for VR -1.
ErrorCode deliver(Connection &c, const EthercatModel::CoValue &value, int32_t vr) {
    if (vr == -1) {
        display(c, value);
        return ErrorCode::NoError;
    }
    return ErrorCode::NotSupported;
}

} // namespace

ErrorCode Connection::Ethercat_CoRead(int32_t slot, int32_t position, uint16_t index, uint8_t subIndex,
                                      Co_ObjectType type_, int32_t vr) {
    VZN_ENTER(__func__, slot, position, index, subIndex, type_, vr);
    std::unique_lock<std::mutex> lock(ethercat.mutex);
    EthercatModel::CoValue value;
    if (ErrorCode e = readObject(ethercat.slave(slot, position), index, subIndex, value); e != ErrorCode::NoError) {
        return e;
    }
    lock.unlock();
    return deliver(*this, value, vr);
}

ErrorCode Connection::Ethercat_CoWrite_Value(int32_t slot, int32_t position, uint16_t index, uint8_t subIndex,
                                             Co_ObjectType type_, int64_t value) {
    VZN_ENTER("Ethercat_CoWrite_Value/1", slot, position, index, subIndex, type_, value);
    std::lock_guard<std::mutex> lock(ethercat.mutex);
    return writeObject(ethercat.slave(slot, position), index, subIndex, value);
}

ErrorCode Connection::Ethercat_CoWrite_Value(int32_t slot, int32_t position, uint16_t index, uint8_t subIndex,
                                             Co_ObjectType type_, double value) {
    VZN_ENTER("Ethercat_CoWrite_Value/2", slot, position, index, subIndex, type_, value);
    std::lock_guard<std::mutex> lock(ethercat.mutex);
    return writeObject(ethercat.slave(slot, position), index, subIndex, value);
}

ErrorCode Connection::Ethercat_CoReadAxis(int32_t axis, uint16_t index, uint8_t subIndex, Co_ObjectType type_,
                                          int32_t vr) {
    VZN_ENTER(__func__, axis, index, subIndex, type_, vr);
    std::unique_lock<std::mutex> lock(ethercat.mutex);
    EthercatModel::Slave *s = ethercat.slaveOfAxis(axis);
    if (s == nullptr) {
        return ErrorCode::ControllerError_INVALID_EC_AXIS;
    }
    EthercatModel::CoValue value;
    if (ErrorCode e = readObject(s, index, subIndex, value); e != ErrorCode::NoError) {
        return e;
    }
    lock.unlock();
    return deliver(*this, value, vr);
}

ErrorCode Connection::Ethercat_CoWriteAxis_Value(int32_t axis, uint16_t index, uint8_t subIndex, Co_ObjectType type_,
                                                 int64_t value) {
    VZN_ENTER("Ethercat_CoWriteAxis_Value/1", axis, index, subIndex, type_, value);
    std::lock_guard<std::mutex> lock(ethercat.mutex);
    EthercatModel::Slave *s = ethercat.slaveOfAxis(axis);
    return s == nullptr ? ErrorCode::ControllerError_INVALID_EC_AXIS : writeObject(s, index, subIndex, value);
}

ErrorCode Connection::Ethercat_CoWriteAxis_Value(int32_t axis, uint16_t index, uint8_t subIndex, Co_ObjectType type_,
                                                 double value) {
    VZN_ENTER("Ethercat_CoWriteAxis_Value/2", axis, index, subIndex, type_, value);
    std::lock_guard<std::mutex> lock(ethercat.mutex);
    EthercatModel::Slave *s = ethercat.slaveOfAxis(axis);
    return s == nullptr ? ErrorCode::ControllerError_INVALID_EC_AXIS : writeObject(s, index, subIndex, value);
}

} // namespace Vorn::Zentara::StandIn

using namespace Vorn::Zentara;
using namespace Vorn::Zentara::StandIn;

#define VZN_SIM_API extern "C" __attribute__((visibility("default")))

// Plants a raw state, also one outside the four, in a slot's network of the
// newest connection.
VZN_SIM_API void vzn_sim_ethercat_plant_state(int32_t slot, int32_t raw) {
    if (Connection *c = newestConnection()) {
        std::lock_guard<std::mutex> lock(c->ethercat.mutex);
        c->ethercat.network(slot).state = static_cast<Shared::EthercatState>(raw);
    }
}
