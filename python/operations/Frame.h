#pragma once

// The frame every operation method shares, written once as templates over
// the operation it forwards to:
//   general<&IConnection::X>()   the interpreter lock released around the call
//   accessor<&IAxisParameters::X>()   the lock held throughout
// A trailing non-const pointer parameter of the operation is its result: the
// method passes the address of a zeroed local and returns the local.

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include <pybind11/pybind11.h>

#include "python/module/Exception.h"
#include "python/module/ThreadMarks.h"
#include "python/module/Wrapper.h"

namespace Vorn::Zentara::Python::Frame {

using Shared::ErrorCode;
using Shared::IConnection;

template <typename T>
inline constexpr bool is_result_v = std::is_pointer_v<T> && !std::is_const_v<std::remove_pointer_t<T>>;

template <typename... A>
constexpr bool last_is_result() {
    if constexpr (sizeof...(A) == 0) {
        return false;
    } else {
        return is_result_v<std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>>;
    }
}

inline void check(ErrorCode code) {
    if (code != ErrorCode::NoError) {
        throw PyVornConnectionException(code);
    }
}

// Lock policies.
struct ReleaseGil {
    template <typename F>
    static ErrorCode run(PyVornConnectionWrapper &self, F &&call) {
        PyVornConnectionWrapper::Operation inFlight(self);
        ThreadMark mark(&self);
        py::gil_scoped_release release;
        return call();
    }
};

struct HoldGil {
    template <typename F>
    static ErrorCode run(PyVornConnectionWrapper &, F &&call) {
        return call();
    }
};

template <auto Op, typename Lock, typename Sig = decltype(Op)>
struct Method;

template <auto Op, typename Lock, typename I, typename... A>
struct Method<Op, Lock, ErrorCode (I::*)(A...)> {
    using Args = std::tuple<A...>;
    static constexpr std::size_t N = sizeof...(A);
    static constexpr bool has_result = last_is_result<A...>();

    template <std::size_t... Is>
    static auto without_result(std::index_sequence<Is...>) {
        return [](PyVornConnectionWrapper &self, std::tuple_element_t<Is, Args>... in) {
            I *target = self.connection();
            check(Lock::run(self, [&] { return (target->*Op)(std::forward<decltype(in)>(in)...); }));
        };
    }

    template <std::size_t... Is>
    static auto with_result(std::index_sequence<Is...>) {
        using R = std::remove_pointer_t<std::tuple_element_t<N - 1, Args>>;
        return [](PyVornConnectionWrapper &self, std::tuple_element_t<Is, Args>... in) -> R {
            I *target = self.connection();
            R out{};
            check(Lock::run(self, [&] { return (target->*Op)(std::forward<decltype(in)>(in)..., &out); }));
            return out;
        };
    }

    static auto make() {
        if constexpr (has_result) {
            return with_result(std::make_index_sequence<N - 1>{});
        } else {
            return without_result(std::make_index_sequence<N>{});
        }
    }
};

template <auto Op>
auto general() {
    return Method<Op, ReleaseGil>::make();
}

template <auto Op>
auto accessor() {
    return Method<Op, HoldGil>::make();
}

} // namespace Vorn::Zentara::Python::Frame
