// Links, cams, frames and registration.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

using namespace Shared;
using Frame::general;

// mode is a named keyword with default 0, so RapidStop() with no arguments is accepted from
// Python.
void bind_rapid_stop(ConnectionClass &cls) {
    Frame::def(cls, "RapidStop", general<&IConnection::RapidStop>(),
               "The RAPIDSTOP command operates like the CANCEL command but does so for ALL axes using a subset of cancel "
               "modes",
               py::arg("mode") = 0);
}

void bind_superimposed(ConnectionClass &cls) {
    // Two int32 first, then one: each form reaches its own operation.
    Frame::def(cls, "AddDac", general<py::overload_cast<int32_t, int32_t>(&IConnection::AddDac)>(),
               "Adds the output from the servo control block of a secondary axis to the output of the base axis.\n The "
               "resulting DAC_OUT of the base axis is then the sum of the two control loop outputs.");
    // This docstring repeats the two-argument form's text and then extends it, so keep the shared
    // opening in step if either one changes.
    Frame::def(cls, "AddDac", general<py::overload_cast<int32_t>(&IConnection::AddDac)>(),
               "Adds the output from the servo control block of a secondary axis to the output of the base axis.\n The "
               "resulting DAC_OUT of the base axis is then the sum of the two control loop outputs.\n Axis previously "
               "set by SetAxisBase() is subject to superimposition of DAC_OUT value.");
    // AddAx(2, 1) passes two values and so reaches the (int32_t, int32_t) form. AddAx(2) fails
    // that form's count and falls to the one-int form, which by its docstring works on the axis
    // set by SetAxisBase().
    Frame::def(cls, "AddAx", general<py::overload_cast<int32_t, int32_t>(&IConnection::AddAx)>(),
               "Function is used to superimpose 2 or more movements to build up a more complex movement profile.");
    Frame::def(cls, "AddAx", general<py::overload_cast<int32_t>(&IConnection::AddAx)>(),
               "Function is used to superimpose 2 or more movements to build up a more complex movement profile.\n Axis "
               "previously set by SetAxisBase() is subject to superimposition.");
}

// Each frame-group member has a single C++ form, so no py::overload_cast is needed, and no keyword
// names or defaults are declared here.
void bind_frame_groups(ConnectionClass &cls) {
    Frame::def(cls, "DeleteFrameGroup", general<&IConnection::DeleteFrameGroup>(),
               "Delete frame group. When the group is deleted FRAME is set to 0. See the VornBASIC FRAME_GROUP "
               "documentation for more information");
    Frame::def(cls, "SetFrameGroup", general<&IConnection::SetFrameGroup>(), "Define new frame group.");
    // Returns the start axis; the caller's list receives the group's axes.
    Frame::def(cls, "GetFrameGroup", general<&IConnection::GetFrameGroup>(), "Get frame group info.");
}

namespace {

// Shared opening for both Regist docstrings. As a plain const char* it cannot be joined to another
// literal with +, which is why the bindings below wrap it in std::string first. The anonymous
// namespace gives it internal linkage, so a kRegistIntro in another file cannot clash with it.
constexpr const char *kRegistIntro =
    "The REGIST command initiates a capture of an axis position when it sees a registration input or the Z mark on "
    "the encoder. Once a registration event is captured MARK is set and the position and speed at the event can be "
    "read back.\n\n";

} // namespace

// Every binding in this function ends with axis defaulting to -1, so Python callers may leave it
// out. py::arg names become the Python keyword names, so renaming one breaks callers that pass it
// by keyword.
void bind_links_cams_registration(ConnectionClass &cls) {
    Frame::def(cls, "BacklashDisable", general<&IConnection::BacklashDisable>(),
               "This axis function disables backlash compensation.", py::arg("axis") = -1);
    // distance, speed and acceleration have no defaults, so all three must be given; only axis may
    // be omitted.
    Frame::def(cls, "Backlash", general<&IConnection::Backlash>(),
               "This axis function allows backlash compensation to be loaded. This is achieved by applying an offset "
               "move when the motor demand is in one direction, then reversing the offset move when the motor demand is "
               "in the opposite direction.\n These moves are superimposed on the commanded axis movements.\n The "
               "backlash compensation is applied after a reversal of the direction of change of the DPOS parameter.\n "
               "The backlash compensation can be seen in the AXIS_DPOS axis parameter.This is effectively DPOS + "
               "backlash compensation.",
               py::arg("distance"), py::arg("speed"), py::arg("acceleration"), py::arg("axis") = -1);
    // py::arg names attach to parameters by position, so they must stay in the C++ parameter
    // order. Swapping mpos_count and input_count here would relabel the values passed, not reorder
    // them.
    Frame::def(cls, "EncoderRatio", general<&IConnection::EncoderRatio>(),
               "This command allows the incoming encoder count to be scaled by a non integer ratio :\n MPOS = "
               "(mpos_count / input_count) x encoder_edges_input\n When using the servo loop you will need to adjust "
               "the gains to maintain performance and stability.\n Unlike the UNITS parameter, which only affects the "
               "scaling seen by the user programs, ENCODER_RATIO affects all motion commands.\n ENCODER_RATIO does not "
               "replace UNITS.Only use ENCODER_RATIO where absolutely necessary.PP_STEP and ENCODER_RATIO cannot be "
               "used at the same time on the same axis.",
               py::arg("mpos_count"), py::arg("input_count"), py::arg("axis") = -1);
    // Same shape as EncoderRatio: two counts forming a ratio, then the optional axis.
    Frame::def(cls, "StepRatio", general<&IConnection::StepRatio>(),
               "This command sets up an integer ratio for the axis’ demanded position.  Usually this is used on a "
               "stepper (pulse+direction) output.  It can also be applied to a networked axis in positon mode, such as "
               "EtherCAT and RTEX position servo.\n Every servo-period the change in position is passed through the "
               "STEP_RATIO function before it goes to the step pulse or network drive output.\n The STEP_RATIO "
               "function operates before the divide by 16 factor(divide by 256 in Quadrel T207) in the stepper "
               "axis.This maintains the good timing resolution of the stepper output circuit.\n STEP_RATIO does not "
               "replace UNITS.",
               py::arg("output_count"), py::arg("dpos_count"), py::arg("axis") = -1);
    // tableStart through linkDistance are required, so Cam needs four values from Python, with
    // axis as an optional fifth.
    Frame::def(cls, "Cam", general<&IConnection::Cam>(),
               "This command is used to generate movement of an axis according to a table of positions which define a "
               "movement profile.",
               py::arg("tableStart"), py::arg("tableStop"), py::arg("tableMultiplier"), py::arg("linkDistance"),
               py::arg("axis") = -1);
    // Every argument from linkPos on has a default. The shortest Python call therefore supplies
    // six values: tableStart, tableStop, tableMultiplier, linkDistance, linkAxis and linkOptions.
    Frame::def(cls, "CamBox", general<&IConnection::CamBox>(),
               "This command is used to generate movement of an axis according to a table of POSITIONS which define the "
               "movement profile",
               py::arg("tableStart"), py::arg("tableStop"), py::arg("tableMultiplier"), py::arg("linkDistance"),
               py::arg("linkAxis"), py::arg("linkOptions"), py::arg("linkPos") = 0, py::arg("offsetStart") = 0,
               py::arg("axis") = -1);
    // By its docstring each axis reads eight consecutive TABLE entries from tableStart. With
    // axisCount 3 that is 24 entries, tableStart to tableStart+23.
    Frame::def(cls, "CamBoxMulti", general<&IConnection::CamBoxMulti>(),
               "This command is used to generate movement of multiple axas according to a table of POSITIONS which "
               "define the movement profile\n\nThat variant of CAMBOX command allow movement to be defined for with "
               "one call.\n Parameters are read from a TABLE range starting at <paramref name=\"tableStart\"/> "
               "offset.\n For each axis 8 parameters should be provided in the following order:\n  Offset 0 - TABLE "
               "start point for CAMBOX profile position data\n  Offset 1 - TABLE end point for CAMBOX profile position "
               "data\n  Offset 2 - TABLE data multiplier\n  Offset 3 - Link distance\n  Offset 4 - Link axis\n  Offset "
               "5 - Link options(as per CAMBOX single - axis command)\n  Offset 6 - Link position / Registration "
               "channel for link options\n  Offset 7 - Forces the profile to start at a defined point in the link "
               "distance(options bit 7)\n The same pattern is repeated for the number of axes to be controlled.\n The "
               "data will be validated and if an error is detected then no CAMBOX requests will be loaded and a "
               "run-time error will be raised.",
               py::arg("tableStart"), py::arg("axisCount"), py::arg("axis") = -1);

    // The short form first: a mode and one more positional argument is the
    // short form's axis.
    static const std::string registShort = std::string(kRegistIntro) +
                                           "This variant is used with all other modes except 20, 21 and 22 and is not "
                                           "recommended for new applications.";
    // Both strings are function-local statics, built once on the first call and kept until the
    // program ends. The c_str() pointers handed to Frame::def therefore stay valid after this
    // function returns, which would not hold for plain locals.
    static const std::string registLong =
        std::string(kRegistIntro) + "This variant is used with modes 20, 21 and 22 and is recommended for new applications.";
    Frame::def(cls, "Regist", general<py::overload_cast<RegistMode, int32_t>(&IConnection::Regist)>(), registShort.c_str(),
               py::arg("mode"), py::arg("axis") = -1);
    // The long form needs mode, channel, source, edge and window, and defaults the last three to
    // 0, 0 and -1, so it takes five to eight values. A keyword call naming channel fails the short
    // form, which has no such argument, and so falls through to this one.
    Frame::def(cls, "Regist",
               general<py::overload_cast<RegistMode, uint32_t, uint32_t, RegistEdge, RegistWindow, uint32_t, uint32_t,
                                      int32_t>(&IConnection::Regist)>(),
               registLong.c_str(), py::arg("mode"), py::arg("channel"), py::arg("source"), py::arg("edge"),
               py::arg("window"), py::arg("repeatCount") = 0, py::arg("tableStart") = 0, py::arg("axis") = -1);
}

} // namespace Vorn::Zentara::Python
