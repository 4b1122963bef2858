// The item rules common to the screen and the printer: room checks, blanks after numbers, tabs.
#include "ui/ItemWriter.h"

#include "model/NumberText.h"

namespace tax1989 {
namespace {

// Screen rows and printer lines alike are 80 characters wide.
constexpr int LineWidth = 80;

}  // namespace

void ItemWriter::writeItem(std::string_view text) {
    const int room = LineWidth - column() + 1;
    if (column() != 1 && static_cast<int>(text.size()) > room) lineEnd();
    putCharacters(text);
}

void ItemWriter::putCharacters(std::string_view characters) {
    for (char c : characters) putCharacter(static_cast<unsigned char>(c));
}

void ItemWriter::writeText(std::string_view text, bool endLine) {
    writeItem(text);
    if (endLine) lineEnd();
}

void ItemWriter::writeNumber(double value, bool endLine) {
    writeItem(PlainNumberText(value) + " ");
    if (endLine) lineEnd();
}

void ItemWriter::writeNumber(std::int16_t value, bool endLine) {
    writeItem(PlainNumberText(value) + " ");
    if (endLine) lineEnd();
}

void ItemWriter::writeFormatted(std::string_view pattern, std::span<const TemplateItem> items, bool endLine) {
    writeLaidOut(FormatTemplate(pattern, items), endLine);
}

void ItemWriter::writeFormatted(const TemplateLayout& layout, std::initializer_list<TemplateItem> items,
                                bool endLine) {
    putLaidOut(layout, std::span<const TemplateItem>(items.begin(), items.size()));
    if (endLine) lineEnd();
}

void ItemWriter::putLaidOut(const TemplateLayout& layout, std::span<const TemplateItem> items) {
    laidOut_.clear();
    layout.append(laidOut_, items);
    putCharacters(laidOut_);
}

void ItemWriter::writeLaidOut(std::string_view laidOut, bool endLine) {
    putCharacters(laidOut);
    if (endLine) lineEnd();
}

void ItemWriter::tabTo(int target) {
    // A column beyond the line could never be reached; keep it on the line.
    if (target < 1) target = 1;
    if (target > LineWidth) target = (target - 1) % LineWidth + 1;
    if (column() > target) lineEnd();
    // Blanks up to the target never reach the wrap, so they go as one run.
    constexpr std::string_view Blanks = "                                                                                ";
    static_assert(Blanks.size() == LineWidth);
    if (column() < target) putCharacters(Blanks.substr(0, static_cast<std::size_t>(target - column())));
}

}  // namespace tax1989
