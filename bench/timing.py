"""What the benchmark scripts share: their options, the CPU they keep to, the
timing loop and the stand-in they drive."""

import argparse
import ctypes
import os
import timeit

import Vorn_Zentara as vz


def options(doc, number):
    """The common options (--repeat, --number, --no-pin), parsed; unless told
    otherwise the process then keeps to one CPU, since moving between cores
    (and their clocks) halfway would show up as a difference between the
    statements timed."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--repeat", type=int, default=7, help="timing loops; the best counts (default 7)")
    parser.add_argument("--number", type=int, default=number, help=f"calls per loop (default {number})")
    parser.add_argument("--no-pin", action="store_true", help="let the process move between CPUs")
    args = parser.parse_args()
    if not args.no_pin and hasattr(os, "sched_setaffinity"):
        os.sched_setaffinity(0, {max(os.sched_getaffinity(0))})
    return args


def best_ns(stmts, env, repeat, number):
    """Best ns per call of each statement. The loops take turns, so that a
    busy or throttled moment costs every statement alike."""
    timers = [timeit.Timer(stmt, globals=env) for stmt in stmts]
    best = [float("inf")] * len(timers)
    for _ in range(repeat):
        for i, timer in enumerate(timers):
            best[i] = min(best[i], timer.timeit(number))
    return [b / number * 1e9 for b in best]


def standin_tcp():
    """The TCP stand-in's control surface: the same file the extension loads,
    so that both see one instance."""
    lib = ctypes.CDLL(os.path.join(os.path.dirname(vz.__file__), "libVorn_Zentara_TCP.so"))
    lib.vzn_sim_set_journal.argtypes = [ctypes.c_int]
    return lib
