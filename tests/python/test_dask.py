"""examples/dask_calc.py on a cluster of 4 worker processes on loopback, against one calc."""
import glob
import os
import subprocess
import sys

import numpy as np
import pandas as pd

from conftest import binary, read_results

ROWS = 1_000_000
LINES = "f1040_23,f1040_32,f1040_37,f1040_38,f1040_47,f1040_53,f1040_65,f1040_67"


def returns_csv(path):
    rng = np.random.default_rng(31)
    frame = pd.DataFrame({
        "id": [f"r{k}" for k in range(ROWS)],
        "f1040_1_5": rng.integers(0, 7, ROWS),
        "f1040_6a_e": rng.integers(0, 9, ROWS),
        "f1040_7": rng.integers(0, 150_000, ROWS),
        "f1040_8b": np.round(rng.uniform(0, 5000, ROWS), 2),
        "sch_a_1a": rng.integers(0, 20_000, ROWS),
        "sch_c_1": rng.integers(-10_000, 80_000, ROWS),
        "f1040_56": rng.integers(0, 30_000, ROWS),
    })
    frame.loc[rng.random(ROWS) < 0.2, "f1040_8b"] = np.nan  # empty cells
    frame.to_csv(path, index=False)


def test_the_dask_example_writes_what_one_calc_writes(tmp_path):
    source = tmp_path / "returns.csv"
    returns_csv(source)
    with open(source, "rb") as text:
        done = subprocess.run([binary(), "calc", "--lines", LINES], stdin=text, capture_output=True, check=False)
    assert done.returncode == 0, done.stderr.decode()
    expected = read_results(done.stdout)

    example = os.path.join(os.environ["TAX1989_SOURCE_DIR"], "examples", "dask_calc.py")
    ran = subprocess.run([sys.executable, example, str(source), str(tmp_path / "results"), "--workers", "4",
                          "--lines", LINES, "--blocksize", "8MB"],
                         capture_output=True, timeout=240, check=False)
    assert ran.returncode == 0, ran.stderr.decode()[-3000:]
    parts = sorted(glob.glob(str(tmp_path / "results" / "part-*.csv")),
                   key=lambda name: int(name.rsplit("-", 1)[1].split(".")[0]))
    assert len(parts) > 4  # spread over the workers
    got = pd.concat([read_results(open(part, "rb").read()) for part in parts], ignore_index=True)

    assert list(got.columns) == list(expected.columns)
    assert got["id"].equals(expected["id"])
    for name in LINES.split(","):
        same = got[name].to_numpy().view(np.uint64) == expected[name].to_numpy().view(np.uint64)
        assert same.all(), f"{name}: {np.flatnonzero(~same)[:5]}"
