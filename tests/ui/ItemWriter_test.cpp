// The item rules shared by the screen and the printer: room checks, wraps and tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ItemWriter.h"

namespace tax1989 {
namespace {

// Records what an item writer sends: characters, "\n" for a line end, and
// "~" where a character written past column 80 wrapped.
class RecordingWriter : public ItemWriter {
public:
    explicit RecordingWriter(int startColumn = 1) : column_(startColumn) {}
    std::string out;

protected:
    void putCharacter(unsigned char character) override {
        // The wrap waits for the next character, so filling column 80 leaves the column at 81 with
        // no mark yet. From column 1, 85 characters give 80, the mark, then the last five.
        if (column_ > 80) {
            out += '~';
            column_ = 1;
        }
        out += static_cast<char>(character);
        ++column_;
    }
    // Going back to column 1 also drops a pending wrap, so a line end at column 81 adds one
    // newline and no mark.
    void lineEnd() override {
        out += '\n';
        column_ = 1;
    }
    int column() const override { return column_; }

private:
    int column_;
};

TEST(ItemWriter, RoomCheckBeforePlainItems) {
    struct Case {
        const char* name;
        int column;
        void (*write)(ItemWriter&);
        std::string expected;
    };
    // Columns 75 to 80 hold six characters, so ABCDEF fits and ABCDEFG does not. The number 12.5
    // goes out with a blank on each side, also six characters, so from column 76 it needs a new
    // line. The formatted value is eight characters wide and splits after 12, because it gets no
    // check.
    const Case cases[] = {
        {"fits exactly in the columns left", 75, [](ItemWriter& w) { w.writeText("ABCDEF", false); }, "ABCDEF"},
        {"one too long: line end first", 75, [](ItemWriter& w) { w.writeText("ABCDEFG", false); }, "\nABCDEFG"},
        {"column 1 never checks", 1, [](ItemWriter& w) { w.writeText(Cp437View::Ascii(std::string(85, 'x')), false); },
         std::string(80, 'x') + "~xxxxx"},
        {"pending wrap leaves no room", 81, [](ItemWriter& w) { w.writeText("A", false); }, "\nA"},
        {"empty text needs no room", 81, [](ItemWriter& w) { w.writeText("", true); }, "\n"},
        {"number with its blank", 76, [](ItemWriter& w) { w.writeNumber(12.5, false); }, "\n 12.5 "},
        {"number that fits", 75, [](ItemWriter& w) { w.writeNumber(std::int16_t{-3}, true); }, "-3 \n"},
        {"formatted text is not checked", 75, [](ItemWriter& w) { w.writeFormatted("######.##", {12.5}, false); },
         "    12~.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWriter writer(c.column);
        c.write(writer);
        EXPECT_EQ(writer.out, c.expected);
    }
}

TEST(ItemWriter, TabTo) {
    struct Case {
        const char* name;
        int column;
        int target;
        std::string expected;
    };
    // A tab moves by writing blanks: 10 to 14 takes four, and 30 to 4 takes a line end and three.
    // Target 85 ends in column 5, which is 85 less 80.
    const Case cases[] = {
        {"forward", 10, 14, "    "},
        {"already there", 20, 20, ""},
        {"beyond: line end, then from column 1", 30, 4, "\n   "},
        {"pending wrap counts as beyond", 81, 80, "\n" + std::string(79, ' ')},
        {"to column 80 from column 79", 79, 80, " "},
        {"a column past the line stays on the line", 1, 85, "    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWriter writer(c.column);
        writer.tabTo(c.target);
        EXPECT_EQ(writer.out, c.expected);
    }
}

}  // namespace
}  // namespace tax1989
