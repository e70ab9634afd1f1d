// The bare minimum a hand-written binding would do for the two shapes the
// call-overhead benchmark measures, built only for the benchmark:
//   IsConnected  () -> bool  one virtual call, the interpreter lock held
//   GetTcpPort   () -> int   the lock released around one virtual call that
//                            writes an output parameter, its code checked
// The target lives in its own translation unit, so that the calls stay real
// virtual calls through a pointer, as they are into a connection module.

#include <cstdint>
#include <stdexcept>

#include <pybind11/pybind11.h>

#include "baseline_target.h"

namespace py = pybind11;

namespace {

class Baseline {
public:
    Baseline() : m_target(vzn_bench::make_target()) {}
    ~Baseline() { delete m_target; }
    Baseline(const Baseline &) = delete;
    Baseline &operator=(const Baseline &) = delete;

    vzn_bench::Target *target() const { return m_target; }

private:
    vzn_bench::Target *m_target;
};

} // namespace

PYBIND11_MODULE(vzn_bench_baseline, m) {
    py::class_<Baseline>(m, "Baseline")
        .def(py::init<>())
        .def("IsConnected", [](Baseline &self) { return self.target()->IsConnected(); })
        .def("GetTcpPort", [](Baseline &self) {
            vzn_bench::Target *target = self.target();
            uint16_t port = 0;
            int code;
            {
                py::gil_scoped_release release;
                code = target->GetTcpPort(&port);
            }
            if (code != 0) {
                throw std::runtime_error("GetTcpPort failed");
            }
            return port;
        });
}
