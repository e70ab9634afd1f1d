// Parameter blocks and their program values.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"

namespace Vorn::Zentara::Python {

using namespace Shared;
using Frame::general;
using Frame::ListTwin;
using Frame::MaskFor;
using Frame::overload;

namespace {

// The operations' parameter types, as the forms are named by them.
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

const char *const changedAxis = "Fetches only changed values of an Axis parameter block. A value is considered changed "
                                "if it differs from the previous fetch.";
// The multi-axis forms.
const char *const changedRange =
    "Fetches only changed values of an Axis parameter block. A value is considered changed if it differs from the "
    "previous fetch.\n\nValues array size should be multiple of the number of axes by the number of parameters in "
    "the block.\n Changed bitmasks array size should be equal to the number of axes.";
const char *const changedAxes =
    "Fetches only changed values of an Axis parameter block. A value is considered changed if it differs from the "
    "previous fetch.\n\nMaximum of 15 axes is supported by this method due to limitations of the protocol. For "
    "fetching more than 15 axes with single call use the method with range.\n Values array size should be multiple "
    "of the number of axes by the number of parameters in the block.\n Changed bitmasks array size should be equal "
    "to the number of axes.";
const char *const allAxis = "Fetches all values in an Axis parameter block.";
const char *const allRange = "Fetches all values in an Axis parameter block.\n\nValues array size should be multiple "
                             "of the number of axes by the number of parameters in the block";
const char *const allAxes =
    "Fetches all values in an Axis parameter block.\n\nMaximum of 15 axes is supported by this method due to "
    "limitations of the protocol. For fetching more than 15 axes with single call use the method with range.\n Values "
    "array size should be multiple of the number of axes by the number of parameters in the block.";

} // namespace

void bind_param_blocks(ConnectionClass &cls) {
    const char *doc = "Define or re-define a parameter block of VR values";
    Frame::def(cls, "ParamBlockDefineVr",
               general<overload<Indices, uint32_t, int32_t *>(&IConnection::ParamBlockDefineVr)>(), doc);
    Frame::def(cls, "ParamBlockDefineVr",
               general<overload<IndexList, int32_t *>(&IConnection::ParamBlockDefineVr)>(), doc);
    doc = "Append to a parameter block of VR values";
    Frame::def(cls, "ParamBlockAppendVr",
               general<overload<Indices, uint32_t, int32_t>(&IConnection::ParamBlockAppendVr)>(), doc);
    Frame::def(cls, "ParamBlockAppendVr",
               general<overload<IndexList, int32_t>(&IConnection::ParamBlockAppendVr)>(), doc);
    doc = "Define or re-define a parameter block of TABLE values";
    Frame::def(cls, "ParamBlockDefineTable",
               general<overload<Indices, uint32_t, int32_t *>(&IConnection::ParamBlockDefineTable)>(), doc);
    Frame::def(cls, "ParamBlockDefineTable",
               general<overload<IndexList, int32_t *>(&IConnection::ParamBlockDefineTable)>(), doc);
    doc = "Append a parameter block of TABLE values";
    Frame::def(cls, "ParamBlockAppendTable",
               general<overload<Indices, uint32_t, int32_t>(&IConnection::ParamBlockAppendTable)>(), doc);
    Frame::def(cls, "ParamBlockAppendTable",
               general<overload<IndexList, int32_t>(&IConnection::ParamBlockAppendTable)>(), doc);
    // Arrays of texts and of Range records: numpy arrays reach the array
    // forms, lists and other sequences the list forms after them.
    doc = "Define or re-define a parameter block of Axis parameter values";
    Frame::def(cls, "ParamBlockDefineAxis",
               general<overload<Names, uint32_t, int32_t *>(&IConnection::ParamBlockDefineAxis), ListTwin>(), doc);
    Frame::def(cls, "ParamBlockDefineAxis",
               general<overload<NameList, int32_t *>(&IConnection::ParamBlockDefineAxis)>(), doc);
    doc = "Append a parameter block of Axis parameter values";
    Frame::def(cls, "ParamBlockAppendAxis",
               general<overload<Names, uint32_t, int32_t>(&IConnection::ParamBlockAppendAxis), ListTwin>(), doc);
    Frame::def(cls, "ParamBlockAppendAxis",
               general<overload<NameList, int32_t>(&IConnection::ParamBlockAppendAxis)>(), doc);
    doc = "Define or re-define a parameter block of System parameter values";
    Frame::def(cls, "ParamBlockDefineSystem",
               general<overload<Names, uint32_t, int32_t *>(&IConnection::ParamBlockDefineSystem), ListTwin>(), doc);
    Frame::def(cls, "ParamBlockDefineSystem",
               general<overload<NameList, int32_t *>(&IConnection::ParamBlockDefineSystem)>(), doc);
    doc = "Append to a parameter block of System parameter values";
    Frame::def(cls, "ParamBlockAppendSystem",
               general<overload<Names, uint32_t, int32_t>(&IConnection::ParamBlockAppendSystem), ListTwin>(), doc);
    Frame::def(cls, "ParamBlockAppendSystem",
               general<overload<NameList, int32_t>(&IConnection::ParamBlockAppendSystem)>(), doc);
    doc = "Define or re-define a parameter block of Program variables.";
    Frame::def(cls, "ParamBlockDefineProgVar",
               general<overload<Text, int32_t, Names, uint32_t, int32_t *>(
                   &IConnection::ParamBlockDefineProgVar), ListTwin>(),
               doc);
    Frame::def(cls, "ParamBlockDefineProgVar",
               general<overload<Text, int32_t, NameList, int32_t *>(&IConnection::ParamBlockDefineProgVar)>(), doc);
    doc = "Append to a parameter block of Program variables.";
    Frame::def(cls, "ParamBlockAppendProgVar",
               general<overload<Text, int32_t, Names, uint32_t, int32_t>(
                   &IConnection::ParamBlockAppendProgVar), ListTwin>(),
               doc);
    Frame::def(cls, "ParamBlockAppendProgVar",
               general<overload<Text, int32_t, NameList, int32_t>(&IConnection::ParamBlockAppendProgVar)>(), doc);
    doc = "Define or re-define a parameter block of Digital IO.";
    Frame::def(cls, "ParamBlockDefineIO",
               general<overload<Ranges, uint32_t, int32_t *>(&IConnection::ParamBlockDefineIO), ListTwin>(), doc);
    Frame::def(cls, "ParamBlockDefineIO",
               general<overload<RangeList, int32_t *>(&IConnection::ParamBlockDefineIO)>(), doc);
    doc = "Append to a parameter block of Digital IO.";
    Frame::def(cls, "ParamBlockAppendIO",
               general<overload<Ranges, uint32_t, int32_t>(&IConnection::ParamBlockAppendIO), ListTwin>(), doc);
    Frame::def(cls, "ParamBlockAppendIO",
               general<overload<RangeList, int32_t>(&IConnection::ParamBlockAppendIO)>(), doc);
    Frame::def(cls, "ParamBlockDelete",
               general<&IConnection::ParamBlockDelete>(), "Deletes a defined parameter block.");
    Frame::def(cls, "ParamBlockDeleteAll",
               general<&IConnection::ParamBlockDeleteAll>(), "Deletes all defined parameter blocks.");

    doc = "Fetches only changed values of a VR parameter block. A value is considered changed if it differs from the "
          "previous fetch.";
    Frame::def(cls, "ParamBlockFetchChangedVr",
               general<overload<int32_t, double *, uint32_t, uint64_t *>(&IConnection::ParamBlockFetchChangedVr)>(),
               doc);
    Frame::def(cls, "ParamBlockFetchChangedVr",
               general<overload<int32_t, Values, uint64_t *>(&IConnection::ParamBlockFetchChangedVr)>(), doc);
    doc = "Fetches only changed values of a TABLE parameter block. A value is considered changed if it differs from "
          "the previous fetch.";
    Frame::def(cls, "ParamBlockFetchChangedTable",
               general<overload<int32_t, double *, uint32_t, uint64_t *>(&IConnection::ParamBlockFetchChangedTable)>(),
               doc);
    Frame::def(cls, "ParamBlockFetchChangedTable",
               general<overload<int32_t, Values, uint64_t *>(&IConnection::ParamBlockFetchChangedTable)>(), doc);
    Frame::def(cls, "ParamBlockFetchChangedAxisParam",
               general<overload<int32_t, int32_t, double *, uint32_t, uint64_t *>(
                   &IConnection::ParamBlockFetchChangedAxisParam)>(),
               changedAxis);
    Frame::def(cls, "ParamBlockFetchChangedAxisParam",
               general<overload<int32_t, int32_t, Values, uint64_t *>(&IConnection::ParamBlockFetchChangedAxisParam)>(),
               changedAxis);
    // The masks array reaches the operation without its length: it must hold
    // one mask per selected axis.
    Frame::def(cls, "ParamBlockFetchChangedAxisParam",
               general<overload<int32_t, const Range &, double *, uint32_t, uint64_t *>(
                   &IConnection::ParamBlockFetchChangedAxisParam), MaskFor<4, 1>>(),
               changedRange);
    Frame::def(cls, "ParamBlockFetchChangedAxisParam",
               general<overload<int32_t, const Range &, Values, Masks>(
                   &IConnection::ParamBlockFetchChangedAxisParam)>(),
               changedRange);
    Frame::def(cls, "ParamBlockFetchChangedAxisParam",
               general<overload<int32_t, Axes, uint32_t, double *, uint32_t, uint64_t *>(
                   &IConnection::ParamBlockFetchChangedAxisParam), MaskFor<5, 1>>(),
               changedAxes);
    Frame::def(cls, "ParamBlockFetchChangedAxisParam",
               general<overload<int32_t, AxisList, Values, Masks>(&IConnection::ParamBlockFetchChangedAxisParam)>(),
               changedAxes);
    Frame::def(cls, "ParamBlockFetchChangedAxisParam",
               general<overload<int32_t, Ranges, uint32_t, double *, uint32_t, uint64_t *>(
                   &IConnection::ParamBlockFetchChangedAxisParam), MaskFor<5, 1>, ListTwin>(),
               changedRange);
    Frame::def(cls, "ParamBlockFetchChangedAxisParam",
               general<overload<int32_t, RangeList, Values, Masks>(&IConnection::ParamBlockFetchChangedAxisParam)>(),
               changedRange);
    doc = "Fetches only changed values of a System parameter block. A value is considered changed if it differs from "
          "the previous fetch.";
    Frame::def(cls, "ParamBlockFetchChangedSystem",
               general<overload<int32_t, double *, uint32_t, uint64_t *>(&IConnection::ParamBlockFetchChangedSystem)>(),
               doc);
    Frame::def(cls, "ParamBlockFetchChangedSystem",
               general<overload<int32_t, Values, uint64_t *>(&IConnection::ParamBlockFetchChangedSystem)>(), doc);
    Frame::def(cls, "ParamBlockFetchChangedProgVar", general<&IConnection::ParamBlockFetchChangedProgVar>(),
               "Fetches only changed values of a block of program variables. A value is considered changed if it "
               "differs from the previous fetch.");

    doc = "Fetches all values in a VR parameter block.";
    Frame::def(cls, "ParamBlockFetchAllVr",
               general<overload<int32_t, double *, uint32_t>(&IConnection::ParamBlockFetchAllVr)>(), doc);
    Frame::def(cls, "ParamBlockFetchAllVr",
               general<overload<int32_t, Values>(&IConnection::ParamBlockFetchAllVr)>(), doc);
    doc = "Fetches all values in a TABLE parameter block.";
    Frame::def(cls, "ParamBlockFetchAllTable",
               general<overload<int32_t, double *, uint32_t>(&IConnection::ParamBlockFetchAllTable)>(), doc);
    Frame::def(cls, "ParamBlockFetchAllTable",
               general<overload<int32_t, Values>(&IConnection::ParamBlockFetchAllTable)>(), doc);
    Frame::def(cls, "ParamBlockFetchAllAxisParam",
               general<overload<int32_t, int32_t, double *, uint32_t>(&IConnection::ParamBlockFetchAllAxisParam)>(),
               allAxis);
    Frame::def(cls, "ParamBlockFetchAllAxisParam",
               general<overload<int32_t, int32_t, Values>(&IConnection::ParamBlockFetchAllAxisParam)>(), allAxis);
    Frame::def(cls, "ParamBlockFetchAllAxisParam",
               general<overload<int32_t, const Range &, double *, uint32_t>(
                   &IConnection::ParamBlockFetchAllAxisParam)>(),
               allRange);
    Frame::def(cls, "ParamBlockFetchAllAxisParam",
               general<overload<int32_t, const Range &, Values>(&IConnection::ParamBlockFetchAllAxisParam)>(),
               allRange);
    Frame::def(cls, "ParamBlockFetchAllAxisParam",
               general<overload<int32_t, Axes, uint32_t, double *, uint32_t>(
                   &IConnection::ParamBlockFetchAllAxisParam)>(),
               allAxes);
    Frame::def(cls, "ParamBlockFetchAllAxisParam",
               general<overload<int32_t, AxisList, Values>(&IConnection::ParamBlockFetchAllAxisParam)>(), allAxes);
    Frame::def(cls, "ParamBlockFetchAllAxisParam",
               general<overload<int32_t, Ranges, uint32_t, double *, uint32_t>(
                   &IConnection::ParamBlockFetchAllAxisParam), ListTwin>(),
               allAxes);
    Frame::def(cls, "ParamBlockFetchAllAxisParam",
               general<overload<int32_t, RangeList, Values>(&IConnection::ParamBlockFetchAllAxisParam)>(), allAxes);
    doc = "Fetches all values in a System parameter block.";
    Frame::def(cls, "ParamBlockFetchAllSystem",
               general<overload<int32_t, double *, uint32_t>(&IConnection::ParamBlockFetchAllSystem)>(), doc);
    Frame::def(cls, "ParamBlockFetchAllSystem",
               general<overload<int32_t, Values>(&IConnection::ParamBlockFetchAllSystem)>(), doc);
    Frame::def(cls, "ParamBlockFetchAllProgVar",
               general<&IConnection::ParamBlockFetchAllProgVar>(),
               "Fetches all values in a block of program variables.");
}

void bind_param_block_values(ConnectionClass &cls) {
    const char *doc = "Retrieves a fetched value from a parameter block.";
    Frame::def(cls, "ParamBlockGetProgDoubleValue", general<&IConnection::ParamBlockGetProgDoubleValue>(), doc);
    Frame::def(cls, "ParamBlockGetProgInt64Value", general<&IConnection::ParamBlockGetProgInt64Value>(), doc);
    Frame::def(cls, "ParamBlockGetProgUInt64Value", general<&IConnection::ParamBlockGetProgUInt64Value>(), doc);
    Frame::def(cls, "ParamBlockGetProgInt32Value", general<&IConnection::ParamBlockGetProgInt32Value>(), doc);
    Frame::def(cls, "ParamBlockGetProgUInt32Value", general<&IConnection::ParamBlockGetProgUInt32Value>(), doc);
    Frame::def(cls, "ParamBlockGetProgBoolValue", general<&IConnection::ParamBlockGetProgBoolValue>(), doc);
    // The buffer form returns the text its operation left in the buffer.
    Frame::def(cls, "ParamBlockGetProgStrValue",
               general<overload<int32_t, uint32_t, char *, uint32_t &>(&IConnection::ParamBlockGetProgStrValue)>(),
               doc);
    Frame::def(cls, "ParamBlockGetProgStrValue",
               general<overload<int32_t, uint32_t, std::string_view *>(&IConnection::ParamBlockGetProgStrValue)>(),
               doc);
}

// The list forms come first here.
void bind_param_block_io(ConnectionClass &cls) {
    const char *doc = "Fetches only changed values in a Digital IO parameter block.";
    Frame::def(cls, "ParamBlockFetchChangedIO",
               general<overload<int32_t, bool, Words, uint64_t *>(&IConnection::ParamBlockFetchChangedIO)>(), doc);
    Frame::def(cls, "ParamBlockFetchChangedIO",
               general<overload<int32_t, bool, uint64_t *, uint32_t, uint64_t *>(
                   &IConnection::ParamBlockFetchChangedIO)>(),
               doc);
    doc = "Fetches all values in a Digital IO parameter block.";
    Frame::def(cls, "ParamBlockFetchAllIO",
               general<overload<int32_t, bool, Words>(&IConnection::ParamBlockFetchAllIO)>(), doc);
    Frame::def(cls, "ParamBlockFetchAllIO",
               general<overload<int32_t, bool, uint64_t *, uint32_t>(&IConnection::ParamBlockFetchAllIO)>(), doc);
}

} // namespace Vorn::Zentara::Python
