// The named parameters: every operation of the axis, system, process and
// slot parameter interfaces, generated from their tables, keeping its value
// in the connection's ParametersModel. They run with the interpreter lock
// held, so they journal without ever waiting on an arranged hold.

#include "simulator/Parameters.h"

#include <algorithm>
#include <bit>
#include <span>
#include <string>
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

// The type by name of a table type (see Parameters.h); Text for the texts,
// which no table parameter has.
enum class ByNameType : uint8_t { Double, Int64, UInt64, Int32, UInt32, Bool, Text };

template <typename T>
constexpr ByNameType byNameType() {
    if constexpr (std::is_enum_v<T>) {
        return byNameType<std::underlying_type_t<T>>();
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        return ByNameType::Text;
    } else if constexpr (std::is_same_v<T, double>) {
        return ByNameType::Double;
    } else if constexpr (std::is_same_v<T, bool>) {
        return ByNameType::Bool;
    } else {
        static_assert(std::is_integral_v<T> && sizeof(T) <= 8);
        if constexpr (sizeof(T) == 8) {
            return std::is_signed_v<T> ? ByNameType::Int64 : ByNameType::UInt64;
        } else if constexpr (sizeof(T) == 4) {
            return std::is_signed_v<T> ? ByNameType::Int32 : ByNameType::UInt32;
        } else {
            return ByNameType::Int32; // holds every value of int16 and uint16
        }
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
        return fromBits<T>(m.load(K, static_cast<uint16_t>(P), index).value_or(0));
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

// ...and read-only parameters whose answer another model of the stand-in
// knows, read from it until a value is planted (or written by name).
template <Table K, auto P, typename T, T (*Known)(ParametersModel &, int32_t)>
struct KnownCell : StoreCell<K, P, T> {
    static T read(ParametersModel &m, int32_t index) {
        const std::optional<uint64_t> planted = m.load(K, static_cast<uint16_t>(P), index);
        return planted ? fromBits<T>(*planted) : Known(m, index);
    }
};

bool idleOf(ParametersModel &m, int32_t axis) { return m.motion().idle(axis); }
ProcessStatus statusOf(ParametersModel &m, int32_t process) { return m.files().status(process); }
template <MemoryModel::Area A>
int32_t capacityOf(ParametersModel &m, int32_t) {
    return static_cast<int32_t>(std::min<uint64_t>(m.memory().capacity(A), INT32_MAX));
}
double firmwareOf(ParametersModel &, int32_t) { return kFirmwareVersion; }

template <>
struct Cell<Table::Axis, AxisParameter::IDLE, bool> : KnownCell<Table::Axis, AxisParameter::IDLE, bool, &idleOf> {};
template <>
struct Cell<Table::Process, ProcessParameter::PROC_STATUS, ProcessStatus>
    : KnownCell<Table::Process, ProcessParameter::PROC_STATUS, ProcessStatus, &statusOf> {};
template <>
struct Cell<Table::System, SystemParameter::VRSIZE, int32_t>
    : KnownCell<Table::System, SystemParameter::VRSIZE, int32_t, &capacityOf<MemoryModel::Area::Vr>> {};
template <>
struct Cell<Table::System, SystemParameter::TSIZE, int32_t>
    : KnownCell<Table::System, SystemParameter::TSIZE, int32_t, &capacityOf<MemoryModel::Area::Table>> {};
template <>
struct Cell<Table::System, SystemParameter::VERSION, double>
    : KnownCell<Table::System, SystemParameter::VERSION, double, &firmwareOf> {};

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

// Each parameter by name: its value as a double (other families), as raw
// bits (the parameters by name) and written from raw bits, cut to its type
// (those and planting).
struct Entry {
    std::string_view name;
    ByNameType type;
    double (*read)(ParametersModel &, int32_t);
    uint64_t (*bits)(ParametersModel &, int32_t);
    ErrorCode (*write)(ParametersModel &, int32_t, uint64_t bits);
};

template <typename C, typename T>
constexpr Entry entry(std::string_view name) {
    return {
        name,
        byNameType<T>(),
        [](ParametersModel &m, int32_t index) { return toDouble(C::read(m, index)); },
        [](ParametersModel &m, int32_t index) { return toBits(C::read(m, index)); },
        [](ParametersModel &m, int32_t index, uint64_t bits) { return C::write(m, index, fromBits<T>(bits)); },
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

const Entry *find(Table table, std::string_view name) {
    switch (table) {
    case Table::Axis:
        return find(kAxis, name);
    case Table::System:
        return find(kSystem, name);
    case Table::Process:
        return find(kProcess, name);
    case Table::Slot:
        return find(kSlot, name);
    }
    return nullptr;
}

const Entry *find(std::string_view table, std::string_view name) {
    for (auto [text, kind] : {std::pair{"Axis", Table::Axis}, std::pair{"System", Table::System},
                              std::pair{"Process", Table::Process}, std::pair{"Slot", Table::Slot}}) {
        if (table == text) {
            return find(kind, name);
        }
    }
    return nullptr;
}

} // namespace

std::optional<uint64_t> ParametersModel::load(Table table, uint16_t parameter, int32_t index) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_values.find(keyOf(table, parameter, index));
    return it != m_values.end() ? std::optional(it->second) : std::nullopt;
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
    if (e->type == ByNameType::Double) {
        return Plant::WrongKind;
    }
    (void)e->write(*this, index, bits);
    return Plant::Done;
}

ParametersModel::Plant ParametersModel::plantDouble(std::string_view table, std::string_view name, int32_t index,
                                                    double number) {
    const Entry *e = find(table, name);
    if (e == nullptr) {
        return Plant::NoSuchParameter;
    }
    if (e->type != ByNameType::Double) {
        return Plant::WrongKind;
    }
    (void)e->write(*this, index, toBits(number));
    return Plant::Done;
}

namespace {

// A parameter by name: no answer for a name the table does not list, the
// type error for another type by name, else what `access` does with its entry
// (only ever called for a type that some parameter has, never for a text).
template <typename V, typename F>
std::optional<ErrorCode> byName(Table table, std::string_view name, F &&access) {
    const Entry *e = find(table, name);
    if (e == nullptr) {
        return std::nullopt;
    }
    if (e->type != byNameType<V>()) {
        return ErrorCode::ControllerError_INCORRECT_SYMBOL_TYPE;
    }
    if constexpr (byNameType<V>() == ByNameType::Text) {
        return ErrorCode::ControllerError_INCORRECT_SYMBOL_TYPE;
    } else {
        return access(*e);
    }
}

} // namespace

template <typename V>
std::optional<ErrorCode> ParametersModel::readNamed(Table table, std::string_view name, int32_t index, V &value) {
    return byName<V>(table, name, [&](const auto &e) {
        value = fromBits<V>(e.bits(*this, index));
        return ErrorCode::NoError;
    });
}

template <typename V>
std::optional<ErrorCode> ParametersModel::writeNamed(Table table, std::string_view name, int32_t index, V value) {
    return byName<V>(table, name, [&](const auto &e) { return e.write(*this, index, toBits(value)); });
}

// The types by name (ByName.cpp).
#define VZN_NAMED(V)                                                                                       \
    template std::optional<ErrorCode> ParametersModel::readNamed(Table, std::string_view, int32_t, V &); \
    template std::optional<ErrorCode> ParametersModel::writeNamed(Table, std::string_view, int32_t, V);
VZN_NAMED(double)
VZN_NAMED(int64_t)
VZN_NAMED(uint64_t)
VZN_NAMED(int32_t)
VZN_NAMED(uint32_t)
VZN_NAMED(bool)
#undef VZN_NAMED
template std::optional<ErrorCode> ParametersModel::readNamed(Table, std::string_view, int32_t, std::string &);
template std::optional<ErrorCode> ParametersModel::writeNamed(Table, std::string_view, int32_t, std::string_view);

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
