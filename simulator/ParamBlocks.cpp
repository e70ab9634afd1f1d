// Parameter blocks.

#include <algorithm>
#include <numeric>
#include <sstream>

#include "simulator/Connection.h"

namespace Vorn::Zentara::StandIn {

namespace {

// The multi-axis fetches write one mask per selected axis into an array
// whose length they are not told.
template <typename Axes>
ErrorCode fetchMasks(const char *key, int32_t block, const Axes &axes, uint64_t axisCount, double *values,
                     uint32_t count, uint64_t *masks) {
    if (state().journaling()) {
        std::ostringstream line;
        line << "ParamBlockFetchChangedAxisParam(" << block << ", ";
        axes(line);
        line << ", ";
        putAll(line, values, count);
        line << ", " << count << ')';
        if (ErrorCode e = state().enterLine(key, line.str()); e != ErrorCode::NoError) {
            return e;
        }
    }
    std::fill_n(values, count, 0.0);
    std::fill_n(masks, axisCount, uint64_t{0});
    return ErrorCode::NoError;
}

} // namespace

ErrorCode Connection::ParamBlockFetchChangedAxisParam(int32_t block, const Range &axes, double *values, uint32_t count,
                                                      uint64_t *masks) {
    return fetchMasks(
        "ParamBlockFetchChangedAxisParam/3", block, [&](std::ostream &os) { put(os, axes); }, axes.count, values,
        count, masks);
}

ErrorCode Connection::ParamBlockFetchChangedAxisParam(int32_t block, const int32_t *axes, uint32_t axisCount,
                                                      double *values, uint32_t count, uint64_t *masks) {
    return fetchMasks(
        "ParamBlockFetchChangedAxisParam/5", block,
        [&](std::ostream &os) {
            putAll(os, axes, axisCount);
            os << ", " << axisCount;
        },
        axisCount, values, count, masks);
}

ErrorCode Connection::ParamBlockFetchChangedAxisParam(int32_t block, const Range *ranges, uint32_t rangeCount,
                                                      double *values, uint32_t count, uint64_t *masks) {
    uint64_t axisCount = 0;
    for (uint32_t i = 0; i < rangeCount; ++i) {
        axisCount += ranges[i].count;
    }
    return fetchMasks(
        "ParamBlockFetchChangedAxisParam/7", block,
        [&](std::ostream &os) {
            putAll(os, ranges, rangeCount);
            os << ", " << rangeCount;
        },
        axisCount, values, count, masks);
}

} // namespace Vorn::Zentara::StandIn
