// Writing and reading the return file format.
#include "files/ReturnFile.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "model/NumberText.h"
#include "model/DecimalReader.h"

namespace tax1989 {

namespace {

constexpr char EndOfFileByte = 26;  // Ctrl-Z: nothing after it is part of the file

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string ReturnFileText(const LineValues& values) {
    std::string text;
    for (std::size_t index = 0; index < ReturnFileValueCount; ++index) {
        text += PlainNumberText(values[index]);
        text += " \r\n";
    }
    return text;
}

bool ReturnFileNumber(std::string_view text, double& value) {
    const DecimalNumber number = ReadDecimalNumber(text);
    value = number.value;
    return !number.tooLarge;
}

ReturnFileReading ReadReturnFile(std::string_view bytes) {
    if (const std::size_t end = bytes.find(EndOfFileByte); end != std::string_view::npos) bytes = bytes.substr(0, end);
    ReturnFileReading reading;
    std::size_t at = 0;
    const std::size_t size = bytes.size();
    for (double& value : reading.values) {
        while (at < size && IsBlank(bytes[at])) ++at;
        if (at == size) {
            reading.problem = ReturnFileProblem::EndsEarly;
            return reading;
        }
        // The value's text runs up to a blank, a comma or the end of the line.
        const std::size_t start = at;
        while (at < size && !IsBlank(bytes[at]) && bytes[at] != ',' && !IsLineEnd(bytes[at])) ++at;
        if (!ReturnFileNumber(bytes.substr(start, at - start), value)) {
            reading.problem = ReturnFileProblem::ValueTooLarge;
            return reading;
        }
        // Then blanks, and one comma or one line end (CR LF, CR or LF) if there.
        while (at < size && IsBlank(bytes[at])) ++at;
        if (at == size) continue;
        if (bytes[at] == ',' || bytes[at] == '\n') {
            ++at;
        } else if (bytes[at] == '\r') {
            ++at;
            if (at < size && bytes[at] == '\n') ++at;
        }
    }
    return reading;
}

}  // namespace tax1989
