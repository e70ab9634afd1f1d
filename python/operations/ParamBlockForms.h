#pragma once

// The parameter types of the parameter-block operations, by which their
// forms are named (ParamBlocks.cpp, ParamBlockFetches.cpp).
#include <cstdint>
#include <string_view>
#include <vector>

#include "shared/Records.h"

namespace Vorn::Zentara::Python::BlockForms {

using Shared::Range;
using Indices = const uint32_t *;
using IndexList = const std::vector<uint32_t> &;
using Names = const std::string_view *;
using NameList = const std::vector<std::string_view> &;
using Text = const std::string_view &;
using Ranges = const Range *;
using RangeList = const std::vector<Range> &;
using Axes = const int32_t *;
using AxisList = const std::vector<int32_t> &;
using Values = std::vector<double> &;
using Masks = std::vector<uint64_t> &;
using Words = std::vector<uint64_t> &;

} // namespace Vorn::Zentara::Python::BlockForms
