// The standard answer of every own operation of the connection that no family
// file gives behaviour: journal the call, zero the outputs, succeed. The slots
// that no method calls answer NotSupported. Each definition here is weak, so
// that a family file's definition of the same operation replaces it at link
// time. (The named-parameter operations all have theirs in Parameters.cpp.)

#include <array>
#include <string>
#include <string_view>

#include "simulator/Connection.h"
#include "simulator/Journal.h"

#define VZN_MORE_ARGS(...) __VA_OPT__(, ) __VA_ARGS__
#define VZN_WEAK __attribute__((weak))

namespace Vorn::Zentara::StandIn {

namespace {

// The own operations by row, to tell the forms of an overloaded name apart.
constexpr std::string_view kRows[] = {
#define VZN_OPERATION(Name, Params, Args) #Name,
#define VZN_RESERVED(Name) #Name,
#include "shared/Operations.def"
};
constexpr int kFirstRow = __COUNTER__ + 1;

// "Name" for a name with one form, "Name/k" for the k-th of several.
std::string keyOf(int row) {
    const std::string_view name = kRows[row];
    int form = 0;
    int forms = 0;
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i) {
        if (kRows[i] == name) {
            ++forms;
            if (i <= row) {
                ++form;
            }
        }
    }
    std::string key(name);
    if (forms > 1) {
        key += '/' + std::to_string(form);
    }
    return key;
}

} // namespace

#define VZN_OPERATION(Name, Params, Args)                                          \
    VZN_WEAK ErrorCode Connection::Name Params {                                   \
        static const std::string key = keyOf(__COUNTER__ - kFirstRow);            \
        return Journal::Answer<ErrorCode Params>::standard(key VZN_MORE_ARGS Args); \
    }
#define VZN_RESERVED(Name)                                                 \
    VZN_WEAK ErrorCode Connection::Name() {                                \
        static const std::string key = keyOf(__COUNTER__ - kFirstRow);     \
        if (ErrorCode e = state().enter(key); e != ErrorCode::NoError) {   \
            return e;                                                      \
        }                                                                  \
        return ErrorCode::NotSupported;                                    \
    }
#include "shared/Operations.def"

} // namespace Vorn::Zentara::StandIn
