// The bare minimum a hand-written binding would do for the two shapes the
// call-overhead benchmark measures, built only for the benchmark:
//   IsConnected  () -> bool  one virtual call, the interpreter lock held
//   GetTcpPort   () -> int   the lock released around one virtual call that
//                            writes an output parameter, its code checked
//   GetAxisParameter_SPEED (int) -> float, SetAxisParameter_SPEED (int, float)
//                            the lock held around one virtual call, its code
//                            checked
// and, for context, the last two as a hand-written METH_FASTCALL type
// (`Fast`) of the C API, without pybind11.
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

// ---- the same two accessors through the C API alone ----------------------------

struct FastObject {
    PyObject_HEAD vzn_bench::Target *target;
};

PyObject *fast_new(PyTypeObject *type, PyObject *, PyObject *) {
    auto *self = reinterpret_cast<FastObject *>(type->tp_alloc(type, 0));
    if (self != nullptr) {
        self->target = vzn_bench::make_target();
    }
    return reinterpret_cast<PyObject *>(self);
}

void fast_dealloc(PyObject *self) {
    delete reinterpret_cast<FastObject *>(self)->target;
    PyTypeObject *type = Py_TYPE(self);
    type->tp_free(self);
    Py_DECREF(type);
}

// An int that fits int32, as pybind11 would take it; false with an error set.
bool axis_arg(PyObject *arg, int32_t &axis) {
    const long long v = PyLong_AsLongLong(arg);
    if (v == -1 && PyErr_Occurred()) {
        return false;
    }
    if (v < INT32_MIN || v > INT32_MAX) {
        PyErr_SetString(PyExc_TypeError, "axis out of range");
        return false;
    }
    axis = static_cast<int32_t>(v);
    return true;
}

PyObject *fast_get_speed(PyObject *self, PyObject *const *args, Py_ssize_t nargs) {
    int32_t axis;
    if (nargs != 1) {
        PyErr_SetString(PyExc_TypeError, "GetAxisParameter_SPEED takes 1 argument");
        return nullptr;
    }
    if (!axis_arg(args[0], axis)) {
        return nullptr;
    }
    double speed = 0.0;
    if (reinterpret_cast<FastObject *>(self)->target->GetAxisParameter_SPEED(axis, &speed) != 0) {
        PyErr_SetString(PyExc_RuntimeError, "GetAxisParameter_SPEED failed");
        return nullptr;
    }
    return PyFloat_FromDouble(speed);
}

PyObject *fast_set_speed(PyObject *self, PyObject *const *args, Py_ssize_t nargs) {
    int32_t axis;
    if (nargs != 2) {
        PyErr_SetString(PyExc_TypeError, "SetAxisParameter_SPEED takes 2 arguments");
        return nullptr;
    }
    if (!axis_arg(args[0], axis)) {
        return nullptr;
    }
    const double speed = PyFloat_AsDouble(args[1]);
    if (speed == -1.0 && PyErr_Occurred()) {
        return nullptr;
    }
    if (reinterpret_cast<FastObject *>(self)->target->SetAxisParameter_SPEED(axis, speed) != 0) {
        PyErr_SetString(PyExc_RuntimeError, "SetAxisParameter_SPEED failed");
        return nullptr;
    }
    Py_RETURN_NONE;
}

PyMethodDef fast_methods[] = {
    {"GetAxisParameter_SPEED", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(fast_get_speed)),
     METH_FASTCALL, nullptr},
    {"SetAxisParameter_SPEED", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(fast_set_speed)),
     METH_FASTCALL, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyType_Slot fast_slots[] = {
    {Py_tp_new, reinterpret_cast<void *>(fast_new)},
    {Py_tp_dealloc, reinterpret_cast<void *>(fast_dealloc)},
    {Py_tp_methods, fast_methods},
    {0, nullptr},
};

PyType_Spec fast_type_definition = {"vzn_bench_baseline.Fast", sizeof(FastObject), 0, Py_TPFLAGS_DEFAULT, fast_slots};

void add_fast_type(py::module_ &m) {
    PyObject *type = PyType_FromSpec(&fast_type_definition);
    if (type == nullptr) {
        throw py::error_already_set();
    }
    m.attr("Fast") = py::reinterpret_steal<py::object>(type);
}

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
        })
        .def("GetAxisParameter_SPEED",
             [](Baseline &self, int32_t axis) {
                 double speed = 0.0;
                 if (self.target()->GetAxisParameter_SPEED(axis, &speed) != 0) {
                     throw std::runtime_error("GetAxisParameter_SPEED failed");
                 }
                 return speed;
             })
        .def("SetAxisParameter_SPEED", [](Baseline &self, int32_t axis, double speed) {
            if (self.target()->SetAxisParameter_SPEED(axis, speed) != 0) {
                throw std::runtime_error("SetAxisParameter_SPEED failed");
            }
        });
    add_fast_type(m);
}
