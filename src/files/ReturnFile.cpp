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

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// The bytes of a file one at a time, a piece at a time from the source.
// The file ends at its end or at a Ctrl-Z byte, and, for the reader, at a
// line grown beyond the longest a return file has.
class ByteStream {
public:
    static constexpr int End = -1;

    explicit ByteStream(const ReturnFileSource& next) : next_(next) {}

    int peek() {
        if (ended_) return End;
        while (at_ == piece_.size()) {
            piece_ = next_();
            at_ = 0;
            if (piece_.empty()) {
                ended_ = true;
                return End;
            }
        }
        const auto c = static_cast<unsigned char>(piece_[at_]);
        if (c == EndOfFileByte) {
            ended_ = true;
            return End;
        }
        return c;
    }
    // Steps past the byte peek() gave.
    void advance() {
        lineLength_ = IsLineEnd(static_cast<unsigned char>(piece_[at_])) ? 0 : lineLength_ + 1;
        ++at_;
        if (lineLength_ > LongestReturnFileLine) ended_ = true;
    }
    bool lineTooLong() const { return lineLength_ > LongestReturnFileLine; }

private:
    const ReturnFileSource& next_;
    std::string_view piece_;
    std::size_t at_ = 0;
    std::size_t lineLength_ = 0;
    bool ended_ = false;
};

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

ReturnFileReading ReadReturnFile(const ReturnFileSource& next) {
    ReturnFileReading reading;
    ByteStream bytes(next);
    std::string text;
    const auto tooLong = [&] {
        reading.problem = ReturnFileProblem::LineTooLong;
        return reading;
    };
    for (std::size_t index = 0; index < ReturnFileValueCount; ++index) {
        while (IsBlank(bytes.peek())) bytes.advance();
        if (bytes.lineTooLong()) return tooLong();
        if (bytes.peek() == ByteStream::End) {
            reading.problem = ReturnFileProblem::EndsEarly;
            return reading;
        }
        // The value's text runs up to a blank, a comma or the end of the line.
        text.clear();
        for (int c = bytes.peek(); c != ByteStream::End && !IsBlank(c) && c != ',' && !IsLineEnd(c); c = bytes.peek()) {
            text.push_back(static_cast<char>(c));
            bytes.advance();
        }
        if (bytes.lineTooLong()) return tooLong();
        if (!ReturnFileNumber(text, reading.values[index])) {
            reading.problem = ReturnFileProblem::ValueTooLarge;
            return reading;
        }
        // Nothing after the last value is read.
        if (index + 1 == ReturnFileValueCount) break;
        // Then blanks, and one comma or one line end (CR LF, CR or LF) if there.
        while (IsBlank(bytes.peek())) bytes.advance();
        if (bytes.lineTooLong()) return tooLong();
        const int separator = bytes.peek();
        if (separator == ',' || separator == '\n') {
            bytes.advance();
        } else if (separator == '\r') {
            bytes.advance();
            if (bytes.peek() == '\n') bytes.advance();
        }
    }
    return reading;
}

ReturnFileReading ReadReturnFile(std::string_view bytes) {
    bool given = false;
    return ReadReturnFile([&]() -> std::string_view {
        if (given) return {};
        given = true;
        return bytes;
    });
}

}  // namespace tax1989
