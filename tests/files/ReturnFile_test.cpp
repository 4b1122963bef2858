// The return file format: exact bytes written, the corpus of files that must load, lenient values and short files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "support/Files.h"
#include "files/ReturnFile.h"
#include "model/LineNames.h"
#include "model/NumberText.h"

namespace tax1989 {
namespace {

using testing::FileBytes;

// The golden files of the writing tests lie in this folder beside the other samples, and two tests
// walk the whole folder. A file added here must therefore load without a problem and must read the
// same when it is cut into pieces.
const std::filesystem::path Corpus = std::filesystem::path(TAX1989_SOURCE_DIR) / "tests" / "return_files";

// The text of count lines, each the same line, CR LF ended.
std::string Lines(int count, const std::string& line = " 0 ") {
    // With the default line each entry is 5 bytes: blank, 0, blank, CR, LF. A count of 0 gives an
    // empty text.
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\r\n";
    return text;
}

void ExpectMatchesGolden(const std::string& actual, const std::string& name) {
    const std::filesystem::path golden = Corpus / name;
    // Compared as a bool, so a mismatch shows the message below and not the two contents.
    EXPECT_TRUE(actual == FileBytes(golden))
        << "the written bytes differ from " << golden
        << ". If the new bytes are right, write them to that file (the test's ReturnFileText output).";
}

TEST(ReturnFileText, FreshReturnIs256ZeroLines) {
    const LineValues fresh{};
    const std::string text = ReturnFileText(fresh);
    EXPECT_EQ(text, Lines(256));
    ExpectMatchesGolden(text, "fresh_return.TAX");
}

TEST(ReturnFileText, FilingStatusAndWagesExample) {
    LineValues values{};
    values[Form1040::FilingStatusCode] = 2;
    values[Form1040::Line7] = 500;
    const std::string text = ReturnFileText(values);
    // A value's index is its place in the file: FilingStatusCode has index 1 and lands on the
    // second line, Line7 has index 3 and lands on the fourth.
    const std::string firstFive = " 0 \r\n 2 \r\n 0 \r\n 500 \r\n 0 \r\n";
    EXPECT_EQ(text.substr(0, firstFive.size()), firstFive);
    ExpectMatchesGolden(text, "filing_status_2_wages_500.TAX");
}

TEST(ReturnFileText, SignsFractionsAndExponents) {
    LineValues values{};
    values[OffPage::AgeCount] = 1;
    values[Form1040::FilingStatusCode] = 2;
    values[Form1040::Line7] = 32500.5;
    values[ScheduleC::Line1] = -1234.56;
    values[ScheduleC::Line2] = 0.25;
    values[ScheduleC::Line3] = -0.05;
    values[ScheduleDPage2::Line36] = 1e16;
    values[ScheduleDPage2::Line40] = 1.5e-16;
    values[ScheduleDPage2::Line41] = 1234567890123456.0;
    values[OffPage::EndRow] = 7;
    // CorpusLoads reads this same golden file and expects -1234.56, -0.05, 1e16, 1.5e-16 and 7
    // from it, so changing one of those amounts means a new golden file and a changed row there.
    ExpectMatchesGolden(ReturnFileText(values), "mixed_amounts.TAX");
}

// Every file of the corpus loads; a few of its values show how each was read.
TEST(ReadReturnFile, CorpusLoads) {
    // Counted because a loop over an empty folder would check nothing and still pass.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        const ReturnFileReading reading = ReadReturnFile(FileBytes(entry.path()));
        EXPECT_EQ(reading.problem, ReturnFileProblem::None);
        ++files;
    }
    EXPECT_GT(files, 0) << "no corpus at " << Corpus;

    struct Case {
        const char* file;
        int index;
        double expected;
    };
    namespace F = Form1040;
    // Values are compared exactly, so the conversion has to give the double nearest to the text.
    // For example -7E-1 worked out as 7 * 0.1 would come to 0.7000000000000001 in size and fail
    // against -0.7.
    const Case cases[] = {
        {"filing_status_2_wages_500.TAX", F::FilingStatusCode, 2},
        {"filing_status_2_wages_500.TAX", F::Line7, 500},
        {"lf_line_ends.TAX", F::Line7, 500},
        {"lf_line_ends.TAX", OffPage::EndRow, 0},
        {"cr_line_ends.TAX", F::FilingStatusCode, 2},
        {"cr_line_ends.TAX", F::Line7, 500},
        {"300_lines.TAX", F::Line7, 500},
        {"300_lines.TAX", OffPage::EndRow, 0},  // the 99s after line 256 are never read
        {"ctrl_z_after_last_value.TAX", OffPage::EndRow, 0},
        {"mixed_amounts.TAX", ScheduleC::Line1, -1234.56},
        {"mixed_amounts.TAX", ScheduleC::Line3, -0.05},
        {"mixed_amounts.TAX", ScheduleDPage2::Line36, 1e16},
        {"mixed_amounts.TAX", ScheduleDPage2::Line40, 1.5e-16},
        {"mixed_amounts.TAX", OffPage::EndRow, 7},
        {"edited_by_hand.TAX", F::FilingStatusCode, 2},  // tabs around the value
        {"edited_by_hand.TAX", F::Line7, 500},  // 5d2
        {"edited_by_hand.TAX", F::Line8A, 12},  // 12AB
        {"edited_by_hand.TAX", F::Line8B, 0},  // a word
        {"edited_by_hand.TAX", F::Line9, 0},  // an empty line
        {"edited_by_hand.TAX", F::Line10, 150},  // 1.5D+02
        {"edited_by_hand.TAX", F::Line11, 25},  // 2.5e1 between blanks
        {"edited_by_hand.TAX", F::Line12, -0.7},  // -7E-1
        {"edited_by_hand.TAX", F::Line13, 3},  // +3
        {"comma_separated.TAX", OffPage::AgeCount, 1},
        {"comma_separated.TAX", F::FilingStatusCode, 2},
        {"comma_separated.TAX", F::Line7, 500},
    };
    for (const Case& c : cases) {
        const ReturnFileReading reading = ReadReturnFile(FileBytes(Corpus / c.file));
        EXPECT_EQ(reading.values[static_cast<std::size_t>(c.index)], c.expected) << c.file << " index " << c.index;
    }
}

// The number at the start of the text counts and whatever follows it is dropped; a text that
// starts with no number is 0. Each row here is a success, also the words and the empty text: the
// false result is for amounts that are too large, as the next test shows.
TEST(ReturnFileNumber, LenientConversion) {
    struct Case {
        const char* text;
        double expected;
    };
    // Plain strtod would not pass this table: it reads inf, nan and 0x10 as numbers and does not
    // know D as an exponent letter. In 12.34.56 the second point ends the number. The rows with
    // long runs of zeros check that leading zeros do not use up the digits that are kept, and that
    // a tiny fraction with a large exponent still comes to 1.
    const Case cases[] = {
        {"500", 500},
        {"12AB", 12},
        {"ABC", 0},
        {"", 0},
        {"1.5D+02", 150},
        {"1.5d+02", 150},
        {"1.5E+02", 150},
        {"2.5e1", 25},
        {"-7E-1", -0.7},
        {"+3", 3},
        {".5", 0.5},
        {"-.05", -0.05},
        {"5.", 5},
        {"12.34.56", 12.34},
        {"1E", 1},  // an exponent letter without digits adds nothing
        {"1E+", 1},
        {"1E5X", 1e5},
        {"-", 0},
        {".", 0},
        {"E5", 0},
        {"inf", 0},
        {"nan", 0},
        {"0x10", 0},
        {"1D-400", 0},  // too small for an amount
        {"0E999999999999999999", 0},
        {"1D+308", 1e308},
        {"1.7976931348623157D+308", std::numeric_limits<double>::max()},
        {"0.0000000000000000000000000000001D+31", 1},
        {"000000000000000000000000000000012", 12},
    };
    for (const Case& c : cases) {
        // No row expects -99, so a conversion that returns true without setting the value fails,
        // even where 0 is expected.
        double value = -99;
        EXPECT_TRUE(ReturnFileNumber(c.text, value)) << "text '" << c.text << "'";
        EXPECT_EQ(value, c.expected) << "text '" << c.text << "'";
    }
    double zero = -99;
    ASSERT_TRUE(ReturnFileNumber("-0", zero));
    // The sign bit is tested because -0.0 == 0.0 holds, so an equality check could not tell the
    // two apart.
    EXPECT_FALSE(std::signbit(zero)) << "an amount is never a negative zero";
}

// The limit is fine: 1.7976931348623157D+308 above is the largest double and is accepted, while
// 1.7976931348623161D+308 is refused. The sign makes no difference, and neither does reaching the
// size by digits alone, as the 1 with 400 zeros does.
TEST(ReturnFileNumber, TooLargeForAnAmount) {
    const std::string hundreds = "1" + std::string(400, '0');
    // The c_str() call gives the last entry the same type as the literals; a braced list of mixed
    // types would not compile in this loop.
    for (const std::string text :
         {"1D+400", "-1D+400", "1.8D+308", "1.7976931348623161D+308", "1E99999999999999999999", hundreds.c_str()}) {
        double value = 0;
        EXPECT_FALSE(ReturnFileNumber(text, value)) << "text '" << text << "'";
    }
}

TEST(ReadReturnFile, ShortAndOverflowingFiles) {
    struct Case {
        const char* name;
        std::string bytes;
        ReturnFileProblem expected;
    };
    const std::string full = Lines(256);
    std::string largeValue = full;
    largeValue.replace(Lines(100).size(), 3, " 1D+400 ");
    // A line end completes a value even when the line is empty, but blanks alone do not, so 255
    // lines and blanks end early while an empty 256th line loads. Ctrl-Z ends the file wherever it
    // stands. The length limit counts the whole line, blanks included: in the row with the comma
    // neither half is too long by itself. Once the 256th value is complete, nothing behind it
    // matters. The literal with \x1a is split because the 2 after it would otherwise join the hex
    // escape.
    const Case cases[] = {
        {"empty file", "", ReturnFileProblem::EndsEarly},
        {"255 lines", Lines(255), ReturnFileProblem::EndsEarly},
        {"255 lines and blanks", Lines(255) + "   ", ReturnFileProblem::EndsEarly},
        {"Ctrl-Z in place of the last line", Lines(255) + "\x1a" + Lines(1, " 5 "), ReturnFileProblem::EndsEarly},
        {"Ctrl-Z in the first value",
         " 1\x1a"
         "2 \r\n" +
             Lines(255),
         ReturnFileProblem::EndsEarly},
        {"a value too large on line 101", largeValue, ReturnFileProblem::ValueTooLarge},
        {"256 lines", full, ReturnFileProblem::None},
        {"last line without its line end", Lines(255) + " 0 ", ReturnFileProblem::None},
        {"an empty 256th line", Lines(255) + "\r\n", ReturnFileProblem::None},
        {"a value of 1 MiB of zeros", std::string(LongestReturnFileLine, '0') + "\r\n" + Lines(255),
         ReturnFileProblem::None},
        {"a value of 1 MiB and one byte", std::string(LongestReturnFileLine + 1, '0') + "\r\n" + Lines(255),
         ReturnFileProblem::LineTooLong},
        {"1 MiB and one byte of blanks before a value",
         Lines(9) + std::string(LongestReturnFileLine + 1, ' ') + "5" + Lines(247), ReturnFileProblem::LineTooLong},
        {"a long line of values and blanks",
         Lines(1,
               std::string(LongestReturnFileLine / 2, ' ') + "1," + std::string(LongestReturnFileLine / 2, ' ') + "2") +
             Lines(254),
         ReturnFileProblem::LineTooLong},
        {"zero bytes", std::string(LongestReturnFileLine + 1, '\0'), ReturnFileProblem::LineTooLong},
        {"a long line after the last value", Lines(256) + std::string(2 * LongestReturnFileLine, 'x'),
         ReturnFileProblem::None},
        {"blanks after the last value", Lines(255) + " 1" + std::string(2 * LongestReturnFileLine, ' '),
         ReturnFileProblem::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadReturnFile(c.bytes).problem, c.expected) << c.name;
    }
}

// A file read as a stream gives what its whole bytes give, however it is cut
// into pieces, and asks for no piece after the one that decides.
TEST(ReadReturnFile, StreamReadsOnlyWhatItNeeds) {
    struct Case {
        const char* name;
        std::string piece;  // the file is this piece over and over, without end
        ReturnFileProblem expected;
        std::size_t mostBytesAskedFor;
    };
    // The zero bytes and blanks may overrun the limit by one piece, since the piece that crosses
    // it has to be fetched to be seen. A line " 7 " with its CR LF is 5 bytes, so 256 values must
    // be settled within 1280 bytes, without asking for what follows the last LF.
    const Case cases[] = {
        {"endless zero bytes", std::string(4096, '\0'), ReturnFileProblem::LineTooLong, LongestReturnFileLine + 4096},
        {"endless blanks", std::string(4096, ' '), ReturnFileProblem::LineTooLong, LongestReturnFileLine + 4096},
        {"endless lines", Lines(1, " 7 "), ReturnFileProblem::None, 256 * 5},
    };
    for (const Case& c : cases) {
        std::size_t asked = 0;
        // This source never returns an empty piece, so the reader has to stop by its own decision.
        // A reader that kept asking would hang the test rather than fail it.
        const ReturnFileReading reading = ReadReturnFile([&]() -> std::string_view {
            asked += c.piece.size();
            return c.piece;
        });
        EXPECT_EQ(reading.problem, c.expected) << c.name;
        EXPECT_LE(asked, c.mostBytesAskedFor) << c.name;
    }

    for (const auto& entry : std::filesystem::directory_iterator(Corpus)) {
        const std::string bytes = FileBytes(entry.path());
        const ReturnFileReading whole = ReadReturnFile(bytes);
        // Pieces of 1 byte put each CR and its LF into different pieces, where the pair must still
        // count as one line end. They also split every number of several digits.
        for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
            std::size_t at = 0;
            const ReturnFileReading pieces = ReadReturnFile([&]() -> std::string_view {
                // Once all bytes are handed out, at equals the size and the piece is empty; substr
                // allows that start but throws for one beyond it.
                const std::string_view piece = std::string_view(bytes).substr(std::min(at, bytes.size()), pieceSize);
                at += piece.size();
                return piece;
            });
            EXPECT_EQ(pieces.problem, whole.problem) << entry.path().filename() << " in pieces of " << pieceSize;
            EXPECT_TRUE(pieces.values == whole.values) << entry.path().filename() << " in pieces of " << pieceSize;
        }
    }
}

TEST(ReadReturnFile, MixedLineEndsKeepTheirPlaces) {
    // CR LF, lone CR and lone LF each end one line; an empty line is one value.
    std::string bytes = " 1 \r\n 2 \r 3 \n\n 5 \r\r 7 \r\n";
    // The text above holds 7 values, so 249 more lines make up the 256 that a complete file needs.
    bytes += Lines(256 - 7);
    const ReturnFileReading reading = ReadReturnFile(bytes);
    ASSERT_EQ(reading.problem, ReturnFileProblem::None);
    // The first 0 is the empty line after 3 and the second is the lone CR after 5. The last 0
    // comes from the filler: had the CR LF after 7 counted twice, the values behind it would have
    // moved, which the problem code would not show.
    const double expected[] = {1, 2, 3, 0, 5, 0, 7, 0};
    for (std::size_t index = 0; index < std::size(expected); ++index)
        EXPECT_EQ(reading.values[index], expected[index]) << "index " << index;
}

// What is written reads back as the number its text shows: 16 significant digits.
TEST(ReturnFileText, ReadsBackToSixteenDigits) {
    LineValues values{};
    const double samples[] = {0.1 + 0.2,
                              1.0 / 3,
                              2.0 / 3,
                              -123456789.12345678,
                              1e16,
                              1.5e-16,
                              -0.05,
                              9007199254740992.0,
                              0.1234567890123456789,
                              6.02214076e23,
                              -1.6e-19,
                              99999999.995,
                              std::numeric_limits<double>::min()};
    // The samples fill the first lines in order, whatever those lines mean on a form.
    for (std::size_t i = 0; i < std::size(samples); ++i) values[i] = samples[i];
    const ReturnFileReading reading = ReadReturnFile(ReturnFileText(values));
    ASSERT_EQ(reading.problem, ReturnFileProblem::None);
    for (std::size_t i = 0; i < std::size(samples); ++i) {
        std::string text = PlainNumberText(samples[i]);
        for (char& c : text)
            if (c == 'D') c = 'e';
        // The value read is held against the printed text, not the sample, because 16 digits may
        // not identify a double: 0.1 + 0.2 is 0.30000000000000004 but is written as .3 and must
        // read back as 0.3. The D is changed to e first, since strtod would stop at it and lose
        // the exponent.
        const double shown = std::strtod(text.c_str(), nullptr);
        EXPECT_EQ(reading.values[i], shown) << "value " << samples[i] << " written as" << text;
        // Rounding to 16 digits is off by at most 5e-16 of the value, and reading back to the
        // nearest double adds about 1.1e-16, which together stay under 6.2e-16.
        EXPECT_LE(std::abs(reading.values[i] - samples[i]), 6.2e-16 * std::abs(samples[i])) << "value " << samples[i];
    }
}

// The largest amounts are written rounded to 16 digits, which is a little
// beyond the largest double; a file holding them must still load.
TEST(ReturnFileText, LargestAmountsReadBack) {
    LineValues values{};
    const double largest = std::numeric_limits<double>::max();
    values[Form1040::Line7] = largest;
    values[Form1040::Line8A] = -largest;
    // This neighbour of the largest double also rounds to 1.797693134862316D+308, so it cannot
    // come back as itself. The reader has to take that text as the largest double and still refuse
    // 1.7976931348623161D+308, which is only slightly larger.
    values[Form1040::Line8B] = std::nextafter(largest, 0.0);
    const ReturnFileReading reading = ReadReturnFile(ReturnFileText(values));
    ASSERT_EQ(reading.problem, ReturnFileProblem::None) << PlainNumberText(largest) << " is refused";
    EXPECT_EQ(reading.values[Form1040::Line7], largest);
    EXPECT_EQ(reading.values[Form1040::Line8A], -largest);
    EXPECT_EQ(reading.values[Form1040::Line8B], largest);  // the same 16 digits
}

}  // namespace
}  // namespace tax1989
