#pragma once

// Parameters by name of one connection.
//
// The controller knows a fixed set of names per family (system, axis,
// process, slot, port), each with one value type; the text type is for
// system parameters only. A name that the named-parameter tables list for
// its family is that parameter, read and written through ParametersModel
// with the type by name of the parameter's type (see Parameters.h), so that
// it and its accessor share one value. The few other names are kept here per
// family, number and name and start at zero (empty text). Every number is
// accepted; system parameters have none.
//
// Answers:
//   a name the family does not know    ControllerError_VARIABLE_NOT_FOUND
//   a known name read or written with  ControllerError_INCORRECT_SYMBOL_TYPE
//   another value type

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

#include "shared/Connection.h"
#include "simulator/Parameters.h"

namespace Vorn::Zentara::StandIn {

struct ByNameModel {
    explicit ByNameModel(ParametersModel &parameters) : m_parameters(parameters) {}
    ByNameModel(const ByNameModel &) = delete;
    ByNameModel &operator=(const ByNameModel &) = delete;

    enum class Family { System, Axis, Process, Slot, Port };
    using Value = std::variant<double, int64_t, uint64_t, int32_t, uint32_t, bool, std::string>;

    // The value of a known name, or the error that refuses it.
    template <typename T>
    Shared::ErrorCode get(Family family, int32_t number, std::string_view name, T &out);
    template <typename T>
    Shared::ErrorCode set(Family family, int32_t number, std::string_view name, T value);

    // A test control: the buffer form of the text getter fills exactly the
    // size it is told, with no terminating zero.
    bool unterminated = false;

    std::mutex mutex;

private:
    // The stored value of a known name, created with its type's zero.
    Value *find(Family family, int32_t number, std::string_view name);

    ParametersModel &m_parameters;

    std::map<std::tuple<Family, int32_t, std::string>, Value, std::less<>> m_values;
};

} // namespace Vorn::Zentara::StandIn
