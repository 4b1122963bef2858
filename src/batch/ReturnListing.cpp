// The show command's three forms of one list of rows.
#include "batch/ReturnListing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string_view>
#include <vector>

#include "batch/Messages.h"
#include "model/CodePage437.h"
#include "model/LineIdentifiers.h"
#include "model/NumberText.h"

namespace tax1989 {

namespace {

struct ListedRow {
    std::string_view file;  // with several returns only
    int index = 0;
    std::string_view page;
    std::string line;
    std::string label;
    std::string value;
    double amount = 0;
    bool computed = false;
};

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string_view PageTitleOf(int index) {
    for (const FormPage& page : FormPages)
        if (index >= page.firstIndex && index <= page.lastIndex) return page.title;
    return {};
}

void AddListedRows(std::vector<ListedRow>& rows, const LineCatalogue& catalogue, const LineValues& values,
                   std::string_view file, AmountForm amounts) {
    for (int index = 0; index <= catalogue.lineCount; ++index) {
        const LineEntry& entry = catalogue[index];
        const double amount = values[static_cast<std::size_t>(index)];
        rows.push_back({.file = file,
                        .index = index,
                        .page = PageTitleOf(index),
                        .line = Trimmed(entry.numberText),
                        .label = Trimmed(entry.label),
                        .value = AmountText(amount, amounts),
                        .amount = amount,
                        .computed = entry.computed != 0});
    }
}

// The columns a text takes on a terminal: one for each UTF-8 character.
std::size_t ShownWidth(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

std::string Padded(std::string_view text, std::size_t width, bool right) {
    const std::size_t shown = ShownWidth(text);
    const std::string fill(width > shown ? width - shown : 0, ' ');
    return right ? fill + std::string(text) : std::string(text) + fill;
}

// `escapeNames`: the file names as messages write them, for a terminal.
std::string Table(const std::vector<ListedRow>& rows, bool withFile, bool escapeNames) {
    struct Column {
        std::string_view heading;
        bool right;
        std::size_t width;
    };
    std::vector<Column> columns = {{"INDEX", true, 0},  {"PAGE", false, 0}, {"LINE", true, 0},
                                   {"LABEL", false, 0}, {"VALUE", true, 0}, {"COMPUTED", false, 0}};
    if (withFile) columns.insert(columns.begin(), {"FILE", false, 0});
    const auto cells = [withFile, escapeNames](const ListedRow& row) {
        std::vector<std::string> texts{
            std::to_string(row.index),  std::string(row.page), row.line, row.label, row.value,
            row.computed ? "yes" : "no"};
        if (withFile) texts.insert(texts.begin(), escapeNames ? EscapedForMessage(row.file) : std::string(row.file));
        return texts;
    };
    for (Column& column : columns) column.width = column.heading.size();
    for (const ListedRow& row : rows) {
        const std::vector<std::string> texts = cells(row);
        for (std::size_t c = 0; c < texts.size(); ++c)
            columns[c].width = std::max(columns[c].width, ShownWidth(texts[c]));
    }
    std::string table;
    const auto addLine = [&](const std::vector<std::string>& texts) {
        std::string line;
        for (std::size_t c = 0; c < texts.size(); ++c) {
            if (c > 0) line += "  ";
            line += Padded(texts[c], columns[c].width, columns[c].right);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        table += line + "\n";
    };
    std::vector<std::string> headings;
    headings.reserve(columns.size());
    for (const Column& column : columns) headings.emplace_back(column.heading);
    addLine(headings);
    for (const ListedRow& row : rows) addLine(cells(row));
    return table;
}

std::string CsvField(std::string_view text) {
    std::string field;
    AppendCsvField(field, text);
    return field;
}

std::string Csv(const std::vector<ListedRow>& rows, bool withFile) {
    std::string csv = withFile ? "file," : "";
    csv += "index,page,line,label,value,computed\r\n";
    for (const ListedRow& row : rows)
        csv += (withFile ? CsvField(row.file) + "," : std::string()) + std::to_string(row.index) + "," +
               CsvField(row.page) + "," + CsvField(row.line) + "," + CsvField(row.label) + "," + CsvField(row.value) +
               "," + (row.computed ? "true" : "false") + "\r\n";
    return csv;
}

std::string Json(const std::vector<ListedRow>& rows) {
    std::string json = "[\n";
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const ListedRow& row = rows[k];
        // JSON has no infinity: an amount that overflowed is null.
        const std::string value = std::isfinite(row.amount) ? row.value : "null";
        json += "{\"index\":" + std::to_string(row.index) + ",\"page\":" + JsonString(row.page) +
                ",\"line\":" + JsonString(row.line) + ",\"label\":" + JsonString(row.label) + ",\"value\":" + value +
                ",\"computed\":" + (row.computed ? "true" : "false") + "}" + (k + 1 < rows.size() ? ",\n" : "\n");
    }
    return json + "]\n";
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

char* WriteShortestAmount(char* at, char* end, double value) {
    if (value == 0) {
        *at++ = '0';
        return at;
    }
    // Amounts in whole cents below 10^13, most of those a return holds,
    // without the general search: up to 15 significant digits name one
    // double each, so when the cents divided by 100 give the amount back,
    // their digits are its shortest text, trailing zeros dropped (and the
    // exponent form taken when that is shorter, as for 100000, "1e+05").
    constexpr double CentsLimit = 1e15;
    const double scaled = value * 100;
    if (scaled > -CentsLimit && scaled < CentsLimit) {
        const auto cents = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        if (static_cast<double>(cents) / 100 == value) {
            const unsigned long long magnitude =
                cents < 0 ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
            unsigned long long whole = magnitude / 100;
            const auto fraction = static_cast<unsigned>(magnitude % 100);
            char digits[24];
            char* first = std::end(digits);
            if (fraction != 0) {
                if (fraction % 10 != 0) *--first = static_cast<char>('0' + fraction % 10);
                *--first = static_cast<char>('0' + fraction / 10);
                *--first = '.';
            }
            int trailingZeros = 0;
            bool significant = fraction != 0;
            do {
                const char digit = static_cast<char>('0' + whole % 10);
                if (digit != '0') significant = true;
                if (!significant) ++trailingZeros;
                *--first = digit;
                whole /= 10;
            } while (whole != 0);
            const int count = static_cast<int>(std::end(digits) - first);
            // With a fraction the plain form is always the shorter; a whole
            // amount's exponent form is "d.ddde+XX", the exponent below 100.
            const int kept = count - trailingZeros;
            if (fraction != 0 || count <= kept + (kept > 1 ? 1 : 0) + 4) {
                if (cents < 0) *at++ = '-';
                return std::copy(first, std::end(digits), at);
            }
        }
    }
    return std::to_chars(at, end, value).ptr;
}

std::string ShortestAmountText(double value) {
    char text[32];
    return std::string(text, WriteShortestAmount(std::begin(text), std::end(text), value));
}

char* WriteCentsAmount(char* at, double value) {
    // Below 10^10, further than 10^-3 of a cent from a half cent, the nearest
    // cent of value × 100 is the one the field shows (as ShownCents argues);
    // a negative amount keeps its sign at no cents, as the field does.
    constexpr double FastBelow = 1e10;
    constexpr double HalfCentMargin = 1e-3;
    if (std::fabs(value) < FastBelow) {
        const double scaled = value * 100;
        const double nearest = std::round(scaled);
        if (std::fabs(std::fabs(scaled - nearest) - 0.5) > HalfCentMargin) {
            auto magnitude = static_cast<unsigned long long>(std::fabs(nearest));
            char digits[24];
            char* first = std::end(digits);
            for (int digit = 0; digit < 2; ++digit, magnitude /= 10) *--first = static_cast<char>('0' + magnitude % 10);
            *--first = '.';
            do {  // a "0" before the point below 1
                *--first = static_cast<char>('0' + magnitude % 10);
                magnitude /= 10;
            } while (magnitude != 0);
            if (value < 0) *at++ = '-';
            return std::copy(first, std::end(digits), at);
        }
    }
    const std::string text = CentsText(value);
    return std::copy(text.begin(), text.end(), at);
}

void AppendAmount(std::string& out, double value, AmountForm form) {
    // Either form of an amount below 10^10 fits in Room; a larger one at
    // the cents can take hundreds of digits, and one that is not finite is
    // its shortest text ("inf") in either form.
    constexpr std::size_t Room = 32;
    constexpr double Fits = 1e10;
    if (form == AmountForm::Cents && !std::isfinite(value)) form = AmountForm::Shortest;
    if (form == AmountForm::Cents && !(std::fabs(value) < Fits)) {
        out += CentsText(value);
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + Room);
    char* const first = out.data() + start;
    char* const end =
        form == AmountForm::Cents ? WriteCentsAmount(first, value) : WriteShortestAmount(first, first + Room, value);
    out.resize(start + static_cast<std::size_t>(end - first));
}

std::string AmountText(double value, AmountForm form) {
    std::string text;
    AppendAmount(text, value, form);
    return text;
}

std::string ReturnListing(const LineCatalogue& catalogue, const LineValues& values, const ListingForm& form) {
    std::vector<ListedRow> rows;
    AddListedRows(rows, catalogue, values, {}, form.amounts);
    switch (form.format) {
    case ShowFormat::Csv: return Csv(rows, false);
    case ShowFormat::Json: return Json(rows);
    case ShowFormat::Table: break;
    }
    return Table(rows, false, form.toTerminal);
}

std::string ReturnListings(const LineCatalogue& catalogue, std::span<const NamedReturn> returns,
                           const ListingForm& form) {
    const ShowFormat format = form.format;
    if (format == ShowFormat::Json) {
        // An object per return, its rows as one return's JSON lists them.
        std::string json = "[\n";
        for (std::size_t k = 0; k < returns.size(); ++k) {
            std::vector<ListedRow> rows;
            AddListedRows(rows, catalogue, returns[k].values, {}, form.amounts);
            std::string lines = Json(rows);
            lines.pop_back();  // the line end after "]"
            json += "{\"file\":" + JsonString(returns[k].file) + ",\"lines\":" + lines + "}" +
                    (k + 1 < returns.size() ? ",\n" : "\n");
        }
        return json + "]\n";
    }
    std::vector<ListedRow> rows;
    for (const NamedReturn& named : returns) AddListedRows(rows, catalogue, named.values, named.file, form.amounts);
    return format == ShowFormat::Csv ? Csv(rows, true) : Table(rows, true, form.toTerminal);
}

std::string VariableListing(const LineCatalogue& catalogue) {
    std::string csv = "index,page,line,label,name,computed\r\n";
    for (int index = 0; index <= catalogue.lineCount && index < LineIdentifierCount; ++index) {
        const LineEntry& entry = catalogue[index];
        csv += std::to_string(index) + "," + CsvField(PageTitleOf(index)) + "," + CsvField(Trimmed(entry.numberText)) +
               "," + CsvField(Trimmed(entry.label)) + "," + std::string(LineIdentifier(index)) + "," +
               (entry.computed ? "true" : "false") + "\r\n";
    }
    return csv;
}

}  // namespace tax1989
