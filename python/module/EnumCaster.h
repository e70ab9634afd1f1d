#pragma once

// The caster of every enumeration of the system. pybind11's own caster for
// native enumerations fails with RuntimeError when a member's value does not
// fit the enumeration's underlying type (an IntFlag combination or a
// pseudo-member such as PSwitchMode(1 << 40)); here such a value does not
// match, like an integer out of range, so the call raises TypeError or tries
// the next overload.
//
// Every translation unit that converts one of these enumerations must see
// this header (Module.h and Frame.h include it): one caster per type.

#include <typeindex>
#include <typeinfo>
#include <type_traits>

#include <pybind11/pybind11.h>

#include "shared/Enums.h"

namespace pybind11::detail {

template <typename E>
class vzn_enum_caster {
    using Underlying = std::underlying_type_t<E>;

public:
    static constexpr auto name = const_name<E>();

    template <typename Src>
    static handle cast(Src &&src, return_value_policy policy, handle parent) {
        return type_caster_enum_type<E>::cast(std::forward<Src>(src), policy, parent);
    }

    bool load(handle src, bool convert) {
        handle type = global_internals_native_enum_type_map_get_item(std::type_index(typeid(E)));
        if (!type || !isinstance(src, type)) {
            return false;
        }
        type_caster<Underlying> underlying;
        if (!underlying.load(src.attr("value"), convert)) {
            return false; // beyond the type's width
        }
        m_value = static_cast<E>(static_cast<Underlying>(underlying));
        return true;
    }

    template <typename T>
    using cast_op_type = detail::cast_op_type<T>;

    // NOLINTNEXTLINE(google-explicit-constructor)
    operator E *() { return &m_value; }
    // NOLINTNEXTLINE(google-explicit-constructor)
    operator E &() { return m_value; }

private:
    E m_value{};
};

template <>
class type_caster<Vorn::Zentara::Shared::ErrorCode> : public vzn_enum_caster<Vorn::Zentara::Shared::ErrorCode> {};

#define VZN_ENUM_BEGIN(Enum, Kind, Underlying, EnumDoc) \
    template <>                                         \
    class type_caster<Vorn::Zentara::Shared::Enum> : public vzn_enum_caster<Vorn::Zentara::Shared::Enum> {};
#include "shared/Enumerations.def"

} // namespace pybind11::detail
