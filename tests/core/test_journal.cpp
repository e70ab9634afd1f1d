// The stand-in's standard answer, which every operation without behaviour of
// its own gives: the journal line it writes and the outputs it zeroes, read
// from the declared parameter list alone.

#include "simulator/Journal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Vorn::Zentara::Shared;
using namespace Vorn::Zentara::StandIn;

// F is the declared function type that Answer reads the parameter list from; arguments are taken
// as lvalue references so outputs can be written back into the test's variables. Calls wrap it in
// extra parentheses because the commas in F would otherwise split EXPECT_EQ's arguments.
template <typename F, typename... A>
ErrorCode answer(std::string_view key, A &...args) {
    return Journal::Answer<F>::standard(key, args...);
}

// Splits the shared journal on newlines the same way the connection fixture does; text after the
// last newline is dropped.
std::vector<std::string> lines() {
    std::vector<std::string> out;
    const std::string all = state().journal();
    for (size_t at = 0, end; (end = all.find('\n', at)) != std::string::npos; at = end + 1) {
        out.push_back(all.substr(at, end - at));
    }
    return out;
}

// state() is shared by every test in this file, so SetUp turns journaling on and clears what
// earlier tests wrote.
class StandardAnswer : public ::testing::Test {
protected:
    void SetUp() override {
        state().setJournaling(true);
        state().clearJournal();
    }
    // Turns journaling back on after a test that switched it off, so a test that never reaches
    // SetUp's state does not inherit it.
    void TearDown() override { state().setJournaling(true); }
};

// Pointer arrays are shown with the count that follows them; a quote inside a string is escaped as
// \" and byte 0x01 as \x01; uint8_t 255 appears as a number rather than a character; an empty
// std::function is null.
TEST_F(StandardAnswer, ShowsEachKindOfArgument) {
    const double values[] = {1.0, 2.5};
    const double *pos = values;
    const std::string_view texts[] = {"DPOS", "M\"x"};
    const std::string_view *names = texts;
    const Range ranges[] = {{0, 2}, {4, 1}};
    const Range *rangeArray = ranges;
    uint32_t two = 2;
    int32_t axis = -1;
    int64_t whole = 5;
    double real = 5.0;
    uint8_t sub = 255;
    bool flag = true;
    ConnectMode mode = ConnectMode::MPOS;
    const char *noText = nullptr;
    std::string_view text = "a\x01";
    Range range{3, 4};
    std::vector<int32_t> list{4, 5};
    std::function<void(std::string_view)> none;
    std::function<bool(std::string_view)> some = [](std::string_view) { return true; };

    EXPECT_EQ((answer<ErrorCode(const double *, uint32_t, int32_t)>("MoveAbsMulti", pos, two, axis)), ErrorCode::NoError);
    answer<ErrorCode(const std::string_view *, uint32_t)>("Texts", names, two);
    answer<ErrorCode(const Range *, uint32_t, const Range &)>("Ranges", rangeArray, two, range);
    answer<ErrorCode(int64_t, double, uint8_t, bool, ConnectMode)>("Scalars", whole, real, sub, flag, mode);
    answer<ErrorCode(const char *, std::string_view, const std::vector<int32_t> &)>("Texts2", noText, text, list);
    answer<ErrorCode(std::function<void(std::string_view)> &&, std::function<bool(std::string_view)> &&)>(
        "Callbacks", none, some);
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "MoveAbsMulti([1.0, 2.5], 2, -1)",
                           "Texts([\"DPOS\", \"M\\\"x\"], 2)",
                           "Ranges([Range(0, 2), Range(4, 1)], 2, Range(3, 4))",
                           "Scalars(5, 5.0, 255, true, 0)",
                           "Texts2(null, \"a\\x01\", [4, 5])",
                           "Callbacks(null, callback)",
                       }));
}

// Non-const pointers, references and lists are outputs: array, count and list are shown as passed
// and then zeroed, the char buffer is shown as text with its size and then emptied, while
// std::string* and AxisStatus* are left out of the line altogether.
TEST_F(StandardAnswer, ZeroesEveryKindOfOutput) {
    double array[3] = {1, 2, 3};
    double *values = array;
    uint32_t three = 3;
    uint32_t written = 4;
    std::vector<int32_t> list{7, 8};
    char bufferBytes[8] = "abc";
    char *buffer = bufferBytes;
    uint32_t size = sizeof bufferBytes;
    std::string owned = "old";
    std::string *ownedOut = &owned;
    AxisStatus status = static_cast<AxisStatus>(~0ull);
    AxisStatus *statusOut = &status;

    answer<ErrorCode(double *, uint32_t, uint32_t &, std::vector<int32_t> &)>("Fill", values, three, written, list);
    answer<ErrorCode(char *, uint32_t &, std::string *)>("Buffer", buffer, size, ownedOut);
    answer<ErrorCode(AxisStatus *)>("Result", statusOut);
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "Fill([1.0, 2.0, 3.0], 3, 4, [7, 8])", // shown as passed
                           "Buffer(\"abc\", 8)",                  // the result is not shown
                           "Result()",
                       }));
    EXPECT_EQ(array[0] + array[1] + array[2], 0.0);
    EXPECT_EQ(written, 0u);
    // Zeroing overwrites the elements without resizing, so {7, 8} becomes {0, 0}.
    EXPECT_EQ(list, (std::vector<int32_t>{0, 0})) << "a written list keeps its length";
    EXPECT_STREQ(bufferBytes, "");
    EXPECT_EQ(owned, "");
    EXPECT_EQ(static_cast<uint64_t>(status), 0u);
}

// A null char buffer is journaled as null and is never written, even with a size of 16.
TEST_F(StandardAnswer, NullTextBufferIsNotTouched) {
    char *buffer = nullptr;
    uint32_t size = 16;
    EXPECT_EQ((answer<ErrorCode(char *, uint32_t &)>("Buffer", buffer, size)), ErrorCode::NoError);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Buffer(null, 16)"}));
}

// The form suffix in the key selects the arranged failure but is stripped from the journal line,
// so SetMotion/4 is written as SetMotion.
TEST_F(StandardAnswer, FormKeysShowTheNameAndArrangedFailuresApply) {
    int32_t axis = 1;
    double p = 2;
    state().failNext("SetMotion/4", static_cast<uint64_t>(ErrorCode::Timeout));
    double out = 9;
    double *result = &out;
    EXPECT_EQ((answer<ErrorCode(int32_t, double)>("SetMotion/4", axis, p)), ErrorCode::Timeout);
    // The double* output is omitted from the GetThing line and zeroed, even though an earlier call
    // failed.
    EXPECT_EQ((answer<ErrorCode(int32_t, double *)>("GetThing", axis, result)), ErrorCode::NoError);
    EXPECT_EQ(lines(), (std::vector<std::string>{"SetMotion(1, 2.0)", "GetThing(1)"}));
    EXPECT_EQ(out, 0.0);
}

// With journaling off nothing is recorded, yet outputs are zeroed exactly as before.
TEST_F(StandardAnswer, WithTheJournalOffOutputsAreStillZeroed) {
    state().setJournaling(false);
    double out = 9;
    double *result = &out;
    EXPECT_EQ((answer<ErrorCode(double *)>("Get", result)), ErrorCode::NoError);
    EXPECT_EQ(out, 0.0);
    EXPECT_TRUE(lines().empty());
}

} // namespace
