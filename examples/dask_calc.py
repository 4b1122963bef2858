#!/usr/bin/python3
"""Returns recalculated on a Dask cluster: a CSV read with dask.dataframe in
partitions, tax1989.calc mapped over each, the results written as one CSV
file per partition (part-0.csv, part-1.csv, ... in order).

    dask_calc.py RETURNS.csv RESULTS_DIR                 # a cluster on this machine
    dask_calc.py RETURNS.csv RESULTS_DIR --workers 8
    dask_calc.py RETURNS.csv RESULTS_DIR --scheduler tcp://10.0.0.5:8786

The input is what `tax1989 calc` reads: a header naming the lines, and an
optional "id" column, passed through. With --scheduler every worker needs the
tax1989 module (make install) and the paths must be the same on every
machine (a shared file system, or URLs dask reads such as s3://).
"""
import argparse
import os
import sys

import dask.dataframe as dd
import pandas as pd
from dask.distributed import Client, LocalCluster

import tax1989


def recalculated(returns_csv, results_dir, lines=None, blocksize="64MB"):
    """The dask graph: read, recalculate each partition, write. Returns the written file names."""
    header = pd.read_csv(returns_csv, nrows=0).columns
    # Every line column is read as float64 (an empty cell is NaN, which calc
    # reads as 0); the id stays text.
    types = {name: ("object" if name == "id" else "float64") for name in header}
    returns = dd.read_csv(returns_csv, dtype=types, blocksize=blocksize, keep_default_na=False,
                          na_values={name: [""] for name in header if name != "id"})
    # The columns the results have, from a call on no rows.
    meta = tax1989.calc(returns._meta, lines=lines)
    results = returns.map_partitions(tax1989.calc, lines=lines, meta=meta)
    os.makedirs(results_dir, exist_ok=True)
    return results.to_csv(os.path.join(results_dir, "part-*.csv"), index=False)


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("returns_csv")
    parser.add_argument("results_dir")
    parser.add_argument("--scheduler", help="the address of a running Dask scheduler")
    parser.add_argument("--workers", type=int, default=os.cpu_count(),
                        help="worker processes of the cluster started on this machine")
    parser.add_argument("--lines", help="comma-separated line names, as calc's --lines")
    parser.add_argument("--blocksize", default="64MB", help="the input bytes of a partition")
    options = parser.parse_args(arguments)
    lines = options.lines.split(",") if options.lines else None

    if options.scheduler:
        with Client(options.scheduler):
            recalculated(options.returns_csv, options.results_dir, lines, options.blocksize)
        return 0
    # A cluster of worker processes on this machine, reachable on loopback only.
    with LocalCluster(n_workers=options.workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster):
        recalculated(options.returns_csv, options.results_dir, lines, options.blocksize)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
