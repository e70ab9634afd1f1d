"""Cost of a bulk VR read against the number of values it covers.

Times `GetMultiVrValues(0, n, array)` on a VornConnectionTCP backed by the
stand-in, for runs of 10, 10,000 and 10,000,000 values, each into a float64
array of exactly n values (taken in place). The stand-in keeps no journal and
copies nothing (its bounds check stays), so the figures are the extension's
own crossing: they should not grow with n. Prints ns per call (best of several
repeats, the cost of the empty timing loop subtracted) and the ratio of the
largest run's cost to the smallest's beside its goal.

    PYTHONPATH=<build dir> python3.14 bench/bulk_memory.py [--repeat N] [--number N] [--no-pin]

A script that prints figures: it asserts nothing.
"""

import ctypes
import sys

import numpy as np

import Vorn_Zentara as vz
from timing import best_ns, options, standin_tcp

SIZES = (10, 10_000, 10_000_000)
GOAL = 1.1  # largest / smallest


def main():
    args = options(__doc__, 100_000)
    standin = standin_tcp()
    standin.vzn_sim_memory_copy.argtypes = [ctypes.c_int]
    standin.vzn_sim_memory_capacity.argtypes = [ctypes.c_int]
    standin.vzn_sim_memory_capacity.restype = ctypes.c_uint64

    with vz.VornConnectionTCP() as conn:
        capacity = standin.vzn_sim_memory_capacity(0)
        if capacity < max(SIZES):
            sys.exit(f"the stand-in holds {capacity} VRs, fewer than {max(SIZES)}")
        standin.vzn_sim_set_journal(0)
        standin.vzn_sim_memory_copy(0)
        try:
            env = {"conn": conn}
            stmts = ["pass"]
            for n in SIZES:
                env[f"a{n}"] = np.zeros(n)
                stmts.append(f"conn.GetMultiVrValues(0, {n}, a{n})")
            loop, *costs = best_ns(stmts, env, args.repeat, args.number)
        finally:
            standin.vzn_sim_memory_copy(1)
            standin.vzn_sim_set_journal(1)

    costs = [c - loop for c in costs]
    print(f"Python {sys.version.split()[0]}, numpy {np.__version__}, best of {args.repeat} x {args.number} calls, "
          f"empty loop {loop:.1f} ns/call (subtracted)")
    print(f"{'values':>12}{'ns/call':>12}")
    for n, cost in zip(SIZES, costs):
        print(f"{n:>12,}{cost:>12.1f}")
    ratio = costs[-1] / costs[0]
    verdict = "met" if ratio <= GOAL else "missed"
    print(f"largest/smallest {ratio:.3f}x (goal <= {GOAL}x)  {verdict}")


if __name__ == "__main__":
    main()
