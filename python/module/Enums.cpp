#include <pybind11/native_enum.h>

#include "python/module/Module.h"
#include "shared/Enums.h"

namespace Vorn::Zentara::Python {

using namespace Shared;

// Each enumeration is finished, and so added to the module, before the next
// one begins; the order is that of the two tables.
void register_enumerations(py::module_ &m) {
    {
        py::native_enum<ErrorCode> e(m, "ErrorCode", "enum.IntEnum", "Enumeration of error codes used in Zentara");
#define VZN_ERR_FLAG(Name, Value, MemberDoc) e.value(#Name, ErrorCode::Name, MemberDoc);
#define VZN_ERR_API(Number, Name, IsFatal, Description, MemberDoc) e.value(#Name, ErrorCode::Name, MemberDoc);
#define VZN_ERR_CONTROLLER(Number, Name, Description, MemberDoc) \
    e.value("ControllerError_" #Name, ErrorCode::ControllerError_##Name, MemberDoc);
#include "shared/ErrorCodes.def"
        e.finalize();
    }
#define VZN_ENUM_BEGIN(Enum, Kind, Underlying, EnumDoc) \
    {                                                   \
        py::native_enum<Enum> e(m, #Enum, "enum." #Kind, EnumDoc);
#define VZN_ENUM_MEMBER(Enum, Name, Value, MemberDoc) e.value(#Name, Enum::Name, MemberDoc);
#define VZN_ENUM_END(Enum) \
    e.finalize();          \
    }
#include "shared/Enumerations.def"
}

} // namespace Vorn::Zentara::Python
