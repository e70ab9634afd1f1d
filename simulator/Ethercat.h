#pragma once

// The EtherCAT networks of one connection.
//
// Slot 0 carries a network of four slaves (configured address, axis, online):
//   position 0: 1001, axis 0, online      position 2: 1003, no axis (-1), online
//   position 1: 1002, axis 1, online      position 3: 1004, axis 2, offline
// Every other slot has a network without slaves. A network starts in the
// Initial state; starting it makes it Operational, stopping it Initial again
// and forgets the masks and patterns set for its slaves, which can only be
// set from PreOperational on. The Sync0 start time can only be set while every
// network is in the Initial state. Each slave has a small CoE dictionary of
// int64 and double objects; a write keeps the form it was given (int64 from
// a VR), and only objects that exist can be written or read.
//
// The _VR twins store what their plain twin returns in the VR given (mask and
// pattern in that VR and the next), or take from it what their plain twin is
// given; a value taken from a VR must be a whole number within the type it
// stands for. A CoE object read with VR -1 is displayed: it reaches the event
// callback as a message, a double always with a decimal point.
//
// Answers:
//   a position without a slave                 ControllerError_SLAVE_ERROR
//   an object the slave does not have          ControllerError_SLAVE_ERROR
//   a state that is not one of the four        ControllerError_PARAMETER_OUT_OF_RANGE
//   a VR value that is not such a number, or   ControllerError_PARAMETER_OUT_OF_RANGE
//   a VR number below -1
//   a mask or pattern set in the Initial state ControllerError_MASTER_ERROR
//   Sync0 set while a network runs             ControllerError_MASTER_ERROR
//   an axis that no slave drives               ControllerError_INVALID_EC_AXIS
//   a VR index beyond VR memory                as VR memory answers it

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <variant>
#include <vector>

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

class EthercatModel {
public:
    using CoValue = std::variant<int64_t, double>;

    EthercatModel();

    void start(int32_t slot);
    void stop(int32_t slot);
    Shared::ErrorCode setState(int32_t slot, Shared::EthercatState state);
    Shared::EthercatState state(int32_t slot);
    // A test's: also a raw value outside the four states.
    void plantState(int32_t slot, int32_t raw);

    uint32_t slaveCount(int32_t slot);
    // A position without a slave is simply not online.
    bool online(int32_t slot, int32_t position);
    Shared::ErrorCode address(int32_t slot, int32_t position, int32_t &address);
    Shared::ErrorCode axis(int32_t slot, int32_t position, int32_t &axis);

    Shared::ErrorCode setMaskAndPattern(int32_t slot, int32_t position, uint32_t mask, uint32_t pattern);
    Shared::ErrorCode maskAndPattern(int32_t slot, int32_t position, uint32_t &mask, uint32_t &pattern);

    void setEmergencyMsgControl(int32_t slot, uint32_t value);
    uint32_t emergencyMsgControl(int32_t slot);

    Shared::ErrorCode setSync0StartTime(int32_t time);

    // CoE objects of the slave at a position, or of the one driving an axis.
    Shared::ErrorCode readObject(int32_t slot, int32_t position, uint16_t index, uint8_t subIndex, CoValue &value);
    Shared::ErrorCode writeObject(int32_t slot, int32_t position, uint16_t index, uint8_t subIndex, CoValue value);
    Shared::ErrorCode readAxisObject(int32_t axis, uint16_t index, uint8_t subIndex, CoValue &value);
    Shared::ErrorCode writeAxisObject(int32_t axis, uint16_t index, uint8_t subIndex, CoValue value);

    struct Slave {
        int32_t address;
        int32_t axis;
        bool online;
        uint32_t mask = 0;
        uint32_t pattern = 0;
        // By object index and sub-index.
        std::map<std::pair<uint16_t, uint8_t>, CoValue> objects;
    };

private:
    struct Network {
        // Kept as the raw value: a test may plant one outside the four.
        Shared::EthercatState state = Shared::EthercatState::Initial;
        uint32_t emergencyMsgControl = 0;
        std::vector<Slave> slaves;
    };

    // Made on first use; all three with the mutex held.
    Network &network(int32_t slot);
    Slave *slave(int32_t slot, int32_t position);
    Slave *slaveOfAxis(int32_t axis);
    // f(slave) under the mutex, or SLAVE_ERROR for a position without one.
    template <typename F>
    Shared::ErrorCode onSlave(int32_t slot, int32_t position, F &&f);

    std::mutex m_mutex;
    std::map<int32_t, Network> m_networks;
    int32_t m_sync0StartTime = 1000000;
};

} // namespace Vorn::Zentara::StandIn
