// The core of the Python package tax1989: columns of returns recalculated as calc recalculates CSV rows.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/LineCatalogue.h"
#include "model/LineIdentifiers.h"
#include "model/NumberText.h"
#include "model/TaxTables.h"
#include "model/WorksheetTables.h"
#include "tax/RecalculateReturn.h"
#include "tax/TaxsimMapping.h"

namespace py = pybind11;

namespace {

using tax1989::LineValues;

constexpr const char* IdName = "id";

using Column = py::array_t<double, py::array::c_style | py::array::forcecast>;

// One input column: the line it holds and its values, read as float64.
struct InputColumn {
    int line = 0;
    Column values;
};

// The first cell that cannot be an amount, found while the GIL is released.
struct BadCell {
    std::size_t row = 0;
    int line = 0;
    double value = 0;
};

std::string NameOf(int line) { return std::string(tax1989::LineIdentifier(line)); }

int LineNamed(const py::handle& key, const char* what) {
    const std::string name = py::str(key);
    const std::optional<int> line = tax1989::LineIndexNamed(name);
    if (!line) throw py::value_error(std::string(what) + " \"" + name + "\" names no line");
    return *line;
}

std::vector<int> ComputedLines() {
    std::vector<int> lines;
    for (int index = 0; index < tax1989::LineIdentifierCount; ++index)
        if (tax1989::Catalogue[index].computed) lines.push_back(index);
    return lines;
}

std::vector<int> ChosenLines(const py::object& chosen) {
    if (chosen.is_none()) return ComputedLines();
    if (py::isinstance<py::str>(chosen)) throw py::type_error("lines: a list of line names, not one text");
    std::vector<int> lines;
    for (const py::handle item : chosen) lines.push_back(LineNamed(item, "lines: entry"));
    return lines;
}

bool IsDataFrame(const py::object& columns) {
    const py::module_ pandas = py::module_::import("pandas");
    return py::isinstance(columns, pandas.attr("DataFrame"));
}

// Each row as calc reads one: the typed lines set (a missing value, NaN, is
// an empty cell: 0), recalculated, the chosen lines copied out. Runs without
// the GIL; the first value that is no amount stops it.
std::optional<BadCell> Recalculate(const std::vector<const double*>& inputs, const std::vector<int>& inputLines,
                                   const std::vector<double*>& outputs, const std::vector<int>& outputLines,
                                   std::size_t rows) {
    LineValues values{};
    for (std::size_t row = 0; row < rows; ++row) {
        std::fill(values.begin(), values.end(), 0.0);
        for (std::size_t k = 0; k < inputs.size(); ++k) {
            const double value = inputs[k][row];
            if (std::isnan(value)) continue;
            if (std::isinf(value)) return BadCell{.row = row, .line = inputLines[k], .value = value};
            // An amount is never a negative zero, as the text "-0" reads.
            values[static_cast<std::size_t>(inputLines[k])] = value == 0 ? 0.0 : value;
        }
        tax1989::RecalculateReturn(values, tax1989::TaxTables1989);
        for (std::size_t k = 0; k < outputs.size(); ++k)
            outputs[k][row] = values[static_cast<std::size_t>(outputLines[k])];
    }
    return std::nullopt;
}

py::object Calc(const py::object& columns, const py::object& chosen) {
    const bool frame = IsDataFrame(columns);
    py::object keys = frame ? columns.attr("columns") : columns.attr("keys")();
    std::vector<InputColumn> inputs;
    std::optional<py::object> ids;
    std::optional<std::size_t> rows;
    if (frame) rows = py::len(columns);
    std::vector<bool> given(tax1989::LineIdentifierCount, false);
    for (const py::handle key : keys) {
        const py::object cells = columns[key];
        if (py::isinstance<py::str>(key) && key.cast<std::string>() == IdName) {
            ids = cells;
            continue;
        }
        const int line = LineNamed(key, "column");
        if (given[static_cast<std::size_t>(line)]) throw py::value_error("line " + NameOf(line) + " given twice");
        given[static_cast<std::size_t>(line)] = true;
        Column values = Column::ensure(cells);
        if (!values) throw py::type_error("column " + NameOf(line) + ": not numbers");
        if (values.ndim() != 1) throw py::value_error("column " + NameOf(line) + ": not one-dimensional");
        const auto length = static_cast<std::size_t>(values.shape(0));
        if (rows && *rows != length)
            throw py::value_error("column " + NameOf(line) + ": " + std::to_string(length) +
                                  " rows where the others have " + std::to_string(*rows));
        rows = length;
        inputs.push_back({.line = line, .values = std::move(values)});
    }
    if (!rows && ids) rows = static_cast<std::size_t>(py::len(*ids));
    const std::size_t rowCount = rows.value_or(0);

    const std::vector<int> outputLines = ChosenLines(chosen);
    std::vector<Column> outputs;
    std::vector<double*> outputData;
    for (std::size_t k = 0; k < outputLines.size(); ++k) {
        outputs.emplace_back(static_cast<py::ssize_t>(rowCount));
        outputData.push_back(outputs.back().mutable_data());
    }
    std::vector<const double*> inputData;
    std::vector<int> inputLines;
    for (const InputColumn& input : inputs) {
        inputData.push_back(input.values.data());
        inputLines.push_back(input.line);
    }

    std::optional<BadCell> bad;
    {
        const py::gil_scoped_release released;
        bad = Recalculate(inputData, inputLines, outputData, outputLines, rowCount);
    }
    if (bad)
        throw py::value_error("row " + std::to_string(bad->row) + ", column " + NameOf(bad->line) + ": " +
                              (bad->value > 0 ? "inf" : "-inf") + " is no amount");

    py::dict result;
    if (ids) result[IdName] = *ids;
    for (std::size_t k = 0; k < outputLines.size(); ++k) result[py::str(NameOf(outputLines[k]))] = outputs[k];
    if (!frame) return result;
    const py::module_ pandas = py::module_::import("pandas");
    return pandas.attr("DataFrame")(result, py::arg("index") = columns.attr("index"));
}

// The TAXSIM column a key names, or none.
const tax1989::TaxsimInputColumn* TaxsimColumnNamed(const std::string& name) {
    for (const tax1989::TaxsimInputColumn& column : tax1989::TaxsimInputs)
        if (column.name == name) return &column;
    return nullptr;
}

// A TAXSIM output column's number as taxsim writes it: the first three as
// read, the amounts and rates at the cents a field of two decimals shows
// (half a cent up in magnitude), never -0.
double TaxsimWritten(std::size_t column, double value) {
    constexpr std::size_t Copied = 3;  // taxsimid, year, state
    if (column >= Copied)
        if (const std::optional<std::int64_t> cents = tax1989::ShownCents(value)) value = tax1989::CentsAmount(*cents);
    return value == 0 ? 0.0 : value;
}

// The TAXSIM columns given, read as float64, and the row count.
struct TaxsimColumns {
    struct Given {
        tax1989::TaxsimColumn column;
        Column values;
    };
    std::vector<Given> inputs;
    tax1989::TaxsimRecord blank;  // every value 0, the columns given marked
    std::size_t rows = 0;
};

TaxsimColumns ReadTaxsimColumns(const py::object& columns, bool frame) {
    TaxsimColumns read;
    std::optional<std::size_t> rows;
    if (frame) rows = py::len(columns);
    for (const py::handle key : frame ? columns.attr("columns") : columns.attr("keys")()) {
        const std::string name = py::str(key);
        const tax1989::TaxsimInputColumn* found = TaxsimColumnNamed(name);
        if (found == nullptr) throw py::value_error("column \"" + name + "\" is no TAXSIM column");
        const auto index = static_cast<std::size_t>(found->column);
        if (read.blank.given[index]) throw py::value_error("column " + name + " given twice");
        read.blank.given[index] = true;
        Column values = Column::ensure(columns[key]);
        if (!values) throw py::type_error("column " + name + ": not numbers");
        if (values.ndim() != 1) throw py::value_error("column " + name + ": not one-dimensional");
        const auto length = static_cast<std::size_t>(values.shape(0));
        if (rows && *rows != length)
            throw py::value_error("column " + name + ": " + std::to_string(length) + " rows where the others have " +
                                  std::to_string(*rows));
        rows = length;
        read.inputs.push_back({.column = found->column, .values = std::move(values)});
    }
    read.rows = rows.value_or(0);
    return read;
}

// Each row worked as taxsim works one, without the GIL: the first that
// cannot be stops it, its row and reason kept.
struct TaxsimWork {
    std::string problem;
    std::size_t badRow = 0;
    bool stateGiven = false;
};
TaxsimWork WorkTaxsimRows(const TaxsimColumns& read, const std::vector<double*>& outputs) {
    using tax1989::TaxsimColumn;
    TaxsimWork work;
    const tax1989::TaxsimLaw law{.taxTables = tax1989::TaxTables1989, .worksheets = tax1989::WorksheetTables1989};
    tax1989::TaxsimRecord record;
    tax1989::TaxsimAnswer answer;
    for (std::size_t row = 0; row < read.rows; ++row) {
        record = read.blank;
        for (const TaxsimColumns::Given& input : read.inputs) {
            const double value = input.values.data()[row];
            if (std::isnan(value)) continue;
            if (std::isinf(value)) {
                const std::string_view name = tax1989::TaxsimInputs[static_cast<std::size_t>(input.column)].name;
                work.problem = "column " + std::string(name) + ": " + (value > 0 ? "inf" : "-inf") + " is no amount";
                break;
            }
            record[input.column] = value == 0 ? 0.0 : value;
        }
        if (work.problem.empty()) work.problem = tax1989::WorkTaxsimRecord(record, law, true, answer);
        if (!work.problem.empty()) {
            work.badRow = row;
            return work;
        }
        work.stateGiven = work.stateGiven || record[TaxsimColumn::State] != 0;
        for (std::size_t k = 0; k < outputs.size(); ++k)
            outputs[k][row] = TaxsimWritten(k, tax1989::TaxsimOutputs[k].value(answer, record));
    }
    return work;
}

py::object Taxsim(const py::object& columns) {
    const bool frame = IsDataFrame(columns);
    const TaxsimColumns read = ReadTaxsimColumns(columns, frame);
    // The output's columns are those of the first row's idtl, as taxsim's.
    double idtl = 0;
    for (const TaxsimColumns::Given& input : read.inputs)
        if (input.column == tax1989::TaxsimColumn::Idtl && read.rows > 0 && !std::isnan(input.values.data()[0]))
            idtl = input.values.data()[0];
    const std::size_t outputCount = idtl == 0 ? tax1989::TaxsimShortColumns : tax1989::TaxsimOutputs.size();
    std::vector<Column> outputs;
    std::vector<double*> outputData;
    for (std::size_t k = 0; k < outputCount; ++k) {
        outputs.emplace_back(static_cast<py::ssize_t>(read.rows));
        outputData.push_back(outputs.back().mutable_data());
    }
    TaxsimWork work;
    {
        const py::gil_scoped_release released;
        work = WorkTaxsimRows(read, outputData);
    }
    if (!work.problem.empty()) throw py::value_error("row " + std::to_string(work.badRow) + ": " + work.problem);
    if (work.stateGiven &&
        PyErr_WarnEx(PyExc_UserWarning,
                     "state given: only the federal taxes are worked; siitax, srate and the state columns are 0",
                     1) != 0)
        throw py::error_already_set();

    py::dict result;
    for (std::size_t k = 0; k < outputCount; ++k)
        result[py::str(std::string(tax1989::TaxsimOutputs[k].name))] = outputs[k];
    if (!frame) return result;
    const py::module_ pandas = py::module_::import("pandas");
    return pandas.attr("DataFrame")(result, py::arg("index") = columns.attr("index"));
}

}  // namespace

PYBIND11_MODULE(_core, module) {
    module.doc() = "Returns of tax year 1989 recalculated in bulk, as the program's calc command does.";
    module.def("calc", &Calc, py::arg("columns"), py::arg("lines") = py::none(),
               R"(Recalculates one return per row.

columns: a pandas DataFrame or a mapping of line names (or indices) to
equal-length arrays of amounts; a missing value (NaN) is an empty cell, 0,
and a column "id" is passed through. lines: the line names to return, by
default every computed line. Returns a mapping of line names to float64
arrays (a zero never negative, as calc writes "0"), or a DataFrame with
the same index for a DataFrame. Raises
ValueError naming the row (from 0) and the column of a value that is no
amount, and naming a column that names no line.)");
    module.def("taxsim", &Taxsim, py::arg("frame"),
               R"(Works one TAXSIM 35 input row per row as a 1989 return, as the taxsim command does.

frame: a pandas DataFrame or a mapping of TAXSIM's input column names to
equal-length arrays; a missing column or value (NaN) is 0. Returns
TAXSIM's output columns (the ten of idtl 0, or all for the first row's idtl
2 or 5) as float64 arrays, amounts and rates to the cent as taxsim writes
them, or a DataFrame with the same index. Raises ValueError naming the row
(from 0) that cannot be worked, and a column that is no TAXSIM column.)");
    module.def(
        "computed_lines",
        [] {
            py::list names;
            for (const int line : ComputedLines()) names.append(NameOf(line));
            return names;
        },
        "The names of the lines the recalculation computes, in order: calc's columns by default.");
    module.attr("__version__") = TAX1989_VERSION;
}
