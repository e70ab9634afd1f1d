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

private:
    bool m_connected = false;
    uint16_t m_port = 23;
};

} // namespace

Target *make_target() { return new Standing; }

} // namespace vzn_bench
