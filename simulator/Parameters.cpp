// The named parameters: every operation of the axis, system, process and
// slot parameter interfaces, generated from their tables, keeping its value
// in the connection's ParametersModel. They run with the interpreter lock
// held, so they journal without ever waiting on an arranged hold.

#include "simulator/Parameters.h"

#include <bit>
#include <span>
#include <type_traits>

#include "simulator/Connection.h"

namespace Vorn::Zentara::StandIn {

namespace {

using Table = ParametersModel::Table;

// A value as raw 64 bits (integers and enumeration values extended by their
// sign, doubles by their bits) and back at a given type (cut to its width).
template <typename T>
uint64_t toBits(T value) {
    if constexpr (std::is_same_v<T, double>) {
        return std::bit_cast<uint64_t>(value);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<uint64_t>(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return static_cast<uint64_t>(value);
    }
}

template <typename T>
T fromBits(uint64_t bits) {
    if constexpr (std::is_same_v<T, double>) {
        return std::bit_cast<double>(bits);
    } else if constexpr (std::is_same_v<T, bool>) {
        return bits != 0;
    } else if constexpr (std::is_enum_v<T>) {
        // Any value of the underlying type is a value of the enumeration,
        // member or not.
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(bits));
    } else {
        return static_cast<T>(bits);
    }
}

template <typename T>
double toDouble(T value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<double>(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return static_cast<double>(value);
    }
}

// Where a parameter's value lives: the store, one per parameter and index...
template <Table K, auto P, typename T>
struct StoreCell {
    static T read(ParametersModel &m, int32_t index) {
        return fromBits<T>(m.load(K, static_cast<uint16_t>(P), index));
    }
    static ErrorCode write(ParametersModel &m, int32_t index, T value) {
        m.store(K, static_cast<uint16_t>(P), index, toBits(value));
        return ErrorCode::NoError;
    }
};
template <Table K, auto P, typename T>
struct Cell : StoreCell<K, P, T> {};

// ...except an axis's positions and speed, which are its motion state: a
// move changes what DPOS and MPOS read, and SPEED is the speed moves use.
// An axis the motion state does not have keeps them in the store.
template <auto P, double (MotionModel::*Get)(int32_t) const, ErrorCode (MotionModel::*Set)(int32_t, double)>
struct MotionCell {
    using Store = StoreCell<Table::Axis, P, double>;
    static double read(ParametersModel &m, int32_t axis) {
        return m.motion().checkAxis(axis) == ErrorCode::NoError ? (m.motion().*Get)(axis) : Store::read(m, axis);
    }
    static ErrorCode write(ParametersModel &m, int32_t axis, double value) {
        return m.motion().checkAxis(axis) == ErrorCode::NoError ? (m.motion().*Set)(axis, value)
                                                                : Store::write(m, axis, value);
    }
};
template <>
struct Cell<Table::Axis, AxisParameter::DPOS, double>
    : MotionCell<AxisParameter::DPOS, &MotionModel::dpos, &MotionModel::setDpos> {};
template <>
struct Cell<Table::Axis, AxisParameter::MPOS, double>
    : MotionCell<AxisParameter::MPOS, &MotionModel::mpos, &MotionModel::setMpos> {};
template <>
struct Cell<Table::Axis, AxisParameter::SPEED, double>
    : MotionCell<AxisParameter::SPEED, &MotionModel::speed, &MotionModel::setSpeed> {};

// The operations' bodies; the journal line is the call as the operation got it.
template <typename C, typename T>
ErrorCode getAt(ParametersModel &m, std::string_view key, int32_t index, T *value) {
    if (ErrorCode e = state().enterNoWait(key, index); e != ErrorCode::NoError) {
        return e;
    }
    *value = C::read(m, index);
    return ErrorCode::NoError;
}

template <typename C, typename T>
ErrorCode setAt(ParametersModel &m, std::string_view key, int32_t index, T value) {
    if (ErrorCode e = state().enterNoWait(key, index, value); e != ErrorCode::NoError) {
        return e;
    }
    return C::write(m, index, value);
}

template <typename C, typename T>
ErrorCode getSystem(ParametersModel &m, std::string_view key, T *value) {
    if (ErrorCode e = state().enterNoWait(key); e != ErrorCode::NoError) {
        return e;
    }
    *value = C::read(m, 0);
    return ErrorCode::NoError;
}

template <typename C, typename T>
ErrorCode setSystem(ParametersModel &m, std::string_view key, T value) {
    if (ErrorCode e = state().enterNoWait(key, value); e != ErrorCode::NoError) {
        return e;
    }
    return C::write(m, 0, value);
}

// Each parameter by name, for reading as a double and for planting.
struct Entry {
    std::string_view name;
    bool isDouble;
    double (*read)(ParametersModel &, int32_t);
    void (*plant)(ParametersModel &, int32_t, uint64_t bits, double number);
};

template <typename C, typename T>
constexpr Entry entry(std::string_view name) {
    return {
        name,
        std::is_same_v<T, double>,
        [](ParametersModel &m, int32_t index) { return toDouble(C::read(m, index)); },
        [](ParametersModel &m, int32_t index, uint64_t bits, double number) {
            if constexpr (std::is_same_v<T, double>) {
                (void)C::write(m, index, number);
            } else {
                (void)C::write(m, index, fromBits<T>(bits));
            }
        },
    };
}

constexpr Entry kAxis[] = {
#define VZN_AXIS_PARAM_RO(Name, Type) entry<Cell<Table::Axis, AxisParameter::Name, Type>, Type>(#Name),
#include "shared/AxisParameters.def"
};
constexpr Entry kSystem[] = {
#define VZN_SYSTEM_PARAM_RO(Name, Type) entry<Cell<Table::System, SystemParameter::Name, Type>, Type>(#Name),
#include "shared/SystemParameters.def"
};
constexpr Entry kProcess[] = {
#define VZN_PROCESS_PARAM_RO(Name, Type) entry<Cell<Table::Process, ProcessParameter::Name, Type>, Type>(#Name),
#include "shared/ProcessParameters.def"
};
constexpr Entry kSlot[] = {
#define VZN_SLOT_PARAM_RO(Name, Type) entry<Cell<Table::Slot, SlotParameter::Name, Type>, Type>(#Name),
#include "shared/SlotParameters.def"
};

const Entry *find(std::span<const Entry> entries, std::string_view name) {
    for (const Entry &e : entries) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

uint64_t keyOf(Table table, uint16_t parameter, int32_t index) {
    return uint64_t(table) << 48 | uint64_t(parameter) << 32 | static_cast<uint32_t>(index);
}

const Entry *find(std::string_view table, std::string_view name) {
    if (table == "Axis") {
        return find(kAxis, name);
    }
    if (table == "System") {
        return find(kSystem, name);
    }
    if (table == "Process") {
        return find(kProcess, name);
    }
    if (table == "Slot") {
        return find(kSlot, name);
    }
    return nullptr;
}

} // namespace

uint64_t ParametersModel::load(Table table, uint16_t parameter, int32_t index) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_values.find(keyOf(table, parameter, index));
    return it != m_values.end() ? it->second : 0;
}

void ParametersModel::store(Table table, uint16_t parameter, int32_t index, uint64_t bits) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values[keyOf(table, parameter, index)] = bits;
}

bool ParametersModel::readAxis(std::string_view name, int32_t axis, double &value) {
    const Entry *e = find(kAxis, name);
    if (e == nullptr) {
        return false;
    }
    value = e->read(*this, axis);
    return true;
}

bool ParametersModel::readSystem(std::string_view name, double &value) {
    const Entry *e = find(kSystem, name);
    if (e == nullptr) {
        return false;
    }
    value = e->read(*this, 0);
    return true;
}

ParametersModel::Plant ParametersModel::plantBits(std::string_view table, std::string_view name, int32_t index,
                                                  uint64_t bits) {
    const Entry *e = find(table, name);
    if (e == nullptr) {
        return Plant::NoSuchParameter;
    }
    if (e->isDouble) {
        return Plant::WrongKind;
    }
    e->plant(*this, index, bits, 0.0);
    return Plant::Done;
}

ParametersModel::Plant ParametersModel::plantDouble(std::string_view table, std::string_view name, int32_t index,
                                                    double number) {
    const Entry *e = find(table, name);
    if (e == nullptr) {
        return Plant::NoSuchParameter;
    }
    if (!e->isDouble) {
        return Plant::WrongKind;
    }
    e->plant(*this, index, 0, number);
    return Plant::Done;
}

// The operations.
#define VZN_INDEXED_PARAM_RO(Kind, Name, Type)                                                                   \
    ErrorCode Connection::Get##Kind##Parameter_##Name(int32_t number, Type *value) {                              \
        return getAt<Cell<Table::Kind, Kind##Parameter::Name, Type>>(parameters, "Get" #Kind "Parameter_" #Name, \
                                                                     number, value);                            \
    }
#define VZN_INDEXED_PARAM_RW(Kind, Name, Type)                                                                   \
    VZN_INDEXED_PARAM_RO(Kind, Name, Type)                                                                       \
    ErrorCode Connection::Set##Kind##Parameter_##Name(int32_t number, Type value) {                               \
        return setAt<Cell<Table::Kind, Kind##Parameter::Name, Type>>(parameters, "Set" #Kind "Parameter_" #Name, \
                                                                     number, value);                            \
    }

#define VZN_AXIS_PARAM_RO(Name, Type) VZN_INDEXED_PARAM_RO(Axis, Name, Type)
#define VZN_AXIS_PARAM_RW(Name, Type) VZN_INDEXED_PARAM_RW(Axis, Name, Type)
#include "shared/AxisParameters.def"
#define VZN_PROCESS_PARAM_RO(Name, Type) VZN_INDEXED_PARAM_RO(Process, Name, Type)
#define VZN_PROCESS_PARAM_RW(Name, Type) VZN_INDEXED_PARAM_RW(Process, Name, Type)
#include "shared/ProcessParameters.def"
#define VZN_SLOT_PARAM_RO(Name, Type) VZN_INDEXED_PARAM_RO(Slot, Name, Type)
#define VZN_SLOT_PARAM_RW(Name, Type) VZN_INDEXED_PARAM_RW(Slot, Name, Type)
#include "shared/SlotParameters.def"

#define VZN_SYSTEM_PARAM_RO(Name, Type)                                                                          \
    ErrorCode Connection::GetSystemParameter_##Name(Type *value) {                                                \
        return getSystem<Cell<Table::System, SystemParameter::Name, Type>>(parameters, "GetSystemParameter_" #Name, \
                                                                           value);                              \
    }
#define VZN_SYSTEM_PARAM_RW(Name, Type)                                                                          \
    VZN_SYSTEM_PARAM_RO(Name, Type)                                                                              \
    ErrorCode Connection::SetSystemParameter_##Name(Type value) {                                                 \
        return setSystem<Cell<Table::System, SystemParameter::Name, Type>>(parameters, "SetSystemParameter_" #Name, \
                                                                           value);                              \
    }
#include "shared/SystemParameters.def"

} // namespace Vorn::Zentara::StandIn

// The tests' control: plants a value for any parameter of the newest live
// connection (see ParametersModel::plantBits). 1 when planted, 0 when there
// is no such parameter (or no connection), -1 when the parameter is a double
// (vzn_sim_plant_parameter) or is not (vzn_sim_plant_parameter_double).
namespace {

template <typename V>
int plant(const char *table, const char *name, int32_t index, V value) {
    using namespace Vorn::Zentara::StandIn;
    Connection *c = newestConnection();
    if (c == nullptr) {
        return 0;
    }
    ParametersModel::Plant done;
    if constexpr (std::is_same_v<V, double>) {
        done = c->parameters.plantDouble(table, name, index, value);
    } else {
        done = c->parameters.plantBits(table, name, index, value);
    }
    return done == ParametersModel::Plant::Done ? 1 : done == ParametersModel::Plant::WrongKind ? -1 : 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
vzn_sim_plant_parameter(const char *table, const char *name, int32_t index, uint64_t bits) {
    return plant(table, name, index, bits);
}

extern "C" __attribute__((visibility("default"))) int
vzn_sim_plant_parameter_double(const char *table, const char *name, int32_t index, double number) {
    return plant(table, name, index, number);
}
