#include "baseline_target.h"

namespace vzn_bench {

namespace {

class Standing final : public Target {
public:
    bool IsConnected() override { return m_connected; }
    int GetTcpPort(uint16_t *port) override {
        *port = m_port;
        return 0;
    }
    // One speed for every axis: less work than the stand-in does behind the
    // same call (a lock and a lookup per axis), which counts against us.
    int GetAxisParameter_SPEED(int32_t, double *speed) override {
        *speed = m_speed;
        return 0;
    }
    int SetAxisParameter_SPEED(int32_t, double speed) override {
        m_speed = speed;
        return 0;
    }

private:
    bool m_connected = false;
    uint16_t m_port = 23;
    double m_speed = 0.0;
};

} // namespace

Target *make_target() { return new Standing; }

} // namespace vzn_bench
