// The printer channel: line ends, wrap, tabbing and the device's lifetime.
#include "files/PrinterPort.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/TestProgram.h"
#include "system/ActionFailure.h"

namespace tax1989 {
namespace {

using testing::CapturingPrinter;

// Drives a printer port and compares the bytes that reach a capturing device. The port opens the
// device in its constructor, follows the print column to wrap at 80, and holds its output until a
// form feed ends a sheet or the port is closed. A test must therefore feed, close or destroy the
// port before it looks for bytes. Closing sends everything held, whereas destroying an unclosed
// port sends whole lines only. The repeated characters bring lines up to the column limit.
std::string Repeat(char character, int count) { return std::string(static_cast<std::size_t>(count), character); }

TEST(PrinterPort, LayoutRules) {
    struct Case {
        std::string name;
        std::function<void(PrinterPort&)> write;
        std::string bytes;
    };
    // Some of the cases capture this string by reference, so it must outlive the table.
    const std::string eighty = Repeat('A', 80);
    // The wrap comes right after column 80, so a requested line end then adds an empty line. Only
    // printable characters count: an escape and 80 letters wrap after the last letter, and two
    // runs of 50 parted by CR do not wrap.
    const Case cases[] = {
        {.name = "a line ends with CR LF", .write = [](PrinterPort& p) { p.writeText("AB", true); }, .bytes = "AB\r\n"},
        {.name = "a printable character in column 80 is followed by CR LF at once",
         .write = [&](PrinterPort& p) { p.writeText(Cp437View::Ascii(eighty + "B"), true); },
         .bytes = eighty + "\r\nB\r\n"},
        {.name = "a line of exactly 80 ended on request leaves an empty line",
         .write = [&](PrinterPort& p) { p.writeText(Cp437View::Ascii(eighty), true); },
         .bytes = eighty + "\r\n\r\n"},
        {.name = "characters below 32 do not move the column",
         .write = [&](PrinterPort& p) { p.writeText(Cp437View::Ascii("\x1b" + eighty), false); },
         .bytes = "\x1b" + eighty + "\r\n"},
        {.name = "CR brings the column back to 1",
         .write =
             [](PrinterPort& p) { p.writeText(Cp437View::Ascii(Repeat('A', 50) + "\r" + Repeat('B', 50)), false); },
         .bytes = Repeat('A', 50) + "\r" + Repeat('B', 50)},
        {.name = "tabTo ahead writes blanks",
         .write =
             [](PrinterPort& p) {
                 p.writeText("AB", false);
                 // The next column is 3, so three blanks lead up to column 6.
                 p.tabTo(6);
                 p.writeText("C", true);
             },
         .bytes = "AB   C\r\n"},
        {.name = "tabTo a passed column ends the line, then blanks",
         .write =
             [](PrinterPort& p) {
                 p.writeText("ABCDE", false);
                 // Column 3 has passed, because the next one is 6; the text goes on a new line
                 // after two blanks.
                 p.tabTo(3);
                 p.writeText("C", true);
             },
         .bytes = "ABCDE\r\n  C\r\n"},
        {.name = "a text that does not fit the room left starts a new line",
         .write =
             [](PrinterPort& p) {
                 p.writeText(Cp437View::Ascii(Repeat('A', 75)), false);
                 // Five columns are left for six characters, so the text moves down whole instead
                 // of being split.
                 p.writeText("123456", true);
             },
         .bytes = Repeat('A', 75) + "\r\n123456\r\n"},
        {.name = "a number that does not fit the room left starts a new line",
         .write =
             [](PrinterPort& p) {
                 p.writeText(Cp437View::Ascii(Repeat('A', 77)), false);
                 // The number prints with a blank on each side, six characters in all, and only
                 // three columns are left.
                 p.writeNumber(12.5, true);
             },
         .bytes = Repeat('A', 77) + "\r\n 12.5 \r\n"},
        {.name = "a number that fits stays on the line",
         .write =
             [](PrinterPort& p) {
                 p.writeText(Cp437View::Ascii(Repeat('A', 73)), false);
                 // 73 + 6 = 79, one short of the column that would force a wrap.
                 p.writeNumber(12.5, true);
             },
         .bytes = Repeat('A', 73) + " 12.5 \r\n"},
        {.name = "a form feed is a line of its own",
         .write =
             [](PrinterPort& p) {
                 p.writeFormFeed();
                 // The feed brings its own CR LF, so this blank starts in column 1.
                 p.writeText(" ", true);
             },
         .bytes = "\f\r\n \r\n"},
        {.name = "a template fills its fields",
         .write =
             [](PrinterPort& p) {
                 // Numbers are right-aligned in their fields, 7 in three columns and -0.50 in
                 // nine; the backslash pair with two blanks between is a text field of four.
                 p.writeFormatted("###  \\  \\ ######.##", {std::int16_t{7}, "  8A", -0.5}, true);
             },
         .bytes = "  7    8A     -0.50\r\n"},
        // A line laid out through a TemplateLayout goes on the sheet as a
        // run only when the characters one by one would give the same.
        {.name = "a laid-out line with a control character keeps the column there",
         .write =
             [](PrinterPort& p) {
                 // The field is 18 wide and the text fills it with 17 printable characters and an
                 // escape. The line thus takes 78 bytes but 77 columns, and Z lands in column 78.
                 const TemplateLayout layout(Cp437View::Bytes(Repeat(' ', 60) + "\\" + Repeat(' ', 16) + "\\"));
                 p.writeFormatted(layout, {Cp437View::Bytes("ABCDEFGHIJKLMNOP\x1bR")}, false);
                 p.writeText("Z", true);
             },
         .bytes = Repeat(' ', 60) + "ABCDEFGHIJKLMNOP\x1bR" + "Z\r\n"},
        {.name = "a control character in the last bytes of a laid-out line",
         .write =
             [](PrinterPort& p) {
                 const TemplateLayout layout(Cp437View::Bytes("\\        \\"));
                 // The CR is the tenth and last character of the field; it must still take the
                 // column back to 1 before Z is written.
                 p.writeFormatted(layout, {Cp437View::Bytes("ABCDEFGHI\r")}, false);
                 p.writeText("Z", true);
             },
         .bytes = "ABCDEFGHI\rZ\r\n"},
        {.name = "a laid-out line that runs past column 80 wraps where the characters do",
         .write =
             [](PrinterPort& p) {
                 // 70 dashes and a field of 20 make 90 columns, so ten letters stay and ten move
                 // to the next line. Unlike a plain text that does not fit, the field is split.
                 const TemplateLayout layout(Cp437View::Bytes(Repeat('-', 70) + "\\                  \\"));
                 p.writeFormatted(layout, {Cp437View::Bytes("ABCDEFGHIJKLMNOPQRST")}, true);
             },
         .bytes = Repeat('-', 70) + "ABCDEFGHIJ\r\nKLMNOPQRST\r\n"},
        {.name = "a laid-out line that ends in column 80 wraps once",
         .write =
             [&](PrinterPort& p) {
                 const TemplateLayout layout(Cp437View::Bytes(Repeat('-', 70) + "\\        \\"));
                 // 70 + 10 = 80 wraps at once, and the requested line end then gives the empty
                 // line, as for plain text.
                 p.writeFormatted(layout, {Cp437View::Bytes("ABCDEFGHIJ")}, true);
             },
         .bytes = Repeat('-', 70) + "ABCDEFGHIJ\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturingPrinter device;
        PrinterPort port(device);
        c.write(port);
        // Some cases leave their last line unfinished, and closing sends that too, so the
        // comparison has to come afterwards.
        port.close();
        EXPECT_EQ(device.bytes, c.bytes);
        EXPECT_EQ(device.opens, 1);
        EXPECT_EQ(device.closes, 1);
    }
}

TEST(PrinterPort, WritesTheDeviceOneSheetAtATime) {
    CapturingPrinter device;
    PrinterPort port(device);
    port.writeFormFeed();
    port.writeText("PAGE 1", true);
    // No sheet comes before the first feed, so there is nothing to eject yet.
    EXPECT_EQ(device.writes, 0) << "the first feed waits for its sheet";
    port.writeFormFeed();
    EXPECT_EQ(device.writes, 1);
    EXPECT_EQ(device.bytes, "\f\r\nPAGE 1\r\n\f\r\n") << "a sheet goes out with the feed that ejects it";
    port.writeText("PAGE 2", true);
    port.writeFormFeed();
    port.writeText("TAIL", false);
    // Sends the unfinished last line as the third write; no CR LF is added to it.
    port.close();
    EXPECT_EQ(device.writes, 3);
    EXPECT_EQ(device.bytes, "\f\r\nPAGE 1\r\n\f\r\nPAGE 2\r\n\f\r\nTAIL");
}

TEST(PrinterPort, FailureStopsAtTheByteAndClosesTheDevice) {
    struct Case {
        std::string name;
        std::function<void(PrinterPort&)> failing;  // the call that sends the sheet
    };
    const Case cases[] = {
        {.name = "at a form feed, abandoned", .failing = [](PrinterPort& p) { p.writeFormFeed(); }},
        {.name = "at close", .failing = [](PrinterPort& p) { p.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturingPrinter device;
        // The first line takes six bytes with its CR LF, so the seventh and last byte accepted is
        // the E of the second line.
        device.failAfterBytes = 7;
        {
            PrinterPort port(device);
            port.writeText("ABCD", true);
            port.writeText("EFGH", true);
            EXPECT_EQ(device.bytes, "") << "held until the sheet ends";
            EXPECT_THROW(c.failing(port), ActionFailure);
            EXPECT_EQ(device.bytes, "ABCD\r\nE");
        }  // abandoned: the port closes the device on its way out
        // The destructor must not try the rest of the held sheet again, or FGH could follow.
        EXPECT_EQ(device.bytes, "ABCD\r\nE") << "nothing after the failing byte";
        EXPECT_EQ(device.closes, 1);
    }
}

TEST(PrinterPort, AbandonedPrintoutStillSendsItsWholeLines) {
    CapturingPrinter device;
    {
        PrinterPort port(device);
        port.writeText("WHOLE", true);
        // Without a line end this text is unfinished, and the destructor drops it where close
        // would have sent it.
        port.writeText("PART", false);
    }
    EXPECT_EQ(device.bytes, "WHOLE\r\n");
    EXPECT_EQ(device.closes, 1);
}

TEST(PrinterPort, FailureOnOpenLeavesNothingOpen) {
    CapturingPrinter device;
    device.failOnOpen = true;
    // The constructor itself throws, so no port exists and no destructor runs. The attempt still
    // counts as an open, but no close may follow it.
    EXPECT_THROW(PrinterPort port(device), ActionFailure);
    EXPECT_EQ(device.opens, 1);
    EXPECT_EQ(device.closes, 0);
    EXPECT_EQ(device.bytes, "");
}

}  // namespace
}  // namespace tax1989
