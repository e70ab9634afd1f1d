#pragma once

// The named axis, system, process and slot parameters of one connection,
// generated from the same tables as the operations.
//
// Every parameter keeps one value per index (axis, process or slot number;
// system parameters have the one index 0), 0 until written, so that a setter
// reads back through its getter. Values are kept as raw 64 bits and read at
// the parameter's own type, so that a test can plant any raw value, also for
// read-only parameters and also values no setter could pass (a negative
// int16, a uint32 at its top, AxisStatus bits above 31, an enumeration value
// without a member). The axis parameters DPOS, MPOS and SPEED are not kept
// here: they are the axis's motion state (MotionModel), read and written
// through it.
//
// Locking: one mutex of the model's own, held only while a value is copied
// in or out; the motion state's accessors take theirs likewise. Neither is
// ever held while waiting for anything, as the parameter operations run with
// the interpreter lock held.

#include <cstdint>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "shared/Connection.h"
#include "simulator/Motion.h"

namespace Vorn::Zentara::StandIn {

// Each table's parameters, numbered in table order.
enum class AxisParameter : uint16_t {
#define VZN_AXIS_PARAM_RO(Name, Type) Name,
#include "shared/AxisParameters.def"
};
enum class SystemParameter : uint16_t {
#define VZN_SYSTEM_PARAM_RO(Name, Type) Name,
#include "shared/SystemParameters.def"
};
enum class ProcessParameter : uint16_t {
#define VZN_PROCESS_PARAM_RO(Name, Type) Name,
#include "shared/ProcessParameters.def"
};
enum class SlotParameter : uint16_t {
#define VZN_SLOT_PARAM_RO(Name, Type) Name,
#include "shared/SlotParameters.def"
};

class ParametersModel {
public:
    explicit ParametersModel(MotionModel &motion) : m_motion(motion) {}
    ParametersModel(const ParametersModel &) = delete;
    ParametersModel &operator=(const ParametersModel &) = delete;

    // For other families (parameter blocks): any axis parameter by its name
    // as the tables write it ("ACCEL", "DPOS") and axis number, any system
    // parameter by name, as a double. Integers and enumeration values
    // convert by value (a 64-bit one beyond 2^53 rounds), bool gives 0 or 1.
    // False, with `value` untouched, for a name the table does not have.
    // Not journaled; takes the model's (or the motion state's) lock briefly,
    // so call it without holding either.
    bool readAxis(std::string_view name, int32_t axis, double &value);
    bool readSystem(std::string_view name, double &value);

    // A test's control: sets the value of any parameter, read-only ones
    // included, as the getter will read it. `table` is "Axis", "System",
    // "Process" or "Slot"; `bits` is the raw value for an integer, bool or
    // enumeration parameter (two's complement, cut to the parameter's width
    // when read; bool reads as bits != 0), `number` the value of a double one.
    enum class Plant { Done, NoSuchParameter, WrongKind };
    Plant plantBits(std::string_view table, std::string_view name, int32_t index, uint64_t bits);
    Plant plantDouble(std::string_view table, std::string_view name, int32_t index, double number);

    // The raw store, for the operations (simulator/Parameters.cpp).
    enum class Table : uint8_t { Axis, System, Process, Slot };
    uint64_t load(Table table, uint16_t parameter, int32_t index);
    void store(Table table, uint16_t parameter, int32_t index, uint64_t bits);
    MotionModel &motion() { return m_motion; }

private:
    MotionModel &m_motion;
    std::mutex m_mutex;
    std::unordered_map<uint64_t, uint64_t> m_values; // key: table, parameter, index
};

} // namespace Vorn::Zentara::StandIn
