"""tax1989.taxsim against the program's own taxsim command."""
import subprocess

import numpy as np
import pandas as pd
import pytest

import tax1989
from conftest import binary


def people(rows, seed):
    rng = np.random.default_rng(seed)
    amounts = lambda top: np.round(rng.uniform(0, top, rows) * (rng.random(rows) < 0.6), 2)  # noqa: E731
    return pd.DataFrame({
        "taxsimid": np.arange(1, rows + 1), "year": 1989, "mstat": rng.choice([1, 2, 6, 8], rows),
        "page": rng.integers(20, 80, rows), "sage": rng.integers(20, 80, rows), "depx": rng.integers(0, 4, rows),
        "age1": rng.integers(0, 20, rows), "age2": rng.integers(0, 20, rows),
        "pwages": amounts(120000), "swages": amounts(60000), "psemp": amounts(40000), "intrec": amounts(5000),
        "dividends": amounts(5000), "stcg": np.round(rng.uniform(-8000, 8000, rows), 2), "ltcg": amounts(20000),
        "pensions": amounts(20000), "gssi": amounts(15000), "proptax": amounts(6000), "mortgage": amounts(15000),
        "childcare": amounts(4000), "idtl": 2,
    })


def taxsim_csv(frame):
    done = subprocess.run([binary(), "taxsim"], input=frame.to_csv(index=False).encode(), capture_output=True,
                          check=False)
    assert done.returncode == 0, done.stderr.decode()
    import io
    return pd.read_csv(io.BytesIO(done.stdout), float_precision="round_trip").astype(float)


def test_random_people_equal_taxsim_bit_for_bit():
    frame = people(20_000, seed=35)
    expected = taxsim_csv(frame)
    got = tax1989.taxsim(frame)
    assert list(got.columns) == list(expected.columns)
    for name in expected.columns:
        same = got[name].to_numpy().view(np.uint64) == expected[name].to_numpy().view(np.uint64)
        assert same.all(), f"{name}: rows {np.flatnonzero(~same)[:5]}"


def test_the_short_output_and_a_mapping():
    frame = people(50, seed=3).drop(columns="idtl")
    got = tax1989.taxsim({name: frame[name].to_numpy() for name in frame})
    assert list(got) == list(taxsim_csv(frame).columns)
    assert len(got["fiitax"]) == 50


@pytest.mark.parametrize("frame, words", [
    ({"year": [1989, 2005], "mstat": [1, 1], "pwages": [1.0, 2.0]}, ["row 1", "year 2005"]),
    ({"year": [1989], "wages": [1.0]}, ["wages", "no TAXSIM column"]),
    ({"year": [1989], "pwages": [np.inf]}, ["row 0", "pwages", "inf"]),
])
def test_bad_rows_and_columns_are_named(frame, words):
    with pytest.raises(ValueError) as raised:
        tax1989.taxsim(frame)
    for word in words:
        assert word in str(raised.value)


def test_an_empty_frame():
    got = tax1989.taxsim(pd.DataFrame({"year": []}))
    assert len(got) == 0 and "fiitax" in got.columns
