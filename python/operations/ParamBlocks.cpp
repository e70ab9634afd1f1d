// Parameter blocks: their definition and their program values. (Their
// fetches are in ParamBlockFetches.cpp, a translation unit of their own.)
#include "python/operations/Frame.h"
#include "python/operations/Operations.h"
#include "python/operations/ParamBlockForms.h"

namespace Vorn::Zentara::Python {

using namespace Shared;
using namespace BlockForms;
using Frame::general;
using Frame::ListTwin;
using Frame::overload;

// Registers a Define and an Append method for each block kind, two forms each, then the two delete
// methods, and finally hands on to bind_param_block_fetches; Define forms end in an int32_t
// pointer, Append forms in an int32_t passed by value.
void bind_param_blocks(ConnectionClass &cls) {
    const char *doc = "Define or re-define a parameter block of VR values";
    // VR and TABLE blocks are built from numeric indices: the raw form takes an Indices pointer
    // with its uint32_t count, and the form after it takes an IndexList vector that carries its
    // own length.
    Frame::def(cls, "ParamBlockDefineVr",
               general<overload<Indices, uint32_t, int32_t *>(&IConnection::ParamBlockDefineVr)>(), doc);
    Frame::def(cls, "ParamBlockDefineVr",
               general<overload<IndexList, int32_t *>(&IConnection::ParamBlockDefineVr)>(), doc);
    doc = "Append to a parameter block of VR values";
    // Append differs from Define only in its last argument, an int32_t passed by value instead of
    // a pointer, and the same holds for every block kind below.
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
    // Axis and System blocks are built from parameter names held as string_view values; the raw
    // Names form takes ListTwin, while the NameList form has no tag.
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
    // Program-variable blocks take a Text and an int32_t ahead of the names, and the names then
    // follow the same raw-and-list pair as the Axis and System kinds.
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
    // Digital IO blocks are built from Range records instead of indices or names, again as a raw
    // Ranges pointer with its count plus a RangeList vector.
    Frame::def(cls, "ParamBlockDefineIO",
               general<overload<Ranges, uint32_t, int32_t *>(&IConnection::ParamBlockDefineIO), ListTwin>(), doc);
    Frame::def(cls, "ParamBlockDefineIO",
               general<overload<RangeList, int32_t *>(&IConnection::ParamBlockDefineIO)>(), doc);
    doc = "Append to a parameter block of Digital IO.";
    Frame::def(cls, "ParamBlockAppendIO",
               general<overload<Ranges, uint32_t, int32_t>(&IConnection::ParamBlockAppendIO), ListTwin>(), doc);
    Frame::def(cls, "ParamBlockAppendIO",
               general<overload<RangeList, int32_t>(&IConnection::ParamBlockAppendIO)>(), doc);
    // ParamBlockDelete and ParamBlockDeleteAll each have a single signature, so their addresses go
    // to general without an overload selector.
    Frame::def(cls, "ParamBlockDelete",
               general<&IConnection::ParamBlockDelete>(), "Deletes a defined parameter block.");
    Frame::def(cls, "ParamBlockDeleteAll",
               general<&IConnection::ParamBlockDeleteAll>(), "Deletes all defined parameter blocks.");

    // Called last so that the fetch methods follow the delete methods in registration order;
    // bind_operations then calls bind_param_block_values, whose getters come after the fetches.
    bind_param_block_fetches(cls);
}

// Every getter here shares one docstring; the six scalar getters have one signature each and pass
// their addresses directly, and only ParamBlockGetProgStrValue needs overload selectors.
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
    // The second string form takes a std::string_view pointer in place of the char buffer and its
    // uint32_t reference.
    Frame::def(cls, "ParamBlockGetProgStrValue",
               general<overload<int32_t, uint32_t, std::string_view *>(&IConnection::ParamBlockGetProgStrValue)>(),
               doc);
}

} // namespace Vorn::Zentara::Python
