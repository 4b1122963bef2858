// Sequential reading of the embedded item list.
#include "model/DataItems.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace tax1989 {

std::string_view DataItemReader::nextText() {
    // The list is part of the program; running past its end is a programming error.
    if (position_ >= items_.size()) throw std::logic_error("item list read past its end");
    return items_[position_++];
}

double DataItemReader::nextNumber() {
    const std::string_view text = nextText();
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        throw std::logic_error("item is not a number: " + std::string(text));
    return value;
}

std::int16_t DataItemReader::nextInteger() {
    const std::string_view text = nextText();
    std::int16_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        throw std::logic_error("item is not an integer: " + std::string(text));
    return value;
}

}  // namespace tax1989
