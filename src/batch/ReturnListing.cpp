// The show command's three forms of one list of rows.
#include "batch/ReturnListing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

#include "model/LineIdentifiers.h"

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
                   std::string_view file) {
    for (int index = 0; index <= catalogue.lineCount; ++index) {
        const LineEntry& entry = catalogue[index];
        const double amount = values[static_cast<std::size_t>(index)];
        rows.push_back({.file = file,
                        .index = index,
                        .page = PageTitleOf(index),
                        .line = Trimmed(entry.numberText),
                        .label = Trimmed(entry.label),
                        .value = ShortestAmountText(amount),
                        .amount = amount,
                        .computed = entry.computed != 0});
    }
}

std::string Padded(std::string_view text, std::size_t width, bool right) {
    const std::string fill(width > text.size() ? width - text.size() : 0, ' ');
    return right ? fill + std::string(text) : std::string(text) + fill;
}

std::string Table(const std::vector<ListedRow>& rows, bool withFile) {
    struct Column {
        std::string_view heading;
        bool right;
        std::size_t width;
    };
    std::vector<Column> columns = {{"INDEX", true, 0},  {"PAGE", false, 0}, {"LINE", true, 0},
                                   {"LABEL", false, 0}, {"VALUE", true, 0}, {"COMPUTED", false, 0}};
    if (withFile) columns.insert(columns.begin(), {"FILE", false, 0});
    const auto cells = [withFile](const ListedRow& row) {
        std::vector<std::string> texts{
            std::to_string(row.index),  std::string(row.page), row.line, row.label, row.value,
            row.computed ? "yes" : "no"};
        if (withFile) texts.insert(texts.begin(), std::string(row.file));
        return texts;
    };
    for (Column& column : columns) column.width = column.heading.size();
    for (const ListedRow& row : rows) {
        const std::vector<std::string> texts = cells(row);
        for (std::size_t c = 0; c < texts.size(); ++c) columns[c].width = std::max(columns[c].width, texts[c].size());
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

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            json += escape;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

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

std::string ReturnListing(const LineCatalogue& catalogue, const LineValues& values, ShowFormat format) {
    std::vector<ListedRow> rows;
    AddListedRows(rows, catalogue, values, {});
    switch (format) {
    case ShowFormat::Csv: return Csv(rows, false);
    case ShowFormat::Json: return Json(rows);
    case ShowFormat::Table: break;
    }
    return Table(rows, false);
}

std::string ReturnListings(const LineCatalogue& catalogue, std::span<const NamedReturn> returns, ShowFormat format) {
    if (format == ShowFormat::Json) {
        // An object per return, its rows as one return's JSON lists them.
        std::string json = "[\n";
        for (std::size_t k = 0; k < returns.size(); ++k) {
            std::vector<ListedRow> rows;
            AddListedRows(rows, catalogue, returns[k].values, {});
            std::string lines = Json(rows);
            lines.pop_back();  // the line end after "]"
            json += "{\"file\":" + JsonString(returns[k].file) + ",\"lines\":" + lines + "}" +
                    (k + 1 < returns.size() ? ",\n" : "\n");
        }
        return json + "]\n";
    }
    std::vector<ListedRow> rows;
    for (const NamedReturn& named : returns) AddListedRows(rows, catalogue, named.values, named.file);
    return format == ShowFormat::Csv ? Csv(rows, true) : Table(rows, true);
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
