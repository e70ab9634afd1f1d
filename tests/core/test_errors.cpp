/*
 * Tests the error lookup that sorts a 64-bit ErrorCode by its class bits into the API table, the
 * controller table, platform system errors or the unknown record, and that hands out name and
 * description views or copies them into caller buffers. Lookups return references into fixed
 * tables or into a cache of records built once per system error number, so many checks compare
 * addresses to show that the same object comes back. The cache-size hook lets tests see that a
 * number is cached once, that zero is never cached and that racing threads build one record. The
 * last test checks that a dynamic record's views follow it through move assignment.
 */
#include "shared/Errors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <latch>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Vorn::Zentara::Shared::detail {
// Returns how many system-error records the cache holds; tests compare it before and after
// lookups.
std::size_t systemErrorCacheSize(); // test hook in Errors.cpp
}

namespace {

using namespace Vorn::Zentara::Shared;
using Vorn::Zentara::Shared::detail::systemErrorCacheSize;

// Turns a raw number into an ErrorCode, so the tests can build codes that have no enumerator.
constexpr ErrorCode code(uint64_t raw) {
    return static_cast<ErrorCode>(raw);
}

// Class bits and the fatal flag as raw masks, OR-ed with a number below 32 bits to form a code;
// for example kApi | 4 is 0x100000004.
constexpr uint64_t kApi = 0x100000000;
constexpr uint64_t kSystem = 0x200000000;
constexpr uint64_t kController = 0x400000000;
constexpr uint64_t kFatal = 0x8000000000;

// The platform's own text for an error number, so the expected descriptions, unknown numbers
// included, follow the platform.
std::string platformText(int error) {
    return std::strerror(error);
}

// Every view a lookup hands out can be used as a C string.
void expectTerminated(const std::string_view &view) {
    // Reading data()[size()] needs a non-null pointer, so ASSERT_NE stops before that read.
    ASSERT_NE(view.data(), nullptr);
    EXPECT_EQ(view.data()[view.size()], '\0') << view;
}

// ---------------------------------------------------------------------------
// Classification

struct Classified {
    uint64_t raw;
    const char *name;
    const char *descr;
};

TEST(ErrorLookup, ClassifiesByFirstClassBitIgnoringFatal) {
    // The class bits are tried with system first, then controller, then API, and the fatal flag
    // never changes which table is used; a number missing from the chosen table gives UnknownError
    // with no fallback to another table, and number 0 gives NoError in the controller and system
    // classes even with the fatal flag.
    const Classified cases[] = {
        {0, "NoError", "No error."},
        {0xFFFFFFFF, "UnknownError", "Unknown error."},              // _Unknown
        {kFatal, "UnknownError", "Unknown error."},                  // fatal flag alone
        {1ull << 40, "UnknownError", "Unknown error."},              // reserved bit only
        {(1ull << 35) | 4, "UnknownError", "Unknown error."},        // reserved bit, no class
        {kApi | kFatal | 4, "ConnectionContext", "Connection context error or invalid context."},
        {kApi | 4, "ConnectionContext", "Connection context error or invalid context."},
        {kApi | kFatal, "Api_Unknown", "API unspecified error."},
        {kApi, "Api_Unknown", "API unspecified error."},
        {kApi | 9, "Error code not supported", "Error code not supported"},
        {kApi | 26, "UnknownError", "Unknown error."},
        {kApi | kFatal | 26, "UnknownError", "Unknown error."},
        {kApi | 0xFFFFFFFF, "UnknownError", "Unknown error."},
        {kController, "NoError", "No error."},
        {kController | kFatal, "NoError", "No error."},
        {kController | 1, "ControllerError_COMMAND_NOT_RECOGNISED", "Command not recognized"},
        {kController | kFatal | 1, "ControllerError_COMMAND_NOT_RECOGNISED", "Command not recognized"},
        {kController | 66, "UnknownError", "Unknown error."},        // a gap in the table
        {kController | 286, "UnknownError", "Unknown error."},
        {kController | 0xFFFFFFFF, "UnknownError", "Unknown error."},
        {kController | 285, "ControllerError_INVALID_FIRMWARE_VERSION", "Invalid Firmware Version"},
        {kController | kApi | 4, "ControllerError_OPERAND_EXPECTED", "Operand expected"},
        {kController | kApi | 66, "UnknownError", "Unknown error."}, // no fallback to the API table
        {kSystem, "NoError", "No error."},
        {kSystem | kController | kApi | 0, "NoError", "No error."},
        {kSystem | 0xFFFFFFFF, "UnknownError", "Unknown error."},    // Sys_Unknown
    };
    for (const auto &c : cases) {
        // Prints the code in hex, so a failing row can be matched to the raw value in the table.
        SCOPED_TRACE(testing::Message() << std::hex << "code 0x" << c.raw);
        EXPECT_EQ(_ErrorName(code(c.raw)), c.name);
        EXPECT_EQ(_ErrorString(code(c.raw)), c.descr);
        // Every returned view must also be usable as a C string.
        expectTerminated(_ErrorName(code(c.raw)));
        expectTerminated(_ErrorString(code(c.raw)));
    }
}

TEST(ErrorLookup, SystemBitWinsOverTheOtherClasses) {
    // The system bit wins, so the low 32 bits, here 1, are read as system error 1, and the name
    // comes from the cached record of that number.
    const ErrorCode both = ErrorCode::_SystemError | ErrorCode::ControllerError_COMMAND_NOT_RECOGNISED;
    EXPECT_EQ(_ErrorName(both), "SysErr_1");
    EXPECT_EQ(_ErrorString(both), platformText(1));
    EXPECT_EQ(&_ErrorName(both), &_SystemErrorInfo(1).errorName());
}

TEST(ErrorLookup, SysUnknownWithFatalIsSystemErrorMinusOne) {
    // Sys_Unknown without the fatal flag reaches the shared unknown record.
    EXPECT_EQ(&_ErrorName(ErrorCode::Sys_Unknown), &unknownError().errorName());

    // With the fatal flag added, the all-ones low 32 bits are read as system error -1, whose
    // record reports the number back as unsigned, 0xFFFFFFFF.
    const ErrorCode fatal = ErrorCode::Sys_Unknown | ErrorCode::_Fatal;
    EXPECT_EQ(_ErrorName(fatal), "SysErr_-1");
    EXPECT_EQ(_ErrorString(fatal), platformText(-1));
    const stErrorInfo &record = _SystemErrorInfo(-1);
    EXPECT_EQ(record.error(), 0xFFFFFFFFu);
    EXPECT_EQ(&_ErrorName(fatal), &record.errorName());
}

TEST(ErrorLookup, EnumerationValuesReachTheirRows) {
    // _ApiLast is kFatal | kApi | 25, while Project is kApi | 25 without the fatal bit, and both
    // reach the same row.
    EXPECT_EQ(static_cast<uint64_t>(ErrorCode::_ApiLast), 0x8100000019u);
    EXPECT_EQ(_ErrorName(ErrorCode::_ApiLast), "Project");
    // Each enumerator reaches the row whose name spells the same as the enumerator.
    EXPECT_EQ(_ErrorName(ErrorCode::ControllerError_FILE_ERROR__DISK_FULL), "ControllerError_FILE_ERROR__DISK_FULL");
    EXPECT_EQ(_ErrorString(ErrorCode::ControllerError_FILE_ERROR__DISK_FULL), "File error: Disk full");
    EXPECT_EQ(_ErrorString(ErrorCode::ControllerError_THEN_EXPECTED_IN_IF_ELSEIF), "THEN expected in IF/ELSEIF");
    EXPECT_EQ(_ErrorString(ErrorCode::ControllerError_LABEL_EXPECTED), "LABEL expected");
    EXPECT_EQ(_ErrorName(ErrorCode::ControllerError_CANNOT_MODIOFY_SPECIAL_PROGRAM),
              "ControllerError_CANNOT_MODIOFY_SPECIAL_PROGRAM");
    EXPECT_EQ(_ErrorName(ErrorCode::ControllerError_INVALID_USE_OF_DOLAR_SIGN), "ControllerError_INVALID_USE_OF_DOLAR_SIGN");
}

// ---------------------------------------------------------------------------
// Tables

struct ApiRow {
    uint64_t value; // the ErrorCode, fatal flag included
    // The exact name and description expected for the row with this number.
    const char *name;
    const char *descr;
};

TEST(ErrorTables, ApiRowsExactly) {
    // Some rows carry the fatal bit and some do not, and the row index equals the low bits of the
    // value.
    const ApiRow expected[] = {
        {0x8100000000, "Api_Unknown", "API unspecified error."},
        {0x8100000001, "Fail", "Operation failed."},
        {0x100000002, "NotSupported", "Operation not supported."},
        {0x8100000003, "ConnectionModule", "Connection module error (missing?)."},
        {0x8100000004, "ConnectionContext", "Connection context error or invalid context."},
        {0x8100000005, "TokenTable", "Token table error"},
        {0x8100000006, "Timeout", "Operation timed out"},
        {0x8100000007, "UnknownFloatingPointFormat", "Unknown floating point format"},
        {0x8100000008, "Remote_TokenBuffer", "Remote protocol token buffer error"},
        {0x100000009, "Error code not supported", "Error code not supported"},
        {0x810000000A, "UnsupportedController", "Controller type or firmware is not supported"},
        {0x810000000B, "BadResponse", "Bad or unexpected response received"},
        {0x10000000C, "BadArgument", "A bad argument has been passed"},
        {0x10000000D, "Reopen", "The connection or object is already opened"},
        {0x10000000E, "BufferTooSmall", "The passed buffer is too small"},
        {0x810000000F, "SocketRead", "Socket read operation failed"},
        {0x8100000010, "SocketWrite", "Socket write operation failed"},
        {0x8100000011, "LowLevelError", "Low level API call failed"},
        {0x8100000012, "VersionMismatch", "Version mismatch between modules of Zentara"},
        {0x8100000013, "Compression", "Data compression/decompression error"},
        {0x8100000014, "Abort", "The operation got aborted"},
        {0x100000015, "Disconnected", "No connection to Velocore"},
        {0x100000016, "InvalidParamBlock", "The parameter block is invalid"},
        {0x100000017, "OutOfRange", "Value out of range"},
        {0x100000018, "CapacityExceeded", "Capacity exceeded"},
        {0x100000019, "Project", "The project has errors or is invalid"},
    };
    const ErrorTable &table = errApi();
    // Counts must match exactly, so a row added or dropped in the table fails here before the
    // loop.
    ASSERT_EQ(table.count, std::size(expected));
    for (uint32_t i = 0; i < table.count; ++i) {
        SCOPED_TRACE(testing::Message() << "API row " << i);
        const stErrorInfo &row = table.rows[i];
        // Each row's number equals its index, so an API number can index the table directly.
        EXPECT_EQ(row.error(), i);
        EXPECT_EQ(row.errorName(), expected[i].name);
        EXPECT_EQ(row.errorDescr(), expected[i].descr);
        // Looking up the full code, fatal bit included, returns the table's own name object, not a
        // copy.
        EXPECT_EQ(&_ErrorName(code(expected[i].value)), &row.errorName());
        expectTerminated(row.errorName());
        expectTerminated(row.errorDescr());
    }
    // The members' values, fatal flags included.
    EXPECT_EQ(static_cast<uint64_t>(ErrorCode::Api_Unknown), expected[0].value);
    EXPECT_EQ(static_cast<uint64_t>(ErrorCode::NotSupported), expected[2].value);
    EXPECT_EQ(static_cast<uint64_t>(ErrorCode::ConnectionContext), expected[4].value);
    EXPECT_EQ(static_cast<uint64_t>(ErrorCode::Remote_TokenBuffer), expected[8].value);
    EXPECT_EQ(static_cast<uint64_t>(ErrorCode::UnsupportedController), expected[10].value);
    EXPECT_EQ(static_cast<uint64_t>(ErrorCode::BadArgument), expected[12].value);
    EXPECT_EQ(static_cast<uint64_t>(ErrorCode::BufferTooSmall), expected[14].value);
    EXPECT_EQ(static_cast<uint64_t>(ErrorCode::Abort), expected[20].value);
    EXPECT_EQ(static_cast<uint64_t>(ErrorCode::Disconnected), expected[21].value);
    EXPECT_EQ(static_cast<uint64_t>(ErrorCode::Project), expected[25].value);
}

TEST(ErrorTables, ControllerTableShape) {
    const ErrorTable &table = errController();
    // 274 rows cover the numbers 1 to 285, with the 11 gaps checked below: 285 - 11 = 274.
    ASSERT_EQ(table.count, 274u);
    EXPECT_EQ(_ControllerErrorCount(), 274u);
    EXPECT_EQ(table.rows[0].error(), 1u);
    EXPECT_EQ(table.rows[table.count - 1].error(), 285u);

    // Starts with every number from 1 to 285 and erases each row's number, so only the gaps
    // remain.
    std::set<uint32_t> gaps;
    for (uint32_t n = 1; n <= 285; ++n) {
        gaps.insert(n);
    }
    for (uint64_t i = 0; i < table.count; ++i) {
        const stErrorInfo &row = table.rows[i];
        SCOPED_TRACE(testing::Message() << "controller row " << row.error());
        if (i > 0) {
            // Strictly increasing numbers mean no duplicates and an order fit for searching.
            EXPECT_LT(table.rows[i - 1].error(), row.error());
        }
        gaps.erase(row.error());
        EXPECT_TRUE(row.errorName().starts_with("ControllerError_"));
        EXPECT_FALSE(row.errorDescr().empty());
        expectTerminated(row.errorName());
        expectTerminated(row.errorDescr());
        // A lookup with the controller class bit returns the row's own name object.
        EXPECT_EQ(&_ErrorName(code(kController | row.error())), &row.errorName());
    }
    // These missing numbers give UnknownError, as the case for 66 in the classification test
    // shows.
    EXPECT_EQ(gaps, (std::set<uint32_t>{66, 95, 107, 151, 152, 218, 225, 226, 248, 276, 277}));
}

TEST(ErrorTables, OnlyFourDescriptionsEndWithABlank) {
    // The lookup keeps descriptions as stored and trims no blanks, so exactly these four rows end
    // with one.
    std::set<uint32_t> blankEnded;
    const ErrorTable &table = errController();
    for (uint64_t i = 0; i < table.count; ++i) {
        if (table.rows[i].errorDescr().ends_with(' ')) {
            blankEnded.insert(table.rows[i].error());
        }
    }
    EXPECT_EQ(blankEnded, (std::set<uint32_t>{177, 195, 224, 239}));
    EXPECT_EQ(_ErrorString(code(kController | 224)), "TABLE location write protected ");
}

struct ControllerText {
    uint32_t number;
    const char *descr;
};

TEST(ErrorTables, GivenControllerDescriptionsExactly) {
    // Selected descriptions are compared character for character, punctuation and case included.
    const ControllerText expected[] = {
        {1, "Command not recognized"},
        {3, "Error programming Flash"},
        {9, "Divide by zero"},
        {10, "Extra characters at end of line"},
        {11, "] expected in PRINT"},
        {12, "Cannot modify a special program"},
        {14, "Error erasing Flash"},
        {16, ") expected"},
        {17, ", expected"},
        {30, "Program(s) running"},
        {56, "Invalid use of $"},
        {71, "Invalid I/O channel"},
        {72, "Value cannot be set. Use CLEAR_PARAMS command"},
        {94, "More than one program running when trying to set GLOBAL/CONSTANT"},
        {97, "( expected"},
        {104, "File error: Invalid COFF image file"},
        {134, "# expected"},
        {136, "INPUT/OUTPUT/APPEND/FIFO_READ/FIFO_WRITE expected"},
        {143, "IEC error - invalid variable access"},
        {144, "Numerical error: Not-a-Number(NaN) used"},
        {145, "Numerical error: Infinity used"},
        {157, "Program is not an executable type"},
        {168, "QX_CONFIG has been modified please reset"},
        {177, "Too many functions defined: MAX = "},
        {181, "Device error: Storage device not found"},
        {186, "Line must be inside FUNCTION definition"},
        {195, "Too many function parameters: MAX = "},
        {208, "Robot program stopped. Check AXISSTATUS/ROBOTSTATUS"},
        {224, "TABLE location write protected "},
        {239, "Undefined variable in DIM initialiser: "},
        {250, "Target taught with another robot. Change ROBOT_TARGET_MODE."},
        {251, "Target taught with different robot configuration. Change ROBOT_TARGET_MODE."},
        {252, "Target taught with different tool offset. Change ROBOT_TARGET_MODE."},
        {253, "Target taught with different object frame. Change ROBOT_TARGET_MODE."},
        {254, "Target taught with different robot frame. Change ROBOT_TARGET_MODE."},
        {257, "Forward transform function not defined (forward_transform_xxx())"},
        {258, "Inverse transform function not defined (inverse_transform_xxx())"},
        {259, "Move option invalid. Check optional MOVE parameters."},
        {260, "Open keyword limit reached."},
        {261, "Open keyword inactive. Use REGISTER_KEYWORD."},
        {262, "Open keyword function not defined."},
        {263, "Keyword already exists as system keyword."},
        {267, "Open move limit reached."},
        {268, "User error"},
        {271, "Too many characters in string"},
        {272, "Invalid open architecture function definition."},
        {279, "Slice with given ID not found"},
        {280, "Invalid slice type for this operation"},
        {281, "DRIVE_CTRL_MODE is not mapped"},
        {282, "Not an EtherCAT axis"},
        {283, "Invalid axis number"},
        {284, "Fail to write axis parameter using Sdo"},
        {285, "Invalid Firmware Version"},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(testing::Message() << "controller row " << e.number);
        EXPECT_EQ(_ErrorString(code(kController | e.number)), e.descr);
    }
}

TEST(ErrorTables, AccessorsReturnTheSameObjects) {
    // The accessors return one object each time, and the table's row pointer is stable between
    // calls.
    EXPECT_EQ(&errController(), &errController());
    EXPECT_EQ(errController().rows, errController().rows);
    EXPECT_EQ(&errApi(), &errApi());
    EXPECT_EQ(&noError(), &noError());
    EXPECT_EQ(&unknownError(), &unknownError());
    // noError and unknownError both carry number 0, so they can be told apart only by address or
    // text.
    EXPECT_EQ(noError().error(), 0u);
    EXPECT_EQ(unknownError().error(), 0u);
    EXPECT_EQ(&_ErrorName(ErrorCode::NoError), &noError().errorName());
}

// ---------------------------------------------------------------------------
// Buffer forms

struct BufferCase {
    // The buffer size passed in; it is also the in/out size argument.
    unsigned long size;
    // The expected return: text length plus one on success, -1 when the buffer is too short.
    int32_t result;
    const char *text; // what the buffer holds up to its first zero byte
};

TEST(ErrorBuffer, NameIntoBuffersOfEverySize) {
    // "NoError" needs 8 bytes, 7 characters and the terminator; a shorter buffer gets the text cut
    // to size - 1 characters plus a zero, for example "NoErro" at size 7, and size 0 gets nothing
    // written.
    const BufferCase cases[] = {
        {0, -1, nullptr}, // nothing written
        {1, -1, ""},
        {7, -1, "NoErro"},
        {8, 8, "NoError"},
        {100, 8, "NoError"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size);
        char buffer[128];
        // The 'x' filling shows any write past the given size.
        std::memset(buffer, 'x', sizeof buffer);
        unsigned long size = c.size;
        EXPECT_EQ(_ErrorName(ErrorCode::NoError, buffer, &size), c.result);
        // The size is set to the 8 bytes needed, whatever was passed in and whether or not the
        // copy succeeded.
        EXPECT_EQ(size, 8u);
        if (c.text != nullptr) {
            EXPECT_STREQ(buffer, c.text);
            // Zero from the end of the text to the end of the buffer...
            for (unsigned long i = std::strlen(c.text); i < c.size; ++i) {
                EXPECT_EQ(buffer[i], '\0') << "byte " << i;
            }
        }
        // ...and not one byte further.
        for (unsigned long i = c.size; i < sizeof buffer; ++i) {
            // ASSERT_EQ stops at the first overrun byte, so one overflow does not flood the log.
            ASSERT_EQ(buffer[i], 'x') << "byte " << i;
        }
    }
}

TEST(ErrorBuffer, DescriptionKeepsItsTrailingBlank) {
    // This description ends with a blank, 31 characters in all.
    const ErrorCode tableProtected = ErrorCode::ControllerError_TABLE_LOCATION_WRITE_PROTECTED;
    const std::string expected = "TABLE location write protected ";
    char buffer[64];
    unsigned long size = expected.size() + 1;
    // Success returns 32: the 31 characters plus the terminator.
    EXPECT_EQ(_ErrorString(tableProtected, buffer, &size), static_cast<int32_t>(expected.size() + 1));
    EXPECT_EQ(std::string(buffer), expected);

    size = expected.size(); // one short: the blank is cut
    EXPECT_EQ(_ErrorString(tableProtected, buffer, &size), -1);
    // Even on failure the size reports the 32 bytes needed.
    EXPECT_EQ(size, expected.size() + 1);
    // The cut text still ends with a terminator, one byte before the given size.
    EXPECT_EQ(std::string(buffer), "TABLE location write protected");
}

// ---------------------------------------------------------------------------
// System errors

TEST(SystemErrors, ZeroIsNoErrorAndNotCached) {
    const std::size_t before = systemErrorCacheSize();
    // Zero gives the shared NoError record and adds nothing to the cache.
    EXPECT_EQ(&_SystemErrorInfo(0), &noError());
    EXPECT_EQ(_SystemErrorString(0), "No error.");
    EXPECT_EQ(systemErrorCacheSize(), before);
}

TEST(SystemErrors, RecordIsBuiltOnceAndReturnedAgain) {
    // The first lookup of 2 builds a record named "SysErr_2" with the platform's text, and later
    // lookups must not grow the cache.
    const stErrorInfo &first = _SystemErrorInfo(2);
    const std::size_t afterFirst = systemErrorCacheSize();
    EXPECT_EQ(first.error(), 2u);
    EXPECT_EQ(first.errorName(), "SysErr_2");
    EXPECT_EQ(first.errorDescr(), platformText(2));
    expectTerminated(first.errorName());
    expectTerminated(first.errorDescr());

    const stErrorInfo &second = _SystemErrorInfo(2);
    // The same address, and the same character data, means the cached record itself comes back,
    // not a rebuilt copy.
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second.errorName().data(), first.errorName().data());
    EXPECT_EQ(second.errorDescr().data(), first.errorDescr().data());
    // Both description routes, the system-string call and the full code with the system bit,
    // return that record's own description object.
    EXPECT_EQ(&_SystemErrorString(2), &first.errorDescr());
    EXPECT_EQ(&_ErrorString(ErrorCode::_SystemError | code(2)), &first.errorDescr());
    EXPECT_EQ(systemErrorCacheSize(), afterFirst);
}

TEST(SystemErrors, ConcurrentFirstLookupsBuildOneRecord) {
    constexpr int kThreads = 8;
    // Several fresh numbers (looked up nowhere else), each raced for by all
    // threads at once: one record each, and one cache entry each.
    for (int32_t number = 424200; number < 424216; ++number) {
        SCOPED_TRACE(number);
        const std::size_t before = systemErrorCacheSize();
        std::latch start(kThreads);
        std::vector<const stErrorInfo *> seen(kThreads, nullptr);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                // Each thread writes only its own slot, so the vector needs no lock.
                seen[t] = &_SystemErrorInfo(number);
            });
        }
        for (auto &thread : threads) {
            thread.join();
        }
        for (const stErrorInfo *record : seen) {
            EXPECT_EQ(record, seen[0]);
        }
        // Exactly one more cache entry, so the racing threads built and kept just one record for
        // the number.
        EXPECT_EQ(systemErrorCacheSize(), before + 1);
        EXPECT_EQ(seen[0]->errorName(), "SysErr_" + std::to_string(number));
        EXPECT_EQ(seen[0]->errorDescr(), platformText(number));
    }
}

// ---------------------------------------------------------------------------
// Records

TEST(ErrorRecords, DynamicRecordViewsFollowMoveAssignment) {
    // A short text lives inside the record itself, a long one on the heap.
    for (const std::string name : {"short", "a name too long to sit inside a string object"}) {
        SCOPED_TRACE(name);
        // The source lives on the heap so that reset() can really free it after the move.
        auto source = std::make_unique<stErrorInfoDyn>(7, name, "descr");
        stErrorInfoDyn target;
        // Move assignment into a default-constructed target, not move construction.
        target = std::move(*source);
        // Reuse, then free, the source: views left pointing into it would
        // now read other text (or freed memory).
        *source = stErrorInfoDyn(9, "zzzzz", "other");
        source.reset();
        // The target's views must point into its own strings and still read the moved values.
        const stErrorInfo &info = target.errorInfo();
        EXPECT_EQ(info.error(), 7u);
        EXPECT_EQ(info.errorName(), name);
        EXPECT_EQ(info.errorDescr(), "descr");
        expectTerminated(info.errorName());
        expectTerminated(info.errorDescr());
    }
}

} // namespace
