#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

// The registration order of the operation methods, one call per run.
void bind_operations(ConnectionClass &cls) {
    bind_settings(cls);                // SetTcpHostName ... CloseConnection
    bind_motion_commands(cls);         // Ex ... PSwitchMulti
    bind_commands(cls);                // Execute, ExecuteWithResponse
    bind_linear_moves(cls);            // SetAxisBase ... MoveAbsSpMulti
    bind_interpolated_moves(cls);      // MoveCirc ... SetMotionSp
    bind_memory_values(cls);           // SetTableValue ... GetMultiVrValues
    bind_input_inversion(cls);         // SetInvertIN, GetInvertIN
    bind_rapid_stop(cls);              // RapidStop
    bind_dir(cls);                     // Dir
    bind_vr_strings(cls);              // SetVrString, GetVrString
    bind_io(cls);                      // GetAIn ... SetDOut32
    bind_programs(cls);                // StopProgram ... FileExists
    bind_superimposed(cls);            // AddDac ... AddAx
    bind_clear_variables(cls);         // ClearVariables
    bind_frame_groups(cls);            // DeleteFrameGroup ... GetFrameGroup
    bind_ethercat(cls);                // Ethercat_StartNetwork ... Ethercat_CoWriteAxis_Value
    bind_file_transfer(cls);           // UploadFile ... Select
    bind_links_cams_registration(cls); // BacklashDisable ... Regist
    bind_param_blocks(cls);            // ParamBlockDefineVr ... ParamBlockFetchAllProgVar
    bind_param_block_values(cls);      // ParamBlockGetProgDoubleValue ... ParamBlockGetProgStrValue
    bind_param_block_io(cls);          // ParamBlockFetchChangedIO ... ParamBlockFetchAllIO
    bind_vr_bits(cls);                 // SetVrBit ... GetVrBit
    bind_processes(cls);               // Halt, GetProcessList
    bind_scope(cls);                   // ScopeOff ... Trigger
    bind_parameters_by_name(cls);      // GetSystemParameterDoubleValue ... SetPortParameterBoolValue
    bind_load_project(cls);            // LoadProject
    bind_system_parameters(cls);       // GetSystemParameter_AIN0 ... GetSystemParameter_PROCNUMBER
    bind_axis_parameters(cls);         // GetAxisParameter_ACCEL ... SetAxisParameter_ROBOT_FE_RANGE
    bind_process_slot_parameters(cls); // GetProcessParameter_PROC_STATUS ... SetSlotParameter_SERIAL_NUMBER
}

} // namespace Vorn::Zentara::Python
