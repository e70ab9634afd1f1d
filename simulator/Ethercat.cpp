// EtherCAT and CoE.

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>

#include "simulator/Connection.h"

namespace Vorn::Zentara::StandIn {

using Lock = std::lock_guard<std::mutex>;

namespace {

// Builds a slave that drives `axis`. Its object dictionary is fixed here: read and write below
// accept only these (index, subindex) keys. Integer objects hold the int64 alternative of CoValue
// and the gain holds a double.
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

// Builds an I/O slave with axis -1. slaveOfAxis rejects negative axes before searching, so axis
// operations can never find this slave.
EthercatModel::Slave io(int32_t address) {
    return {address, -1, true, 0, 0,
            {
                {{0x6000, 1}, int64_t{0}}, // inputs
                {{0x7000, 1}, int64_t{0}}, // outputs
                {{0x8000, 1}, 1.0},        // analogue scale
            }};
}

// Answers SLAVE_ERROR both for a missing slave (null from slave()) and for an object the slave
// does not have. On either failure `value` is left unchanged.
ErrorCode read(const EthercatModel::Slave *s, uint16_t index, uint8_t subIndex, EthercatModel::CoValue &value) {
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

// Only replaces objects that already exist; it never adds one. Assigning the variant also replaces
// its alternative, so writing a double into an integer object turns it into a double object.
ErrorCode write(EthercatModel::Slave *s, uint16_t index, uint8_t subIndex, EthercatModel::CoValue value) {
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

} // namespace

// ---- the model

EthercatModel::EthercatModel() {
    // Slot 0 starts with four slaves at positions 0 to 3. Drives 1001, 1002 and 1004 are on axes
    // 0, 1 and 2, and the I/O slave 1003 has no axis. Drive 1004 is offline, but only online()
    // looks at that flag: object access still reaches it.
    m_networks[0].slaves = {drive(1001, 0, true), drive(1002, 1, true), io(1003), drive(1004, 2, false)};
}

// m_networks is keyed by slot, since its elements unpack as slot and network. Indexing an unseen
// slot therefore adds an empty network, so any slot number, negative too, is accepted. Each shown
// caller holds m_mutex.
EthercatModel::Network &EthercatModel::network(int32_t slot) { return m_networks[slot]; }

// Position indexes the slot's slave list. With the initial layout, slot 0 position 3 is drive
// 1004, while position 4 or -1 gives null. The pointer is only used while m_mutex is held.
EthercatModel::Slave *EthercatModel::slave(int32_t slot, int32_t position) {
    auto &slaves = network(slot).slaves;
    if (position < 0 || static_cast<std::size_t>(position) >= slaves.size()) {
        return nullptr;
    }
    return &slaves[static_cast<std::size_t>(position)];
}

// Searches the networks in m_networks' iteration order and returns the first slave whose axis
// matches. Axis 1 finds drive 1002. Axis 3 finds nothing, and the callers turn that into
// INVALID_EC_AXIS. Callers hold m_mutex.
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

// Goes straight to Operational whatever the slaves' online flags. This is what lets
// setMaskAndPattern succeed and makes setSync0StartTime refuse.
void EthercatModel::start(int32_t slot) {
    Lock lock(m_mutex);
    network(slot).state = EthercatState::Operational;
}

void EthercatModel::stop(int32_t slot) {
    Lock lock(m_mutex);
    auto &net = network(slot);
    net.state = EthercatState::Initial;
    // Masks and patterns must be set again after a restart.
    for (auto &s : net.slaves) {
        s.mask = 0;
        s.pattern = 0;
    }
}

// Compares the underlying value with those of Initial and Operational, so any raw value outside
// that interval is refused before the lock is taken.
ErrorCode EthercatModel::setState(int32_t slot, EthercatState state) {
    const auto raw = static_cast<int32_t>(state);
    if (raw < static_cast<int32_t>(EthercatState::Initial) || raw > static_cast<int32_t>(EthercatState::Operational)) {
        return ErrorCode::ControllerError_PARAMETER_OUT_OF_RANGE;
    }
    // Passing through the states in between leaves nothing to see.
    Lock lock(m_mutex);
    network(slot).state = state;
    return ErrorCode::NoError;
}

// Can return a raw value outside the named states if one was planted.
EthercatState EthercatModel::state(int32_t slot) {
    Lock lock(m_mutex);
    return network(slot).state;
}

// Stores the raw value unchecked, so GetState can report a state that setState would refuse.
void EthercatModel::plantState(int32_t slot, int32_t raw) {
    Lock lock(m_mutex);
    network(slot).state = static_cast<EthercatState>(raw);
}

// For a slot never used before, this creates its empty network and answers 0.
uint32_t EthercatModel::slaveCount(int32_t slot) {
    Lock lock(m_mutex);
    return static_cast<uint32_t>(network(slot).slaves.size());
}

// A missing slave reads as offline rather than as an error.
bool EthercatModel::online(int32_t slot, int32_t position) {
    Lock lock(m_mutex);
    const Slave *s = slave(slot, position);
    return s != nullptr && s->online;
}

// Runs `f` on the slave with m_mutex held and answers with f's result, or SLAVE_ERROR for a
// missing slave. `f` may use network() but must not call a locking method such as state(), since
// the lock is already held.
template <typename F>
ErrorCode EthercatModel::onSlave(int32_t slot, int32_t position, F &&f) {
    Lock lock(m_mutex);
    Slave *s = slave(slot, position);
    if (s == nullptr) {
        return ErrorCode::ControllerError_SLAVE_ERROR;
    }
    return f(*s);
}

ErrorCode EthercatModel::address(int32_t slot, int32_t position, int32_t &address) {
    return onSlave(slot, position, [&](const Slave &s) {
        address = s.address;
        return ErrorCode::NoError;
    });
}

ErrorCode EthercatModel::axis(int32_t slot, int32_t position, int32_t &axis) {
    return onSlave(slot, position, [&](const Slave &s) {
        axis = s.axis;
        return ErrorCode::NoError;
    });
}

// The slave is checked before the state, so a missing slave answers SLAVE_ERROR even when the
// network is in Initial. For example, after stop(0) a call for position 0 answers MASTER_ERROR;
// after start(0) it stores both values.
ErrorCode EthercatModel::setMaskAndPattern(int32_t slot, int32_t position, uint32_t mask, uint32_t pattern) {
    return onSlave(slot, position, [&](Slave &s) {
        if (network(slot).state == EthercatState::Initial) {
            return ErrorCode::ControllerError_MASTER_ERROR;
        }
        s.mask = mask;
        s.pattern = pattern;
        return ErrorCode::NoError;
    });
}

// Readable in any state; after stop() both read 0.
ErrorCode EthercatModel::maskAndPattern(int32_t slot, int32_t position, uint32_t &mask, uint32_t &pattern) {
    return onSlave(slot, position, [&](const Slave &s) {
        mask = s.mask;
        pattern = s.pattern;
        return ErrorCode::NoError;
    });
}

// Stored per network without any range or state check.
void EthercatModel::setEmergencyMsgControl(int32_t slot, uint32_t value) {
    Lock lock(m_mutex);
    network(slot).emergencyMsgControl = value;
}

uint32_t EthercatModel::emergencyMsgControl(int32_t slot) {
    Lock lock(m_mutex);
    return network(slot).emergencyMsgControl;
}

// Refused while any network that has been touched is out of Initial. For example, after start(0)
// every call answers MASTER_ERROR until stop(0).
ErrorCode EthercatModel::setSync0StartTime(int32_t time) {
    Lock lock(m_mutex);
    for (const auto &[slot, net] : m_networks) {
        if (net.state != EthercatState::Initial) {
            return ErrorCode::ControllerError_MASTER_ERROR;
        }
    }
    m_sync0StartTime = time;
    return ErrorCode::NoError;
}

// A null slave from slave() reaches read, which turns it into SLAVE_ERROR.
ErrorCode EthercatModel::readObject(int32_t slot, int32_t position, uint16_t index, uint8_t subIndex, CoValue &value) {
    Lock lock(m_mutex);
    return read(slave(slot, position), index, subIndex, value);
}

ErrorCode EthercatModel::writeObject(int32_t slot, int32_t position, uint16_t index, uint8_t subIndex, CoValue value) {
    Lock lock(m_mutex);
    return write(slave(slot, position), index, subIndex, value);
}

// A missing axis answers INVALID_EC_AXIS, while a missing object on a found slave answers
// SLAVE_ERROR.
ErrorCode EthercatModel::readAxisObject(int32_t axis, uint16_t index, uint8_t subIndex, CoValue &value) {
    Lock lock(m_mutex);
    const Slave *s = slaveOfAxis(axis);
    return s == nullptr ? ErrorCode::ControllerError_INVALID_EC_AXIS : read(s, index, subIndex, value);
}

ErrorCode EthercatModel::writeAxisObject(int32_t axis, uint16_t index, uint8_t subIndex, CoValue value) {
    Lock lock(m_mutex);
    Slave *s = slaveOfAxis(axis);
    return s == nullptr ? ErrorCode::ControllerError_INVALID_EC_AXIS : write(s, index, subIndex, value);
}

// ---- VR memory for the _VR twins (and CoE reads into a VR)

namespace {

// A VR value standing for an integer of type T: a whole number in its range.
template <typename T>
ErrorCode asWhole(double v, T &out) {
    // Both bounds are exact as doubles for the types used here (up to 64 bits:
    // the upper one as 2^N, excluded).
    constexpr double lowest = static_cast<double>(std::numeric_limits<T>::min());
    // Computed as 2 × (max/2 + 1), so the integer step never overflows: for int32 that is 2 ×
    // 1073741824 = 2147483648.0, and for uint32 it is 4294967296.0. Converting a 64-bit max
    // directly would round up to 2^64, and an inclusive bound would then let 2^64 through to the
    // cast.
    constexpr double beyond = 2.0 * static_cast<double>(std::numeric_limits<T>::max() / 2 + 1);
    // The negated form also refuses NaN, since every comparison with NaN is false. The range
    // refuses infinities and the trunc test refuses fractions: 3.5 and -1 (for an unsigned type)
    // both answer PARAMETER_OUT_OF_RANGE.
    if (!(v >= lowest && v < beyond) || std::trunc(v) != v) {
        return ErrorCode::ControllerError_PARAMETER_OUT_OF_RANGE;
    }
    out = static_cast<T>(v);
    return ErrorCode::NoError;
}

// A getVr failure is passed on as is. On any failure `out` keeps its value.
template <typename T>
ErrorCode fromVr(const MemoryModel &memory, uint32_t vr, T &out) {
    double v = 0;
    if (ErrorCode e = memory.getVr(vr, v); e != ErrorCode::NoError) {
        return e;
    }
    return asWhole(v, out);
}

// What a plain twin returns, into a VR instead: `reading` fills a T.
template <typename T, typename F>
ErrorCode intoVr(MemoryModel &memory, uint32_t vr, F &&reading) {
    // `reading` either returns an ErrorCode, where a failure stops before the VR is written, or
    // returns nothing and cannot fail. A bool is stored as 0.0 or 1.0.
    T value{};
    if constexpr (std::is_same_v<std::invoke_result_t<F, T &>, ErrorCode>) {
        if (ErrorCode e = reading(value); e != ErrorCode::NoError) {
            return e;
        }
    } else {
        reading(value);
    }
    return memory.setVr(vr, static_cast<double>(value));
}

// "Displayed in the terminal": the value reaches the event callback as a
// message, in the journal's notation.
void display(Connection &c, const EthercatModel::CoValue &value) {
    // Formats whichever alternative the value holds, then sends it as a Message event with value
    // 0.
    std::ostringstream text;
    std::visit([&](auto v) { put(text, v); }, value);
    c.emit(EventType::Message, 0, text.str());
}

// A CoE value read: into a VR, or displayed for VR -1.
ErrorCode deliver(Connection &c, ErrorCode read, const EthercatModel::CoValue &value, int32_t vr) {
    // A failed read returns before anything is touched. Only -1 means display; any other negative
    // VR is out of range.
    if (read != ErrorCode::NoError) {
        return read;
    }
    if (vr == -1) {
        display(c, value);
        return ErrorCode::NoError;
    }
    if (vr < 0) {
        return ErrorCode::ControllerError_PARAMETER_OUT_OF_RANGE;
    }
    return c.memory.setVr(static_cast<uint32_t>(vr), std::visit([](auto v) { return static_cast<double>(v); }, value));
}

} // namespace

// ---- the operations

ErrorCode Connection::Ethercat_StartNetwork(int32_t slot, EthercatStartOption options, uint32_t value) {
    // Explicit keys tell the three overloads apart, where __func__ would give all three the same
    // name. They follow the "Name/k" form that Defaults.cpp builds for overloaded names. All three
    // forms only start the network.
    VZN_ENTER("Ethercat_StartNetwork/1", slot, options, value);
    ethercat.start(slot);
    return ErrorCode::NoError;
}
ErrorCode Connection::Ethercat_StartNetwork(int32_t slot, EthercatStartOption options) {
    VZN_ENTER("Ethercat_StartNetwork/2", slot, options);
    ethercat.start(slot);
    return ErrorCode::NoError;
}
ErrorCode Connection::Ethercat_StartNetwork(int32_t slot) {
    VZN_ENTER("Ethercat_StartNetwork/3", slot);
    ethercat.start(slot);
    return ErrorCode::NoError;
}

ErrorCode Connection::Ethercat_StopNetwork(int32_t slot) {
    VZN_ENTER(__func__, slot);
    ethercat.stop(slot);
    return ErrorCode::NoError;
}

ErrorCode Connection::Ethercat_CheckSlaveOnline_VR(int32_t slot, int32_t position, uint32_t vr) {
    VZN_ENTER(__func__, slot, position, vr);
    // ethercat.online never fails, so only setVr can make this return an error.
    return intoVr<bool>(memory, vr, [&](bool &v) { v = ethercat.online(slot, position); });
}
ErrorCode Connection::Ethercat_CheckSlaveOnline(int32_t slot, int32_t position, bool *online) {
    VZN_ENTER(__func__, slot, position);
    *online = ethercat.online(slot, position);
    return ErrorCode::NoError;
}

ErrorCode Connection::Ethercat_CheckNumberOfSlaves_VR(int32_t slot, uint32_t vr) {
    VZN_ENTER(__func__, slot, vr);
    return intoVr<uint32_t>(memory, vr, [&](uint32_t &v) { v = ethercat.slaveCount(slot); });
}
ErrorCode Connection::Ethercat_CheckNumberOfSlaves(int32_t slot, uint32_t *count) {
    VZN_ENTER(__func__, slot);
    *count = ethercat.slaveCount(slot);
    return ErrorCode::NoError;
}

ErrorCode Connection::Ethercat_GetSlaveAddress_VR(int32_t slot, int32_t position, uint32_t vr) {
    VZN_ENTER(__func__, slot, position, vr);
    // A missing slave's SLAVE_ERROR returns before the VR is written.
    return intoVr<int32_t>(memory, vr, [&](int32_t &v) { return ethercat.address(slot, position, v); });
}
ErrorCode Connection::Ethercat_GetSlaveAddress(int32_t slot, int32_t position, int32_t *address) {
    VZN_ENTER(__func__, slot, position);
    return ethercat.address(slot, position, *address);
}

ErrorCode Connection::Ethercat_GetSlaveAxis_VR(int32_t slot, int32_t position, uint32_t vr) {
    VZN_ENTER(__func__, slot, position, vr);
    return intoVr<int32_t>(memory, vr, [&](int32_t &v) { return ethercat.axis(slot, position, v); });
}
ErrorCode Connection::Ethercat_GetSlaveAxis(int32_t slot, int32_t position, int32_t *axis) {
    VZN_ENTER(__func__, slot, position);
    return ethercat.axis(slot, position, *axis);
}

ErrorCode Connection::Ethercat_SetState(int32_t slot, EthercatState state_, uint32_t value) {
    VZN_ENTER(__func__, slot, state_, value);
    return ethercat.setState(slot, state_);
}

ErrorCode Connection::Ethercat_GetState_VR(int32_t slot, uint32_t vr) {
    VZN_ENTER(__func__, slot, vr);
    // The raw state, including a planted out-of-range one, is stored as a double.
    return intoVr<int32_t>(memory, vr, [&](int32_t &v) { v = static_cast<int32_t>(ethercat.state(slot)); });
}
ErrorCode Connection::Ethercat_GetState(int32_t slot, EthercatState *state_) {
    VZN_ENTER(__func__, slot);
    *state_ = ethercat.state(slot);
    return ErrorCode::NoError;
}

ErrorCode Connection::Ethercat_SetStatusMaskAndTriggerPattern_VR(int32_t slot, int32_t position, uint32_t vr) {
    VZN_ENTER(__func__, slot, position, vr);
    // Reads two consecutive VRs: the mask from `vr` and the pattern from `vr`+1. For example, VR
    // 10 = 3.0 and VR 11 = 1.0 give mask 3 and pattern 1.
    double both[2] = {};
    if (ErrorCode e = memory.readVr(vr, 2, both); e != ErrorCode::NoError) {
        return e;
    }
    uint32_t mask = 0;
    uint32_t pattern = 0;
    // Each must be a whole number within uint32 range. Any failure returns before the slave is
    // changed.
    if (ErrorCode e = asWhole(both[0], mask); e != ErrorCode::NoError) {
        return e;
    }
    if (ErrorCode e = asWhole(both[1], pattern); e != ErrorCode::NoError) {
        return e;
    }
    return ethercat.setMaskAndPattern(slot, position, mask, pattern);
}
ErrorCode Connection::Ethercat_SetStatusMaskAndTriggerPattern(int32_t slot, int32_t position, uint32_t mask,
                                                              uint32_t pattern) {
    VZN_ENTER(__func__, slot, position, mask, pattern);
    return ethercat.setMaskAndPattern(slot, position, mask, pattern);
}

ErrorCode Connection::Ethercat_GetStatusMaskAndTriggerPattern_VR(int32_t slot, int32_t position, uint32_t vr) {
    VZN_ENTER(__func__, slot, position, vr);
    // Checked first, so that a failure leaves both VRs as they were.
    if (ErrorCode e = memory.check(MemoryModel::Area::Vr, vr, 2); e != ErrorCode::NoError) {
        return e;
    }
    uint32_t mask = 0;
    uint32_t pattern = 0;
    if (ErrorCode e = ethercat.maskAndPattern(slot, position, mask, pattern); e != ErrorCode::NoError) {
        return e;
    }
    // Written only once the slave read has succeeded.
    const double both[2] = {static_cast<double>(mask), static_cast<double>(pattern)};
    return memory.writeVr(vr, 2, both);
}
ErrorCode Connection::Ethercat_GetStatusMaskAndTriggerPattern(int32_t slot, int32_t position, uint32_t &mask,
                                                              uint32_t &pattern) {
    VZN_ENTER(__func__, slot, position, mask, pattern);
    return ethercat.maskAndPattern(slot, position, mask, pattern);
}

ErrorCode Connection::Ethercat_SetSync0StartTime_VR(uint32_t vr) {
    VZN_ENTER(__func__, vr);
    int32_t time = 0;
    // The VR must hold a whole number within int32 range.
    if (ErrorCode e = fromVr(memory, vr, time); e != ErrorCode::NoError) {
        return e;
    }
    return ethercat.setSync0StartTime(time);
}
ErrorCode Connection::Ethercat_SetSync0StartTime(int32_t time) {
    VZN_ENTER(__func__, time);
    return ethercat.setSync0StartTime(time);
}

ErrorCode Connection::Ethercat_SetEmergencyMsgControl(int32_t slot, uint32_t value) {
    VZN_ENTER(__func__, slot, value);
    ethercat.setEmergencyMsgControl(slot, value);
    return ErrorCode::NoError;
}

ErrorCode Connection::Ethercat_GetEmergencyMsgControl_VR(int32_t slot, uint32_t vr) {
    VZN_ENTER(__func__, slot, vr);
    return intoVr<uint32_t>(memory, vr, [&](uint32_t &v) { v = ethercat.emergencyMsgControl(slot); });
}
ErrorCode Connection::Ethercat_GetEmergencyMsgControl(int32_t slot, uint32_t *value) {
    VZN_ENTER(__func__, slot);
    *value = ethercat.emergencyMsgControl(slot);
    return ErrorCode::NoError;
}

ErrorCode Connection::Ethercat_CoRead(int32_t slot, int32_t position, uint16_t index, uint8_t subIndex,
                                      Co_ObjectType type_, int32_t vr) {
    VZN_ENTER(__func__, slot, position, index, subIndex, type_, vr);
    EthercatModel::CoValue value;
    // `value` is only read by deliver when the object read succeeded.
    return deliver(*this, ethercat.readObject(slot, position, index, subIndex, value), value, vr);
}

ErrorCode Connection::Ethercat_CoWrite_VR(int32_t slot, int32_t position, uint16_t index, uint8_t subIndex,
                                          Co_ObjectType type_, uint32_t vr) {
    VZN_ENTER(__func__, slot, position, index, subIndex, type_, vr);
    int64_t value = 0;
    // The VR must hold a whole number within int64 range. It is written as the int64 alternative,
    // even over a double object such as the gain.
    if (ErrorCode e = fromVr(memory, vr, value); e != ErrorCode::NoError) {
        return e;
    }
    return ethercat.writeObject(slot, position, index, subIndex, value);
}

ErrorCode Connection::Ethercat_CoWrite_Value(int32_t slot, int32_t position, uint16_t index, uint8_t subIndex,
                                             Co_ObjectType type_, int64_t value) {
    // The int64 and double overloads are keyed "/1" and "/2". Each stores its value in its own
    // alternative of CoValue.
    VZN_ENTER("Ethercat_CoWrite_Value/1", slot, position, index, subIndex, type_, value);
    return ethercat.writeObject(slot, position, index, subIndex, value);
}

ErrorCode Connection::Ethercat_CoWrite_Value(int32_t slot, int32_t position, uint16_t index, uint8_t subIndex,
                                             Co_ObjectType type_, double value) {
    VZN_ENTER("Ethercat_CoWrite_Value/2", slot, position, index, subIndex, type_, value);
    return ethercat.writeObject(slot, position, index, subIndex, value);
}

ErrorCode Connection::Ethercat_CoReadAxis(int32_t axis, uint16_t index, uint8_t subIndex, Co_ObjectType type_,
                                          int32_t vr) {
    VZN_ENTER(__func__, axis, index, subIndex, type_, vr);
    EthercatModel::CoValue value;
    // The axis is looked up across all networks; the slave's online flag is not checked.
    return deliver(*this, ethercat.readAxisObject(axis, index, subIndex, value), value, vr);
}

ErrorCode Connection::Ethercat_CoWriteAxis_VR(int32_t axis, uint16_t index, uint8_t subIndex, Co_ObjectType type_,
                                              uint32_t vr) {
    VZN_ENTER(__func__, axis, index, subIndex, type_, vr);
    int64_t value = 0;
    if (ErrorCode e = fromVr(memory, vr, value); e != ErrorCode::NoError) {
        return e;
    }
    // The VR is converted as in Ethercat_CoWrite_VR, then the object is looked up by axis.
    return ethercat.writeAxisObject(axis, index, subIndex, value);
}

ErrorCode Connection::Ethercat_CoWriteAxis_Value(int32_t axis, uint16_t index, uint8_t subIndex, Co_ObjectType type_,
                                                 int64_t value) {
    VZN_ENTER("Ethercat_CoWriteAxis_Value/1", axis, index, subIndex, type_, value);
    return ethercat.writeAxisObject(axis, index, subIndex, value);
}

ErrorCode Connection::Ethercat_CoWriteAxis_Value(int32_t axis, uint16_t index, uint8_t subIndex, Co_ObjectType type_,
                                                 double value) {
    VZN_ENTER("Ethercat_CoWriteAxis_Value/2", axis, index, subIndex, type_, value);
    return ethercat.writeAxisObject(axis, index, subIndex, value);
}

} // namespace Vorn::Zentara::StandIn

using namespace Vorn::Zentara;
using namespace Vorn::Zentara::StandIn;

// Plants a raw state, also one outside the four, in a slot's network of the
// newest connection.
VZN_SIM_API void vzn_sim_ethercat_plant_state(int32_t slot, int32_t raw) {
    // Without a live connection this does nothing.
    if (Connection *c = newestConnection()) {
        c->ethercat.plantState(slot, raw);
    }
}
