// Digital and analogue I/O.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

using namespace Shared;
using Frame::general;

// Input-inversion pair for Python. No py::arg list is given on these lines, so they declare no
// keyword names or defaults.
void bind_input_inversion(ConnectionClass &cls) {
    Frame::def(cls, "SetInvertIN", general<&IConnection::SetInvertIN>(),
               "The INVERT_IN command allows the input channels to be individually inverted in software.");
    Frame::def(cls, "GetInvertIN", general<&IConnection::GetInvertIN>(), "Gets the invert status set by INVERT_IN command.");
}

// The group forms (two or three numbers) come before the one-channel forms.
void bind_io(ConnectionClass &cls) {
    // GetAIn, GetAOut and SetAOut each have one C++ form. Their member addresses are taken
    // directly, with no py::overload_cast.
    Frame::def(cls, "GetAIn", general<&IConnection::GetAIn>(), "Get a value from an Analogue Input.");
    Frame::def(cls, "GetAOut", general<&IConnection::GetAOut>(), "Get the state of the Analogue Output");
    Frame::def(cls, "SetAOut", general<&IConnection::SetAOut>(),
               "Set the state of the Analogue Output.\n Note that the actual change will happen on the next servo "
               "cycle. Therefore in immediate read\n may give a wrong result on some (fast) systems.");
    // IConnection::GetDIn is overloaded, so py::overload_cast must name its exact parameter list,
    // pointer included. A list that matches no overload fails to compile rather than binding the
    // wrong form.
    Frame::def(cls, "GetDIn", general<py::overload_cast<uint32_t, uint32_t, uint32_t *>(&IConnection::GetDIn)>(),
               "Get the state of the Digital Inputs");
    Frame::def(cls, "GetDIn", general<py::overload_cast<uint32_t, bool *>(&IConnection::GetDIn)>(),
               "Get the state of the Digital Input");
    // The 32-wide forms get names of their own rather than becoming further GetDIn or GetDOut
    // overloads, so they never compete in overload matching.
    Frame::def(cls, "GetDIn32", general<&IConnection::GetDIn32>(), "Get the state of the first 32 Digital Inputs");
    Frame::def(cls, "GetDOut", general<py::overload_cast<uint32_t, uint32_t, uint32_t *>(&IConnection::GetDOut)>(),
               "Get the state of the Digital Outputs");
    Frame::def(cls, "GetDOut", general<py::overload_cast<uint32_t, bool *>(&IConnection::GetDOut)>(),
               "Get the state of the Digital Output");
    Frame::def(cls, "GetDOut32", general<&IConnection::GetDOut32>(), "Get the state of the first 32 Digital Outputs");
    // A Python call with three values fits only this group form, and one with two values fits only
    // the (uint32_t, bool) form below. So the count of arguments alone separates the two SetDOut
    // bindings.
    Frame::def(cls, "SetDOut", general<py::overload_cast<uint32_t, uint32_t, uint32_t>(&IConnection::SetDOut)>(),
               "Set the state of the Digital Outputs");
    Frame::def(cls, "SetDOut", general<py::overload_cast<uint32_t, bool>(&IConnection::SetDOut)>(),
               "Set the state of the Digital Output.\n Note that the actual change will happen on the next servo "
               "cycle. Therefore in immediate read\n may give a wrong result on some (fast) systems.");
    Frame::def(cls, "SetDOut32", general<&IConnection::SetDOut32>(),
               "Set the state of the first 32 Digital Outputs.\n Note that the actual change will happen on the next "
               "servo cycle. Therefore in immediate read\n may give a wrong result on some (fast) systems.");
}

} // namespace Vorn::Zentara::Python
