// The stand-in's named parameters from C++: the axis positions and speed
// that DPOS, MPOS and SPEED share with the motion state, and the reading of
// any axis or system parameter by name that other families build on.

#include "simulator/Connection.h"

#include <gtest/gtest.h>

#include <cstdint>

// The entry the fixture builds each connection through; it answers an error code and sets its last
// argument to the new connection.
extern "C" Vorn::Zentara::Shared::ErrorCode vzn_factory(Vorn::Zentara::Shared::ConnectionType,
                                                        const Vorn::Zentara::Shared::VersionInfo *,
                                                        Vorn::Zentara::Shared::EventCallback &&,
                                                        Vorn::Zentara::Shared::IConnection *&);

namespace {

using namespace Vorn::Zentara;
using Shared::ErrorCode;

class StandInParameters : public ::testing::Test {
protected:
    void SetUp() override {
        const Shared::VersionInfo version{1, 2, 1, 1196};
        Shared::IConnection *made = nullptr;
        ASSERT_EQ(vzn_factory(Shared::ConnectionType::TCP, &version, nullptr, made), ErrorCode::NoError);
        // The factory's result is taken to be a StandIn::Connection, so the tests can reach its
        // motion and parameters members directly.
        c = static_cast<StandIn::Connection *>(made);
    }
    void TearDown() override { c->Release(); }

    StandIn::Connection *c = nullptr;
};

TEST_F(StandInParameters, PositionsAndSpeedAreTheMotionState) {
    c->motion.setDpos(2, 7.5);
    c->motion.setMpos(2, 7.25);
    double dpos = 0, mpos = 0;
    ASSERT_EQ(c->GetAxisParameter_DPOS(2, &dpos), ErrorCode::NoError);
    ASSERT_EQ(c->GetAxisParameter_MPOS(2, &mpos), ErrorCode::NoError);
    EXPECT_EQ(dpos, 7.5);
    EXPECT_EQ(mpos, 7.25);

    ASSERT_EQ(c->SetAxisParameter_SPEED(2, 40.0), ErrorCode::NoError);
    EXPECT_EQ(c->motion.speed(2), 40.0);
    // Axis 3 was never set, so it still reads 0.0: speed is kept per axis and setting axis 2
    // leaves the others alone.
    EXPECT_EQ(c->motion.speed(3), 0.0);
    c->motion.setSpeed(3, 12.0);
    double speed = 0;
    ASSERT_EQ(c->GetAxisParameter_SPEED(3, &speed), ErrorCode::NoError);
    EXPECT_EQ(speed, 12.0);
}

TEST_F(StandInParameters, ReadsAnyAxisParameterByNameAsDouble) {
    ASSERT_EQ(c->SetAxisParameter_ACCEL(1, 3.5), ErrorCode::NoError);
    ASSERT_EQ(c->SetAxisParameter_ATYPE(1, Shared::AxisType::Servo), ErrorCode::NoError);
    ASSERT_EQ(c->SetAxisParameter_SERVO(1, true), ErrorCode::NoError);
    // Planted bits are read at the parameter's own type: uint64_t(-5) in DRIVE_CURRENT reads back
    // as -5.0, while all 64 bits set in DRIVE_INPUTS read as 4294967295.0, so only its low 32 bits
    // count there.
    ASSERT_EQ(c->parameters.plantBits("Axis", "DRIVE_CURRENT", 1, uint64_t(-5)), StandIn::ParametersModel::Plant::Done);
    ASSERT_EQ(c->parameters.plantBits("Axis", "DRIVE_INPUTS", 1, ~uint64_t(0)), StandIn::ParametersModel::Plant::Done);
    c->motion.setDpos(1, -2.5);

    // Enumerations and bools read as their numbers, so ATYPE Servo gives 2.0 and SERVO true gives
    // 1.0; SPEED and JERK, never set, read 0.0.
    const struct {
        const char *name;
        double value;
    } cases[] = {
        {"ACCEL", 3.5}, {"ATYPE", 2.0}, {"SERVO", 1.0}, {"DRIVE_CURRENT", -5.0}, {"DRIVE_INPUTS", 4294967295.0},
        {"DPOS", -2.5}, {"SPEED", 0.0}, {"JERK", 0.0},
    };
    for (const auto &k : cases) {
        // Starting from 99 shows that each successful read overwrites the value.
        double value = 99;
        EXPECT_TRUE(c->parameters.readAxis(k.name, 1, value)) << k.name;
        EXPECT_EQ(value, k.value) << k.name;
    }
    double value = 99;
    EXPECT_TRUE(c->parameters.readAxis("ACCEL", 0, value));
    EXPECT_EQ(value, 0.0); // another axis
}

TEST_F(StandInParameters, ReadsAnySystemParameterByNameAsDouble) {
    ASSERT_EQ(c->SetSystemParameter_WDOG(true), ErrorCode::NoError);
    ASSERT_EQ(c->SetSystemParameter_LIMIT_BUFFERED(-7), ErrorCode::NoError);
    ASSERT_EQ(c->parameters.plantDouble("System", "VERSION", 0, 2.0421), StandIn::ParametersModel::Plant::Done);
    double wdog = 0, limit = 0, version = 0;
    EXPECT_TRUE(c->parameters.readSystem("WDOG", wdog));
    EXPECT_TRUE(c->parameters.readSystem("LIMIT_BUFFERED", limit));
    EXPECT_TRUE(c->parameters.readSystem("VERSION", version));
    EXPECT_EQ(wdog, 1.0);
    EXPECT_EQ(limit, -7.0);
    EXPECT_EQ(version, 2.0421);
}

TEST_F(StandInParameters, UnknownNamesAreRefused) {
    double value = 99;
    EXPECT_FALSE(c->parameters.readAxis("NO_SUCH", 0, value));
    EXPECT_FALSE(c->parameters.readAxis("WDOG", 0, value)); // a system parameter
    EXPECT_FALSE(c->parameters.readSystem("ACCEL", value)); // an axis parameter
    EXPECT_FALSE(c->parameters.readSystem("", value));
    // A refused read leaves its output untouched, which is why value is still 99 after four
    // refusals.
    EXPECT_EQ(value, 99);
    using Plant = StandIn::ParametersModel::Plant;
    EXPECT_EQ(c->parameters.plantBits("Axis", "NO_SUCH", 0, 1), Plant::NoSuchParameter);
    // plantBits refuses an unknown family as well as an unknown name.
    EXPECT_EQ(c->parameters.plantBits("Port", "ACCEL", 0, 1), Plant::NoSuchParameter);
    // Each parameter takes one kind of plant: DPOS refuses bits and DRIVE_CURRENT refuses a
    // double, answering WrongKind rather than NoSuchParameter.
    EXPECT_EQ(c->parameters.plantBits("Axis", "DPOS", 0, 1), Plant::WrongKind);
    EXPECT_EQ(c->parameters.plantDouble("Axis", "DRIVE_CURRENT", 0, 1.0), Plant::WrongKind);
}

} // namespace
