"""Cost of fetching a VR parameter block into the caller's memory.

`ParamBlockFetchAllVr` into a float64 numpy array of 10 and of 1,000,000
values, on a VornConnectionTCP backed by the stand-in with journaling off and
told not to copy values (it still finds the block and checks the array's
size): the numpy form hands the caller's array over in place, so both should
cost the same per call. Then, at 10,000 values, the numpy form beside the list
form (whose list is converted to a temporary and written back element by
element), once with the stand-in not copying and once copying.

    PYTHONPATH=<build dir> python3.14 bench/param_block_fetch.py [--repeat N] [--number N] [--no-pin]

A script that prints figures: it asserts nothing.
"""

import ctypes
import sys

import numpy as np

import Vorn_Zentara as vz
from timing import best_ns, options, standin_tcp

GOAL = 1.1  # 1,000,000 values against 10, numpy form, no copying


def main():
    args = options(__doc__, 100_000)
    standin = standin_tcp()
    standin.vzn_sim_blocks_copying.argtypes = [ctypes.c_int]
    standin.vzn_sim_blocks_copying.restype = ctypes.c_int

    with vz.VornConnectionTCP() as conn:
        standin.vzn_sim_set_journal(0)
        # Each statement reads its own globals, so that looking them up costs
        # every size the same.
        env = {"conn": conn, "lst": [0.0] * 10_000}
        for name, n in (("small", 10), ("mid", 10_000), ("large", 1_000_000)):
            env[f"b_{name}"] = conn.ParamBlockDefineVr(np.arange(n, dtype=np.uint32))
            env[f"a_{name}"] = np.zeros(n)
        small, large = "conn.ParamBlockFetchAllVr(b_small, a_small)", "conn.ParamBlockFetchAllVr(b_large, a_large)"
        mid_np, mid_list = "conn.ParamBlockFetchAllVr(b_mid, a_mid)", "conn.ParamBlockFetchAllVr(b_mid, lst)"

        standin.vzn_sim_blocks_copying(0)
        loop, t_small, t_large, np_off, list_off = best_ns(
            ["pass", small, large, mid_np, mid_list], env, args.repeat, args.number)
        standin.vzn_sim_blocks_copying(1)
        np_on, list_on = best_ns([mid_np, mid_list], env, args.repeat, max(1, args.number // 100))
        standin.vzn_sim_set_journal(1)

    print(f"Python {sys.version.split()[0]}, best of {args.repeat} loops, empty loop {loop:.1f} ns/call (subtracted)")
    t_small, t_large = t_small - loop, t_large - loop
    ratio = t_large / t_small
    print("ParamBlockFetchAllVr, numpy form, stand-in not copying:")
    print(f"  {'10 values':<18}{t_small:>12.1f} ns/call")
    print(f"  {'1,000,000 values':<18}{t_large:>12.1f} ns/call   ratio {ratio:.2f}x  "
          f"(goal <= {GOAL}x: {'met' if ratio <= GOAL else 'missed'})")
    print("ParamBlockFetchAllVr at 10,000 values:")
    print(f"  {'':<22}{'numpy form':>14}{'list form':>14}{'list/numpy':>12}")
    for label, a, b in (("stand-in not copying", np_off - loop, list_off - loop),
                        ("stand-in copying", np_on - loop, list_on - loop)):
        print(f"  {label:<22}{a:>11.1f} ns{b:>11.1f} ns{b / a:>11.1f}x")


if __name__ == "__main__":
    main()
