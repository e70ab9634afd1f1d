#pragma once

// The frame every operation method shares, written once as templates over
// the operation it forwards to:
//   general<&IConnection::X>()          the interpreter lock released around the call
//   accessor<&IAxisParameters::X>()     the lock held throughout
// Both count the call as in flight, so that a release asked for from inside
// it (a callback the module makes) is refused instead of unloading the module
// under its own operation.
//
// The Python parameters follow from the operation's own parameters, read left
// to right as type words:
//   const T*, count        array of T (read), T one of int32/uint32/uint64/double
//   const T*               the same without a count
//   T*, count / T* (inner) array of T (written)
//   T* (the last one)      the result: a zeroed local whose value is returned
//   const string_view*, count / const Range*, count
//                          array of texts / of Range records: any sequence
//   const std::vector<T>&  list of T
//   std::vector<T>&        list of T (written): the caller's list is filled
//   T&                     T (written): returned
//   std::function<...>&&   callback (None gives an empty function)
//   anything else          passed by value as converted
// Options: NoResult (a trailing T* is a written array, not the result) and
// CountFor<C, A> (the operation's parameter C is a count of elements of the
// array at parameter A, refused with BufferTooSmall when the array is shorter).

#include <cstdint>
#include <functional>
#include <optional>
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

// ---- options ---------------------------------------------------------------

struct NoResult {};
template <std::size_t Count, std::size_t Array>
struct CountFor {};

template <typename... O>
inline constexpr bool has_no_result = (std::is_same_v<O, NoResult> || ...);

// ---- type words --------------------------------------------------------------
// Each word consumes one or two parameters of the operation. Its Prepared
// state is built from the Python argument with the GIL held (counts are
// taken there); args() yields the operation's arguments after the GIL is
// released (data addresses are taken there); out() gives what reaches Python
// back, with the GIL held again.

template <typename T>
inline constexpr bool is_array_element_v = std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> ||
                                           std::is_same_v<T, uint64_t> || std::is_same_v<T, double>;

template <typename T>
inline constexpr bool is_count_v = std::is_same_v<T, uint32_t> || std::is_same_v<T, int32_t>;

struct NoOutput {};

template <typename T>
struct Plain {
    static constexpr std::size_t width = 1;
    using py_type = T;
    struct Prepared {
        T value;
        Prepared(T &&v, const void *) : value(std::forward<T>(v)) {}
        uint64_t elements() const { return 0; }
        auto args() { return std::forward_as_tuple(std::forward<T>(value)); }
        NoOutput out() { return {}; }
    };
};

// A numpy array, read or written; the count, when the operation takes one,
// is the number of elements of the whole array in row-major order. It is used
// in place when it has the exact type and layout, else through a converted
// copy; a written one must be writeable.
template <typename T, typename Count, bool Written>
struct Array {
    static constexpr std::size_t width = std::is_void_v<Count> ? 1 : 2;
    using py_type = py::array_t<T, py::array::c_style>;
    struct Prepared {
        py_type array;
        std::size_t count;
        Prepared(py_type &&a, const void *) : array(std::move(a)), count(static_cast<std::size_t>(array.size())) {}
        uint64_t elements() const { return count; }
        auto args() {
            auto data = [this] {
                if constexpr (Written) {
                    return array.mutable_data(); // "array is not writeable" (ValueError)
                } else {
                    return array.data();
                }
            }();
            if constexpr (std::is_void_v<Count>) {
                return std::make_tuple(data);
            } else {
                return std::make_tuple(data, static_cast<Count>(count));
            }
        }
        NoOutput out() { return {}; }
    };
};

template <typename T, typename Count>
using ArrayIn = Array<T, Count, false>;
template <typename T, typename Count>
using ArrayOut = Array<T, Count, true>;

// Texts and Range records have no numpy type: any sequence is taken and laid
// out contiguously for the call; the objects stay referenced meanwhile.
template <typename E, typename Count>
struct SequenceIn {
    static constexpr std::size_t width = std::is_void_v<Count> ? 1 : 2;
    using py_type = py::sequence;
    struct Prepared {
        std::vector<py::object> keep;
        std::vector<E> items;
        static constexpr const char *refusal =
            std::is_same_v<E, std::string_view> ? "expected a sequence of str" : "expected a sequence of Range";

        Prepared(py::sequence &&seq, const void *) {
            // A text is a sequence of its characters, but never meant as one.
            if (py::isinstance<py::str>(seq) || py::isinstance<py::bytes>(seq) || PyByteArray_Check(seq.ptr())) {
                throw py::type_error(refusal);
            }
            const auto n = static_cast<std::size_t>(py::len(seq));
            keep.reserve(n);
            items.reserve(n);
            for (std::size_t i = 0; i < n; ++i) {
                py::object item = seq[i];
                // An element of another kind (also None, or a str that has
                // no UTF-8 form) does not match, like any argument.
                py::detail::make_caster<E> caster;
                if (!caster.load(item, false)) {
                    throw py::type_error(refusal);
                }
                items.push_back(py::detail::cast_op<const E &>(caster));
                keep.push_back(std::move(item));
            }
        }
        uint64_t elements() const { return items.size(); }
        auto args() {
            const E *data = items.data();
            if constexpr (std::is_void_v<Count>) {
                return std::make_tuple(data);
            } else {
                return std::make_tuple(data, static_cast<Count>(items.size()));
            }
        }
        NoOutput out() { return {}; }
    };
};

template <typename T>
struct ListIn {
    static constexpr std::size_t width = 1;
    using py_type = std::vector<T>;
    struct Prepared {
        std::vector<T> items;
        Prepared(std::vector<T> &&v, const void *) : items(std::move(v)) {}
        uint64_t elements() const { return items.size(); }
        auto args() { return std::forward_as_tuple(static_cast<const std::vector<T> &>(items)); }
        NoOutput out() { return {}; }
    };
};

// The caller's list receives what the operation wrote, in place.
template <typename T>
struct ListOut {
    static constexpr std::size_t width = 1;
    using py_type = py::list;
    struct Prepared {
        py::list target;
        std::vector<T> items;
        Prepared(py::list &&l, const void *) : target(std::move(l)) {}
        uint64_t elements() const { return 0; }
        auto args() { return std::forward_as_tuple(items); }
        NoOutput out() {
            target.attr("clear")();
            for (const auto &v : items) {
                target.append(py::cast(v));
            }
            return {};
        }
    };
};

// A written scalar: what the caller passes is the starting value; what the
// operation leaves is returned.
template <typename T>
struct ScalarOut {
    static constexpr std::size_t width = 1;
    using py_type = T;
    struct Prepared {
        T value;
        Prepared(T &&v, const void *) : value(std::move(v)) {}
        uint64_t elements() const { return 0; }
        auto args() { return std::forward_as_tuple(value); }
        T out() { return value; }
    };
};

template <typename F>
struct Callback {
    static constexpr std::size_t width = 1;
    using py_type = F;
    struct Prepared {
        F fn;
        // The module may call it from threads of its own, also after the call.
        Prepared(F &&f, const void *owner) : fn(marked_callback(std::move(f), owner)) {}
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
template <typename A, typename B>
struct Select {
    using P = std::remove_pointer_t<A>;
    using E = std::remove_const_t<P>;
    using D = std::remove_cvref_t<A>;
    static constexpr bool pointer = std::is_pointer_v<A>;
    static constexpr bool counted = pointer && is_count_v<B>;

    static auto pick() {
        if constexpr (pointer && std::is_const_v<P> && is_array_element_v<E>) {
            if constexpr (counted) {
                return ArrayIn<E, B>{};
            } else {
                return ArrayIn<E, void>{};
            }
        } else if constexpr (pointer && std::is_const_v<P> && is_sequence_element_v<E>) {
            if constexpr (counted) {
                return SequenceIn<E, B>{};
            } else {
                return SequenceIn<E, void>{};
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

template <bool NoRes, typename... A>
struct Parse;

template <bool NoRes>
struct Parse<NoRes> {
    using type = Words<>;
    using result = void;
};

// The last parameter: a non-const pointer is the result, unless told it is a
// written array.
template <bool NoRes, typename A>
struct Parse<NoRes, A> {
    static constexpr bool is_result = std::is_pointer_v<A> && !std::is_const_v<std::remove_pointer_t<A>> &&
                                      !(NoRes && is_array_element_v<std::remove_pointer_t<A>>);
    using type = std::conditional_t<is_result, Words<>, Words<typename Select<A, void>::word>>;
    using result = std::conditional_t<is_result, std::remove_pointer_t<A>, void>;
};

template <bool NoRes, typename A, typename B, typename... Rest>
struct Parse<NoRes, A, B, Rest...> {
    using S = Select<A, B>;
    using tail = std::conditional_t<S::pair, Parse<NoRes, Rest...>, Parse<NoRes, B, Rest...>>;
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

// The result, then what was written through T& parameters; None, one value
// or a tuple.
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

template <typename O>
struct IsCountFor : std::false_type {};
template <std::size_t C, std::size_t A>
struct IsCountFor<CountFor<C, A>> : std::true_type {
    static constexpr std::size_t count = C;
    static constexpr std::size_t array = A;
};

// Self is the object the method is bound on: it gives the connection (or
// throws) and counts operations in flight.
template <typename Self, auto Op, typename Lock, typename Sig, typename... Options>
struct Method;

template <typename Self, auto Op, typename Lock, typename I, typename... A, typename... Options>
struct Method<Self, Op, Lock, ErrorCode (I::*)(A...), Options...> {
    using Parsed = Parse<has_no_result<Options...>, A...>;
    using R = typename Parsed::result;
    using Local = std::conditional_t<std::is_void_v<R>, NoOutput, R>;

    template <typename WordsT>
    struct Make;
    template <typename... W>
    struct Make<Words<W...>> {
        // A count of the caller's own must not exceed its array: nothing is
        // ever read or written past the caller's memory.
        template <typename O, typename Prep>
        static void check_option(const Prep &prepared) {
            if constexpr (IsCountFor<O>::value) {
                constexpr std::size_t cw = WordIndex<Words<W...>>::of(IsCountFor<O>::count);
                constexpr std::size_t aw = WordIndex<Words<W...>>::of(IsCountFor<O>::array);
                static_assert(cw < sizeof...(W) && aw < sizeof...(W), "CountFor names no parameter");
                const auto count = std::get<cw>(prepared).value;
                bool negative = false;
                if constexpr (std::is_signed_v<std::decay_t<decltype(count)>>) {
                    negative = count < 0;
                }
                if (negative || static_cast<uint64_t>(count) > std::get<aw>(prepared).elements()) {
                    throw PyVornConnectionException(ErrorCode::BufferTooSmall);
                }
            }
        }

        static auto make() {
            return [](SelfRef<Self> selfRef, typename W::py_type... in) {
                Self &self = *selfRef.p;
                // Elements of sequences are converted here, still before the
                // connection check like every other argument.
                std::tuple<typename W::Prepared...> prepared{typename W::Prepared(std::move(in), &self)...};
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
                                return (target->*Op)(std::forward<decltype(a)>(a)...);
                            } else {
                                return (target->*Op)(std::forward<decltype(a)>(a)..., &*result);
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
    };

    static auto make() { return Make<typename Parsed::type>::make(); }
};

template <auto Op, typename... Options>
auto general() {
    return Method<PyVornConnectionWrapper, Op, ReleaseGil, decltype(Op), Options...>::make();
}

template <auto Op, typename... Options>
auto accessor() {
    return Method<PyVornConnectionWrapper, Op, HoldGil, decltype(Op), Options...>::make();
}

// The same frame over another object that has connection() and Operation.
template <typename Self, auto Op, typename... Options>
auto general_on() {
    return Method<Self, Op, ReleaseGil, decltype(Op), Options...>::make();
}

} // namespace Vorn::Zentara::Python::Frame
