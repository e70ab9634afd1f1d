/*
 * Defines ErrorCode with its class bits packed into the 64-bit value, the other enumerations from
 * Enumerations.def, and bitwise operators only for the enums that opt in.
 */
#pragma once

#include <cstdint>
#include <type_traits>

namespace Vorn::Zentara::Shared {

enum class ErrorCode : uint64_t {
#define VZN_ERR_FLAG(Name, Value, MemberDoc) Name = Value##ull,
// Example: API error number 5 marked fatal becomes 0x100000000 | 0x8000000000 | 5, and the low 32
// bits keep the number.
#define VZN_ERR_API(Number, Name, IsFatal, Description, MemberDoc) \
    Name = 0x100000000ull | ((IsFatal) ? 0x8000000000ull : 0ull) | Number##ull,
#define VZN_ERR_CONTROLLER(Number, Name, Description, MemberDoc) \
    ControllerError_##Name = 0x400000000ull | Number##ull,
#include "ErrorCodes.def"
};

#define VZN_ENUM_BEGIN(Enum, Kind, Underlying, EnumDoc) enum class Enum : Underlying {
#define VZN_ENUM_MEMBER(Enum, Name, Value, MemberDoc) Name = Value,
#define VZN_ENUM_END(Enum) };
#include "Enumerations.def"

// Bitwise operators for the enumerations that ask for them.
template <typename E>
struct enable_bitmask_operators {
    static constexpr bool enable = false;
};

template <>
struct enable_bitmask_operators<ErrorCode> {
    static constexpr bool enable = true;
};

// enable_if drops these operators for any enum without a true specialization, so other enum
// classes get no | or &.
template <typename E>
constexpr std::enable_if_t<enable_bitmask_operators<E>::enable, E> operator|(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}

template <typename E>
constexpr std::enable_if_t<enable_bitmask_operators<E>::enable, E> operator&(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}

namespace EnumBitOps {
// Tests for a shared set bit directly, since operator& returns an enum that does not convert to
// bool.
template <typename E>
constexpr std::enable_if_t<enable_bitmask_operators<E>::enable, bool> hasAny(E a, E b) {
    using U = std::underlying_type_t<E>;
    return (static_cast<U>(a) & static_cast<U>(b)) != 0;
}
} // namespace EnumBitOps

} // namespace Vorn::Zentara::Shared
