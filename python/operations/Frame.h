#pragma once

// The frame every operation method shares, written once as templates over
// the operation it forwards to:
//   general<&IConnection::X>()          the interpreter lock released around the call
//   accessor<&IAxisParameters::X>()     the lock held throughout
// Both count the call as in flight, so that a release asked for from inside
// it (a callback the module makes) is refused instead of unloading the module
// under its own operation.
//
// One overload of an overloaded operation is named by its parameter list:
//   general<Frame::overload<int32_t, double>(&IConnection::SetMotion)>()
//
// The Python parameters follow from the operation's own parameters, read left
// to right as type words:
//   const T*, count        array of T (read), T one of int32/uint32/uint64/double
//   const T*               the same without a count
//   T*, count / T* (inner) array of T (written): a writeable array of exactly
//                          T (numpy's, or a buffer numpy views without
//                          copying); used in place when aligned and row-major
//                          contiguous, else through an aligned copy of it that
//                          is copied back on success
//   T* (the last one)      the result: a zeroed local whose value is returned
//   const string_view*, count / const Range*, count
//                          array of texts / of Range records: any sequence of
//                          them (not a lone str, bytes or bytearray)
//   char*, uint32_t&       text buffer: Python gives (text or None, size) and
//                          gets the text the operation left, as str
//   const std::vector<T>&  list of T
//   std::vector<T>&        list of T (written): a Python list only; filled
//                          from the caller's elements, it receives the
//                          operation's content in place on success
//   T&                     T (written): returned
//   std::function<...>&&   callback (None gives an empty function); each
//                          invocation counts as in flight for the connection
//   anything else          passed by value as converted (an enumeration
//                          value beyond its type's width does not match:
//                          EnumCaster.h; an integer never takes a float:
//                          Integer below)
// A count is never narrowed: an array or sequence with more elements than the
// operation's count type holds is refused with CapacityExceeded. An argument
// of the wrong kind (also an element that does not convert) fails argument
// conversion, so that pybind11 tries the next overload. Texts taken as views
// keep their objects referenced for the call. No typed pointer an operation
// gets is misaligned. Nothing that can fail is done after the operation
// succeeded but the decoding of texts it wrote. Several outputs (the result,
// written scalars, text buffers) come back as one tuple.
//
// Options name what the types cannot say:
//   NoResult          a trailing T* is a written array, not the result
//   CountFor<C, A>    parameter C is a count of elements of the array at
//                     parameter A: refused with BufferTooSmall when larger
//   MaskFor<M, A>     parameter M (a uint64_t* without a count, the last one,
//                     so not the result) is written once per axis selected by
//                     parameter A (one Range, an array of int32 axes or an
//                     array of Range): refused with BufferTooSmall when shorter
//   ListTwin          the method has a list form registered after it: its
//                     arrays of texts and of Range take numpy arrays only
// Parameter numbers count the operation's parameters from 0. For example:
//   general<Frame::overload<int32_t, const Range *, uint32_t, double *, uint32_t, uint64_t *>(
//               &IConnection::ParamBlockFetchChangedAxisParam),
//           Frame::MaskFor<5, 1>, Frame::ListTwin>()

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <pybind11/functional.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "python/module/EnumCaster.h"
#include "python/module/Exception.h"
#include "python/module/ThreadMarks.h"
#include "python/module/Wrapper.h"
#include "shared/Records.h"

namespace Vorn::Zentara::Python::Frame {

using Shared::ErrorCode;

inline void check(ErrorCode code) {
    if (code != ErrorCode::NoError) {
        throw PyVornConnectionException(code);
    }
}

// ---- naming one overload ---------------------------------------------------
// A constant expression, so usable as a template argument; the parameter list
// is the operation's whole one, outputs included.

template <typename... A>
struct Overload {
    template <typename I>
    constexpr auto operator()(ErrorCode (I::*op)(A...)) const noexcept {
        return op;
    }
};

template <typename... A>
inline constexpr Overload<A...> overload{};

// ---- options ---------------------------------------------------------------

struct NoResult {};
template <std::size_t Count, std::size_t Array>
struct CountFor {};
template <std::size_t Masks, std::size_t Axes>
struct MaskFor {};
struct ListTwin {};

template <typename O>
struct IsCountFor : std::false_type {};
template <std::size_t C, std::size_t A>
struct IsCountFor<CountFor<C, A>> : std::true_type {
    static constexpr std::size_t count = C;
    static constexpr std::size_t array = A;
};

template <typename O>
struct IsMaskFor : std::false_type {
    static constexpr bool names(std::size_t) { return false; }
};
template <std::size_t M, std::size_t A>
struct IsMaskFor<MaskFor<M, A>> : std::true_type {
    static constexpr std::size_t masks = M;
    static constexpr std::size_t axes = A;
    static constexpr bool names(std::size_t param) { return param == M; }
};

// What the options of an operation with N parameters change in reading them.
template <std::size_t N, typename... O>
struct Rules {
    static constexpr bool no_result =
        (std::is_same_v<O, NoResult> || ...) || (N > 0 && (IsMaskFor<O>::names(N - 1) || ...));
    static constexpr bool list_twin = (std::is_same_v<O, ListTwin> || ...);
};

// ---- counts ----------------------------------------------------------------

template <typename Count>
constexpr bool fits(uint64_t elements) {
    if constexpr (std::is_void_v<Count>) {
        return true;
    } else {
        return elements <= static_cast<uint64_t>(std::numeric_limits<Count>::max());
    }
}

template <typename Count>
void refuse_unless_fits(uint64_t elements) {
    if (!fits<Count>(elements)) {
        throw PyVornConnectionException(ErrorCode::CapacityExceeded);
    }
}

// ---- integers ----------------------------------------------------------------
// An integer parameter takes ints and objects usable as an index (bool, numpy
// integers, anything with __index__); in the conversion pass also another
// number-like object whose value is whole, unless it is a floating-point or
// complex type (numpy's included): pybind11's own conversion would truncate
// np.float32(2.5) or Decimal("3.7") and so pass a wrong value on.

template <typename T>
inline constexpr bool is_strict_integer_v = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <typename T>
struct Integer {
    T value{};
};

// True for Python's and numpy's floating-point and complex numbers. numpy is
// only asked once loaded: no object can be one of its numbers before that.
inline bool is_inexact_number(PyObject *o) {
    if (PyFloat_Check(o) || PyComplex_Check(o)) {
        return true;
    }
    static PyObject *inexact = nullptr; // numpy.inexact, kept for the process
    if (inexact == nullptr) {
        PyObject *name = PyUnicode_FromString("numpy");
        PyObject *numpy = name != nullptr ? PyImport_GetModule(name) : nullptr;
        Py_XDECREF(name);
        if (numpy != nullptr) {
            inexact = PyObject_GetAttrString(numpy, "inexact");
            Py_DECREF(numpy);
        }
        if (inexact == nullptr) {
            PyErr_Clear();
            return false;
        }
    }
    const int is = PyObject_IsInstance(o, inexact);
    if (is < 0) {
        PyErr_Clear();
        return false;
    }
    return is == 1;
}

template <typename T>
bool load_integer(py::handle src, bool convert, T &out) {
    py::detail::make_caster<T> exact;
    PyObject *o = src.ptr();
    if (PyLong_Check(o)) {
        // Out of range does not match; no other conversion is tried.
        if (!exact.load(src, false)) {
            return false;
        }
    } else if (PyIndex_Check(o)) {
        auto index = py::reinterpret_steal<py::object>(PyNumber_Index(o));
        if (!index) {
            PyErr_Clear();
            return false;
        }
        if (!exact.load(index, false)) {
            return false;
        }
    } else {
        if (!convert || is_inexact_number(o) || PyNumber_Check(o) == 0) {
            return false;
        }
        auto whole = py::reinterpret_steal<py::object>(PyNumber_Long(o));
        if (!whole) {
            PyErr_Clear();
            return false;
        }
        const int same = PyObject_RichCompareBool(whole.ptr(), o, Py_EQ);
        if (same != 1) {
            PyErr_Clear();
            return false;
        }
        if (!exact.load(whole, false)) {
            return false;
        }
    }
    out = py::detail::cast_op<T>(exact);
    return true;
}

// What Python gives for a parameter of type T, and how the operation's value
// is taken from it.
template <typename T>
struct PyArg {
    using type = T;
    template <typename U>
    static U &&take(U &&v) {
        return std::forward<U>(v);
    }
};
template <typename T>
    requires is_strict_integer_v<T>
struct PyArg<T> {
    using type = Integer<T>;
    static T take(Integer<T> &&v) { return v.value; }
};

// ---- numpy helpers -------------------------------------------------------------

inline py::object numpy_function(const char *name) {
    static py::handle numpy = py::module_::import("numpy").release(); // kept for the process
    return numpy.attr(name);
}

inline bool has_flags(py::handle a, int flags) { return py::detail::check_flags(a.ptr(), flags); }

// Usable in place as a T*: row-major contiguous, aligned, native byte order
// (the caller checked the element type).
inline bool usable_in_place(py::handle a) {
    using api = py::detail::npy_api;
    constexpr char foreign = std::endian::native == std::endian::little ? '>' : '<';
    return has_flags(a, api::NPY_ARRAY_C_CONTIGUOUS_ | api::NPY_ARRAY_ALIGNED_) &&
           py::reinterpret_borrow<py::array>(a).dtype().byteorder() != foreign;
}

// A new aligned row-major array of T holding a's elements.
template <typename T>
py::object aligned_copy(py::handle a) {
    return numpy_function("array")(a, py::arg("dtype") = py::dtype::of<T>(), py::arg("order") = "C",
                                   py::arg("copy") = true);
}

// Arrays are held as plain objects: a default-constructed pybind11 array
// allocates an empty numpy array, which would cost every call. Neither of
// these touches a reference count, so both serve without the GIL.
inline void *array_data(py::handle a) { return py::detail::array_proxy(a.ptr())->data; }
inline std::size_t array_size(py::handle a) {
    const auto *p = py::detail::array_proxy(a.ptr());
    std::size_t n = 1;
    for (int i = 0; i < p->nd; ++i) {
        n *= static_cast<std::size_t>(p->dimensions[i]);
    }
    return n;
}

// ---- arguments converted element by element ----------------------------------

// Converts the n elements of a sequence; views keep their objects in `keep`.
template <typename E>
bool convert_elements(PyObject *seq, Py_ssize_t n, bool convert, std::vector<E> &items,
                      std::vector<py::object> &keep) {
    // A length is only a claim until the elements are there.
    items.reserve(static_cast<std::size_t>(std::min<Py_ssize_t>(n, 1 << 16)));
    for (Py_ssize_t i = 0; i < n; ++i) {
        auto item = py::reinterpret_steal<py::object>(PySequence_GetItem(seq, i));
        if (!item) {
            PyErr_Clear();
            return false;
        }
        using Arg = typename PyArg<E>::type;
        py::detail::make_caster<Arg> element;
        if (!element.load(item, convert)) {
            return false;
        }
        items.push_back(PyArg<E>::take(py::detail::cast_op<Arg &&>(std::move(element))));
        if constexpr (std::is_same_v<E, std::string_view>) {
            keep.push_back(std::move(item));
        }
    }
    return true;
}

inline bool is_text(py::handle h) {
    return PyUnicode_Check(h.ptr()) || PyBytes_Check(h.ptr()) || PyByteArray_Check(h.ptr());
}

// Which objects a sequence of texts or records is taken from.
enum class Takes {
    Sequence, // any sequence (list, tuple, numpy array, ...)
    Numpy,    // numpy arrays only: a list form follows for the rest
    List,     // as pybind11's list conversion: in the conversion pass also
              // generators, sets, dictionary views, map and zip objects
};

template <typename E, typename Count, Takes From>
struct Elements {
    std::vector<E> items;
    std::vector<py::object> keep;
    uint64_t length = 0; // the caller's element count, also when too many to take

    bool load(py::handle src, bool convert) {
        // A text is a sequence of its characters, but never meant as one.
        if (is_text(src)) {
            return false;
        }
        py::object seq = py::reinterpret_borrow<py::object>(src);
        if constexpr (From == Takes::Numpy) {
            if (!py::isinstance<py::array>(src)) {
                return false;
            }
        } else if constexpr (From == Takes::List) {
            if (!py::detail::object_is_convertible_to_std_vector(src)) {
                return false;
            }
            if (PySequence_Check(src.ptr()) == 0) {
                if (!convert) {
                    return false;
                }
                seq = py::tuple(py::reinterpret_borrow<py::iterable>(src)); // consumed whole first
            }
        } else if (PySequence_Check(src.ptr()) == 0) {
            return false;
        }
        const Py_ssize_t n = PySequence_Size(seq.ptr());
        if (n < 0) {
            PyErr_Clear();
            return false;
        }
        length = static_cast<uint64_t>(n);
        if (!fits<Count>(length)) {
            return true; // the method refuses it, without touching an element
        }
        return convert_elements(seq.ptr(), n, convert, items, keep);
    }
};

// The caller's list of a written list. Only a list: its contents are
// replaced whole, which an array, whose length and element type are fixed,
// could not take without failing after the operation ran.
template <typename T>
struct WrittenList {
    py::object target;
    std::vector<T> items;
    std::vector<py::object> keep;

    bool load(py::handle src, bool convert) {
        if (PyList_Check(src.ptr()) == 0) {
            return false;
        }
        if (!convert_elements(src.ptr(), PyList_GET_SIZE(src.ptr()), convert, items, keep)) {
            return false;
        }
        target = py::reinterpret_borrow<py::object>(src);
        return true;
    }

    // The operation's content, in place; nothing changes when it cannot all
    // be made (a text that is not UTF-8).
    void deliver() {
        py::list values(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            py::object value = py::cast(static_cast<T>(items[i]));
            PyList_SET_ITEM(values.ptr(), static_cast<Py_ssize_t>(i), value.release().ptr());
        }
        if (PyList_SetSlice(target.ptr(), 0, PY_SSIZE_T_MAX, values.ptr()) != 0) {
            throw py::error_already_set();
        }
    }
};

// A numpy array of T in row-major order, read: the caller's own when it is
// one, else (conversion pass only) a converted copy of what numpy can turn
// into one without losing information; an aligned copy of one that is not
// aligned.
template <typename T>
struct NumpyArray {
    using Type = py::array_t<T, py::array::c_style>;
    py::object array; // a Type

    bool load(py::handle src, bool convert) {
        if (Type::check_(src)) {
            array = py::reinterpret_borrow<py::object>(src);
        } else {
            if (!convert || !castsSafely(src)) {
                return false;
            }
            array = Type::ensure(src);
            if (!array) {
                PyErr_Clear();
                return false;
            }
        }
        if (!has_flags(array, py::detail::npy_api::NPY_ARRAY_ALIGNED_)) {
            array = aligned_copy<T>(array);
        }
        return true;
    }

private:
    // numpy's safe casts (a narrower type, any layout); a sequence of Python
    // ints, which numpy first makes 64-bit, when every value fits. A float
    // for an integer, an int beyond the type, None or a text never match.
    static bool castsSafely(py::handle src) {
        const bool isArray = py::isinstance<py::array>(src);
        py::object a;
        try {
            a = isArray ? py::reinterpret_borrow<py::object>(src) : numpy_function("asarray")(src);
        } catch (py::error_already_set &) {
            return false;
        }
        const py::dtype target = py::dtype::of<T>();
        if (numpy_function("can_cast")(a.attr("dtype"), target, "safe").template cast<bool>()) {
            return true;
        }
        if (isArray) {
            return false;
        }
        const char kind = a.attr("dtype").attr("kind").template cast<std::string>()[0];
        if (a.attr("size").template cast<std::size_t>() == 0) {
            return kind != 'O'; // [] is float64 to numpy, but holds nothing to lose
        }
        if constexpr (std::is_integral_v<T>) {
            if (kind == 'i' || kind == 'u') {
                py::object info = numpy_function("iinfo")(target);
                return a.attr("min")() >= info.attr("min") && a.attr("max")() <= info.attr("max");
            }
        }
        return false;
    }
};

// The caller's array of T, written: a numpy array, or an object with a buffer
// that numpy views without copying (array.array, a memoryview), of exactly
// T's kind and size in either pass; anything else (a list, another element
// type) does not match, so that nothing the operation writes is lost in a
// converted copy. `work` is what the operation writes: the caller's memory
// when usable in place, else an aligned row-major copy of its elements,
// delivered back on success.
template <typename T>
struct WrittenArray {
    using Type = py::array_t<T, py::array::c_style>;
    py::object caller; // a numpy array
    py::object work;   // a Type

    bool load(py::handle src, bool) {
        if (Type::check_(src) && has_flags(src, py::detail::npy_api::NPY_ARRAY_ALIGNED_)) {
            caller = work = py::reinterpret_borrow<py::object>(src); // the fast path: exact and in place
            return true;
        }
        if (py::isinstance<py::array>(src)) {
            caller = py::reinterpret_borrow<py::object>(src);
        } else if (PyObject_CheckBuffer(src.ptr()) != 0) {
            try {
                caller = numpy_function("asarray")(src);
            } catch (py::error_already_set &) {
                return false;
            }
            if (has_flags(caller, py::detail::npy_api::NPY_ARRAY_OWNDATA_)) {
                return false; // numpy copied it (a numpy scalar): not the caller's memory
            }
        } else {
            return false;
        }
        const py::dtype type = py::reinterpret_borrow<py::array>(caller).dtype();
        const char kind = std::is_floating_point_v<T> ? 'f' : std::is_signed_v<T> ? 'i' : 'u';
        if (type.kind() != kind || type.itemsize() != static_cast<py::ssize_t>(sizeof(T))) {
            return false;
        }
        work = usable_in_place(caller) ? caller : aligned_copy<T>(caller);
        return true;
    }

    // Without the interpreter lock: reads the flags only.
    T *data() {
        if (!has_flags(caller, py::detail::npy_api::NPY_ARRAY_WRITEABLE_)) {
            throw std::domain_error("array is not writeable"); // ValueError
        }
        return static_cast<T *>(array_data(work));
    }

    // After success, with the interpreter lock: the copy's elements into the
    // caller's array (same shape, same kind of element).
    void deliver() {
        if (!work.is(caller) && PyObject_SetItem(caller.ptr(), Py_Ellipsis, work.ptr()) != 0) {
            throw py::error_already_set();
        }
    }
};

// A Python callable (or None) for a callback parameter. None matches in the
// conversion pass only, as with pybind11's own callables.
template <typename F>
struct Callable {
    py::object fn;
};

// Keeps the callable of a callback handed to a connection module: the module
// may copy and drop it on any thread; the last reference goes with the
// interpreter lock held.
struct CallableRef {
    py::object fn;
    explicit CallableRef(py::object f) : fn(std::move(f)) {}
    CallableRef(const CallableRef &) = delete;
    CallableRef &operator=(const CallableRef &) = delete;
    ~CallableRef() {
        py::gil_scoped_acquire gil;
        fn = py::object();
    }
};

template <typename R>
R callback_result(const py::object &result) {
    if constexpr (std::is_same_v<R, bool>) {
        py::detail::make_caster<bool> answer;
        if (!answer.load(result, true)) {
            throw py::type_error("callback must return a bool, not '" +
                                 std::string(Py_TYPE(result.ptr())->tp_name) + "'");
        }
        return py::detail::cast_op<bool>(answer);
    } else {
        static_assert(std::is_void_v<R>, "a callback answers nothing or a bool");
    }
}

// The function an operation gets for a callable; it is called with the
// interpreter lock held (marked_callback takes it).
template <typename R, typename... A>
std::function<R(A...)> python_callback(py::object fn, std::function<R(A...)> *) {
    if (fn.is_none()) {
        return {};
    }
    return [ref = std::make_shared<CallableRef>(std::move(fn))](A... args) -> R {
        py::object result = ref->fn(std::forward<A>(args)...);
        return callback_result<R>(result);
    };
}

} // namespace Vorn::Zentara::Python::Frame

namespace pybind11::detail {

template <typename T>
struct type_caster<Vorn::Zentara::Python::Frame::Integer<T>> {
    using Value = Vorn::Zentara::Python::Frame::Integer<T>;
    PYBIND11_TYPE_CASTER(Value, make_caster<T>::name);
    bool load(handle src, bool convert) { return Vorn::Zentara::Python::Frame::load_integer(src, convert, value.value); }
};

template <typename T>
struct type_caster<Vorn::Zentara::Python::Frame::WrittenArray<T>> {
    using Value = Vorn::Zentara::Python::Frame::WrittenArray<T>;
    PYBIND11_TYPE_CASTER(Value, make_caster<typename Value::Type>::name);
    bool load(handle src, bool convert) { return value.load(src, convert); }
};

template <typename F>
struct type_caster<Vorn::Zentara::Python::Frame::Callable<F>> {
    using Value = Vorn::Zentara::Python::Frame::Callable<F>;
    PYBIND11_TYPE_CASTER(Value, make_caster<F>::name);
    bool load(handle src, bool convert) {
        if (src.is_none() ? !convert : PyCallable_Check(src.ptr()) == 0) {
            return false;
        }
        value.fn = reinterpret_borrow<object>(src);
        return true;
    }
};

template <typename E, Vorn::Zentara::Python::Frame::Takes F>
constexpr auto vzn_elements_name() {
    using Takes = Vorn::Zentara::Python::Frame::Takes;
    if constexpr (F == Takes::Numpy) {
        return const_name("numpy.ndarray[") + make_caster<E>::name + const_name("]");
    } else if constexpr (F == Takes::List) {
        return io_name("collections.abc.Sequence", "list") + const_name("[") + make_caster<E>::name + const_name("]");
    } else {
        return const_name("collections.abc.Sequence[") + make_caster<E>::name + const_name("]");
    }
}

template <typename E, typename C, Vorn::Zentara::Python::Frame::Takes F>
struct type_caster<Vorn::Zentara::Python::Frame::Elements<E, C, F>> {
    using Value = Vorn::Zentara::Python::Frame::Elements<E, C, F>;
    PYBIND11_TYPE_CASTER(Value, (vzn_elements_name<E, F>()));
    bool load(handle src, bool convert) { return value.load(src, convert); }
};

template <typename T>
struct type_caster<Vorn::Zentara::Python::Frame::NumpyArray<T>> {
    using Value = Vorn::Zentara::Python::Frame::NumpyArray<T>;
    PYBIND11_TYPE_CASTER(Value, make_caster<typename Value::Type>::name);
    bool load(handle src, bool convert) { return value.load(src, convert); }
};

template <typename T>
struct type_caster<Vorn::Zentara::Python::Frame::WrittenList<T>> {
    using Value = Vorn::Zentara::Python::Frame::WrittenList<T>;
    PYBIND11_TYPE_CASTER(Value, const_name("list[") + make_caster<T>::name + const_name("]"));
    bool load(handle src, bool convert) { return value.load(src, convert); }
};

} // namespace pybind11::detail

namespace Vorn::Zentara::Python::Frame {

// ---- type words --------------------------------------------------------------
// Each word consumes one or two parameters of the operation and takes one or
// two Python arguments (py_types). Its Prepared state is built from them and
// the object the method is bound on with the GIL held (counts are taken
// there); args() yields the operation's arguments after the GIL is released
// (data addresses are taken there); out() gives what reaches Python back,
// with the GIL held again, after the operation succeeded.

template <typename T>
inline constexpr bool is_array_element_v = std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> ||
                                           std::is_same_v<T, uint64_t> || std::is_same_v<T, double>;

template <typename T>
inline constexpr bool is_count_v = std::is_same_v<T, uint32_t> || std::is_same_v<T, int32_t>;

struct NoOutput {};

template <typename T>
struct Plain {
    static constexpr std::size_t width = 1;
    using py_types = std::tuple<typename PyArg<T>::type>;
    struct Prepared {
        T value;
        Prepared(typename PyArg<T>::type &&v, const auto &) : value(PyArg<T>::take(std::move(v))) {}
        uint64_t elements() const { return 0; }
        auto args() { return std::forward_as_tuple(std::forward<T>(value)); }
        NoOutput out() { return {}; }
    };
};

// A numpy array, read or written; the count, when the operation takes one,
// is the number of elements of the whole array in row-major order.
template <typename T, typename Count, bool Written>
struct Array {
    static constexpr std::size_t width = std::is_void_v<Count> ? 1 : 2;
    using Taken = std::conditional_t<Written, WrittenArray<T>, NumpyArray<T>>;
    using py_types = std::tuple<Taken>;
    struct Prepared {
        Taken taken;
        std::size_t count;
        Prepared(Taken &&t, const auto &) : taken(std::move(t)), count(array_size(array())) {
            refuse_unless_fits<Count>(count);
        }
        py::handle array() const {
            if constexpr (Written) {
                return taken.work;
            } else {
                return taken.array;
            }
        }
        uint64_t elements() const { return count; }
        auto args() {
            auto data = [this] {
                if constexpr (Written) {
                    return taken.data(); // "array is not writeable" (ValueError)
                } else {
                    return static_cast<const T *>(array_data(taken.array));
                }
            }();
            if constexpr (std::is_void_v<Count>) {
                return std::make_tuple(data);
            } else {
                return std::make_tuple(data, static_cast<Count>(count));
            }
        }
        NoOutput out() {
            if constexpr (Written) {
                taken.deliver();
            }
            return {};
        }
    };
};

template <typename T, typename Count>
using ArrayIn = Array<T, Count, false>;
template <typename T, typename Count>
using ArrayOut = Array<T, Count, true>;

// Texts and Range records have no numpy type: their sequence is laid out
// contiguously for the call.
template <typename E, typename Count, Takes From>
struct SequenceIn {
    static constexpr std::size_t width = std::is_void_v<Count> ? 1 : 2;
    using Taken = Elements<E, Count, From>;
    using py_types = std::tuple<Taken>;
    struct Prepared {
        Taken taken;
        Prepared(Taken &&t, const auto &) : taken(std::move(t)) { refuse_unless_fits<Count>(taken.length); }
        uint64_t elements() const { return taken.items.size(); }
        auto args() {
            const E *data = taken.items.data();
            if constexpr (std::is_void_v<Count>) {
                return std::make_tuple(data);
            } else {
                return std::make_tuple(data, static_cast<Count>(taken.items.size()));
            }
        }
        NoOutput out() { return {}; }
    };
};

// Elements converted like parameters of their type (an integer never takes
// a float); texts keep their objects referenced for the call.
template <typename T>
struct ListIn {
    static constexpr std::size_t width = 1;
    using Taken = Elements<T, void, Takes::List>;
    using py_types = std::tuple<Taken>;
    struct Prepared {
        Taken taken;
        Prepared(Taken &&t, const auto &) : taken(std::move(t)) {}
        uint64_t elements() const { return taken.items.size(); }
        auto args() { return std::forward_as_tuple(std::as_const(taken.items)); }
        NoOutput out() { return {}; }
    };
};

// The operation works on the caller's elements; the caller's object receives
// what it left there.
template <typename T>
struct ListOut {
    static constexpr std::size_t width = 1;
    using py_types = std::tuple<WrittenList<T>>;
    struct Prepared {
        WrittenList<T> list;
        Prepared(WrittenList<T> &&l, const auto &) : list(std::move(l)) {}
        uint64_t elements() const { return list.items.size(); }
        auto args() { return std::forward_as_tuple(list.items); }
        NoOutput out() {
            list.deliver();
            return {};
        }
    };
};

// A written scalar: what the caller passes is the starting value; what the
// operation leaves is returned.
template <typename T>
struct ScalarOut {
    static constexpr std::size_t width = 1;
    using py_types = std::tuple<typename PyArg<T>::type>;
    struct Prepared {
        T value;
        Prepared(typename PyArg<T>::type &&v, const auto &) : value(PyArg<T>::take(std::move(v))) {}
        uint64_t elements() const { return 0; }
        auto args() { return std::forward_as_tuple(value); }
        T out() { return value; }
    };
};

// A character buffer with its size in and out. The operation gets a private
// zero-filled buffer of max(size, length + 1) bytes holding the caller's
// characters, and the size as given; None with size 0 is a null pointer. What
// it leaves, up to the first zero inside the buffer, comes back as str.
struct TextBuffer {
    static constexpr std::size_t width = 2;
    using py_types = std::tuple<std::optional<std::string_view>, Integer<uint32_t>>;
    struct Prepared {
        struct Free {
            void operator()(char *p) const { std::free(p); }
        };
        std::optional<std::string_view> text;
        uint32_t size;
        std::unique_ptr<char, Free> buffer;
        std::size_t bytes = 0;

        Prepared(std::optional<std::string_view> &&t, Integer<uint32_t> &&s, const auto &)
            : text(t), size(s.value) {}
        uint64_t elements() const { return bytes; }
        auto args() {
            const std::size_t need = text ? std::max<std::size_t>(size, text->size() + 1) : size;
            if (need != 0) {
                // calloc: zeroed pages come lazily, so that a size of up to
                // 4 GiB costs only what the operation writes.
                buffer.reset(static_cast<char *>(std::calloc(need, 1)));
                if (!buffer) {
                    throw std::bad_alloc(); // MemoryError
                }
                bytes = need;
                if (text && !text->empty()) {
                    std::memcpy(buffer.get(), text->data(), text->size());
                }
            }
            return std::tuple<char *, uint32_t &>(buffer.get(), size);
        }
        py::str out() {
            const char *start = buffer.get();
            const auto *zero = bytes != 0 ? static_cast<const char *>(std::memchr(start, 0, bytes)) : nullptr;
            const std::size_t length = zero != nullptr ? static_cast<std::size_t>(zero - start) : bytes;
            PyObject *s = PyUnicode_DecodeUTF8(length != 0 ? start : "", static_cast<Py_ssize_t>(length), nullptr);
            if (s == nullptr) {
                throw py::error_already_set();
            }
            return py::reinterpret_steal<py::str>(s);
        }
    };
};

template <typename F>
struct Callback {
    static constexpr std::size_t width = 1;
    using py_types = std::tuple<Callable<F>>;
    struct Prepared {
        F fn;
        // The module may call it from threads of its own, also after the call.
        template <typename Self>
        Prepared(Callable<F> &&f, Self &self)
            : fn(marked_callback(python_callback(std::move(f.fn), static_cast<F *>(nullptr)), &self,
                                 self.inFlight())) {}
        uint64_t elements() const { return 0; }
        auto args() { return std::forward_as_tuple(std::move(fn)); }
        NoOutput out() { return {}; }
    };
};

// ---- reading an operation's parameters as words ---------------------------------

template <typename... W>
struct Words {};

template <typename W, typename L>
struct Prepend;
template <typename W, typename... Ws>
struct Prepend<W, Words<Ws...>> {
    using type = Words<W, Ws...>;
};

template <typename D>
inline constexpr bool is_vector_v = false;
template <typename T>
inline constexpr bool is_vector_v<std::vector<T>> = true;

template <typename E>
inline constexpr bool is_sequence_element_v = std::is_same_v<E, Shared::Range> || std::is_same_v<E, std::string_view>;

// The word for a parameter A followed by B (void when A is the last one);
// `pair` tells whether it takes B along.
template <typename A, typename B, typename Opt>
struct Select {
    using P = std::remove_pointer_t<A>;
    using E = std::remove_const_t<P>;
    using D = std::remove_cvref_t<A>;
    static constexpr bool pointer = std::is_pointer_v<A>;
    static constexpr bool counted = pointer && is_count_v<B>;

    static auto pick() {
        if constexpr (std::is_same_v<A, char *> && std::is_same_v<B, uint32_t &>) {
            return TextBuffer{};
        } else if constexpr (pointer && std::is_const_v<P> && is_array_element_v<E>) {
            if constexpr (counted) {
                return ArrayIn<E, B>{};
            } else {
                return ArrayIn<E, void>{};
            }
        } else if constexpr (pointer && std::is_const_v<P> && is_sequence_element_v<E>) {
            constexpr Takes from = Opt::list_twin ? Takes::Numpy : Takes::Sequence;
            if constexpr (counted) {
                return SequenceIn<E, B, from>{};
            } else {
                return SequenceIn<E, void, from>{};
            }
        } else if constexpr (pointer && !std::is_const_v<P> && is_array_element_v<E>) {
            if constexpr (counted) {
                return ArrayOut<E, B>{};
            } else {
                return ArrayOut<E, void>{};
            }
        } else if constexpr (std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>) {
            if constexpr (is_vector_v<D>) {
                return ListOut<typename D::value_type>{};
            } else {
                return ScalarOut<D>{};
            }
        } else if constexpr (is_vector_v<D>) {
            return ListIn<typename D::value_type>{};
        } else if constexpr (std::is_rvalue_reference_v<A>) {
            return Callback<D>{};
        } else {
            return Plain<A>{};
        }
    }
    using word = decltype(pick());
    static constexpr bool pair = word::width == 2;
};

template <typename Opt, typename... A>
struct Parse;

template <typename Opt>
struct Parse<Opt> {
    using type = Words<>;
    using result = void;
};

// The last parameter: a non-const pointer is the result, unless told it is a
// written array.
template <typename Opt, typename A>
struct Parse<Opt, A> {
    static constexpr bool is_result = std::is_pointer_v<A> && !std::is_const_v<std::remove_pointer_t<A>> &&
                                      !(Opt::no_result && is_array_element_v<std::remove_pointer_t<A>>);
    using type = std::conditional_t<is_result, Words<>, Words<typename Select<A, void, Opt>::word>>;
    using result = std::conditional_t<is_result, std::remove_pointer_t<A>, void>;
};

template <typename Opt, typename A, typename B, typename... Rest>
struct Parse<Opt, A, B, Rest...> {
    using S = Select<A, B, Opt>;
    using tail = std::conditional_t<S::pair, Parse<Opt, Rest...>, Parse<Opt, B, Rest...>>;
    using type = typename Prepend<typename S::word, typename tail::type>::type;
    using result = typename tail::result;
};

// Maps the operation's parameter index to the index of the word holding it.
template <typename WordsT>
struct WordIndex;
template <typename... W>
struct WordIndex<Words<W...>> {
    static constexpr std::size_t of(std::size_t param) {
        constexpr std::size_t widths[] = {W::width..., 0};
        std::size_t at = 0;
        for (std::size_t i = 0; i < sizeof...(W); ++i) {
            if (param < at + widths[i]) {
                return i;
            }
            at += widths[i];
        }
        return sizeof...(W);
    }
};

// How many axes a word selects, for MaskFor.
template <typename W>
struct Axes : std::false_type {};
template <>
struct Axes<Plain<const Shared::Range &>> : std::true_type {
    static uint64_t selected(const Plain<const Shared::Range &>::Prepared &p) { return p.value.count; }
};
template <typename C>
struct Axes<ArrayIn<int32_t, C>> : std::true_type {
    static uint64_t selected(const typename ArrayIn<int32_t, C>::Prepared &p) { return p.elements(); }
};
template <typename C, Takes F>
struct Axes<SequenceIn<Shared::Range, C, F>> : std::true_type {
    static uint64_t selected(const typename SequenceIn<Shared::Range, C, F>::Prepared &p) {
        uint64_t sum = 0; // 64 bits: 2^32 ranges of up to 2^32 - 1 axes each fit
        for (const Shared::Range &r : p.taken.items) {
            sum += r.count;
        }
        return sum;
    }
};

// ---- lock policies ---------------------------------------------------------

struct ReleaseGil {
    static constexpr bool releases = true;
};
struct HoldGil {
    static constexpr bool releases = false;
};

// ---- the method ------------------------------------------------------------

template <typename Out>
auto written_only(Out &&o) {
    if constexpr (std::is_same_v<std::decay_t<Out>, NoOutput>) {
        return std::tuple<>();
    } else {
        return std::make_tuple(std::forward<Out>(o));
    }
}

// The result, then what was written through T& parameters and text buffers;
// None, one value or a tuple.
template <typename Result, typename Written>
auto finish(std::optional<Result> &result, Written &&written) {
    auto all = [&] {
        if constexpr (std::is_same_v<Result, NoOutput>) {
            return std::forward<Written>(written);
        } else {
            return std::tuple_cat(std::make_tuple(std::move(*result)), std::forward<Written>(written));
        }
    }();
    constexpr std::size_t n = std::tuple_size_v<decltype(all)>;
    if constexpr (n == 0) {
        return;
    } else if constexpr (n == 1) {
        return std::get<0>(std::move(all));
    } else {
        return all;
    }
}

// Self is the object the method is bound on: it gives the connection (or
// throws) and counts operations in flight.
// The operation is a value the method keeps, not a template argument: all
// methods of one signature and options share one body (and one dispatcher of
// the binding layer), which keeps the module small.
template <typename Self, typename Lock, typename Sig, typename... Options>
struct Method;

template <typename Self, typename Lock, typename I, typename... A, typename... Options>
struct Method<Self, Lock, ErrorCode (I::*)(A...), Options...> {
    using Op = ErrorCode (I::*)(A...);
    using Parsed = Parse<Rules<sizeof...(A), Options...>, A...>;
    using R = typename Parsed::result;
    using Local = std::conditional_t<std::is_void_v<R>, NoOutput, R>;

    template <typename WordsT>
    struct Make;
    template <typename... W>
    struct Make<Words<W...>> {
        template <std::size_t Param>
        static constexpr std::size_t word_of = WordIndex<Words<W...>>::of(Param);
        template <std::size_t K>
        using Word = std::tuple_element_t<K, std::tuple<W...>>;

        // Nothing is ever read or written past the caller's memory.
        template <typename O, typename Prep>
        static void check_option(const Prep &prepared) {
            if constexpr (IsCountFor<O>::value) {
                // A count of the caller's own must not exceed its array.
                constexpr std::size_t cw = word_of<IsCountFor<O>::count>;
                constexpr std::size_t aw = word_of<IsCountFor<O>::array>;
                static_assert(cw < sizeof...(W) && aw < sizeof...(W), "CountFor names no parameter");
                const auto count = std::get<cw>(prepared).value;
                bool negative = false;
                if constexpr (std::is_signed_v<std::decay_t<decltype(count)>>) {
                    negative = count < 0;
                }
                if (negative || static_cast<uint64_t>(count) > std::get<aw>(prepared).elements()) {
                    throw PyVornConnectionException(ErrorCode::BufferTooSmall);
                }
            } else if constexpr (IsMaskFor<O>::value) {
                // One mask per selected axis, into an array that has no count.
                constexpr std::size_t mw = word_of<IsMaskFor<O>::masks>;
                constexpr std::size_t aw = word_of<IsMaskFor<O>::axes>;
                static_assert(mw < sizeof...(W) && aw < sizeof...(W), "MaskFor names no parameter");
                static_assert(std::is_same_v<Word<mw>, ArrayOut<uint64_t, void>>,
                              "MaskFor: the masks are a uint64_t* without a count");
                static_assert(Axes<Word<aw>>::value, "MaskFor: the axes are a Range, int32 axes or Range records");
                if (std::get<mw>(prepared).elements() < Axes<Word<aw>>::selected(std::get<aw>(prepared))) {
                    throw PyVornConnectionException(ErrorCode::BufferTooSmall);
                }
            }
        }

        // The Python arguments, one or two per word.
        static constexpr std::size_t arity[] = {std::tuple_size_v<typename W::py_types>..., 0};
        static constexpr std::size_t first_argument(std::size_t word) {
            std::size_t at = 0;
            for (std::size_t i = 0; i < word; ++i) {
                at += arity[i];
            }
            return at;
        }

        template <typename Wd, std::size_t First, typename In, std::size_t... J>
        static typename Wd::Prepared prepare_one(In &in, Self &self, std::index_sequence<J...>) {
            return typename Wd::Prepared(std::move(std::get<First + J>(in))..., self);
        }

        template <typename In, std::size_t... K>
        static std::tuple<typename W::Prepared...> prepare(In &&in, [[maybe_unused]] Self &self,
                                                         std::index_sequence<K...>) {
            return std::tuple<typename W::Prepared...>(prepare_one<W, first_argument(K)>(
                in, self, std::make_index_sequence<std::tuple_size_v<typename W::py_types>>{})...);
        }

        template <typename... P>
        static auto make_with(Op op, std::tuple<P...> *) {
            return [op](SelfRef<Self> selfRef, P... in) {
                Self &self = *selfRef.p;
                auto prepared =
                    prepare(std::forward_as_tuple(std::move(in)...), self, std::index_sequence_for<W...>{});
                I *target = self.connection();
                (check_option<Options>(prepared), ...);
                std::optional<Local> result;
                if constexpr (!std::is_void_v<R>) {
                    result.emplace(); // zeroed: a module that writes nothing yields 0
                }
                ErrorCode code;
                {
                    // Python code re-enters only through callbacks, which
                    // mark their threads themselves.
                    typename Self::Operation inFlight(self);
                    std::optional<py::gil_scoped_release> release;
                    if constexpr (Lock::releases) {
                        release.emplace();
                    }
                    auto args = std::apply([](auto &...p) { return std::tuple_cat(p.args()...); }, prepared);
                    code = std::apply(
                        [&](auto &&...a) {
                            if constexpr (std::is_void_v<R>) {
                                return (target->*op)(std::forward<decltype(a)>(a)...);
                            } else {
                                return (target->*op)(std::forward<decltype(a)>(a)..., &*result);
                            }
                        },
                        std::move(args));
                }
                check(code);
                auto written = std::apply(
                    [](auto &...p) { return std::tuple_cat(written_only(p.out())...); }, prepared);
                return finish(result, std::move(written));
            };
        }

        static auto make(Op op) {
            using PyArgs = decltype(std::tuple_cat(std::declval<typename W::py_types>()...));
            return make_with(op, static_cast<PyArgs *>(nullptr));
        }
    };

    static auto make(Op op) { return Make<typename Parsed::type>::make(op); }
};

// Registers one method on the class. Kept out of line (and its arguments
// decayed) so that the binding layer's registration code is instantiated
// once per shape of method rather than inlined at each of several hundred
// call sites, where it would make up most of the module.
template <typename Cls, typename F, typename... Extra>
[[gnu::noinline]] void def(Cls &cls, const char *name, F f, Extra... extra) {
    cls.def(name, std::move(f), std::move(extra)...);
}

template <auto Op, typename... Options>
auto general() {
    return Method<PyVornConnectionWrapper, ReleaseGil, decltype(Op), Options...>::make(Op);
}

template <auto Op, typename... Options>
auto accessor() {
    return Method<PyVornConnectionWrapper, HoldGil, decltype(Op), Options...>::make(Op);
}

// The same frame over another object that has connection() and Operation.
template <typename Self, auto Op, typename... Options>
auto general_on() {
    return Method<Self, ReleaseGil, decltype(Op), Options...>::make(Op);
}

} // namespace Vorn::Zentara::Python::Frame
