#pragma once

// The stand-in's answer to an operation that has no behaviour of its own:
// journal the arguments, leave every output zeroed, report success. It reads
// the declared parameter list like the extension does: a pointer followed by
// a count is an array of that many elements, (char *, uint32_t &) a text
// buffer, a trailing non-const pointer the result, a non-const reference a
// written scalar or list.

#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "simulator/StandIn.h"

namespace Vorn::Zentara::StandIn::Journal {

template <typename T>
inline constexpr bool is_count_v = std::is_same_v<T, uint32_t> || std::is_same_v<T, int32_t>;

template <typename T>
inline constexpr bool is_vector_v = false;
template <typename T>
inline constexpr bool is_vector_v<std::vector<T>> = true;

template <typename... P>
struct Params {
    static constexpr std::size_t n = sizeof...(P);
    template <std::size_t I>
    using at = std::conditional_t<(I < n), std::tuple_element_t<std::min(I, n - 1), std::tuple<P..., void>>, void>;
};

// Steps over the arguments left to right; a step may take two.
template <std::size_t I, typename L, typename Refs>
void walk(std::ostream *line, Refs &args, bool first, bool zero) {
    if constexpr (I < L::n) {
        using D = typename L::template at<I>;     // as declared
        using Next = typename L::template at<I + 1>;
        using T = std::remove_cvref_t<D>;
        auto &arg = std::get<I>(args);
        // Each argument shown is preceded by a separator, but the first.
        auto next = [&]() -> std::ostream & {
            if (!first) {
                *line << ", ";
            }
            return *line;
        };
        if constexpr (std::is_pointer_v<D>) {
            using P = std::remove_pointer_t<D>;
            if constexpr (std::is_same_v<P, char> && std::is_same_v<Next, uint32_t &>) {
                // A text buffer of `size` bytes.
                uint32_t &size = std::get<I + 1>(args);
                if (line != nullptr) {
                    next();
                    if (arg == nullptr) {
                        *line << "null";
                    } else {
                        put(*line, std::string_view(arg, strnlen(arg, size)));
                    }
                    *line << ", " << size;
                }
                if (zero && arg != nullptr && size > 0) {
                    arg[0] = '\0';
                }
                walk<I + 2, L>(line, args, false, zero);
            } else if constexpr (std::is_same_v<P, const char>) {
                if (line != nullptr) {
                    put(next(), arg);
                }
                walk<I + 1, L>(line, args, false, zero);
            } else if constexpr (is_count_v<Next>) {
                const uint64_t count = static_cast<uint64_t>(std::get<I + 1>(args));
                if (line != nullptr) {
                    putAll(next(), arg, count);
                    *line << ", " << count;
                }
                if constexpr (!std::is_const_v<P>) {
                    if (zero) {
                        for (uint64_t i = 0; i < count; ++i) {
                            arg[i] = P{};
                        }
                    }
                }
                walk<I + 2, L>(line, args, false, zero);
            } else if constexpr (I + 1 == L::n && !std::is_const_v<P>) {
                // The result: nothing to show.
                if (zero) {
                    *arg = P{};
                }
            } else {
                // An array whose length the operation is not told: only the
                // operation's own code knows how much of it to touch.
                if (line != nullptr) {
                    next() << "array";
                }
                walk<I + 1, L>(line, args, false, zero);
            }
        } else if constexpr (std::is_lvalue_reference_v<D> && !std::is_const_v<std::remove_reference_t<D>>) {
            // Written: shown as the caller passed it, then zeroed.
            if (line != nullptr) {
                put(next(), arg);
            }
            if (zero) {
                if constexpr (is_vector_v<T>) {
                    for (auto &e : arg) {
                        e = typename T::value_type{};
                    }
                } else {
                    arg = T{};
                }
            }
            walk<I + 1, L>(line, args, false, zero);
        } else {
            if (line != nullptr) {
                put(next(), arg);
            }
            walk<I + 1, L>(line, args, false, zero);
        }
    }
}

template <typename F>
struct Answer;

template <typename... P>
struct Answer<ErrorCode(P...)> {
    // Journals the call and applies what a test arranged; touches nothing.
    template <typename... A>
    static ErrorCode enter(std::string_view key, A &...args) {
        static_assert(sizeof...(A) == sizeof...(P));
        if (!state().journaling()) {
            return ErrorCode::NoError;
        }
        auto refs = std::tie(args...);
        std::ostringstream line;
        line << key.substr(0, key.find('/')) << '(';
        walk<0, Params<P...>>(&line, refs, true, false);
        line << ')';
        return state().enterLine(key, line.str());
    }

    // The standard answer: journaled, every output zeroed, success.
    template <typename... A>
    static ErrorCode standard(std::string_view key, A &...args) {
        if (ErrorCode e = enter(key, args...); e != ErrorCode::NoError) {
            return e;
        }
        auto refs = std::tie(args...);
        walk<0, Params<P...>>(nullptr, refs, true, true);
        return ErrorCode::NoError;
    }
};

} // namespace Vorn::Zentara::StandIn::Journal
