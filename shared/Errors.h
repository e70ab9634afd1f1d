#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Enums.h"
#include "Export.h"

namespace Vorn::Zentara::Shared {

// The description of one error. Owns nothing: the views point at storage that
// outlives the record (string literals, or the texts of an stErrorInfoDyn).
class VZN_EXPORT stErrorInfo {
public:
    constexpr stErrorInfo() noexcept = default;
    constexpr stErrorInfo(uint32_t error, std::string_view name, std::string_view descr) noexcept
        : m_error(error), m_errorName(name), m_errorDescr(descr) {}

    constexpr stErrorInfo(const stErrorInfo &) noexcept = default;
    constexpr stErrorInfo(stErrorInfo &&) noexcept = default;
    constexpr stErrorInfo &operator=(const stErrorInfo &) noexcept = default;
    constexpr stErrorInfo &operator=(stErrorInfo &&) noexcept = default;

    constexpr uint32_t error() const noexcept { return m_error; }
    constexpr const std::string_view &errorName() const noexcept { return m_errorName; }
    constexpr const std::string_view &errorDescr() const noexcept { return m_errorDescr; }

private:
    uint32_t m_error = 0;
    std::string_view m_errorName;
    std::string_view m_errorDescr;
};

// An error record that owns its texts (system errors). Its views always point
// into its own texts, so it can be neither copied nor move-constructed; move
// assignment rebuilds the views.
class VZN_EXPORT stErrorInfoDyn {
public:
    stErrorInfoDyn() = default;
    stErrorInfoDyn(uint32_t error, std::string_view name, std::string_view descr);

    stErrorInfoDyn(const stErrorInfoDyn &) = delete;
    stErrorInfoDyn &operator=(const stErrorInfoDyn &) = delete;
    stErrorInfoDyn &operator=(stErrorInfoDyn &&other) noexcept;

    const stErrorInfo &errorInfo() const noexcept { return m_info; }

private:
    // Declared in this order so that m_descr is released before m_name.
    std::string m_name;
    std::string m_descr;
    stErrorInfo m_info;
};

// A view of one static error table.
struct ErrorTable {
    const stErrorInfo *rows;
    uint64_t count;
};

// The fixed records and the tables. Each lives until the process ends; every
// call returns the same object.
VZN_EXPORT const stErrorInfo &noError() noexcept;
VZN_EXPORT const stErrorInfo &unknownError() noexcept;
VZN_EXPORT const ErrorTable &errApi() noexcept;
VZN_EXPORT const ErrorTable &errController() noexcept;
VZN_EXPORT uint64_t _ControllerErrorCount() noexcept;

// Lookups. The returned references stay valid until the process ends, and
// each view ends just before a zero byte. Only a first lookup of a system
// error can throw (std::bad_alloc).
VZN_EXPORT const std::string_view &_ErrorName(ErrorCode code);
VZN_EXPORT const std::string_view &_ErrorString(ErrorCode code);

// Copy forms: *size is the buffer's size on entry and the size the whole text
// needs (length + 1) on return. The buffer is always terminated and filled with
// zero bytes to its end (nothing is written when *size is 0). Returns the bytes
// used including the terminator, or -1 when the text was cut.
VZN_EXPORT int32_t _ErrorName(ErrorCode code, char *buffer, unsigned long *size);
VZN_EXPORT int32_t _ErrorString(ErrorCode code, char *buffer, unsigned long *size);

// The record of a platform error number, built from the platform's text on
// first use and cached for the life of the process; 0 gives noError().
VZN_EXPORT const stErrorInfo &_SystemErrorInfo(int32_t error);
VZN_EXPORT const std::string_view &_SystemErrorString(int32_t error);

} // namespace Vorn::Zentara::Shared
