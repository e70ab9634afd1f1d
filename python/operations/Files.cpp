// Programs, files, processes and projects.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

using namespace Shared;
using Frame::general;

void bind_dir(ConnectionClass &cls) {
    Frame::def(cls, "Dir", general<&IConnection::Dir>(),
               "Function returns the list of programs and files in internal memory of the Velocore");
}

// Here the shorter form of each overloaded name comes first.
void bind_programs(ConnectionClass &cls) {
    // py::overload_cast names the form by its exact parameter list, as Frame::overload does; this
    // works only because neither StopProgram form has output parameters that would have to be
    // listed too.
    Frame::def(cls, "StopProgram", general<py::overload_cast<std::string_view>(&IConnection::StopProgram)>(),
               "Stops a program at its current line.");
    // One argument selects the form above and two select this one, since the forms differ in
    // arity.
    Frame::def(cls, "StopProgram", general<py::overload_cast<std::string_view, int32_t>(&IConnection::StopProgram)>(),
               "Stops a program at its current line.");
    Frame::def(cls, "RunProgram", general<py::overload_cast<std::string_view>(&IConnection::RunProgram)>(),
               "Runs a program.");
    // The second RunProgram form, chosen by its extra int32_t argument.
    Frame::def(cls, "RunProgram", general<py::overload_cast<std::string_view, int32_t>(&IConnection::RunProgram)>(),
               "Runs a program");
    // The remote and local CRC operations are separate methods, not overloads of one name.
    Frame::def(cls, "GetRemoteFileCRC", general<&IConnection::GetRemoteFileCRC>(),
               "Get CRC16 of a file or program on Velocore.");
    Frame::def(cls, "GetLocalFileCRC", general<&IConnection::GetLocalFileCRC>(), "Get CRC16 of a local file.");
    Frame::def(cls, "FileExists", general<&IConnection::FileExists>(), "Check if file or program exists on Velocore");
}

void bind_file_transfer(ConnectionClass &cls) {
    Frame::def(cls, "UploadFile", general<&IConnection::UploadFile>(), "Uploads a file to the Velocore.");
    Frame::def(cls, "DownloadFile", general<&IConnection::DownloadFile>(), "Downloads a file from the Velocore.");
    // The only method in these files with named arguments: remote_file and compiled_code_only can
    // be passed by keyword, and the second defaults to False, so one argument suffices. The
    // py::arg list must match the method's Python arguments in number, or the binding does not
    // compile.
    Frame::def(cls, "Delete", general<&IConnection::Delete>(), "Deletes a file on the Velocore.", py::arg("remote_file"),
               py::arg("compiled_code_only") = false);
    // New and Delete are separate operations; neither calls the other here.
    Frame::def(cls, "New", general<&IConnection::New>(), "Deletes a file, all files or the TABLE data the Velocore.");
    Frame::def(cls, "Select", general<&IConnection::Select>(),
               "Makes the named program the currently selected program on the Velocore, if the named program does not "
               "exist then it makes a program of that name.\n The selected program cannot be changed when programs are "
               "running. When a program is selected any previously selected program is compiled.\n When program_type "
               "is specified is to make a program of that name and type, it cannot be possible to change the type of "
               "an existing program.");
}

void bind_processes(ConnectionClass &cls) {
    // Like every method here, Halt releases the interpreter lock for its operation, so other
    // Python threads keep running while it waits on the connection.
    Frame::def(cls, "Halt", general<&IConnection::Halt>(), "Halts execution of all running programs.");
    Frame::def(cls, "GetProcessList", general<&IConnection::GetProcessList>(),
               "Function returns the list of processes on the Velocore");
}

// Released around a possibly long operation too; a connection being released meanwhile waits for
// it, since the call counts as in flight.
void bind_load_project(ConnectionClass &cls) {
    Frame::def(cls, "LoadProject", general<&IConnection::LoadProject>(),
               "Loads a Stagewright project on the Velocore. All the running programs and motion are stopped. All the "
               "existing content on the Velocore is deleted.");
}

} // namespace Vorn::Zentara::Python
