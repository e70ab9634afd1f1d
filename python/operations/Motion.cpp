// Axis selection, motion commands, linear, interpolated, linked and preset moves.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

using namespace Shared;
using Frame::general;

// A py::arg default is converted to a Python object when its line runs. Connect's ConnectMode
// default therefore needs ConnectMode registered with pybind11 before this function is called.
void bind_motion_commands(ConnectionClass &cls) {
    Frame::def(cls, "Ex", general<&IConnection::Ex>(), "Perform software reset on Velocore.", py::arg("mode") = 0);
    // mode has no default, so Cancel always needs it, even when axis is left at -1.
    Frame::def(cls, "Cancel", general<&IConnection::Cancel>(),
               "Used to cancel current or buffered axis commands on an axis or an interpolating axis group.",
               py::arg("mode"), py::arg("axis") = -1);
    // The names follow the C++ parameter order: ratio, linkAxis, mode, axis. For example,
    // Connect(1.5, 2) leaves mode at ConnectMode::MPOS and axis at -1.
    Frame::def(cls, "Connect", general<&IConnection::Connect>(),
               "Links the demand position of the base axis to the measured movements of the driving axes to produce an "
               "electronic gearbox.",
               py::arg("ratio"), py::arg("linkAxis"), py::arg("mode") = ConnectMode::MPOS, py::arg("axis") = -1);
    // Same shape as Connect without the mode argument, so ConnPath(ratio, linkAxis) is its
    // shortest call.
    Frame::def(cls, "ConnPath", general<&IConnection::ConnPath>(),
               "Enables you to link to the path of an interpolated movement by linking the demand position of the base "
               "axis, to the interpolated path distance of the driving axis.",
               py::arg("ratio"), py::arg("linkAxis"), py::arg("axis") = -1);
    // PSwitch declares no py::arg list, so unlike its neighbours it has no keyword names or
    // defaults set here.
    Frame::def(cls, "PSwitch", general<&IConnection::PSwitch>(),
               "The PSWITCH command allows an output to be set when a predefined position is reached, and to be reset "
               "when a second position is reached");
    // hold defaults to false, so PSwitchOff(n) is accepted; switchNumber is always required.
    Frame::def(cls, "PSwitchOff", general<&IConnection::PSwitchOff>(), "The PSWITCHOFF command is used to disable",
               py::arg("switchNumber"), py::arg("hold") = false);
    // Seven of the eight arguments are required, and only pulseTime has a default. Here axis is
    // required and sits mid-list, unlike the trailing optional axis used elsewhere in this file.
    Frame::def(cls, "PSwitchMulti", general<&IConnection::PSwitchMulti>(),
               "The PSWITCHMULTI command allows an output to be set that turns the output on and off at selected "
               "positions loaded from the TABLE memory.",
               py::arg("switchNumber"), py::arg("mode"), py::arg("axis"), py::arg("outputNumber"), py::arg("outputState"),
               py::arg("tableStart"), py::arg("tableEnd"), py::arg("pulseTime") = 0);
}

// Each move here pairs one required position or distance with an optional trailing axis defaulting
// to -1. The Multi forms reuse the same keyword shape, so only the method name tells single from
// multi.
void bind_linear_moves(ConnectionClass &cls) {
    // SetAxisBase and SetMultiAxisBase declare no keyword names. Per the AddDac and AddAx
    // docstrings, the base set here is what their one-int forms act on.
    Frame::def(cls, "SetAxisBase", general<&IConnection::SetAxisBase>(),
               "The BASE command is used to direct all subsequent motion commands and axis parameter read/writes to a "
               "particular axis, or group of axes. The default setting is a sequence: 0, 1, 2, 3...");
    Frame::def(cls, "SetMultiAxisBase", general<&IConnection::SetMultiAxisBase>(), "Set multiple base axes.");
    Frame::def(cls, "Datum", general<&IConnection::Datum>(),
               "Performs one of 6 homing sequences to locate an axis to an absolute position.", py::arg("sequence"),
               py::arg("axis") = -1);
    Frame::def(cls, "DefPos", general<&IConnection::DefPos>(), "Defines the current axis position as a new absolute value",
               py::arg("pos"), py::arg("axis") = -1);
    Frame::def(cls, "DefPosMulti", general<&IConnection::DefPosMulti>(),
               "Defines the current axis position as a new absolute value to multiple axes", py::arg("pos"),
               py::arg("axis") = -1);
    // Forward and Reverse take only the optional axis, so Forward() with no arguments is accepted
    // from Python.
    Frame::def(cls, "Forward", general<&IConnection::Forward>(), "Sets continuous forward movement.", py::arg("axis") = -1);
    Frame::def(cls, "Reverse", general<&IConnection::Reverse>(), "Sets continuous reverse movement.", py::arg("axis") = -1);
    // The single relative moves name their value pos, while MoveRelMulti and MoveRelSpMulti name
    // theirs dist. Keyword callers must use the name of the form they call.
    Frame::def(cls, "MoveRel", general<&IConnection::MoveRel>(), "Incremental move of single axis", py::arg("pos"),
               py::arg("axis") = -1);
    Frame::def(cls, "MoveRelMulti", general<&IConnection::MoveRelMulti>(), "Incremental move of multiple axes",
               py::arg("dist"), py::arg("axis") = -1);
    // The Sp variants keep the same keyword names as the plain forms, so switching a call between
    // them needs only the method name changed.
    Frame::def(cls, "MoveRelSp", general<&IConnection::MoveRelSp>(),
               "Incremental move of single axis with speed changed between moves", py::arg("pos"), py::arg("axis") = -1);
    Frame::def(cls, "MoveRelSpMulti", general<&IConnection::MoveRelSpMulti>(),
               "Incremental move of multiple axes with speed changed between moves", py::arg("dist"),
               py::arg("axis") = -1);
    Frame::def(cls, "MoveAbs", general<&IConnection::MoveAbs>(), "Absolute positional move of single axis", py::arg("pos"),
               py::arg("axis") = -1);
    Frame::def(cls, "MoveAbsMulti", general<&IConnection::MoveAbsMulti>(), "Absolute positional move of multiple axes",
               py::arg("pos"), py::arg("axis") = -1);
    Frame::def(cls, "MoveAbsSp", general<&IConnection::MoveAbsSp>(),
               "Absolute positional move of single axis with speed changed between moves", py::arg("pos"),
               py::arg("axis") = -1);
    Frame::def(cls, "MoveAbsSpMulti", general<&IConnection::MoveAbsSpMulti>(),
               "Absolute positional move of multiple axes with speed changed between moves", py::arg("pos"),
               py::arg("axis") = -1);
}

namespace {

// Shared docstrings for the four SetMotion and eight SetMotionSp registrations. They sit in an
// anonymous namespace, giving them internal linkage so no other file's names clash with them.
constexpr const char *kSetMotionDoc =
    "Function used to pre-set the parameter list for a subsequent move using just one command.";
constexpr const char *kSetMotionSpDoc = "SET_MOTIONSP is used to pre-set the parameter list for a subsequent MOVESP, "
                                        "MOVEABSSP, MOVECIRCSP etc. using just one command.";

} // namespace

// Apart from MoveModify and the SetMotion forms, every binding here takes axis as its first,
// required argument.
void bind_interpolated_moves(ConnectionClass &cls) {
    // The six arguments from axis to direction are required, and transitionAngle and tableOutput
    // may be left out. So MoveCirc(0, 10, 0, 5, 0, 1) is the shortest call.
    Frame::def(cls, "MoveCirc", general<&IConnection::MoveCirc>(),
               "Moves 2 orthogonal axes in such a way as to produce a circular arc at the tool point.\n The length and "
               "radius of the arc are defined by the five parameters in the command line.\n The move parameters are "
               "always relative to the end of the last specified move.\n This is the start position on the circle "
               "circumference. Axis 1 is the current BASE axis.\n Axis 2 is the next axis in the BASE array.\n The first "
               "4 distance parameters are scaled according to the current unit conversion factor for the BASE axis.",
               py::arg("axis"), py::arg("finishBase"), py::arg("finishNext"), py::arg("centreBase"),
               py::arg("centreNext"), py::arg("direction"), py::arg("transitionAngle") = 0, py::arg("tableOutput") = -1);
    // Same eight keyword names as MoveCirc, so a keyword call can switch between the two by method
    // name alone. The speed parameters named in the docstring are not arguments of this binding.
    Frame::def(cls, "MoveCircSp", general<&IConnection::MoveCircSp>(),
               "Works as MoveCirc and additionally allows vector speed to be changed when using multiple moves in the "
               "look ahead buffer when MERGE = ON , using additional parameters FORCE_SPEED and ENDMOVE_SPEED.\n "
               "Optional parameters ta and output allow the use of transition curves.",
               py::arg("axis"), py::arg("finishBase"), py::arg("finishNext"), py::arg("centreBase"),
               py::arg("centreNext"), py::arg("direction"), py::arg("transitionAngle") = 0, py::arg("tableOutput") = 0);
    // Adds linearDistance and mode after direction, so eight values are required before the two
    // optional transition arguments.
    Frame::def(cls, "MoveHelical", general<&IConnection::MoveHelical>(),
               "Performs a helical move.\n Moves 2 orthogonal axes in such a way as to produce a circular arc at the "
               "tool point with a simultaneous linear move on a third axis.\n The first 5 parameters are similar to "
               "those of an MOVECIRC command.The sixth parameter defines the simultaneous linear move.",
               py::arg("axis"), py::arg("finishBase"), py::arg("finishNext"), py::arg("centreBase"),
               py::arg("centreNext"), py::arg("direction"), py::arg("linearDistance"), py::arg("mode"),
               py::arg("transitionAngle") = 0, py::arg("tableOutput") = 0);
    Frame::def(cls, "MoveHelicalSp", general<&IConnection::MoveHelicalSp>(),
               "Performs a helical move the same as MHELICAL and additionally allows vector speed to be changed when "
               "using multiple moves in the buffer.\n Uses additional axis parameters FORCE_SPEED, ENDMOVE_SPEED and "
               "STARTMOVE_SPEED.",
               py::arg("axis"), py::arg("finishBase"), py::arg("finishNext"), py::arg("centreBase"),
               py::arg("centreNext"), py::arg("direction"), py::arg("linearDistance"), py::arg("mode"),
               py::arg("transitionAngle") = 0, py::arg("tableOutput") = 0);
    // Seven values are required: axis, then the end-or-mid point and the centre, each given as X,
    // Y, Z. mode and the five trailing arguments after it default to 0.
    Frame::def(cls, "MoveSpherical", general<&IConnection::MoveSpherical>(),
               "Moves the three axis group defined in BASE along a spherical path with a vector speed determined by the "
               "SPEED set in the first axis of the BASE array.\n There are 4 modes of operation with the option of "
               "finishing the move at an endpoint different to the start, or returning to the start point to complete "
               "a circle.\n The path of the movement in 3D space can be defined either by specifying a point somewhere "
               "along the path, or by specifying the centre of the sphere.",
               py::arg("axis"), py::arg("endMidX"), py::arg("endMidY"), py::arg("endMidZ"), py::arg("centreX"),
               py::arg("centreY"), py::arg("centreZ"), py::arg("mode") = 0, py::arg("gtpi") = 0, py::arg("rotau") = 0,
               py::arg("rotav") = 0, py::arg("rotaw") = 0, py::arg("rotap") = 0);
    Frame::def(cls, "MoveSphericalSp", general<&IConnection::MoveSphericalSp>(),
               "Performs a spherical move the same as MSPHERICAL and additionally allows vector speed to be changed when "
               "using multiple moves in the look ahead buffer\n when MERGE = ON, using additional parameters "
               "FORCE_SPEED, ENDMOVE_SPEED and STARTMOVE_SPEED",
               py::arg("axis"), py::arg("endMidX"), py::arg("endMidY"), py::arg("endMidZ"), py::arg("centreX"),
               py::arg("centreY"), py::arg("centreZ"), py::arg("mode") = 0, py::arg("gtpi") = 0, py::arg("rotau") = 0,
               py::arg("rotav") = 0, py::arg("rotaw") = 0, py::arg("rotap") = 0);
    // axis, tablePointer, nAxes, nPoints, options and radius are required. tableOutput then
    // transitionAngle follow with defaults, the reverse of MoveCirc's order, which matters for
    // positional callers.
    Frame::def(cls, "MoveRelSeq", general<&IConnection::MoveRelSeq>(),
               "Function allows a sequence of relative movements to be loaded via TABLE values.\n The moves can be "
               "automatically merged together using a circular or spherical arc.\n Movement on 2 to 6 axes may be "
               "controlled in this way.",
               py::arg("axis"), py::arg("tablePointer"), py::arg("nAxes"), py::arg("nPoints"), py::arg("options"),
               py::arg("radius"), py::arg("tableOutput") = 0, py::arg("transitionAngle") = 0);
    // Identical argument list to MoveRelSeq, so a call can switch from relative to absolute
    // sequences by method name alone.
    Frame::def(cls, "MoveAbsSeq", general<&IConnection::MoveAbsSeq>(),
               "Function allows a sequence of absolute movements to be loaded via TABLE values.\n The moves can be "
               "automatically merged together using a circular or spherical arc.\n Movement on 2 to 6 axes may be "
               "controlled in this way.",
               py::arg("axis"), py::arg("tablePointer"), py::arg("nAxes"), py::arg("nPoints"), py::arg("options"),
               py::arg("radius"), py::arg("tableOutput") = 0, py::arg("transitionAngle") = 0);
    // The only binding in this function with axis last and optional, matching the linear moves
    // rather than its neighbours.
    Frame::def(cls, "MoveModify", general<&IConnection::MoveModify>(),
               "MOVEMODIFY will change the absolute end position of a single axis MOVE , MOVEABS , MOVESP , MOVEABSSP "
               "or MOVEMODIFY that is in the last position in the movement buffer.\n If there is no motion command in "
               "the movement buffers or the last movement is not a single axis linear move, then MOVEMODIFY is loaded.",
               py::arg("position"), py::arg("axis") = -1);
    // axis through withdraw are required. The overlap controls default to 0.5, u, v and w to 0,
    // and the three remaining controls to 1, so MovePick with six values takes all eight defaults.
    Frame::def(cls, "MovePick", general<&IConnection::MovePick>(),
               "MOVEPICK is a new move type aimed at making it much simpler to program fast pick and place operations",
               py::arg("axis"), py::arg("mode"), py::arg("x"), py::arg("y"), py::arg("z"), py::arg("withdraw"),
               py::arg("overlapControlA") = 0.5, py::arg("overlapControlB") = 0.5, py::arg("u") = 0, py::arg("v") = 0,
               py::arg("w") = 0, py::arg("withdrawControl") = 1, py::arg("xyControl") = 1,
               py::arg("approachControl") = 1);
    // axis, distance, link_dist, link_acc and link_dec are required; link_axis defaults to -1 and
    // the rest to 0. These keywords are snake_case, unlike the camelCase of their neighbours, so
    // keyword callers must spell them this way.
    Frame::def(cls, "MoveLink", general<&IConnection::MoveLink>(),
               "The linked move command is designed for controlling movements such as:\n - Synchronisation to "
               "conveyors\n - Flying shears\n - Thread chasing, tapping etc.\n - Coil winding\n The motion consists of "
               "a linear movement with separately variable acceleration and deceleration phases linked via a software "
               "gearbox to the MEASURED position(MPOS) of another axis.The command uses the BASE and AXIS, and unit "
               "conversion factors in a similar way to other move commands.\n The “link” axis may move in either "
               "direction to drive the output motion.The link distances specified are always positive.",
               py::arg("axis"), py::arg("distance"), py::arg("link_dist"), py::arg("link_acc"), py::arg("link_dec"),
               py::arg("link_axis") = -1, py::arg("link_options") = 0, py::arg("link_pos") = 0, py::arg("base_dist") = 0,
               py::arg("y_dist") = 0, py::arg("z_dist") = 0, py::arg("u_dist") = 0, py::arg("v_dist") = 0,
               py::arg("w_dist") = 0);

    // Most doubles first; the arity alone picks the form.
    using D = double;
    // SetMotion(0, 1.0, 2.0) supplies three values, so of these four forms only the (int32_t, D,
    // D) one can accept it.
    Frame::def(cls, "SetMotion", general<py::overload_cast<int32_t, D, D, D, D>(&IConnection::SetMotion)>(), kSetMotionDoc);
    Frame::def(cls, "SetMotion", general<py::overload_cast<int32_t, D, D, D>(&IConnection::SetMotion)>(), kSetMotionDoc);
    Frame::def(cls, "SetMotion", general<py::overload_cast<int32_t, D, D>(&IConnection::SetMotion)>(), kSetMotionDoc);
    Frame::def(cls, "SetMotion", general<py::overload_cast<int32_t, D>(&IConnection::SetMotion)>(), kSetMotionDoc);
    // SetMotionSp takes one to eight doubles after the int32_t, giving eight forms. A call with
    // the int and five doubles reaches only the form registered with five D.
    Frame::def(cls, "SetMotionSp", general<py::overload_cast<int32_t, D, D, D, D, D, D, D, D>(&IConnection::SetMotionSp)>(),
               kSetMotionSpDoc);
    Frame::def(cls, "SetMotionSp", general<py::overload_cast<int32_t, D, D, D, D, D, D, D>(&IConnection::SetMotionSp)>(),
               kSetMotionSpDoc);
    Frame::def(cls, "SetMotionSp", general<py::overload_cast<int32_t, D, D, D, D, D, D>(&IConnection::SetMotionSp)>(),
               kSetMotionSpDoc);
    Frame::def(cls, "SetMotionSp", general<py::overload_cast<int32_t, D, D, D, D, D>(&IConnection::SetMotionSp)>(),
               kSetMotionSpDoc);
    Frame::def(cls, "SetMotionSp", general<py::overload_cast<int32_t, D, D, D, D>(&IConnection::SetMotionSp)>(),
               kSetMotionSpDoc);
    Frame::def(cls, "SetMotionSp", general<py::overload_cast<int32_t, D, D, D>(&IConnection::SetMotionSp)>(),
               kSetMotionSpDoc);
    Frame::def(cls, "SetMotionSp", general<py::overload_cast<int32_t, D, D>(&IConnection::SetMotionSp)>(), kSetMotionSpDoc);
    // This shortest form still needs one double, so a call with only the int32_t matches none of
    // the forms and Python raises TypeError.
    Frame::def(cls, "SetMotionSp", general<py::overload_cast<int32_t, D>(&IConnection::SetMotionSp)>(), kSetMotionSpDoc);
}

} // namespace Vorn::Zentara::Python
