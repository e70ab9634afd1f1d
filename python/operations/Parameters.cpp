// The named parameter accessors, one per operation of the parameter
// interfaces, generated from their tables: no docstring, no argument names,
// the index (where there is one) first, the interpreter lock held.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"
#include "python/operations/ParameterSlices.h"

namespace Vorn::Zentara::Python {

using namespace Shared;
using Frame::accessor;

// Each name in SystemParameters.def expands to a getter, and each read-write name to a setter as
// well; the RW macro reuses the RO one, so a getter is always registered just before its setter.
void bind_system_parameters(ConnectionClass &cls) {
#define VZN_SYSTEM_PARAM_RO(Name, Type) \
    Frame::def(cls, "GetSystemParameter_" #Name, accessor<&ISystemParameters::GetSystemParameter_##Name>());
#define VZN_SYSTEM_PARAM_RW(Name, Type) \
    VZN_SYSTEM_PARAM_RO(Name, Type)     \
    Frame::def(cls, "SetSystemParameter_" #Name, accessor<&ISystemParameters::SetSystemParameter_##Name>());
#include "shared/SystemParameters.def"
}

// Calls the slices in order; Slice assigns accessor Index to slice Index * 3 / kAxisAccessors, so
// with 10 accessors the indices 0 to 3, 4 to 6 and 7 to 9 form the three contiguous slices.
void bind_axis_parameters(ConnectionClass &cls) {
    ParameterSlices::bind_axis_slice_1(cls);
    ParameterSlices::bind_axis_slice_2(cls);
    ParameterSlices::bind_axis_slice_3(cls);
}

// All process parameters are registered before any slot parameter, and each table expands with the
// same getter-then-setter pattern as the system table.
void bind_process_slot_parameters(ConnectionClass &cls) {
#define VZN_PROCESS_PARAM_RO(Name, Type) \
    Frame::def(cls, "GetProcessParameter_" #Name, accessor<&IProcessParameters::GetProcessParameter_##Name>());
#define VZN_PROCESS_PARAM_RW(Name, Type) \
    VZN_PROCESS_PARAM_RO(Name, Type)     \
    Frame::def(cls, "SetProcessParameter_" #Name, accessor<&IProcessParameters::SetProcessParameter_##Name>());
#include "shared/ProcessParameters.def"
#define VZN_SLOT_PARAM_RO(Name, Type) \
    Frame::def(cls, "GetSlotParameter_" #Name, accessor<&ISlotParameters::GetSlotParameter_##Name>());
#define VZN_SLOT_PARAM_RW(Name, Type) \
    VZN_SLOT_PARAM_RO(Name, Type)     \
    Frame::def(cls, "SetSlotParameter_" #Name, accessor<&ISlotParameters::SetSlotParameter_##Name>());
#include "shared/SlotParameters.def"
}

} // namespace Vorn::Zentara::Python
