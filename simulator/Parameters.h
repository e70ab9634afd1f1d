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
// Where another part of the stand-in already knows a read-only parameter's
// answer, the parameter reads it from there until a value is planted for
// it: an axis of the motion state is IDLE (its moves complete at once, so
// none is ever pending; REMAIN and MOVES_BUFFERED keep reading 0), a
// process's PROC_STATUS is its status in FilesModel, VRSIZE and TSIZE are the
// capacities of MemoryModel (saturated at the int32 maximum) and VERSION is
// the firmware number (kFirmwareVersion).
//
// The parameters by name (ByNameModel) reach every name these tables list
// through readNamed and writeNamed, so that a name and its accessor share one
// value. Each table type has one type by name: double Double, bool Bool, the
// 32- and 64-bit integers their own width and signedness, int16 and uint16
// Int32 (which holds every value of both), an enumeration that of its
// underlying type. A value written by name is cut to the parameter's width,
// as a planted one is when read.
//
// Locking: one mutex of the model's own, held only while a value is copied
// in or out; the other models' accessors take theirs likewise, never while
// this one is held. None is ever held while waiting for anything, as the
// parameter operations run with the interpreter lock held.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "shared/Connection.h"
#include "simulator/Files.h"
#include "simulator/Memory.h"
#include "simulator/Motion.h"

namespace Vorn::Zentara::StandIn {

// The firmware number the stand-in reports (GetFirmwareVersionNumber, VERSION).
inline constexpr double kFirmwareVersion = 2.0421;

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
    ParametersModel(MotionModel &motion, FilesModel &files, MemoryModel &memory)
        : m_motion(motion), m_files(files), m_memory(memory) {}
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

    enum class Table : uint8_t { Axis, System, Process, Slot };

    // For the parameters by name: the value of parameter `name` of `table` at
    // `index` (0 for a system parameter) as the type by name V (double,
    // int64_t, uint64_t, int32_t, uint32_t, bool, or the texts std::string to
    // read and std::string_view to write). No answer for a name the table
    // does not list; ControllerError_INCORRECT_SYMBOL_TYPE when V is not the
    // parameter's type by name (never for a text). Not journaled; takes the
    // locks as the accessors do.
    template <typename V>
    std::optional<Shared::ErrorCode> readNamed(Table table, std::string_view name, int32_t index, V &value);
    template <typename V>
    std::optional<Shared::ErrorCode> writeNamed(Table table, std::string_view name, int32_t index, V value);

    // The raw store, for the operations (simulator/Parameters.cpp); nothing
    // when no value was written or planted.
    std::optional<uint64_t> load(Table table, uint16_t parameter, int32_t index);
    void store(Table table, uint16_t parameter, int32_t index, uint64_t bits);
    MotionModel &motion() { return m_motion; }
    FilesModel &files() { return m_files; }
    MemoryModel &memory() { return m_memory; }

private:
    MotionModel &m_motion;
    FilesModel &m_files;
    MemoryModel &m_memory;
    std::mutex m_mutex;
    std::unordered_map<uint64_t, uint64_t> m_values; // key: table, parameter, index
};

} // namespace Vorn::Zentara::StandIn
