// The stable name of every catalogue row, for the command line and CSV headers.
#include "model/LineIdentifiers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>

#include "model/AsciiCase.h"
#include "model/LineCatalogue.h"

namespace tax1989 {

namespace {

// An identifier as the program keeps it: a few characters in place, so the
// whole list is made when the program is compiled.
struct Identifier {
    std::array<char, 16> text{};
    std::size_t size = 0;

    constexpr void append(char c) {
        if (size == text.size()) throw "an identifier longer than 16 characters";
        text[size++] = c;
    }
    constexpr void append(std::string_view part) {
        for (const char c : part) append(c);
    }
    constexpr std::string_view view() const { return {text.data(), size}; }
};

constexpr char InIdentifier(char c) {
    if (c == '-') return '_';
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The one rule that names a row. Scripts and CSV headers out there use these
// names, so a name never changes once given (tests/model/line_identifiers.txt
// holds them all): a line on a form page is its page's prefix and its number
// text in lower case, a dash becoming "_" ("f1040_6a_e"); a spacer is
// "spacer_" and its index; the other rows on no page have a name of their own.
constexpr Identifier IdentifierOf(std::size_t index) {
    const LineEntry& row = FormLines[index];
    Identifier name;
    if (row.page != FormPageId::None) {
        name.append(FormPages[static_cast<std::size_t>(row.page)].namePrefix);
        for (const char c : UnpaddedNumber(row.numberText)) name.append(InIdentifier(c));
    } else if (IsSpacer(row)) {
        name.append("spacer_");
        char digits[3] = {static_cast<char>('0' + index / 100), static_cast<char>('0' + index / 10 % 10),
                          static_cast<char>('0' + index % 10)};
        const std::size_t lead = index < 10 ? 2 : index < 100 ? 1 : 0;
        name.append(std::string_view(digits + lead, 3 - lead));
    } else {
        name.append(row.name);
    }
    return name;
}

constexpr std::array<Identifier, LineIdentifierCount> MakeIdentifiers() {
    std::array<Identifier, LineIdentifierCount> names{};
    for (std::size_t index = 0; index < names.size(); ++index) names[index] = IdentifierOf(index);
    return names;
}

constexpr std::array<Identifier, LineIdentifierCount> Identifiers = MakeIdentifiers();

static_assert(LineIdentifierCount == CatalogueRows);

// Each name is lower-case letters, digits and "_", does not begin with a
// digit (so it never reads as an index) and is given to one row only.
constexpr bool IdentifiersAreNamesOfOneRow() {
    std::array<std::string_view, LineIdentifierCount> names{};
    for (std::size_t index = 0; index < Identifiers.size(); ++index) {
        const std::string_view name = Identifiers[index].view();
        if (name.empty() || (name.front() >= '0' && name.front() <= '9')) return false;
        for (const char c : name)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
        names[index] = name;
    }
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) == names.end();
}
static_assert(IdentifiersAreNamesOfOneRow());

}  // namespace

std::string_view LineIdentifier(int index) { return Identifiers[static_cast<std::size_t>(index)].view(); }

std::optional<int> LineIndexNamed(std::string_view text) {
    if (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        int index = -1;
        const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), index);
        if (read.ptr != text.data() + text.size() || read.ec != std::errc() || index >= LineIdentifierCount)
            return std::nullopt;
        return index;
    }
    const auto found = std::find_if(Identifiers.begin(), Identifiers.end(),
                                    [&](const Identifier& name) { return SameIgnoringCase(name.view(), text); });
    if (found == Identifiers.end()) return std::nullopt;
    return static_cast<int>(found - Identifiers.begin());
}

}  // namespace tax1989
