#pragma once

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace Vorn::Zentara::Python {

// The version the module was compiled for; "3.14" matches "3.14.0 ..." and
// "3.14" but not "3.140" or "3.13.2".
inline constexpr const char *kCompiledPythonVersion = "3.14";

inline bool python_version_compatible(const char *runtime) {
    const size_t len = std::strlen(kCompiledPythonVersion);
    return std::strncmp(runtime, kCompiledPythonVersion, len) == 0 &&
           !(runtime[len] >= '0' && runtime[len] <= '9');
}

// The ImportError text for an interpreter that cannot load the module, or
// nothing when it can.
inline std::optional<std::string> python_version_mismatch(const char *runtime) {
    if (python_version_compatible(runtime)) {
        return std::nullopt;
    }
    const char *fmt = "Python version mismatch: module was compiled for Python %s, "
                      "but the interpreter version is incompatible: %s.";
    const int n = std::snprintf(nullptr, 0, fmt, kCompiledPythonVersion, runtime);
    std::string msg(static_cast<size_t>(n > 0 ? n : 0), '\0');
    std::snprintf(msg.data(), msg.size() + 1, fmt, kCompiledPythonVersion, runtime);
    return msg;
}

} // namespace Vorn::Zentara::Python
