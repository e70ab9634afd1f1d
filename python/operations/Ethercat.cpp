// EtherCAT and CoE.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

using namespace Shared;
using Frame::general;
// The forms of one name are separate operations.
using Frame::overload;

namespace {

// The docstrings; a `_VR` twin shares its plain twin's.
constexpr const char *kStartNetwork =
    "Initialise EtherCAT network, and put it onto operational mode. See Vorn BASIC help for more details.";
// Each of these is a plain C string handed to pybind11 as the method's docstring. A name
// registered several times gets the docstring of each registration.
constexpr const char *kStopNetwork =
    "Closedown the EtherCAT network.";
// Shared by Ethercat_CheckSlaveOnline_VR and Ethercat_CheckSlaveOnline, which are separate
// operations under separate Python names.
constexpr const char *kCheckSlaveOnline =
    "Check whether given slave is online. See Vorn BASIC help for more details.";
constexpr const char *kCheckNumberOfSlaves =
    "Determine the number of slaves on the bus. See Vorn BASIC help for more details.";
constexpr const char *kGetSlaveAddress =
    "Determine the configured address of the slave identified by its position on the network. See Vorn BASIC help for more details.";
constexpr const char *kGetSlaveAxis =
    "Determine the axis of the slave identified by its position on the network. See Vorn BASIC help for more details.";
// The curly quotes are non-ASCII bytes in the literal; Python reads a docstring as UTF-8, so they
// display correctly only while the source is compiled with UTF-8 string literals.
constexpr const char *kSetState =
    "This function controls the EtherCAT State Machine (ESM).\n It requests the master change to given EtherCAT ‘state’, and hence changes all slaves to the same state. When a change to a higher state is made, the EtherCAT network will progress to the new state through the in-between states to allow correct starting of the network. See Vorn BASIC help for more details.";
constexpr const char *kGetState =
    "Gets the present state of the EtherCAT running on the defined slot. See Vorn BASIC help for more details.";
constexpr const char *kSetSlaveEscRegister =
    "Low-level write to the slave's ESC registers, addressing method used is auto-increment addressing. See Vorn BASIC help for more details.";
constexpr const char *kGetSlaveEscRegister =
    "Low-level read from the slave's ESC registers, addressing method used is auto-increment addressing. See Vorn BASIC help for more details.";
// The embedded "\n " sequences break the text into lines when the docstring is shown; the leading
// space after each break is part of the text.
constexpr const char *kSetStatusMaskAndTriggerPattern =
    "This command enables the user to define a CoE Statusword (0x6041:00) mask and trigger pattern for raising the controller AXISSTATUS ‘Remote Drive Status word Error’ flag (bit 26.)\n The mask defines which bits within the CoE status word are relevant, and the trigger pattern defines the state of these bits(0 or 1) which will trigger the controller AXISSTATUS flag.\n If it is necessary to reset the watchdog(master enable) when this AXISISTATUS flag is set then the axis ERRORMASK must be set accordingly.\n The slave mask and pattern can be set and modified from preop to operational state of the network(after the configured addresses have been assigned.) It must be reset if the network is restarted.\n The slave must support the CoE statusword(0x6041:00) within the PDO cyclic data.\n If the Mask is zero the controller will not execute any runtime check of the CoE statusword.\n If the watchdog must be cleared to OFF when the ‘remote drive statusword error’ flag is raised then bit 26 of the axis ERRORMASK parameter must be set.\n See Vorn BASIC help for more details.";
constexpr const char *kGetStatusMaskAndTriggerPattern =
    "This command enables the user to display and check the mask and trigger pattern values set (if any) for a given slave.\n See Vorn BASIC help for more details.";
constexpr const char *kDisplayNetworkConfig =
    "Displays the network configuration to the command line terminal in Stagewright. See Vorn BASIC help for more details.";
// Shared by the _VR form and the plain form of Ethercat_SetDistrClockMaster.
constexpr const char *kSetDistrClockMaster =
    "Set the EtherCAT master to enable the first DC enabled node to be the Distributed Clocks master. As this requires the Vorn Velocore to synchronise to the external DC master, it does not function on T431, QK9R-ECAT or QK306(X) as these have FPGA based fixed timing hardware for the EtherCAT port.\n The function returns TRUE / FALSE depending upon whether the operation was successful.\n This command must be run before the EtherCAT network is started.\n See Vorn BASIC help for more details.";
constexpr const char *kSetEmergencyMsgControl =
    "Set the response of the master to an emergency telegram transmitted by a slave node. This function enables the user to determine whether emergency messages should trigger a system error alarm and cause the WDOG to be dropped.\n See Vorn BASIC help for more details.";
constexpr const char *kGetEmergencyMsgControl =
    "Get the current value; indicating the response of the master to an emergency telegram transmitted by a slave node.\n See Vorn BASIC help for more details.";
// Used only by Ethercat_CoRead; Ethercat_CoReadAxis has its own, which adds the line about the
// device's manual.
constexpr const char *kCoRead =
    "This function gets a CANopen-over-EtherCAT (CoE) object from the remote drive or I/O device. The object’s index and sub-index are used to request a value and that value is either placed in the VR or is displayed in the Stagewright terminal if the VR number is set to -1.\n See Vorn BASIC help for more details.";
constexpr const char *kCoWriteVr =
    "This function sets a CANopen-over-EtherCAT (CoE) object in the remote drive or I/O device. The object’s index and sub-index are used to write a value to that object. The value comes from a VR.\n Use this function for integer values.\n Refer to the remote device’s manual for a list of available objects.\n See Vorn BASIC help for more details.";
constexpr const char *kCoWriteInteger =
    "This function sets a CANopen-over-EtherCAT (CoE) object in the remote drive or I/O device. The object’s index and sub-index are used to write a value to that object.\n Use this function for integer values.\n Refer to the remote device’s manual for a list of available objects.\n See Vorn BASIC help for more details.";
constexpr const char *kCoWriteFloat =
    "This function sets a CANopen-over-EtherCAT (CoE) object in the remote drive or I/O device. The object’s index and sub-index are used to write a value to that object.\n Use this function for floating-point values.\n Refer to the remote device’s manual for a list of available objects.\n See Vorn BASIC help for more details.";
constexpr const char *kCoReadAxis =
    "This function gets a CANopen-over-EtherCAT (CoE) object from the remote drive or I/O device. The object’s index and sub-index are used to request a value and that value is either placed in the VR or is displayed in the Stagewright terminal if the VR number is set to -1.\n Refer to the remote device’s manual for a list of available objects.\n See Vorn BASIC help for more details.";
constexpr const char *kCoWriteAxisVr =
    "This function sets a CANopen-over-EtherCAT (CoE) object in the remote drive or I/O device. The object’s index and sub-index are used to write a value to that object. The value comes from a VR.\n Refer to the remote device’s manual for a list of available objects.\n See Vorn BASIC help for more details.";
// A macro rather than a constexpr pointer, so that string-literal concatenation can append the
// default-timeout note at compile time in kSendResetSequenceDefault.
#define VZN_RESET_SEQUENCE_DOC \
    "Reset a slave error. This function runs the error reset sequence on the drive control word. DRIVE_CONTROLWORD bit 8 is toggled high then low. This will instruct the drive to reset any errors in the drive where the cause of the error has been removed.\n See Vorn BASIC help for more details."
// The common tail of both Sync0 docstrings, joined to each head by literal concatenation.
#define VZN_SYNC0_DOC_TAIL \
    "\n The default start time is 1 second(1000000 microseconds).Add or subtract the required offset in microseconds.For example 1000150 is an offset of 150 microseconds and 999930 is an offset of -70 microseconds.The offset must not exceed ±50 % of the servo period.\n The function returns TRUE / FALSE depending upon whether the operation was successful.\n This command must be run before the EtherCAT network is started.\n  See Vorn BASIC help for more details."
// The docstring of the full form, which passes every argument itself.
constexpr const char *kSendResetSequence = VZN_RESET_SEQUENCE_DOC;
// The shorter forms pass no timeout at all; the default they name is the
// connection's to apply.
constexpr const char *kSendResetSequenceDefault = VZN_RESET_SEQUENCE_DOC "\n\nDefault timeout is 100 ms";
// Literal concatenation: the head sentence and VZN_SYNC0_DOC_TAIL become one string at compile
// time.
constexpr const char *kSetSync0StartTimeVr =
    "Set the network default Sync0 start time offset. The offset value is from the given VR." VZN_SYNC0_DOC_TAIL;
// The same tail with the head for the form that takes the offset value directly.
constexpr const char *kSetSync0StartTime =
    "Set the network default Sync0 start time offset. If offset value is directly provided as a parameter."
    VZN_SYNC0_DOC_TAIL;
#undef VZN_RESET_SEQUENCE_DOC
#undef VZN_SYNC0_DOC_TAIL

} // namespace

// Several names below are registered more than once. pybind11 keeps those registrations as
// overloads of one method and tries them in registration order, first all of them without implicit
// conversion and then all of them with it, so the order of registrations decides which form wins
// when more than one could take the arguments.
void bind_ethercat(ConnectionClass &cls) {
    // The longest form first. The three forms differ in arity, so each call matches by its
    // argument count. No parameter list ends in a non-const pointer, so every form returns None on
    // success. An EthercatStartOption value beyond its type's width does not match.
    Frame::def(cls, "Ethercat_StartNetwork",
               general<overload<int32_t, EthercatStartOption, uint32_t>(&IConnection::Ethercat_StartNetwork)>(), kStartNetwork);
    // The two-argument form calls the IConnection overload that takes only the slot-level integer
    // and the option.
    Frame::def(cls, "Ethercat_StartNetwork", general<overload<int32_t, EthercatStartOption>(&IConnection::Ethercat_StartNetwork)>(),
               kStartNetwork);
    // The one-argument form leaves everything else to the IConnection overload taking a single
    // int32_t.
    Frame::def(cls, "Ethercat_StartNetwork", general<overload<int32_t>(&IConnection::Ethercat_StartNetwork)>(), kStartNetwork);
    // A single operation with no other forms, so its address is taken directly.
    Frame::def(cls, "Ethercat_StopNetwork", general<&IConnection::Ethercat_StopNetwork>(), kStopNetwork);
    // The _VR and plain forms are distinct IConnection operations, each with its own parameter
    // list, exposed under distinct Python names; only the docstring is shared.
    Frame::def(cls, "Ethercat_CheckSlaveOnline_VR", general<&IConnection::Ethercat_CheckSlaveOnline_VR>(), kCheckSlaveOnline);
    Frame::def(cls, "Ethercat_CheckSlaveOnline", general<&IConnection::Ethercat_CheckSlaveOnline>(), kCheckSlaveOnline);
    Frame::def(cls, "Ethercat_CheckNumberOfSlaves_VR", general<&IConnection::Ethercat_CheckNumberOfSlaves_VR>(),
               kCheckNumberOfSlaves);
    Frame::def(cls, "Ethercat_CheckNumberOfSlaves", general<&IConnection::Ethercat_CheckNumberOfSlaves>(), kCheckNumberOfSlaves);
    Frame::def(cls, "Ethercat_GetSlaveAddress_VR", general<&IConnection::Ethercat_GetSlaveAddress_VR>(), kGetSlaveAddress);
    Frame::def(cls, "Ethercat_GetSlaveAddress", general<&IConnection::Ethercat_GetSlaveAddress>(), kGetSlaveAddress);
    Frame::def(cls, "Ethercat_GetSlaveAxis_VR", general<&IConnection::Ethercat_GetSlaveAxis_VR>(), kGetSlaveAxis);
    Frame::def(cls, "Ethercat_GetSlaveAxis", general<&IConnection::Ethercat_GetSlaveAxis>(), kGetSlaveAxis);
    // Ethercat_SetState has one form; there is no _VR twin for setting the state.
    Frame::def(cls, "Ethercat_SetState", general<&IConnection::Ethercat_SetState>(), kSetState);
    Frame::def(cls, "Ethercat_GetState_VR", general<&IConnection::Ethercat_GetState_VR>(), kGetState);
    Frame::def(cls, "Ethercat_GetState", general<&IConnection::Ethercat_GetState>(), kGetState);
    // The Set and Get ESC register operations are each registered once, with their own docstrings.
    Frame::def(cls, "Ethercat_SetSlave_ESC_Register", general<&IConnection::Ethercat_SetSlave_ESC_Register>(),
               kSetSlaveEscRegister);
    Frame::def(cls, "Ethercat_GetSlave_ESC_Register", general<&IConnection::Ethercat_GetSlave_ESC_Register>(),
               kGetSlaveEscRegister);
    // The full form, with the longer docstring only; the shorter forms below carry the
    // default-timeout note.
    Frame::def(cls, "Ethercat_SendResetSequence",
               general<overload<int32_t, uint32_t, uint32_t>(&IConnection::Ethercat_SendResetSequence)>(), kSendResetSequence);
    // Neither shorter form supplies the omitted arguments here: the IConnection overload selected
    // by its parameter list provides them.
    Frame::def(cls, "Ethercat_SendResetSequence", general<overload<int32_t, uint32_t>(&IConnection::Ethercat_SendResetSequence)>(),
               kSendResetSequenceDefault);
    // Distinct in arity from the two above, so a single argument always selects this form.
    Frame::def(cls, "Ethercat_SendResetSequence", general<overload<int32_t>(&IConnection::Ethercat_SendResetSequence)>(),
               kSendResetSequenceDefault);
    // The _VR form of the setter, sharing its docstring with the plain form that follows.
    Frame::def(cls, "Ethercat_SetStatusMaskAndTriggerPattern_VR",
               general<&IConnection::Ethercat_SetStatusMaskAndTriggerPattern_VR>(), kSetStatusMaskAndTriggerPattern);
    Frame::def(cls, "Ethercat_SetStatusMaskAndTriggerPattern", general<&IConnection::Ethercat_SetStatusMaskAndTriggerPattern>(),
               kSetStatusMaskAndTriggerPattern);
    Frame::def(cls, "Ethercat_GetStatusMaskAndTriggerPattern_VR",
               general<&IConnection::Ethercat_GetStatusMaskAndTriggerPattern_VR>(), kGetStatusMaskAndTriggerPattern);
    // The mask and the pattern the operation wrote are returned, as a tuple.
    Frame::def(cls, "Ethercat_GetStatusMaskAndTriggerPattern", general<&IConnection::Ethercat_GetStatusMaskAndTriggerPattern>(),
               kGetStatusMaskAndTriggerPattern);
    // One form only; any text goes wherever the operation sends it, and nothing is returned to
    // Python beyond what its parameters yield.
    Frame::def(cls, "Ethercat_DisplayNetworkConfig", general<&IConnection::Ethercat_DisplayNetworkConfig>(),
               kDisplayNetworkConfig);
    // Each _VR form shares the docstring text of its plain twin except for Sync0, whose two
    // docstrings differ in the head sentence.
    Frame::def(cls, "Ethercat_SetSync0StartTime_VR", general<&IConnection::Ethercat_SetSync0StartTime_VR>(),
               kSetSync0StartTimeVr);
    Frame::def(cls, "Ethercat_SetSync0StartTime", general<&IConnection::Ethercat_SetSync0StartTime>(), kSetSync0StartTime);
    Frame::def(cls, "Ethercat_SetDistrClockMaster_VR", general<&IConnection::Ethercat_SetDistrClockMaster_VR>(),
               kSetDistrClockMaster);
    Frame::def(cls, "Ethercat_SetDistrClockMaster", general<&IConnection::Ethercat_SetDistrClockMaster>(), kSetDistrClockMaster);
    // The setter has no _VR twin; the getter below has both forms.
    Frame::def(cls, "Ethercat_SetEmergencyMsgControl", general<&IConnection::Ethercat_SetEmergencyMsgControl>(),
               kSetEmergencyMsgControl);
    Frame::def(cls, "Ethercat_GetEmergencyMsgControl_VR", general<&IConnection::Ethercat_GetEmergencyMsgControl_VR>(),
               kGetEmergencyMsgControl);
    Frame::def(cls, "Ethercat_GetEmergencyMsgControl", general<&IConnection::Ethercat_GetEmergencyMsgControl>(),
               kGetEmergencyMsgControl);
    // A single form; what it returns follows from the operation's parameters.
    Frame::def(cls, "Ethercat_CoRead", general<&IConnection::Ethercat_CoRead>(), kCoRead);
    Frame::def(cls, "Ethercat_CoWrite_VR", general<&IConnection::Ethercat_CoWrite_VR>(), kCoWriteVr);
    // The int64 form first: an int takes it, a float or an int beyond int64
    // the double form.
    Frame::def(cls, "Ethercat_CoWrite_Value",
               general<overload<int32_t, int32_t, uint16_t, uint8_t, Co_ObjectType, int64_t>(
                &IConnection::Ethercat_CoWrite_Value)>(),
               kCoWriteInteger);
    // Reached by a float, or by an int that the int64 form refuses as out of range. In the first
    // pass the int64 form's integer conversion never takes a float, and in the second it refuses
    // floating-point numbers outright, so a float is never truncated into the integer form.
    Frame::def(cls, "Ethercat_CoWrite_Value",
               general<overload<int32_t, int32_t, uint16_t, uint8_t, Co_ObjectType, double>(
                &IConnection::Ethercat_CoWrite_Value)>(),
               kCoWriteFloat);
    // The axis forms drop the leading int32_t of the slave forms and otherwise mirror them.
    Frame::def(cls, "Ethercat_CoReadAxis", general<&IConnection::Ethercat_CoReadAxis>(), kCoReadAxis);
    Frame::def(cls, "Ethercat_CoWriteAxis_VR", general<&IConnection::Ethercat_CoWriteAxis_VR>(), kCoWriteAxisVr);
    // Same order as for Ethercat_CoWrite_Value: the int64 form first, so an int reaches it before
    // the double form is tried.
    Frame::def(cls, "Ethercat_CoWriteAxis_Value",
               general<overload<int32_t, uint16_t, uint8_t, Co_ObjectType, int64_t>(&IConnection::Ethercat_CoWriteAxis_Value)>(),
               kCoWriteInteger);
    // The double form, reached by floats and by ints beyond int64.
    Frame::def(cls, "Ethercat_CoWriteAxis_Value",
               general<overload<int32_t, uint16_t, uint8_t, Co_ObjectType, double>(&IConnection::Ethercat_CoWriteAxis_Value)>(),
               kCoWriteFloat);
}

} // namespace Vorn::Zentara::Python
