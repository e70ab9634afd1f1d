// Digital and analogue I/O.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

using namespace Shared;
using Frame::general;

void bind_input_inversion(ConnectionClass &cls) {
    cls.def("SetInvertIN", general<&IConnection::SetInvertIN>(),
            "The INVERT_IN command allows the input channels to be individually inverted in software.");
    cls.def("GetInvertIN", general<&IConnection::GetInvertIN>(), "Gets the invert status set by INVERT_IN command.");
}

// The group forms (two or three numbers) come before the one-channel forms.
void bind_io(ConnectionClass &cls) {
    cls.def("GetAIn", general<&IConnection::GetAIn>(), "Get a value from an Analogue Input.");
    cls.def("GetAOut", general<&IConnection::GetAOut>(), "Get the state of the Analogue Output");
    cls.def("SetAOut", general<&IConnection::SetAOut>(),
            "Set the state of the Analogue Output.\n Note that the actual change will happen on the next servo "
            "cycle. Therefore in immediate read\n may give a wrong result on some (fast) systems.");
    cls.def("GetDIn", general<py::overload_cast<uint32_t, uint32_t, uint32_t *>(&IConnection::GetDIn)>(),
            "Get the state of the Digital Inputs");
    cls.def("GetDIn", general<py::overload_cast<uint32_t, bool *>(&IConnection::GetDIn)>(),
            "Get the state of the Digital Input");
    cls.def("GetDIn32", general<&IConnection::GetDIn32>(), "Get the state of the first 32 Digital Inputs");
    cls.def("GetDOut", general<py::overload_cast<uint32_t, uint32_t, uint32_t *>(&IConnection::GetDOut)>(),
            "Get the state of the Digital Outputs");
    cls.def("GetDOut", general<py::overload_cast<uint32_t, bool *>(&IConnection::GetDOut)>(),
            "Get the state of the Digital Output");
    cls.def("GetDOut32", general<&IConnection::GetDOut32>(), "Get the state of the first 32 Digital Outputs");
    cls.def("SetDOut", general<py::overload_cast<uint32_t, uint32_t, uint32_t>(&IConnection::SetDOut)>(),
            "Set the state of the Digital Outputs");
    cls.def("SetDOut", general<py::overload_cast<uint32_t, bool>(&IConnection::SetDOut)>(),
            "Set the state of the Digital Output.\n Note that the actual change will happen on the next servo "
            "cycle. Therefore in immediate read\n may give a wrong result on some (fast) systems.");
    cls.def("SetDOut32", general<&IConnection::SetDOut32>(),
            "Set the state of the first 32 Digital Outputs.\n Note that the actual change will happen on the next "
            "servo cycle. Therefore in immediate read\n may give a wrong result on some (fast) systems.");
}

} // namespace Vorn::Zentara::Python
