#pragma once

#include <exception>

#include "shared/Enums.h"
#include "shared/Export.h"

namespace Vorn::Zentara::Python {

// The one native exception of the binding: a failed ErrorCode on its way to
// the translator, which raises VornConnectionError from it.
class VZN_EXPORT PyVornConnectionException : public std::exception {
public:
    explicit PyVornConnectionException(Shared::ErrorCode code) noexcept : m_code(code) {}
    ~PyVornConnectionException() override;

    // The code's description; it lives until the process ends.
    const char *what() const noexcept override;
    Shared::ErrorCode errorCode() const noexcept { return m_code; }

private:
    Shared::ErrorCode m_code;
};

} // namespace Vorn::Zentara::Python
