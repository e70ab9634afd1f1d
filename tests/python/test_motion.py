"""Axis selection, motion commands, linear, interpolated, linked and preset
moves, end to end against the stand-in."""

import numpy as np
import pytest

import Vorn_Zentara as vz
from method_table import check_rows, grouped
from standin_motion import CONTEXT, any_conn, assert_reaches_form, assert_released_refuses, motion, tcp_conn  # noqa: F401

EC = vz.ErrorCode

# The method tables: name, parameters, result, docstring (copied as written).
MOTION_COMMANDS = [
    ('Ex', 'mode: int32 = 0', '—',
     "Perform software reset on Velocore."),
    ('Cancel', 'mode: int32; axis: int32 = -1', '—',
     "Used to cancel current or buffered axis commands on an axis or an interpolating axis group."),
    ('Connect', 'ratio: double; linkAxis: int32; mode: ConnectMode = ConnectMode.MPOS; axis: int32 = -1', '—',
     "Links the demand position of the base axis to the measured movements of the driving axes to produce an electronic gearbox."),
    ('ConnPath', 'ratio: double; linkAxis: int32; axis: int32 = -1', '—',
     "Enables you to link to the path of an interpolated movement by linking the demand position of the base axis, to the interpolated path distance of the driving axis."),
    ('PSwitch', 'arg0: int32; arg1: PSwitchMode; arg2: int32; arg3: uint32; arg4: bool; arg5: double; arg6: double', '—',
     "The PSWITCH command allows an output to be set when a predefined position is reached, and to be reset when a second position is reached"),
    ('PSwitchOff', 'switchNumber: int32; hold: bool = False', '—',
     "The PSWITCHOFF command is used to disable"),
    ('PSwitchMulti', 'switchNumber: int32; mode: PSwitchMultiMode; axis: int32; outputNumber: uint32; outputState: bool; tableStart: uint32; tableEnd: uint32; pulseTime: uint32 = 0', '—',
     "The PSWITCHMULTI command allows an output to be set that turns the output on and off at selected positions loaded from the TABLE memory."),
    ('SetAxisBase', 'arg0: int32', '—',
     "The BASE command is used to direct all subsequent motion commands and axis parameter read/writes to a particular axis, or group of axes. The default setting is a sequence: 0, 1, 2, 3..."),
    ('SetMultiAxisBase', 'arg0: array of int32 (read)', '—',
     "Set multiple base axes."),
    ('Datum', 'sequence: int32; axis: int32 = -1', '—',
     "Performs one of 6 homing sequences to locate an axis to an absolute position."),
    ('DefPos', 'pos: double; axis: int32 = -1', '—',
     "Defines the current axis position as a new absolute value"),
    ('DefPosMulti', 'pos: array of double (read); axis: int32 = -1', '—',
     "Defines the current axis position as a new absolute value to multiple axes"),
    ('Forward', 'axis: int32 = -1', '—',
     "Sets continuous forward movement."),
    ('Reverse', 'axis: int32 = -1', '—',
     "Sets continuous reverse movement."),
    ('MoveRel', 'pos: double; axis: int32 = -1', '—',
     "Incremental move of single axis"),
    ('MoveRelMulti', 'dist: array of double (read); axis: int32 = -1', '—',
     "Incremental move of multiple axes"),
    ('MoveRelSp', 'pos: double; axis: int32 = -1', '—',
     "Incremental move of single axis with speed changed between moves"),
    ('MoveRelSpMulti', 'dist: array of double (read); axis: int32 = -1', '—',
     "Incremental move of multiple axes with speed changed between moves"),
    ('MoveAbs', 'pos: double; axis: int32 = -1', '—',
     "Absolute positional move of single axis"),
    ('MoveAbsMulti', 'pos: array of double (read); axis: int32 = -1', '—',
     "Absolute positional move of multiple axes"),
    ('MoveAbsSp', 'pos: double; axis: int32 = -1', '—',
     "Absolute positional move of single axis with speed changed between moves"),
    ('MoveAbsSpMulti', 'pos: array of double (read); axis: int32 = -1', '—',
     "Absolute positional move of multiple axes with speed changed between moves"),
]

INTERPOLATED_MOVES = [
    ('MoveCirc', 'axis: int32; finishBase: double; finishNext: double; centreBase: double; centreNext: double; direction: int32; transitionAngle: double = 0; tableOutput: int32 = -1', '—',
     "Moves 2 orthogonal axes in such a way as to produce a circular arc at the tool point.\n The length and radius of the arc are defined by the five parameters in the command line.\n The move parameters are always relative to the end of the last specified move.\n This is the start position on the circle circumference. Axis 1 is the current BASE axis.\n Axis 2 is the next axis in the BASE array.\n The first 4 distance parameters are scaled according to the current unit conversion factor for the BASE axis."),
    ('MoveCircSp', 'axis: int32; finishBase: double; finishNext: double; centreBase: double; centreNext: double; direction: int32; transitionAngle: double = 0; tableOutput: int32 = 0', '—',
     "Works as MoveCirc and additionally allows vector speed to be changed when using multiple moves in the look ahead buffer when MERGE = ON , using additional parameters FORCE_SPEED and ENDMOVE_SPEED.\n Optional parameters ta and output allow the use of transition curves."),
    ('MoveHelical', 'axis: int32; finishBase: double; finishNext: double; centreBase: double; centreNext: double; direction: int32; linearDistance: double; mode: int32; transitionAngle: double = 0; tableOutput: int32 = 0', '—',
     "Performs a helical move.\n Moves 2 orthogonal axes in such a way as to produce a circular arc at the tool point with a simultaneous linear move on a third axis.\n The first 5 parameters are similar to those of an MOVECIRC command.The sixth parameter defines the simultaneous linear move."),
    ('MoveHelicalSp', 'axis: int32; finishBase: double; finishNext: double; centreBase: double; centreNext: double; direction: int32; linearDistance: double; mode: int32; transitionAngle: double = 0; tableOutput: int32 = 0', '—',
     "Performs a helical move the same as MHELICAL and additionally allows vector speed to be changed when using multiple moves in the buffer.\n Uses additional axis parameters FORCE_SPEED, ENDMOVE_SPEED and STARTMOVE_SPEED."),
    ('MoveSpherical', 'axis: int32; endMidX: double; endMidY: double; endMidZ: double; centreX: double; centreY: double; centreZ: double; mode: int32 = 0; gtpi: int32 = 0; rotau: double = 0; rotav: double = 0; rotaw: double = 0; rotap: double = 0', '—',
     "Moves the three axis group defined in BASE along a spherical path with a vector speed determined by the SPEED set in the first axis of the BASE array.\n There are 4 modes of operation with the option of finishing the move at an endpoint different to the start, or returning to the start point to complete a circle.\n The path of the movement in 3D space can be defined either by specifying a point somewhere along the path, or by specifying the centre of the sphere."),
    ('MoveSphericalSp', 'axis: int32; endMidX: double; endMidY: double; endMidZ: double; centreX: double; centreY: double; centreZ: double; mode: int32 = 0; gtpi: int32 = 0; rotau: double = 0; rotav: double = 0; rotaw: double = 0; rotap: double = 0', '—',
     "Performs a spherical move the same as MSPHERICAL and additionally allows vector speed to be changed when using multiple moves in the look ahead buffer\n when MERGE = ON, using additional parameters FORCE_SPEED, ENDMOVE_SPEED and STARTMOVE_SPEED"),
    ('MoveRelSeq', 'axis: int32; tablePointer: uint32; nAxes: uint32; nPoints: uint32; options: int32; radius: double; tableOutput: int32 = 0; transitionAngle: double = 0', '—',
     "Function allows a sequence of relative movements to be loaded via TABLE values.\n The moves can be automatically merged together using a circular or spherical arc.\n Movement on 2 to 6 axes may be controlled in this way."),
    ('MoveAbsSeq', 'axis: int32; tablePointer: uint32; nAxes: uint32; nPoints: uint32; options: int32; radius: double; tableOutput: int32 = 0; transitionAngle: double = 0', '—',
     "Function allows a sequence of absolute movements to be loaded via TABLE values.\n The moves can be automatically merged together using a circular or spherical arc.\n Movement on 2 to 6 axes may be controlled in this way."),
    ('MoveModify', 'position: double; axis: int32 = -1', '—',
     "MOVEMODIFY will change the absolute end position of a single axis MOVE , MOVEABS , MOVESP , MOVEABSSP or MOVEMODIFY that is in the last position in the movement buffer.\n If there is no motion command in the movement buffers or the last movement is not a single axis linear move, then MOVEMODIFY is loaded."),
    ('MovePick', 'axis: int32; mode: int32; x: double; y: double; z: double; withdraw: double; overlapControlA: double = 0.5; overlapControlB: double = 0.5; u: double = 0; v: double = 0; w: double = 0; withdrawControl: double = 1; xyControl: double = 1; approachControl: double = 1', '—',
     "MOVEPICK is a new move type aimed at making it much simpler to program fast pick and place operations"),
    ('MoveLink', 'axis: int32; distance: double; link_dist: double; link_acc: double; link_dec: double; link_axis: int32 = -1; link_options: int32 = 0; link_pos: double = 0; base_dist: double = 0; y_dist: double = 0; z_dist: double = 0; u_dist: double = 0; v_dist: double = 0; w_dist: double = 0', '—',
     "The linked move command is designed for controlling movements such as:\n - Synchronisation to conveyors\n - Flying shears\n - Thread chasing, tapping etc.\n - Coil winding\n The motion consists of a linear movement with separately variable acceleration and deceleration phases linked via a software gearbox to the MEASURED position(MPOS) of another axis.The command uses the BASE and AXIS, and unit conversion factors in a similar way to other move commands.\n The “link” axis may move in either direction to drive the output motion.The link distances specified are always positive."),
    ('SetMotion', 'arg0: int32; arg1: double; arg2: double; arg3: double; arg4: double', '—',
     "Function used to pre-set the parameter list for a subsequent move using just one command."),
    ('SetMotion', 'arg0: int32; arg1: double; arg2: double; arg3: double', '—',
     "Function used to pre-set the parameter list for a subsequent move using just one command."),
    ('SetMotion', 'arg0: int32; arg1: double; arg2: double', '—',
     "Function used to pre-set the parameter list for a subsequent move using just one command."),
    ('SetMotion', 'arg0: int32; arg1: double', '—',
     "Function used to pre-set the parameter list for a subsequent move using just one command."),
    ('SetMotionSp', 'arg0: int32; arg1: double; arg2: double; arg3: double; arg4: double; arg5: double; arg6: double; arg7: double; arg8: double', '—',
     "SET_MOTIONSP is used to pre-set the parameter list for a subsequent MOVESP, MOVEABSSP, MOVECIRCSP etc. using just one command."),
    ('SetMotionSp', 'arg0: int32; arg1: double; arg2: double; arg3: double; arg4: double; arg5: double; arg6: double; arg7: double', '—',
     "SET_MOTIONSP is used to pre-set the parameter list for a subsequent MOVESP, MOVEABSSP, MOVECIRCSP etc. using just one command."),
    ('SetMotionSp', 'arg0: int32; arg1: double; arg2: double; arg3: double; arg4: double; arg5: double; arg6: double', '—',
     "SET_MOTIONSP is used to pre-set the parameter list for a subsequent MOVESP, MOVEABSSP, MOVECIRCSP etc. using just one command."),
    ('SetMotionSp', 'arg0: int32; arg1: double; arg2: double; arg3: double; arg4: double; arg5: double', '—',
     "SET_MOTIONSP is used to pre-set the parameter list for a subsequent MOVESP, MOVEABSSP, MOVECIRCSP etc. using just one command."),
    ('SetMotionSp', 'arg0: int32; arg1: double; arg2: double; arg3: double; arg4: double', '—',
     "SET_MOTIONSP is used to pre-set the parameter list for a subsequent MOVESP, MOVEABSSP, MOVECIRCSP etc. using just one command."),
    ('SetMotionSp', 'arg0: int32; arg1: double; arg2: double; arg3: double', '—',
     "SET_MOTIONSP is used to pre-set the parameter list for a subsequent MOVESP, MOVEABSSP, MOVECIRCSP etc. using just one command."),
    ('SetMotionSp', 'arg0: int32; arg1: double; arg2: double', '—',
     "SET_MOTIONSP is used to pre-set the parameter list for a subsequent MOVESP, MOVEABSSP, MOVECIRCSP etc. using just one command."),
    ('SetMotionSp', 'arg0: int32; arg1: double', '—',
     "SET_MOTIONSP is used to pre-set the parameter list for a subsequent MOVESP, MOVEABSSP, MOVECIRCSP etc. using just one command."),
]


@pytest.mark.parametrize("name, rows", grouped(MOTION_COMMANDS + INTERPOLATED_MOVES).items(),
                         ids=list(grouped(MOTION_COMMANDS + INTERPOLATED_MOVES)))
def test_signature_and_doc(name, rows):
    check_rows(name, rows)


# ---- forwarding: Python call -> the journal line the operation received ----------

P = vz.PSwitchMode
PM = vz.PSwitchMultiMode

MOTION_CALLS = [
    ("Ex", (), {}, "Ex(0)"),
    ("Ex", (5,), {}, "Ex(5)"),
    ("Ex", (), {"mode": -3}, "Ex(-3)"),
    ("Cancel", (2,), {}, "Cancel(2, -1)"),
    ("Cancel", (1, 3), {}, "Cancel(1, 3)"),
    ("Cancel", (), {"axis": 4, "mode": 0}, "Cancel(0, 4)"),
    ("Connect", (2.0, 1), {}, "Connect(2.0, 1, 0, -1)"),
    ("Connect", (0.5, 2, vz.ConnectMode.DPOS, 3), {}, "Connect(0.5, 2, 1, 3)"),
    ("Connect", (1, 2), {"axis": 0, "mode": vz.ConnectMode.DPOS}, "Connect(1.0, 2, 1, 0)"),
    ("ConnPath", (1.5, 2), {}, "ConnPath(1.5, 2, -1)"),
    ("ConnPath", (), {"ratio": -1, "linkAxis": 0, "axis": 7}, "ConnPath(-1.0, 0, 7)"),
    ("PSwitch", (1, P.NONE, 2, 3, True, 10.0, 20.5), {}, "PSwitch(1, 0, 2, 3, true, 10.0, 20.5)"),
    ("PSwitch", (0, P.Invert | P.DPOS, -1, 4294967295, False, 5, -5), {},
     "PSwitch(0, 6, -1, 4294967295, false, 5.0, -5.0)"),
    ("PSwitchOff", (3,), {}, "PSwitchOff(3, false)"),
    ("PSwitchOff", (3, True), {}, "PSwitchOff(3, true)"),
    ("PSwitchOff", (), {"hold": True, "switchNumber": 1}, "PSwitchOff(1, true)"),
    ("PSwitchMulti", (1, PM.DPOS, 0, 8, True, 100, 200), {}, "PSwitchMulti(1, 4, 0, 8, true, 100, 200, 0)"),
    ("PSwitchMulti", (2, PM.TimerMode | PM.ZOut, 1, 9, False, 0, 10, 250), {},
     "PSwitchMulti(2, 80, 1, 9, false, 0, 10, 250)"),
    ("PSwitchMulti", (), dict(switchNumber=0, mode=PM.NONE, axis=2, outputNumber=1, outputState=True,
                              tableStart=5, tableEnd=6, pulseTime=7), "PSwitchMulti(0, 0, 2, 1, true, 5, 6, 7)"),
    ("SetAxisBase", (2,), {}, "SetAxisBase(2)"),
    ("SetMultiAxisBase", ([0, 1, 2],), {}, "SetMultiAxisBase([0, 1, 2], 3)"),
    ("SetMultiAxisBase", (np.array([3, 1], dtype=np.int32),), {}, "SetMultiAxisBase([3, 1], 2)"),
    ("Datum", (3,), {}, "Datum(3, -1)"),
    ("Datum", (), {"sequence": 4, "axis": 1}, "Datum(4, 1)"),
    ("DefPos", (12.5,), {}, "DefPos(12.5, -1)"),
    ("DefPos", (0, 2), {}, "DefPos(0.0, 2)"),
    ("DefPosMulti", ([1.0, 2.0],), {}, "DefPosMulti([1.0, 2.0], 2, -1)"),
    ("DefPosMulti", (), {"pos": [4], "axis": 3}, "DefPosMulti([4.0], 1, 3)"),
    ("Forward", (), {}, "Forward(-1)"),
    ("Forward", (2,), {}, "Forward(2)"),
    ("Reverse", (), {}, "Reverse(-1)"),
    ("Reverse", (), {"axis": 5}, "Reverse(5)"),
    ("MoveRel", (10.0,), {}, "MoveRel(10.0, -1)"),
    ("MoveRel", (), {"pos": -2.5, "axis": 1}, "MoveRel(-2.5, 1)"),
    ("MoveRelMulti", ([1, 2, 3],), {}, "MoveRelMulti([1.0, 2.0, 3.0], 3, -1)"),
    ("MoveRelMulti", ([],), {}, "MoveRelMulti([], 0, -1)"),
    ("MoveRelMulti", (), {"dist": [0.25], "axis": 2}, "MoveRelMulti([0.25], 1, 2)"),
    ("MoveRelSp", (1e-3,), {}, "MoveRelSp(0.001, -1)"),
    ("MoveRelSp", (7, 0), {}, "MoveRelSp(7.0, 0)"),
    ("MoveRelSpMulti", ([5.5, -5.5],), {}, "MoveRelSpMulti([5.5, -5.5], 2, -1)"),
    ("MoveRelSpMulti", (), {"dist": [1], "axis": 4}, "MoveRelSpMulti([1.0], 1, 4)"),
    ("MoveAbs", (100,), {}, "MoveAbs(100.0, -1)"),
    ("MoveAbs", (), {"pos": 1e20, "axis": 0}, "MoveAbs(1e+20, 0)"),
    ("MoveAbsMulti", ([10, 20.5],), {}, "MoveAbsMulti([10.0, 20.5], 2, -1)"),
    ("MoveAbsMulti", (), {"pos": np.array([1.0]), "axis": 6}, "MoveAbsMulti([1.0], 1, 6)"),
    ("MoveAbsSp", (3.0,), {}, "MoveAbsSp(3.0, -1)"),
    ("MoveAbsSp", (3.0, 2), {}, "MoveAbsSp(3.0, 2)"),
    ("MoveAbsSpMulti", ([1, 2],), {}, "MoveAbsSpMulti([1.0, 2.0], 2, -1)"),
    ("MoveAbsSpMulti", (), {"pos": [], "axis": 1}, "MoveAbsSpMulti([], 0, 1)"),
]

INTERPOLATED_CALLS = [
    ("MoveCirc", (0, 1.0, 2.0, 3.0, 4.0, 1), {}, "MoveCirc(0, 1.0, 2.0, 3.0, 4.0, 1, 0.0, -1)"),
    ("MoveCirc", (1, 1, 2, 3, 4, 0, 45, 5), {}, "MoveCirc(1, 1.0, 2.0, 3.0, 4.0, 0, 45.0, 5)"),
    ("MoveCircSp", (0, 1.0, 2.0, 3.0, 4.0, 1), {}, "MoveCircSp(0, 1.0, 2.0, 3.0, 4.0, 1, 0.0, 0)"),
    ("MoveCircSp", (), dict(axis=2, finishBase=1, finishNext=2, centreBase=3, centreNext=4, direction=-1,
                            tableOutput=-1), "MoveCircSp(2, 1.0, 2.0, 3.0, 4.0, -1, 0.0, -1)"),
    ("MoveHelical", (0, 1, 2, 3, 4, 1, 5, 2), {}, "MoveHelical(0, 1.0, 2.0, 3.0, 4.0, 1, 5.0, 2, 0.0, 0)"),
    ("MoveHelical", (0, 1, 2, 3, 4, 1, 5, 2), {"transitionAngle": 10}, "MoveHelical(0, 1.0, 2.0, 3.0, 4.0, 1, 5.0, 2, 10.0, 0)"),
    ("MoveHelicalSp", (0, 1, 2, 3, 4, 1, 5, 2), {}, "MoveHelicalSp(0, 1.0, 2.0, 3.0, 4.0, 1, 5.0, 2, 0.0, 0)"),
    ("MoveHelicalSp", (3, 1, 2, 3, 4, 1, 5, 2, 30, 9), {}, "MoveHelicalSp(3, 1.0, 2.0, 3.0, 4.0, 1, 5.0, 2, 30.0, 9)"),
    ("MoveSpherical", (0, 1, 2, 3, 4, 5, 6), {}, "MoveSpherical(0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 0, 0, 0.0, 0.0, 0.0, 0.0)"),
    ("MoveSpherical", (0, 1, 2, 3, 4, 5, 6), {"rotaw": 2.5, "gtpi": 1},
     "MoveSpherical(0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 0, 1, 0.0, 0.0, 2.5, 0.0)"),
    ("MoveSphericalSp", (0, 1, 2, 3, 4, 5, 6), {},
     "MoveSphericalSp(0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 0, 0, 0.0, 0.0, 0.0, 0.0)"),
    ("MoveSphericalSp", (1, 1, 2, 3, 4, 5, 6, 1, 2, 0.5, 1.5, 2.5, 3.5), {},
     "MoveSphericalSp(1, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 1, 2, 0.5, 1.5, 2.5, 3.5)"),
    ("MoveRelSeq", (0, 100, 2, 10, 0, 1.5), {}, "MoveRelSeq(0, 100, 2, 10, 0, 1.5, 0, 0.0)"),
    ("MoveRelSeq", (0, 100, 2, 10, 0, 1.5), {"transitionAngle": 3}, "MoveRelSeq(0, 100, 2, 10, 0, 1.5, 0, 3.0)"),
    ("MoveAbsSeq", (0, 4294967295, 6, 1, -1, 0), {}, "MoveAbsSeq(0, 4294967295, 6, 1, -1, 0.0, 0, 0.0)"),
    ("MoveAbsSeq", (0, 100, 2, 10, 3, 1.5, 7, 12), {}, "MoveAbsSeq(0, 100, 2, 10, 3, 1.5, 7, 12.0)"),
    ("MoveModify", (5.0,), {}, "MoveModify(5.0, -1)"),
    ("MoveModify", (), {"position": 1, "axis": 2}, "MoveModify(1.0, 2)"),
    ("MovePick", (0, 1, 1, 2, 3, 4), {}, "MovePick(0, 1, 1.0, 2.0, 3.0, 4.0, 0.5, 0.5, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0)"),
    ("MovePick", (2, 0, 1, 2, 3, 4, 0.25, 0.75, 5, 6, 7, 8, 9, 10), {},
     "MovePick(2, 0, 1.0, 2.0, 3.0, 4.0, 0.25, 0.75, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0)"),
    ("MoveLink", (0, 100, 50, 10, 10), {},
     "MoveLink(0, 100.0, 50.0, 10.0, 10.0, -1, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0)"),
    ("MoveLink", (), dict(axis=1, distance=1, link_dist=2, link_acc=3, link_dec=4, link_axis=5, link_options=6,
                          link_pos=7, base_dist=8, y_dist=9, z_dist=10, u_dist=11, v_dist=12, w_dist=13),
     "MoveLink(1, 1.0, 2.0, 3.0, 4.0, 5, 6, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0, 13.0)"),
    ("SetMotion", (1, 2.0, 3.0, 4.0, 5.0), {}, "SetMotion(1, 2.0, 3.0, 4.0, 5.0)"),
    ("SetMotion", (1, 2.0, 3.0, 4.0), {}, "SetMotion(1, 2.0, 3.0, 4.0)"),
    ("SetMotion", (1, 2.0, 3.0), {}, "SetMotion(1, 2.0, 3.0)"),
    ("SetMotion", (1, 2.0), {}, "SetMotion(1, 2.0)"),
    ("SetMotion", (-1, 2), {}, "SetMotion(-1, 2.0)"),
    ("SetMotionSp", (1, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0), {},
     "SetMotionSp(1, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0)"),
    ("SetMotionSp", (1, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0), {}, "SetMotionSp(1, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0)"),
    ("SetMotionSp", (1, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0), {}, "SetMotionSp(1, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0)"),
    ("SetMotionSp", (1, 2.0, 3.0, 4.0, 5.0, 6.0), {}, "SetMotionSp(1, 2.0, 3.0, 4.0, 5.0, 6.0)"),
    ("SetMotionSp", (1, 2.0, 3.0, 4.0, 5.0), {}, "SetMotionSp(1, 2.0, 3.0, 4.0, 5.0)"),
    ("SetMotionSp", (1, 2.0, 3.0, 4.0), {}, "SetMotionSp(1, 2.0, 3.0, 4.0)"),
    ("SetMotionSp", (1, 2.0, 3.0), {}, "SetMotionSp(1, 2.0, 3.0)"),
    ("SetMotionSp", (1, 2.0), {}, "SetMotionSp(1, 2.0)"),
    ("SetMotionSp", (0, 1, 2), {}, "SetMotionSp(0, 1.0, 2.0)"),
]

CALLS = MOTION_CALLS + INTERPOLATED_CALLS


@pytest.mark.parametrize("name, args, kwargs, line", CALLS)
def test_forwarding(any_conn, name, args, kwargs, line):
    assert getattr(any_conn.conn, name)(*args, **kwargs) is None
    assert any_conn.sim.journal() == [line]


def test_every_method_is_called():
    table = {row[0] for row in MOTION_COMMANDS + INTERPOLATED_MOVES}
    assert {call[0] for call in CALLS} == table


# Each form reaches its own operation.
@pytest.mark.parametrize("name, args, form", [
    ("SetMotion", (1, 2.0, 3.0, 4.0, 5.0), 1),
    ("SetMotion", (1, 2.0, 3.0, 4.0), 2),
    ("SetMotion", (1, 2.0, 3.0), 3),
    ("SetMotion", (1, 2.0), 4),
    *[("SetMotionSp", (1,) + (1.0,) * n, 9 - n) for n in range(8, 0, -1)],
])
def test_each_form_reaches_its_own_operation(tcp_conn, name, args, form):
    assert_reaches_form(tcp_conn, name, args, {}, form)


def test_failure_code_reaches_python(tcp_conn):
    tcp_conn.sim.fail_next("MoveCirc", EC.ControllerError_INVALID_MOVEC_INPUT)
    with pytest.raises(vz.VornConnectionError) as info:
        tcp_conn.conn.MoveCirc(0, 1, 2, 3, 4, 1)
    assert info.value.args == ("Invalid MOVEC input", EC.ControllerError_INVALID_MOVEC_INPUT)


# ---- refusals: nothing reaches the operation ---------------------------------------

REFUSED = [
    ("Ex", (2**31,), {}),
    ("Ex", (1.0,), {}),
    ("Cancel", (), {}),
    ("Cancel", (1, 2, 3), {}),
    ("Cancel", (1,), {"axis": 1.5}),
    ("Connect", (2.0, 1, 1), {}),                        # a plain int for ConnectMode
    ("Connect", (2.0, 1), {"mode": 0}),
    ("Connect", (2.0, 1, vz.PSwitchMode.DPOS), {}),      # a member of another enumeration
    ("Connect", ("2", 1), {}),
    ("PSwitch", (1, 2, 2, 3, True, 1.0, 2.0), {}),       # a plain int for PSwitchMode
    ("PSwitch", (1, PM.DPOS, 2, 3, True, 1.0, 2.0), {}),
    ("PSwitch", (1, P.NONE, 2, -1, True, 1.0, 2.0), {}),  # -1 for uint32
    ("PSwitch", (1, P.NONE, 2, 2**32, True, 1.0, 2.0), {}),
    ("PSwitch", (), dict(arg0=1, arg1=P.NONE, arg2=2, arg3=3, arg4=True, arg5=1.0, arg6=2.0)),
    ("PSwitch", (1, P.NONE, 2, 3, True, 1.0), {}),
    ("PSwitchOff", (), {"hold": True}),
    ("PSwitchMulti", (1, 4, 0, 8, True, 1, 2), {}),      # a plain int for PSwitchMultiMode
    ("PSwitchMulti", (1, P.DPOS, 0, 8, True, 1, 2), {}),
    ("PSwitchMulti", (1, PM.DPOS, 0, 8, True, 1, 2, -1), {}),
    ("PSwitchMulti", (1, PM.DPOS, 0, 8, True, 2**32, 2), {}),
    ("SetAxisBase", (), {"arg0": 1}),                    # positional only
    ("SetAxisBase", (), {"axis": 1}),
    ("SetAxisBase", (1.0,), {}),
    ("SetMultiAxisBase", (), {"arg0": [1]}),
    ("SetMultiAxisBase", (np.array([1, 2], dtype=np.int64),), {}),  # no safe cast to int32
    ("SetMultiAxisBase", (np.array([1.0]),), {}),
    ("SetMultiAxisBase", (np.array([1], dtype=np.uint32),), {}),
    ("SetMultiAxisBase", (None,), {}),
    ("Datum", (), {"axis": 1}),
    ("DefPosMulti", (np.array([1 + 2j]),), {}),
    ("Forward", (1, 2), {}),
    ("MoveAbs", ("1",), {}),
    ("MoveAbs", (1.0, 2**31), {}),
    ("MoveAbsMulti", ([1.0], 1.0), {}),
    ("MoveRelMulti", (), {"pos": [1.0]}),                # the parameter is named dist
    ("MoveAbsMulti", (), {"dist": [1.0]}),               # and here pos
    ("MoveCirc", (0, 1, 2, 3, 4), {}),
    ("MoveCirc", (), dict(finishBase=1, finishNext=2, centreBase=3, centreNext=4, direction=1)),
    ("MoveCircSp", (0, 1, 2, 3, 4, 1.5), {}),
    ("MoveHelical", (0, 1, 2, 3, 4, 1, 5), {}),
    ("MoveSpherical", (0, 1, 2, 3, 4, 5), {}),
    ("MoveRelSeq", (0, -1, 2, 10, 0, 1.5), {}),          # -1 for uint32
    ("MoveAbsSeq", (0, 1, 2, 2**32, 0, 1.5), {}),
    ("MoveModify", (), {}),
    ("MoveModify", (), {"pos": 1.0}),
    ("MovePick", (0, 1.0, 1, 2, 3, 4), {}),
    ("MoveLink", (0, 1, 2, 3), {}),
    ("MoveLink", (0, 1, 2, 3, 4), {"linkAxis": 1}),
    ("SetMotion", (1,), {}),
    ("SetMotion", (1, 2.0, 3.0, 4.0, 5.0, 6.0), {}),
    ("SetMotion", (), {"arg0": 1, "arg1": 2.0}),
    ("SetMotion", (1.5, 2.0), {}),
    ("SetMotionSp", (1,), {}),
    ("SetMotionSp", (1,) + (1.0,) * 9, {}),
    ("SetMotionSp", (1, 2.0), {"arg2": 3.0}),
]


@pytest.mark.parametrize("name, args, kwargs", REFUSED)
def test_refused(tcp_conn, name, args, kwargs):
    with pytest.raises(TypeError):
        getattr(tcp_conn.conn, name)(*args, **kwargs)
    assert tcp_conn.sim.journal() == []


# ---- arrays -----------------------------------------------------------------------

ARRAY_METHODS = ["DefPosMulti", "MoveRelMulti", "MoveRelSpMulti", "MoveAbsMulti", "MoveAbsSpMulti"]

# argument -> the elements and count the operation receives
DOUBLE_ARRAYS = [
    ([10, 20.5], "[10.0, 20.5], 2"),
    ((1.0, -2.0), "[1.0, -2.0], 2"),
    ([], "[], 0"),
    (np.empty(0), "[], 0"),
    (np.array([[1.0, 2.0, 3.0], [4.0, 5.0, 6.0]]), "[1.0, 2.0, 3.0, 4.0, 5.0, 6.0], 6"),      # row-major
    (np.asfortranarray([[1.0, 2.0, 3.0], [4.0, 5.0, 6.0]]), "[1.0, 2.0, 3.0, 4.0, 5.0, 6.0], 6"),
    (np.arange(10.0)[::3], "[0.0, 3.0, 6.0, 9.0], 4"),                                      # non-contiguous
    (np.array([1.5, 2.25], dtype=np.float32), "[1.5, 2.25], 2"),
    (np.array([7, -8], dtype=np.int32), "[7.0, -8.0], 2"),
    (np.float64(4.5), "[4.5], 1"),
]


@pytest.mark.parametrize("name", ARRAY_METHODS)
@pytest.mark.parametrize("arg, received", DOUBLE_ARRAYS)
def test_double_arrays(tcp_conn, name, arg, received):
    getattr(tcp_conn.conn, name)(arg)
    assert tcp_conn.sim.journal() == [f"{name}({received}, -1)"]


@pytest.mark.parametrize("arg, received", [
    ([0, 1, 2], "[0, 1, 2], 3"),
    ((5,), "[5], 1"),
    (np.array([[0, 1, 2], [3, 4, 5]], dtype=np.int32), "[0, 1, 2, 3, 4, 5], 6"),
    (np.array([[0, 1, 2], [3, 4, 5]], dtype=np.int32).T, "[0, 3, 1, 4, 2, 5], 6"),
    (np.arange(8, dtype=np.int32)[1::2], "[1, 3, 5, 7], 4"),
    (np.array([2, 3], dtype=np.int16), "[2, 3], 2"),
    (np.array([2, 3], dtype=np.uint8), "[2, 3], 2"),
])
def test_axis_arrays(tcp_conn, arg, received):
    tcp_conn.conn.SetMultiAxisBase(arg)
    assert tcp_conn.sim.journal() == [f"SetMultiAxisBase({received})"]


def test_array_arguments_are_only_read(tcp_conn):
    values = np.array([1.0, 2.0])
    axes = np.array([3, 4], dtype=np.int32)
    values.flags.writeable = False
    axes.flags.writeable = False
    tcp_conn.conn.SetMultiAxisBase(axes)
    tcp_conn.conn.MoveAbsMulti(values)
    assert tcp_conn.sim.journal() == ["SetMultiAxisBase([3, 4], 2)", "MoveAbsMulti([1.0, 2.0], 2, -1)"]


# A list of non-integral numbers cannot become int32 without loss.
def test_lossy_list_refused_for_int32_array(tcp_conn):
    with pytest.raises(TypeError):
        tcp_conn.conn.SetMultiAxisBase([1.5])
    assert tcp_conn.sim.journal() == []


# ---- the stand-in's motion state -------------------------------------------------------


def test_absolute_moves_set_relative_moves_add(any_conn):
    c, m = any_conn.conn, any_conn.motion
    steps = [
        (c.MoveAbs, 10.0, 10.0),
        (c.MoveRel, 2.5, 12.5),
        (c.MoveRelSp, -0.5, 12.0),
        (c.MoveAbsSp, -3.0, -3.0),
        (c.MoveModify, 7.0, 7.0),
        (c.DefPos, 1.0, 1.0),
    ]
    for method, value, dpos in steps:
        method(value, 2)
        # A move completes at once: the measured position follows.
        assert m.axis(2)[:2] == (dpos, dpos)
    assert m.axis(1)[:2] == (0.0, 0.0)


@pytest.mark.parametrize("base, moves", [
    (None, {0: 1.0, 1: 2.0, 2: 3.0}),                    # the sequence 0, 1, 2, ...
    (("SetAxisBase", 5), {5: 1.0, 6: 2.0, 7: 3.0}),
    (("SetMultiAxisBase", [4, 1]), {4: 1.0, 1: 2.0, 2: 3.0}),   # on from the last one listed
    (("SetMultiAxisBase", [9, 3, 0]), {9: 1.0, 3: 2.0, 0: 3.0}),
])
def test_multi_axis_moves_follow_the_base(tcp_conn, base, moves):
    c, m = tcp_conn.conn, tcp_conn.motion
    if base:
        getattr(c, base[0])(base[1])
    c.MoveAbsMulti([1.0, 2.0, 3.0])
    assert {axis: m.dpos(axis) for axis in moves} == moves
    c.MoveRelMulti([1.0, 1.0, 1.0])
    assert {axis: m.dpos(axis) for axis in moves} == {axis: v + 1 for axis, v in moves.items()}
    # A single-axis command goes to the first base axis.
    c.MoveAbs(-4.0)
    assert m.dpos(next(iter(moves))) == -4.0


def test_explicit_axis_of_a_multi_axis_move(tcp_conn):
    c, m = tcp_conn.conn, tcp_conn.motion
    c.SetMultiAxisBase([7, 8])
    c.MoveAbsSpMulti(np.array([[1.0, 2.0], [3.0, 4.0]]), 10)
    assert [m.dpos(a) for a in (10, 11, 12, 13)] == [1.0, 2.0, 3.0, 4.0]
    c.DefPosMulti([0.5, 0.5], 12)
    assert [m.axis(a)[:2] for a in (12, 13)] == [(0.5, 0.5), (0.5, 0.5)]
    assert m.dpos(7) == 0.0


AXIS_ERROR = EC.ControllerError_INVALID_AXIS_NUM


@pytest.mark.parametrize("name, args, code", [
    ("MoveAbs", (1.0, 64), AXIS_ERROR),
    ("MoveRel", (1.0, -2), AXIS_ERROR),
    ("MoveAbs", (1.0, 2**31 - 1), AXIS_ERROR),
    ("MoveAbsMulti", ([1.0, 2.0], 63), AXIS_ERROR),      # the second element would reach axis 64
    ("MoveRelSpMulti", ([1.0] * 65,), AXIS_ERROR),
    ("DefPosMulti", ([1.0, 2.0], -5), AXIS_ERROR),
    ("SetAxisBase", (64,), AXIS_ERROR),
    ("SetAxisBase", (-1,), AXIS_ERROR),
    ("SetMultiAxisBase", ([0, 64],), AXIS_ERROR),
    ("SetMultiAxisBase", ([],), EC.BadArgument),         # a base of no axes
])
def test_commands_beyond_the_axes_are_refused_whole(tcp_conn, name, args, code):
    c, m = tcp_conn.conn, tcp_conn.motion
    c.SetMultiAxisBase([62, 63])
    c.MoveAbsMulti([5.0, 6.0])
    tcp_conn.sim.clear()
    with pytest.raises(vz.VornConnectionError) as info:
        getattr(c, name)(*args)
    assert info.value.args[1] is code
    # The operation was reached, and changed nothing.
    assert [line.split("(")[0] for line in tcp_conn.sim.journal()] == [name]
    assert (m.dpos(62), m.dpos(63), m.axis_of(-1, 0), m.axis_of(-1, 1)) == (5.0, 6.0, 62, 63)


def test_arranged_failure_leaves_the_state(tcp_conn):
    tcp_conn.sim.fail_next("MoveAbs", EC.ControllerError_INVALID_AXIS_NUM)
    with pytest.raises(vz.VornConnectionError):
        tcp_conn.conn.MoveAbs(5.0, 1)
    assert tcp_conn.motion.dpos(1) == 0.0


def test_speed_is_kept_per_axis(tcp_conn):
    m = tcp_conn.motion
    assert m.set_speed(3, 250.0)
    tcp_conn.conn.MoveAbs(1.0, 3)
    assert m.axis(3) == (1.0, 1.0, 250.0)
    assert m.axis(4) == (0.0, 0.0, 0.0)
    assert not m.set_speed(64, 1.0)


def test_each_connection_has_its_own_state(sims):
    with vz.VornConnectionTCP() as first:
        first.MoveAbs(3.0, 0)
        assert motion("TCP").dpos(0) == 3.0
        with vz.VornConnectionTCP() as second:
            # The controls follow the newest connection: a fresh one.
            assert motion("TCP").dpos(0) == 0.0
            second.MoveAbs(4.0, 0)
            assert motion("TCP").dpos(0) == 4.0


# ---- after __exit__ ---------------------------------------------------------------------


@pytest.mark.parametrize("name, args, kwargs, line", CALLS)
def test_released_connection(any_conn, name, args, kwargs, line):
    assert_released_refuses(any_conn, name, args, kwargs)


def test_released_connection_with_a_numpy_array(tcp_conn):
    tcp_conn.conn.__exit__(None, None, None)
    with pytest.raises(vz.VornConnectionError) as info:
        tcp_conn.conn.MoveAbsMulti(np.arange(6.0).reshape(2, 3))
    assert info.value.args == CONTEXT
    with pytest.raises(vz.VornConnectionError) as info:
        tcp_conn.conn.SetMultiAxisBase(np.array([1, 2], dtype=np.int32))
    assert info.value.args == CONTEXT
