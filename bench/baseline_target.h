/*
 * Interface the benchmark calls virtually through a pointer; make_target returns a new instance
 * that the caller must delete.
 */
#pragma once

#include <cstdint>

namespace vzn_bench {

class Target {
public:
    virtual ~Target() = default;
    virtual bool IsConnected() = 0;
    // Returns zero on success; callers treat any other code as failure.
    virtual int GetTcpPort(uint16_t *port) = 0;
    virtual int GetAxisParameter_SPEED(int32_t axis, double *speed) = 0;
    virtual int SetAxisParameter_SPEED(int32_t axis, double speed) = 0;
};

Target *make_target();

} // namespace vzn_bench
