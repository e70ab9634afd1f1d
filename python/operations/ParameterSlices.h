#pragma once

// The named accessors come by the hundred: the axis table's are registered in
// slices, one slice per source file, so that the build can spread them over
// several compilers (CMakeLists.txt says which unit compiles each). Every
// slice expands the whole table, but instantiates the frame only for the
// accessors of its own slice.

#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python::ParameterSlices {

// The accessors of a table of Total, by their position in it, falling into
// slice Which (from 0) of Slices; registered in table order.
template <int Which, int Slices, int Total>
struct Slice {
    template <int Index, auto Op>
    static void def(ConnectionClass &cls, const char *name) {
        static_assert(Index >= 0 && Index < Total, "the table has more accessors than counted");
        if constexpr (Index * Slices / Total == Which) {
            Frame::def(cls, name, Frame::accessor<Op>());
        }
    }
};

// Getter and setter of each axis parameter, in table order.
inline constexpr int kAxisAccessors = 0
#define VZN_AXIS_PARAM_RO(Name, Type) +1
#define VZN_AXIS_PARAM_RW(Name, Type) +2
#include "shared/AxisParameters.def"
    ;

inline constexpr int kAxisSlices = 3;

template <int Which>
void bind_axis(ConnectionClass &cls) {
    using S = Slice<Which, kAxisSlices, kAxisAccessors>;
    constexpr int first = __COUNTER__ + 1;
#define VZN_AXIS_GETTER(Name) \
    S::template def<__COUNTER__ - first, &Shared::IAxisParameters::GetAxisParameter_##Name>(cls, "GetAxisParameter_" #Name);
#define VZN_AXIS_PARAM_RO(Name, Type) VZN_AXIS_GETTER(Name)
#define VZN_AXIS_PARAM_RW(Name, Type) \
    VZN_AXIS_GETTER(Name)             \
    S::template def<__COUNTER__ - first, &Shared::IAxisParameters::SetAxisParameter_##Name>(cls, "SetAxisParameter_" #Name);
#include "shared/AxisParameters.def"
#undef VZN_AXIS_GETTER
}

// One per slice, each in a unit of its own (ParametersAxisN.cpp).
void bind_axis_slice_1(ConnectionClass &cls);
void bind_axis_slice_2(ConnectionClass &cls);
void bind_axis_slice_3(ConnectionClass &cls);

} // namespace Vorn::Zentara::Python::ParameterSlices
