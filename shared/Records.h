/*
 * Fixed-layout records passed between the interface and connection modules. They carry a version
 * number, a file's type, sizes and flags, one packet of a data stream, the progress of a transfer,
 * a process's status and timing, and a start/count range.
 */
#pragma once

#include <cstdint>

#include "Enums.h"

// Plain records exchanged with connection modules in memory: the field order
// and natural alignment are part of the binary contract.
namespace Vorn::Zentara::Shared {

struct VersionInfo {
    uint16_t major;
    uint16_t minor;
    uint16_t patch;
    uint16_t build;

    bool operator==(const VersionInfo &) const = default;
};

struct FileInfo {
    FileType type;
    uint32_t size;
    uint32_t compiled_size;
    int32_t autorun_process;
    FileFlags flags;
};

struct DataStreamPacket {
    uint32_t total_length;
    uint32_t packet_number;
    uint32_t packet_count;
    uint32_t data_length;
};

struct ProgressInfo {
    uint32_t total_length;
    uint32_t current_pos;
    ProgressEvent evt;
};

struct ProcessInfo {
    int32_t process;
    ProcessStatus status;
    int32_t line;
    uint64_t time_millisecond;
    double cpu_usage;
};

struct Range {
    uint32_t start;
    uint32_t count;
};

// These sizes are part of the binary contract. Adding, removing or widening a field, or changing
// padding, must fail the build here rather than silently shift the layout seen by a module.
static_assert(sizeof(VersionInfo) == 8);
static_assert(sizeof(FileInfo) == 20);
static_assert(sizeof(DataStreamPacket) == 16);
static_assert(sizeof(ProgressInfo) == 12);
static_assert(sizeof(ProcessInfo) == 32);
static_assert(sizeof(Range) == 8);

} // namespace Vorn::Zentara::Shared
