"""Compile CPU of each translation unit of the extension, and its share.

Runs every compile command the build needs for the extension (its own units
and the core runtime's, and a precompiled header's own compile, as the build
tree's Ninja file has them) one after another, each timed by the CPU its
compiler used (user + system), then prints per unit the seconds and the share
of the total, the largest first, and the stripped size of the built module.
A unit that compiles several sources at once (a grouped build) is named by
the sources it includes; a precompiled header by the headers it holds.

    python3.14 bench/compile_shares.py <build dir> [--target Vorn_Zentara] [--goal 15]

A script that prints figures: it asserts nothing, and leaves the build's own
objects untouched (each unit is compiled to a scratch file).
"""

import argparse
import os
import re
import shlex
import shutil
import subprocess
import tempfile


ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def compile_commands(build, target):
    out = subprocess.run(["ninja", "-C", build, "-t", "commands", target],
                         check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        words = shlex.split(line)
        if "-c" in words and "-o" in words:
            yield words[words.index("-c") + 1], words


def includes(path):
    with open(path) as f:
        return re.findall(r'^#include [<"](.+)[>"]', f.read(), re.MULTILINE)


def label(source, build):
    """The unit as a reader knows it: a source file, the sources a generated
    group file includes, or the headers a precompiled header holds."""
    if os.path.commonpath([source, build]) != build:
        return os.path.relpath(source, ROOT)
    sources = includes(source)
    if sources and all(s.endswith(".cpp") for s in sources):
        return " + ".join(os.path.relpath(s, ROOT) for s in sources)
    # CMake compiles the precompiled header X.hxx through an empty X.hxx.cxx.
    header = source.removesuffix(".cxx")
    if header != source and os.path.exists(header):
        return "precompiled header: " + " ".join(includes(header))
    return os.path.relpath(source, build)


def cpu_seconds(words, build, scratch):
    words = list(words)
    words[words.index("-o") + 1] = scratch
    # No dependency file: it would be written over the build's own.
    for flag in ("-MD", "-MMD"):
        while flag in words:
            words.remove(flag)
    for flag in ("-MF", "-MT"):
        while flag in words:
            i = words.index(flag)
            del words[i:i + 2]
    before = os.times()
    subprocess.run(words, cwd=build, check=True)
    after = os.times()
    return (after.children_user - before.children_user) + (after.children_system - before.children_system)


def measure(build, target):
    """(CPU seconds, label) of every compile command of the target, run one
    after another."""
    times = []
    with tempfile.TemporaryDirectory() as tmp:
        scratch = os.path.join(tmp, "unit.o")
        for source, words in compile_commands(build, target):
            times.append((cpu_seconds(words, build, scratch), label(os.path.join(build, source), build)))
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--target", default="Vorn_Zentara")
    parser.add_argument("--goal", type=float, default=15.0, help="largest share allowed, in percent (default 15)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)

    times = measure(build, args.target)
    total = sum(t for t, _ in times)
    print(f"{args.target}: {len(times)} units, {total:.1f} s compile CPU")
    for t, source in sorted(times, reverse=True):
        share = 100 * t / total
        mark = "" if share <= args.goal else f"  over {args.goal:g} %"
        print(f"{share:6.1f} %  {t:7.1f} s  {source}{mark}")

    modules = [f for f in os.listdir(build) if f.startswith(args.target + ".") and f.endswith(".so")]
    for name in modules:
        with tempfile.TemporaryDirectory() as tmp:
            stripped = os.path.join(tmp, name)
            shutil.copy(os.path.join(build, name), stripped)
            subprocess.run(["strip", stripped], check=True)
            print(f"{name}: {os.path.getsize(os.path.join(build, name)) / 1e6:.2f} MB, "
                  f"stripped {os.path.getsize(stripped) / 1e6:.2f} MB")


if __name__ == "__main__":
    main()
