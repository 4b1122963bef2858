#!/usr/bin/python3
"""The Python module's throughput: tax1989.calc over 2,000,000 returns of ten
typed lines each (the rows of the calc benchmarks), every computed line out.
make bench runs it with the module of the build folder on PYTHONPATH; each
figure is the best of five calls, after one call that is not counted."""
import time
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pandas as pd

import tax1989

RETURNS = 2_000_000


def returns():
    k = np.arange(RETURNS)
    return pd.DataFrame({
        "f1040_1_5": 1 + k % 5, "f1040_6a_e": 1 + k % 4, "f1040_7": 15000 + 37.25 * (k % 3000),
        "sch_b_2": 12.5 * (k % 40), "sch_c_1": 4000 + 11 * (k % 900), "sch_c_8": 300 + k % 700,
        "f1040_56": 1800 + k % 1000, "sch_a_1a": k % 5000, "sch_a_5": k % 3000, "f1040_10": k % 200,
    }).astype(float)


def best(run):
    run()
    times = []
    for _ in range(5):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    frame = returns()
    columns = {name: frame[name].to_numpy() for name in frame}
    pieces = [frame.iloc[part[0]:part[-1] + 1] for part in np.array_split(np.arange(RETURNS), 8)]
    rows = [
        ("ModuleCalcOfAFrame (a DataFrame in and out, one call)", lambda: tax1989.calc(frame)),
        ("ModuleCalcOfArrays (a mapping of arrays in, a dict out, one call)", lambda: tax1989.calc(columns)),
    ]
    with ThreadPoolExecutor(8) as pool:
        rows.append(("ModuleCalcOnEightThreads (eight parts of the frame, a thread each)",
                     lambda: list(pool.map(tax1989.calc, pieces))))
        for name, run in rows:
            seconds = best(run)
            print(f"{name:<72} {seconds * 1000:8.0f} ms {RETURNS / seconds / 1e6:6.2f} M returns/s")


if __name__ == "__main__":
    main()
