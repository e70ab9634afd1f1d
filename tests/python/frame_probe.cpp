// A test-only extension that drives the operation-method frame through every
// kind of parameter and result, before the connection methods that need them
// exist. Its operations have the shapes of real ones and journal what they
// receive; the enumerations, records and the exception come from
// Vorn_Zentara, imported first.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <format>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include <pybind11/pybind11.h>

#include "python/operations/Frame.h"
#include "shared/Enums.h"
#include "shared/Records.h"

namespace {

namespace py = pybind11;
using namespace Vorn::Zentara::Shared;
using Vorn::Zentara::Python::InFlight;
using Vorn::Zentara::Python::PyVornConnectionException;
namespace Frame = Vorn::Zentara::Python::Frame;

// ---- the interface ---------------------------------------------------------

class IProbe {
public:
    virtual ErrorCode Widths(int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t) = 0;
    virtual ErrorCode Scalars(double value, bool flag) = 0;
    // A pointer-and-count pair then a plain argument; it is registered with names for pos and axis
    // only, so from Python the count is no argument of its own and axis defaults to -1.
    virtual ErrorCode MoveAbsMulti(const double *pos, uint32_t count, int32_t axis) = 0;
    virtual ErrorCode SetMultiAxisBase(const int32_t *axes, uint32_t count) = 0;
    virtual ErrorCode ReadUInt32(const uint32_t *values, uint32_t count) = 0;
    virtual ErrorCode ReadUInt64(const uint64_t *values, uint32_t count) = 0;
    virtual ErrorCode GetMultiVrValues(uint32_t first, uint32_t count, double *data) = 0;
    virtual ErrorCode FillDoubles(double *data, uint32_t count) = 0;
    virtual ErrorCode SumList(const std::vector<int32_t> &values, double *sum) = 0;
    // start and axes are references used both ways: their values on entry are journaled, then
    // replaced.
    virtual ErrorCode GetFrameGroup(uint32_t group, uint32_t &start, std::vector<int32_t> &axes) = 0;
    virtual ErrorCode Texts(const std::string_view *texts, uint32_t count) = 0;
    virtual ErrorCode Ranges(const Range *ranges, uint32_t count) = 0;
    virtual ErrorCode ZText(const char *text) = 0;
    virtual ErrorCode TextIn(std::string_view text) = 0;
    virtual ErrorCode TextOut(std::string_view *text) = 0;
    virtual ErrorCode OwnedText(std::string *text) = 0;
    virtual ErrorCode Connect(ConnectMode mode) = 0;
    virtual ErrorCode PSwitch(PSwitchMode mode) = 0;
    virtual ErrorCode GetFileType(FileType *type) = 0;
    virtual ErrorCode GetVersion(VersionInfo *version) = 0;
    virtual ErrorCode GetCount(uint32_t *count) = 0;
    // The callable arrives as an rvalue std::function; n is the number of calls and fromOwnThread
    // picks the thread that makes them.
    virtual ErrorCode ListFiles(std::function<void(const FileInfo &)> &&callback, int32_t n, bool fromOwnThread) = 0;
    virtual ErrorCode AskBool(std::function<bool(int32_t)> &&callback, bool *answer) = 0;
    // Waits on the process-wide gate until vzn_probe_release or the time limit.
    virtual ErrorCode Block() = 0;

    // Overloads, in registration order: one axis, a Range of axes, listed
    // axes, Range records of axes; each as an array form and a list form.
    virtual ErrorCode ParamBlockFetchChangedAxisParam(int32_t block, int32_t axis, double *values, uint32_t count,
                                                      uint64_t *mask) = 0;
    virtual ErrorCode ParamBlockFetchChangedAxisParam(int32_t block, int32_t axis, std::vector<double> &values,
                                                      uint64_t *mask) = 0;
    virtual ErrorCode ParamBlockFetchChangedAxisParam(int32_t block, const Range &axes, double *values,
                                                      uint32_t count, uint64_t *masks) = 0;
    virtual ErrorCode ParamBlockFetchChangedAxisParam(int32_t block, const Range &axes, std::vector<double> &values,
                                                      std::vector<uint64_t> &masks) = 0;
    virtual ErrorCode ParamBlockFetchChangedAxisParam(int32_t block, const int32_t *axes, uint32_t axisCount,
                                                      double *values, uint32_t count, uint64_t *masks) = 0;
    virtual ErrorCode ParamBlockFetchChangedAxisParam(int32_t block, const std::vector<int32_t> &axes,
                                                      std::vector<double> &values, std::vector<uint64_t> &masks) = 0;
    virtual ErrorCode ParamBlockFetchChangedAxisParam(int32_t block, const Range *ranges, uint32_t rangeCount,
                                                      double *values, uint32_t count, uint64_t *masks) = 0;
    virtual ErrorCode ParamBlockFetchChangedAxisParam(int32_t block, const std::vector<Range> &ranges,
                                                      std::vector<double> &values, std::vector<uint64_t> &masks) = 0;
    virtual ErrorCode ParamBlockDefineAxis(const std::string_view *names, uint32_t count, int32_t *block) = 0;
    virtual ErrorCode ParamBlockDefineAxis(const std::vector<std::string_view> &names, int32_t *block) = 0;
    virtual ErrorCode ParamBlockDefineIO(const Range *ranges, uint32_t count, int32_t *block) = 0;
    virtual ErrorCode ParamBlockDefineIO(const std::vector<Range> &ranges, int32_t *block) = 0;
    virtual ErrorCode ParamBlockFetchAllIO(int32_t block, bool all, std::vector<uint64_t> &values) = 0;
    virtual ErrorCode ParamBlockFetchAllIO(int32_t block, bool all, uint64_t *values, uint32_t count) = 0;
    virtual ErrorCode ScopeOn() = 0;
    virtual ErrorCode ScopeOn(uint32_t period) = 0;
    virtual ErrorCode ScopeOn(uint32_t period, uint32_t first, uint32_t last, const std::string_view *params,
                              uint32_t count) = 0;
    // Text buffers.
    virtual ErrorCode ParamBlockGetProgStrValue(int32_t block, uint32_t index, char *buffer, uint32_t &size) = 0;
    // size is in and out: the buffer's capacity on entry, the length the whole text needs on
    // return.
    virtual ErrorCode GetSystemParameterStringValue(std::string_view name, char *buffer, uint32_t &size) = 0;
    virtual ErrorCode CopyText(char *buffer, uint32_t &size, int32_t *used) = 0;
    // Counts of both signs; these journal the count alone and never read the
    // array, so that a huge one stays untouched.
    virtual ErrorCode Counted(const int32_t *values, uint32_t count) = 0;
    virtual ErrorCode CountedSigned(const int32_t *values, int32_t count) = 0;

protected:
    // Protected and non-virtual: no IProbe can be deleted through this interface, and ProbeSelf
    // holds its Probe by value and hands out only a plain IProbe pointer.
    ~IProbe() = default;
};

// ---- the blocking operation's gate, reached from C -------------------------
// Released through a plain C function, so a test can open it without the
// binding; the wait is bounded so that a frame that kept the interpreter lock
// makes the test fail rather than hang.

struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false; // since the last release
    // Raised by each release; a Block waits for it to differ from the value it saw on entry, so a
    // release made before that Block entered does not open it.
    uint64_t generation = 0;
};

// One gate for the whole process, shared by every probe and both C functions; a function-local
// static is built once, on first use, even when threads race to it.
Gate &gate() {
    static Gate g;
    return g;
}

constexpr auto kBlockLimit = std::chrono::seconds(10);

// ---- the implementation ----------------------------------------------------

std::string quoted(std::string_view text) {
    std::string out = "'";
    for (unsigned char c : text) {
        // Printable ASCII is kept; every other byte, and the backslash, becomes a two-digit
        // lowercase \xNN escape, so the journal stays one plain line: a, newline, b becomes
        // 'a\x0ab'.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += std::format("\\x{:02x}", c);
        }
    }
    return out + "'";
}

// Joins count elements in brackets with commas and no spaces: a Range as start+count, a
// string_view through quoted, anything else through std::format, whose shortest form prints the
// doubles 1.0 and 2.5 as [1,2.5].
template <typename T>
std::string listed(const T *data, std::size_t count) {
    std::string out = "[";
    for (std::size_t i = 0; i < count; ++i) {
        if constexpr (std::is_same_v<T, Range>) {
            out += (i ? "," : "") + std::format("{}+{}", data[i].start, data[i].count);
        } else if constexpr (std::is_same_v<T, std::string_view>) {
            out += (i ? "," : "") + quoted(data[i]);
        } else {
            out += (i ? "," : "") + std::format("{}", data[i]);
        }
    }
    return out + "]";
}

template <typename T>
std::string listed(const std::vector<T> &v) {
    return listed(v.data(), v.size());
}

// The sum of the ranges' counts: for 0+2 and 5+3 it is 5, the number of masks the range-list
// fetches write.
uint64_t axes_of(const Range *ranges, std::size_t count) {
    uint64_t n = 0;
    for (std::size_t i = 0; i < count; ++i) {
        n += ranges[i].count;
    }
    return n;
}

// Implements each IProbe operation by journaling its arguments as one text line and writing fixed,
// recognisable outputs; switches set from Python change those outputs and whether they are
// written.
class Probe final : public IProbe {
public:
    // Returned by value under the lock, so Python gets a snapshot while a worker thread or a
    // blocked call may still journal.
    std::vector<std::string> journal() {
        std::lock_guard lock(m_mutex);
        return m_journal;
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_journal.clear();
    }
    // The raw code is cast straight to ErrorCode and kept for one call only; done() hands it out
    // and resets it.
    void failNext(uint64_t code) {
        std::lock_guard lock(m_mutex);
        m_failNext = static_cast<ErrorCode>(code);
    }
    void setSilent(bool silent) { m_silent = silent; }
    void setFill(bool fill) { m_fill = fill; }
    void setText(std::string text) { m_text = std::move(text); }
    // The raw value is kept as given, so GetFileType can hand back a number that is no named
    // FileType; the record ListFiles passes out takes the same value.
    void setFileType(int32_t raw) {
        m_fileType = raw;
        m_file.type = static_cast<FileType>(raw);
    }
    // Where the last array operation found its data: the caller's memory or
    // a converted copy.
    uintptr_t lastAddress() const { return m_lastAddress; }

    ErrorCode Widths(int8_t a, uint8_t b, int16_t c, uint16_t d, int32_t e, uint32_t f, int64_t g,
                     uint64_t h) override {
        // std::format prints int8_t and uint8_t as numbers, since only char is formatted as a
        // character, so -1 and 255 appear as such.
        return done(std::format("Widths({},{},{},{},{},{},{},{})", a, b, c, d, e, f, g, h));
    }
    ErrorCode Scalars(double value, bool flag) override { return done(std::format("Scalars({},{})", value, flag)); }
    ErrorCode MoveAbsMulti(const double *pos, uint32_t count, int32_t axis) override {
        seen(pos);
        return done(std::format("MoveAbsMulti({},{},{})", listed(pos, count), count, axis));
    }
    ErrorCode SetMultiAxisBase(const int32_t *axes, uint32_t count) override {
        seen(axes);
        return done(std::format("SetMultiAxisBase({},{})", listed(axes, count), count));
    }
    ErrorCode ReadUInt32(const uint32_t *values, uint32_t count) override {
        seen(values);
        return done(std::format("ReadUInt32({},{})", listed(values, count), count));
    }
    ErrorCode ReadUInt64(const uint64_t *values, uint32_t count) override {
        seen(values);
        return done(std::format("ReadUInt64({},{})", listed(values, count), count));
    }
    // Writes exactly `count` values, trusting the caller as a module would.
    ErrorCode GetMultiVrValues(uint32_t first, uint32_t count, double *data) override {
        seen(data);
        // For first 4 and count 2 this writes 4.5 and 5.5.
        for (uint32_t i = 0; i < count; ++i) {
            data[i] = first + i + 0.5;
        }
        return done(std::format("GetMultiVrValues({},{})", first, count));
    }
    ErrorCode FillDoubles(double *data, uint32_t count) override {
        seen(data);
        for (uint32_t i = 0; i < count; ++i) {
            // Writes 1, 2.5, 4 and on, 1.5 apart.
            data[i] = i * 1.5 + 1;
        }
        return done(std::format("FillDoubles({})", count));
    }
    ErrorCode SumList(const std::vector<int32_t> &values, double *sum) override {
        // When silent, *sum is left as it came in, so a test sees what is returned for an
        // out-value the operation never wrote.
        if (!m_silent) {
            *sum = 0;
            for (int32_t v : values) {
                *sum += v;
            }
        }
        return done(std::format("SumList({})", listed(values.data(), values.size())));
    }
    ErrorCode GetFrameGroup(uint32_t group, uint32_t &start, std::vector<int32_t> &axes) override {
        // The entry values are formatted before they are replaced; group 3 then leaves start at 30
        // and axes as [3,4,-1].
        std::string line = std::format("GetFrameGroup({},{},{})", group, start, listed(axes.data(), axes.size()));
        start = group * 10;
        axes = {static_cast<int32_t>(group), static_cast<int32_t>(group) + 1, -1};
        return done(line);
    }
    ErrorCode Texts(const std::string_view *texts, uint32_t count) override {
        std::string line = "Texts([";
        for (uint32_t i = 0; i < count; ++i) {
            line += (i ? "," : "") + quoted(texts[i]);
        }
        return done(line + std::format("],{})", count));
    }
    ErrorCode Ranges(const Range *ranges, uint32_t count) override {
        std::string line = "Ranges([";
        for (uint32_t i = 0; i < count; ++i) {
            // Journals each range as start+count, the same form listed uses.
            line += std::format("{}{}+{}", i ? "," : "", ranges[i].start, ranges[i].count);
        }
        return done(line + std::format("],{})", count));
    }
    ErrorCode ZText(const char *text) override {
        // A null pointer is journaled as null rather than read.
        return done(std::format("ZText({})", text == nullptr ? std::string("null") : quoted(text)));
    }
    ErrorCode TextIn(std::string_view text) override { return done(std::format("TextIn({})", quoted(text))); }
    ErrorCode TextOut(std::string_view *text) override {
        if (!m_silent) {
            *text = m_text; // the module's own memory, valid after the call
        }
        return done("TextOut()");
    }
    ErrorCode OwnedText(std::string *text) override {
        // Journals the text as received, then appends the configured text: 'ab' on entry with the
        // default text becomes abanswer.
        std::string line = std::format("OwnedText({})", quoted(*text));
        if (!m_silent) {
            *text += m_text;
        }
        return done(line);
    }
    ErrorCode Connect(ConnectMode mode) override {
        // Enumerations are journaled as their numbers, so a value outside the named ones still
        // shows.
        return done(std::format("Connect({})", static_cast<uint32_t>(mode)));
    }
    ErrorCode PSwitch(PSwitchMode mode) override {
        return done(std::format("PSwitch({})", static_cast<uint32_t>(mode)));
    }
    ErrorCode GetFileType(FileType *type) override {
        if (!m_silent) {
            *type = static_cast<FileType>(m_fileType);
        }
        return done("GetFileType()");
    }
    ErrorCode GetVersion(VersionInfo *version) override {
        if (!m_silent) {
            *version = VersionInfo{1, 2, 3, 4};
        }
        return done("GetVersion()");
    }
    ErrorCode GetCount(uint32_t *count) override {
        if (!m_silent) {
            *count = 42;
        }
        return done("GetCount()");
    }
    // Calls back n times, each time with the module's own record; a callable
    // that throws ends the loop and its exception leaves the operation.
    ErrorCode ListFiles(std::function<void(const FileInfo &)> &&callback, int32_t n, bool fromOwnThread) override {
        // The std::function's bool conversion tells an empty callable from a set one.
        std::string line = std::format("ListFiles({},{},{})", callback ? "fn" : "empty", n, fromOwnThread);
        if (!callback) {
            return done(line);
        }
        // Before each call the shared record's size becomes 100 + i; afterwards its size and flags
        // are appended, so two calls add seen=100/F seen=101/F, with F the flags as a number.
        auto run = [&] {
            for (int32_t i = 0; i < n; ++i) {
                m_file.size = 100 + static_cast<uint32_t>(i);
                callback(m_file);
                line += std::format(" seen={}/{}", m_file.size, static_cast<uint32_t>(m_file.flags));
            }
        };
        // A second thread makes the callable run away from the calling thread. An exception
        // leaving a thread's function would end the process, so it is caught there, carried out in
        // an exception_ptr and rethrown here after join.
        if (fromOwnThread) {
            std::exception_ptr error;
            std::thread worker([&] {
                try {
                    run();
                } catch (...) {
                    error = std::current_exception();
                }
            });
            worker.join();
            if (error) {
                // journalLine, not done: a raised call is recorded with the suffix raised and
                // leaves any pending failNext code for the next call.
                journalLine(line + " raised");
                std::rethrow_exception(error);
            }
        } else {
            try {
                run();
            } catch (...) {
                journalLine(line + " raised");
                throw;
            }
        }
        return done(line);
    }
    ErrorCode AskBool(std::function<bool(int32_t)> &&callback, bool *answer) override {
        // An empty callable gets no call and leaves answer unwritten.
        if (!callback) {
            return done("AskBool(empty)");
        }
        *answer = callback(7);
        return done(std::format("AskBool(fn)->{}", *answer));
    }
    // The fetches write `count` values and one mask per selected axis,
    // trusting the caller as a module would; the list forms replace what the
    // lists held with two values per axis and one mask per axis.
    ErrorCode ParamBlockFetchChangedAxisParam(int32_t block, int32_t axis, double *values, uint32_t count,
                                              uint64_t *mask) override {
        return fetched(block, std::format("axis {}", axis), 1, values, count, mask);
    }
    ErrorCode ParamBlockFetchChangedAxisParam(int32_t block, int32_t axis, std::vector<double> &values,
                                              uint64_t *mask) override {
        // fetched with one axis resizes masks to one entry, so masks[0] exists for the single mask
        // copied out.
        std::vector<uint64_t> masks;
        const ErrorCode code = fetched(block, std::format("axis {}", axis), 1, values, masks);
        *mask = masks[0];
        return code;
    }
    ErrorCode ParamBlockFetchChangedAxisParam(int32_t block, const Range &axes, double *values, uint32_t count,
                                              uint64_t *masks) override {
        // A single Range is journaled like a one-element list, [start+count], and its count sets
        // how many masks are written.
        return fetched(block, "range " + listed(&axes, 1), axes.count, values, count, masks);
    }
    ErrorCode ParamBlockFetchChangedAxisParam(int32_t block, const Range &axes, std::vector<double> &values,
                                              std::vector<uint64_t> &masks) override {
        return fetched(block, "range " + listed(&axes, 1), axes.count, values, masks);
    }
    ErrorCode ParamBlockFetchChangedAxisParam(int32_t block, const int32_t *axes, uint32_t axisCount,
                                              double *values, uint32_t count, uint64_t *masks) override {
        // axisCount listed axes, each getting one mask.
        return fetched(block, std::format("axes {},{}", listed(axes, axisCount), axisCount), axisCount, values, count,
                       masks);
    }
    ErrorCode ParamBlockFetchChangedAxisParam(int32_t block, const std::vector<int32_t> &axes,
                                              std::vector<double> &values, std::vector<uint64_t> &masks) override {
        // The list's size is the axis count, and so the mask count.
        return fetched(block, "axes " + listed(axes), axes.size(), values, masks);
    }
    ErrorCode ParamBlockFetchChangedAxisParam(int32_t block, const Range *ranges, uint32_t rangeCount,
                                              double *values, uint32_t count, uint64_t *masks) override {
        return fetched(block, std::format("ranges {},{}", listed(ranges, rangeCount), rangeCount),
                       axes_of(ranges, rangeCount), values, count, masks);
    }
    ErrorCode ParamBlockFetchChangedAxisParam(int32_t block, const std::vector<Range> &ranges,
                                              std::vector<double> &values, std::vector<uint64_t> &masks) override {
        return fetched(block, "ranges " + listed(ranges), axes_of(ranges.data(), ranges.size()), values, masks);
    }
    // Each define overload answers its own block number, 10, 20, 30 or 40, so the result shows
    // which overload a call reached.
    ErrorCode ParamBlockDefineAxis(const std::string_view *names, uint32_t count, int32_t *block) override {
        *block = 10;
        return done(std::format("ParamBlockDefineAxis(array {},{})", listed(names, count), count));
    }
    ErrorCode ParamBlockDefineAxis(const std::vector<std::string_view> &names, int32_t *block) override {
        *block = 20;
        return done(std::format("ParamBlockDefineAxis(list {})", listed(names)));
    }
    ErrorCode ParamBlockDefineIO(const Range *ranges, uint32_t count, int32_t *block) override {
        *block = 30;
        return done(std::format("ParamBlockDefineIO(array {},{})", listed(ranges, count), count));
    }
    ErrorCode ParamBlockDefineIO(const std::vector<Range> &ranges, int32_t *block) override {
        *block = 40;
        return done(std::format("ParamBlockDefineIO(list {})", listed(ranges)));
    }
    // The list form leaves `block` words, whatever the list held.
    ErrorCode ParamBlockFetchAllIO(int32_t block, bool all, std::vector<uint64_t> &values) override {
        std::string line = std::format("ParamBlockFetchAllIO({},{},list {})", block, all, listed(values));
        // For block 3 any list on entry becomes [100,101,102].
        values.resize(static_cast<std::size_t>(block));
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = 100 + i;
        }
        return done(line);
    }
    ErrorCode ParamBlockFetchAllIO(int32_t block, bool all, uint64_t *values, uint32_t count) override {
        seen(values);
        // The array form fills 200 + i instead, so the two forms' results differ.
        for (uint32_t i = 0; i < count; ++i) {
            values[i] = 200 + i;
        }
        return done(std::format("ParamBlockFetchAllIO({},{},array {})", block, all, count));
    }
    ErrorCode ScopeOn() override { return done("ScopeOn()"); }
    ErrorCode ScopeOn(uint32_t period) override { return done(std::format("ScopeOn({})", period)); }
    ErrorCode ScopeOn(uint32_t period, uint32_t first, uint32_t last, const std::string_view *params,
                      uint32_t count) override {
        // The full form journals its name list through quoted, as Texts does.
        return done(std::format("ScopeOn({},{},{},{},{})", period, first, last, listed(params, count), count));
    }
    ErrorCode ParamBlockGetProgStrValue(int32_t block, uint32_t index, char *buffer, uint32_t &size) override {
        // The entry contents and size are captured before copyInto changes both.
        const std::string line =
            std::format("ParamBlockGetProgStrValue({},{},{},{})", block, index, shown(buffer), size);
        copyInto(buffer, size);
        return done(line);
    }
    ErrorCode GetSystemParameterStringValue(std::string_view name, char *buffer, uint32_t &size) override {
        const std::string line =
            std::format("GetSystemParameterStringValue({},{},{})", quoted(name), shown(buffer), size);
        copyInto(buffer, size);
        return done(line);
    }
    ErrorCode CopyText(char *buffer, uint32_t &size, int32_t *used) override {
        // Only CopyText passes copyInto's answer out, through used.
        const std::string line = std::format("CopyText({},{})", shown(buffer), size);
        *used = copyInto(buffer, size);
        return done(line);
    }
    ErrorCode Counted(const int32_t *, uint32_t count) override { return done(std::format("Counted({})", count)); }
    // The signed form lets a negative count reach the journal as it was passed.
    ErrorCode CountedSigned(const int32_t *, int32_t count) override {
        return done(std::format("CountedSigned({})", count));
    }

    ErrorCode Block() override {
        Gate &g = gate();
        std::unique_lock lock(g.mutex);
        // The generation seen at entry is what the wait compares against; reading it under the
        // same lock that sets entered means no release can fall between them.
        const uint64_t generation = g.generation;
        g.entered = true;
        // Wakes vzn_probe_wait_blocked, which waits on the same condition variable for entered.
        g.changed.notify_all();
        // Only a new generation ends the wait, so spurious wake-ups and this call's own notify are
        // absorbed; after kBlockLimit it answers false.
        const bool opened = g.changed.wait_for(lock, kBlockLimit, [&] { return g.generation != generation; });
        // The gate lock is dropped before journaling, so the probe's mutex is never taken while it
        // is held.
        lock.unlock();
        if (!opened) {
            // A timeout is journaled with journalLine, leaving any pending failNext code, and
            // answers Timeout.
            journalLine("Block() timed out");
            return ErrorCode::Timeout;
        }
        return done("Block()");
    }

private:
    // Array forms: count doubles of i + 0.5, and one mask of 100 + i per selected axis; a single
    // axis gets one mask.
    ErrorCode fetched(int32_t block, const std::string &selection, uint64_t axes, double *values, uint32_t count,
                      uint64_t *masks) {
        seen(values);
        for (uint32_t i = 0; i < count; ++i) {
            values[i] = i + 0.5;
        }
        for (uint64_t i = 0; i < axes; ++i) {
            masks[i] = 100 + i;
        }
        return done(std::format("ParamBlockFetchChangedAxisParam({},{},array {})", block, selection, count));
    }
    // List forms: the entry contents are journaled, then values hold two 0.5 entries per axis and
    // masks 100 + i per axis, so range 2+3 gives six 0.5 values and masks [100,101,102].
    ErrorCode fetched(int32_t block, const std::string &selection, uint64_t axes, std::vector<double> &values,
                      std::vector<uint64_t> &masks) {
        std::string line = std::format("ParamBlockFetchChangedAxisParam({},{},list {},{})", block, selection,
                                       listed(values), listed(masks));
        values.assign(static_cast<std::size_t>(axes) * 2, 0.5);
        masks.resize(static_cast<std::size_t>(axes));
        for (std::size_t i = 0; i < masks.size(); ++i) {
            masks[i] = 100 + i;
        }
        return done(line);
    }

    // What a text buffer holds on entry: the frame always terminates it.
    static std::string shown(const char *buffer) { return buffer == nullptr ? "null" : quoted(buffer); }

    // As the core's copy-into-buffer lookups: as much of the text as `size`
    // allows, terminated; `size` becomes what the whole text needs; answers
    // the bytes used or -1 when the text was cut. Filling writes `size`
    // characters and no terminator; silence writes nothing.
    int32_t copyInto(char *buffer, uint32_t &size) {
        if (m_fill) {
            std::memset(buffer, 'x', size);
            return static_cast<int32_t>(size);
        }
        if (m_silent) {
            return 0;
        }
        // With the default text answer, needed is 7: size 4 copies ans and a terminator and
        // answers -1; size 7 or more copies it all and answers 7; size 0 writes nothing and
        // answers -1; size ends as 7 each time.
        const auto needed = static_cast<uint32_t>(m_text.size() + 1);
        int32_t used = -1;
        if (size != 0) {
            // size - 1 is formed only once size is known nonzero, and keeps one byte for the
            // terminator.
            const std::size_t n = std::min<std::size_t>(m_text.size(), size - 1);
            std::memcpy(buffer, m_text.data(), n);
            buffer[n] = '\0';
            used = n == m_text.size() ? static_cast<int32_t>(n + 1) : -1;
        }
        size = needed;
        return used;
    }

    // An atomic store, since lastAddress reads it without the mutex.
    void seen(const void *data) { m_lastAddress = reinterpret_cast<uintptr_t>(data); }
    void journalLine(std::string line) {
        std::lock_guard lock(m_mutex);
        m_journal.push_back(std::move(line));
    }
    // Journals the call, then answers with the failure asked for, if any.
    ErrorCode done(std::string line) {
        // Every call is journaled before its code is taken, so a call answered with an injected
        // failure still appears; the reset makes each failNext hit exactly one later done().
        std::lock_guard lock(m_mutex);
        m_journal.push_back(std::move(line));
        ErrorCode code = m_failNext;
        m_failNext = ErrorCode::NoError;
        return code;
    }

    // Guards the journal and the pending failure code.
    std::mutex m_mutex;
    std::atomic<uintptr_t> m_lastAddress = 0;
    std::vector<std::string> m_journal;
    ErrorCode m_failNext = ErrorCode::NoError;
    bool m_silent = false;
    bool m_fill = false;
    // The text that TextOut, OwnedText and the text buffers give out.
    std::string m_text = "answer";
    int32_t m_fileType = static_cast<int32_t>(FileType::GCode);
    // ListFiles hands this record to the callable, changing only its size.
    FileInfo m_file{FileType::GCode, 100, 50, -1, FileFlags::Editable};
};

// ---- the object the methods are bound on ------------------------------------

class ProbeSelf {
public:
    // m_target starts at the object's own probe; copying is deleted because a copy would keep
    // pointing at the original's probe.
    ProbeSelf() : m_target(&m_probe) {}
    ProbeSelf(const ProbeSelf &) = delete;
    ProbeSelf &operator=(const ProbeSelf &) = delete;

    // After release() every call here throws PyVornConnectionException with ConnectionContext,
    // while the probe and its journal stay reachable.
    IProbe *connection() const {
        if (m_target == nullptr) {
            throw PyVornConnectionException(ErrorCode::ConnectionContext);
        }
        return m_target;
    }
    void release() { m_target = nullptr; }
    Probe &probe() { return m_probe; }
    const std::shared_ptr<InFlight> &inFlight() const { return m_inFlight; }

    // Holds an InFlight::Scope on this object's InFlight for as long as the Operation lives; the
    // base is private, so only construction is open to users.
    class Operation : InFlight::Scope {
    public:
        explicit Operation(ProbeSelf &self) : InFlight::Scope(*self.m_inFlight) {}
    };

private:
    Probe m_probe;
    IProbe *m_target;
    std::shared_ptr<InFlight> m_inFlight = std::make_shared<InFlight>();
};

// Shortens each binding to the operation and its frame options over ProbeSelf.
template <auto Op, typename... Options>
auto op() {
    return Frame::general_on<ProbeSelf, Op, Options...>();
}

} // namespace

// Plain C with default visibility, so it can be found by name in the built module, through ctypes
// for instance, without the binding. Each release opens every Block now waiting and clears
// entered, so the next wait looks for a later entry.
extern "C" __attribute__((visibility("default"))) void vzn_probe_release() {
    Gate &g = gate();
    std::lock_guard lock(g.mutex);
    ++g.generation;
    g.entered = false;
    g.changed.notify_all();
}

// Waits (without the interpreter lock, as ctypes calls) until an operation
// has entered the gate since the last release; 1 when one has within the
// time, else 0. Entering counts even if the wait is already over, so that a
// call that kept the interpreter lock is seen, not waited for.
extern "C" __attribute__((visibility("default"))) int vzn_probe_wait_blocked(int milliseconds) {
    Gate &g = gate();
    std::unique_lock lock(g.mutex);
    // The predicate is checked before any waiting, so an entry already recorded answers 1 at once;
    // otherwise it waits up to the given time.
    return g.changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return g.entered; }) ? 1 : 0;
}

// The module name given here must match the built file's name for Python to import it.
PYBIND11_MODULE(_vzn_frame_probe, m) {
    // Registers the enumerations, records and the exception translator.
    py::module_::import("Vorn_Zentara");

    py::class_<ProbeSelf> cls(m, "ProbeSelf");
    // Built from Python with no arguments; the helpers below reach the Probe directly, outside the
    // operation frame.
    cls.def(py::init<>())
        .def("journal", [](ProbeSelf &s) { return s.probe().journal(); })
        .def("clear", [](ProbeSelf &s) { s.probe().clear(); })
        .def("fail_next", [](ProbeSelf &s, uint64_t code) { s.probe().failNext(code); })
        .def("set_silent", [](ProbeSelf &s, bool silent) { s.probe().setSilent(silent); })
        .def("set_fill", [](ProbeSelf &s, bool fill) { s.probe().setFill(fill); })
        .def("set_text", [](ProbeSelf &s, py::bytes text) { s.probe().setText(std::string(text)); })
        .def("set_file_type", [](ProbeSelf &s, int32_t raw) { s.probe().setFileType(raw); })
        .def("last_address", [](ProbeSelf &s) { return s.probe().lastAddress(); })
        .def("release", &ProbeSelf::release)
        .def("in_flight", [](ProbeSelf &s) { return s.inFlight()->count; });

    // Each operation is bound under its interface name with the default options.
    cls.def("Widths", op<&IProbe::Widths>())
        .def("Scalars", op<&IProbe::Scalars>())
        .def("MoveAbsMulti", op<&IProbe::MoveAbsMulti>(), py::arg("pos"), py::arg("axis") = -1)
        .def("SetMultiAxisBase", op<&IProbe::SetMultiAxisBase>())
        .def("ReadUInt32", op<&IProbe::ReadUInt32>())
        .def("ReadUInt64", op<&IProbe::ReadUInt64>())
        .def("GetMultiVrValues", op<&IProbe::GetMultiVrValues, Frame::NoResult, Frame::CountFor<1, 2>>())
        .def("FillDoubles", op<&IProbe::FillDoubles>())
        .def("SumList", op<&IProbe::SumList>())
        .def("GetFrameGroup", op<&IProbe::GetFrameGroup>())
        .def("Texts", op<&IProbe::Texts>())
        .def("Ranges", op<&IProbe::Ranges>())
        .def("ZText", op<&IProbe::ZText>())
        .def("TextIn", op<&IProbe::TextIn>())
        .def("TextOut", op<&IProbe::TextOut>())
        .def("OwnedText", op<&IProbe::OwnedText>())
        .def("Connect", op<&IProbe::Connect>())
        .def("PSwitch", op<&IProbe::PSwitch>())
        .def("GetFileType", op<&IProbe::GetFileType>())
        .def("GetVersion", op<&IProbe::GetVersion>())
        .def("GetCount", op<&IProbe::GetCount>())
        .def("ListFiles", op<&IProbe::ListFiles>())
        .def("AskBool", op<&IProbe::AskBool>())
        .def("Block", op<&IProbe::Block>());

    using Frame::overload;
    using Frame::ListTwin;
    using Frame::MaskFor;
    // pybind11 tries the overloads of one name in registration order, first without and then with
    // implicit conversions, so this order, the one IProbe declares, decides which form a call
    // reaches.
    cls.def("ParamBlockFetchChangedAxisParam",
            op<overload<int32_t, int32_t, double *, uint32_t, uint64_t *>(&IProbe::ParamBlockFetchChangedAxisParam)>())
        .def("ParamBlockFetchChangedAxisParam",
             op<overload<int32_t, int32_t, std::vector<double> &, uint64_t *>(
                 &IProbe::ParamBlockFetchChangedAxisParam)>())
        .def("ParamBlockFetchChangedAxisParam",
             op<overload<int32_t, const Range &, double *, uint32_t, uint64_t *>(
                    &IProbe::ParamBlockFetchChangedAxisParam),
                MaskFor<4, 1>>())
        .def("ParamBlockFetchChangedAxisParam",
             op<overload<int32_t, const Range &, std::vector<double> &, std::vector<uint64_t> &>(
                 &IProbe::ParamBlockFetchChangedAxisParam)>())
        .def("ParamBlockFetchChangedAxisParam",
             op<overload<int32_t, const int32_t *, uint32_t, double *, uint32_t, uint64_t *>(
                    &IProbe::ParamBlockFetchChangedAxisParam),
                MaskFor<5, 1>>())
        .def("ParamBlockFetchChangedAxisParam",
             op<overload<int32_t, const std::vector<int32_t> &, std::vector<double> &, std::vector<uint64_t> &>(
                 &IProbe::ParamBlockFetchChangedAxisParam)>())
        .def("ParamBlockFetchChangedAxisParam",
             op<overload<int32_t, const Range *, uint32_t, double *, uint32_t, uint64_t *>(
                    &IProbe::ParamBlockFetchChangedAxisParam),
                MaskFor<5, 1>, ListTwin>())
        .def("ParamBlockFetchChangedAxisParam",
             op<overload<int32_t, const std::vector<Range> &, std::vector<double> &, std::vector<uint64_t> &>(
                 &IProbe::ParamBlockFetchChangedAxisParam)>())
        .def("ParamBlockDefineAxis",
             op<overload<const std::string_view *, uint32_t, int32_t *>(&IProbe::ParamBlockDefineAxis), ListTwin>())
        .def("ParamBlockDefineAxis",
             op<overload<const std::vector<std::string_view> &, int32_t *>(&IProbe::ParamBlockDefineAxis)>())
        .def("ParamBlockDefineIO",
             op<overload<const Range *, uint32_t, int32_t *>(&IProbe::ParamBlockDefineIO), ListTwin>())
        .def("ParamBlockDefineIO", op<overload<const std::vector<Range> &, int32_t *>(&IProbe::ParamBlockDefineIO)>())
        .def("ParamBlockFetchAllIO",
             op<overload<int32_t, bool, std::vector<uint64_t> &>(&IProbe::ParamBlockFetchAllIO)>())
        .def("ParamBlockFetchAllIO", op<overload<int32_t, bool, uint64_t *, uint32_t>(&IProbe::ParamBlockFetchAllIO)>())
        .def("ScopeOn", op<overload<>(&IProbe::ScopeOn)>())
        .def("ScopeOn", op<overload<uint32_t>(&IProbe::ScopeOn)>())
        .def("ScopeOn",
             op<overload<uint32_t, uint32_t, uint32_t, const std::string_view *, uint32_t>(&IProbe::ScopeOn)>())
        .def("ParamBlockGetProgStrValue", op<&IProbe::ParamBlockGetProgStrValue>())
        .def("GetSystemParameterStringValue", op<&IProbe::GetSystemParameterStringValue>())
        .def("CopyText", op<&IProbe::CopyText>())
        .def("Counted", op<&IProbe::Counted>())
        .def("CountedSigned", op<&IProbe::CountedSigned>());

    // A named accessor's frame over a real connection, whose module sends an
    // event from inside OpenConnection: the connection object comes first.
    m.def("accessor_open_connection", Frame::accessor<&IConnection::OpenConnection>());
}
