// TABLE and VR memory.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

using namespace Shared;
using Frame::CountFor;
using Frame::general;
using Frame::NoResult;

// The bulk forms take (first, count, values): the count is the caller's own
// and must not exceed the array, which the operation is not told the length of.
using BulkCount = CountFor<1, 2>;

void bind_memory_values(ConnectionClass &cls) {
    cls.def("SetTableValue", general<&IConnection::SetTableValue>(), "Set single table value.");
    cls.def("GetTableValue", general<&IConnection::GetTableValue>(), "Get single table value.");
    cls.def("SetMultiTableValues", general<&IConnection::SetMultiTableValues, BulkCount>(),
            "Set multiple table entries.");
    cls.def("GetMultiTableValues", general<&IConnection::GetMultiTableValues, NoResult, BulkCount>(),
            "Get multiple table entries.");
    cls.def("SetVrValue", general<&IConnection::SetVrValue>(), "Set single VR value.");
    cls.def("GetVrValue", general<&IConnection::GetVrValue>(), "Get single VR value.");
    cls.def("SetMultiVrValues", general<&IConnection::SetMultiVrValues, BulkCount>(), "Set multiple VR entries.");
    cls.def("GetMultiVrValues", general<&IConnection::GetMultiVrValues, NoResult, BulkCount>(),
            "Get multiple VR entries.");
}

void bind_vr_strings(ConnectionClass &cls) {
    cls.def("SetVrString", general<&IConnection::SetVrString>(), "Set a null-terminated string into consecutive VRs");
    cls.def("GetVrString", general<&IConnection::GetVrString>(), "Get a null-terminated string from consecutive VRs");
}

void bind_clear_variables(ConnectionClass &cls) {
    cls.def("ClearVariables", general<&IConnection::ClearVariables>(),
            "Sets all global (numbered) variables and VR values to 0 and sets local variables on the process on "
            "which command is run to 0.");
}

void bind_vr_bits(ConnectionClass &cls) {
    cls.def("SetVrBit", general<&IConnection::SetVrBit>(),
            "The function can be used to set the value of a single bit within a VR variable. All other bits are "
            "unchanged.");
    cls.def("ClearVrBit", general<&IConnection::ClearVrBit>(),
            "The function can be used to clear the value of a single bit within a VR variable.");
    cls.def("GetVrBit", general<&IConnection::GetVrBit>(),
            "The function can be used to test the value of a single bit within a VR variable.");
}

} // namespace Vorn::Zentara::Python
