"""Links, cams, frames and registration, end to end against the stand-in."""

import numpy as np
import pytest

import Vorn_Zentara as vz
from method_table import check_rows, grouped
from standin_motion import CONTEXT, any_conn, assert_reaches_form, assert_released_refuses, tcp_conn  # noqa: F401
from test_motion import INTERPOLATED_MOVES, MOTION_COMMANDS

EC = vz.ErrorCode

# The method table: name, parameters, result, docstring (copied as written).
# GetFrameGroup returns the start axis its operation writes (and fills the
# caller's list) instead of dropping both.
LINKS = [
    ('RapidStop', 'mode: int32 = 0', '—',
     "The RAPIDSTOP command operates like the CANCEL command but does so for ALL axes using a subset of cancel modes"),
    ('AddDac', 'arg0: int32; arg1: int32', '—',
     "Adds the output from the servo control block of a secondary axis to the output of the base axis.\n The resulting DAC_OUT of the base axis is then the sum of the two control loop outputs."),
    ('AddDac', 'arg0: int32', '—',
     "Adds the output from the servo control block of a secondary axis to the output of the base axis.\n The resulting DAC_OUT of the base axis is then the sum of the two control loop outputs.\n Axis previously set by SetAxisBase() is subject to superimposition of DAC_OUT value."),
    ('AddAx', 'arg0: int32; arg1: int32', '—',
     "Function is used to superimpose 2 or more movements to build up a more complex movement profile."),
    ('AddAx', 'arg0: int32', '—',
     "Function is used to superimpose 2 or more movements to build up a more complex movement profile.\n Axis previously set by SetAxisBase() is subject to superimposition."),
    ('DeleteFrameGroup', 'arg0: uint32', '—',
     "Delete frame group. When the group is deleted FRAME is set to 0. See the VornBASIC FRAME_GROUP documentation for more information"),
    ('SetFrameGroup', 'arg0: uint32; arg1: uint32; arg2: list of int32', '—',
     "Define new frame group."),
    ('GetFrameGroup', 'arg0: uint32; arg1: uint32 (written); arg2: list of int32 (written)', 'uint32',
     "Get frame group info."),
    ('BacklashDisable', 'axis: int32 = -1', '—',
     "This axis function disables backlash compensation."),
    ('Backlash', 'distance: double; speed: double; acceleration: double; axis: int32 = -1', '—',
     "This axis function allows backlash compensation to be loaded. This is achieved by applying an offset move when the motor demand is in one direction, then reversing the offset move when the motor demand is in the opposite direction.\n These moves are superimposed on the commanded axis movements.\n The backlash compensation is applied after a reversal of the direction of change of the DPOS parameter.\n The backlash compensation can be seen in the AXIS_DPOS axis parameter.This is effectively DPOS + backlash compensation."),
    ('EncoderRatio', 'mpos_count: int64; input_count: int64; axis: int32 = -1', '—',
     "This command allows the incoming encoder count to be scaled by a non integer ratio :\n MPOS = (mpos_count / input_count) x encoder_edges_input\n When using the servo loop you will need to adjust the gains to maintain performance and stability.\n Unlike the UNITS parameter, which only affects the scaling seen by the user programs, ENCODER_RATIO affects all motion commands.\n ENCODER_RATIO does not replace UNITS.Only use ENCODER_RATIO where absolutely necessary.PP_STEP and ENCODER_RATIO cannot be used at the same time on the same axis."),
    ('StepRatio', 'output_count: int64; dpos_count: int64; axis: int32 = -1', '—',
     "This command sets up an integer ratio for the axis’ demanded position.  Usually this is used on a stepper (pulse+direction) output.  It can also be applied to a networked axis in positon mode, such as EtherCAT and RTEX position servo.\n Every servo-period the change in position is passed through the STEP_RATIO function before it goes to the step pulse or network drive output.\n The STEP_RATIO function operates before the divide by 16 factor(divide by 256 in Quadrel T207) in the stepper axis.This maintains the good timing resolution of the stepper output circuit.\n STEP_RATIO does not replace UNITS."),
    ('Cam', 'tableStart: uint32; tableStop: uint32; tableMultiplier: double; linkDistance: double; axis: int32 = -1', '—',
     "This command is used to generate movement of an axis according to a table of positions which define a movement profile."),
    ('CamBox', 'tableStart: uint32; tableStop: uint32; tableMultiplier: double; linkDistance: double; linkAxis: int32; linkOptions: CamBoxLinkOptions; linkPos: double = 0; offsetStart: double = 0; axis: int32 = -1', '—',
     "This command is used to generate movement of an axis according to a table of POSITIONS which define the movement profile"),
    ('CamBoxMulti', 'tableStart: uint32; axisCount: uint32; axis: int32 = -1', '—',
     'This command is used to generate movement of multiple axas according to a table of POSITIONS which define the movement profile\n\nThat variant of CAMBOX command allow movement to be defined for with one call.\n Parameters are read from a TABLE range starting at <paramref name="tableStart"/> offset.\n For each axis 8 parameters should be provided in the following order:\n  Offset 0 - TABLE start point for CAMBOX profile position data\n  Offset 1 - TABLE end point for CAMBOX profile position data\n  Offset 2 - TABLE data multiplier\n  Offset 3 - Link distance\n  Offset 4 - Link axis\n  Offset 5 - Link options(as per CAMBOX single - axis command)\n  Offset 6 - Link position / Registration channel for link options\n  Offset 7 - Forces the profile to start at a defined point in the link distance(options bit 7)\n The same pattern is repeated for the number of axes to be controlled.\n The data will be validated and if an error is detected then no CAMBOX requests will be loaded and a run-time error will be raised.'),
    ('Regist', 'mode: RegistMode; axis: int32 = -1', '—',
     "The REGIST command initiates a capture of an axis position when it sees a registration input or the Z mark on the encoder. Once a registration event is captured MARK is set and the position and speed at the event can be read back.\n\nThis variant is used with all other modes except 20, 21 and 22 and is not recommended for new applications."),
    ('Regist', 'mode: RegistMode; channel: uint32; source: uint32; edge: RegistEdge; window: RegistWindow; repeatCount: uint32 = 0; tableStart: uint32 = 0; axis: int32 = -1', '—',
     "The REGIST command initiates a capture of an axis position when it sees a registration input or the Z mark on the encoder. Once a registration event is captured MARK is set and the position and speed at the event can be read back.\n\nThis variant is used with modes 20, 21 and 22 and is recommended for new applications."),
]


@pytest.mark.parametrize("name, rows", grouped(LINKS).items(), ids=list(grouped(LINKS)))
def test_signature_and_doc(name, rows):
    check_rows(name, rows)


def test_registration_order():
    """Each run where the run table puts it: motion commands after the
    connection's own, the commands between the two motion runs, and the runs of
    links, cams, frames and registration in their order."""
    names = list(vz.VornConnection.__dict__)
    table = [row[0] for row in MOTION_COMMANDS]
    runs = [
        ["CloseConnection"],
        table[:table.index("PSwitchMulti") + 1],
        ["Execute", "ExecuteWithResponse"],
        table[table.index("SetAxisBase"):],
        [row[0] for row in INTERPOLATED_MOVES],
        [row[0] for row in LINKS],
    ]
    order = list(dict.fromkeys(name for run in runs for name in run))
    positions = [names.index(name) for name in order]
    assert positions == sorted(positions)
    # The runs of this table, with nothing of them out of place.
    assert [n for n in names if n in {row[0] for row in LINKS}] == list(dict.fromkeys(row[0] for row in LINKS))


# ---- forwarding: Python call -> the journal line the operation received ----------

O = vz.CamBoxLinkOptions
R = vz.RegistMode

CALLS = [
    ("RapidStop", (), {}, "RapidStop(0)"),
    ("RapidStop", (2,), {}, "RapidStop(2)"),
    ("RapidStop", (), {"mode": 1}, "RapidStop(1)"),
    ("AddDac", (1, 2), {}, "AddDac(1, 2)"),
    ("AddDac", (3,), {}, "AddDac(3)"),
    ("AddAx", (4, 5), {}, "AddAx(4, 5)"),
    ("AddAx", (-1,), {}, "AddAx(-1)"),
    ("DeleteFrameGroup", (3,), {}, "DeleteFrameGroup(3)"),
    ("DeleteFrameGroup", (4294967295,), {}, "DeleteFrameGroup(4294967295)"),
    ("SetFrameGroup", (1, 2, [3, 4]), {}, "SetFrameGroup(1, 2, [3, 4])"),
    ("SetFrameGroup", (0, 0, []), {}, "SetFrameGroup(0, 0, [])"),
    ("SetFrameGroup", (1, 2, (5, -6)), {}, "SetFrameGroup(1, 2, [5, -6])"),
    ("SetFrameGroup", (7, 1, range(3)), {}, "SetFrameGroup(7, 1, [0, 1, 2])"),
    ("GetFrameGroup", (1, 0, []), {}, "GetFrameGroup(1, 0, [])"),
    ("GetFrameGroup", (7, 9, []), {}, "GetFrameGroup(7, 9, [])"),
    ("BacklashDisable", (), {}, "BacklashDisable(-1)"),
    ("BacklashDisable", (3,), {}, "BacklashDisable(3)"),
    ("Backlash", (1.0, 2.0, 3.0), {}, "Backlash(1.0, 2.0, 3.0, -1)"),
    ("Backlash", (), dict(distance=1, speed=2, acceleration=3, axis=4), "Backlash(1.0, 2.0, 3.0, 4)"),
    ("EncoderRatio", (2**32, -(2**32) - 1), {}, "EncoderRatio(4294967296, -4294967297, -1)"),
    ("EncoderRatio", (), dict(mpos_count=1, input_count=2, axis=3), "EncoderRatio(1, 2, 3)"),
    ("StepRatio", (2**40, 3), {}, "StepRatio(1099511627776, 3, -1)"),
    ("StepRatio", (), dict(output_count=-(2**63), dpos_count=2**63 - 1, axis=0),
     "StepRatio(-9223372036854775808, 9223372036854775807, 0)"),
    ("Cam", (0, 100, 1.5, 200), {}, "Cam(0, 100, 1.5, 200.0, -1)"),
    ("Cam", (), dict(tableStart=1, tableStop=2, tableMultiplier=3, linkDistance=4, axis=5), "Cam(1, 2, 3.0, 4.0, 5)"),
    ("CamBox", (0, 100, 1.0, 200.0, 2, O.NONE), {}, "CamBox(0, 100, 1.0, 200.0, 2, 0, 0.0, 0.0, -1)"),
    ("CamBox", (0, 100, 1.0, 200.0, 2, O.LinkMark | O.LinkRepeat, 5, 6, 1), {},
     "CamBox(0, 100, 1.0, 200.0, 2, 5, 5.0, 6.0, 1)"),
    ("CamBox", (), dict(tableStart=4, tableStop=8, tableMultiplier=2, linkDistance=50, linkAxis=3,
                        linkOptions=O.LinkThreshold, offsetStart=0.5),
     "CamBox(4, 8, 2.0, 50.0, 3, 16384, 0.0, 0.5, -1)"),
    ("CamBoxMulti", (10, 3), {}, "CamBoxMulti(10, 3, -1)"),
    ("CamBoxMulti", (), dict(tableStart=10, axisCount=3, axis=2), "CamBoxMulti(10, 3, 2)"),
    # Regist: the short form for a mode and one more positional argument...
    ("Regist", (R.ZAMarkRising,), {}, "Regist(1, -1)"),
    ("Regist", (R.RAInputRising, 3), {}, "Regist(3, 3)"),
    ("Regist", (R.Cancel,), {"axis": 2}, "Regist(0, 2)"),
    ("Regist", (), {"mode": R.RBInputFalling, "axis": 2}, "Regist(17, 2)"),
    # ...the long form for five or more, or a keyword of its own.
    ("Regist", (R.HardwareRegistration, 1, 2, vz.RegistEdge.Falling, vz.RegistWindow.InsideOpenCloseWin), {},
     "Regist(20, 1, 2, 1, 1, 0, 0, -1)"),
    ("Regist", (R.MultiChannelRegistration, 1, 2, vz.RegistEdge.Rising, vz.RegistWindow.No, 5, 6, 7), {},
     "Regist(22, 1, 2, 0, 0, 5, 6, 7)"),
    ("Regist", (R.TimeInterpolatedRegistration,),
     dict(channel=1, source=2, edge=vz.RegistEdge.Rising, window=vz.RegistWindow.VirtualInputLow),
     "Regist(21, 1, 2, 0, 4, 0, 0, -1)"),
    ("Regist", (), dict(mode=R.HardwareRegistration, channel=4294967295, source=0, edge=vz.RegistEdge.Rising,
                        window=vz.RegistWindow.No, tableStart=9, axis=1),
     "Regist(20, 4294967295, 0, 0, 0, 0, 9, 1)"),
]


@pytest.mark.parametrize("name, args, kwargs, line", CALLS)
def test_forwarding(any_conn, name, args, kwargs, line):
    result = getattr(any_conn.conn, name)(*args, **kwargs)
    assert result == (0 if name == "GetFrameGroup" else None)
    assert any_conn.sim.journal() == [line]


def test_every_method_is_called():
    assert {call[0] for call in CALLS} == {row[0] for row in LINKS}


# Each form reaches its own operation.
@pytest.mark.parametrize("name, args, kwargs, form", [
    ("AddDac", (1, 2), {}, 1),
    ("AddDac", (1,), {}, 2),
    ("AddAx", (1, 2), {}, 1),
    ("AddAx", (1,), {}, 2),
    ("Regist", (R.ZAMarkRising,), {}, 1),
    ("Regist", (R.ZAMarkRising, 3), {}, 1),
    ("Regist", (R.HardwareRegistration, 1, 2, vz.RegistEdge.Rising, vz.RegistWindow.No), {}, 2),
    ("Regist", (R.HardwareRegistration,),
     dict(channel=1, source=2, edge=vz.RegistEdge.Rising, window=vz.RegistWindow.No), 2),
])
def test_each_form_reaches_its_own_operation(tcp_conn, name, args, kwargs, form):
    assert_reaches_form(tcp_conn, name, args, kwargs, form)


# ---- refusals: nothing reaches the operation ---------------------------------------

REFUSED = [
    ("RapidStop", (), {"axis": 1}),
    ("RapidStop", (1.0,), {}),
    ("AddDac", (1, 2, 3), {}),
    ("AddAx", (1, 2, 3), {}),
    ("AddDac", (), {}),
    ("AddDac", (), {"arg0": 1}),                         # positional only
    ("AddAx", (1,), {"arg1": 2}),
    ("AddDac", (1.0,), {}),
    ("DeleteFrameGroup", (-1,), {}),                     # -1 for uint32
    ("DeleteFrameGroup", (), {"arg0": 1}),
    ("SetFrameGroup", (1, -1, [1]), {}),
    ("SetFrameGroup", (1, 2, "12"), {}),                 # a text is not a list
    ("SetFrameGroup", (1, 2, [2**31]), {}),
    ("SetFrameGroup", (1, 2, [1.0]), {}),
    ("SetFrameGroup", (1, 2), {"arg2": [1]}),
    ("GetFrameGroup", (1, 0, (1, 2)), {}),               # a tuple cannot be filled
    ("GetFrameGroup", (1, 0, None), {}),
    ("GetFrameGroup", (1, -1, []), {}),
    ("GetFrameGroup", (-1, 0, []), {}),
    ("GetFrameGroup", (1, 0), {"arg2": []}),
    ("GetFrameGroup", (1, []), {}),
    ("BacklashDisable", (1.0,), {}),
    ("Backlash", (1.0, 2.0), {}),
    ("EncoderRatio", (2**63, 1), {}),
    ("StepRatio", (1.5, 1), {}),
    ("StepRatio", (1, 1), {"dpos": 1}),
    ("Cam", (-1, 100, 1.0, 2.0), {}),
    ("Cam", (0, 100, 1.0, 2.0), {"tableEnd": 100}),      # named tableStop here
    ("CamBox", (0, 100, 1.0, 200.0, 2, 0), {}),          # a plain int for CamBoxLinkOptions
    ("CamBox", (0, 100, 1.0, 200.0, 2, vz.PSwitchMode.NONE), {}),
    ("CamBoxMulti", (1, 2**32), {}),
    ("Regist", (1,), {}),                                # a plain int for RegistMode
    ("Regist", (vz.RegistEdge.Rising,), {}),
    ("Regist", (R.HardwareRegistration, 1, 2), {}),      # neither form takes three
    ("Regist", (R.HardwareRegistration, 1, 2, 0, 0), {}),
    ("Regist", (R.HardwareRegistration, -1, 2, vz.RegistEdge.Rising, vz.RegistWindow.No), {}),
    ("Regist", (R.HardwareRegistration,), {"channel": 1}),
    ("Regist", (R.HardwareRegistration, 1), {"tableStart": 1}),
]


@pytest.mark.parametrize("name, args, kwargs", REFUSED)
def test_refused(tcp_conn, name, args, kwargs):
    with pytest.raises(TypeError):
        getattr(tcp_conn.conn, name)(*args, **kwargs)
    assert tcp_conn.sim.journal() == []


# ---- frame groups ----------------------------------------------------------------------


def test_frame_group_reads_back(any_conn):
    c = any_conn.conn
    c.SetFrameGroup(2, 1, [3, 4, 5])
    axes = [9, 9]
    start = c.GetFrameGroup(2, 0, axes)
    assert type(start) is int and start == 1
    # The caller's list, filled in place.
    assert axes == [3, 4, 5] and all(type(a) is int for a in axes)
    c.SetFrameGroup(2, 7, np.array([-1, 6]))
    assert c.GetFrameGroup(2, 0, axes) == 7 and axes == [-1, 6]


def test_frame_group_deleted_or_never_defined(tcp_conn):
    c = tcp_conn.conn
    c.SetFrameGroup(1, 4, [0, 1])
    c.DeleteFrameGroup(1)
    for group in (1, 5):
        axes = [3]
        assert c.GetFrameGroup(group, 8, axes) == 0
        assert axes == []


def test_failed_get_frame_group_leaves_the_list(tcp_conn):
    c = tcp_conn.conn
    c.SetFrameGroup(1, 4, [0, 1])
    axes = [7, 8]
    tcp_conn.sim.fail_next("GetFrameGroup", EC.OutOfRange)
    with pytest.raises(vz.VornConnectionError) as info:
        c.GetFrameGroup(1, 0, axes)
    assert info.value.args[1] is EC.OutOfRange
    assert axes == [7, 8]


# ---- after __exit__ ---------------------------------------------------------------------


@pytest.mark.parametrize("name, args, kwargs, line", CALLS)
def test_released_connection(any_conn, name, args, kwargs, line):
    assert_released_refuses(any_conn, name, args, kwargs)


def test_released_connection_leaves_the_list(tcp_conn):
    tcp_conn.conn.__exit__(None, None, None)
    axes = [1, 2]
    with pytest.raises(vz.VornConnectionError) as info:
        tcp_conn.conn.GetFrameGroup(0, 0, axes)
    assert info.value.args == CONTEXT
    assert axes == [1, 2]
