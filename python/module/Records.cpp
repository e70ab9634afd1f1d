#include "python/module/Module.h"
#include "shared/ConnectionFactory.h"
#include "shared/Records.h"

namespace Vorn::Zentara::Python {

using namespace Shared;

// Records hold their values by copy; Python gets them only from the system,
// except Range, which the parameter-block methods need from the caller.
void register_records(py::module_ &m) {
    py::class_<VersionInfo>(m, "VersionInfo")
        .def_readwrite("major", &VersionInfo::major)
        .def_readwrite("minor", &VersionInfo::minor)
        .def_readwrite("patch", &VersionInfo::patch)
        .def_readwrite("build", &VersionInfo::build)
        .def("__eq__",
             [](const VersionInfo &self, const py::object &other) {
                 return py::isinstance<VersionInfo>(other) && other.cast<VersionInfo>() == self;
             })
        .def("__ne__", [](const VersionInfo &self, const py::object &other) {
            return !(py::isinstance<VersionInfo>(other) && other.cast<VersionInfo>() == self);
        });

    py::class_<FileInfo>(m, "FileInfo")
        .def_readwrite("type", &FileInfo::type)
        .def_readwrite("size", &FileInfo::size)
        .def_readwrite("compiled_size", &FileInfo::compiled_size)
        .def_readwrite("autorun_process", &FileInfo::autorun_process)
        .def_readwrite("flags", &FileInfo::flags);

    py::class_<DataStreamPacket>(m, "DataStreamPacket")
        .def_readwrite("total_length", &DataStreamPacket::total_length)
        .def_readwrite("packet_number", &DataStreamPacket::packet_number)
        .def_readwrite("packet_count", &DataStreamPacket::packet_count)
        .def_readwrite("data_length", &DataStreamPacket::data_length);

    py::class_<ProgressInfo>(m, "ProgressInfo")
        .def_readwrite("total_length", &ProgressInfo::total_length)
        .def_readwrite("current_pos", &ProgressInfo::current_pos)
        .def_readwrite("evt", &ProgressInfo::evt);

    py::class_<ProcessInfo>(m, "ProcessInfo")
        .def_readwrite("process", &ProcessInfo::process)
        .def_readwrite("status", &ProcessInfo::status)
        .def_readwrite("line", &ProcessInfo::line)
        .def_readwrite("time_millisecond", &ProcessInfo::time_millisecond)
        .def_readwrite("cpu_usage", &ProcessInfo::cpu_usage);

    py::class_<Range>(m, "Range")
        .def(py::init([](uint32_t start, uint32_t count) { return Range{start, count}; }), py::arg("start") = 0,
             py::arg("count") = 0)
        .def_readwrite("start", &Range::start)
        .def_readwrite("count", &Range::count);
}

void register_attributes(py::module_ &m) {
    // A record of its own: changing it from Python leaves the version handed
    // to connection modules as it is.
    m.attr("ApiVersion") = py::cast(ConnectionFactory::s_ApiVersion);
    m.attr("ApiVersionStr") = py::str(ConnectionFactory::s_ApiVersionStr.data(), ConnectionFactory::s_ApiVersionStr.size());
}

} // namespace Vorn::Zentara::Python
