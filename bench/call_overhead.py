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

import sys

import Vorn_Zentara as vz
import vzn_bench_baseline
from timing import best_ns, options, standin_tcp

# name, goal for Vorn_Zentara / baseline
METHODS = (
    ("IsConnected", 1.1),  # state query
    ("GetTcpPort", 1.3),  # general command
)


def main():
    args = options(__doc__, 200_000)
    standin = standin_tcp()
    standin.vzn_sim_set_journal(0)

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
