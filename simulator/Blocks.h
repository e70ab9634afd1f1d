#pragma once

// The parameter blocks of one connection: what each block is defined by, the
// values of its previous fetch, and the program variables that program-
// variable blocks read (set by tests, as a running program would).
//
// Identifiers count up from 1 and are never handed out twice. Fetching a
// block under another kind's method, or one that does not exist, answers
// InvalidParamBlock. A changed mask has bit i for value i (values from the
// 64th on share bit 63), all bits on the first fetch of a block; a
// multi-axis fetch lays its values out axis by axis, the block's parameters
// in order for each axis, and writes exactly one mask per axis.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "shared/Connection.h"

namespace Vorn::Zentara::StandIn {

using Shared::ErrorCode;
using Shared::Range;

enum class BlockKind { Vr, Table, Axis, System, ProgVar, Io };

// A program variable's value, in the type its program declared.
using ProgValue = std::variant<double, int64_t, uint64_t, int32_t, uint32_t, bool, std::string>;

struct ProgVarKey {
    std::string program;
    int32_t process;
    std::string name;
    auto operator<=>(const ProgVarKey &) const = default;
};

// The values of a block's previous fetch; none before the first.
template <typename T>
using Previous = std::optional<std::vector<T>>;

struct Block {
    explicit Block(BlockKind k) : kind(k) {}

    BlockKind kind;
    std::vector<uint32_t> indices;       // VR, TABLE
    std::vector<std::string> names;      // axis and system parameters
    std::vector<ProgVarKey> variables;   // program variables
    std::vector<Range> ranges;           // digital I/O channels
    uint64_t words = 0;                  // digital I/O: words per fetch

    Previous<double> previous;                   // VR, TABLE, system parameters
    std::map<int32_t, Previous<double>> byAxis;  // axis parameters, per axis
    Previous<uint64_t> io[2];                    // digital I/O: outputs, inputs
    Previous<ProgValue> fetched;                 // program variables: what the getters read

    // How many values one fetch delivers (for an axis block: per axis).
    uint64_t size() const {
        switch (kind) {
        case BlockKind::Vr:
        case BlockKind::Table:
            return indices.size();
        case BlockKind::Axis:
        case BlockKind::System:
            return names.size();
        case BlockKind::ProgVar:
            return variables.size();
        case BlockKind::Io:
            return words;
        }
        return 0;
    }
};

// Words of 64 channels each that a range of I/O channels takes.
inline uint64_t wordsOf(const Range &r) { return (uint64_t{r.count} + 63) / 64; }

inline bool same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }
inline bool same(uint64_t a, uint64_t b) { return a == b; }
inline bool same(const ProgValue &a, const ProgValue &b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const double *d = std::get_if<double>(&a)) {
        return same(*d, std::get<double>(b));
    }
    return a == b;
}

inline uint64_t bitFor(uint64_t i) { return uint64_t{1} << std::min<uint64_t>(i, 63); }

// Records `current` as the previous fetch and hands each value to
// put(i, value): every one for a fetch of all, only those that differ from
// the previous fetch for a fetch of changed ones (all of them the first
// time). Returns the changed mask.
template <typename T, typename Put>
uint64_t settle(Previous<T> &previous, std::vector<T> &&current, bool changedOnly, Put &&put) {
    const bool first = !previous.has_value();
    uint64_t mask = first ? ~uint64_t{0} : 0;
    for (uint64_t i = 0; i < current.size(); ++i) {
        // Values that an append added since have no previous value.
        const bool changed = first || i >= previous->size() || !same((*previous)[i], current[i]);
        if (changed) {
            mask |= bitFor(i);
        }
        if (changed || !changedOnly) {
            put(i, current[i]);
        }
    }
    previous = std::move(current);
    return mask;
}

struct BlocksModel {
    std::mutex mutex;
    std::map<int32_t, Block> blocks;
    int32_t nextId = 1;
    // Off: fetches check their block and arguments as usual but copy no
    // values (for benchmarks).
    bool copying = true;
    std::map<ProgVarKey, ProgValue> programVariables;
    // Texts handed out as views (program values and names) live here until
    // the connection ends, so that a view stays valid after a later fetch or
    // a deletion.
    std::set<std::string, std::less<>> texts;

    int32_t add(Block &&block) {
        const int32_t id = nextId++;
        blocks.emplace(id, std::move(block));
        return id;
    }

    // The block `id` if it is of kind `kind`, else null.
    Block *find(int32_t id, BlockKind kind) {
        auto it = blocks.find(id);
        return it != blocks.end() && it->second.kind == kind ? &it->second : nullptr;
    }

    std::string_view keep(std::string_view text) { return *texts.emplace(text).first; }
};

} // namespace Vorn::Zentara::StandIn
