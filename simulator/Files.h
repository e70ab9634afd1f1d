#pragma once

// The files, programs and processes of one connection.
//
// Remote files live in memory only, in a map keyed by their names exactly as
// given (any bytes, case counts). A remote name is never a path: it never
// reaches the local file system. The local names of UploadFile, DownloadFile
// and GetLocalFileCRC are paths, used as the caller gives them; a download
// opens its local file only once the remote file is known to exist.
//
// CRC16 (GetRemoteFileCRC, GetLocalFileCRC, crc16 below): CRC-16/CCITT-FALSE,
// polynomial 0x1021, initial value 0xFFFF, each byte taken most significant
// bit first, no reflection of input or result, no final XOR. The CRC of the
// nine bytes "123456789" is 0x29B1. It covers the file's bytes as stored; the
// bool of GetLocalFileCRC changes nothing.
//
// Dir reports every file in name order with autorun_process -1 and
// FileFlags::Editable; its compiled_size is 0 until the program runs or Select
// compiles it (Delete with compiledCodeOnly makes it 0 again).
//
// A transfer reports Start (current_pos 0), then Progress after each block of
// kProgressBlock bytes (the last one may be shorter), then Finish
// (current_pos = total_length). An upload stores the file, and a download
// writes the local file, after the last Progress and before Finish; a
// callback that throws before that leaves both sides as they were.
//
// Programs run on kProcesses processes: RunProgram takes the lowest free
// process unless given one, StopProgram stops the processes running the
// program (or the one given), Halt stops all. A running program reports
// ProcessStatus::Ready. Select makes a missing program (an empty one of the
// given type) and compiles the previously selected one; it is refused while
// programs run and for an existing program of another type. New takes "ALL"
// (every file) and "TABLE" (TABLE memory) besides a file name. A running
// program cannot be deleted.
//
// LoadProject asks its callback before each step (the texts "Loading "
// followed by the project's name, "Stopping programs", "Deleting files"); a
// false answer stops it there with ErrorCode::Abort. It stops every program
// and deletes every file.
//
// Callbacks are never called, copied or destroyed while the model's mutex is
// held: what they report is taken out under the lock first.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

// CRC-16/CCITT-FALSE (above) of `bytes`.
uint16_t crc16(std::string_view bytes);

class FilesModel {
public:
    static constexpr int32_t kProcesses = 16;
    static constexpr uint32_t kProgressBlock = 1024;

    // ---- the store
    // Adds or replaces a file.
    Shared::ErrorCode put(std::string_view name, std::string data, Shared::FileType type);
    Shared::ErrorCode get(std::string_view name, std::string &data) const;
    bool exists(std::string_view name) const;
    // The file, or only its compiled code.
    Shared::ErrorCode remove(std::string_view name, bool compiledCodeOnly);
    Shared::ErrorCode removeAll();
    Shared::ErrorCode select(std::string_view name, Shared::FileType type);
    // Every file with its name, in name order.
    std::vector<std::pair<Shared::FileInfo, std::string>> list() const;

    // ---- processes
    Shared::ErrorCode run(std::string_view program, std::optional<int32_t> process);
    Shared::ErrorCode stop(std::string_view program, std::optional<int32_t> process);
    void halt();
    // Every running process with its program's name, in process order.
    std::vector<std::pair<Shared::ProcessInfo, std::string>> processes() const;
    // A process's status as processes() reports it; Stopped for a process
    // that runs nothing or that the controller does not have.
    Shared::ProcessStatus status(int32_t process) const;

    // ---- where callbacks are called (set by tests)
    enum class Delivery {
        Caller,    // on the calling thread, during the call
        OwnThread, // on a thread of the stand-in's own, during the call
        Keep,      // kept, and called (or not) and dropped later by runKept
    };
    Delivery delivery() const { return m_delivery.load(); }
    void setDelivery(Delivery d) { m_delivery.store(d); }
    void keep(std::function<void()> call);
    // Calls (if asked) and then drops every kept callback, on a thread of the
    // stand-in's own; waits for it. Returns how many there were.
    size_t runKept(bool call);
    size_t kept() const;

private:
    struct File {
        std::string data;
        Shared::FileType type;
        uint32_t compiledSize = 0;
    };
    struct Process {
        std::string program; // empty: free
        std::chrono::steady_clock::time_point started;
    };

    static Shared::ProcessStatus statusOf(const Process &p) {
        return p.program.empty() ? Shared::ProcessStatus::Stopped : Shared::ProcessStatus::Ready;
    }
    bool runningLocked(std::string_view program) const;
    bool anyRunningLocked() const;

    mutable std::mutex m_mutex;
    std::map<std::string, File, std::less<>> m_files;
    std::string m_selected;
    std::array<Process, kProcesses> m_processes;
    std::atomic<Delivery> m_delivery{Delivery::Caller};
    std::list<std::function<void()>> m_kept;
};

} // namespace Vorn::Zentara::StandIn
