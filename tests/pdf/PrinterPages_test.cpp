// The sheets a line printer makes of a byte stream, and the heading's file name in its own characters.
#include "pdf/PrinterPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CodePage437.h"

namespace tax1989 {
namespace {

// The rows of each sheet in UTF-8, to compare and to show.
std::vector<std::vector<std::string>> Shown(const std::vector<PrinterPage>& pages) {
    std::vector<std::vector<std::string>> shown;
    for (const PrinterPage& page : pages) {
        std::vector<std::string>& rows = shown.emplace_back();
        for (const std::u32string& row : page.rows) {
            std::string text;
            for (const char32_t character : row) text += Utf8Text(character);
            rows.push_back(text);
        }
    }
    return shown;
}

std::string Lines(int count, const std::string& line) {
    std::string text;
    for (int k = 0; k < count; ++k) text += line + "\r\n";
    return text;
}

struct SheetCase {
    std::string name;
    std::string bytes;
    std::vector<std::vector<std::string>> sheets;
};

TEST(PrinterPagesOf, LaysTheStreamOutAsThePrinterDoes) {
    const SheetCase cases[] = {
        {.name = "nothing printed, no sheet", .bytes = "", .sheets = {}},
        {.name = "the feeds before the first page and after the last eject no sheet of the printout",
         .bytes = "\f\r\n \r\nONE\r\n\f\r\nTWO\r\n\f\r\n",
         .sheets = {{"", "", "ONE"}, {"", "TWO"}}},
        {.name = "a sheet left blank between two feeds is a sheet",
         .bytes = "A\r\n\f\r\n\f\r\nB\r\n",
         .sheets = {{"A"}, {}, {"", "B"}}},
        {.name = "without a feed the 67th line starts a new sheet",
         .bytes = Lines(67, "L"),
         .sheets = {std::vector<std::string>(66, "L"), {"L"}}},
        {.name = "66 lines fill one sheet; the next, empty, is none",
         .bytes = Lines(66, "L"),
         .sheets = {std::vector<std::string>(66, "L")}},
        {.name = "a character past column 80 goes on the line below",
         .bytes = std::string(80, 'x') + "yz\r\n",
         .sheets = {{std::string(80, 'x'), "yz"}}},
        {.name = "CR prints over the line: a character wins, a blank prints nothing",
         .bytes = "ABCD\r  x\r\n",
         .sheets = {{"ABxD"}}},
        {.name = "a line feed alone keeps the column; other control bytes print nothing",
         .bytes = "AB\n\x07"
                  "C\x1b\r\n",
         .sheets = {{"AB", "  C"}}},
        {.name = "code page 437: letters, box pieces, the house",
         .bytes = "M\x81ller \xc4\xb3\xda \x7f\r\n",
         .sheets = {{"Müller ─│┌ ⌂"}}},
        {.name = "trailing blanks are no part of a row", .bytes = "A   \r\n   \r\nB\r\n", .sheets = {{"A", "", "B"}}},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(PrinterPagesOf(Cp437View::Bytes(c.bytes))), c.sheets);
    }
}

// A heading as the printout sends it: the name in code page 437, wrapped
// after column 80, then the rest from column 40, on a line of its own when
// the name has passed it.
std::string Heading(const std::string& utf8Name) {
    const std::string name(ToCp437(utf8Name).bytes());
    const std::string rest = "04-15-1990   09:05:07   PAGE  1 \r\n";
    if (name.size() < 39) return name + std::string(39 - name.size(), ' ') + rest;
    const std::string wrapped = name.size() > 80 ? name.substr(0, 80) + "\r\n" + name.substr(80) : name;
    return wrapped + "\r\n" + std::string(39, ' ') + rest;
}

struct NameCase {
    std::string name;
    std::string fileName;
    std::vector<std::string> headingRows;
};

TEST(PrintoutPages, TheHeadingCarriesTheNameInItsOwnCharacters) {
    const std::string rest = std::string(39, ' ') + "04-15-1990   09:05:07   PAGE  1";
    const std::string longName = "/home/" + std::string(70, 'a') + "/Łódź.TAX";
    const NameCase cases[] = {
        {.name = "a name the code page has", .fileName = "SMITH.TAX", .headingRows = {"SMITH.TAX" + rest.substr(9)}},
        {.name = "letters the code page lacks", .fileName = "Łódź.TAX", .headingRows = {"Łódź.TAX" + rest.substr(8)}},
        {.name = "a byte that is not UTF-8 shows as its code page 437 character",
         .fileName = "M\xfcller.TAX",
         .headingRows = {"M\u207Fller.TAX" + rest.substr(10)}},
        {.name = "a control character shows as its code page 437 picture",
         .fileName = "A\x1b"
                     "B.TAX",
         .headingRows = {"A\u2190B.TAX" + rest.substr(7)}},
        {.name = "a name longer than a line, wrapped by the printer",
         .fileName = longName,
         .headingRows = {"/home/" + std::string(70, 'a') + "/Łód", "ź.TAX", rest}},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sheet = "\f\r\n \r\n" + Heading(c.fileName) + " \r\nROWS ?\r\n";
        const auto pages = Shown(PrintoutPages(Cp437View::Bytes(sheet + sheet + "\f\r\n"), c.fileName));
        ASSERT_EQ(pages.size(), 2u);
        for (const std::vector<std::string>& rows : pages) {
            std::vector<std::string> expected{"", ""};
            expected.insert(expected.end(), c.headingRows.begin(), c.headingRows.end());
            expected.insert(expected.end(), {"", "ROWS ?"});
            EXPECT_EQ(rows, expected);
        }
    }
}

TEST(PrintoutPages, ASheetWhoseFirstLineIsNotTheNameIsLeftAsPrinted) {
    const auto pages = Shown(PrintoutPages(Cp437View::Bytes("\f\r\n?\xa2"
                                                            "d?\r\n\f\r\nL?dz ?\xa2"
                                                            "d?\r\n"),
                                           "Łódź"));
    EXPECT_EQ(pages, (std::vector<std::vector<std::string>>{{"", "Łódź"}, {"", "L?dz ?ód?"}}));
}

}  // namespace
}  // namespace tax1989
