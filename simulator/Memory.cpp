// TABLE and VR memory.

#include "simulator/Memory.h"

#include <algorithm>

#include "simulator/Connection.h"

namespace Vorn::Zentara::StandIn {

namespace {

using Area = MemoryModel::Area;

// A VR's value as an integer, for its bits and its character.
int64_t asInteger(double v) {
    // 2^63 is exact as a double, and `v < limit` excludes it because its cast would not fit
    // int64_t. NaN fails both comparisons and also reads as 0, as does 1e19.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (!(v >= -limit && v < limit)) {
        return 0;
    }
    // Truncates toward zero: 65.9 gives 65 and -1.5 gives -1.
    return static_cast<int64_t>(v);
}

double valueAt(const std::vector<double> &values, uint64_t index) {
    // An index at or beyond the stored values, but within capacity, reads 0 without allocating
    // anything.
    return index < values.size() ? values[index] : 0.0;
}

// Grows storage to hold index `end - 1`.
void reach(std::vector<double> &values, uint64_t end) {
    // Only ever grows. New elements are 0.0, matching what valueAt reports for them.
    if (end > values.size()) {
        values.resize(end, 0.0);
    }
}

// The values of a bulk call, shown by their elements (those of a Get as the
// caller passed them).
struct Elements {
    const double *data;
    uint64_t count;
};
// Lets the journal show the count doubles at `data` as one argument.
void put(std::ostream &os, const Elements &e) { putAll(os, e.data, e.count); }

} // namespace

ErrorCode MemoryModel::check(Area area, uint64_t first, uint64_t count) const {
    // Answers from fits alone, without reading or allocating anything.
    std::lock_guard<std::mutex> lock(m_mutex);
    return fits(store(area), first, count) ? ErrorCode::NoError : ErrorCode::OutOfRange;
}

ErrorCode MemoryModel::read(Area area, uint64_t first, uint64_t count, double *out) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Store &s = store(area);
    if (!fits(s, first, count)) {
        return ErrorCode::OutOfRange;
    }
    const uint64_t held = s.values.size();
    // Storage may be shorter than the accepted range. For example, with 10 held, first 8 and count
    // 5, two values are copied and three zeros follow. If first is at or beyond held, the result
    // is all zeros.
    const uint64_t stored = first < held ? std::min(count, held - first) : 0;
    if (stored > 0) {
        std::copy_n(s.values.data() + first, stored, out);
    }
    std::fill_n(out + stored, count - stored, 0.0);
    return ErrorCode::NoError;
}

ErrorCode MemoryModel::write(Area area, uint64_t first, uint64_t count, const double *in) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Store &s = store(area);
    if (!fits(s, first, count)) {
        return ErrorCode::OutOfRange;
    }
    // A zero count stores nothing and does not grow the storage.
    if (count > 0) {
        reach(s.values, first + count);
        std::copy_n(in, count, s.values.data() + first);
    }
    return ErrorCode::NoError;
}

ErrorCode MemoryModel::writeVrString(uint64_t index, std::string_view text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The text needs its characters plus one terminating 0. For example, "AB" at 5 writes 65 and
    // 66 to VRs 5 and 6, and 0 to VR 7.
    if (!fits(m_vr, index, uint64_t{text.size()} + 1)) {
        return ErrorCode::OutOfRange;
    }
    reach(m_vr.values, index + text.size() + 1);
    double *at = m_vr.values.data() + index;
    // Bytes go through unsigned char, so byte values above 127 are stored as 128..255, not as
    // negative numbers.
    for (unsigned char c : text) {
        *at++ = c;
    }
    *at = 0.0;
    return ErrorCode::NoError;
}

ErrorCode MemoryModel::readVrString(uint64_t index, std::string &text) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!fits(m_vr, index, 1)) {
        return ErrorCode::OutOfRange;
    }
    text.clear();
    // Past the stored values every VR reads 0, which ends the text.
    for (uint64_t i = index; i < m_vr.capacity; ++i) {
        // Only the low 8 bits of the truncated value count. For example, 321.7 reads as 'A' (65),
        // and 256 reads as 0 and ends the text.
        const auto c = static_cast<unsigned char>(asInteger(valueAt(m_vr.values, i)));
        if (c == 0) {
            break;
        }
        text.push_back(static_cast<char>(c));
    }
    return ErrorCode::NoError;
}

ErrorCode MemoryModel::setVrBit(uint32_t bit, uint64_t index, bool on) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A bit of 64 or more is refused, since shifting by it would be undefined.
    if (bit >= 64 || !fits(m_vr, index, 1)) {
        return ErrorCode::OutOfRange;
    }
    // A negative VR keeps its two's-complement bits, so -1 has every bit set. Setting bit 3 of 0
    // stores 8.0, and setting bit 63 stores a negative value.
    auto bits = static_cast<uint64_t>(asInteger(valueAt(m_vr.values, index)));
    const uint64_t mask = uint64_t{1} << bit;
    bits = on ? (bits | mask) : (bits & ~mask);
    // Storage grows only here, after the read, because valueAt already answers 0 past the stored
    // values.
    reach(m_vr.values, index + 1);
    m_vr.values[index] = static_cast<double>(static_cast<int64_t>(bits));
    return ErrorCode::NoError;
}

ErrorCode MemoryModel::getVrBit(uint32_t bit, uint64_t index, bool &on) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (bit >= 64 || !fits(m_vr, index, 1)) {
        return ErrorCode::OutOfRange;
    }
    on = ((static_cast<uint64_t>(asInteger(valueAt(m_vr.values, index))) >> bit) & 1) != 0;
    return ErrorCode::NoError;
}

void MemoryModel::clear(Area area) {
    std::vector<double> old;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swaps under the lock and leaves capacity as it was. Every VR then reads 0 until written
        // again.
        old.swap(store(area).values);
    }
    // Freed outside the lock: it may be large.
}

uint64_t MemoryModel::capacity(Area area) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return store(area).capacity;
}

void MemoryModel::setCapacity(Area area, uint64_t capacity) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Store &s = store(area);
    s.capacity = capacity;
    // Lowering capacity truncates the stored values and releases their memory. Raising it
    // allocates nothing.
    if (s.values.size() > capacity) {
        s.values.resize(capacity);
        s.values.shrink_to_fit();
    }
}

uint64_t MemoryModel::allocated(Area area) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The number of stored elements, which can be far below capacity.
    return store(area).values.size();
}

// ---- operations ----------------------------------------------------------------


namespace {

ErrorCode bulkRead(MemoryModel &memory, Area area, std::string_view key, uint32_t first, uint32_t count,
                   double *values) {
    // The journal shows the output buffer as the caller passed it, before anything is copied into
    // it.
    VZN_ENTER(key, first, count, Elements{values, count});
    // When copying is off, only bounds are checked and `values` is left exactly as passed.
    return memory.copying() ? memory.read(area, first, count, values) : memory.check(area, first, count);
}

ErrorCode bulkWrite(MemoryModel &memory, Area area, std::string_view key, uint32_t first, uint32_t count,
                    const double *values) {
    VZN_ENTER(key, first, count, Elements{values, count});
    return memory.copying() ? memory.write(area, first, count, values) : memory.check(area, first, count);
}

} // namespace

ErrorCode Connection::SetTableValue(uint32_t index, double value) {
    VZN_ENTER_HERE(index, value);
    return memory.setTable(index, value);
}
ErrorCode Connection::GetTableValue(uint32_t index, double *value) {
    VZN_ENTER_HERE(index);
    return memory.getTable(index, *value);
}
ErrorCode Connection::SetMultiTableValues(uint32_t first, uint32_t count, const double *values) {
    // __func__ gives the journal the operation's name as its key.
    return bulkWrite(memory, Area::Table, __func__, first, count, values);
}
ErrorCode Connection::GetMultiTableValues(uint32_t first, uint32_t count, double *values) {
    return bulkRead(memory, Area::Table, __func__, first, count, values);
}
ErrorCode Connection::SetVrValue(uint32_t index, double value) {
    VZN_ENTER_HERE(index, value);
    return memory.setVr(index, value);
}
ErrorCode Connection::GetVrValue(uint32_t index, double *value) {
    VZN_ENTER_HERE(index);
    return memory.getVr(index, *value);
}
ErrorCode Connection::SetMultiVrValues(uint32_t first, uint32_t count, const double *values) {
    return bulkWrite(memory, Area::Vr, __func__, first, count, values);
}
ErrorCode Connection::GetMultiVrValues(uint32_t first, uint32_t count, double *values) {
    return bulkRead(memory, Area::Vr, __func__, first, count, values);
}

ErrorCode Connection::SetVrString(uint32_t index, std::string_view text) {
    VZN_ENTER_HERE(index, text);
    return memory.writeVrString(index, text);
}
ErrorCode Connection::GetVrString(uint32_t index, std::string *text) {
    VZN_ENTER_HERE(index);
    return memory.readVrString(index, *text);
}

ErrorCode Connection::ClearVariables() {
    VZN_ENTER_HERE();
    memory.clearVr();
    return ErrorCode::NoError;
}

// `bit` arrives as a uint16_t. Anything from 64 up is refused by setVrBit with OutOfRange.
ErrorCode Connection::SetVrBit(uint16_t bit, uint32_t index) {
    VZN_ENTER_HERE(bit, index);
    return memory.setVrBit(bit, index, true);
}
ErrorCode Connection::ClearVrBit(uint16_t bit, uint32_t index) {
    VZN_ENTER_HERE(bit, index);
    return memory.setVrBit(bit, index, false);
}
ErrorCode Connection::GetVrBit(uint16_t bit, uint32_t index, bool *value) {
    VZN_ENTER_HERE(bit, index);
    return memory.getVrBit(bit, index, *value);
}

} // namespace Vorn::Zentara::StandIn

// ---- controls for tests (area 0: VR, 1: TABLE) -------------------------------------

using namespace Vorn::Zentara::StandIn;


namespace {

MemoryModel *newestMemory() {
    Connection *c = newestConnection();
    return c != nullptr ? &c->memory : nullptr;
}

// Any area other than 0 is taken as TABLE.
MemoryModel::Area areaOf(int area) { return area == 0 ? MemoryModel::Area::Vr : MemoryModel::Area::Table; }

} // namespace

// 0 when there is no live connection.
VZN_SIM_API int vzn_sim_memory_set_capacity(int area, uint64_t capacity) {
    MemoryModel *m = newestMemory();
    if (m == nullptr) {
        return 0;
    }
    // Applies only to the newest connection. Storage above the new capacity is dropped at once.
    m->setCapacity(areaOf(area), capacity);
    return 1;
}
VZN_SIM_API uint64_t vzn_sim_memory_capacity(int area) {
    MemoryModel *m = newestMemory();
    return m != nullptr ? m->capacity(areaOf(area)) : 0;
}
VZN_SIM_API uint64_t vzn_sim_memory_allocated(int area) {
    MemoryModel *m = newestMemory();
    return m != nullptr ? m->allocated(areaOf(area)) : 0;
}
// Off: the bulk operations check bounds but copy nothing.
VZN_SIM_API int vzn_sim_memory_copy(int on) {
    MemoryModel *m = newestMemory();
    if (m == nullptr) {
        return 0;
    }
    // The setting belongs to the newest connection's memory and stays in place until changed
    // again.
    m->setCopying(on != 0);
    return 1;
}
