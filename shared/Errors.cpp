#include "Errors.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>

namespace Vorn::Zentara::Shared {

// ---------------------------------------------------------------------------
// Records

stErrorInfoDyn::stErrorInfoDyn(uint32_t error, std::string_view name, std::string_view descr)
    : m_name(name), m_descr(descr), m_info(error, m_name, m_descr) {}

stErrorInfoDyn &stErrorInfoDyn::operator=(stErrorInfoDyn &&other) noexcept {
    const uint32_t error = other.m_info.error();
    if (this != &other) {
        m_name = std::move(other.m_name);
        m_descr = std::move(other.m_descr);
        // The source's views would otherwise point at texts it no longer owns.
        other.m_info = stErrorInfo(error, other.m_name, other.m_descr);
    }
    m_info = stErrorInfo(error, m_name, m_descr);
    return *this;
}

// ---------------------------------------------------------------------------
// Tables. Every row is a string-literal view, so the arrays are constant
// data: built once, before any code runs, and read without a lock.

namespace {

template <std::size_t N>
constexpr bool numberedFromZero(const stErrorInfo (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].error() != i) {
            return false;
        }
    }
    return true;
}

template <std::size_t N>
constexpr bool strictlyAscending(const stErrorInfo (&rows)[N]) {
    for (std::size_t i = 1; i < N; ++i) {
        if (rows[i - 1].error() >= rows[i].error()) {
            return false;
        }
    }
    return true;
}

} // namespace

const stErrorInfo &noError() noexcept {
    static constexpr stErrorInfo record(0, "NoError", "No error.");
    return record;
}

const stErrorInfo &unknownError() noexcept {
    static constexpr stErrorInfo record(0, "UnknownError", "Unknown error.");
    return record;
}

const ErrorTable &errApi() noexcept {
    static constexpr stErrorInfo rows[] = {
#define VZN_ERR_API(Number, Name, IsFatal, Description, MemberDoc) stErrorInfo(Number, #Name, Description),
#define VZN_ERR_API_NOMEMBER(Number, Name, Description) stErrorInfo(Number, Name, Description),
#include "ErrorCodes.def"
    };
    // The lookup relies on row i having number i.
    static_assert(std::size(rows) == 26 && numberedFromZero(rows));
    static constexpr ErrorTable table{rows, std::size(rows)};
    return table;
}

const ErrorTable &errController() noexcept {
    static constexpr stErrorInfo rows[] = {
#define VZN_ERR_CONTROLLER(Number, Name, Description, MemberDoc) \
    stErrorInfo(Number, "ControllerError_" #Name, Description),
#include "ErrorCodes.def"
    };
    // The lookup searches the rows by number.
    static_assert(std::size(rows) == 274 && strictlyAscending(rows));
    static_assert(rows[0].error() == 1 && rows[std::size(rows) - 1].error() == 285);
    static constexpr ErrorTable table{rows, std::size(rows)};
    return table;
}

uint64_t _ControllerErrorCount() noexcept {
    return errController().count;
}

// ---------------------------------------------------------------------------
// Lookups

namespace {

struct SystemErrorCache {
    std::mutex mutex;
    std::map<uint32_t, stErrorInfoDyn> entries;
};

// Created on the first lookup of a non-zero system number.
SystemErrorCache &systemErrorCache() {
    static SystemErrorCache cache;
    return cache;
}

// strerror_r comes in two shapes (XSI returns int and fills the buffer, GNU
// returns the text); accept either.
[[maybe_unused]] const char *strerrorText(int, const char *buffer) {
    return buffer;
}
[[maybe_unused]] const char *strerrorText(const char *text, const char *) {
    return text;
}

std::string platformErrorText(int32_t error) {
    char buffer[256] = {};
    return std::string(strerrorText(::strerror_r(error, buffer, sizeof buffer), buffer));
}

const stErrorInfo &_TableErrorInfo(uint32_t number, const ErrorTable &table) {
    const stErrorInfo *const end = table.rows + table.count;
    const stErrorInfo *const row = std::lower_bound(
        table.rows, end, number, [](const stErrorInfo &r, uint32_t n) { return r.error() < n; });
    if (row != end && row->error() == number) {
        return *row;
    }
    return unknownError();
}

const stErrorInfo &_ErrorInfo(ErrorCode code) {
    const auto number = static_cast<uint32_t>(static_cast<uint64_t>(code));
    // The class bits decide in this order; the fatal flag plays no part.
    if (EnumBitOps::hasAny(code, ErrorCode::_SystemError)) {
        if (code == ErrorCode::Sys_Unknown) {
            return unknownError();
        }
        return _SystemErrorInfo(static_cast<int32_t>(number));
    }
    if (EnumBitOps::hasAny(code, ErrorCode::_ControllerError)) {
        return number == 0 ? noError() : _TableErrorInfo(number, errController());
    }
    if (EnumBitOps::hasAny(code, ErrorCode::_ApiError)) {
        return _TableErrorInfo(number, errApi());
    }
    return code == ErrorCode::NoError ? noError() : unknownError();
}

int32_t _StrCopy(char *destination, uint64_t n, const char *source, uint64_t length) {
    if (n == 0) {
        return -1;
    }
    const uint64_t copied = std::min(length, n - 1);
    if (copied != 0) {
        std::memcpy(destination, source, copied);
    }
    std::memset(destination + copied, 0, n - copied);
    return length < n ? static_cast<int32_t>(length + 1) : -1;
}

int32_t _CopyToBuffer(std::string_view text, char *buffer, unsigned long *size) {
    const int32_t result = _StrCopy(buffer, *size, text.data(), text.size());
    *size = text.size() + 1;
    return result;
}

} // namespace

const stErrorInfo &_SystemErrorInfo(int32_t error) {
    if (error == 0) {
        return noError();
    }
    SystemErrorCache &cache = systemErrorCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    const auto key = static_cast<uint32_t>(error);
    if (const auto found = cache.entries.find(key); found != cache.entries.end()) {
        return found->second.errorInfo();
    }
    // Build first, so that a failed allocation leaves the cache as it was; then
    // move into the stored entry, whose views are rebuilt to its own texts.
    stErrorInfoDyn built(key, "SysErr_" + std::to_string(error), platformErrorText(error));
    stErrorInfoDyn &stored = cache.entries.try_emplace(key).first->second;
    stored = std::move(built);
    return stored.errorInfo();
}

const std::string_view &_SystemErrorString(int32_t error) {
    return _SystemErrorInfo(error).errorDescr();
}

const std::string_view &_ErrorName(ErrorCode code) {
    return _ErrorInfo(code).errorName();
}

const std::string_view &_ErrorString(ErrorCode code) {
    return _ErrorInfo(code).errorDescr();
}

int32_t _ErrorName(ErrorCode code, char *buffer, unsigned long *size) {
    return _CopyToBuffer(_ErrorName(code), buffer, size);
}

int32_t _ErrorString(ErrorCode code, char *buffer, unsigned long *size) {
    return _CopyToBuffer(_ErrorString(code), buffer, size);
}

// For the core tests only; not exported and not declared in a header.
namespace detail {
std::size_t systemErrorCacheSize() {
    SystemErrorCache &cache = systemErrorCache();
    const std::lock_guard<std::mutex> lock(cache.mutex);
    return cache.entries.size();
}
} // namespace detail

} // namespace Vorn::Zentara::Shared
