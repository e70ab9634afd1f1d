// TABLE and VR memory.

#include <sstream>

#include "simulator/Connection.h"

namespace Vorn::Zentara::StandIn {

namespace {

// The bulk forms pass no length with their array: `count` values are read
// or written from its first element on.
template <typename T>
ErrorCode enterBulk(const char *op, uint32_t first, uint32_t count, const T *values) {
    if (!state().journaling()) {
        return ErrorCode::NoError;
    }
    std::ostringstream line;
    line << op << '(' << first << ", " << count << ", ";
    if constexpr (std::is_const_v<T>) {
        putAll(line, values, count);
    } else {
        line << "out";
    }
    line << ')';
    return state().enterLine(op, line.str());
}

} // namespace

ErrorCode Connection::SetMultiTableValues(uint32_t first, uint32_t count, const double *values) {
    return enterBulk<const double>(__func__, first, count, values);
}
ErrorCode Connection::GetMultiTableValues(uint32_t first, uint32_t count, double *values) {
    if (ErrorCode e = enterBulk<double>(__func__, first, count, values); e != ErrorCode::NoError) {
        return e;
    }
    std::fill_n(values, count, 0.0);
    return ErrorCode::NoError;
}
ErrorCode Connection::SetMultiVrValues(uint32_t first, uint32_t count, const double *values) {
    return enterBulk<const double>(__func__, first, count, values);
}
ErrorCode Connection::GetMultiVrValues(uint32_t first, uint32_t count, double *values) {
    if (ErrorCode e = enterBulk<double>(__func__, first, count, values); e != ErrorCode::NoError) {
        return e;
    }
    std::fill_n(values, count, 0.0);
    return ErrorCode::NoError;
}

} // namespace Vorn::Zentara::StandIn
