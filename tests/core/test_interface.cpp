// The connection interface's binary layout (the vtable slot of each landmark
// operation, numbered from the documented order), and the stand-in's
// standard answer to operations that have no behaviour of their own.

#include "shared/Connection.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#ifndef VZN_MODULE_DIR
#error "VZN_MODULE_DIR must name the directory of the stand-in modules"
#endif

namespace {

using namespace Vorn::Zentara::Shared;

// The slot of a virtual operation in its class's table (Itanium C++ ABI:
// a pointer to a virtual member holds 1 + the slot's byte offset).
template <typename M>
std::ptrdiff_t slotOf(M member) {
    struct Representation {
        uintptr_t ptr;
        ptrdiff_t adj;
    } r;
    // A pointer to a member function is two words (pointer and this-adjustment), so a pointer to a
    // data member or a differently sized representation stops the build here instead of being
    // misread.
    static_assert(sizeof(M) == sizeof(r));
    std::memcpy(&r, &member, sizeof r);
    // An even ptr is a plain function address, which means the member is not virtual; -1 can never
    // equal an expected slot, so the test fails and names the operation.
    if ((r.ptr & 1) == 0) {
        return -1;
    }
    // The adjustment word is ignored, since only the table offset decides the slot.
    return static_cast<std::ptrdiff_t>((r.ptr - 1) / sizeof(void *));
}

// Used with static_cast to pick one overload by its parameter list; without it a name such as
// &IConnection::SetMotion is ambiguous and cannot be passed to slotOf.
template <typename... A>
using Op = ErrorCode (IConnection::*)(A...);

// The axis parameter operations take slots 0 to 360 of the connection's table, so adding or
// removing any of them moves every connection operation after them.
TEST(InterfaceLayout, AxisParametersHeadTheMainTable) {
    EXPECT_EQ(slotOf(&IConnection::GetAxisParameter_ACCEL), 0);
    EXPECT_EQ(slotOf(&IConnection::SetAxisParameter_ACCEL), 1);
    EXPECT_EQ(slotOf(&IConnection::GetAxisParameter_ADDAX_AXIS), 2);
    EXPECT_EQ(slotOf(&IConnection::GetAxisParameter_ROBOT_FE_RANGE), 359);
    EXPECT_EQ(slotOf(&IConnection::SetAxisParameter_ROBOT_FE_RANGE), 360);
    // The connection's own operations follow in the same table.
    EXPECT_EQ(slotOf(&IConnection::IsConnected), 361);
    // Release is the highest slot checked here, one past LoadProject at 669.
    EXPECT_EQ(slotOf(&IConnection::Release), 670);
}

// A row of the table below: name is printed only when slot and expected differ.
struct Landmark {
    const char *name;
    std::ptrdiff_t slot;
    std::ptrdiff_t expected;
};

// Landmarks are spread through the table, including the Reserved entries that hold their places,
// so a declaration added, removed or reordered anywhere shifts at least one checked slot.
// Overloads take separate slots: SetMotion's four-double form is at 405 and its one-double form at
// 408.
TEST(InterfaceLayout, OwnOperationsInDocumentedOrder) {
    const Landmark marks[] = {
        {"GetConnectionType", slotOf(&IConnection::GetConnectionType), 362},
        {"GetApiVersion", slotOf(&IConnection::GetApiVersion), 363},
        {"CloseConnection", slotOf(&IConnection::CloseConnection), 367},
        {"Ex", slotOf(&IConnection::Ex), 368},
        {"PSwitchMulti", slotOf(&IConnection::PSwitchMulti), 374},
        {"Execute", slotOf(&IConnection::Execute), 375},
        {"ReservedExecute1", slotOf(&IConnection::ReservedExecute1), 376},
        {"ReservedExecute2", slotOf(&IConnection::ReservedExecute2), 377},
        {"ExecuteWithResponse", slotOf(&IConnection::ExecuteWithResponse), 378},
        {"SetAxisBase", slotOf(&IConnection::SetAxisBase), 379},
        {"MoveAbsSpMulti", slotOf(&IConnection::MoveAbsSpMulti), 393},
        {"MoveCirc", slotOf(&IConnection::MoveCirc), 394},
        {"SetMotion(4 doubles)", slotOf(static_cast<Op<int32_t, double, double, double, double>>(&IConnection::SetMotion)), 405},
        {"SetMotion(1 double)", slotOf(static_cast<Op<int32_t, double>>(&IConnection::SetMotion)), 408},
        {"SetMotionSp(8 doubles)",
         slotOf(static_cast<Op<int32_t, double, double, double, double, double, double, double, double>>(&IConnection::SetMotionSp)), 409},
        {"SetMotionSp(1 double)", slotOf(static_cast<Op<int32_t, double>>(&IConnection::SetMotionSp)), 416},
        {"SetTableValue", slotOf(&IConnection::SetTableValue), 417},
        {"GetMultiVrValues", slotOf(&IConnection::GetMultiVrValues), 424},
        {"SetInvertIN", slotOf(&IConnection::SetInvertIN), 425},
        {"RapidStop", slotOf(&IConnection::RapidStop), 427},
        {"Dir", slotOf(&IConnection::Dir), 428},
        {"SetVrString", slotOf(&IConnection::SetVrString), 429},
        {"ReservedVrString1", slotOf(&IConnection::ReservedVrString1), 430},
        {"ReservedVrString3", slotOf(&IConnection::ReservedVrString3), 432},
        {"GetVrString", slotOf(&IConnection::GetVrString), 433},
        {"GetAIn", slotOf(&IConnection::GetAIn), 434},
        {"SetDOut32", slotOf(&IConnection::SetDOut32), 445},
        {"StopProgram(text)", slotOf(static_cast<Op<std::string_view>>(&IConnection::StopProgram)), 446},
        {"FileExists", slotOf(&IConnection::FileExists), 452},
        {"AddDac(two)", slotOf(static_cast<Op<int32_t, int32_t>>(&IConnection::AddDac)), 453},
        {"AddAx(one)", slotOf(static_cast<Op<int32_t>>(&IConnection::AddAx)), 456},
        {"ClearVariables", slotOf(&IConnection::ClearVariables), 457},
        {"DeleteFrameGroup", slotOf(&IConnection::DeleteFrameGroup), 458},
        {"ReservedFrameGroup1", slotOf(&IConnection::ReservedFrameGroup1), 459},
        {"SetFrameGroup", slotOf(&IConnection::SetFrameGroup), 460},
        {"ReservedFrameGroup2", slotOf(&IConnection::ReservedFrameGroup2), 461},
        {"GetFrameGroup", slotOf(&IConnection::GetFrameGroup), 462},
        {"Ethercat_StartNetwork(3)",
         slotOf(static_cast<Op<int32_t, EthercatStartOption, uint32_t>>(&IConnection::Ethercat_StartNetwork)), 463},
        {"Ethercat_CoWriteAxis_Value(double)",
         slotOf(static_cast<Op<int32_t, uint16_t, uint8_t, Co_ObjectType, double>>(&IConnection::Ethercat_CoWriteAxis_Value)),
         502},
        {"UploadFile", slotOf(&IConnection::UploadFile), 503},
        {"Select", slotOf(&IConnection::Select), 507},
        {"BacklashDisable", slotOf(&IConnection::BacklashDisable), 508},
        {"Regist(long)",
         slotOf(static_cast<Op<RegistMode, uint32_t, uint32_t, RegistEdge, RegistWindow, uint32_t, uint32_t, int32_t>>(
             &IConnection::Regist)),
         516},
        {"ParamBlockDefineVr(array)",
         slotOf(static_cast<Op<const uint32_t *, uint32_t, int32_t *>>(&IConnection::ParamBlockDefineVr)), 517},
        {"ParamBlockDefineAxis(array)",
         slotOf(static_cast<Op<const std::string_view *, uint32_t, int32_t *>>(&IConnection::ParamBlockDefineAxis)), 525},
        {"ReservedParamBlockDefineAxis", slotOf(&IConnection::ReservedParamBlockDefineAxis), 526},
        {"ParamBlockDefineAxis(list)",
         slotOf(static_cast<Op<const std::vector<std::string_view> &, int32_t *>>(&IConnection::ParamBlockDefineAxis)), 527},
        {"ReservedParamBlockAppendProgVar", slotOf(&IConnection::ReservedParamBlockAppendProgVar), 541},
        {"ParamBlockFetchChangedAxisParam(ranges, list)",
         slotOf(static_cast<Op<int32_t, const std::vector<Range> &, std::vector<double> &, std::vector<uint64_t> &>>(
             &IConnection::ParamBlockFetchChangedAxisParam)),
         560},
        {"ReservedParamBlockFetchChangedProgVar", slotOf(&IConnection::ReservedParamBlockFetchChangedProgVar), 563},
        {"ParamBlockFetchChangedProgVar", slotOf(&IConnection::ParamBlockFetchChangedProgVar), 564},
        {"ReservedParamBlockFetchAllProgVar", slotOf(&IConnection::ReservedParamBlockFetchAllProgVar), 579},
        {"ParamBlockFetchAllProgVar", slotOf(&IConnection::ParamBlockFetchAllProgVar), 580},
        {"ParamBlockGetProgDoubleValue", slotOf(&IConnection::ParamBlockGetProgDoubleValue), 581},
        {"ParamBlockGetProgStrValue(view)",
         slotOf(static_cast<Op<int32_t, uint32_t, std::string_view *>>(&IConnection::ParamBlockGetProgStrValue)), 588},
        {"ParamBlockFetchChangedIO(list)",
         slotOf(static_cast<Op<int32_t, bool, std::vector<uint64_t> &, uint64_t *>>(&IConnection::ParamBlockFetchChangedIO)),
         589},
        {"ParamBlockFetchAllIO(array)",
         slotOf(static_cast<Op<int32_t, bool, uint64_t *, uint32_t>>(&IConnection::ParamBlockFetchAllIO)), 592},
        {"SetVrBit", slotOf(&IConnection::SetVrBit), 593},
        {"GetVrBit", slotOf(&IConnection::GetVrBit), 595},
        {"Halt", slotOf(&IConnection::Halt), 596},
        {"GetProcessList", slotOf(&IConnection::GetProcessList), 597},
        {"ScopeOff", slotOf(&IConnection::ScopeOff), 598},
        {"ScopeOn()", slotOf(static_cast<Op<>>(&IConnection::ScopeOn)), 599},
        {"ReservedScopeOn1", slotOf(&IConnection::ReservedScopeOn1), 602},
        {"ScopeOn(fifo)",
         slotOf(static_cast<Op<uint32_t, std::string_view, uint32_t, uint32_t, const std::string_view *, uint32_t>>(
             &IConnection::ScopeOn)),
         603},
        {"ReservedScopeOn2", slotOf(&IConnection::ReservedScopeOn2), 604},
        {"Trigger", slotOf(&IConnection::Trigger), 605},
        {"GetSystemParameterDoubleValue", slotOf(&IConnection::GetSystemParameterDoubleValue), 606},
        {"SetSystemParameterStringValue", slotOf(&IConnection::SetSystemParameterStringValue), 620},
        {"GetAxisParameterDoubleValue", slotOf(&IConnection::GetAxisParameterDoubleValue), 621},
        {"SetPortParameterBoolValue", slotOf(&IConnection::SetPortParameterBoolValue), 668},
        {"LoadProject", slotOf(&IConnection::LoadProject), 669},
    };
    // EXPECT rather than ASSERT, so every mismatched landmark is reported in one run, each tagged
    // with its name.
    for (const Landmark &m : marks) {
        EXPECT_EQ(m.slot, m.expected) << m.name;
    }
}

// Each of these interfaces numbers its slots from 0 in its own table, so they do not share the
// connection's numbering above.
TEST(InterfaceLayout, OtherInterfacesHaveTablesOfTheirOwn) {
    // Each slot counts within its own interface's table.
    EXPECT_EQ(slotOf(&ISystemParameters::GetSystemParameter_AIN0), 0);
    // GetSystemParameter_PROCNUMBER is the last system parameter checked, at 133.
    EXPECT_EQ(slotOf(&ISystemParameters::GetSystemParameter_PROCNUMBER), 133);
    EXPECT_EQ(slotOf(&IProcessParameters::GetProcessParameter_PROC_STATUS), 0);
    EXPECT_EQ(slotOf(&IProcessParameters::SetProcessParameter_TICKS), 10);
    EXPECT_EQ(slotOf(&ISlotParameters::GetSlotParameter_SERIAL_NUMBER), 0);
    EXPECT_EQ(slotOf(&ISlotParameters::SetSlotParameter_SERIAL_NUMBER), 1);
    EXPECT_EQ(slotOf(&ITcpSettings::SetTcpHostName), 0);
    EXPECT_EQ(slotOf(&ITcpSettings::GetTcpConnectTimeout), 7);
    // The system reaches them only by converting the connection pointer.
    static_assert(std::is_base_of_v<ISystemParameters, IConnection> && std::is_base_of_v<ITcpSettings, IConnection>);
    // A virtual destructor would add entries to this interface's table and could move the axis
    // slots checked at the top.
    static_assert(!std::has_virtual_destructor_v<IAxisParameters>);
}

// ---- the stand-in's standard answer -----------------------------------------

// A stand-in module file loaded privately (its own journal) with one
// connection made by its factory.
class StandInConnection : public ::testing::Test {
protected:
    // RTLD_NOW resolves every symbol at load, so a module with unresolved references fails here
    // rather than during a test; RTLD_LOCAL keeps its symbols out of the global scope.
    void SetUp() override {
        m_handle = dlopen((std::string(VZN_MODULE_DIR) + "/libVorn_Zentara_Zeph6.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        // A fatal failure here skips the test body, but TearDown still runs, which is why it
        // checks for null.
        ASSERT_NE(m_handle, nullptr) << dlerror();
        // The factory is found by the shared symbol name; the three journal controls below are
        // looked up by fixed names.
        auto factory = reinterpret_cast<ConnectionFactoryFunction>(dlsym(m_handle, kModuleFactorySymbol));
        m_journal = reinterpret_cast<size_t (*)(char *, size_t)>(dlsym(m_handle, "vzn_sim_journal"));
        m_clear = reinterpret_cast<void (*)()>(dlsym(m_handle, "vzn_sim_clear_journal"));
        m_failNext = reinterpret_cast<void (*)(const char *, uint64_t)>(dlsym(m_handle, "vzn_sim_fail_next"));
        // dlsym returns null for a missing symbol, so any one of the four lookups failing stops
        // the test before a null function is called.
        ASSERT_TRUE(factory && m_journal && m_clear && m_failNext);
        const VersionInfo version{1, 2, 1, 1196};
        // The factory fills c; the EventCallback is empty, and the connection type passed here is
        // what GetConnectionType returns in the last test.
        ASSERT_EQ(factory(ConnectionType::ZEPH6, &version, EventCallback{}, c), ErrorCode::NoError);
        // Whatever the factory journaled is discarded, so each test's journal starts with its own
        // calls.
        m_clear();
    }
    // The connection is released before the module is closed, because its code lives in that
    // module.
    void TearDown() override {
        if (c != nullptr) {
            c->Release();
        }
        if (m_handle != nullptr) {
            dlclose(m_handle);
        }
    }
    // Two passes: with a null buffer m_journal returns the length needed, one more byte is
    // reserved for the terminator, and the second call's return value trims the string. Only text
    // ending in a newline becomes a line, so "A\nB\n" gives {"A", "B"} and a trailing fragment
    // without a newline is dropped.
    std::vector<std::string> journal() {
        std::string text(m_journal(nullptr, 0) + 1, '\0');
        text.resize(m_journal(text.data(), text.size()));
        std::vector<std::string> lines;
        for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
            lines.push_back(text.substr(at, end - at));
        }
        return lines;
    }

    // Tests call operations through c; m_failNext is protected so tests can arrange a failure,
    // while the journal controls stay private behind journal().
    IConnection *c = nullptr;
    void (*m_failNext)(const char *, uint64_t) = nullptr;

private:
    void *m_handle = nullptr;
    size_t (*m_journal)(char *, size_t) = nullptr;
    void (*m_clear)() = nullptr;
};

// Each kind of argument has its own journal form: doubles always carry a decimal ("1.0"), enums
// and Co_ObjectType{} appear as integers (ConnectMode::MPOS as 0), 0x6040 is written in decimal as
// 24640, nullptr as null, and a function as callback. The int64_t and double forms of
// Ethercat_CoWrite_Value differ only by "5" against "5.0".
TEST_F(StandInConnection, JournalsArgumentsByKind) {
    const double pos[] = {1.0, 2.5};
    const std::string_view names[] = {"DPOS", "MPOS"};
    const Range ranges[] = {{0, 2}, {4, 1}};
    EXPECT_EQ(c->MoveAbsMulti(pos, 2, -1), ErrorCode::NoError);
    EXPECT_EQ(c->Connect(2.0, 1, ConnectMode::MPOS, -1), ErrorCode::NoError);
    EXPECT_EQ(c->SetFrameGroup(3, 1, {4, 5}), ErrorCode::NoError);
    EXPECT_EQ(c->ScopeOn(10, 0, 99, names, 2), ErrorCode::NoError);
    int32_t block = 7;
    // The block out-parameter is not journaled; its starting value 7 is overwritten.
    EXPECT_EQ(c->ParamBlockDefineIO(ranges, 2, &block), ErrorCode::NoError);
    EXPECT_EQ(c->Ethercat_SetSlave_ESC_Register(0, 1, 2, 3, nullptr), ErrorCode::NoError);
    EXPECT_EQ(c->Ethercat_CoWrite_Value(0, 1, 0x6040, 0, Co_ObjectType{}, int64_t{5}), ErrorCode::NoError);
    EXPECT_EQ(c->Ethercat_CoWrite_Value(0, 1, 0x6040, 0, Co_ObjectType{}, 5.0), ErrorCode::NoError);
    EXPECT_EQ(c->Dir(nullptr), ErrorCode::NoError);
    EXPECT_EQ(c->LoadProject("p", [](std::string_view) { return true; }), ErrorCode::NoError);
    EXPECT_EQ(c->SetAxisParameter_SPEED(-3, 12.0), ErrorCode::NoError);
    EXPECT_EQ(c->SetSystemParameter_WDOG(true), ErrorCode::NoError);
    EXPECT_EQ(journal(), (std::vector<std::string>{
                             "MoveAbsMulti([1.0, 2.5], 2, -1)",
                             "Connect(2.0, 1, 0, -1)",
                             "SetFrameGroup(3, 1, [4, 5])",
                             "ScopeOn(10, 0, 99, [\"DPOS\", \"MPOS\"], 2)",
                             "ParamBlockDefineIO([Range(0, 2), Range(4, 1)], 2)",
                             "Ethercat_SetSlave_ESC_Register(0, 1, 2, 3, null)",
                             "Ethercat_CoWrite_Value(0, 1, 24640, 0, 0, 5)",
                             "Ethercat_CoWrite_Value(0, 1, 24640, 0, 0, 5.0)",
                             "Dir(null)",
                             "LoadProject(\"p\", callback)",
                             "SetAxisParameter_SPEED(-3, 12.0)",
                             "SetSystemParameter_WDOG(true)",
                         }));
    // The connection numbers its first parameter block 1, whatever the variable held before.
    EXPECT_EQ(block, 1) << "the connection's first parameter block";
}

// Range{2, 3} selects three axes, so masks[0] to masks[2] become all ones and masks[3] keeps its
// 7; the six values are three axes times the two parameter names.
TEST_F(StandInConnection, MultiAxisFetchWritesOneMaskPerAxis) {
    // The masks of a multi-axis fetch: one per selected axis, not one more
    // (every bit set by the first fetch of a block).
    const std::string_view names[] = {"SPEED", "ACCEL"};
    int32_t block = 0;
    ASSERT_EQ(c->ParamBlockDefineAxis(names, 2, &block), ErrorCode::NoError);
    uint64_t masks[4] = {7, 7, 7, 7};
    double many[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(c->ParamBlockFetchChangedAxisParam(block, Range{2, 3}, many, 6, masks), ErrorCode::NoError);
    EXPECT_EQ(std::vector<uint64_t>(masks, masks + 4), (std::vector<uint64_t>{~0ull, ~0ull, ~0ull, 7}));
    // The values appear as they were before the fetch, with the 6 from the count argument; the
    // masks are not journaled.
    EXPECT_EQ(journal().back(), "ParamBlockFetchChangedAxisParam(" + std::to_string(block) +
                                    ", Range(2, 3), [1.0, 1.0, 1.0, 1.0, 1.0, 1.0], 6)");
}

// Reserved operations only hold table places and have no behaviour, so each returns NotSupported
// instead of the standard NoError.
TEST_F(StandInConnection, ReservedSlotsAnswerNotSupported) {
    EXPECT_EQ(c->ReservedExecute1(), ErrorCode::NotSupported);
    EXPECT_EQ(c->ReservedParamBlockFetchAllProgVar(), ErrorCode::NotSupported);
    EXPECT_EQ(c->ReservedScopeOn2(), ErrorCode::NotSupported);
}

// Forms are numbered in slot order, so SetMotion/3 is the two-double form (405 is the four-double
// form, 408 the one-double form) and the one-double call passes untouched.
TEST_F(StandInConnection, FailNextAddressesOneFormOrAll) {
    m_failNext("SetMotion/3", static_cast<uint64_t>(ErrorCode::Timeout));
    EXPECT_EQ(c->SetMotion(0, 1.0), ErrorCode::NoError) << "the fourth form";
    EXPECT_EQ(c->SetMotion(0, 1.0, 2.0), ErrorCode::Timeout) << "the third form";
    // An arranged failure is used up by the first matching call, so the repeat succeeds.
    EXPECT_EQ(c->SetMotion(0, 1.0, 2.0), ErrorCode::NoError) << "only once";
    // The bare name with no form suffix matches whichever form is called next.
    m_failNext("SetMotion", static_cast<uint64_t>(ErrorCode::Timeout));
    EXPECT_EQ(c->SetMotion(0, 1.0, 2.0, 3.0, 4.0), ErrorCode::Timeout) << "any form";
    m_failNext("GetAxisParameter_SPEED", static_cast<uint64_t>(ErrorCode::BadArgument));
    double speed = 1;
    // A failing call is still journaled; the journal line never carries the form suffix, and the
    // speed output is not shown.
    EXPECT_EQ(c->GetAxisParameter_SPEED(0, &speed), ErrorCode::BadArgument);
    EXPECT_EQ(journal(), (std::vector<std::string>{"SetMotion(0, 1.0)", "SetMotion(0, 1.0, 2.0)", "SetMotion(0, 1.0, 2.0)",
                                                   "SetMotion(0, 1.0, 2.0, 3.0, 4.0)", "GetAxisParameter_SPEED(0)"}));
}

// GetMultiVrValues shows the array at the length given by its count argument of 2, then overwrites
// it; VR memory of a freshly made connection reads as zero, so the sum is 0.
TEST_F(StandInConnection, BehaviourOfAFamilyReplacesTheStandardAnswer) {
    // The bulk memory forms have their own code: they are told no length.
    // The array is shown as passed, then filled from VR memory.
    double values[2] = {5, 5};
    EXPECT_EQ(c->GetMultiVrValues(10, 2, values), ErrorCode::NoError);
    EXPECT_EQ(journal(), (std::vector<std::string>{"GetMultiVrValues(10, 2, [5.0, 5.0])"}));
    EXPECT_EQ(values[0] + values[1], 0.0);
    EXPECT_EQ(c->GetConnectionType(), ConnectionType::ZEPH6);
}

} // namespace
