"""Shared by the module's tests: the real binary's calc, and random returns."""
import io
import os
import subprocess

import numpy as np
import pandas as pd
import pytest

# Typed lines a random return fills: filing status, exemptions, income of
# each kind, adjustments, itemized deductions, payments.
TYPED = [
    "f1040_1_5", "f1040_6a_e", "age_65_count", "f1040_7", "f1040_8b", "f1040_10", "f1040_11", "f1040_14",
    "f1040_15", "f1040_16b", "f1040_24", "f1040_56", "f1040_57", "sch_a_1a", "sch_a_5", "sch_a_9a",
    "sch_c_1", "sch_c_2", "sch_d_2a", "sch_d_2b", "sch_d_9a",
]


def binary():
    path = os.environ.get("TAX1989_BINARY")
    if not path:
        pytest.skip("TAX1989_BINARY is not set (the tests run under CTest)")
    return path


def random_returns(rows, seed):
    """A frame of returns: amounts with cents, some negative, some cells empty (NaN)."""
    rng = np.random.default_rng(seed)
    frame = {}
    for name in TYPED:
        values = np.round(rng.uniform(-20000, 150000, rows), 2)
        values[rng.random(rows) < 0.3] = np.nan
        frame[name] = values
    frame["f1040_1_5"] = rng.integers(0, 7, rows).astype(float)
    frame["f1040_6a_e"] = rng.integers(0, 9, rows).astype(float)
    frame["age_65_count"] = rng.integers(0, 3, rows).astype(float)
    return pd.DataFrame(frame)


def calc_csv(frame_or_text, *args):
    """The real binary's calc over a frame (written with shortest round-trip numbers) or a CSV text or bytes."""
    text = frame_or_text
    if isinstance(text, pd.DataFrame):
        text = text.to_csv(index=False, float_format=repr)
    if isinstance(text, str):
        text = text.encode()
    done = subprocess.run([binary(), "calc", *args], input=text, capture_output=True, check=False)
    return done


def read_results(raw):
    """calc's output read back as float64 columns, with the text parsed by Python's own float."""
    return pd.read_csv(io.BytesIO(raw), float_precision="round_trip", dtype=str).astype(
        {c: float for c in pd.read_csv(io.BytesIO(raw), nrows=0).columns if c != "id"})
