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

// Single-value accessors bind directly. The four bulk accessors add BulkCount, and only the two
// Get forms also pass NoResult ahead of it.
void bind_memory_values(ConnectionClass &cls) {
    Frame::def(cls, "SetTableValue", general<&IConnection::SetTableValue>(), "Set single table value.");
    Frame::def(cls, "GetTableValue", general<&IConnection::GetTableValue>(), "Get single table value.");
    // All four bulk bindings share the BulkCount alias, so a change to it changes how every one of
    // them is wrapped.
    Frame::def(cls, "SetMultiTableValues", general<&IConnection::SetMultiTableValues, BulkCount>(),
               "Set multiple table entries.");
    // general's template arguments are positional, so NoResult must stay before BulkCount here;
    // swapping them would put each type in the other's slot.
    Frame::def(cls, "GetMultiTableValues", general<&IConnection::GetMultiTableValues, NoResult, BulkCount>(),
               "Get multiple table entries.");
    Frame::def(cls, "SetVrValue", general<&IConnection::SetVrValue>(), "Set single VR value.");
    Frame::def(cls, "GetVrValue", general<&IConnection::GetVrValue>(), "Get single VR value.");
    Frame::def(cls, "SetMultiVrValues", general<&IConnection::SetMultiVrValues, BulkCount>(), "Set multiple VR entries.");
    Frame::def(cls, "GetMultiVrValues", general<&IConnection::GetMultiVrValues, NoResult, BulkCount>(),
               "Get multiple VR entries.");
}

// The VR string pair has single C++ forms and no py::arg list, so no keyword names or defaults are
// declared for them.
void bind_vr_strings(ConnectionClass &cls) {
    Frame::def(cls, "SetVrString", general<&IConnection::SetVrString>(), "Set a null-terminated string into consecutive VRs");
    Frame::def(cls, "GetVrString", general<&IConnection::GetVrString>(), "Get a null-terminated string from consecutive VRs");
}

// Per its docstring this zeroes VR values, so any value read earlier through GetVrValue or
// GetMultiVrValues no longer reflects the controller afterwards.
void bind_clear_variables(ConnectionClass &cls) {
    Frame::def(cls, "ClearVariables", general<&IConnection::ClearVariables>(),
               "Sets all global (numbered) variables and VR values to 0 and sets local variables on the process on "
               "which command is run to 0.");
}

// Setting, clearing and testing a bit are three separate names rather than overloads, so each
// Python name maps to exactly one C++ member.
void bind_vr_bits(ConnectionClass &cls) {
    Frame::def(cls, "SetVrBit", general<&IConnection::SetVrBit>(),
               "The function can be used to set the value of a single bit within a VR variable. All other bits are "
               "unchanged.");
    Frame::def(cls, "ClearVrBit", general<&IConnection::ClearVrBit>(),
               "The function can be used to clear the value of a single bit within a VR variable.");
    Frame::def(cls, "GetVrBit", general<&IConnection::GetVrBit>(),
               "The function can be used to test the value of a single bit within a VR variable.");
}

} // namespace Vorn::Zentara::Python
