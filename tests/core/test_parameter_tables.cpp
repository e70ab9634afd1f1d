// The four named-parameter tables against the operation lists that the
// separately built connection modules are compiled with: count, order and the
// value type of each operation.

#include "shared/Enums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace {

using namespace Vorn::Zentara::Shared;

// An enumeration crosses the interface at its underlying width.
static_assert(std::is_same_v<std::underlying_type_t<AxisType>, uint16_t>);
// Each assertion stops the build, rather than a test, when Enums.h changes an enumeration's
// underlying width or signedness; SyncControl is the only signed one among them.
static_assert(std::is_same_v<std::underlying_type_t<AxisMode>, uint32_t>);
static_assert(std::is_same_v<std::underlying_type_t<AxisStatus>, uint64_t>);
static_assert(std::is_same_v<std::underlying_type_t<RobotStatus>, uint32_t>);
static_assert(std::is_same_v<std::underlying_type_t<CornerMode>, uint32_t>);
static_assert(std::is_same_v<std::underlying_type_t<CornerState>, uint32_t>);
static_assert(std::is_same_v<std::underlying_type_t<MotionType>, uint32_t>);
static_assert(std::is_same_v<std::underlying_type_t<SyncControl>, int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<ProcessStatus>, uint32_t>);

// One generated accessor: its full name, whether it is the Set form, and the value type it was
// generated with, kept as a std::type_index because std::type_info can be neither copied nor
// stored in a vector.
struct Operation {
    std::string name;
    bool setter;
    std::type_index type;
};

// The rows of one family, gathered from its .def file in two passes that each see different
// macros.
struct Table {
    std::vector<Operation> operations; // both macros defined
    int readerRows = 0;                // only the read-only macro defined
};

// Appends the Get operation and, for a writable row, the Set operation right after it, both typed
// T. For family "Axis" and name ACCEL this yields GetAxisParameter_ACCEL then
// SetAxisParameter_ACCEL, the order the expected heads rely on.
template <typename T>
void addRow(Table &table, const char *family, const char *name, bool writable) {
    table.operations.push_back({std::string("Get") + family + "Parameter_" + name, false, typeid(T)});
    if (writable) {
        table.operations.push_back({std::string("Set") + family + "Parameter_" + name, true, typeid(T)});
    }
}

// Indexes the four tables; VZN_TEST_ROW also stringizes these enumerators to form the family part
// of each name, so their spelling must match the generated names.
enum { Axis, System, Process, Slot };

std::vector<Table> tables() {
    std::vector<Table> t(4);
// #Which turns the enumerator's token into text, so VZN_TEST_ROW(Axis, ACCEL, double, true) calls
// addRow<double>(t[Axis], "Axis", "ACCEL", true).
#define VZN_TEST_ROW(Which, Name, Type, Writable) addRow<Type>(t[Which], #Which, #Name, Writable);
#define VZN_AXIS_PARAM_RO(Name, Type) VZN_TEST_ROW(Axis, Name, Type, false)
#define VZN_AXIS_PARAM_RW(Name, Type) VZN_TEST_ROW(Axis, Name, Type, true)
#include "shared/AxisParameters.def"
#define VZN_SYSTEM_PARAM_RO(Name, Type) VZN_TEST_ROW(System, Name, Type, false)
#define VZN_SYSTEM_PARAM_RW(Name, Type) VZN_TEST_ROW(System, Name, Type, true)
#include "shared/SystemParameters.def"
#define VZN_PROCESS_PARAM_RO(Name, Type) VZN_TEST_ROW(Process, Name, Type, false)
#define VZN_PROCESS_PARAM_RW(Name, Type) VZN_TEST_ROW(Process, Name, Type, true)
#include "shared/ProcessParameters.def"
#define VZN_SLOT_PARAM_RO(Name, Type) VZN_TEST_ROW(Slot, Name, Type, false)
#define VZN_SLOT_PARAM_RW(Name, Type) VZN_TEST_ROW(Slot, Name, Type, true)
#include "shared/SlotParameters.def"
#undef VZN_TEST_ROW

// Second pass: only the read-only macros are defined and each expansion just counts, so readerRows
// ends as the number of expansions the .def file makes in that setting.
#define VZN_AXIS_PARAM_RO(Name, Type) ++t[Axis].readerRows;
#include "shared/AxisParameters.def"
#define VZN_SYSTEM_PARAM_RO(Name, Type) ++t[System].readerRows;
#include "shared/SystemParameters.def"
#define VZN_PROCESS_PARAM_RO(Name, Type) ++t[Process].readerRows;
#include "shared/ProcessParameters.def"
#define VZN_SLOT_PARAM_RO(Name, Type) ++t[Slot].readerRows;
#include "shared/SlotParameters.def"
    return t;
}

struct TypeCount {
    const char *label;
    std::type_index type;
    int getters;
    int setters;
};

// One family's expectations: operations is the total of Get and Set forms, parameters the row
// count, and first and last the exact leading and trailing operation names in order.
struct Expected {
    const char *interface;
    Table table;
    int operations;
    int parameters;
    std::vector<TypeCount> perType;
    std::vector<std::string> first;
    std::vector<std::string> last;
};

// Expands to a label and a type_index, the first two fields of a TypeCount.
#define VZN_TYPE(T) #T, typeid(T)

std::vector<Expected> expectations() {
    auto t = tables();
    // The totals agree with the per-type rows: for IAxisParameters the getters sum to 203, one per
    // parameter, and the setters to 158, giving 361; ISystemParameters gives 79 and 55 for 134.
    return {
        {"IAxisParameters", t[Axis], 361, 203,
         {{VZN_TYPE(double), 102, 80},       {VZN_TYPE(int32_t), 54, 43},    {VZN_TYPE(int16_t), 18, 15},
          {VZN_TYPE(int64_t), 8, 6},         {VZN_TYPE(uint32_t), 5, 3},     {VZN_TYPE(uint16_t), 1, 1},
          {VZN_TYPE(bool), 5, 4},            {VZN_TYPE(AxisType), 1, 1},     {VZN_TYPE(AxisMode), 1, 1},
          {VZN_TYPE(AxisStatus), 2, 1},      {VZN_TYPE(CornerMode), 1, 1},   {VZN_TYPE(CornerState), 1, 1},
          {VZN_TYPE(MotionType), 2, 0},      {VZN_TYPE(RobotStatus), 1, 0},  {VZN_TYPE(SyncControl), 1, 1}},
         {"GetAxisParameter_ACCEL", "SetAxisParameter_ACCEL", "GetAxisParameter_ADDAX_AXIS",
          "GetAxisParameter_AFF_GAIN"},
         {"GetAxisParameter_ROBOT_FE", "GetAxisParameter_ROBOT_FE_LATCH", "GetAxisParameter_ROBOT_FE_RANGE",
          "SetAxisParameter_ROBOT_FE_RANGE"}},
        {"ISystemParameters", t[System], 134, 79,
         {{VZN_TYPE(uint32_t), 41, 28}, {VZN_TYPE(int32_t), 17, 13}, {VZN_TYPE(int64_t), 12, 9},
          {VZN_TYPE(uint64_t), 3, 2},   {VZN_TYPE(int16_t), 3, 1},   {VZN_TYPE(uint16_t), 1, 1},
          {VZN_TYPE(bool), 1, 1},       {VZN_TYPE(double), 1, 0}},
         {"GetSystemParameter_AIN0", "SetSystemParameter_AIN0", "GetSystemParameter_AIN1"},
         {"GetSystemParameter_VERSION", "GetSystemParameter_VRSIZE", "GetSystemParameter_PROCNUMBER"}},
        {"IProcessParameters", t[Process], 11, 8,
         {{VZN_TYPE(ProcessStatus), 1, 0}, {VZN_TYPE(int32_t), 5, 2}, {VZN_TYPE(bool), 1, 0},
          {VZN_TYPE(int64_t), 1, 1}},
         {"GetProcessParameter_PROC_STATUS", "GetProcessParameter_ERROR_LINE", "GetProcessParameter_INDEVICE",
          "SetProcessParameter_INDEVICE", "GetProcessParameter_OUTDEVICE", "SetProcessParameter_OUTDEVICE"},
         {"GetProcessParameter_PMOVE", "GetProcessParameter_PROC_LINE", "GetProcessParameter_RUN_ERROR",
          "GetProcessParameter_TICKS", "SetProcessParameter_TICKS"}},
        {"ISlotParameters", t[Slot], 2, 1,
         {{VZN_TYPE(int32_t), 1, 1}},
         {"GetSlotParameter_SERIAL_NUMBER", "SetSlotParameter_SERIAL_NUMBER"},
         {}},
    };
}

#undef VZN_TYPE

TEST(ParameterTables, OperationCountsPerValueType) {
    for (const auto &e : expectations()) {
        SCOPED_TRACE(e.interface);
        const auto &ops = e.table.operations;
        EXPECT_EQ(ops.size(), static_cast<std::size_t>(e.operations));
        // With the read-only macro alone, writable rows fall back to it: one
        // expansion per parameter.
        EXPECT_EQ(e.table.readerRows, e.parameters);

        std::set<std::string> names;
        for (const auto &op : ops) {
            // insert answers false for a name already present, so any operation generated twice is
            // reported by name.
            EXPECT_TRUE(names.insert(op.name).second) << "twice: " << op.name;
        }

        int listed = 0;
        for (const auto &tc : e.perType) {
            int getters = 0, setters = 0;
            for (const auto &op : ops) {
                // type_index compares exact types, so an operation typed AxisType is not counted
                // under uint16_t although that is its underlying type.
                if (op.type == tc.type) {
                    ++(op.setter ? setters : getters);
                }
            }
            EXPECT_EQ(getters, tc.getters) << tc.label;
            EXPECT_EQ(setters, tc.setters) << tc.label;
            listed += tc.getters + tc.setters;
        }
        // listed sums the expected per-type counts; with the table's size and each listed type
        // already matched, equality here leaves no operation of a type the expectation omits, and
        // a repeated TypeCount row also fails it.
        EXPECT_EQ(listed, e.operations) << "a value type is missing from the expectation";
    }
}

// The expected tails follow the .def order, not the alphabet: GetSystemParameter_PROCNUMBER comes
// after VRSIZE.
TEST(ParameterTables, FirstAndLastOperationsInOrder) {
    for (const auto &e : expectations()) {
        SCOPED_TRACE(e.interface);
        std::vector<std::string> names;
        for (const auto &op : e.table.operations) {
            names.push_back(op.name);
        }
        // Guards both slices below, which would otherwise run past a short vector; for
        // ISlotParameters last is empty and its check compares two empty vectors.
        ASSERT_GE(names.size(), e.first.size() + e.last.size());
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + e.first.size()), e.first);
        EXPECT_EQ(std::vector<std::string>(names.end() - e.last.size(), names.end()), e.last);
    }
}

// Parameters whose names suggest a family but whose types differ.
TEST(ParameterTables, AxisTypesBelongToTheParameter) {
    const struct {
        const char *name;
        std::type_index type;
    } rows[] = {
        {"ENDMOVE", typeid(int64_t)},   {"ENDMOVE_BUFFER", typeid(double)}, {"ENDMOVE_SPEED", typeid(double)},
        {"DRIVE_FE", typeid(int64_t)},  {"DRIVE_FE_LIMIT", typeid(int64_t)}, {"FE", typeid(double)},
        {"FE_LIMIT", typeid(double)},   {"DRIVE_ENABLE", typeid(int64_t)},  {"AXIS_ENABLE", typeid(bool)},
        {"DAC", typeid(int32_t)},       {"DAC_SCALE", typeid(int64_t)},     {"IN_POS", typeid(uint32_t)},
        {"IN_POS_DIST", typeid(int64_t)},
    };
    // A copy of the axis table from a fresh build; each row must name a getter that appears
    // exactly once, so an absent or doubled name fails, and has the listed type.
    const auto table = tables()[Axis];
    for (const auto &row : rows) {
        const std::string getter = std::string("GetAxisParameter_") + row.name;
        int found = 0;
        for (const auto &op : table.operations) {
            if (op.name == getter) {
                ++found;
                EXPECT_TRUE(op.type == row.type) << row.name;
            }
        }
        EXPECT_EQ(found, 1) << row.name;
    }
}

} // namespace
