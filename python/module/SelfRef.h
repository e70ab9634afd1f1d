#pragma once

#include <array>
#include <string>
#include <tuple>
#include <type_traits>

#include <pybind11/pybind11.h>

namespace Vorn::Zentara::Python {

// The native object a method or field accessor works on: the part of the
// Python object that belongs to T's registered type. An object that is no
// instance of T's type fails argument conversion; one whose part was never
// constructed (made by __new__ alone, or a subclass whose __init__ skipped
// T's) is refused with TypeError.
template <typename T>
struct SelfRef {
    T *p;
};

// The registered native types whose value can be taken as a T as it is, T
// first: T itself, and subclasses that start with it (a specialisation lists
// them).
template <typename... X>
struct DirectTypeList {};

template <typename T>
struct DirectTypes {
    using type = DirectTypeList<T>;
};

} // namespace Vorn::Zentara::Python

namespace pybind11::detail {

template <typename T>
struct type_caster<Vorn::Zentara::Python::SelfRef<T>> {
    PYBIND11_TYPE_CASTER(Vorn::Zentara::Python::SelfRef<T>, const_name<T>());

    bool load(handle src, bool) {
        static const auto direct = direct_infos(typename Vorn::Zentara::Python::DirectTypes<T>::type{});
        const auto is_direct = [](const type_info *t) {
            for (const type_info *d : direct) {
                if (t == d) {
                    return true;
                }
            }
            return false;
        };
        PyTypeObject *const type = Py_TYPE(src.ptr());
        auto *const inst = reinterpret_cast<instance *>(src.ptr());
        value_and_holder part;
        // A plain instance of one of these types has that one native type,
        // whose value comes first.
        for (const type_info *d : direct) {
            if (type == d->type) {
                part = value_and_holder(inst, d, 0, 0);
                break;
            }
        }
        if (part.inst == nullptr) {
            if (!PyType_IsSubtype(type, direct.front()->type)) {
                return false;
            }
            // A Python subclass, perhaps of several native types: the part of
            // one of ours, wherever it sits.
            for (const value_and_holder &vh : values_and_holders(inst)) {
                if (is_direct(vh.type)) {
                    part = vh;
                    break;
                }
            }
            if (part.inst == nullptr) {
                return false;
            }
        }
        // pybind11 allocates the value of an object made by __new__ alone
        // lazily and uninitialised; the holder marks a value that a
        // constructor made. An object that only refers to a native value
        // owned elsewhere has no holder but a real value.
        if (part.value_ptr() == nullptr || (!part.holder_constructed() && inst->owned)) {
            throw type_error(get_fully_qualified_tp_name(part.type->type) + " object was never constructed");
        }
        value.p = static_cast<T *>(part.value_ptr());
        return true;
    }

private:
    template <typename... X>
    static std::array<const type_info *, sizeof...(X)> direct_infos(Vorn::Zentara::Python::DirectTypeList<X...>) {
        static_assert(sizeof...(X) > 0 && std::is_same_v<std::tuple_element_t<0, std::tuple<X...>>, T>);
        // The value is taken as a T without a cast: no offsets anywhere.
        static_assert(((std::is_base_of_v<T, X> && !std::is_polymorphic_v<X> && sizeof(X) == sizeof(T)) && ...));
        return {get_type_info(typeid(X), /*throw_if_missing=*/true)...};
    }
};

} // namespace pybind11::detail
