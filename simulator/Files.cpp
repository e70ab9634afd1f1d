// Programs, files, processes and projects.

#include "simulator/Files.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <thread>
#include <tuple>
#include <type_traits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "simulator/Connection.h"

namespace Vorn::Zentara::StandIn {

// ---- CRC16 ---------------------------------------------------------------------

namespace {

// Lookup table for a CRC16 computed most significant bit first. Entry b is what the register holds
// after byte b is shifted through its top eight times, so crc16 can handle a whole byte per lookup
// instead of one bit at a time. The lambda is constexpr, so the table is built at compile time.
constexpr std::array<uint16_t, 256> kCrcTable = [] {
    std::array<uint16_t, 256> table{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint16_t crc = static_cast<uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit) {
            // Each step shifts one bit out of the top; when that bit was set, the polynomial is
            // XORed into what remains.
            crc = (crc & 0x8000) != 0 ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
        }
        table[byte] = crc;
    }
    return table;
}();

} // namespace

// Starts from all ones, reflects neither the input nor the output, and applies no final XOR. Both
// GetRemoteFileCRC and GetLocalFileCRC use it, so the same bytes held remotely and locally give
// the same value.
uint16_t crc16(std::string_view bytes) {
    uint16_t crc = 0xFFFF;
    for (unsigned char c : bytes) {
        // The top byte of the register, XORed with the next input byte, picks the table entry,
        // which is XORed with the low byte moved up. The shift promotes to int, and the cast drops
        // the bits pushed above 16.
        crc = static_cast<uint16_t>((crc << 8) ^ kCrcTable[((crc >> 8) ^ c) & 0xFF]);
    }
    return crc;
}

// ---- the store -----------------------------------------------------------------

ErrorCode FilesModel::put(std::string_view name, std::string data, FileType type) {
    // An empty name is refused before the lock is taken.
    if (name.empty()) {
        return ErrorCode::ControllerError_FILE_ERROR__INVALID_FILENAME;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_files.find(name);
    if (it == m_files.end()) {
        it = m_files.emplace(std::string(name), File{}).first;
    }
    // Replaces the whole record, so a re-uploaded file takes the new type and its compiled size
    // drops back to 0. The selection is left alone.
    it->second = File{std::move(data), type, 0};
    return ErrorCode::NoError;
}

// The text is copied out under the lock, so later puts do not change what the caller got.
ErrorCode FilesModel::get(std::string_view name, std::string &data) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_files.find(name);
    if (it == m_files.end()) {
        return ErrorCode::ControllerError_FILE_ERROR__FILE_NOT_FOUND;
    }
    data = it->second.data;
    return ErrorCode::NoError;
}

bool FilesModel::exists(std::string_view name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_files.find(name) != m_files.end();
}

// The checks run in a fixed order. A missing name reports FILE_NOT_FOUND first. A running program
// is then refused even when only its compiled code would be cleared.
ErrorCode FilesModel::remove(std::string_view name, bool compiledCodeOnly) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_files.find(name);
    if (it == m_files.end()) {
        return ErrorCode::ControllerError_FILE_ERROR__FILE_NOT_FOUND;
    }
    if (runningLocked(name)) {
        return ErrorCode::ControllerError_PROGRAMS_RUNNING;
    }
    if (compiledCodeOnly) {
        // Keeps the source, the entry and any selection, and only marks the file as not compiled.
        it->second.compiledSize = 0;
        return ErrorCode::NoError;
    }
    // Keeps m_selected naming either an existing file or nothing.
    if (m_selected == name) {
        m_selected.clear();
    }
    m_files.erase(it);
    return ErrorCode::NoError;
}

// Nothing is removed while any process holds a program, so the store is never left partly cleared.
ErrorCode FilesModel::removeAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (anyRunningLocked()) {
        return ErrorCode::ControllerError_PROGRAMS_RUNNING;
    }
    m_files.clear();
    m_selected.clear();
    return ErrorCode::NoError;
}

// Selection is refused while any program runs, not only the one being selected.
ErrorCode FilesModel::select(std::string_view name, FileType type) {
    if (name.empty()) {
        return ErrorCode::ControllerError_FILE_ERROR__INVALID_FILENAME;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (anyRunningLocked()) {
        return ErrorCode::ControllerError_PROGRAMS_RUNNING;
    }
    auto it = m_files.find(name);
    if (it != m_files.end() && it->second.type != type) {
        return ErrorCode::ControllerError_CANNOT_SPECIFY_PROGRAM_TYPE_FOR_AN_EXISTING_PROGRAM;
    }
    if (it == m_files.end()) {
        // Selecting an unknown name creates an empty file of the requested type.
        m_files.emplace(std::string(name), File{std::string(), type, 0});
    }
    // Moving the selection to another file marks the previous one as compiled at its full size.
    // For example, selecting "A" (10 bytes) and then "B" gives "A" a compiled size of 10.
    // Selecting the same name again changes nothing.
    if (auto previous = m_files.find(m_selected); previous != m_files.end() && m_selected != name) {
        previous->second.compiledSize = static_cast<uint32_t>(previous->second.data.size());
    }
    m_selected = name;
    return ErrorCode::NoError;
}

// Returns a copy taken under the lock, so report can run callbacks without the lock and a callback
// may call back into the model.
std::vector<std::pair<FileInfo, std::string>> FilesModel::list() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::pair<FileInfo, std::string>> all;
    all.reserve(m_files.size());
    for (const auto &[name, file] : m_files) {
        // Every entry gets -1 and Editable; entries come in the map's order.
        FileInfo info{file.type, static_cast<uint32_t>(file.data.size()), file.compiledSize, -1, FileFlags::Editable};
        all.emplace_back(info, name);
    }
    return all;
}

// ---- processes -------------------------------------------------------------------

bool FilesModel::runningLocked(std::string_view program) const {
    // The caller must already hold m_mutex. A free process has an empty program name.
    return std::any_of(m_processes.begin(), m_processes.end(), [&](const Process &p) { return p.program == program; });
}

// The caller must already hold m_mutex; any non-empty program name counts as running.
bool FilesModel::anyRunningLocked() const {
    return std::any_of(m_processes.begin(), m_processes.end(), [](const Process &p) { return !p.program.empty(); });
}

// The program must exist. run never checks whether it already runs elsewhere, so one program can
// occupy several processes.
ErrorCode FilesModel::run(std::string_view program, std::optional<int32_t> process) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto file = m_files.find(program);
    if (file == m_files.end()) {
        return ErrorCode::ControllerError_PROGRAM_NOT_FOUND;
    }
    Process *slot = nullptr;
    if (process) {
        // An explicit process number must be below kProcesses and its slot must be free.
        if (*process < 0 || *process >= kProcesses) {
            return ErrorCode::ControllerError_PARAMETER_OUT_OF_RANGE;
        }
        slot = &m_processes[*process];
        if (!slot->program.empty()) {
            return ErrorCode::ControllerError_PROCESS_ALREADY_SELECTED;
        }
    } else {
        // Without a number, the lowest free slot is taken.
        auto free = std::find_if(m_processes.begin(), m_processes.end(), [](const Process &p) { return p.program.empty(); });
        if (free == m_processes.end()) {
            return ErrorCode::ControllerError_NO_PROCESS_AVAILABLE;
        }
        slot = &*free;
    }
    // Running compiles it.
    file->second.compiledSize = static_cast<uint32_t>(file->second.data.size());
    slot->program = program;
    // processes() measures the elapsed time from this moment.
    slot->started = std::chrono::steady_clock::now();
    return ErrorCode::NoError;
}

// With a process number, only that slot is freed, and only if it runs exactly this program.
// Without one, every slot running it is freed. For example, "A" in slots 0 and 2 frees both and
// returns NoError.
ErrorCode FilesModel::stop(std::string_view program, std::optional<int32_t> process) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (process) {
        if (*process < 0 || *process >= kProcesses) {
            return ErrorCode::ControllerError_PARAMETER_OUT_OF_RANGE;
        }
        Process &p = m_processes[*process];
        if (p.program != program) {
            return ErrorCode::ControllerError_PROGRAM_NOT_RUNNING_ON_THIS_PROCESS;
        }
        p.program.clear();
        return ErrorCode::NoError;
    }
    bool stopped = false;
    for (Process &p : m_processes) {
        if (p.program == program) {
            p.program.clear();
            stopped = true;
        }
    }
    return stopped ? ErrorCode::NoError : ErrorCode::ControllerError_PROGRAM_NOT_RUNNING;
}

// Frees every slot and leaves the files untouched. It reports nothing, even when nothing ran.
void FilesModel::halt() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Process &p : m_processes) {
        p.program.clear();
    }
}

// Free slots are skipped. The slot index is the process number, and the elapsed time in
// milliseconds is counted from run; 1 and 0.0 are fixed.
std::vector<std::pair<ProcessInfo, std::string>> FilesModel::processes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::pair<ProcessInfo, std::string>> all;
    for (int32_t i = 0; i < kProcesses; ++i) {
        const Process &p = m_processes[i];
        if (p.program.empty()) {
            continue;
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - p.started).count();
        all.emplace_back(ProcessInfo{i, statusOf(p), 1, static_cast<uint64_t>(ms), 0.0}, p.program);
    }
    return all;
}

ProcessStatus FilesModel::status(int32_t process) const {
    if (process < 0 || process >= kProcesses) {
        // A number out of range answers Stopped without taking the lock.
        return ProcessStatus::Stopped;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    return statusOf(m_processes[process]);
}

// ---- kept callbacks ----------------------------------------------------------------

void FilesModel::keep(std::function<void()> call) {
    // The node is made outside the lock; splicing moves no element.
    std::list<std::function<void()>> node;
    node.push_back(std::move(call));
    std::lock_guard<std::mutex> lock(m_mutex);
    // Appending at the end means kept callbacks later run in the order they were kept.
    m_kept.splice(m_kept.end(), node);
}

// The swap takes every kept callback and leaves m_kept empty. Callbacks kept while these run
// therefore wait for the next batch, and they run without the lock, so they may call back into the
// model.
size_t FilesModel::runKept(bool call) {
    std::list<std::function<void()>> taken;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        taken.swap(m_kept);
    }
    const size_t n = taken.size();
    // Runs on a separate thread but joins before returning, so capturing `taken` by reference
    // stays valid. With call false the callbacks are dropped without being called. Either way they
    // are destroyed on that thread.
    std::thread([&taken, call] {
        if (call) {
            for (const auto &f : taken) {
                try {
                    f();
                } catch (...) {
                    // Nobody is waiting for the answer any more.
                }
            }
        }
        taken.clear();
    }).join();
    return n;
}

size_t FilesModel::kept() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_kept.size();
}

// ---- operations ----------------------------------------------------------------

namespace {

// Puts errno into the low bits of _SystemError, so a failed open with ENOENT returns _SystemError
// carrying ENOENT's value.
ErrorCode systemError(int error) {
    return static_cast<ErrorCode>(static_cast<uint64_t>(ErrorCode::_SystemError) | static_cast<uint32_t>(error));
}

// A path for the platform: a text with a zero byte inside names no file.
std::optional<std::string> pathOf(std::string_view text) {
    // c_str() would stop at the first zero byte, so such a name would open a shorter, different
    // path.
    if (text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(text);
}

// Owns one descriptor and closes it on destruction unless close() already ran and set it to -1.
// Copying is deleted, so a descriptor is closed at most once.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    // Closing can report a failed write.
    int close() { return ::close(std::exchange(m_fd, -1)); }

private:
    int m_fd;
};

// A file's size travels as a uint32: a larger one is refused.
ErrorCode readLocal(std::string_view name, std::string &data) {
    // An embedded zero byte gives BadArgument rather than a system error.
    const auto path = pathOf(name);
    if (!path) {
        return ErrorCode::BadArgument;
    }
    Fd fd(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return systemError(errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        return systemError(errno);
    }
    // An early refusal based on the size fstat reports.
    if (static_cast<uint64_t>(st.st_size) > UINT32_MAX) {
        return ErrorCode::CapacityExceeded;
    }
    // Cleared only after open and fstat succeed; a read error later leaves partial data.
    data.clear();
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), block, sizeof block);
        if (n < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR) {
                continue;
            }
            return systemError(errno);
        }
        if (n == 0) {
            break;
        }
        // Checked again while reading, because reading continues until end of file whatever
        // st_size said.
        if (data.size() + static_cast<size_t>(n) > UINT32_MAX) {
            return ErrorCode::CapacityExceeded;
        }
        data.append(block, static_cast<size_t>(n));
    }
    return ErrorCode::NoError;
}

ErrorCode writeLocal(std::string_view name, std::string_view data) {
    const auto path = pathOf(name);
    if (!path) {
        return ErrorCode::BadArgument;
    }
    // Creates or truncates the file; the mode 0666 is still narrowed by the process umask.
    Fd fd(::open(path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        return systemError(errno);
    }
    // Loops because write may take fewer bytes than offered.
    while (!data.empty()) {
        const ssize_t n = ::write(fd.get(), data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return systemError(errno);
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    if (fd.close() != 0) {
        return systemError(errno);
    }
    return ErrorCode::NoError;
}

// What a kept callback is called with later: texts copied.
template <typename T>
using KeptArg = std::conditional_t<std::is_same_v<std::remove_cvref_t<T>, std::string_view>, std::string,
                                   std::remove_cvref_t<T>>;

// Runs `work`, which reports through the callback it is given, and brings
// the reports to `callback` where the test asked: on this thread, on a
// thread of the stand-in's own (what it throws is thrown here), or later
// (work runs now against a recorder whose bool answers are true, and the
// callback is kept to hear the same reports).
template <typename R, typename... A, typename Work>
ErrorCode deliver(FilesModel &files, std::function<R(A...)> &callback, Work work) {
    using Fn = std::function<R(A...)>;
    // With no callback the mode is always Caller, so no thread is started and nothing is kept.
    const auto mode = callback ? files.delivery() : FilesModel::Delivery::Caller;
    // work runs on a new thread that is joined before returning. An exception is caught there and
    // rethrown on the calling thread.
    if (mode == FilesModel::Delivery::OwnThread) {
        ErrorCode code = ErrorCode::NoError;
        std::exception_ptr failure;
        std::thread([&] {
            try {
                code = work(static_cast<const Fn &>(callback));
            } catch (...) {
                failure = std::current_exception();
            }
        }).join();
        if (failure) {
            std::rethrow_exception(failure);
        }
        return code;
    }
    if (mode == FilesModel::Delivery::Keep) {
        // The recorder copies the arguments, turning string_view into string, because the viewed
        // text may be gone by the time the kept callback runs.
        std::vector<std::tuple<KeptArg<A>...>> calls;
        const Fn recorder = [&calls](A... args) -> R {
            calls.emplace_back(args...);
            if constexpr (!std::is_void_v<R>) {
                // Answering true lets work carry on as if the callback agreed, so LoadProject runs
                // every step now.
                return true;
            }
        };
        // work and its changes to the model happen now; only the callback's reports are deferred.
        const ErrorCode code = work(recorder);
        // The caller's callback is moved into the kept call, leaving the caller's object empty.
        files.keep([fn = std::move(callback), calls = std::move(calls)] {
            for (const auto &args : calls) {
                std::apply(fn, args);
            }
        });
        return code;
    }
    // Caller mode: reports reach the callback on this thread during the call.
    return work(static_cast<const Fn &>(callback));
}

using Progress = std::function<void(const ProgressInfo &)>;

// Start, a Progress per block, `commit`, Finish.
template <typename Commit>
ErrorCode transfer(const Progress &progress, uint32_t total, Commit commit) {
    // With no progress function nothing is reported, but the transfer still commits.
    auto report = [&](uint32_t at, ProgressEvent evt) {
        if (progress) {
            progress(ProgressInfo{total, at, evt});
        }
    };
    report(0, ProgressEvent::Start);
    for (uint32_t at = 0; at < total;) {
        // The last step may be short. A total of two and a half blocks reports one block, two
        // blocks, then the total. A total of 0 gives no Progress events, only Start and Finish.
        at += std::min(FilesModel::kProgressBlock, total - at);
        report(at, ProgressEvent::Progress);
    }
    // Commits only after every Progress report. A failed commit returns its error and Finish is
    // never sent.
    if (ErrorCode e = commit(); e != ErrorCode::NoError) {
        return e;
    }
    report(total, ProgressEvent::Finish);
    return ErrorCode::NoError;
}

} // namespace


namespace {

// A listing: one call per entry, a record and its name.
template <typename Record>
ErrorCode report(FilesModel &files, std::function<void(const Record &, std::string_view)> &callback,
                 const std::vector<std::pair<Record, std::string>> &entries) {
    // Caller mode may pass an empty function, so fn is checked before each call.
    return deliver(files, callback, [&](const auto &fn) {
        for (const auto &[record, name] : entries) {
            if (fn) {
                fn(record, name);
            }
        }
        return ErrorCode::NoError;
    });
}

} // namespace

ErrorCode Connection::Dir(std::function<void(const FileInfo &, std::string_view)> &&callback) {
    VZN_ENTER_HERE(callback);
    // The listing is taken before delivery, so the callback sees the store as it was when Dir was
    // called.
    return report(files, callback, files.list());
}

ErrorCode Connection::StopProgram(std::string_view program) {
    VZN_ENTER("StopProgram/1", program);
    // Without a process number, every process running this program is stopped.
    return files.stop(program, std::nullopt);
}
ErrorCode Connection::StopProgram(std::string_view program, int32_t process) {
    VZN_ENTER("StopProgram/2", program, process);
    return files.stop(program, process);
}
ErrorCode Connection::RunProgram(std::string_view program) {
    VZN_ENTER("RunProgram/1", program);
    // Without a process number, the program goes to the lowest free process.
    return files.run(program, std::nullopt);
}
ErrorCode Connection::RunProgram(std::string_view program, int32_t process) {
    VZN_ENTER("RunProgram/2", program, process);
    return files.run(program, process);
}

// The CRC is written only when the file exists in the store.
ErrorCode Connection::GetRemoteFileCRC(std::string_view file, uint16_t *crc) {
    VZN_ENTER_HERE(file);
    std::string data;
    if (ErrorCode e = files.get(file, data); e != ErrorCode::NoError) {
        return e;
    }
    *crc = crc16(data);
    return ErrorCode::NoError;
}

// The file is read through readLocal, so platform failures come back as system errors.
ErrorCode Connection::GetLocalFileCRC(std::string_view file, bool option, uint16_t *crc) {
    VZN_ENTER_HERE(file, option);
    std::string data;
    if (ErrorCode e = readLocal(file, data); e != ErrorCode::NoError) {
        return e;
    }
    *crc = crc16(data);
    return ErrorCode::NoError;
}

ErrorCode Connection::FileExists(std::string_view file, FileExistsFlags *exists) {
    VZN_ENTER_HERE(file);
    *exists = files.exists(file) ? FileExistsFlags::HasFileNotOpen : FileExistsFlags::NoFile;
    return ErrorCode::NoError;
}

ErrorCode Connection::UploadFile(std::string_view localFile, std::string_view remoteFile, FileType type,
                                 FileTransferOption option, Progress &&progress) {
    VZN_ENTER_HERE(localFile, remoteFile, type, option, progress);
    // An empty remote name is reported before the local file is read.
    if (remoteFile.empty()) {
        return ErrorCode::ControllerError_FILE_ERROR__INVALID_FILENAME;
    }
    std::string data;
    if (ErrorCode e = readLocal(localFile, data); e != ErrorCode::NoError) {
        return e;
    }
    // readLocal refuses anything above UINT32_MAX, so the cast keeps the full size.
    const auto total = static_cast<uint32_t>(data.size());
    return deliver(files, progress, [&](const Progress &fn) {
        // The data reaches the store only in the commit, after every Progress report. In Keep mode
        // it is stored now while the reports are replayed later.
        return transfer(fn, total, [&] { return files.put(remoteFile, std::move(data), type); });
    });
}

ErrorCode Connection::DownloadFile(std::string_view remoteFile, std::string_view localFile, Progress &&progress) {
    VZN_ENTER_HERE(remoteFile, localFile, progress);
    std::string data;
    // A missing remote file returns FILE_NOT_FOUND before any Progress event.
    if (ErrorCode e = files.get(remoteFile, data); e != ErrorCode::NoError) {
        return e;
    }
    const auto total = static_cast<uint32_t>(data.size());
    return deliver(files, progress, [&](const Progress &fn) {
        // The local file is written only after all Progress reports; a write error means no Finish
        // is sent.
        return transfer(fn, total, [&] { return writeLocal(localFile, data); });
    });
}

ErrorCode Connection::Delete(std::string_view remoteFile, bool compiledCodeOnly) {
    VZN_ENTER_HERE(remoteFile, compiledCodeOnly);
    return files.remove(remoteFile, compiledCodeOnly);
}

ErrorCode Connection::New(std::string_view name) {
    VZN_ENTER_HERE(name);
    // "ALL" and "TABLE" are handled by name, so a stored file with either name cannot be deleted
    // through New.
    if (name == "ALL") {
        return files.removeAll();
    }
    if (name == "TABLE") {
        // Clears the table area of memory; this never fails.
        memory.clear(MemoryModel::Area::Table);
        return ErrorCode::NoError;
    }
    // Any other name deletes the whole file, not only its compiled code.
    return files.remove(name, false);
}

ErrorCode Connection::Select(std::string_view program, FileType type) {
    VZN_ENTER_HERE(program, type);
    return files.select(program, type);
}

ErrorCode Connection::Halt() {
    VZN_ENTER_HERE();
    // Always succeeds, whether or not anything ran.
    files.halt();
    return ErrorCode::NoError;
}

ErrorCode Connection::GetProcessList(std::function<void(const ProcessInfo &, std::string_view)> &&callback) {
    VZN_ENTER_HERE(callback);
    // The process list is taken before delivery, so the callback sees the processes as they were
    // at call time.
    return report(files, callback, files.processes());
}

ErrorCode Connection::LoadProject(std::string_view project, std::function<bool(std::string_view)> &&callback) {
    VZN_ENTER_HERE(project, callback);
    const std::string loading = "Loading " + std::string(project);
    return deliver(files, callback, [&](const auto &fn) {
        // Each step goes ahead unless the callback answers false.
        auto ask = [&](std::string_view text) { return !fn || fn(text); };
        // An Abort leaves earlier steps done. A false answer at "Deleting files" returns after the
        // programs have already been halted.
        if (!ask(loading)) {
            return ErrorCode::Abort;
        }
        if (!ask("Stopping programs")) {
            return ErrorCode::Abort;
        }
        // Halting first lets removeAll pass its running check unless a program is started in
        // between.
        files.halt();
        if (!ask("Deleting files")) {
            return ErrorCode::Abort;
        }
        return files.removeAll();
    });
}

} // namespace Vorn::Zentara::StandIn

// ---- controls for tests --------------------------------------------------------------

using namespace Vorn::Zentara::StandIn;


// Where the newest connection calls its callbacks from now on: 0 on the
// calling thread, 1 on a thread of its own during the call, 2 kept for
// vzn_sim_files_run_kept. 0 when there is no live connection.
VZN_SIM_API int vzn_sim_files_delivery(int mode) {
    Connection *c = newestConnection();
    // A mode outside 0 to 2 changes nothing and returns 0.
    if (c == nullptr || mode < 0 || mode > 2) {
        return 0;
    }
    c->files.setDelivery(static_cast<FilesModel::Delivery>(mode));
    return 1;
}
// Calls (call != 0) and drops the kept callbacks on a thread of the stand-in's
// own; how many there were.
VZN_SIM_API int vzn_sim_files_run_kept(int call) {
    // Returns 0 when there is no connection, otherwise the number of callbacks taken.
    Connection *c = newestConnection();
    return c != nullptr ? static_cast<int>(c->files.runKept(call != 0)) : 0;
}
VZN_SIM_API int vzn_sim_files_kept() {
    // Returns 0 when there is no connection, otherwise the number of callbacks waiting.
    Connection *c = newestConnection();
    return c != nullptr ? static_cast<int>(c->files.kept()) : 0;
}
