// Parameter blocks: definitions, fetches of all values or of the changed
// ones, and the program values a fetch leaves behind. The block model is in
// Blocks.h.

#include <cstring>
#include <functional>
#include <sstream>

#include "simulator/Connection.h"
#include "simulator/Journal.h"

namespace Vorn::Zentara::StandIn {

namespace {

// ---- journal -----------------------------------------------------------------------

// Journals the call, leaving the caller's arrays as they are (a fetch of
// changed values must not touch the others), and applies what a test
// arranged for `key`.
template <typename... A>
ErrorCode enter(std::string_view key, A &...args) {
    // The function type is built from the argument types as deduced, so each call reaches the
    // Journal::Answer of its own signature. The arguments are passed as references so the journal
    // sees the caller's own arrays.
    return Journal::Answer<ErrorCode(A...)>::enter(key, args...);
}

// Unlike the motion family's ENTER, this returns only on an arranged error and ignores whether
// journaling is on. The operation always runs, so benchmarks time the real block work.
#define ENTER(key, ...)                                                      \
    do {                                                                     \
        if (ErrorCode e_ = enter(key, __VA_ARGS__); e_ != ErrorCode::NoError) \
            return e_;                                                       \
    } while (0)

// ---- where the values come from ------------------------------------------------------

MemoryModel::Area areaOf(BlockKind kind) {
    // Every kind other than Vr maps to TABLE memory; only Vr and Table blocks reach this through
    // addIndices.
    return kind == BlockKind::Vr ? MemoryModel::Area::Vr : MemoryModel::Area::Table;
}

// A VR or TABLE location past the memory's capacity cannot be named.
ErrorCode checkIndex(Connection &c, BlockKind kind, uint32_t index) { return c.memory.check(areaOf(kind), index, 1); }

// Only parameters the tables have can be named: an axis block's from the
// axis table, a system block's from the system table.
ErrorCode readParameter(Connection &c, BlockKind kind, std::string_view name, int32_t axis, double &value) {
    // An axis block looks the name up in the axis table for `axis`; every other kind uses the
    // system table.
    const bool known =
        kind == BlockKind::Axis ? c.parameters.readAxis(name, axis, value) : c.parameters.readSystem(name, value);
    return known ? ErrorCode::NoError : ErrorCode::ControllerError_VARIABLE_NOT_FOUND;
}

ErrorCode checkName(Connection &c, BlockKind kind, std::string_view name) {
    // Probes the name with axis 0 and throws the value away; only whether the table knows the name
    // matters.
    double unused = 0.0;
    return readParameter(c, kind, name, 0, unused);
}

// Every channel of the range must exist.
ErrorCode checkRange(Connection &, const Range &r) {
    // start + count is taken in 64 bits, so a start near the top of its range cannot wrap to a
    // small sum and pass. A range of count 0 passes.
    return uint64_t{r.start} + r.count <= IoModel::kDigitalChannels ? ErrorCode::NoError
                                                                    : ErrorCode::ControllerError_INVALID_IO_CHANNEL;
}

// The axes there are, as the motion state numbers them.
constexpr int64_t kAxes = MotionModel::kAxes;

// Value i of the block as it is now (for an axis block: of `axis`).
ErrorCode readValue(Connection &c, const Block &block, uint64_t i, int32_t axis, double &value) {
    // Vr and Table blocks read memory at the stored index i; axis and system blocks read parameter
    // i by name. Only these four kinds reach here, from fetchValues.
    switch (block.kind) {
    case BlockKind::Vr:
        return c.memory.getVr(block.indices[i], value);
    case BlockKind::Table:
        return c.memory.getTable(block.indices[i], value);
    default:
        return readParameter(c, block.kind, block.names[i], axis, value);
    }
}

ErrorCode readChannel(Connection &c, bool inputs, uint32_t channel, bool &on) {
    // `inputs` picks the input channels, otherwise the outputs.
    return inputs ? c.io.input(channel, on) : c.io.output(channel, on);
}

// ---- definitions ---------------------------------------------------------------------

ErrorCode addIndices(Connection &c, Block &into, const uint32_t *indices, uint64_t count) {
    // All indices are checked before any is stored, so a refused list leaves the block empty.
    for (uint64_t i = 0; i < count; ++i) {
        if (ErrorCode e = checkIndex(c, into.kind, indices[i]); e != ErrorCode::NoError) {
            return e;
        }
    }
    into.indices.assign(indices, indices + count);
    return ErrorCode::NoError;
}

ErrorCode addNames(Connection &c, Block &into, const std::string_view *names, uint64_t count) {
    // Names are stored as they pass; on a refusal the partly filled block is a local of define or
    // append and is dropped.
    for (uint64_t i = 0; i < count; ++i) {
        if (ErrorCode e = checkName(c, into.kind, names[i]); e != ErrorCode::NoError) {
            return e;
        }
        into.names.emplace_back(names[i]);
    }
    return ErrorCode::NoError;
}

// Only variables that the program has (that a test set) can be named.
ErrorCode addVariables(Connection &c, Block &into, std::string_view program, int32_t process,
                       const std::string_view *names, uint64_t count) {
    // Locks the blocks mutex itself because programVariables lives in BlocksModel, which test
    // controls write. define and append call `add` without holding that mutex, so the lock is not
    // taken twice.
    std::lock_guard<std::mutex> lock(c.blocks.mutex);
    for (uint64_t i = 0; i < count; ++i) {
        // Every name in the call shares the same program and process; a variable is found only
        // under all three.
        ProgVarKey key{std::string(program), process, std::string(names[i])};
        if (!c.blocks.programVariables.contains(key)) {
            return ErrorCode::ControllerError_VARIABLE_NOT_FOUND;
        }
        into.variables.push_back(std::move(key));
    }
    return ErrorCode::NoError;
}

ErrorCode addRanges(Connection &c, Block &into, const Range *ranges, uint64_t count) {
    for (uint64_t i = 0; i < count; ++i) {
        if (ErrorCode e = checkRange(c, ranges[i]); e != ErrorCode::NoError) {
            return e;
        }
        into.ranges.push_back(ranges[i]);
        // words keeps the running total of wordsOf over the ranges. fetchIo uses that total as the
        // buffer length it needs.
        into.words += wordsOf(ranges[i]);
    }
    return ErrorCode::NoError;
}

// A definition that would deliver no values is refused.
template <typename Add>
ErrorCode define(Connection &c, BlockKind kind, int32_t *id, Add &&add) {
    // The block is built as a local without the blocks lock, because `add` may take that lock
    // itself. It is published only once it is complete.
    Block block{kind};
    if (ErrorCode e = add(block); e != ErrorCode::NoError) {
        return e;
    }
    // A block whose size() is 0, for example from an empty item list, is refused.
    if (block.size() == 0) {
        return ErrorCode::InvalidParamBlock;
    }
    std::lock_guard<std::mutex> lock(c.blocks.mutex);
    *id = c.blocks.add(std::move(block));
    return ErrorCode::NoError;
}

template <typename T>
void extend(std::vector<T> &to, const std::vector<T> &more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The block is looked at first; all of an append is checked before any of
// it is added.
template <typename Add>
ErrorCode append(Connection &c, BlockKind kind, int32_t id, Add &&add) {
    {
        // The block is checked first so that a bad id answers InvalidParamBlock before any item is
        // examined. The lock is released before `add` runs, since addVariables takes the same
        // non-recursive mutex.
        std::lock_guard<std::mutex> lock(c.blocks.mutex);
        if (c.blocks.find(id, kind) == nullptr) {
            return ErrorCode::InvalidParamBlock;
        }
    }
    Block more{kind};
    if (ErrorCode e = add(more); e != ErrorCode::NoError) {
        return e;
    }
    std::lock_guard<std::mutex> lock(c.blocks.mutex);
    // The block is looked up again after relocking because another thread may have deleted it
    // meanwhile. An append that adds nothing is refused as well.
    Block *block = c.blocks.find(id, kind);
    if (block == nullptr || more.size() == 0) {
        return ErrorCode::InvalidParamBlock;
    }
    // All four lists are extended whatever the kind; only the one that matches the kind is
    // non-empty.
    extend(block->indices, more.indices);
    extend(block->names, more.names);
    extend(block->variables, more.variables);
    extend(block->ranges, more.ranges);
    block->words += more.words;
    return ErrorCode::NoError;
}

// ---- fetches ---------------------------------------------------------------------------

// Where a fetch puts what it delivers: the caller's array of `count`
// elements, or a list that takes as many as there are.
template <typename T>
struct Into {
    // Array form: data and count come from the caller. List form: list is set and count is
    // unlimited.
    T *data = nullptr;
    uint64_t count = 0;
    std::vector<T> *list = nullptr;

    Into(T *d, uint64_t n) : data(d), count(n) {}
    // UINT64_MAX makes fits() always true, since a list grows to whatever is needed.
    explicit Into(std::vector<T> &l) : count(UINT64_MAX), list(&l) {}
    bool fits(uint64_t n) const { return n <= count; }
    // A list keeps what the caller had in it where nothing is written.
    T *take(uint64_t n) {
        // A list is resized to exactly n, dropping or adding elements. An array is returned as
        // given; its length was checked by fits, except for mask arrays, which the caller sizes. A
        // null array stays null, and callers skip writing through it.
        if (list != nullptr) {
            list->resize(n);
            return list->data();
        }
        return data;
    }
};

// The axes a fetch selects, in order; each must exist.
ErrorCode select(const int32_t *axes, uint64_t count, std::vector<int32_t> &out) {
    // Every axis is validated before any is copied, so a refused selection leaves `out` unchanged.
    // A count of 0 selects nothing.
    for (uint64_t i = 0; i < count; ++i) {
        if (axes[i] < 0 || axes[i] >= kAxes) {
            return ErrorCode::ControllerError_INVALID_AXIS_NUM;
        }
    }
    out.assign(axes, axes + count);
    return ErrorCode::NoError;
}

ErrorCode select(const Range *ranges, uint64_t count, std::vector<int32_t> &out) {
    // Checked before anything is laid out: a range may name billions.
    for (uint64_t i = 0; i < count; ++i) {
        // Summed in 64 bits like checkRange: start 60 with count 5 reaches 65 > 64 and is refused.
        if (uint64_t{ranges[i].start} + ranges[i].count > static_cast<uint64_t>(kAxes)) {
            return ErrorCode::ControllerError_INVALID_AXIS_NUM;
        }
    }
    out.clear();
    for (uint64_t i = 0; i < count; ++i) {
        for (uint32_t k = 0; k < ranges[i].count; ++k) {
            // Each range expands to consecutive axes, so {start 2, count 3} gives 2, 3, 4,
            // appended range after range.
            out.push_back(static_cast<int32_t>(ranges[i].start + k));
        }
    }
    return ErrorCode::NoError;
}

// The axes an axis fetch selects, laid out once its block is known.
using Selection = std::function<ErrorCode(std::vector<int32_t> &)>;

// The values of a VR, TABLE, system or axis block: for an axis block one
// set per selected axis, one set else (`select` empty).
ErrorCode fetchValues(Connection &c, int32_t id, BlockKind kind, const Selection &select, bool changedOnly,
                      Into<double> values, Into<uint64_t> masks) {
    // The blocks mutex is held for the whole fetch, including the memory and parameter reads, so
    // another fetch or an append cannot interleave with this one.
    std::lock_guard<std::mutex> lock(c.blocks.mutex);
    Block *block = c.blocks.find(id, kind);
    if (block == nullptr) {
        return ErrorCode::InvalidParamBlock;
    }
    std::vector<int32_t> axes;
    // An empty std::function marks a non-axis block, which yields exactly one set.
    if (select) {
        if (ErrorCode e = select(axes); e != ErrorCode::NoError) {
            return e;
        }
    }
    const uint64_t n = block->size();
    const uint64_t sets = select ? axes.size() : 1;
    // n values per set, set after set. A block of 3 names over axes {0, 5} needs 6 doubles, so an
    // array of 5 answers BufferTooSmall before anything is read.
    if (!values.fits(n * sets)) {
        return ErrorCode::BufferTooSmall;
    }
    // With copying off, the block and arguments have been checked but neither the buffers nor the
    // stored previous values change.
    if (!c.blocks.copying) {
        return ErrorCode::NoError;
    }
    // Everything is read before anything is written.
    std::vector<std::vector<double>> now(sets, std::vector<double>(n));
    for (uint64_t k = 0; k < sets; ++k) {
        // Non-axis blocks pass -1, which the Vr, Table and system reads do not use.
        const int32_t axis = select ? axes[k] : -1;
        for (uint64_t i = 0; i < n; ++i) {
            if (ErrorCode e = readValue(c, *block, i, axis, now[k][i]); e != ErrorCode::NoError) {
                return e;
            }
        }
    }
    // An axis selected twice is compared with the fetch before this one both
    // times.
    std::map<int32_t, Previous<double>> before;
    for (int32_t axis : axes) {
        // try_emplace keeps the first snapshot per axis. With axes {3, 3}, both sets compare
        // against the same earlier state, and the state stored at the end comes from the second.
        before.try_emplace(axis, block->byAxis[axis]);
    }
    // Element i of set k lands at k * n + i: with n = 3, value 2 of set 1 goes to index 5.
    double *to = values.take(n * sets);
    uint64_t *maskTo = masks.take(sets);
    for (uint64_t k = 0; k < sets; ++k) {
        double *at = to + k * n;
        auto put = [&](uint64_t i, double v) { at[i] = v; };
        uint64_t mask = 0;
        if (select) {
            // A copy of the snapshot is settled against the new values, so `before` stays intact
            // for a repeated axis. The updated copy is then written back into byAxis.
            Previous<double> previous = before.at(axes[k]);
            mask = settle(previous, std::move(now[k]), changedOnly, put);
            block->byAxis[axes[k]] = std::move(previous);
        } else {
            mask = settle(block->previous, std::move(now[k]), changedOnly, put);
        }
        // Masks go out only when the caller supplied somewhere to put them; fetch-all forms pass
        // none.
        if (maskTo != nullptr) {
            maskTo[k] = mask;
        }
    }
    return ErrorCode::NoError;
}

// One set of values, its mask (if wanted) through `changed`.
ErrorCode fetchSet(Connection &c, int32_t id, BlockKind kind, Into<double> values, uint64_t *changed) {
    // Whether a changed-mask pointer was given decides whether only changed values are fetched:
    // the fetch-all forms pass nullptr.
    return fetchValues(c, id, kind, nullptr, changed != nullptr, values, Into<uint64_t>(changed, 1));
}

// One axis, as a selection of one.
ErrorCode fetchAxis(Connection &c, int32_t id, int32_t axis, Into<double> values, uint64_t *changed) {
    // The lambda captures `axis` by reference; that is safe because fetchValues calls it before
    // this call returns.
    return fetchValues(
        c, id, BlockKind::Axis, [&](std::vector<int32_t> &axes) { return select(&axis, 1, axes); },
        changed != nullptr, values, Into<uint64_t>(changed, 1));
}

template <typename Axes>
ErrorCode fetchAxes(Connection &c, int32_t id, const Axes *selection, uint64_t count, bool changedOnly,
                    Into<double> values, Into<uint64_t> masks) {
    // Axes is int32_t or Range, and overload resolution picks the matching select.
    return fetchValues(
        c, id, BlockKind::Axis, [&](std::vector<int32_t> &axes) { return select(selection, count, axes); },
        changedOnly, values, masks);
}

// Digital I/O: for each range its channels in words of 64, the first
// channel in bit 0.
ErrorCode fetchIo(Connection &c, int32_t id, bool inputs, Into<uint64_t> words, uint64_t *changed) {
    std::lock_guard<std::mutex> lock(c.blocks.mutex);
    Block *block = c.blocks.find(id, BlockKind::Io);
    if (block == nullptr) {
        return ErrorCode::InvalidParamBlock;
    }
    // block->words, the sum over its ranges, is the exact length required.
    if (!words.fits(block->words)) {
        return ErrorCode::BufferTooSmall;
    }
    if (!c.blocks.copying) {
        return ErrorCode::NoError;
    }
    std::vector<uint64_t> now;
    now.reserve(block->words);
    for (const Range &r : block->ranges) {
        for (uint64_t w = 0; w < wordsOf(r); ++w) {
            uint64_t word = 0;
            // Bit b of word w holds channel start + w * 64 + b, stopping at the range's count, so
            // a range's last word may be only partly filled. For a range starting at 10, channel
            // 77 is bit 3 of word 1.
            for (uint64_t b = 0; b < 64 && w * 64 + b < r.count; ++b) {
                bool on = false;
                if (ErrorCode e = readChannel(c, inputs, static_cast<uint32_t>(r.start + w * 64 + b), on);
                    e != ErrorCode::NoError) {
                    return e;
                }
                word |= uint64_t{on} << b;
            }
            now.push_back(word);
        }
    }
    uint64_t *to = words.take(block->words);
    auto put = [&](uint64_t i, uint64_t v) { to[i] = v; };
    // Inputs and outputs keep separate previous states, io[1] and io[0], so fetching one direction
    // does not disturb the other's change tracking.
    const uint64_t mask = settle(block->io[inputs ? 1 : 0], std::move(now), changed != nullptr, put);
    if (changed != nullptr) {
        *changed = mask;
    }
    return ErrorCode::NoError;
}

// Program variables: the values stay in the block for the getters; the
// caller's list receives the names of the fetched variables in block order
// (for a fetch of changed values only at the places of those that changed).
ErrorCode fetchProgram(Connection &c, int32_t id, std::vector<std::string_view> &names, uint64_t *changed) {
    // No buffer size is checked, because the names go into a list that grows.
    std::lock_guard<std::mutex> lock(c.blocks.mutex);
    Block *block = c.blocks.find(id, BlockKind::ProgVar);
    if (block == nullptr) {
        return ErrorCode::InvalidParamBlock;
    }
    if (!c.blocks.copying) {
        return ErrorCode::NoError;
    }
    std::vector<ProgValue> now;
    for (const ProgVarKey &key : block->variables) {
        // Every key was checked to exist when it was added to the block.
        now.push_back(c.blocks.programVariables.at(key));
    }
    names.resize(now.size());
    // The view comes from blocks.keep, so it stays valid after later fetches or deletion. The
    // fetched values stay in block->fetched for the getters.
    auto put = [&](uint64_t i, const ProgValue &) { names[i] = c.blocks.keep(block->variables[i].name); };
    const uint64_t mask = settle(block->fetched, std::move(now), changed != nullptr, put);
    if (changed != nullptr) {
        *changed = mask;
    }
    return ErrorCode::NoError;
}

// A value of the last fetch, if it has the getter's type.
template <typename T>
ErrorCode fetched(Connection &c, int32_t id, uint32_t index, const T *&value) {
    // The caller must hold the blocks mutex.
    Block *block = c.blocks.find(id, BlockKind::ProgVar);
    if (block == nullptr) {
        return ErrorCode::InvalidParamBlock;
    }
    // A block never fetched has no values yet, and an index past the fetched count also answers
    // OutOfRange.
    if (!block->fetched.has_value() || index >= block->fetched->size()) {
        return ErrorCode::OutOfRange;
    }
    // get_if matches the exact stored type with no conversion: an int64 value read by the Int32
    // getter answers BadArgument.
    value = std::get_if<T>(&(*block->fetched)[index]);
    return value != nullptr ? ErrorCode::NoError : ErrorCode::BadArgument;
}

template <typename T>
ErrorCode progValue(Connection &c, int32_t id, uint32_t index, T *value) {
    // The value is copied out while the lock is still held, because `fetched` hands back a pointer
    // into the block.
    std::lock_guard<std::mutex> lock(c.blocks.mutex);
    const T *v = nullptr;
    if (ErrorCode e = fetched(c, id, index, v); e != ErrorCode::NoError) {
        return e;
    }
    *value = *v;
    return ErrorCode::NoError;
}

} // namespace

// ---- definition and deletion ------------------------------------------------------------

// The four forms of defining and appending a kind whose elements are
// given in one array or list: Define and Append, numpy form and list form.
#define VZN_DEFINE_AND_APPEND(Name, Kind, Element, add)                                                     \
    ErrorCode Connection::ParamBlockDefine##Name(const Element *items, uint32_t count, int32_t *block) {      \
        ENTER("ParamBlockDefine" #Name "/1", items, count);                                                  \
        return define(*this, Kind, block, [&](Block &b) { return add(*this, b, items, count); });           \
    }                                                                                                        \
    ErrorCode Connection::ParamBlockDefine##Name(const std::vector<Element> &items, int32_t *block) {         \
        ENTER("ParamBlockDefine" #Name "/2", items);                                                         \
        return define(*this, Kind, block, [&](Block &b) { return add(*this, b, items.data(), items.size()); }); \
    }                                                                                                        \
    ErrorCode Connection::ParamBlockAppend##Name(const Element *items, uint32_t count, int32_t block) {       \
        ENTER("ParamBlockAppend" #Name "/1", items, count, block);                                           \
        return append(*this, Kind, block, [&](Block &b) { return add(*this, b, items, count); });           \
    }                                                                                                        \
    ErrorCode Connection::ParamBlockAppend##Name(const std::vector<Element> &items, int32_t block) {          \
        ENTER("ParamBlockAppend" #Name "/2", items, block);                                                  \
        return append(*this, Kind, block, [&](Block &b) { return add(*this, b, items.data(), items.size()); }); \
    }

// Each line defines the pointer-and-count form (journaled as "/1") and the vector form ("/2") of
// both Define and Append for one kind.
VZN_DEFINE_AND_APPEND(Vr, BlockKind::Vr, uint32_t, addIndices)
VZN_DEFINE_AND_APPEND(Table, BlockKind::Table, uint32_t, addIndices)
VZN_DEFINE_AND_APPEND(Axis, BlockKind::Axis, std::string_view, addNames)
VZN_DEFINE_AND_APPEND(System, BlockKind::System, std::string_view, addNames)
VZN_DEFINE_AND_APPEND(IO, BlockKind::Io, Range, addRanges)

// Program variables name their program and process once per call.
ErrorCode Connection::ParamBlockDefineProgVar(const std::string_view &program, int32_t process,
                                              const std::string_view *names, uint32_t count, int32_t *block) {
    // The program and process given once apply to every name in the list.
    ENTER("ParamBlockDefineProgVar/1", program, process, names, count);
    return define(*this, BlockKind::ProgVar, block,
                  [&](Block &b) { return addVariables(*this, b, program, process, names, count); });
}
ErrorCode Connection::ParamBlockDefineProgVar(const std::string_view &program, int32_t process,
                                              const std::vector<std::string_view> &names, int32_t *block) {
    ENTER("ParamBlockDefineProgVar/2", program, process, names);
    return define(*this, BlockKind::ProgVar, block,
                  [&](Block &b) { return addVariables(*this, b, program, process, names.data(), names.size()); });
}
ErrorCode Connection::ParamBlockAppendProgVar(const std::string_view &program, int32_t process,
                                              const std::string_view *names, uint32_t count, int32_t block) {
    ENTER("ParamBlockAppendProgVar/1", program, process, names, count, block);
    return append(*this, BlockKind::ProgVar, block,
                  [&](Block &b) { return addVariables(*this, b, program, process, names, count); });
}
ErrorCode Connection::ParamBlockAppendProgVar(const std::string_view &program, int32_t process,
                                              const std::vector<std::string_view> &names, int32_t block) {
    ENTER("ParamBlockAppendProgVar/2", program, process, names, block);
    return append(*this, BlockKind::ProgVar, block,
                  [&](Block &b) { return addVariables(*this, b, program, process, names.data(), names.size()); });
}
ErrorCode Connection::ParamBlockDelete(int32_t block) {
    VZN_ENTER("ParamBlockDelete", block);
    std::lock_guard<std::mutex> lock(blocks.mutex);
    // erase returns how many blocks it removed, so an unknown id answers InvalidParamBlock.
    return blocks.blocks.erase(block) == 1 ? ErrorCode::NoError : ErrorCode::InvalidParamBlock;
}
ErrorCode Connection::ParamBlockDeleteAll() {
    VZN_ENTER("ParamBlockDeleteAll");
    std::lock_guard<std::mutex> lock(blocks.mutex);
    // Only the blocks are cleared; program variables set by tests remain.
    blocks.blocks.clear();
    return ErrorCode::NoError;
}

// ---- fetching changed values ---------------------------------------------------------------

// A kind fetched as one set of values: the numpy and list forms of fetching
// the changed values and all of them.
#define VZN_FETCH_SET(Name, Kind)                                                                          \
    ErrorCode Connection::ParamBlockFetchChanged##Name(int32_t block, double *values, uint32_t count,     \
                                                       uint64_t *changed) {                               \
        ENTER("ParamBlockFetchChanged" #Name "/1", block, values, count);                                  \
        return fetchSet(*this, block, Kind, Into<double>(values, count), changed);                         \
    }                                                                                                      \
    ErrorCode Connection::ParamBlockFetchChanged##Name(int32_t block, std::vector<double> &values,        \
                                                       uint64_t *changed) {                               \
        ENTER("ParamBlockFetchChanged" #Name "/2", block, values);                                         \
        return fetchSet(*this, block, Kind, Into<double>(values), changed);                                \
    }                                                                                                      \
    ErrorCode Connection::ParamBlockFetchAll##Name(int32_t block, double *values, uint32_t count) {       \
        ENTER("ParamBlockFetchAll" #Name "/1", block, values, count);                                      \
        return fetchSet(*this, block, Kind, Into<double>(values, count), nullptr);                         \
    }                                                                                                      \
    ErrorCode Connection::ParamBlockFetchAll##Name(int32_t block, std::vector<double> &values) {          \
        ENTER("ParamBlockFetchAll" #Name "/2", block, values);                                             \
        return fetchSet(*this, block, Kind, Into<double>(values), nullptr);                                \
    }

// The FetchChanged forms give a mask pointer and fetch only changes; the FetchAll forms pass
// nullptr and deliver every value.
VZN_FETCH_SET(Vr, BlockKind::Vr)
VZN_FETCH_SET(Table, BlockKind::Table)
VZN_FETCH_SET(System, BlockKind::System)


ErrorCode Connection::ParamBlockFetchChangedAxisParam(int32_t block, int32_t axis, double *values, uint32_t count,
                                                      uint64_t *changed) {
    ENTER("ParamBlockFetchChangedAxisParam/1", block, axis, values, count);
    return fetchAxis(*this, block, axis, Into<double>(values, count), changed);
}
ErrorCode Connection::ParamBlockFetchChangedAxisParam(int32_t block, int32_t axis, std::vector<double> &values,
                                                      uint64_t *changed) {
    ENTER("ParamBlockFetchChangedAxisParam/2", block, axis, values);
    return fetchAxis(*this, block, axis, Into<double>(values), changed);
}
// The multi-axis forms write one mask per selected axis into an array whose
// length they are not told: exactly that many, never more.
ErrorCode Connection::ParamBlockFetchChangedAxisParam(int32_t block, const Range &axes, double *values, uint32_t count,
                                                      uint64_t *masks) {
    ENTER("ParamBlockFetchChangedAxisParam/3", block, axes, values, count);
    // The mask array is trusted to hold axes.count entries; one mask is written per selected axis.
    return fetchAxes(*this, block, &axes, 1, true, Into<double>(values, count), Into<uint64_t>(masks, axes.count));
}
ErrorCode Connection::ParamBlockFetchChangedAxisParam(int32_t block, const Range &axes, std::vector<double> &values,
                                                      std::vector<uint64_t> &masks) {
    ENTER("ParamBlockFetchChangedAxisParam/4", block, axes, values, masks);
    return fetchAxes(*this, block, &axes, 1, true, Into<double>(values), Into<uint64_t>(masks));
}
ErrorCode Connection::ParamBlockFetchChangedAxisParam(int32_t block, const int32_t *axes, uint32_t axisCount,
                                                      double *values, uint32_t count, uint64_t *masks) {
    ENTER("ParamBlockFetchChangedAxisParam/5", block, axes, axisCount, values, count);
    return fetchAxes(*this, block, axes, axisCount, true, Into<double>(values, count),
                     Into<uint64_t>(masks, axisCount));
}
ErrorCode Connection::ParamBlockFetchChangedAxisParam(int32_t block, const std::vector<int32_t> &axes,
                                                      std::vector<double> &values, std::vector<uint64_t> &masks) {
    ENTER("ParamBlockFetchChangedAxisParam/6", block, axes, values, masks);
    return fetchAxes(*this, block, axes.data(), axes.size(), true, Into<double>(values), Into<uint64_t>(masks));
}
ErrorCode Connection::ParamBlockFetchChangedAxisParam(int32_t block, const Range *ranges, uint32_t rangeCount,
                                                      double *values, uint32_t count, uint64_t *masks) {
    ENTER("ParamBlockFetchChangedAxisParam/7", block, ranges, rangeCount, values, count);
    // Counted in 64 bits so many large ranges cannot wrap. If any range is out of range, select
    // refuses before a mask is written.
    uint64_t axisCount = 0;
    for (uint32_t i = 0; i < rangeCount; ++i) {
        axisCount += ranges[i].count;
    }
    return fetchAxes(*this, block, ranges, rangeCount, true, Into<double>(values, count),
                     Into<uint64_t>(masks, axisCount));
}
ErrorCode Connection::ParamBlockFetchChangedAxisParam(int32_t block, const std::vector<Range> &ranges,
                                                      std::vector<double> &values, std::vector<uint64_t> &masks) {
    ENTER("ParamBlockFetchChangedAxisParam/8", block, ranges, values, masks);
    return fetchAxes(*this, block, ranges.data(), ranges.size(), true, Into<double>(values), Into<uint64_t>(masks));
}
ErrorCode Connection::ParamBlockFetchChangedProgVar(int32_t block, std::vector<std::string_view> &names,
                                                    uint64_t *changed) {
    ENTER("ParamBlockFetchChangedProgVar", block, names);
    return fetchProgram(*this, block, names, changed);
}

// ---- fetching all values -------------------------------------------------------------------

ErrorCode Connection::ParamBlockFetchAllAxisParam(int32_t block, int32_t axis, double *values, uint32_t count) {
    ENTER("ParamBlockFetchAllAxisParam/1", block, axis, values, count);
    return fetchAxis(*this, block, axis, Into<double>(values, count), nullptr);
}
ErrorCode Connection::ParamBlockFetchAllAxisParam(int32_t block, int32_t axis, std::vector<double> &values) {
    ENTER("ParamBlockFetchAllAxisParam/2", block, axis, values);
    return fetchAxis(*this, block, axis, Into<double>(values), nullptr);
}
ErrorCode Connection::ParamBlockFetchAllAxisParam(int32_t block, const Range &axes, double *values, uint32_t count) {
    ENTER("ParamBlockFetchAllAxisParam/3", block, axes, values, count);
    return fetchAxes(*this, block, &axes, 1, false, Into<double>(values, count), Into<uint64_t>(nullptr, 0));
}
ErrorCode Connection::ParamBlockFetchAllAxisParam(int32_t block, const Range &axes, std::vector<double> &values) {
    ENTER("ParamBlockFetchAllAxisParam/4", block, axes, values);
    return fetchAxes(*this, block, &axes, 1, false, Into<double>(values), Into<uint64_t>(nullptr, 0));
}
ErrorCode Connection::ParamBlockFetchAllAxisParam(int32_t block, const int32_t *axes, uint32_t axisCount,
                                                  double *values, uint32_t count) {
    ENTER("ParamBlockFetchAllAxisParam/5", block, axes, axisCount, values, count);
    return fetchAxes(*this, block, axes, axisCount, false, Into<double>(values, count), Into<uint64_t>(nullptr, 0));
}
ErrorCode Connection::ParamBlockFetchAllAxisParam(int32_t block, const std::vector<int32_t> &axes,
                                                  std::vector<double> &values) {
    ENTER("ParamBlockFetchAllAxisParam/6", block, axes, values);
    return fetchAxes(*this, block, axes.data(), axes.size(), false, Into<double>(values), Into<uint64_t>(nullptr, 0));
}
ErrorCode Connection::ParamBlockFetchAllAxisParam(int32_t block, const Range *ranges, uint32_t rangeCount,
                                                  double *values, uint32_t count) {
    ENTER("ParamBlockFetchAllAxisParam/7", block, ranges, rangeCount, values, count);
    return fetchAxes(*this, block, ranges, rangeCount, false, Into<double>(values, count),
                     Into<uint64_t>(nullptr, 0));
}
ErrorCode Connection::ParamBlockFetchAllAxisParam(int32_t block, const std::vector<Range> &ranges,
                                                  std::vector<double> &values) {
    ENTER("ParamBlockFetchAllAxisParam/8", block, ranges, values);
    return fetchAxes(*this, block, ranges.data(), ranges.size(), false, Into<double>(values),
                     Into<uint64_t>(nullptr, 0));
}
ErrorCode Connection::ParamBlockFetchAllProgVar(int32_t block, std::vector<std::string_view> &names) {
    ENTER("ParamBlockFetchAllProgVar", block, names);
    return fetchProgram(*this, block, names, nullptr);
}

// ---- program values ------------------------------------------------------------------------

#define VZN_PROG_VALUE(Type, T)                                                                   \
    ErrorCode Connection::ParamBlockGetProg##Type##Value(int32_t block, uint32_t index, T *value) { \
        VZN_ENTER("ParamBlockGetProg" #Type "Value", block, index);                               \
        return progValue(*this, block, index, value);                                              \
    }

// Each line defines one typed getter, which succeeds only when the fetched value has exactly that
// type.
VZN_PROG_VALUE(Double, double)
VZN_PROG_VALUE(Int64, int64_t)
VZN_PROG_VALUE(UInt64, uint64_t)
VZN_PROG_VALUE(Int32, int32_t)
VZN_PROG_VALUE(UInt32, uint32_t)
VZN_PROG_VALUE(Bool, bool)

// The text and its terminating zero when the buffer holds them; the size
// the whole text needs is left in `size` either way.
ErrorCode Connection::ParamBlockGetProgStrValue(int32_t block, uint32_t index, char *buffer, uint32_t &size) {
    // The journal gets `size` by reference, so an arranged answer can see or change it.
    if (ErrorCode e = Journal::Answer<ErrorCode(int32_t, uint32_t, char *, uint32_t &)>::enter("ParamBlockGetProgStrValue/1",
                                                                                     block, index, buffer, size);
        e != ErrorCode::NoError) {
        return e;
    }
    std::lock_guard<std::mutex> lock(blocks.mutex);
    const std::string *text = nullptr;
    if (ErrorCode e = fetched(*this, block, index, text); e != ErrorCode::NoError) {
        return e;
    }
    // The text plus its terminating zero: "abc" needs 4.
    const uint64_t needed = uint64_t{text->size()} + 1;
    // A null buffer only asks for the size; it always answers BufferTooSmall with `size` filled
    // in.
    const bool fits = buffer != nullptr && needed <= size;
    // The needed size is clamped to what a uint32_t can report.
    size = static_cast<uint32_t>(std::min<uint64_t>(needed, UINT32_MAX));
    if (!fits) {
        return ErrorCode::BufferTooSmall;
    }
    std::memcpy(buffer, text->data(), text->size());
    buffer[text->size()] = '\0';
    return ErrorCode::NoError;
}
// The view stays valid after the block is fetched again or deleted.
ErrorCode Connection::ParamBlockGetProgStrValue(int32_t block, uint32_t index, std::string_view *value) {
    VZN_ENTER("ParamBlockGetProgStrValue/2", block, index);
    std::lock_guard<std::mutex> lock(blocks.mutex);
    const std::string *text = nullptr;
    if (ErrorCode e = fetched(*this, block, index, text); e != ErrorCode::NoError) {
        return e;
    }
    *value = blocks.keep(*text);
    return ErrorCode::NoError;
}

// ---- digital I/O --------------------------------------------------------------------------

ErrorCode Connection::ParamBlockFetchChangedIO(int32_t block, bool inputs, std::vector<uint64_t> &words,
                                               uint64_t *changed) {
    ENTER("ParamBlockFetchChangedIO/1", block, inputs, words);
    return fetchIo(*this, block, inputs, Into<uint64_t>(words), changed);
}
ErrorCode Connection::ParamBlockFetchChangedIO(int32_t block, bool inputs, uint64_t *words, uint32_t count,
                                               uint64_t *changed) {
    ENTER("ParamBlockFetchChangedIO/2", block, inputs, words, count);
    return fetchIo(*this, block, inputs, Into<uint64_t>(words, count), changed);
}
ErrorCode Connection::ParamBlockFetchAllIO(int32_t block, bool inputs, std::vector<uint64_t> &words) {
    ENTER("ParamBlockFetchAllIO/1", block, inputs, words);
    return fetchIo(*this, block, inputs, Into<uint64_t>(words), nullptr);
}
ErrorCode Connection::ParamBlockFetchAllIO(int32_t block, bool inputs, uint64_t *words, uint32_t count) {
    ENTER("ParamBlockFetchAllIO/2", block, inputs, words, count);
    return fetchIo(*this, block, inputs, Into<uint64_t>(words, count), nullptr);
}

} // namespace Vorn::Zentara::StandIn

using namespace Vorn::Zentara::StandIn;

namespace {

// Runs `f` on the newest connection's blocks under their lock; false when
// there is no connection.
template <typename F>
bool withBlocks(F &&f) {
    // The state mutex keeps the newest connection from changing or closing while its blocks are
    // used. It is taken before the blocks mutex, and that order must hold everywhere both are
    // taken.
    std::lock_guard<std::mutex> lock(state().mutex);
    Connection *c = newestConnection();
    if (c == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> blocksLock(c->blocks.mutex);
    f(c->blocks);
    return true;
}

} // namespace

// Off: fetches check their block and arguments but copy no values.
VZN_SIM_API int vzn_sim_blocks_copying(int on) {
    // Answers 0 and changes nothing when there is no connection.
    return withBlocks([&](BlocksModel &b) { b.copying = on != 0; }) ? 1 : 0;
}

// Sets a program variable of the newest connection, as the program `program`
// running on `process` would. `type` is the value's type in the order of
// ProgValue (0 double, 1 int64, 2 uint64, 3 int32, 4 uint32, 5 bool, 6 text);
// each takes its value from the argument of its kind (the integers from
// `integer` or `unsignedInteger`, the text as `size` raw bytes).
VZN_SIM_API int vzn_sim_set_prog_var(const char *program, size_t programSize, int32_t process, const char *name,
                                     size_t nameSize, int type, double real, int64_t integer,
                                     uint64_t unsignedInteger, const char *text, size_t size) {
    // The value is built before any lock is taken, and an unknown type is refused without touching
    // any connection.
    ProgValue value;
    switch (type) {
    case 0: value = real; break;
    case 1: value = integer; break;
    case 2: value = unsignedInteger; break;
    // The cast keeps the low 32 bits, so 2^32 + 5 stores 5; type 4 narrows unsignedInteger the
    // same way.
    case 3: value = static_cast<int32_t>(integer); break;
    case 4: value = static_cast<uint32_t>(unsignedInteger); break;
    // Any nonzero integer gives true.
    case 5: value = integer != 0; break;
    case 6: value = std::string(text, size); break;
    default: return 0;
    }
    ProgVarKey key{std::string(program, programSize), process, std::string(name, nameSize)};
    // Creates the variable or replaces its value and type; blocks already fetched keep their old
    // values until the next fetch.
    return withBlocks([&](BlocksModel &b) { b.programVariables[std::move(key)] = std::move(value); }) ? 1 : 0;
}
