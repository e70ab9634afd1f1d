#pragma once

// The EtherCAT networks of one connection.
//
// Slot 0 carries a network of four slaves (configured address, axis, online):
//   position 0: 1001, axis 0, online      position 2: 1003, no axis (-1), online
//   position 1: 1002, axis 1, online      position 3: 1004, axis 2, offline
// Every other slot has a network without slaves. A network starts in the
// Initial state; starting it makes it Operational, stopping it Initial again
// and forgets the masks and patterns set for its slaves, which can only be
// set from PreOperational on. Each slave has a small CoE dictionary of int64
// and double objects; a write keeps the form it was given, and only objects
// that exist can be written or read.
//
// Answers:
//   a position without a slave                 ControllerError_SLAVE_ERROR
//   an object the slave does not have          ControllerError_SLAVE_ERROR
//   a state that is not one of the four        ControllerError_PARAMETER_OUT_OF_RANGE
//   a mask or pattern set in the Initial state ControllerError_MASTER_ERROR
//   an axis that no slave drives               ControllerError_INVALID_EC_AXIS

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <variant>
#include <vector>

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

struct EthercatModel {
    using CoValue = std::variant<int64_t, double>;
    // Object index and sub-index.
    using CoKey = std::pair<uint16_t, uint8_t>;

    struct Slave {
        int32_t address;
        int32_t axis;
        bool online;
        uint32_t mask = 0;
        uint32_t pattern = 0;
        std::map<CoKey, CoValue> objects;
    };

    struct Network {
        // Kept as the raw value: a test may plant one outside the four.
        Shared::EthercatState state = Shared::EthercatState::Initial;
        uint32_t emergencyMsgControl = 0;
        std::vector<Slave> slaves;
    };

    EthercatModel();

    // The slot's network, made on first use.
    Network &network(int32_t slot);
    // The slave at a position, or null.
    Slave *slave(int32_t slot, int32_t position);
    // The slave that drives an axis, or null.
    Slave *slaveOfAxis(int32_t axis);

    std::mutex mutex;

private:
    std::map<int32_t, Network> m_networks;
};

} // namespace Vorn::Zentara::StandIn
