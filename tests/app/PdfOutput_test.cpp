// print --pdf and variables --pdf on the real binary, read back with the poppler and qpdf tools.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/GoldenFile.h"
#include "files/PrintingFixture.h"
#include "files/ReturnFile.h"
#include "model/CodePage437.h"
#include "support/Files.h"
#include "support/RealBinary.h"
#include "support/TestProgram.h"
#include "support/TmuxSession.h"

namespace tax1989 {
namespace {

using testing::FileBytes;
using testing::WriteFile;

namespace fs = std::filesystem;
using testing::RunCommand;
using testing::ShellQuote;

bool ReadersInstalled() {
    return RunCommand("command -v pdfinfo pdftotext pdffonts qpdf >/dev/null 2>&1 && echo yes") == "yes\n";
}

using Outcome = testing::BinaryRun;
using testing::RunBinary;

// A tool's output and exit status.
struct Tool {
    int status = -1;
    std::string out;
};
Tool RunTool(const std::string& command) {
    const std::string out = RunCommand(command + " 2>&1; echo \"|$?\"");
    const std::size_t bar = out.rfind('|');
    return {.status = std::stoi(out.substr(bar + 1)), .out = out.substr(0, bar)};
}

std::vector<std::string> SplitOn(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// A page's lines without trailing blanks, the blank lines above the first
// text and below the last left out: what a reader of the page sees.
std::vector<std::string> Trimmed(std::vector<std::string> lines) {
    for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
    return lines;
}

// The sheets of a printout: the text between its form feeds, in UTF-8,
// date and time masked.
std::vector<std::vector<std::string>> PrinterSheets(const std::string& printed) {
    std::string text;
    for (const char byte : testing::MaskDateAndTime(printed))
        text += byte == '\f' || byte == '\r' || byte == '\n'
                    ? std::string(1, byte)
                    : std::string(CodePage437Glyph(static_cast<std::uint8_t>(byte)));
    std::vector<std::string> sheets = SplitOn(text, "\f");
    std::vector<std::vector<std::string>> pages;
    for (std::size_t k = 1; k + 1 < sheets.size(); ++k) pages.push_back(Trimmed(SplitOn(sheets[k], "\r\n")));
    return pages;
}

// The text of each PDF page at the printer's pitch: the columns counted
// from the page's edge, where three cells of margin stand before column 1.
constexpr std::size_t MarginCells = 3;
std::vector<std::vector<std::string>> PdfPages(const std::string& pdf) {
    const std::string text = testing::MaskDateAndTime(RunCommand("pdftotext -fixed 7.2 " + ShellQuote(pdf) + " -"));
    std::vector<std::string> pages = SplitOn(text, "\f");
    pages.pop_back();  // after the last page's feed
    std::vector<std::vector<std::string>> shown;
    for (const std::string& page : pages) {
        std::vector<std::string> lines = SplitOn(page, "\n");
        for (std::string& line : lines) {
            if (line.empty()) continue;
            EXPECT_EQ(line.substr(0, MarginCells), std::string(MarginCells, ' ')) << line;
            line.erase(0, MarginCells);
        }
        shown.push_back(Trimmed(lines));
    }
    return shown;
}

std::string PdfInfo(const std::string& pdf, const std::string& field) {
    for (const std::string& line : SplitOn(RunCommand("pdfinfo " + ShellQuote(pdf) + " 2>&1"), "\n"))
        if (line.starts_with(field + ":")) {
            const std::size_t value = line.find_first_not_of(' ', field.size() + 1);
            return value == std::string::npos ? "" : line.substr(value);
        }
    return "(no " + field + ")";
}

void SaveWorkedReturn(const fs::path& path) {
    LineValues values{};
    testing::FillWorkedReturn(values);
    WriteFile(path, ReturnFileText(values));
}

struct PdfRun : ::testing::Test {
    void SetUp() override {
        if (!ReadersInstalled())
            GTEST_SKIP()
                << "pdfinfo, pdftotext, pdffonts or qpdf is not installed (tools/debian-packages.txt, group 'test')";
    }
    testing::TemporaryDirectory directory;
};

// Every return of the corpus: nine pages, each with the text of the same
// printer sheet, in a document that the readers find sound.
TEST_F(PdfRun, EachSheetOfThePrintoutIsAPageWithItsText) {
    const fs::path corpus = fs::path(TAX1989_SOURCE_DIR) / "tests" / "return_files";
    int fixtures = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++fixtures;
        fs::copy_file(entry.path(), name);
        const Outcome pdf = RunBinary({"print", name, "--pdf"}, "out.pdf");
        ASSERT_EQ(pdf.status, 0) << pdf.err;
        EXPECT_EQ(pdf.err, "");
        ASSERT_EQ(RunBinary({"print", name}, "out.prn").status, 0);

        const Tool info = RunTool("pdfinfo out.pdf");
        EXPECT_EQ(info.status, 0);
        EXPECT_EQ(info.out.find("Error"), std::string::npos) << info.out;
        EXPECT_EQ(PdfInfo("out.pdf", "Pages"), "9");
        EXPECT_EQ(PdfInfo("out.pdf", "Page size"), "612 x 792 pts (letter)");
        const Tool check = RunTool("qpdf --check out.pdf");
        EXPECT_EQ(check.status, 0) << check.out;

        const auto sheets = PrinterSheets(FileBytes("out.prn"));
        const auto pages = PdfPages("out.pdf");
        ASSERT_EQ(sheets.size(), 9u);
        ASSERT_EQ(pages.size(), sheets.size());
        for (std::size_t k = 0; k < pages.size(); ++k) EXPECT_EQ(pages[k], sheets[k]) << "page " << k + 1;
    }
    EXPECT_GT(fixtures, 0);
}

// The font is in the document, and the document says what it holds and
// what made it.
TEST_F(PdfRun, TheDocumentEmbedsItsFontAndNamesItsFiles) {
    SaveWorkedReturn("SMITH.TAX");
    SaveWorkedReturn("JONES.TAX");
    ASSERT_EQ(RunBinary({"print", "SMITH", "JONES.TAX", "--pdf"}, "out.pdf").status, 0);
    EXPECT_EQ(PdfInfo("out.pdf", "Title"), "SMITH.TAX, JONES.TAX");
    EXPECT_EQ(PdfInfo("out.pdf", "Creator"), "tax1989 " TAX1989_VERSION);

    // name, type (one word or two), encoding, then emb, sub, uni, object, ID.
    const std::vector<std::string> lines = SplitOn(RunCommand("pdffonts out.pdf"), "\n");
    int fonts = 0;
    for (std::size_t k = 2; k < lines.size(); ++k) {
        if (lines[k].empty()) continue;
        std::vector<std::string> fields;
        for (const std::string& field : SplitOn(lines[k], " "))
            if (!field.empty()) fields.push_back(field);
        ASSERT_GE(fields.size(), 7u) << lines[k];
        ++fonts;
        EXPECT_EQ(fields[fields.size() - 5], "yes") << "not embedded: " << lines[k];
        EXPECT_EQ(fields[fields.size() - 3], "yes") << "no map to Unicode: " << lines[k];
    }
    EXPECT_EQ(fonts, 1);
}

// The heading carries the name as typed, where the printer's stream has '?'
// for what code page 437 lacks; only what the font lacks too stays '?'.
TEST_F(PdfRun, AFileNameInUtf8ComesOutInItsOwnCharacters) {
    struct Case {
        std::string file;
        std::string printed;
        std::string shown;
    };
    const Case cases[] = {
        {.file = "Müller.TAX", .printed = "Müller.TAX", .shown = "Müller.TAX"},
        {.file = "Łódź.TAX", .printed = "?ód?.TAX", .shown = "Łódź.TAX"},
        {.file = "Ωmega ≥ 1.TAX", .printed = "Ωmega ≥ 1.TAX", .shown = "Ωmega ≥ 1.TAX"},
        {.file = "税金.TAX", .printed = "??.TAX", .shown = "??.TAX"},
        // Not UTF-8 (Latin-1 ü, a DOS name's ü): each byte as its code page
        // 437 character, in the headings and the title alike.
        {.file = "M\xfcller.TAX", .printed = "M?ller.TAX", .shown = "M\u207Fller.TAX"},
        {.file = "M\x81ller.TAX", .printed = "M?ller.TAX", .shown = "M\u00FCller.TAX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SaveWorkedReturn(c.file);
        ASSERT_EQ(RunBinary({"print", c.file, "--pdf"}, "out.pdf").status, 0);
        ASSERT_EQ(RunBinary({"print", c.file}, "out.prn").status, 0);
        EXPECT_EQ(PdfInfo("out.pdf", "Title"), c.shown == "??.TAX" ? c.file : c.shown);
        const auto sheets = PrinterSheets(FileBytes("out.prn"));
        const auto pages = PdfPages("out.pdf");
        ASSERT_EQ(pages.size(), 9u);
        for (std::size_t k = 0; k < pages.size(); ++k) {
            ASSERT_FALSE(pages[k].empty());
            EXPECT_TRUE(sheets[k].front().starts_with(c.printed + " ")) << sheets[k].front();
            std::string heading = sheets[k].front();
            heading.replace(0, c.printed.size(), c.shown);
            EXPECT_EQ(pages[k].front(), heading);
        }
    }
}

// Without a font that draws the code page (here no font at all), no
// document: the failure named, nothing written.
TEST_F(PdfRun, NoFontMeansNoDocument) {
    SaveWorkedReturn("SMITH.TAX");
    WriteFile("empty.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    const std::string status = RunCommand("FONTCONFIG_FILE=\"$PWD/empty.conf\" " + ShellQuote(TAX1989_BINARY) +
                                          " print SMITH --pdf > out.pdf 2> .err; echo $?");
    EXPECT_EQ(status, "1\n");
    EXPECT_EQ(FileBytes(".err"), "tax1989: no font for the PDF: \"DejaVu Sans Mono\" is not installed\n");
    EXPECT_EQ(FileBytes("out.pdf"), "");
}

// With the qpdf library the document's small objects are packed into
// object streams; without it (an empty file by its name, found first) the
// document is cairo's own, as sound and with the same text.
TEST_F(PdfRun, TheDocumentIsPackedWhereTheQpdfLibraryIsAndSoundWithout) {
    SaveWorkedReturn("SMITH.TAX");
    ASSERT_EQ(RunBinary({"print", "SMITH", "--pdf"}, "packed.pdf").status, 0);
    WriteFile("libqpdf.so.29", "");
    const std::string status = RunCommand("LD_LIBRARY_PATH=\"$PWD\" " + ShellQuote(TAX1989_BINARY) +
                                          " print SMITH --pdf < /dev/null > plain.pdf 2> .err; echo $?");
    EXPECT_EQ(status, "0\n");
    EXPECT_EQ(FileBytes(".err"), "");
    if (FileBytes("packed.pdf").find("/ObjStm") == std::string::npos) GTEST_SKIP() << "libqpdf is not installed";
    EXPECT_EQ(FileBytes("plain.pdf").find("/ObjStm"), std::string::npos);
    EXPECT_LT(FileBytes("packed.pdf").size(), FileBytes("plain.pdf").size());
    for (const char* pdf : {"packed.pdf", "plain.pdf"}) {
        SCOPED_TRACE(pdf);
        const Tool check = RunTool(std::string("qpdf --check ") + pdf);
        EXPECT_EQ(check.status, 0) << check.out;
        EXPECT_EQ(PdfInfo(pdf, "Title"), "SMITH.TAX");
    }
    EXPECT_EQ(PdfPages("packed.pdf"), PdfPages("plain.pdf"));
}

// print A NOSUCH B: the pages of A, then those of B, each numbered 1 to 9;
// nothing of the file that fails, which is reported.
TEST_F(PdfRun, SeveralFilesArePagesInTurn) {
    SaveWorkedReturn("A.TAX");
    SaveWorkedReturn("B.TAX");
    const Outcome run = RunBinary({"print", "A", "NOSUCH", "B", "--pdf"}, "out.pdf");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tax1989: NOSUCH.TAX: no such file\n");
    EXPECT_EQ(PdfInfo("out.pdf", "Title"), "A.TAX, B.TAX");
    const auto pages = PdfPages("out.pdf");
    ASSERT_EQ(pages.size(), 18u);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const std::string file = k < 9 ? "A.TAX" : "B.TAX";
        const std::string heading =
            file + std::string(39 - file.size(), ' ') + "MM-DD-YYYY   HH:MM:SS   PAGE  " + std::to_string(k % 9 + 1);
        EXPECT_EQ(pages[k].front(), heading) << "page " << k + 1;
    }

    // Nothing loads: no document at all.
    const Outcome none = RunBinary({"print", "NOSUCH", "--pdf"}, "none.pdf");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "tax1989: NOSUCH.TAX: no such file\n");
    EXPECT_EQ(FileBytes("none.pdf"), "");
}

// The variable list has no form feed: its 256 lines fill sheets of 66.
TEST_F(PdfRun, TheVariableListFillsSheetsOfTheFullLength) {
    ASSERT_EQ(RunBinary({"variables", "--pdf"}, "out.pdf").status, 0);
    ASSERT_EQ(RunBinary({"variables"}, "out.prn").status, 0);
    EXPECT_EQ(PdfInfo("out.pdf", "Title"), "Variable list");
    EXPECT_EQ(RunTool("qpdf --check out.pdf").status, 0);
    std::vector<std::string> lines = SplitOn(FileBytes("out.prn"), "\r\n");
    ASSERT_EQ(lines.size(), 257u);
    lines.pop_back();
    const auto pages = PdfPages("out.pdf");
    ASSERT_EQ(pages.size(), 4u);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const auto first = lines.begin() + static_cast<std::ptrdiff_t>(66 * k);
        EXPECT_EQ(pages[k], Trimmed({first, k < 3 ? first + 66 : lines.end()})) << "page " << k + 1;
    }
}

TEST_F(PdfRun, StandardOutputMustTakeTheDocument) {
    SaveWorkedReturn("SMITH.TAX");
    const std::string closed = RunCommand(ShellQuote(TAX1989_BINARY) + " print SMITH --pdf >&- 2> .err; echo $?");
    EXPECT_EQ(closed, "1\n");
    EXPECT_EQ(FileBytes(".err"), "tax1989: standard output: Bad file descriptor\n");

    if (!testing::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"print", "SMITH", "--pdf"}, std::vector<std::string>{"variables", "--pdf"}}) {
        SCOPED_TRACE(arguments.front());
        testing::TmuxSession session(TAX1989_BINARY, "xterm-256color", directory.path(), 80, 25, arguments);
        EXPECT_TRUE(session.waitForText("tax1989: a PDF is not written to a terminal; redirect it to a file"))
            << session.capture();
        EXPECT_EQ(session.waitForExit(), 2);
    }
}

}  // namespace
}  // namespace tax1989
