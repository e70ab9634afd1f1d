#include "python/module/Module.h"
#include "python/module/SelfRef.h"
#include "shared/ConnectionFactory.h"
#include "shared/Records.h"

namespace Vorn::Zentara::Python {

using namespace Shared;

namespace {

// A record class whose fields refuse an object whose constructor never ran
// (made by __new__ alone): its memory holds no record.
template <typename T>
struct Record : py::class_<T> {
    Record(py::module_ &m, const char *name) : py::class_<T>(m, name) {}

    template <typename D>
    Record &field(const char *name, D T::*member) {
        this->def_property(
            name, [member](SelfRef<T> self) { return self.p->*member; },
            [member](SelfRef<T> self, const D &value) { self.p->*member = value; });
        return *this;
    }
};

bool equal(SelfRef<VersionInfo> self, const py::object &other) {
    if (!py::isinstance<VersionInfo>(other)) {
        return false;
    }
    return *self.p == *other.cast<SelfRef<VersionInfo>>().p;
}

} // namespace

// Records hold their values by copy; Python gets them only from the system,
// except Range, which the parameter-block methods need from the caller.
void register_records(py::module_ &m) {
    Record<VersionInfo>(m, "VersionInfo")
        .field("major", &VersionInfo::major)
        .field("minor", &VersionInfo::minor)
        .field("patch", &VersionInfo::patch)
        .field("build", &VersionInfo::build)
        .def("__eq__", &equal)
        .def("__ne__", [](SelfRef<VersionInfo> self, const py::object &other) { return !equal(self, other); });

    Record<FileInfo>(m, "FileInfo")
        .field("type", &FileInfo::type)
        .field("size", &FileInfo::size)
        .field("compiled_size", &FileInfo::compiled_size)
        .field("autorun_process", &FileInfo::autorun_process)
        .field("flags", &FileInfo::flags);

    Record<DataStreamPacket>(m, "DataStreamPacket")
        .field("total_length", &DataStreamPacket::total_length)
        .field("packet_number", &DataStreamPacket::packet_number)
        .field("packet_count", &DataStreamPacket::packet_count)
        .field("data_length", &DataStreamPacket::data_length);

    Record<ProgressInfo>(m, "ProgressInfo")
        .field("total_length", &ProgressInfo::total_length)
        .field("current_pos", &ProgressInfo::current_pos)
        .field("evt", &ProgressInfo::evt);

    Record<ProcessInfo>(m, "ProcessInfo")
        .field("process", &ProcessInfo::process)
        .field("status", &ProcessInfo::status)
        .field("line", &ProcessInfo::line)
        .field("time_millisecond", &ProcessInfo::time_millisecond)
        .field("cpu_usage", &ProcessInfo::cpu_usage);

    Record<Range> range(m, "Range");
    range.def(py::init([](uint32_t start, uint32_t count) { return Range{start, count}; }), py::arg("start") = 0,
              py::arg("count") = 0);
    range.field("start", &Range::start).field("count", &Range::count);
}

void register_attributes(py::module_ &m) {
    // A record of its own: changing it from Python leaves the version handed
    // to connection modules as it is.
    m.attr("ApiVersion") = py::cast(ConnectionFactory::s_ApiVersion);
    m.attr("ApiVersionStr") = py::str(ConnectionFactory::s_ApiVersionStr.data(), ConnectionFactory::s_ApiVersionStr.size());
}

} // namespace Vorn::Zentara::Python
