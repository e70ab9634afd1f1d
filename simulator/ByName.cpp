// Parameters by name.

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "simulator/Connection.h"
#include "simulator/Journal.h"

namespace Vorn::Zentara::StandIn {

using Family = ByNameModel::Family;

namespace {

// The names each family knows besides those of the named-parameter tables,
// with the type of their values (given by the zero they start at).
const std::map<std::pair<Family, std::string_view>, ByNameModel::Value> &catalogue() {
    using V = ByNameModel::Value;
    static const std::map<std::pair<Family, std::string_view>, V> known = {
        {{Family::System, "TICKS"}, V(int64_t{0})},
        {{Family::System, "NAME"}, V(std::string())},
        {{Family::Axis, "STEP_COUNT"}, V(uint64_t{0})},
        {{Family::Process, "CPU_TIME"}, V(0.0)},
        {{Family::Process, "LINES_RUN"}, V(uint64_t{0})},
        {{Family::Slot, "CYCLE_TIME"}, V(0.0)},
        {{Family::Slot, "LOST_FRAMES"}, V(int64_t{0})},
        {{Family::Slot, "FRAMES_SENT"}, V(uint64_t{0})},
        {{Family::Slot, "SLOT_NUMBER"}, V(int32_t{0})},
        {{Family::Slot, "CRC_ERRORS"}, V(uint32_t{0})},
        {{Family::Slot, "SLOT_ENABLE"}, V(false)},
        {{Family::Port, "TIMEOUT"}, V(0.0)},
        {{Family::Port, "OFFSET"}, V(int64_t{0})},
        {{Family::Port, "BYTES_RECEIVED"}, V(uint64_t{0})},
        {{Family::Port, "BAUD_RATE"}, V(int32_t{0})},
        {{Family::Port, "ADDRESS"}, V(uint32_t{0})},
        {{Family::Port, "ENABLE"}, V(false)},
    };
    return known;
}

// Texts are set as views and kept as strings.
template <typename T>
using Stored = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;

// The table of a family's named parameters; the port family has none.
std::optional<ParametersModel::Table> tableOf(Family family) {
    switch (family) {
    case Family::System:
        return ParametersModel::Table::System;
    case Family::Axis:
        return ParametersModel::Table::Axis;
    case Family::Process:
        return ParametersModel::Table::Process;
    case Family::Slot:
        return ParametersModel::Table::Slot;
    case Family::Port:
        break;
    }
    return std::nullopt;
}

} // namespace

ByNameModel::Value *ByNameModel::find(Family family, int32_t number, std::string_view name) {
    const auto &known = catalogue();
    const auto entry = known.find({family, name});
    if (entry == known.end()) {
        return nullptr;
    }
    return &m_values.try_emplace({family, number, std::string(name)}, entry->second).first->second;
}

template <typename T>
ErrorCode ByNameModel::get(Family family, int32_t number, std::string_view name, T &out) {
    // Without this model's lock: the parameters take their own.
    if (const auto table = tableOf(family)) {
        if (const auto answer = m_parameters.readNamed(*table, name, number, out)) {
            return *answer;
        }
    }
    std::lock_guard<std::mutex> lock(mutex);
    const Value *value = find(family, number, name);
    if (value == nullptr) {
        return ErrorCode::ControllerError_VARIABLE_NOT_FOUND;
    }
    if (!std::holds_alternative<T>(*value)) {
        return ErrorCode::ControllerError_INCORRECT_SYMBOL_TYPE;
    }
    out = std::get<T>(*value);
    return ErrorCode::NoError;
}

template <typename T>
ErrorCode ByNameModel::set(Family family, int32_t number, std::string_view name, T in) {
    if (const auto table = tableOf(family)) {
        if (const auto answer = m_parameters.writeNamed(*table, name, number, in)) {
            return *answer;
        }
    }
    std::lock_guard<std::mutex> lock(mutex);
    Value *value = find(family, number, name);
    if (value == nullptr) {
        return ErrorCode::ControllerError_VARIABLE_NOT_FOUND;
    }
    if (!std::holds_alternative<Stored<T>>(*value)) {
        return ErrorCode::ControllerError_INCORRECT_SYMBOL_TYPE;
    }
    *value = Stored<T>(in);
    return ErrorCode::NoError;
}

// The twelve typed operations of a family, by the macro M(Kind, Type).
#define VZN_BY_NAME_KINDS(M, ...)               \
    M(__VA_ARGS__, Double, double)              \
    M(__VA_ARGS__, Int64, int64_t)              \
    M(__VA_ARGS__, UInt64, uint64_t)            \
    M(__VA_ARGS__, Int32, int32_t)              \
    M(__VA_ARGS__, UInt32, uint32_t)            \
    M(__VA_ARGS__, Bool, bool)

#define VZN_BY_NAME_SYSTEM(Unused, Kind, Type)                                                      \
    ErrorCode Connection::GetSystemParameter##Kind##Value(std::string_view name, Type *value) {    \
        VZN_ENTER(__func__, name);                                                                  \
        return byName.get(Family::System, 0, name, *value);                                         \
    }                                                                                               \
    ErrorCode Connection::SetSystemParameter##Kind##Value(std::string_view name, Type value) {     \
        VZN_ENTER(__func__, name, value);                                                           \
        return byName.set(Family::System, 0, name, value);                                          \
    }

#define VZN_BY_NAME_NUMBERED(F, Kind, Type)                                                                    \
    ErrorCode Connection::Get##F##Parameter##Kind##Value(std::string_view name, int32_t number, Type *value) { \
        VZN_ENTER(__func__, name, number);                                                                     \
        return byName.get(Family::F, number, name, *value);                                                    \
    }                                                                                                          \
    ErrorCode Connection::Set##F##Parameter##Kind##Value(std::string_view name, int32_t number, Type value) {  \
        VZN_ENTER(__func__, name, number, value);                                                              \
        return byName.set(Family::F, number, name, value);                                                     \
    }

VZN_BY_NAME_KINDS(VZN_BY_NAME_SYSTEM, System)
VZN_BY_NAME_KINDS(VZN_BY_NAME_NUMBERED, Axis)
VZN_BY_NAME_KINDS(VZN_BY_NAME_NUMBERED, Process)
VZN_BY_NAME_KINDS(VZN_BY_NAME_NUMBERED, Slot)
VZN_BY_NAME_KINDS(VZN_BY_NAME_NUMBERED, Port)

#undef VZN_BY_NAME_KINDS
#undef VZN_BY_NAME_SYSTEM
#undef VZN_BY_NAME_NUMBERED

// The buffer form: `size` is the buffer's size on entry and the size the
// whole text needs (length + 1) on return; the text is cut to fit and
// terminated, and nothing is written into a null buffer or one of size 0.
ErrorCode Connection::GetSystemParameterStringValue(std::string_view name, char *buffer, uint32_t &size) {
    // Journals what the caller handed in (never read past the size given).
    if (ErrorCode e = Journal::Answer<ErrorCode(std::string_view, char *, uint32_t &)>::standard(
            "GetSystemParameterStringValue/1", name, buffer, size);
        e != ErrorCode::NoError) {
        return e;
    }
    std::string text;
    if (ErrorCode e = byName.get(Family::System, 0, name, text); e != ErrorCode::NoError) {
        return e;
    }
    bool unterminated = false;
    {
        std::lock_guard<std::mutex> lock(byName.mutex);
        unterminated = byName.unterminated;
    }
    const uint32_t given = size;
    size = static_cast<uint32_t>(std::min<std::size_t>(text.size() + 1, UINT32_MAX));
    if (buffer == nullptr || given == 0) {
        return ErrorCode::NoError;
    }
    if (unterminated) {
        // All `given` bytes: the text, then filler; no zero anywhere.
        for (uint32_t i = 0; i < given; ++i) {
            buffer[i] = i < text.size() && text[i] != '\0' ? text[i] : '#';
        }
        return ErrorCode::NoError;
    }
    const std::size_t n = std::min<std::size_t>(text.size(), given - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return ErrorCode::NoError;
}

ErrorCode Connection::GetSystemParameterStringValue(std::string_view name, std::string *value) {
    VZN_ENTER("GetSystemParameterStringValue/2", name);
    return byName.get(Family::System, 0, name, *value);
}

ErrorCode Connection::SetSystemParameterStringValue(std::string_view name, std::string_view value) {
    VZN_ENTER(__func__, name, value);
    return byName.set(Family::System, 0, name, value);
}

} // namespace Vorn::Zentara::StandIn

using namespace Vorn::Zentara::StandIn;

// On: the buffer form of the text getter of the newest connection writes
// exactly the size it is told, without a terminating zero.
VZN_SIM_API void vzn_sim_by_name_unterminated(int on) {
    if (Connection *c = newestConnection()) {
        std::lock_guard<std::mutex> lock(c->byName.mutex);
        c->byName.unterminated = on != 0;
    }
}
