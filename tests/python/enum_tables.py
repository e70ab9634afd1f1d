"""The enumerations Vorn_Zentara must expose, as documented.

Written by hand from the documentation, not from the C++ registration lists, so
that a slip in one of them shows up as a difference between the two.

ENUMERATIONS lists every enumeration in registration order as
(name, kind, enum doc, members); an empty enum doc means the module sets none.
Each member is (name, value, doc), doc being the exact text, None where the
member has no doc of its own, or a DocStartingWith where the documentation only
describes the text.
"""

from collections import namedtuple

Enumeration = namedtuple("Enumeration", "name kind doc members")


class DocStartingWith:
    """A member doc known only by its opening: it is set, begins with the
    prefix and goes on beyond it."""

    def __init__(self, prefix):
        self.prefix = prefix

    def matches(self, text):
        return (isinstance(text, str) and text.startswith(self.prefix)
                and len(text) > len(self.prefix))

    def __repr__(self):
        return f"DocStartingWith({self.prefix!r})"


def _listed(text, prefix="", docs=None):
    """Members written as "value name, value name, ..." in order."""
    docs = docs or {}
    members = []
    for item in text.split(","):
        if item.strip():
            value, name = item.split()
            members.append((prefix + name, int(value), docs.get(name)))
    unknown = set(docs) - {name[len(prefix):] for name, _, _ in members}
    assert not unknown, unknown
    return members


# ---------------------------------------------------------------- ErrorCode

API_ERROR = 0x100000000
SYSTEM_ERROR = 0x200000000
CONTROLLER_ERROR = 0x400000000
FATAL = 0x8000000000

# number, name, fatal, doc. Number 9 has a row in the error table but no member.
API_ERRORS = (
    (0, "Api_Unknown", True, "An Zentara error that cannot be determined"),
    (1, "Fail", True, "General error"),
    (2, "NotSupported", False, "Error indicating that operation is not supported"),
    (3, "ConnectionModule", True,
     "Requested connection type (module) cannot be load/initialized or is missing"),
    (4, "ConnectionContext", True, "A bad connection context is used"),
    (5, "TokenTable", True, "TOKENTABLE reading failed"),
    (6, "Timeout", True, "The operation timed out"),
    (7, "UnknownFloatingPointFormat", True, "The data is of unknown floating point format"),
    (8, "Remote_TokenBuffer", True, "Error in the token buffer for the Remote protocol"),
    (10, "UnsupportedController", True, "This Velocore model/version is not supported"),
    (11, "BadResponse", True, "Bad/unrecognized response received"),
    (12, "BadArgument", False, "A bad argument has been passed"),
    (13, "Reopen", False, "The connection or object is already opened"),
    (14, "BufferTooSmall", False, "The passed buffer is too small"),
    (15, "SocketRead", True, "The read to the socket failed"),
    (16, "SocketWrite", True, "The write to the socket failed"),
    (17, "LowLevelError", True, "Low level API call failed"),
    (18, "VersionMismatch", True, "Versions of modules do not match"),
    (19, "Compression", True, "Compress/Decompress data error"),
    (20, "Abort", True, "The operation got aborted."),
    (21, "Disconnected", False, "No connection"),
    (22, "InvalidParamBlock", False, "The parameter block is invalid"),
    (23, "OutOfRange", False, "Value is out of range"),
    (24, "CapacityExceeded", False, "Capacity exceeded"),
    (25, "Project", False, "Project error"),
)

# Controller errors: number and name after the ControllerError_ prefix.
CONTROLLER_ERRORS = """
    1 COMMAND_NOT_RECOGNISED, 2 INVALID_TRANSFER_TYPE, 3 FLASH_PROGRAMMING_ERROR,
    4 OPERAND_EXPECTED, 5 ASSIGNMENT_EXPECTED, 6 QUOTES_EXPECTED, 7 STACK_OVERFLOW,
    8 TOO_MANY_VARIABLES, 9 DIVISION_BY_ZERO, 10 EXTRA_CHARS_AT_EOLN,
    11 CLOSE_SQUARE_BRACKET_EXPECTED_IN_PRINT, 12 CANNOT_MODIOFY_SPECIAL_PROGRAM,
    13 THEN_EXPECTED_IN_IF_ELSEIF, 14 FLASH_ERASE_ERROR, 15 START_OF_EXPRESSION_EXPECTED,
    16 CLOSE_ROUND_BRACKET_EXPECTED, 17 COMMA_EXPECTED, 18 COMMAND_LINE_BROKEN_BY_ESC,
    19 PARAMETER_OUT_OF_RANGE, 20 NO_PROCESS_AVAILABLE, 21 VALUE_IS_READ_ONLY,
    22 MODIFIER_NOT_ALLOWED, 23 REMOTE_AXIS_IS_IN_USE, 24 COMMAND_IS_COMMAND_LINE_ONLY,
    25 COMMAND_IS_RUNTIME_ONLY, 26 LABEL_EXPECTED, 27 PROGRAM_NOT_FOUND,
    28 DUPLICATE_IDENTIFIER, 29 PROGRAM_IS_LOCKED, 30 PROGRAMS_RUNNING, 31 PROGRAM_IS_STOPPED,
    32 CANNOT_SELECT_PROGRAM, 33 NO_PROGRAM_SELECTED, 34 NO_MORE_PROGRAMS_AVAILABLE,
    35 OUT_OF_MEMORY, 36 NO_CODE_AVAILABLE_FOR_PROGRAM, 37 COMMAND_OUT_OF_CONTEXT,
    38 TOO_MANY_NESTED_STRUCTURES, 39 STRUCTURE_NESTING_ERROR,
    40 ELSE_ELSEIF_ENDIF_WITHOUT_PREVIOUS_IF, 41 WEND_WITHOUT_PREVIOUS_WHILE,
    42 UNTIL_WITHOUT_PREVIOUS_REPEAT, 43 IDENTIFIER_EXPECTED, 44 TO_EXPECTED_AFTER_FOR,
    45 TOO_MANY_NESTED_FOR_NEXT, 46 NEXT_WITHOUT_FOR, 47 UNTIL_IDLE_LOADED_EXPECTED_AFTER_WAIT,
    48 GOTO_GOSUB_EXEC_EXPECTED, 49 TOO_MANY_NESTED_GOSUB, 50 RETURN_WITHOUT_GOSUB,
    51 LABEL_MUST_BE_AT_START_OF_LINE, 52 CANNOT_NEST_ONE_LINE_IF, 53 LABEL_NOT_FOUND,
    54 LINE_NUMBER_CANNOT_HAVE_DECIMAL_POINT, 55 MAXIMUM_NUMBER_OF_PROGRAM_INSTANCES_ACTIVE,
    56 INVALID_USE_OF_DOLAR_SIGN, 57 VR_X_OR_STRING_VARIABLE_EXPECTED,
    58 PROGRAM_ALREADY_EXISTS, 59 PROCESS_ALREADY_SELECTED, 60 DUPLICATE_AXES_NOT_PERMITTED,
    61 PLC_TYPE_IS_INVALID, 62 EVALUATION_ERROR,
    63 RESERVED_KEYWORD_NOT_AVAILABLE_ON_THIS_CONTROLLER, 64 VARIABLE_NOT_FOUND,
    65 TABLE_INDEX_RANGE_ERROR, 67 INVALID_LINE_NUMBER, 68 STRING_EXCEEDS_PERMITTED_LENGTH,
    69 SCOPE_PERIOD_SHOULD_EXCEED_NUMBER_OF_AIN_PARAMS, 70 VALUE_IS_INCORRECT,
    71 INVALID_IO_CHANNEL, 72 FLASH_VALUE_CANNOT_BE_SET, 73 DIRECTORY_NOT_LOCKED,
    74 DIRECTORY_ALREADY_LOCKED, 75 PROGRAM_NOT_RUNNING_ON_THIS_PROCESS, 76 PROGRAM_NOT_RUNNING,
    77 PROGRAM_NOT_PAUSED_ON_THIS_PROCESS, 78 PROGRAM_NOT_PAUSED,
    79 COMMAND_NOT_ALLOWED_WHEN_RUNNING_STAGEWRIGHT, 80 DIRECTORY_STRUCTURE_INVALID,
    81 DIRECTORY_IS_LOCKED, 82 CANNOT_EDIT_PROGRAM, 83 TOO_MANY_NESTED_OPERANDS,
    84 CANNOT_RESET_WHEN_DRIVE_SERVO_ON, 85 FLASH_STICK_BLANK,
    86 FLASH_STICK_NOT_AVAILABLE_ON_THIS_CONTROLLER, 87 SLAVE_ERROR, 88 MASTER_ERROR,
    89 NETWORK_TIMEOUT, 90 NETWORK_PROTOCOL_ERROR, 91 GLOBAL_DEFINITION_IS_DIFFERENT,
    92 INVALID_PROGRAM_NAME, 93 PROGRAM_CORRUPT,
    94 MORE_THAN_ONE_PROGRAM_RUNNING_WHEN_TRYING_TO_SET_GLOBAL_OR_CONSTANT,
    96 BASIC_TOKEN_DEFINITION_INCORRECT, 97 OPEN_BRACKET_EXPECTED, 98 NUMBER_EXPECTED,
    99 AS_EXPECTED, 100 DATA_TYPE_EXPECTED, 101 STRING_EXPECTED, 102 DOWNLOAD_ABORT_OR_TIMEOUT,
    103 CANNOT_SPECIFY_PROGRAM_TYPE_FOR_AN_EXISTING_PROGRAM, 104 INVALID_COFF_IMAGE_FILE,
    105 VARIABLE_DEFINED_OUTSIDE_INCLUDE_FILE, 106 COMMAND_NOT_ALLOWED_WITHIN_INCLUDE_FILE,
    108 APPEND_BLOCK_INCONSISTENT, 109 INVALID_RANGE_SPECIFIED,
    110 TOO_MANY_ITEMS_DEFINED_FOR_BLOCK, 111 INVALID_MSPHERICAL_INPUT, 112 TOO_MANY_LABELS,
    113 SYMBOL_TABLE_LOCKED, 114 INCORRECT_SYMBOL_TYPE,
    115 VARIABLES_NOT_PERMITTED_ON_COMMAND_LINE, 116 INVALID_PROGRAM_TYPE,
    117 PARAMETER_EXPECTED, 118 FIRMWARE_ERROR__DEVICE_IN_USE,
    119 DEVICE_ERROR__TIMEOUT_WAITING_FOR_DEVICE,
    120 DEVICE_ERROR__COMMAND_NOT_SUPPORTED_BY_DEVICE, 121 DEVICE_ERROR__CRC_ERROR,
    122 DEVICE_ERROR__ERROR_WRITING_TO_DEVICE, 123 DEVICE_ERROR__INVALID_RESPONSE_FROM_DEVICE,
    124 FIRMWARE_ERROR__CANNOT_REFERENCE_DATA_OUTSIDE_CURRENT_BLOCK,
    125 DISK_ERROR__INVALID_MBR, 126 DISK_ERROR__INVALID_BOOT_SECTOR,
    127 DISK_ERROR__INVALID_SECTOR_CLUSTER_REFERENCE, 128 FILE_ERROR__DISK_FULL,
    129 FILE_ERROR__FILE_NOT_FOUND, 130 FILE_ERROR__FILENAME_ALREADY_EXISTS,
    131 FILE_ERROR__INVALID_FILENAME, 132 FILE_ERROR__DIRECTORY_FULL,
    133 COMMAND_ONLY_ALLOWED_WHEN_RUNNING_STAGEWRIGHT, 134 HASH_EXPECTED, 135 FOR_EXPECTED,
    136 INPUT__OUTPUT__APPEND__FIFO_READ__FIFO_WRITE_EXPECTED, 137 FILE_NOT_OPEN,
    138 END_OF_FILE, 139 FILE_ALREADY_OPEN, 140 INVALID_STORAGE_AREA,
    141 INVALID_FLOATING_POINT_OPERATION, 142 INVALID_SYSTEM_CODE_WRONG_CONTROLLER,
    143 IEC_ERROR__INVALID_VARIABLE_ACCESS, 144 NUMERICAL_ERROR__NAN_USED,
    145 NUMERICAL_ERROR__INF_USED, 146 NUMERICAL_ERROR__SUBNORMAL_VALUE_USED,
    147 MAC_EEPROM_IS_LOCKED, 148 INVALID_MIX_OF_DATA_TYPES,
    149 INVALID_STARTUP_CONFIGURATION_COMMAND, 150 SYMBOL_IS_NOT_A_VARIABLE,
    153 COMMAND_NOT_ALLOWED_WITH_CURRENT_ATYPE, 154 WILDCARD_LENGTH_MUST_BE_1,
    155 INCOMPATIBLE_ARRAY_DIMENSIONS, 156 MATRIX_IS_SINGULAR,
    157 PROGRAM_IS_NOT_EXECUTABLE_TYPE, 158 DISK_ERROR__FORMAT_MUST_BE_FAT32,
    159 PROGRAM_IS_STOPPED_HALT_FORCED, 160 VARIABLE_NOT_DEFINED_USING_DIM_OR_GLOBAL_CONSTANT,
    161 VARIABLE_NOT_DEFINED_USING_DIM_WITHIN_INCLUDE_FILE,
    162 PARAMETER_CAN_ONLY_BE_CHANGED_USING_QX_CONFIG, 163 IEC_TASK_MEMORY_ALLOCATION_ERROR,
    164 IEC_IO_BINDING_INDEX_OUT_OF_RANGE, 165 IEC_VR_BINDING_INDEX_OUT_OF_RANGE,
    166 IEC_TABLE_BINDING_INDEX_OUT_OF_RANGE, 167 FAILED_OPEN_CONNECTION,
    168 QXCONFIG_CHANGED_EX_REQUIRED, 169 NO_RESPONSE_FROM_CAN_MODULE, 170 INVALID_FPGA_VERSION,
    171 VARIABLE_NOT_CREATED_USING_GLOBAL_CONSTANT,
    172 PARAMETER_CAN_ONLY_BE_CHANGED_USING_QX_CONFIG_OR_COMMAND_LINE,
    173 ETHERCAT_AXES_CANNOT_BE_SET_USING_ATYPE_PLEASE_USE_DRIVE_MODE,
    174 BIT_NUMBER_OUT_OF_RANGE, 175 FUNCTION_NAME_EXPECTED,
    176 FUNCTION_MUST_BE_DEFINED_WITHIN_A_BASIC_LIBRARY, 177 TOO_MANY_FUNCTIONS_DEFINED,
    178 MISSING_ENDFUNC, 179 ENDFUNC_WITHOUT_PREVIOUS_FUNCTION, 180 PARAMETER_NAME_EXPECTED,
    181 DEVICE_ERROR_NO_SDCARD_INSERTED, 182 DEVICE_ERROR_SDCARD_WRITE_PROTECTED,
    183 FAILED_ATTEMPT_1, 184 FAILED_ATTEMPT_2, 185 FAILED_TOO_MANY_TIMES_PLEASE_RESET,
    186 LINE_MUST_BE_INSIDE_FUNCTION, 187 DUPLICATE_NAME_USED_IN_LABEL_AND_VARIABLE,
    188 STRUCTURE_FIELD_NAME_NOT_RECOGNISED, 189 ID_NOT_DEFINED,
    190 ROBOT_CONFIGURATION_CANNOT_BE_CHANGED_WHILE_MOVEL, 191 TOOL_OFFSET_ID_NOT_DEFINED,
    192 OBJECT_FRAME_ID_NOT_DEFINED, 193 ROBOT_FRAME_ID_NOT_DEFINED,
    194 COMMAND_NOT_PERMITTED_IN_FUNCTION, 195 TOO_MANY_FUNCTION_PARAMETERS,
    196 OPERATION_CANNOT_BE_PERFORMED_UNTIL_IDLE, 197 SINGULARITY,
    198 TOOL_CANNOT_BE_MODIFIED_OR_DELETED_WHILE_SELECTED,
    199 OBJECT_FRAME_CANNOT_BE_MODIFIED_OR_DELETED_WHILE_SELECTED,
    200 ROBOT_FRAME_CANNOT_BE_MODIFIED_OR_DELETED_WHILE_SELECTED,
    201 ROBOT_MOVES_CANNOT_BE_PERFORMED_UNTIL_JOG_OPERATION_IS_DISABLED,
    202 CYCLIC_INCLUDE_DEPENDENCY, 203 OBJECT_FRAME_ALREADY_ATTACHED,
    204 OBJECT_FRAME_HAS_NOT_BEEN_ATTACHED, 205 OBJECT_FRAME_ALREADY_SYNCED,
    206 BASE_AXIS_DOES_NOT_BELONG_TO_ANY_KINEMATIC_GROUP, 207 SYNC_IN_PROCESS,
    208 ROBOT_PROGRAM_STOPPED, 209 TARGET_POINT_NOT_ACTIVATED, 210 PROGRAM_FAILED_TO_RUN,
    211 RETURN_STATEMENT_EXPECTED_BEFORE_ENDFUNC,
    212 CONTINUE_WITHOUT_PREVIOUS_FOR_WHILE_OR_REPEAT,
    213 EXIT_WITHOUT_PREVIOUS_FOR_WHILE_OR_REPEAT,
    214 TOO_MANY_EXIT_STATEMENTS_WITHIN_SINGLE_BLOCK,
    215 CASE_OR_END_CASE_WITHOUT_PREVIOUS_SELECT_CASE, 216 FIXED_INTEGER_OR_ELSE_EXPECTED,
    217 TOO_MANY_CASE_OPTIONS,
    219 COLLISION_OBJECTS_CANNOT_BE_MODIFIED_OR_DELETED_WHILE_SELECTED,
    220 TOO_MANY_COLLISION_OBJECTS_ACTIVE,
    221 ATYPE_MUST_BE_CONFIGURED_USING_QX_CONFIG_PARAMETER_DRIVE_MODE,
    222 COMMAND_NOT_ALLOWED_IN_FRAME, 223 COMMAND_LINE_TOO_LONG,
    224 TABLE_LOCATION_WRITE_PROTECTED, 227 LOCAL_TARGET_VALUE_HAS_NOT_BEEN_DEFINED,
    228 COMMAND_NOT_PERMITTED_IN_BASIC_LIBRARY, 229 INVALID_MOVEC_INPUT, 230 FUNCTION_EXPECTED,
    231 CAM_TABLE_ID_NOT_DEFINED, 232 RUNNING_OF_ZKT_PROGRAMS_INHIBITED_USE_DISABLE_ROBOT,
    233 U_AND_V_ORIENTATION_INHIBITED_WHILE_WRIST_SINGULARITY,
    234 TARGET_POINT_OUT_OF_ROBOT_WORKING_AREA, 235 AXIS_LOCKED_TO_A_ROBOT,
    236 ROBOT_CONTROLLED_BY_ANOTHER_PROCESS, 237 ROBOT_NOT_DEFINED_USING_KINEMATIC_GROUP,
    238 COMMAND_INHIBITED_ROBOT_MUST_BE_USED_TO_ACTIVATE_A_KINEMATIC_GROUP,
    239 UNDEFINED_VARIABLE_IN_DIM_INITIALISER,
    240 THE_SPECIFIED_ROBOT_CONFIGURATION_IS_NOT_ALLOWED, 241 TOO_MANY_AXES_ACTIVATED,
    242 MULTIPLE_MOVE_TRIGGERS_SPECIFIED, 243 MOVE_TRIGGER_RESPONSE_NOT_SPECIFIED,
    244 MOVE_TRIGGER_NOT_SPECIFIED, 245 INVALID_ARRAY_DIMENSION, 246 DUPLICATE_VR_INDEX,
    247 CONSTANT_VALUE_EXPECTED, 249 INCLUDE_FILE_MUST_CONTAIN_DEFCONST_DIM_STATEMENTS_ONLY,
    250 TARGET_TAUGHT_WITH_ANOTHER_ROBOT, 251 TARGET_ROBOT_CONFIG_MISMATCH,
    252 TARGET_TOOL_OFFSET_MISMATCH, 253 TARGET_OBJECT_FRAME_MISMATCH,
    254 TARGET_ROBOT_FRAME_MISMATCH, 255 INVALID_FRAME_NUMBER, 256 FRAME_NOT_SUPPORTED_BY_ZKT,
    257 FORWARD_TRANSFORM_FUNCTION_NOT_DEFINED, 258 INVERSE_TRANSFORM_FUNCTION_NOT_DEFINED,
    259 INVALID_MOVEOPTION, 260 MAX_OPEN_KEYWORDS_REACHED, 261 KEYWORD_INACTIVE,
    262 KEYWORD_FUNCTION_NOT_DEFINED, 263 KEYWORD_SAME_AS_SYSTEM_WORD,
    264 UNEXPECTED_CHARACTERS_AFTER_LINE_CONTINUATION,
    265 THIS_COMMAND_CAN_BE_EXECUTED_ONLY_ONCE, 266 TABLE_MEMORY_CONFLICT,
    267 MAX_OPEN_MOVES_REACHED, 268 USER_DEFINED_ERROR, 269 INVALID_FORMAT_SPECIFIER,
    270 OPEN_MOVE_FUNCTIONS_NOT_DEFINED, 271 TOO_MANY_CHARS_IN_STR,
    272 INVALID_OPEN_ARCH_FUNC_DEFINITION, 273 PROCESS_IN_USE, 274 VR_LOCATION_WRITE_PROTECTED,
    275 PROGRAM_VARIABLE_TYPE_CORRUPTED, 278 BASIC_RUNTIME_NOT_SUPPORTED, 279 NO_SLICE_FOUND,
    280 SLICE_TYPE_INVALID_FOR_THIS_OP, 281 DRIVE_CTRL_MODE_NOT_MAPPED, 282 INVALID_EC_AXIS,
    283 INVALID_AXIS_NUM, 284 FAIL_TO_WRITE_AXIS_PARAM, 285 INVALID_FIRMWARE_VERSION,
"""

_CONTROLLER_DOCS = {
    "COMMAND_NOT_RECOGNISED": "Controller Error codes",
    "FAIL_TO_WRITE_AXIS_PARAM": "Failed SDO Write",
}

ERROR_CODE_MEMBERS = [
    ("NoError", 0, "No error"),
    ("_Unknown", 0xFFFFFFFF, "An error code that cannot be determined"),
    ("_Fatal", FATAL, "A fatal error flag"),
    ("_ApiError", API_ERROR,
     "Zentara error flag. The actual error code is in the lowest 32 bits."),
] + [
    (name, API_ERROR | number | (FATAL if fatal else 0), doc)
    for number, name, fatal, doc in API_ERRORS
] + [
    ("_ApiLast", 0x8100000019, "The last API error"),
    ("_SystemError", SYSTEM_ERROR,
     "A system error flag. The actual system error code is in the lowest 32 bits."),
    ("Sys_Unknown", 0x2FFFFFFFF, "Unknown system error."),
    ("_ControllerError", CONTROLLER_ERROR,
     "A controller error flag. The actual controller error code is in the lowest 32 bits."),
] + [
    (name, CONTROLLER_ERROR | number, doc)
    for name, number, doc in _listed(CONTROLLER_ERRORS, "ControllerError_", _CONTROLLER_DOCS)
]

# ------------------------------------------------------------ the others

_MOTION_TYPES = """
    0 IDLE, 1 MOVE, 2 MOVEABS, 3 MHELICAL, 4 MOVECIRC, 5 MOVEMODIFY, 6 MOVESP, 7 MOVEABSSP,
    8 MOVECIRCSP, 9 MHELICALSP, 10 FORWARD, 11 REVERSE, 12 DATUM, 13 CAM, 14 FORWARD_JOG,
    15 REVERSE_JOG, 16 WETCAM, 20 CAMBOX, 21 CONNECT, 22 MOVELINK, 23 CONNPATH, 24 FLEXLINK,
    25 CAMLINK, 26 COMPENSATE_XY, 27 PICKLINK, 28 CAMIN, 30 MOVETANG, 31 MSPHERICAL,
    32 MTRANSCIRC, 33 MOVESEQ, 34 MOVEABSSEQ, 35 MOVETURN, 36 MOVEPICK, 37 MOVECONTOUR,
    38 MOVEDISPENSE, 40 MSPHERICALSP, 41 MTRANSCIRCSP, 42 MOVESEQSP, 43 MOVEABSSEQSP, 44 MOVEJ,
    45 MOVEL, 46 MOVEC, 47 MOVEBLEND, 48 MOVEJREL, 49 MOVELREL, 50 MOVETEST, 51 MOVEP, 52 MOVEU,
    53 MOVEB, 60 MOVESPCONT, 61 MOVEABSSPCONT, 62 GEARIN, 70 ACCPROFILE, 71 VELPROFILE,
    72 POSPROFILE, 73 COMBINEAXES, 100 OPENMOVE_BASE, 100 OPENMOVE_1, 101 OPENMOVE_2,
    102 OPENMOVE_3, 103 OPENMOVE_4, 104 OPENMOVE_5,
"""

_LOOKAHEAD = "Lookahead scannable"
_LINKED = "Linked move (no VPU required)"

_MOTION_TYPE_DOCS = {
    **dict.fromkeys(("MOVESP", "MOVEABSSP", "MOVECIRCSP", "MHELICALSP", "MSPHERICALSP",
                     "MTRANSCIRCSP", "MOVESEQSP", "MOVEABSSEQSP", "MOVESPCONT",
                     "MOVEABSSPCONT"), _LOOKAHEAD),
    **dict.fromkeys(("CAMBOX", "CONNECT", "MOVELINK", "CONNPATH", "FLEXLINK", "CAMLINK",
                     "COMPENSATE_XY", "PICKLINK", "CAMIN"), _LINKED),
    # Only described: FORWARD up to MOVETANG use no lookahead.
    "MOVETANG": DocStartingWith(""),
    "MOVEJ": "MoveJoint for ZKT",
    "MOVEL": "MoveLinear for ZKT",
    "MOVEC": "MoveCircular for ZKT",
    "MOVEBLEND": "MoveBlend for ZKT",
    "MOVEJREL": "MoveJointRelative for ZKT",
    "MOVELREL": "MoveLinearRelative for ZKT",
    "MOVEU": "MoveUndulate for ZKT.",
    # Each followed by a sentence saying the type is reserved for later.
    "MOVEP": DocStartingWith("MovePick for ZKT."),
    "MOVEB": DocStartingWith("MoveBezier for ZKT."),
}

_AXIS_TYPES = """
    0 NONE, 1 Stepper, 2 Servo, 3 Encoder, 4 StepperEncoderInt, 5 Resolver, 6 VOut, 7 SSI,
    8 CAN, 9 CAN_Remote, 10 PSwitch, 11 Qorel_Remote, 12 Servo2, 13 Yaskawa, 14 EncoderOut,
    14 HighestMotionType, 15 Dummy15, 16 Dummy16, 17 Dummy17, 18 DS402PosType1,
    19 DS402VelType1, 20 First_Comms, 20 CAN_Comms, 21 USB_Comms, 22 Qorel_Comms,
    23 Profibus_Comms, 24 Dummy24, 25 Dummy25, 26 DS402PosType2, 27 DS402VelType2, 28 Dummy28,
    29 Dummy29, 30 DACout_ANALin, 31 ANALout_ANALin, 32 Dummy32, 33 Dummy33, 34 Dummy34,
    35 SDout_PWMout, 36 SDout_PWMout2, 37 PWMout_SDFREQin, 37 PWMout_SDin, 38 Dummy38,
    39 Dummy39, 40 MechatroPos, 41 MechatroSpeed, 42 MechatroTorque, 43 SDout_Zout,
    44 DACout_QUADin, 45 QUADout_Zout, 46 DACout_TAMAin, 47 DACout_ENDATin, 48 DACout_SSIin,
    49 MechatroInv, 50 PanasonicPos, 51 PanasonicSpeed, 52 PanasonicTorque, 53 SercosSpeed,
    54 SercosPos, 55 SercosTorque, 56 SercosOpen, 57 SercosSpeedReg, 58 SercosPosReg,
    59 SercosEncoder, 60 DACout_SDin, 61 SLM32, 62 PLM32, 63 SDout_Zin, 64 QUADout_Zin,
    65 EthercatPos, 66 EthercatSpeed, 67 EthercatTorque, 68 EthercatOpenSpeed,
    69 EthercatEncoderIn, 70 EthercatInAnalOut, 71 EthercatPosVorn, 72 EthercatSpeedVorn,
    73 EthercatDummy5, 74 EthercatDummy6, 75 DACout_SSISLAVEin, 76 QUADin,
    77 DACout_QUADin_Zout, 78 SDout_VFFDACout, 79 SDin, 80 G5Pos, 81 G5Speed, 82 G5Torque,
    83 Jacquard, 84 QUADout_VFFDACout, 85 AxesDiff, 86 TAMAin, 87 ENDATin, 88 SSIin,
    89 SDFREQout_ANALin, 90 DACout_SDFREQin, 91 AFFDACout, 92 DACout_BISSin, 93 BISSin,
    94 DACPWMout_QUADin, 95 SDout_TAMAin, 96 Dummy96, 97 QUADin_Zout, 98 Dummy98, 99 Dummy99,
    100 SDout_HD, 101 QUADout_HD, 102 DACout_QUADin_HD, 103 DACout_SDin_HD, 104 QUADin_HD,
    105 SSIin_HD, 106 TAMAin_HD, 107 Dummy107, 108 Dummy108, 109 Dummy109, 110 SDout_SDin_HD,
    111 SDout_QUADin_HD, 112 QUADout_SDin_HD, 113 QUADout_QUADin_HD, 114 SDout_TAMAin_HD,
    115 SDout_ENDATin_HD, 116 SDout_SSIin_HD, 117 SDout_BISSin_HD, 118 QUADout_TAMAin_HD,
    119 QUADout_ENDATin_HD, 120 QUADout_SSIin_HD, 121 QUADout_BISSin_HD, 122 Dummy122,
    123 Dummy123, 124 Dummy124, 125 Dummy125, 126 Dummy126, 127 Dummy127, 128 Dummy128,
    129 Dummy129, 200 SLMvirtual, 201 PLMvirtual,
"""

_AXIS_TYPE_DOCS = {
    "SDout_PWMout2": "PWM variant that uses path distance to generate output",
    "MechatroPos": "This is the first QK208 usable type",
    "SDout_Zout": "Standard stepper axis",
    "DACout_QUADin": "Standard analogue servo axis with encoder feedback",
    "QUADin": "Standard encoder only axis",
}

# Status letter blank, then a sentence saying the flag is not in use.
_NOT_IN_USE = DocStartingWith("' ' - ")

_AXIS_STATUS = (
    ("LOOKAHEAD_OVERRIDE", 0, "'L' - Speed limit active"),
    ("FE_WARNING", 1, "'W' - Following error warning range"),
    ("COMMS_ERROR", 2, "'A' - Communications error to remote drive"),
    ("REMOTE_DRIVE_ERROR", 3,
     "'M' - Remote drive error (EtherCAT Use: Set if status word Fault Flag raised)"),
    ("IN_FORWARD_LIMIT", 4, "'F' - In forward hardware limit"),
    ("IN_REVERSE_LIMIT", 5, "'R' - In reverse hardware limit"),
    ("DATUMING", 6, "'D' - Datuming in progress"),
    ("FEEDHOLD", 7, "'H' - Feedhold active"),
    ("FE_EXCEEDS_LIMIT", 8, "'E' - Following error exceeds limit"),
    ("FORWARD_SOFTWARE_LIMIT", 9, "'X' - Forward software limit active"),
    ("REVERSE_SOFTWARE_LIMIT", 10, "'Y' - Reverse software limit active"),
    ("CANCEL_CURRENT", 11,
     "'C' - Cancelling the move (from CANCEL(0), CANCEL(2) and CANCEL(5), the latter two "
     "also setting AS_CANCEL_BUFFERED and AS_CANCEL_MOVEADD respectively)"),
    ("PULSE_OVER_SPEED", 12, "'O' - Pulse output axis overspeed"),
    ("OVERRIDE_TO_ZERO", 13, "'T' - Tangential move decelerating"),
    ("MOVE_CANCEL_DONE", 14, _NOT_IN_USE),
    ("VOLUME_LIMIT", 15, "'V' - Volume limit active"),
    ("AXIS_FS_LIMIT", 16, "'I' - Axis forward software limit active"),
    ("AXIS_RS_LIMIT", 17, "'J' - Axis reverse software limit active"),
    ("ENCODER_OVER_I", 18, "'P' - Encoder poer supply overload"),
    ("PSWITCH_FIFO_NOT_EMPTY", 19, "'N' - Hardware P-switch FIFO not empty"),
    ("PSWITCH_FIFO_FULL", 20, "'B' - Hardware P-switch FIFO full"),
    ("KINEMATICS_1HOUR", 21, "'K' - Kinematic frame stopped (due to 1 hour timeout)"),
    ("BISS_CLEAN_WARNING", 22, "' ' - BISS encoder warning flag"),
    ("WORLD_FS_LIMIT", 23, "' ' - World forward software limit active"),
    ("WORLD_RS_LIMIT", 24, "' ' - World reverse software limit active"),
    ("CANCEL_CURRENT_AT_SPEED", 25, "' ' - Mode 3 cancel status (from CANCEL(3))"),
    ("REMOTE_NODE_STATUS_ERROR", 26,
     "' ' - Remote node status error (EtherCAT Use: Set based on masked flags in status word)"),
    ("PSWITCH_FIFO_HALF_FULL", 27, "' ' - Hardware P-switch FIFO half full"),
    ("MOVEADD", 28, "' ' - MOVEADD additional offset active (axis has MOVEADD in progress)"),
    ("CANCEL_MOVEADD", 29, "' ' - MOVEADD is being cancelled (from CANCEL(5))"),
    ("REMOTE_NODE_ERROR2", 30,
     "' ' - EtherCAT emergency message received from remote drive "
     "(EtherCAT Use: Set if emergency message received)"),
    ("SINGULARITY", 31, _NOT_IN_USE),
    ("OPEN_FRAME_ERROR", 32, "' ' - A user frame has thrown an error"),
    ("VP_ERROR", 33, "' ' - Indicates that the VPU is in an error state"),
    ("CANCEL_BUFFERED", 34,
     "' ' - Cancel all buffered moves (from CANCEL(1) or CANCEL(2), the latter also "
     "setting AS_CANCEL_CURRENT)"),
    ("CANCEL_BUFFERED_DECEL_INTO_BUFFERED_MOVES", 35,
     "' ' - Signifies that deceleration will stray into the buffered moves "
     "(stopping distance bigger than distance to go)"),
    ("CANCEL_BUFFERED_DECEL_WITHIN_CURRENT_MOVE", 36,
     "' ' - Signifies that deceleration will finish at the end of the current move "
     "(stopping distance less than distance to go)"),
    ("CANCEL_LAST_BUFFERED", 37, "' ' - Cancel last buffered move (from CANCEL(4))"),
)


def _flags(names):
    """NONE, then one member per bit from bit 0 on, without docs."""
    return [("NONE", 0, None)] + [(name, 1 << bit, None) for bit, name in enumerate(names)]


ENUMERATIONS = (
    Enumeration("ErrorCode", "IntEnum", "Enumeration of error codes used in Zentara",
                ERROR_CODE_MEMBERS),
    Enumeration("EventType", "IntEnum", "Events that may occur on a connection.", [
        ("Error", 0, "Error processing a command."),
        ("Warning", 1, "Warning for non critical problem"),
        ("Message", 2, "Information about the command being processed."),
    ]),
    Enumeration("ConnectionType", "IntFlag", "Connection types.", [
        ("Unknown", 0, "Unknown connection type. Returned when there is no connection context"),
        ("TCP", 1, "TCP connection via Remote protocol"),
        ("KORVAT", 2, "Shared memory connection for KORVAT devices"),
        ("ZEPH6", 4, "Shared memory connection for Zeph6 devices"),
    ]),
    Enumeration("ProgressEvent", "IntEnum", "Progress event", [
        ("Start", 0, "Progress started."),
        ("Progress", 1, "Progress."),
        ("Finish", 2, "Progress finished."),
    ]),
    Enumeration("Co_ObjectType", "IntEnum", "Co Read/Write operation object types", [
        ("Boolean", 1, "Boolean type"),
        ("Integer8", 2, "8 bit integer"),
        ("Integer16", 3, "16 bit integer"),
        ("Integer32", 4, "32 bit integer"),
        ("Unsigned8", 5, "8 bit unsigned integer"),
        ("Unsigned16", 6, "16 bit unsigned integer"),
        ("Unsigned32", 7, "32 bit unsigned integer"),
        ("Real32", 8, "32 bit floating point"),
        ("Real64", 17, "64 bit floating point"),
        ("Integer64", 21, "64 bit integer"),
        ("Unsigned64", 27, "64 bit unsigned integer"),
    ]),
    Enumeration("EthercatState", "IntEnum", "EtherCAT state", [
        ("Initial", 0, "Initial"),
        ("PreOperational", 1, "Pre operational"),
        ("SafeOperational", 2, "Safe operational"),
        ("Operational", 3, "Operational"),
    ]),
    Enumeration("EthercatStartOption", "IntFlag", "EtherCAT start option", [
        ("NONE", 0, "No option is selected"),
        ("PrintOutProgress", 1,
         "Print out progress information\n on - Print out progress information (default)\n"
         " off - Do not print progress information"),
        ("ForceRescan", 2,
         "Network re-scan\n off - Normal state change (default)\n"
         " on - Force a re-scan of the network"),
        ("ExpressStartup", 4,
         "Start-up type\n on - Express start-up; do not wait for PLL to lock between state "
         "changes\n off - Standard start-up"),
    ]),
    Enumeration("FileTransferOption", "IntFlag", "File transfer option", [
        ("NONE", 0, "No option is selected"),
        ("CompressOnly", 1,
         "The data gets compressed and transferred. The other side receives and stores the "
         "compressed data."),
        ("CompressDecompress", 2,
         "The data gets compressed, transferred and decompressed. This saves bandwidth."),
    ]),
    Enumeration("FileType", "IntEnum", "File types on the Velocore", [
        ("Undefined", -1, "The file type is not recognized"),
        ("BASIC", 0, "VornBASIC program"),
        ("EncryptedBASIC", 1, "Encrypted VornBASIC program."),
        ("GCode", 2, "GCode program."),
        ("TextFile", 3, "Unknown contents."),
        ("IecProgram", 4, "IEC program"),
        ("FifoFile", 5, "FIFO (not valid in project)"),
        ("TempFile", 6, "Temporary File (not valid in project)"),
        ("Project", 7, "Project file."),
        ("Binary", 8, "Container for anything that the controller does not understand"),
        ("QXConfig", 9, "Special for the QX_CONFIG file"),
        ("IecLibrary", 10, "IEC library"),
        ("HmiDesign", 11, "HMI"),
        ("BASICLibrary", 12, "Vorn BASIC library"),
        ("EncryptedBASICibrary", 13, "Encrypted Vorn BASIC library"),
        ("HmiLibrary", 14, "HMI Library"),
        ("TempVolatileFile", 15,
         "Volatile temporary controller file stored in RAM (not valid in project)"),
        ("Robot", 16, "Robot program"),
        ("RobotBasic", 17, "Robot basic program"),
        ("TempTextFile", 18, "Temporary Text File (not valid in project)"),
        ("RobotLibrary", 19, "Robot library"),
        ("RobotBasicLibrary", 20, "Robot basic library"),
        ("Recipe", 21, "Recipe data"),
        ("Alarms", 22, "Alarm data"),
        ("RealtimeBASICLibrary", 23, "Real-time basic library"),
        ("EncryptedRealtimeBasicLibrary", 24, "Encrypted real-time basic library"),
        ("EncryptedIecProgram", 25, "Encrypted IEC program"),
        ("EncryptedIecLibrary", 26, "Encrypted IEC library"),
        ("__Size", 27, "Not a file type. Used to size the FileType enumeration."),
    ]),
    Enumeration("FileFlags", "IntFlag",
                "Flags related to files and programs in internal storage on the Velocore", [
        ("NONE", 0, "No flags are set"),
        ("Editable", 1, "If set file is editable on the controller"),
        ("Autorun", 2, "If set program can be auto-run"),
    ]),
    Enumeration("ConnectMode", "IntEnum", "Mode for CONNECT command", [
        ("MPOS", 0, "Measured position (MPOS) is followed by connected axis"),
        ("DPOS", 1, "Demand position (DPOS) is followed by connected axis"),
    ]),
    Enumeration("PSwitchMode", "IntFlag", "Flags PSWITCH command in single/cyclic mode", [
        ("NONE", 0, "No flags are set"),
        ("Invert", 2,
         "If set - set position should be bigger than reset position\n"
         " If not set - set position should be less than reset position"),
        ("DPOS", 4, "If set DPOS is used\n If not set MPOS is used"),
        ("Mask", 6, "Mask of allowed bits"),
    ]),
    Enumeration("PSwitchMultiMode", "IntFlag", "Flags PSWITCH command in multi/sequence mode", [
        ("NONE", 0, "No flags are set"),
        ("DPOS", 4, "If set DPOS is used\n If not set MPOS is used"),
        ("TimerMode", 16, "If set timer mode\n If not set set and reset positions mode"),
        ("NegativeDirection", 32, "If set negative direction\n If not set positive direction"),
        ("ZOut", 64, "If set Z output mode\n If not set digital output mode"),
        ("Mask", 116, "Mask of allowed bits"),
    ]),
    Enumeration("CamBoxLinkOptions", "IntFlag", "Link options in CamBox command", [
        ("NONE", 0, "No flags are set"),
        ("LinkMark", 1,
         "link commences exactly when registration event MARK occurs on link axis"),
        ("LinkAbsolute", 2, "link commences at an absolute position on link axis"),
        ("LinkRepeat", 4,
         "CAMBOX repeats automatically and bi-directionally when this bit is set."),
        ("LinkPattern", 8,
         "PATTERN mode. Advanced use of CAMBOX: allows multiple scale values to be used"),
        ("LinkPositiveMove", 32, "Link is only active during a positive move on the link axis"),
        ("LinkForceStart", 128,
         "Forces the profile to start at a defined point in the link_dist"),
        ("LinkMarkB", 256,
         "link commences exactly when registration event MARKB occurs on link axis"),
        ("LinkR_Mark", 512,
         "link commences exactly when registration event R_MARK occurs on link axis."),
        ("LinkThreshold", 16384, "Link is active during positive movement from a threshold."),
    ]),
    Enumeration("AxisType", "IntEnum",
                "Enumeration of known axis types used with ATYPE axis parameter",
                _listed(_AXIS_TYPES, docs=_AXIS_TYPE_DOCS)),
    Enumeration("AxisMode", "IntFlag",
                "Enumeration of axis mode flags used with AXIS_MODE axis parameter", _flags((
        "NOT_USED_1",
        "ALLOW_CONNECT_MOVES_IN_LIMIT",
        "DIRECTION_MODE_3D",
        "CANCEL_ADDAX_ON_LIMIT",
        "DISABLE_LOOKAHEAD",
        "NOT_USED_2",
        "USE_NON_SIGNEXTENDED_ANALOGUE_FEEDBACK",
        "NOT_USED_3",
        "SOFTWARE_LIMIT_USES_DPOS",
        "DISABLE_FE_ACCUMULATION_DURING_MOVE",
        "USE_FASTDEC_WHEN_CANCELLING_ZKT_JOG",
        "DELAY_POSITION_EVALUATION_TO_LOAD_TIME",
        "DIRECTION_SHORTEST",
        "MONITOR_FE",
        "OVERRIDE_FE_LIMITS",
        "DUAL_AXIS_AVERAGE_POS",
        "INVERT_AXIS_DIRECTION",
        "CANCEL_MTYPE_ON_MASTER_IF_ADDAX_HITS_LIM",
    ))),
    Enumeration("CornerMode", "IntFlag",
                "Enumeration of corner mode flags used with CORNER_MODE axis parameter", [
        ("NONE", 0, None),
        ("RESERVED", 1, None),
        ("AUTO_SPEED_CONTROL", 2, None),
        ("CORNER_STATE_MACHINE", 4, None),
        ("AUTO_RADIUS_SPEED_CONTROL", 8, None),
        ("AUTO_RADIUS_SPEED_CONTROL_CENTRIPETAL_MODE", 16, None),
        ("AUTO_RADIUS_SPEED_CONTROL_CENTRIPETAL_MODE_USE_ACCEL", 32, None),
        ("AUTO_BLEND_MODE_0_USING_CORNER_RADIUS", 64, None),
        ("AUTO_BLEND_MODE_1_USING_CORNER_RADIUS", 128, None),
    ]),
    Enumeration("CornerState", "IntFlag",
                "Enumeration of corner state flags used with CORNER_STATE axis parameter", [
        ("NONE", 0, None),
        ("HELD", 1, None),
        ("LOAD", 2, None),
        ("LOAD_ZERO_SPEED", 4, None),
    ]),
    Enumeration("MotionType", "IntEnum",
                "Motion types returned by MTYPE and NTYPE axis parameters",
                _listed(_MOTION_TYPES, docs=_MOTION_TYPE_DOCS)),
    Enumeration("AxisStatus", "IntFlag", "",
                [("NONE", 0, None)]
                + [(name, 1 << bit, doc) for name, bit, doc in _AXIS_STATUS]),
    Enumeration("RobotStatus", "IntFlag", "", _flags((
        "WORLD_FS_LIMIT",
        "WORLD_RS_LIMIT",
        "ROBOT_FS_LIMIT",
        "ROBOT_RS_LIMIT",
        "TCP_FS_LIMIT",
        "TCP_RS_LIMIT",
        "FE_WARNING",
        "FE_EXCEEDS_LIMIT",
        "WRIST_SINGULARITY",
        "ALIGNMENT_SINGULARITY",
        "ELBOW_SINGULARITY",
        "MAX_SPEED_LIMIT",
        "COLLIDED",
        "NOT_IN_POS",
        "ELBOW_CLOSED_SINGULARITY",
        "DISALLOW_JOG",
    ))),
    Enumeration("SyncControl", "IntEnum", "", [
        ("WAITING_TO_START", -1, None),
        ("NO_SYNC", 0, None),
        ("STARTING_SYNC", 1, None),
        ("PERFORMING_SYNC", 2, None),
        ("SYNCHRONISED", 3, None),
        ("STOPPING_SYNC", 4, None),
        ("STARTING_INTERP_MOVE", 5, None),
        ("PERFORMING_INTERP_MOVE", 6, None),
        ("STARTING_RESYNC", 10, None),
        ("PERFORMING_RESYNC", 11, None),
        ("STARTING_RESYNC_TO_USERFRAME", 20, None),
        ("PERFORMING_RESYNC_TO_USERFRAME", 21, None),
    ]),
    Enumeration("RegistMode", "IntEnum", "", [
        ("Cancel", 0, "Cancel any previous registration commands"),
        ("ZAMarkRising", 1, "Z Mark rising into REG_POS"),
        ("ZAMarkFalling", 2, "Z Mark falling into REG_POS"),
        ("RAInputRising", 3, "RA input rising into REG_POS"),
        ("RAInputFalling", 4, "RA input falling into REG_POS"),
        ("RAInputRising_ZBMarkRising", 6,
         "RA input rising into REG_POS and Z Mark rising into REG_POSB"),
        ("RAInputRising_ZBMarkFalling", 7,
         "RA input rising into REG_POS and Z Mark falling into REG_POSB"),
        ("RAInputFalling_ZBMarkRising", 8,
         "RA input falling into REG_POS and Z Mark rising into REG_POSB"),
        ("RAInputFalling_ZBMarkFalling", 9,
         "RA input falling into REG_POS and Z Mark falling into REG_POSB"),
        ("RAInputRising_RBInputRising", 10,
         "RA input rising into REG_POS and RB input rising into REG_POSB"),
        ("RAInputRising_RBInputFalling", 11,
         "RA input rising into REG_POS and RB input falling into REG_POSB"),
        ("RAInputFalling_RBInputRising", 12,
         "RA input falling into REG_POS and RB input rising into REG_POSB"),
        ("RAInputFalling_RBInputFalling", 13,
         "RA input falling into REG_POS and RB input falling into REG_POSB"),
        ("ZBMarkRising", 14, "Z Mark rising into REG_POSB"),
        ("ZBMarkFalling", 15, "Z Mark falling into REG_POSB"),
        ("RBInputRising", 16, "RB input rising into REG_POSB"),
        ("RBInputFalling", 17, "RB input falling into REG_POSB"),
        ("HardwareRegistration", 20,
         "Replacement mode for 1..16 with additional configuration options"),
        ("TimeInterpolatedRegistration", 21, "Time interpolated registration"),
        ("MultiChannelRegistration", 22, "Replacement for modes 32..39 and 64..71"),
        ("EnableFilter", 23,
         "This mode assigns a 2.4 microseconds minimum pulse width to the axis. "
         "This affects any REGIST mode that is used."),
        ("DisableFilter", 24,
         "This mode assigns a 0.15 microseconds minimum pulse width to the axis (default). "
         "This affects any REGIST mode that is used."),
        ("InsideOpenCloseWindow", 256,
         "Position must be inside OPEN_WIN .. CLOSE_WIN. To be combined with modes 1..17"),
        ("OutsideOpenCloseWindow", 768,
         "Position must be outside OPEN_WIN .. CLOSE_WIN. To be combined with modes 1..17"),
    ]),
    Enumeration("RegistEdge", "IntEnum", "", [
        ("Rising", 0, None),
        ("Falling", 1, None),
    ]),
    Enumeration("RegistWindow", "IntEnum", "", [
        ("No", 0, None),
        ("InsideOpenCloseWin", 1, None),
        ("OutsideOpenCloseWin", 2, None),
        ("VirtualInputHigh", 3, None),
        ("VirtualInputLow", 4, None),
    ]),
    Enumeration("ProcessStatus", "IntEnum", "The execution state of the process", [
        ("Stopped", 0, "No program assigned to the process. not called by scheduler"),
        ("Ready", 1, "Program assigned and being processed by the scheduler"),
        ("Stepping", 2, "Step through the program (one command) and return to Paused"),
        ("Paused", 3, "A program executing halted"),
        ("Pausing", 4, "Program about to be paused"),
        ("Aborted", 5, "A request has been made for the program to stop"),
        ("Suspend", 6, "Request to suspend program"),
        ("Suspended", 7, "Program is suspended"),
        ("Sleeping", 8, "Program is sleeping"),
    ]),
    Enumeration("FileExistsFlags", "IntEnum", "Enumeration of results of IS_FILE/IS_PROG command", [
        ("NoFile", 0, "File or program does not exist on Velocore"),
        ("HasFileNotOpen", -1, "File or program exists and is not open"),
        ("HasFileOpenForReading", -2, "File or program exists and is open for reading"),
        ("HasFileOpenForWriting", -3, "File or program exists and is open for writing"),
        ("HasFileOpenForReadingAndWriting", -4,
         "File or program exists and is open for reading and writing"),
    ]),
)
