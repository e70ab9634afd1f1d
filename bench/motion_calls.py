"""Cost of overload choice and of array arguments in the motion methods.

On a VornConnectionTCP backed by the stand-in with journaling off (its
operations then answer at once and keep no state), prints ns per call (best of
several repeats, the empty loop subtracted) and the ratios beside their goals:

- a call that matches the first form of an overloaded name, against a method
  of one form with the same parameter types (`AddDac(int, int)`,
  `AddAx(int, int)` against `Cancel(int, int)`);
- the last forms of `SetMotion` (4 forms) and `SetMotionSp` (8 forms), an
  int32 and a double, against `MoveModify`, the one-form method that takes
  the same two types (in the other order);
- `MoveAbsMulti` with a float64 array of 1,000,000 elements against one of 10:
  arrays of the right type and layout are used in place, so the two cost the
  same.

    PYTHONPATH=<build dir> python3.14 bench/motion_calls.py [--repeat N] [--number N] [--no-pin]

A script that prints figures: it asserts nothing.
"""

import sys

import numpy as np

import Vorn_Zentara as vz
from timing import best_ns, options, standin_tcp

# label, statement, reference statement, goal for statement / reference
CASES = (
    ("AddDac, form 1 of 2", "c.AddDac(1, 2)", "c.Cancel(1, 2)", 1.2),
    ("AddAx, form 1 of 2", "c.AddAx(1, 2)", "c.Cancel(1, 2)", 1.2),
    ("SetMotion, form 4 of 4", "c.SetMotion(1, 2.0)", "c.MoveModify(2.0, 1)", None),
    ("SetMotionSp, form 8 of 8", "c.SetMotionSp(1, 2.0)", "c.MoveModify(2.0, 1)", 2.0),
    ("MoveAbsMulti, 1e6 vs 10", "c.MoveAbsMulti(large)", "c.MoveAbsMulti(small)", 1.1),
)


def main():
    args = options(__doc__, 200_000)
    standin = standin_tcp()
    standin.vzn_sim_set_journal(0)

    with vz.VornConnectionTCP() as conn:
        env = {"c": conn, "small": np.arange(10, dtype=np.float64), "large": np.arange(1_000_000, dtype=np.float64)}
        stmts = ["pass"]
        for _, stmt, reference, _ in CASES:
            stmts += [stmt, reference]
        loop, *rest = best_ns(stmts, env, args.repeat, args.number)
        print(f"Python {sys.version.split()[0]}, best of {args.repeat} x {args.number} calls, "
              f"empty loop {loop:.1f} ns/call (subtracted)")
        print(f"{'case':<28}{'call':>10}{'reference':>12}{'ratio':>8}{'goal':>9}")
        for (label, _, _, goal), ours, theirs in zip(CASES, rest[0::2], rest[1::2]):
            ours -= loop
            theirs -= loop
            ratio = ours / theirs
            verdict = "" if goal is None else f"{'<= ' + str(goal) + 'x':>9}  {'met' if ratio <= goal else 'missed'}"
            print(f"{label:<28}{ours:>7.1f} ns{theirs:>9.1f} ns{ratio:>7.2f}x{verdict}")

    standin.vzn_sim_set_journal(1)


if __name__ == "__main__":
    main()
