"""Returns of tax year 1989 recalculated in bulk, as the program's calc command does.

calc(columns, lines=None) recalculates one return per row of a pandas
DataFrame or a mapping of line names to arrays; computed_lines() names the
lines it returns by default; taxsim(frame) works TAXSIM 35's input
columns as the program's taxsim command does. The functions are plain Python functions, so
that Dask, multiprocessing and the like can send them to other processes.
"""
from tax1989 import _core

__version__ = _core.__version__


def calc(columns, lines=None):
    return _core.calc(columns, lines)


def taxsim(frame):
    return _core.taxsim(frame)


def computed_lines():
    return _core.computed_lines()


calc.__doc__ = _core.calc.__doc__
taxsim.__doc__ = _core.taxsim.__doc__
computed_lines.__doc__ = _core.computed_lines.__doc__
