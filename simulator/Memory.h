#pragma once

// VR and TABLE memory of one connection.
//
// Each memory is an array of doubles of a fixed capacity (kDefaultCapacity
// values unless a test sets another). Storage grows only up to the highest
// index written; values never written read as 0. A run [first, first + count)
// that reaches past the capacity answers OutOfRange and touches nothing; the
// sum is taken in 64 bits, so that no count can wrap it into range or cause a
// huge allocation.
//
// Every member may be called from any thread, also by other families'
// operations (parameter blocks, the _VR twins) and with the interpreter lock
// held: the model's own mutex is held only for the copy itself, and nothing
// here waits for another thread or calls out.
//
// VR strings hold one character per VR: SetVrString writes each byte as a
// value from 0 to 255 and a 0 after the last; GetVrString reads up to the
// first VR whose byte is 0 (or the end of the capacity). A VR's byte, like its
// bits, is its value as an integer (truncated toward zero; NaN and values
// outside the int64 range count as 0); bits 0 to 63 exist, a higher bit number
// answers OutOfRange.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

class MemoryModel {
public:
    // Enough for the benchmark's largest run (10,000,000 values).
    static constexpr uint64_t kDefaultCapacity = uint64_t{1} << 24;

    enum class Area { Vr, Table };

    // Runs of values; `out` and `in` hold `count` doubles.
    Shared::ErrorCode read(Area area, uint64_t first, uint64_t count, double *out) const;
    Shared::ErrorCode write(Area area, uint64_t first, uint64_t count, const double *in);
    // Only the bounds check of read and write (nothing copied).
    Shared::ErrorCode check(Area area, uint64_t first, uint64_t count) const;

    Shared::ErrorCode readVr(uint64_t first, uint64_t count, double *out) const { return read(Area::Vr, first, count, out); }
    Shared::ErrorCode writeVr(uint64_t first, uint64_t count, const double *in) { return write(Area::Vr, first, count, in); }
    Shared::ErrorCode readTable(uint64_t first, uint64_t count, double *out) const {
        return read(Area::Table, first, count, out);
    }
    Shared::ErrorCode writeTable(uint64_t first, uint64_t count, const double *in) {
        return write(Area::Table, first, count, in);
    }

    // Single values.
    Shared::ErrorCode getVr(uint64_t index, double &value) const { return read(Area::Vr, index, 1, &value); }
    Shared::ErrorCode setVr(uint64_t index, double value) { return write(Area::Vr, index, 1, &value); }
    Shared::ErrorCode getTable(uint64_t index, double &value) const { return read(Area::Table, index, 1, &value); }
    Shared::ErrorCode setTable(uint64_t index, double value) { return write(Area::Table, index, 1, &value); }

    // Texts and bits held in VRs (see above).
    Shared::ErrorCode writeVrString(uint64_t index, std::string_view text);
    Shared::ErrorCode readVrString(uint64_t index, std::string &text) const;
    Shared::ErrorCode setVrBit(uint32_t bit, uint64_t index, bool on);
    Shared::ErrorCode getVrBit(uint32_t bit, uint64_t index, bool &on) const;

    // Every VR back to 0 (TABLE memory keeps its values).
    void clearVr() { clear(Area::Vr); }
    void clear(Area area);

    uint64_t capacity(Area area) const;
    // Values beyond a smaller capacity are dropped.
    void setCapacity(Area area, uint64_t capacity);
    // How many values are held in storage (the highest index written + 1).
    uint64_t allocated(Area area) const;

    // Whether the bulk operations copy values at all; off, they keep their
    // bounds check only (for benchmarks that time the extension's crossing).
    bool copying() const { return m_copying.load(std::memory_order_relaxed); }
    void setCopying(bool on) { m_copying.store(on, std::memory_order_relaxed); }

private:
    struct Store {
        std::vector<double> values;
        uint64_t capacity = kDefaultCapacity;
    };
    Store &store(Area area) { return area == Area::Vr ? m_vr : m_table; }
    const Store &store(Area area) const { return area == Area::Vr ? m_vr : m_table; }
    static bool fits(const Store &s, uint64_t first, uint64_t count) {
        return first <= s.capacity && count <= s.capacity - first;
    }

    mutable std::mutex m_mutex;
    Store m_vr;
    Store m_table;
    std::atomic<bool> m_copying{true};
};

} // namespace Vorn::Zentara::StandIn
