/*
 * Checks python_version_mismatch on interpreter version texts. The cases accept 3.14 followed by
 * nothing, a dot, a space or a letter, and refuse other versions, a longer minor number such as
 * 3.140, and the empty text.
 */
#include <gtest/gtest.h>

#include "python/module/VersionCheck.h"

using Vorn::Zentara::Python::python_version_mismatch;

struct VersionCase {
    const char *text;
    bool loads;
};

class VersionCheck : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionCheck, AcceptsOnly314) {
    const auto &c = GetParam();
    auto msg = python_version_mismatch(c.text);
    // An empty optional means the module loads; a refused text must also yield the message ending
    // with that text.
    EXPECT_EQ(!msg.has_value(), c.loads) << c.text;
    if (msg) {
        EXPECT_EQ(*msg, std::string("Python version mismatch: module was compiled for Python 3.14, "
                                    "but the interpreter version is incompatible: ") +
                            c.text + ".");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, VersionCheck,
                         ::testing::Values(VersionCase{"3.14.0 (main, Oct  1 2026) [GCC 16.2.0]", true},
                                           VersionCase{"3.14", true},
                                           VersionCase{"3.14.8", true},
                                           VersionCase{"3.14a1", true},
                                           VersionCase{"3.13.2 (main) [GCC]", false},
                                           VersionCase{"3.140", false},
                                           VersionCase{"3.1 (main)", false},
                                           VersionCase{"", false},
                                           VersionCase{"4.14.0", false}));
