"""tax1989.calc against the program's own calc, and what it refuses."""
import threading

import numpy as np
import pandas as pd
import pytest

import tax1989
from conftest import TYPED, calc_csv, random_returns, read_results


def bits(values):
    return np.ascontiguousarray(values, dtype=np.float64).view(np.uint64)


def test_random_returns_equal_calc_bit_for_bit():
    frame = random_returns(100_000, seed=1989)
    frame.insert(0, "id", [f"r{k}" for k in range(len(frame))])
    done = calc_csv(frame)
    assert done.returncode == 0, done.stderr.decode()
    expected = read_results(done.stdout)

    got = tax1989.calc(frame)
    assert isinstance(got, pd.DataFrame)
    assert list(got.columns) == list(expected.columns)
    assert list(got["id"]) == list(expected["id"])
    for name in tax1989.computed_lines():
        mismatched = np.flatnonzero(bits(got[name]) != bits(expected[name]))
        assert mismatched.size == 0, f"{name}: rows {mismatched[:5]} differ"


def test_a_mapping_of_arrays_and_chosen_lines():
    frame = random_returns(500, seed=7)
    columns = {name: frame[name].to_numpy() for name in TYPED}
    columns["f1040_7"] = frame["f1040_7"].fillna(0).astype(np.int64).to_numpy()  # any number type
    frame["f1040_7"] = columns["f1040_7"]
    got = tax1989.calc(columns, lines=["f1040_67", "0", "f1040_38"])  # a name or an index
    assert isinstance(got, dict)
    assert list(got) == ["f1040_67", "age_65_count", "f1040_38"]
    whole = tax1989.calc(frame, lines=list(got))
    for name, values in got.items():
        assert values.dtype == np.float64
        assert np.array_equal(bits(values), bits(whole[name]))


def test_missing_values_and_negative_zero_read_as_empty_cells():
    text = "f1040_7,f1040_8b,sch_a_1a\n21000,,-0\n,-0,\n"
    done = calc_csv(text)
    expected = read_results(done.stdout)
    got = tax1989.calc(pd.DataFrame({"f1040_7": [21000, np.nan], "f1040_8b": [np.nan, -0.0],
                                     "sch_a_1a": [-0.0, np.nan]}))
    for name in expected.columns:
        assert np.array_equal(bits(got[name]), bits(expected[name])), name


def test_the_frame_index_and_the_id_column_are_kept():
    frame = pd.DataFrame({"id": ["a", "b"], "f1040_7": [10000.0, 20000.0]}, index=[17, 3])
    got = tax1989.calc(frame, lines=["f1040_37"])
    assert list(got.index) == [17, 3]
    assert list(got.columns) == ["id", "f1040_37"]
    assert list(got["id"]) == ["a", "b"]


@pytest.mark.parametrize("rows", [0, 3])
def test_empty_frames(rows):
    got = tax1989.calc(pd.DataFrame(index=range(rows)))
    assert list(got.columns) == tax1989.computed_lines()
    assert len(got) == rows
    assert tax1989.calc(pd.DataFrame({"f1040_7": []}))["f1040_37"].size == 0
    assert tax1989.calc({})["f1040_37"].size == 0


@pytest.mark.parametrize("columns, error, words", [
    ({"f1040_7": [1.0, 2.0, np.inf]}, ValueError, ["row 2", "f1040_7", "inf"]),
    ({"f1040_7": [1.0, 2.0], "sch_a_1a": [-np.inf, 0]}, ValueError, ["row 0", "sch_a_1a", "-inf"]),
    ({"smith": [1.0]}, ValueError, ["smith", "names no line"]),
    ({"f1040_7": [1.0], "age_65_count": [2.0], "0": [3.0]}, ValueError, ["age_65_count", "twice"]),
    ({"f1040_7": ["a lot"]}, TypeError, ["f1040_7", "not numbers"]),
    ({"f1040_7": [1.0, 2.0], "f1040_8b": [1.0]}, ValueError, ["f1040_8b", "1 rows", "2"]),
    ({"f1040_7": [[1.0, 2.0]]}, ValueError, ["f1040_7", "one-dimensional"]),
])
def test_bad_inputs_name_the_row_and_the_column(columns, error, words):
    with pytest.raises(error) as raised:
        tax1989.calc(columns)
    for word in words:
        assert word in str(raised.value)


def test_bad_line_choices():
    with pytest.raises(ValueError, match="f1040_999"):
        tax1989.calc({"f1040_7": [1.0]}, lines=["f1040_999"])
    with pytest.raises(TypeError):
        tax1989.calc({"f1040_7": [1.0]}, lines="f1040_37")


def test_calls_from_threads_side_by_side_give_one_call_s_results():
    frame = random_returns(20_000, seed=11)
    alone = tax1989.calc(frame)
    results = [None] * 4

    def one(k):
        results[k] = tax1989.calc(frame)

    threads = [threading.Thread(target=one, args=(k,)) for k in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for result in results:
        pd.testing.assert_frame_equal(result, alone, check_exact=True)


def test_json_lines_read_back_as_the_module_s_numbers():
    import json
    frame = random_returns(2000, seed=5)
    frame.insert(0, "id", [f"r\"{k}\"\u00e9" for k in range(len(frame))])  # quotes and a letter beyond ASCII
    text = frame.to_csv(index=False, float_format=repr).encode() + b'bad,x\n"\xff\x01",1\n'
    done = calc_csv(text, "--format", "jsonl", "--errors=row")
    assert done.returncode == 0, done.stderr.decode()
    objects = [json.loads(line) for line in done.stdout.decode("utf-8").splitlines()]
    assert len(objects) == len(frame) + 2
    assert objects[-2] == {"id": "bad", "error": 'column f1040_1_5: "x" is no number'}
    assert objects.pop()["id"] == "\ufffd\x01"  # a byte that is not UTF-8, a control byte
    got = tax1989.calc(frame)
    for name in tax1989.computed_lines():
        parsed = np.array([row[name] for row in objects[:-1]], dtype=np.float64)
        assert np.array_equal(bits(parsed), bits(got[name])), name
    assert [row["id"] for row in objects[:-1]] == list(frame["id"])


def test_json_lines_write_an_overflowed_amount_as_null():
    import json
    done = calc_csv("f1040_7,f1040_10,f1040_14\n1.7e308,1.7e308,1.7e308\n", "--format", "jsonl",
                    "--lines", "f1040_7,f1040_23")
    assert json.loads(done.stdout) == {"f1040_7": 1.7e308, "f1040_23": None}
    assert tax1989.calc({"f1040_7": [1.7e308], "f1040_10": [1.7e308], "f1040_14": [1.7e308]})["f1040_23"][0] == np.inf
