"""Per-call overhead of the binding, against a bare hand-written one.

Times `IsConnected` (a state query: the interpreter lock held) and
`GetTcpPort` (a general command: the lock released around the operation) on a
VornConnectionTCP backed by the stand-in with journaling off, and the same two
methods of `vzn_bench_baseline.Baseline`, which does no more than a minimal
binding would. Prints ns per call (best of several repeats, the cost of the
empty timing loop subtracted) and the ratios beside their goals.

    PYTHONPATH=<build dir> python3.14 bench/call_overhead.py [--repeat N] [--number N] [--no-pin]

A script that prints figures: it asserts nothing.
"""

import argparse
import ctypes
import os
import sys
import timeit

import Vorn_Zentara as vz
import vzn_bench_baseline

# name, goal for Vorn_Zentara / baseline
METHODS = (
    ("IsConnected", 1.1),  # state query
    ("GetTcpPort", 1.3),  # general command
)


def best_ns(stmts, env, repeat, number):
    """Best ns per call of each statement. The loops take turns, so that a
    busy or throttled moment costs every statement alike."""
    timers = [timeit.Timer(stmt, globals=env) for stmt in stmts]
    best = [float("inf")] * len(timers)
    for _ in range(repeat):
        for i, timer in enumerate(timers):
            best[i] = min(best[i], timer.timeit(number))
    return [b / number * 1e9 for b in best]


def setup(doc):
    """Reads the command line, pins the process to one CPU unless told not to,
    and switches the TCP stand-in's journal off; gives the options and the
    stand-in (whose journal the caller switches back on)."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--repeat", type=int, default=7, help="timing loops; the best counts (default 7)")
    parser.add_argument("--number", type=int, default=200_000, help="calls per loop (default 200000)")
    parser.add_argument("--no-pin", action="store_true", help="let the process move between CPUs")
    args = parser.parse_args()

    # One CPU for the whole run: moving between cores (and their clocks)
    # halfway would show up as a difference between the two bindings.
    if not args.no_pin and hasattr(os, "sched_setaffinity"):
        os.sched_setaffinity(0, {max(os.sched_getaffinity(0))})

    # The same file the extension loads, so that both see one stand-in.
    standin = ctypes.CDLL(os.path.join(os.path.dirname(vz.__file__), "libVorn_Zentara_TCP.so"))
    standin.vzn_sim_set_journal.argtypes = [ctypes.c_int]
    standin.vzn_sim_set_journal(0)
    return args, standin


def main():
    args, standin = setup(__doc__)

    base = vzn_bench_baseline.Baseline()
    with vz.VornConnectionTCP() as conn:
        env = {"conn": conn, "base": base}
        # Both sides answer alike; a mismatch would mean a different call.
        for name, _ in METHODS:
            a, b = getattr(conn, name)(), getattr(base, name)()
            if type(a) is not type(b):
                print(f"note: {name} answers {type(a).__name__} here, {type(b).__name__} in the baseline")

        stmts = ["pass"]
        for name, _ in METHODS:
            stmts += [f"conn.{name}()", f"base.{name}()"]
        loop, *rest = best_ns(stmts, env, args.repeat, args.number)
        print(f"Python {sys.version.split()[0]}, best of {args.repeat} x {args.number} calls, "
              f"empty loop {loop:.1f} ns/call (subtracted)")
        print(f"{'method':<14}{'Vorn_Zentara':>14}{'baseline':>12}{'ratio':>8}{'goal':>8}")
        for (name, goal), ours, theirs in zip(METHODS, rest[0::2], rest[1::2]):
            ours -= loop
            theirs -= loop
            ratio = ours / theirs
            verdict = "met" if ratio <= goal else "missed"
            print(f"{name:<14}{ours:>11.1f} ns{theirs:>9.1f} ns{ratio:>7.2f}x{'<= ' + str(goal) + 'x':>9}  {verdict}")

    standin.vzn_sim_set_journal(1)


if __name__ == "__main__":
    main()
