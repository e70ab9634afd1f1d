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

using Names = const std::string_view *;
using NameList = const std::vector<std::string_view> &;
using Ranges = const Range *;
using RangeList = const std::vector<Range> &;
using Values = std::vector<double> &;
using Masks = std::vector<uint64_t> &;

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
    cls.def("ParamBlockDefineVr",
            general<overload<const uint32_t *, uint32_t, int32_t *>(&IConnection::ParamBlockDefineVr)>(), doc);
    cls.def("ParamBlockDefineVr",
            general<overload<const std::vector<uint32_t> &, int32_t *>(&IConnection::ParamBlockDefineVr)>(), doc);
    doc = "Append to a parameter block of VR values";
    cls.def("ParamBlockAppendVr",
            general<overload<const uint32_t *, uint32_t, int32_t>(&IConnection::ParamBlockAppendVr)>(), doc);
    cls.def("ParamBlockAppendVr",
            general<overload<const std::vector<uint32_t> &, int32_t>(&IConnection::ParamBlockAppendVr)>(), doc);
    doc = "Define or re-define a parameter block of TABLE values";
    cls.def("ParamBlockDefineTable",
            general<overload<const uint32_t *, uint32_t, int32_t *>(&IConnection::ParamBlockDefineTable)>(), doc);
    cls.def("ParamBlockDefineTable",
            general<overload<const std::vector<uint32_t> &, int32_t *>(&IConnection::ParamBlockDefineTable)>(),
            doc);
    doc = "Append a parameter block of TABLE values";
    cls.def("ParamBlockAppendTable",
            general<overload<const uint32_t *, uint32_t, int32_t>(&IConnection::ParamBlockAppendTable)>(), doc);
    cls.def("ParamBlockAppendTable",
            general<overload<const std::vector<uint32_t> &, int32_t>(&IConnection::ParamBlockAppendTable)>(), doc);
    doc = "Define or re-define a parameter block of Axis parameter values";
    cls.def("ParamBlockDefineAxis", general<overload<Names, uint32_t, int32_t *>(&IConnection::ParamBlockDefineAxis), ListTwin>(),
            doc);
    cls.def("ParamBlockDefineAxis", general<overload<NameList, int32_t *>(&IConnection::ParamBlockDefineAxis)>(),
            doc);
    doc = "Append a parameter block of Axis parameter values";
    cls.def("ParamBlockAppendAxis", general<overload<Names, uint32_t, int32_t>(&IConnection::ParamBlockAppendAxis), ListTwin>(),
            doc);
    cls.def("ParamBlockAppendAxis", general<overload<NameList, int32_t>(&IConnection::ParamBlockAppendAxis)>(), doc);
    doc = "Define or re-define a parameter block of System parameter values";
    cls.def("ParamBlockDefineSystem",
            general<overload<Names, uint32_t, int32_t *>(&IConnection::ParamBlockDefineSystem), ListTwin>(), doc);
    cls.def("ParamBlockDefineSystem",
            general<overload<NameList, int32_t *>(&IConnection::ParamBlockDefineSystem)>(), doc);
    doc = "Append to a parameter block of System parameter values";
    cls.def("ParamBlockAppendSystem",
            general<overload<Names, uint32_t, int32_t>(&IConnection::ParamBlockAppendSystem), ListTwin>(), doc);
    cls.def("ParamBlockAppendSystem", general<overload<NameList, int32_t>(&IConnection::ParamBlockAppendSystem)>(),
            doc);
    doc = "Define or re-define a parameter block of Program variables.";
    cls.def("ParamBlockDefineProgVar",
            general<overload<const std::string_view &, int32_t, Names, uint32_t, int32_t *>(
                &IConnection::ParamBlockDefineProgVar), ListTwin>(),
            doc);
    cls.def("ParamBlockDefineProgVar",
            general<overload<const std::string_view &, int32_t, NameList, int32_t *>(
                &IConnection::ParamBlockDefineProgVar)>(),
            doc);
    doc = "Append to a parameter block of Program variables.";
    cls.def("ParamBlockAppendProgVar",
            general<overload<const std::string_view &, int32_t, Names, uint32_t, int32_t>(
                &IConnection::ParamBlockAppendProgVar), ListTwin>(),
            doc);
    cls.def("ParamBlockAppendProgVar",
            general<overload<const std::string_view &, int32_t, NameList, int32_t>(
                &IConnection::ParamBlockAppendProgVar)>(),
            doc);
    doc = "Define or re-define a parameter block of Digital IO.";
    cls.def("ParamBlockDefineIO", general<overload<Ranges, uint32_t, int32_t *>(&IConnection::ParamBlockDefineIO), ListTwin>(),
            doc);
    cls.def("ParamBlockDefineIO", general<overload<RangeList, int32_t *>(&IConnection::ParamBlockDefineIO)>(), doc);
    doc = "Append to a parameter block of Digital IO.";
    cls.def("ParamBlockAppendIO", general<overload<Ranges, uint32_t, int32_t>(&IConnection::ParamBlockAppendIO), ListTwin>(),
            doc);
    cls.def("ParamBlockAppendIO", general<overload<RangeList, int32_t>(&IConnection::ParamBlockAppendIO)>(), doc);
    cls.def("ParamBlockDelete", general<&IConnection::ParamBlockDelete>(), "Deletes a defined parameter block.");
    cls.def("ParamBlockDeleteAll", general<&IConnection::ParamBlockDeleteAll>(), "Deletes all defined parameter blocks.");

    doc = "Fetches only changed values of a VR parameter block. A value is considered changed if it differs from the "
          "previous fetch.";
    cls.def("ParamBlockFetchChangedVr",
            general<overload<int32_t, double *, uint32_t, uint64_t *>(&IConnection::ParamBlockFetchChangedVr)>(),
            doc);
    cls.def("ParamBlockFetchChangedVr",
            general<overload<int32_t, Values, uint64_t *>(&IConnection::ParamBlockFetchChangedVr)>(), doc);
    doc = "Fetches only changed values of a TABLE parameter block. A value is considered changed if it differs from "
          "the previous fetch.";
    cls.def("ParamBlockFetchChangedTable",
            general<overload<int32_t, double *, uint32_t, uint64_t *>(&IConnection::ParamBlockFetchChangedTable)>(),
            doc);
    cls.def("ParamBlockFetchChangedTable",
            general<overload<int32_t, Values, uint64_t *>(&IConnection::ParamBlockFetchChangedTable)>(), doc);
    cls.def("ParamBlockFetchChangedAxisParam",
            general<overload<int32_t, int32_t, double *, uint32_t, uint64_t *>(
                &IConnection::ParamBlockFetchChangedAxisParam)>(),
            changedAxis);
    cls.def("ParamBlockFetchChangedAxisParam",
            general<overload<int32_t, int32_t, Values, uint64_t *>(&IConnection::ParamBlockFetchChangedAxisParam)>(),
            changedAxis);
    // The masks array is not passed with its length: it must hold one mask per
    // selected axis.
    cls.def("ParamBlockFetchChangedAxisParam",
            general<overload<int32_t, const Range &, double *, uint32_t, uint64_t *>(
                        &IConnection::ParamBlockFetchChangedAxisParam),
                    MaskFor<4, 1>>(),
            changedRange);
    cls.def("ParamBlockFetchChangedAxisParam",
            general<overload<int32_t, const Range &, Values, Masks>(&IConnection::ParamBlockFetchChangedAxisParam)>(),
            changedRange);
    cls.def("ParamBlockFetchChangedAxisParam",
            general<overload<int32_t, const int32_t *, uint32_t, double *, uint32_t, uint64_t *>(
                        &IConnection::ParamBlockFetchChangedAxisParam),
                    MaskFor<5, 1>>(),
            changedAxes);
    cls.def("ParamBlockFetchChangedAxisParam",
            general<overload<int32_t, const std::vector<int32_t> &, Values, Masks>(
                &IConnection::ParamBlockFetchChangedAxisParam)>(),
            changedAxes);
    cls.def("ParamBlockFetchChangedAxisParam",
            general<overload<int32_t, Ranges, uint32_t, double *, uint32_t, uint64_t *>(
                        &IConnection::ParamBlockFetchChangedAxisParam),
                    MaskFor<5, 1>, ListTwin>(),
            changedRange);
    cls.def("ParamBlockFetchChangedAxisParam",
            general<overload<int32_t, RangeList, Values, Masks>(&IConnection::ParamBlockFetchChangedAxisParam)>(),
            changedRange);
    doc = "Fetches only changed values of a System parameter block. A value is considered changed if it differs from "
          "the previous fetch.";
    cls.def("ParamBlockFetchChangedSystem",
            general<overload<int32_t, double *, uint32_t, uint64_t *>(&IConnection::ParamBlockFetchChangedSystem)>(),
            doc);
    cls.def("ParamBlockFetchChangedSystem",
            general<overload<int32_t, Values, uint64_t *>(&IConnection::ParamBlockFetchChangedSystem)>(), doc);
    cls.def("ParamBlockFetchChangedProgVar", general<&IConnection::ParamBlockFetchChangedProgVar>(),
            "Fetches only changed values of a block of program variables. A value is considered changed if it differs "
            "from the previous fetch.");

    doc = "Fetches all values in a VR parameter block.";
    cls.def("ParamBlockFetchAllVr",
            general<overload<int32_t, double *, uint32_t>(&IConnection::ParamBlockFetchAllVr)>(), doc);
    cls.def("ParamBlockFetchAllVr", general<overload<int32_t, Values>(&IConnection::ParamBlockFetchAllVr)>(), doc);
    doc = "Fetches all values in a TABLE parameter block.";
    cls.def("ParamBlockFetchAllTable",
            general<overload<int32_t, double *, uint32_t>(&IConnection::ParamBlockFetchAllTable)>(), doc);
    cls.def("ParamBlockFetchAllTable", general<overload<int32_t, Values>(&IConnection::ParamBlockFetchAllTable)>(),
            doc);
    cls.def("ParamBlockFetchAllAxisParam",
            general<overload<int32_t, int32_t, double *, uint32_t>(&IConnection::ParamBlockFetchAllAxisParam)>(),
            allAxis);
    cls.def("ParamBlockFetchAllAxisParam",
            general<overload<int32_t, int32_t, Values>(&IConnection::ParamBlockFetchAllAxisParam)>(), allAxis);
    cls.def("ParamBlockFetchAllAxisParam",
            general<overload<int32_t, const Range &, double *, uint32_t>(
                &IConnection::ParamBlockFetchAllAxisParam)>(),
            allRange);
    cls.def("ParamBlockFetchAllAxisParam",
            general<overload<int32_t, const Range &, Values>(&IConnection::ParamBlockFetchAllAxisParam)>(),
            allRange);
    cls.def("ParamBlockFetchAllAxisParam",
            general<overload<int32_t, const int32_t *, uint32_t, double *, uint32_t>(
                &IConnection::ParamBlockFetchAllAxisParam)>(),
            allAxes);
    cls.def("ParamBlockFetchAllAxisParam",
            general<overload<int32_t, const std::vector<int32_t> &, Values>(
                &IConnection::ParamBlockFetchAllAxisParam)>(),
            allAxes);
    cls.def("ParamBlockFetchAllAxisParam",
            general<overload<int32_t, Ranges, uint32_t, double *, uint32_t>(
                        &IConnection::ParamBlockFetchAllAxisParam),
                    ListTwin>(),
            allAxes);
    cls.def("ParamBlockFetchAllAxisParam",
            general<overload<int32_t, RangeList, Values>(&IConnection::ParamBlockFetchAllAxisParam)>(), allAxes);
    doc = "Fetches all values in a System parameter block.";
    cls.def("ParamBlockFetchAllSystem",
            general<overload<int32_t, double *, uint32_t>(&IConnection::ParamBlockFetchAllSystem)>(), doc);
    cls.def("ParamBlockFetchAllSystem", general<overload<int32_t, Values>(&IConnection::ParamBlockFetchAllSystem)>(),
            doc);
    cls.def("ParamBlockFetchAllProgVar", general<&IConnection::ParamBlockFetchAllProgVar>(),
            "Fetches all values in a block of program variables.");
}

void bind_param_block_values(ConnectionClass &cls) {
    const char *doc = "Retrieves a fetched value from a parameter block.";
    cls.def("ParamBlockGetProgDoubleValue", general<&IConnection::ParamBlockGetProgDoubleValue>(), doc);
    cls.def("ParamBlockGetProgInt64Value", general<&IConnection::ParamBlockGetProgInt64Value>(), doc);
    cls.def("ParamBlockGetProgUInt64Value", general<&IConnection::ParamBlockGetProgUInt64Value>(), doc);
    cls.def("ParamBlockGetProgInt32Value", general<&IConnection::ParamBlockGetProgInt32Value>(), doc);
    cls.def("ParamBlockGetProgUInt32Value", general<&IConnection::ParamBlockGetProgUInt32Value>(), doc);
    cls.def("ParamBlockGetProgBoolValue", general<&IConnection::ParamBlockGetProgBoolValue>(), doc);
    // The buffer form returns the text its operation left in the buffer.
    cls.def("ParamBlockGetProgStrValue",
            general<overload<int32_t, uint32_t, char *, uint32_t &>(&IConnection::ParamBlockGetProgStrValue)>(), doc);
    cls.def("ParamBlockGetProgStrValue",
            general<overload<int32_t, uint32_t, std::string_view *>(&IConnection::ParamBlockGetProgStrValue)>(), doc);
}

void bind_param_block_io(ConnectionClass &cls) {
    const char *doc = "Fetches only changed values in a Digital IO parameter block.";
    cls.def("ParamBlockFetchChangedIO",
            general<overload<int32_t, bool, std::vector<uint64_t> &, uint64_t *>(
                &IConnection::ParamBlockFetchChangedIO)>(),
            doc);
    cls.def("ParamBlockFetchChangedIO",
            general<overload<int32_t, bool, uint64_t *, uint32_t, uint64_t *>(
                &IConnection::ParamBlockFetchChangedIO)>(),
            doc);
    doc = "Fetches all values in a Digital IO parameter block.";
    cls.def("ParamBlockFetchAllIO",
            general<overload<int32_t, bool, std::vector<uint64_t> &>(&IConnection::ParamBlockFetchAllIO)>(), doc);
    cls.def("ParamBlockFetchAllIO",
            general<overload<int32_t, bool, uint64_t *, uint32_t>(&IConnection::ParamBlockFetchAllIO)>(), doc);
}

} // namespace Vorn::Zentara::Python
