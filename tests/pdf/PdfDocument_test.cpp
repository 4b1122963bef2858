// The PDF document of printer sheets, read back: every character of code page 437 in its cell.
#include "pdf/PdfDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "model/CodePage437.h"
#include "support/TestProgram.h"
#include "support/TmuxSession.h"

namespace tax1989 {
namespace {

using testing::RunCommand;

// Every printable byte of the code page, 32 a row, each after a blank so
// that a reader cannot run two glyphs together; but the last, 255, a
// no-break space, which a reader takes for a blank.
PrinterPage EveryCharacter() {
    PrinterPage page;
    for (int first = 32; first < 256; first += 32) {
        std::u32string& row = page.rows.emplace_back();
        for (int byte = first; byte < first + 32 && byte < 255; ++byte) {
            row += U' ';
            row += CodePage437CodePoint(static_cast<std::uint8_t>(byte));
        }
        row.erase(0, 1);
    }
    return page;
}

TEST(PdfDocument, EveryCharacterOfTheCodePageIsDrawnFromTheFont) {
    if (RunCommand("command -v pdftotext >/dev/null 2>&1 && echo yes") != "yes\n")
        GTEST_SKIP() << "pdftotext is not installed (tools/debian-packages.txt, group 'test')";
    testing::TemporaryDirectory directory;
    std::string pdf;
    PdfDocument document([&](std::string_view piece) {
        pdf += piece;
        return true;
    });
    const PrinterPage page = EveryCharacter();
    document.addPage(page);
    ASSERT_TRUE(document.finish({.title = "every character", .creator = "test"}));
    std::ofstream("every.pdf", std::ios::binary) << pdf;

    std::string expected;
    for (const std::u32string& row : page.rows) {
        expected += "   ";
        for (const char32_t character : row) expected += Utf8Text(character);
        expected += "\n";
    }
    const std::string text = RunCommand("pdftotext -fixed 7.2 every.pdf -");
    EXPECT_EQ(text.substr(0, text.find_last_not_of("\n\f") + 1) + "\n", expected);
}

TEST(PdfDocument, AWriterThatRefusesStopsTheDocument) {
    int pieces = 0;
    PdfDocument document([&](std::string_view) {
        ++pieces;
        return false;
    });
    for (int k = 0; k < 3; ++k) document.addPage(EveryCharacter());
    EXPECT_FALSE(document.finish({.title = "", .creator = ""}));
    EXPECT_EQ(pieces, 1);
}

}  // namespace
}  // namespace tax1989
