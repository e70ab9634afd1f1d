// Parameter-block fetches, of all values or of those that changed.
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"
#include "python/operations/ParamBlockForms.h"

namespace Vorn::Zentara::Python {

using namespace Shared;
using namespace BlockForms;
using Frame::general;
using Frame::ListTwin;
using Frame::MaskFor;
using Frame::overload;

namespace {

// Docstring text only, shared by both single-axis forms of ParamBlockFetchChangedAxisParam, whose
// second argument is a single int32_t axis rather than a Range or an axis list.
const char *const changedAxis = "Fetches only changed values of an Axis parameter block. A value is considered changed "
                                "if it differs from the previous fetch.";
// The multi-axis forms.
const char *const changedRange =
    "Fetches only changed values of an Axis parameter block. A value is considered changed if it differs from the "
    "previous fetch.\n\nValues array size should be multiple of the number of axes by the number of parameters in "
    "the block.\n Changed bitmasks array size should be equal to the number of axes.";
// Documents the forms that take axis numbers, either as a raw Axes pointer with its count or as an
// AxisList vector; the changed-value forms taking Ranges or a RangeList use changedRange instead.
const char *const changedAxes =
    "Fetches only changed values of an Axis parameter block. A value is considered changed if it differs from the "
    "previous fetch.\n\nMaximum of 15 axes is supported by this method due to limitations of the protocol. For "
    "fetching more than 15 axes with single call use the method with range.\n Values array size should be multiple "
    "of the number of axes by the number of parameters in the block.\n Changed bitmasks array size should be equal "
    "to the number of axes.";
// The all-value texts match the changed-value ones but say nothing of bitmasks, since the
// all-value forms below take no mask argument.
const char *const allAxis = "Fetches all values in an Axis parameter block.";
const char *const allRange = "Fetches all values in an Axis parameter block.\n\nValues array size should be multiple "
                             "of the number of axes by the number of parameters in the block";
// Besides the Axes and AxisList forms, allAxes also documents the Ranges and RangeList all-value
// forms, whereas their changed-value twins use changedRange.
const char *const allAxes =
    "Fetches all values in an Axis parameter block.\n\nMaximum of 15 axes is supported by this method due to "
    "limitations of the protocol. For fetching more than 15 axes with single call use the method with range.\n Values "
    "array size should be multiple of the number of axes by the number of parameters in the block.";

} // namespace

// bind_operations never calls this directly: bind_param_blocks calls it as its last step, so these
// fetches are registered after ParamBlockDeleteAll and before the ParamBlockGetProg getters of
// bind_param_block_values.
void bind_param_block_fetches(ConnectionClass &cls) {
    // The doc pointer is reassigned once per method family so that each pair of forms shares one
    // text; it only ever points at string literals, which have static storage duration.
    const char *doc = "Fetches only changed values of a VR parameter block. A value is considered changed if it differs from the "
          "previous fetch.";
    // Each family is registered twice under one name: first the raw form with a double pointer,
    // its uint32_t count and a uint64_t pointer for the changed bitmask, then a form taking the
    // values as a vector.
    Frame::def(cls, "ParamBlockFetchChangedVr",
               general<overload<int32_t, double *, uint32_t, uint64_t *>(&IConnection::ParamBlockFetchChangedVr)>(),
               doc);
    // Values is a non-const std::vector<double> reference that carries its own length, so this
    // form drops the uint32_t count and keeps only the mask pointer.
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
    // No MaskFor here: Masks is a std::vector<uint64_t> reference with its own length, unlike the
    // raw mask pointer of the form above.
    Frame::def(cls, "ParamBlockFetchChangedAxisParam",
               general<overload<int32_t, const Range &, Values, Masks>(
                   &IConnection::ParamBlockFetchChangedAxisParam)>(),
               changedRange);
    // The MaskFor numbers follow the parameter positions counted from 0: here the uint64_t mask
    // pointer is argument 5 and the Axes pointer argument 1, whereas in the Range form above the
    // mask sat at position 4.
    Frame::def(cls, "ParamBlockFetchChangedAxisParam",
               general<overload<int32_t, Axes, uint32_t, double *, uint32_t, uint64_t *>(
                   &IConnection::ParamBlockFetchChangedAxisParam), MaskFor<5, 1>>(),
               changedAxes);
    Frame::def(cls, "ParamBlockFetchChangedAxisParam",
               general<overload<int32_t, AxisList, Values, Masks>(&IConnection::ParamBlockFetchChangedAxisParam)>(),
               changedAxes);
    // This raw Ranges form carries two tags: MaskFor<5, 1> for its mask pointer at position 5
    // against the Ranges at position 1, and ListTwin, which every raw Ranges form in these files
    // carries, each followed by its RangeList form.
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
    // ParamBlockFetchChangedProgVar is named without an overload selector, so general receives its
    // address as is and only one Python form is registered.
    Frame::def(cls, "ParamBlockFetchChangedProgVar", general<&IConnection::ParamBlockFetchChangedProgVar>(),
               "Fetches only changed values of a block of program variables. A value is considered changed if it "
               "differs from the previous fetch.");

    // The all-value forms repeat the changed-value ones without the mask argument, so none of them
    // needs MaskFor; only the raw Ranges form still takes ListTwin.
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

// The list forms come first here.
void bind_param_block_io(ConnectionClass &cls) {
    // Words is the same std::vector<uint64_t> reference type as Masks; here it is the third
    // argument, placed ahead of the uint64_t mask pointer.
    const char *doc = "Fetches only changed values in a Digital IO parameter block.";
    Frame::def(cls, "ParamBlockFetchChangedIO",
               general<overload<int32_t, bool, Words, uint64_t *>(&IConnection::ParamBlockFetchChangedIO)>(), doc);
    // The raw form takes a uint64_t pointer with its uint32_t count in place of Words, followed by
    // the mask pointer.
    Frame::def(cls, "ParamBlockFetchChangedIO",
               general<overload<int32_t, bool, uint64_t *, uint32_t, uint64_t *>(
                   &IConnection::ParamBlockFetchChangedIO)>(),
               doc);
    doc = "Fetches all values in a Digital IO parameter block.";
    // The all-value IO forms drop the trailing mask pointer but keep the same order: the vector
    // form first, the raw pointer and count second.
    Frame::def(cls, "ParamBlockFetchAllIO",
               general<overload<int32_t, bool, Words>(&IConnection::ParamBlockFetchAllIO)>(), doc);
    Frame::def(cls, "ParamBlockFetchAllIO",
               general<overload<int32_t, bool, uint64_t *, uint32_t>(&IConnection::ParamBlockFetchAllIO)>(), doc);
}

} // namespace Vorn::Zentara::Python
