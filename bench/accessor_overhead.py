"""Per-call overhead of a named parameter accessor, against bare bindings.

Times `GetAxisParameter_SPEED(axis)` and `SetAxisParameter_SPEED(axis, speed)`
(the interpreter lock held around one operation) on a VornConnectionTCP backed
by the stand-in with journaling off, the same two methods of
`vzn_bench_baseline.Baseline` (a bare pybind11 method that holds the lock and
makes one virtual call) and, for context, of `vzn_bench_baseline.Fast` (a
hand-written METH_FASTCALL method of the C API). The baselines' operation only
copies one number, the stand-in's takes a lock and looks the axis up, which
counts against Vorn_Zentara. Prints ns per call (best of several
repeats, the empty loop subtracted) and the ratios, the first beside its goal.

    PYTHONPATH=<build dir> python3.14 bench/accessor_overhead.py [--repeat N] [--number N] [--no-pin]

A script that prints figures: it asserts nothing.
"""

import sys

import Vorn_Zentara as vz
import vzn_bench_baseline

from timing import best_ns, options, standin_tcp

GOAL = 1.10  # Vorn_Zentara / bare pybind11

CALLS = (
    ("GetAxisParameter_SPEED", "{}.GetAxisParameter_SPEED(1)"),
    ("SetAxisParameter_SPEED", "{}.SetAxisParameter_SPEED(1, 250.0)"),
)


def main():
    args = options(__doc__, 500_000)
    standin = standin_tcp()
    standin.vzn_sim_set_journal(0)

    base = vzn_bench_baseline.Baseline()
    fast = vzn_bench_baseline.Fast()
    with vz.VornConnectionTCP() as conn:
        env = {"conn": conn, "base": base, "fast": fast}
        # All three answer alike; a mismatch would mean a different call.
        for name, stmt in CALLS:
            answers = [eval(stmt.format(who), env) for who in ("conn", "base", "fast")]
            if len({type(a) for a in answers}) != 1:
                print(f"note: {name} answers {[type(a).__name__ for a in answers]}")

        stmts = ["pass"]
        for _, stmt in CALLS:
            stmts += [stmt.format("conn"), stmt.format("base"), stmt.format("fast")]
        loop, *rest = best_ns(stmts, env, args.repeat, args.number)
        print(f"Python {sys.version.split()[0]}, best of {args.repeat} x {args.number} calls, "
              f"empty loop {loop:.1f} ns/call (subtracted)")
        print(f"{'method':<24}{'Vorn_Zentara':>14}{'pybind11':>12}{'FASTCALL':>12}"
              f"{'/pybind11':>11}{'goal':>8}{'/FASTCALL':>11}")
        for (name, _), ours, bare, fastcall in zip(CALLS, rest[0::3], rest[1::3], rest[2::3]):
            ours, bare, fastcall = ours - loop, bare - loop, fastcall - loop
            ratio = ours / bare
            verdict = "met" if ratio <= GOAL else "missed"
            print(f"{name:<24}{ours:>11.1f} ns{bare:>9.1f} ns{fastcall:>9.1f} ns"
                  f"{ratio:>10.2f}x{'<= ' + str(GOAL) + 'x':>9} {verdict:<6}{ours / fastcall:>6.2f}x")

    standin.vzn_sim_set_journal(1)


if __name__ == "__main__":
    main()
