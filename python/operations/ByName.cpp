// Parameters by name.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

using namespace Shared;
using Frame::general;
using Frame::overload;

// The twelve typed getters and setters that every family has; the number of
// the axis, process, slot or port, where there is one, follows from the
// operation's own parameters. The hyphenation ("64-bit", "64 bit") differs
// from row to row as documented.
#define VZN_BY_NAME_TYPED(Family, word)                                                                        \
    Frame::def(cls, "Get" #Family "ParameterDoubleValue", general<&IConnection::Get##Family##ParameterDoubleValue>(),   \
               "Get double value of " word " parameter by name");                                                  \
    Frame::def(cls, "Set" #Family "ParameterDoubleValue", general<&IConnection::Set##Family##ParameterDoubleValue>(),   \
               "Set double value to " word " parameter by name");                                                  \
    Frame::def(cls, "Get" #Family "ParameterInt64Value", general<&IConnection::Get##Family##ParameterInt64Value>(),     \
               "Get 64-bit signed integer value of " word " parameter by name");                                   \
    Frame::def(cls, "Set" #Family "ParameterInt64Value", general<&IConnection::Set##Family##ParameterInt64Value>(),     \
               "Set 64 bit signed integer value to " word " parameter by name");                                   \
    Frame::def(cls, "Get" #Family "ParameterUInt64Value", general<&IConnection::Get##Family##ParameterUInt64Value>(),   \
               "Get 64 bit unsigned integer value of " word " parameter by name");                                 \
    Frame::def(cls, "Set" #Family "ParameterUInt64Value", general<&IConnection::Set##Family##ParameterUInt64Value>(),   \
               "Set 64 bit unsigned integer value to " word " parameter by name");                                 \
    Frame::def(cls, "Get" #Family "ParameterInt32Value", general<&IConnection::Get##Family##ParameterInt32Value>(),     \
               "Get 32-bit signed integer value of " word " parameter by name");                                   \
    Frame::def(cls, "Set" #Family "ParameterInt32Value", general<&IConnection::Set##Family##ParameterInt32Value>(),     \
               "Set 32-bit signed integer value to " word " parameter by name");                                   \
    Frame::def(cls, "Get" #Family "ParameterUInt32Value", general<&IConnection::Get##Family##ParameterUInt32Value>(),   \
               "Get 32-bit unsigned integer value of " word " parameter by name");                                 \
    Frame::def(cls, "Set" #Family "ParameterUInt32Value", general<&IConnection::Set##Family##ParameterUInt32Value>(),   \
               "Set 32 bit unsigned integer value to " word " parameter by name");                                 \
    Frame::def(cls, "Get" #Family "ParameterBoolValue", general<&IConnection::Get##Family##ParameterBoolValue>(),       \
               "Get boolean value of " word " parameter by name");                                                 \
    Frame::def(cls, "Set" #Family "ParameterBoolValue", general<&IConnection::Set##Family##ParameterBoolValue>(),       \
               "Set boolean value to " word " parameter by name")

// Each method below goes through general<>, so it releases the interpreter lock around its
// operation, counts as in flight on the connection, and raises PyVornConnectionException for any
// code other than NoError; what Python passes and gets back follows from each operation's own
// parameter list as Frame.h reads it.
void bind_parameters_by_name(ConnectionClass &cls) {
    // The macro expands to twelve Frame::def calls and ends without a semicolon, which each use
    // supplies.
    VZN_BY_NAME_TYPED(System, "system");
    // System parameters are also texts. The buffer form returns the text its
    // operation left in the buffer.
    Frame::def(cls, "GetSystemParameterStringValue",
               general<overload<std::string_view, char *, uint32_t &>(&IConnection::GetSystemParameterStringValue)>(),
               "Get string value of system parameter by name, into provided buffer with size");
    // Registered under the same name after the buffer form, so pybind11 tries the buffer form
    // first. The two differ in arity (the name plus text-or-None and size, against the name
    // alone), so a call matches at most one. Here the trailing std::string* is the result: a fresh
    // local string whose address the operation gets, returned on success.
    Frame::def(cls, "GetSystemParameterStringValue",
               general<overload<std::string_view, std::string *>(&IConnection::GetSystemParameterStringValue)>(),
               "Get string value of system parameter by name");
    // SetSystemParameterStringValue has a single form, so its address is taken directly without
    // overload<>, which the two getter forms above need to tell theirs apart.
    Frame::def(cls, "SetSystemParameterStringValue", general<&IConnection::SetSystemParameterStringValue>(),
               "Set string value to system parameter by name");

    // The same twelve methods for each remaining family. Any index an operation takes is one more
    // parameter converted by Frame; when it is integral, a float is refused rather than truncated.
    VZN_BY_NAME_TYPED(Axis, "axis");
    // Process parameters, as above.
    VZN_BY_NAME_TYPED(Process, "process");
    // Slot parameters, as above.
    VZN_BY_NAME_TYPED(Slot, "slot");
    // Port parameters; each family's names differ only in the family word, so no two families
    // share an overload set.
    VZN_BY_NAME_TYPED(Port, "port");
}

#undef VZN_BY_NAME_TYPED

} // namespace Vorn::Zentara::Python
