"""Compile CPU of a straightforward binding of the same methods, against the extension's.

Generates, into a scratch folder of the build directory, the binding a
developer would write without the operation frame (python/operations/Frame.h):
every operation method of the connection as a plain lambda of its own (Python
arguments as pybind11 types, the connection, the interpreter lock released for
general commands and held for the named accessors, the one operation, an
exception for a failed code, the result), with the enumerations and the
records, in 8 translation units of a module of its own. The methods come from
the project's tables (shared/Operations.def, the four parameter tables and
ITcpSettings in shared/Connection.h), in registration order, split evenly; the
first unit also holds the module, the enumerations and the records.

Compiles the units one after another with the extension's own compile command,
each timed by the CPU its compiler used (user + system), then measures the
extension as bench/compile_shares.py does (its units and the core runtime's),
and prints both totals and their ratio. Last it links the generated module
(with the core runtime and the exception's own source, neither timed) and
imports it once, to show that the binding it timed is whole.

    python3.14 bench/straightforward_binding.py <build dir> [--target Vorn_Zentara]

A script that prints figures: it asserts nothing, and writes nothing but its
scratch folder in the build directory.
"""

import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
import sysconfig
import tempfile

import compile_shares

ROOT = compile_shares.ROOT
UNITS = 8
MODULE = "vzn_straightforward"
SCRATCH = "straightforward_binding"

# Element types the frame takes as numpy arrays, and the count types that may
# follow an array.
ARRAY_ELEMENTS = {"int32_t", "uint32_t", "uint64_t", "double"}
COUNTS = {"int32_t", "uint32_t"}
# Trailing pointers that are written arrays, not results (the frame's NoResult
# rows, and the masks written once per selected axis).
NO_RESULT = {"GetMultiTableValues", "GetMultiVrValues"}
MASKS = "masks"
# Names the lambda bodies use themselves.
LOCALS = {"self", "connection", "code", "release"}

PARAMETER_TABLES = (  # registration order of the named accessors
    ("System", "SystemParameters.def", False),
    ("Axis", "AxisParameters.def", True),
    ("Process", "ProcessParameters.def", True),
    ("Slot", "SlotParameters.def", True),
)


# ---- reading the tables -------------------------------------------------------

def read(relative):
    with open(os.path.join(ROOT, relative)) as f:
        return f.read()


def split_top(text):
    """Comma-separated items, not splitting inside (), <> or {}."""
    items, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        if ch in "(<{":
            depth += 1
        elif ch in ")>}":
            depth -= 1
        elif ch == "," and depth == 0:
            items.append(text[start:i].strip())
            start = i + 1
    tail = text[start:].strip()
    if tail:
        items.append(tail)
    return items


def invocations(text, macro):
    """The argument lists of every call of macro that starts a line."""
    text = "\n".join(line for line in text.splitlines() if not line.lstrip().startswith(("//", "#")))
    for m in re.finditer(r"^" + macro + r"\(", text, re.MULTILINE):
        depth, i = 1, m.end()
        while depth:
            depth += {"(": 1, ")": -1}.get(text[i], 0)
            i += 1
        yield split_top(text[m.end():i - 1])


def parameters(params):
    """[(type, name)] of a C++ parameter list without its parentheses."""
    out = []
    for p in split_top(params):
        m = re.fullmatch(r"(.*?)\s*(\w+)", p, re.DOTALL)
        kind = re.sub(r"\s*([*&]+)$", r"\1", " ".join(m.group(1).split()))
        out.append((kind, m.group(2)))
    return out


def methods():
    """(name, [(type, name)], holds the lock) per operation method, in
    registration order; the two state queries are ("state", name)."""
    tcp = re.search(r"class ITcpSettings \{(.*?)\n\};", read("shared/Connection.h"), re.DOTALL).group(1)
    for name, params in re.findall(r"virtual ErrorCode (\w+)\(([^)]*)\) = 0;", tcp):
        yield name, parameters(params), False
    ops = read("shared/Operations.def")
    for _, name in invocations(ops, "VZN_STATE_QUERY"):
        yield name, "state", True
    for name, params, _ in invocations(ops, "VZN_OPERATION"):
        yield name, parameters(params[1:-1]), False
    for kind, table, numbered in PARAMETER_TABLES:
        text = read("shared/" + table)
        number = [("int32_t", "number")] if numbered else []
        for access, name, value in re.findall(r"^VZN_\w+_PARAM_(RO|RW)\((\w+), (\w+)\)", text, re.MULTILINE):
            yield f"Get{kind}Parameter_{name}", number + [(value + "*", "value")], True
            if access == "RW":
                yield f"Set{kind}Parameter_{name}", number + [(value, "value")], True


# ---- one plain lambda per method ----------------------------------------------

def numpy(element):
    return f"py::array_t<{element}, py::array::c_style | py::array::forcecast>"


def lambda_parts(name, params):
    """Python parameters, body lines before the call, call arguments, outputs."""
    py_params, before, args, outputs = [], [], [], []
    result = None
    i = 0
    while i < len(params):
        kind, pname = params[i]
        if pname in LOCALS:
            sys.exit(f"{name}: parameter name {pname} is a local of the generated body")
        following = params[i + 1][0] if i + 1 < len(params) else None
        last = i == len(params) - 1
        pointer = kind.endswith("*")
        element = kind.removeprefix("const ").rstrip("*").strip()
        counted = pointer and following in COUNTS
        count = [f"static_cast<{following}>({pname}.size())"] if counted else []
        if kind == "char*" and following == "uint32_t&":
            # A text buffer: the caller's text in a buffer of at least the size.
            py_params += [f"std::string_view {pname}", f"uint32_t {params[i + 1][1]}"]
            before += [f"std::vector<char> {pname}Storage(std::max<size_t>({params[i + 1][1]}, {pname}.size() + 1));",
                       f"std::copy({pname}.begin(), {pname}.end(), {pname}Storage.begin());"]
            args += [f"{pname}Storage.data()", params[i + 1][1]]
            outputs.append(f"std::string({pname}Storage.data())")
            i += 2
            continue
        if pointer and kind.startswith("const ") and element in ARRAY_ELEMENTS:
            py_params.append(f"{numpy(element)} {pname}")
            args += [f"{pname}.data()"] + count
        elif pointer and kind.startswith("const ") and element in ("std::string_view", "Range"):
            py_params.append(f"std::vector<{element}> {pname}")
            args += [f"{pname}.data()"] + count
        elif pointer and last and not (name in NO_RESULT or pname == MASKS):
            result = (element, pname)
            args.append(f"&{pname}")
        elif pointer and element in ARRAY_ELEMENTS:
            py_params.append(f"{numpy(element)} {pname}")
            args += [f"{pname}.mutable_data()"] + count
        elif kind.endswith("&&"):
            py_params.append(f"{kind[:-2]} {pname}")
            args.append(f"std::move({pname})")
        elif kind.endswith("&") and not kind.startswith("const "):
            if kind.startswith("std::vector<"):
                py_params.append(f"{kind[:-1]} {pname}")
            else:
                before.append(f"{kind[:-1]} {pname}{{}};")
            args.append(pname)
            outputs.append(pname)
        else:
            py_params.append(f"{kind} {pname}")
            args.append(pname)
        i += 2 if counted else 1
    if result:
        before.insert(0, f"{result[0]} {result[1]}{{}};")
        outputs.insert(0, result[1])
    return py_params, before, args, outputs


def method_code(name, params, holds_lock):
    if params == "state":
        # They answer for a released object too, and keep the lock.
        value = {"IsConnected": "connection != nullptr && connection->IsConnected()",
                 "GetConnectionType": "connection != nullptr ? connection->GetConnectionType() : ConnectionType::Unknown"}
        return [f'    cls.def("{name}", [](PyVornConnectionWrapper &self) {{',
                "        IConnection *connection = self.connectionOrNull();",
                f"        return {value[name]};",
                f'    }}, "{name}.");']
    py_params, before, args, outputs = lambda_parts(name, params)
    call = f"connection->{name}({', '.join(args)})"
    lines = [f'    cls.def("{name}", []({", ".join(["PyVornConnectionWrapper &self"] + py_params)}) {{',
             "        IConnection *connection = self.connection();"]
    lines += ["        " + b for b in before]
    if holds_lock:
        lines.append(f"        ErrorCode code = {call};")
    else:
        lines += ["        ErrorCode code;",
                  "        {",
                  "            py::gil_scoped_release release;",
                  f"            code = {call};",
                  "        }"]
    lines += ["        if (code != ErrorCode::NoError) {",
              "            throw PyVornConnectionException(code);",
              "        }"]
    if len(outputs) == 1:
        lines.append(f"        return {outputs[0]};")
    elif outputs:
        lines.append(f"        return std::make_tuple({', '.join(outputs)});")
    lines.append(f'    }}, "{name}.");')
    return lines


# ---- the units ------------------------------------------------------------------

HEADER = """// Generated by bench/straightforward_binding.py: a plain binding, for its
// compile cost only.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <pybind11/functional.h>
#include <pybind11/native_enum.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "python/module/Exception.h"
#include "python/module/Wrapper.h"
#include "shared/Connection.h"
#include "shared/Records.h"

namespace py = pybind11;
using namespace Vorn::Zentara::Shared;
using namespace Vorn::Zentara::Python;
"""

RECORDS = (
    ("VersionInfo", "major minor patch build"),
    ("FileInfo", "type size compiled_size autorun_process flags"),
    ("DataStreamPacket", "total_length packet_number packet_count data_length"),
    ("ProgressInfo", "total_length current_pos evt"),
    ("ProcessInfo", "process status line time_millisecond cpu_usage"),
    ("Range", "start count"),
)

MODULE_BODY = """
PYBIND11_MODULE(%(module)s, m) {
    {
        py::native_enum<ErrorCode> e(m, "ErrorCode", "enum.IntEnum", "Enumeration of error codes");
#define VZN_ERR_FLAG(Name, Value, MemberDoc) e.value(#Name, ErrorCode::Name, MemberDoc);
#define VZN_ERR_API(Number, Name, IsFatal, Description, MemberDoc) e.value(#Name, ErrorCode::Name, MemberDoc);
#define VZN_ERR_CONTROLLER(Number, Name, Description, MemberDoc) \\
    e.value("ControllerError_" #Name, ErrorCode::ControllerError_##Name, MemberDoc);
#include "shared/ErrorCodes.def"
        e.finalize();
    }
#define VZN_ENUM_BEGIN(Enum, Kind, Underlying, EnumDoc) \\
    {                                                   \\
        py::native_enum<Enum> e(m, #Enum, "enum." #Kind, EnumDoc);
#define VZN_ENUM_MEMBER(Enum, Name, Value, MemberDoc) e.value(#Name, Enum::Name, MemberDoc);
#define VZN_ENUM_END(Enum) \\
    e.finalize();          \\
    }
#include "shared/Enumerations.def"

%(records)s
    py::class_<PyVornConnectionWrapper> cls(m, "VornConnection");
%(calls)s}
"""


def units():
    """The source text of each unit, the number of methods bound and of
    their names (overloads share one)."""
    rows = list(methods())
    bodies = [method_code(*m) for m in rows]
    per = -(-len(bodies) // UNITS)
    chunks = [bodies[k * per:(k + 1) * per] for k in range(UNITS)]
    sources = []
    for k, chunk in enumerate(chunks):
        text = [HEADER, f"void bind_unit{k}(py::class_<PyVornConnectionWrapper> &cls) {{"]
        text += [line for body in chunk for line in body]
        text.append("}")
        if k == 0:
            records = []
            for record, fields in RECORDS:
                records.append(f'    py::class_<{record}>(m, "{record}")\n        .def(py::init<>())'
                               + "".join(f'\n        .def_readwrite("{f}", &{record}::{f})' for f in fields.split())
                               + ";")
            declarations = "".join(f"void bind_unit{j}(py::class_<PyVornConnectionWrapper> &cls);\n"
                                   for j in range(1, UNITS))
            text.append("\n" + declarations + MODULE_BODY % {
                "module": MODULE,
                "records": "\n".join(records),
                "calls": "".join(f"    bind_unit{j}(cls);\n" for j in range(UNITS)),
            })
        sources.append("\n".join(text) + "\n")
    return sources, len(bodies), len({name for name, _, _ in rows})


# ---- compiling, linking, importing ----------------------------------------------

def extension_command(build, target):
    """The compile command of one of the target's own units (the core
    runtime's units have other flags)."""
    for source, words in compile_shares.compile_commands(build, target):
        if f"CMakeFiles/{target}.dir/" in words[words.index("-o") + 1]:
            return words
    sys.exit(f"no compile command of {target}'s own units in {build}")


def with_source(words, source):
    words = list(words)
    words[words.index("-c") + 1] = source
    return words


def link_and_import(build, target, objects, folder):
    """Links the generated objects like the extension (the core runtime's
    objects as the build left them) and imports the module once."""
    out = subprocess.run(["ninja", "-C", build, "-t", "commands", target],
                         check=True, capture_output=True, text=True).stdout
    line = next(line for line in out.splitlines() if " -shared " in line)
    words = [w for w in shlex.split(line) if w not in (":", "&&") and not w.startswith("-Wl,--dependency-file")]
    module = os.path.join(folder, MODULE + sysconfig.get_config_var("EXT_SUFFIX"))
    words[words.index("-o") + 1] = module
    words = [w for w in words if f"CMakeFiles/{target}.dir/" not in w]
    words[words.index("-o") + 2:words.index("-o") + 2] = objects
    subprocess.run(words, cwd=build, check=True)
    check = (f"import {MODULE} as m; c = m.VornConnection; "
             "names = [n for n in dir(c) if n[0].isupper()]; "
             "print(len(names), 'method names, MoveAbs:', hasattr(c, 'MoveAbs'), "
             "'| ErrorCode members:', len(m.ErrorCode.__members__))")
    env = dict(os.environ, PYTHONPATH=folder)
    done = subprocess.run([sys.executable, "-c", check], env=env, capture_output=True, text=True)
    print(f"{MODULE}: imports: {done.stdout.strip() if done.returncode == 0 else 'no: ' + done.stderr.strip()}")
    with tempfile.TemporaryDirectory() as tmp:
        stripped = os.path.join(tmp, os.path.basename(module))
        shutil.copy(module, stripped)
        subprocess.run(["strip", stripped], check=True)
        print(f"{os.path.basename(module)}: {os.path.getsize(module) / 1e6:.2f} MB, "
              f"stripped {os.path.getsize(stripped) / 1e6:.2f} MB")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--target", default="Vorn_Zentara")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    folder = os.path.join(build, SCRATCH)
    os.makedirs(folder, exist_ok=True)

    sources, count, names = units()
    command = extension_command(build, args.target)
    times, objects = [], []
    for k, text in enumerate(sources):
        source = os.path.join(folder, f"unit{k}.cpp")
        with open(source, "w") as f:
            f.write(text)
        objects.append(os.path.join(folder, f"unit{k}.o"))
        times.append(compile_shares.cpu_seconds(with_source(command, source), build, objects[-1]))
    straightforward = sum(times)
    print(f"straightforward binding: {count} methods ({names} names) in {UNITS} units, {straightforward:.1f} s compile CPU")
    for k, t in enumerate(times):
        print(f"{t:7.1f} s  unit{k}.cpp{'  (+ module, enumerations, records)' if k == 0 else ''}")

    extension = compile_shares.measure(build, args.target)
    total = sum(t for t, _ in extension)
    print(f"{args.target}: {len(extension)} units, {total:.1f} s compile CPU")
    for t, name in sorted(extension, reverse=True):
        print(f"{t:7.1f} s  {name}")
    print(f"extension / straightforward: {total:.1f} s / {straightforward:.1f} s = {total / straightforward:.2f}")
    # The generated module links the core runtime as the build compiled it.
    core = sum(t for t, name in extension if name.startswith("shared/"))
    print(f"  without the core runtime's units: {total - core:.1f} s / {straightforward:.1f} s = "
          f"{(total - core) / straightforward:.2f}")

    # Not timed: the exception's out-of-line members, which the lambdas throw.
    exception = os.path.join(folder, "Exception.o")
    compile_shares.cpu_seconds(with_source(command, os.path.join(ROOT, "python/module/Exception.cpp")), build,
                               exception)
    link_and_import(build, args.target, objects + [exception], folder)


if __name__ == "__main__":
    main()
