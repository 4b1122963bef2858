// The key decoder: byte sequences of the common terminals to PC key presses, timeouts, Alt, UTF-8.
#include "terminal/KeyDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tax1989 {
namespace {

using Keys = std::vector<KeyText>;
using std::chrono::milliseconds;

// "a", "13", "0,72": readable key lists in failure messages.
std::string Describe(const Keys& keys) {
    std::string text;
    for (const KeyText& key : keys) {
        if (!text.empty()) text += ' ';
        if (key.size() == 2 && key[0] == '\0')
            text += "0," + std::to_string(static_cast<unsigned char>(key[1]));
        else if (key.size() == 1 && key[0] > ' ' && key[0] < 0x7F)
            text += key;
        else
            for (char c : key) text += std::to_string(static_cast<unsigned char>(c));
    }
    return "[" + text + "]";
}

KeyText Char(int code) { return OrdinaryKey(static_cast<char>(code)); }
// A character beyond ASCII: its code page 437 byte ('?' without one), then its UTF-8.
KeyText Typed(int byte, std::string_view utf8) { return Char(byte) + std::string(utf8); }

// All bytes at once, then long enough for every timeout.
Keys Decode(KeyDecoder& decoder, std::string_view bytes) {
    Keys keys = decoder.feed(bytes, milliseconds(0));
    for (KeyText& key : decoder.expire(milliseconds(1000))) keys.push_back(key);
    return keys;
}

struct DecodeCase {
    const char* name;
    std::string_view bytes;
    Keys expected;
};

void ExpectDecodes(const std::vector<DecodeCase>& cases) {
    for (const DecodeCase& c : cases) {
        KeyDecoder decoder;
        const Keys keys = Decode(decoder, c.bytes);
        EXPECT_EQ(Describe(keys), Describe(c.expected)) << c.name;
    }
}

TEST(KeyDecoder, OrdinaryKeysAndControlCharacters) {
    ExpectDecodes({
        {"letters, digits, blank", "aZ5 .", {Char('a'), Char('Z'), Char('5'), Char(' '), Char('.')}},
        {"Enter from CR", "\r", {Char(13)}},
        {"Enter from LF", "\n", {Char(13)}},
        {"Backspace from DEL", "\x7f", {Char(8)}},
        {"Backspace from BS", "\b", {Char(8)}},
        {"Tab", "\t", {Char(9)}},
        {"Ctrl+C is an ordinary key", "\x03", {Char(3)}},
        {"NUL is dropped", std::string_view("\0x", 2), {Char('x')}},
    });
}

TEST(KeyDecoder, CursorEditingAndFunctionKeysInEveryTerminalsForm) {
    using namespace ScanCode;
    const KeyText up = ExtendedKey(Up);
    ExpectDecodes({
        {"xterm CSI arrows",
         "\x1b[A\x1b[B\x1b[C\x1b[D",
         {up, ExtendedKey(Down), ExtendedKey(Right), ExtendedKey(Left)}},
        {"xterm CSI Home End", "\x1b[H\x1b[F", {ExtendedKey(Home), ExtendedKey(End)}},
        {"application mode SS3", "\x1bOA\x1bOH\x1bOF", {up, ExtendedKey(Home), ExtendedKey(End)}},
        {"SS3 F1 to F4",
         "\x1bOP\x1bOQ\x1bOR\x1bOS",
         {ExtendedKey(F1), ExtendedKey(F2), ExtendedKey(F3), ExtendedKey(F4)}},
        {"VT220 editing keys",
         "\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1b[1~\x1b[4~",
         {ExtendedKey(Insert), ExtendedKey(Delete), ExtendedKey(PageUp), ExtendedKey(PageDown), ExtendedKey(Home),
          ExtendedKey(End)}},
        {"VT220 F5 to F10",
         "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
         {ExtendedKey(F5), ExtendedKey(F6), ExtendedKey(F7), ExtendedKey(F8), ExtendedKey(F9), ExtendedKey(F10)}},
        {"rxvt F1 and Home End", "\x1b[11~\x1b[7~\x1b[8~", {ExtendedKey(F1), ExtendedKey(Home), ExtendedKey(End)}},
        {"rxvt shifted and controlled arrows",
         "\x1b[a\x1bOb\x1b[c\x1bOd",
         {up, ExtendedKey(Down), ExtendedKey(Right), ExtendedKey(Left)}},
        {"rxvt modified editing keys",
         "\x1b[3^\x1b[2$\x1b[13@",
         {ExtendedKey(Delete), ExtendedKey(Insert), ExtendedKey(F3)}},
        {"Linux console F1 to F5", "\x1b[[A\x1b[[B\x1b[[E", {ExtendedKey(F1), ExtendedKey(F2), ExtendedKey(F5)}},
        {"xterm modifiers",
         "\x1b[1;5A\x1b[1;2P\x1b[3;5~\x1b[15;2~\x1b[1;8H",
         {up, ExtendedKey(F1), ExtendedKey(Delete), ExtendedKey(F5), ExtendedKey(Home)}},
        {"old xterm modified SS3", "\x1bO5P", {ExtendedKey(F1)}},
        {"keypad in application mode",
         "\x1bOp\x1bOy\x1bOn\x1bOm\x1bOM",
         {Char('0'), Char('9'), Char('.'), Char('-'), Char(13)}},
        {"keys between characters", "a\x1b[Ab", {Char('a'), up, Char('b')}},
    });
}

TEST(KeyDecoder, EscapeWithALetterOrDigitIsAlt) {
    ExpectDecodes({
        {"Alt+X acts as minus", "\x1bx", {ExtendedKey(45)}},
        {"Alt+C acts as point",
         "\x1b"
         "c",
         {ExtendedKey(46)}},
        {"Alt+B, Alt+N, Alt+M",
         "\x1b"
         "b\x1bn\x1bm",
         {ExtendedKey(48), ExtendedKey(49), ExtendedKey(50)}},
        {"shifted letter as the same key", "\x1bX", {ExtendedKey(45)}},
        {"first and last rows of letters",
         "\x1bq\x1bp\x1b"
         "a\x1bl\x1bz",
         {ExtendedKey(16), ExtendedKey(25), ExtendedKey(30), ExtendedKey(38), ExtendedKey(44)}},
        {"digits",
         "\x1b"
         "1\x1b"
         "9\x1b"
         "0",
         {ExtendedKey(120), ExtendedKey(128), ExtendedKey(129)}},
        {"Alt+Shift+O once the timeout passes", "\x1bO", {ExtendedKey(24)}},
    });
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
    ExpectDecodes({
        {"unknown number", "\x1b[99~x", {Char('x')}},
        {"Shift+Tab", "\x1b[Zx", {Char('x')}},
        {"private reply", "\x1b[?1;2cx", {Char('x')}},
        {"keypad 5", "\x1b[1;5Ex", {Char('x')}},
        {"paste brackets around text", "\x1b[200~ab\x1b[201~", {Char('a'), Char('b')}},
        {"intermediate byte", "\x1b[1 qx", {Char('x')}},
        {"unknown Linux form", "\x1b[[Zq", {Char('q')}},
        {"too long, read to its end", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17Ay", {Char('y')}},
        {"Alt with a sign", "\x1b.x", {Char('x')}},
        {"Alt with Enter", "\x1b\rx", {Char('x')}},
        {"Alt with a UTF-8 character", "\x1b\xc3\xa9x", {Char('x')}},
        {"a sequence cut by a new one", "\x1b[1\x1b[A", {ExtendedKey(ScanCode::Up)}},
        {"a sequence cut by a control byte", "\x1b[1\rx", {Char('x')}},
        {"Esc Esc is two Esc keys", "\x1b\x1b", {Char(27), Char(27)}},
        {"Esc then a key", "\x1b\x1b[B", {Char(27), ExtendedKey(ScanCode::Down)}},
    });
}

TEST(KeyDecoder, MouseReportsAreClicksOnThePageAndTheWheel) {
    const KeyText up = ExtendedKey(ScanCode::Up);
    const KeyText down = ExtendedKey(ScanCode::Down);
    ExpectDecodes({
        {"left press: column 12, row 5", "\x1b[<0;12;5M", {MouseClickKey(5, 12)}},
        {"press and release", "\x1b[<0;1;1M\x1b[<0;1;1m", {MouseClickKey(1, 1)}},
        {"the last cell of the page", "\x1b[<0;80;25M", {MouseClickKey(25, 80)}},
        {"with Shift, Alt or Ctrl",
         "\x1b[<4;3;2M\x1b[<8;3;2M\x1b[<16;3;2M",
         {MouseClickKey(2, 3), MouseClickKey(2, 3), MouseClickKey(2, 3)}},
        {"wheel up and down, anywhere", "\x1b[<64;3;2M\x1b[<65;200;90M", {up, down}},
        {"a wheel sideways is nothing", "\x1b[<66;3;2M\x1b[<67;3;2Mx", {Char('x')}},
        {"middle and right presses are nothing", "\x1b[<1;3;2M\x1b[<2;3;2Mx", {Char('x')}},
        {"a drag is nothing", "\x1b[<0;3;2M\x1b[<32;4;2M\x1b[<32;5;2M\x1b[<0;5;2m", {MouseClickKey(2, 3)}},
        {"outside the page, on a larger terminal", "\x1b[<0;81;5M\x1b[<0;12;26M\x1b[<0;0;0Mx", {Char('x')}},
        {"a broken report is dropped whole", "\x1b[<0;12M\x1b[<0;;5M\x1b[<0;1;2;3Mx", {Char('x')}},
        {"the older form: left press, release", "\x1b[M ,%\x1b[M#,%", {MouseClickKey(5, 12)}},
        {"the older form: wheel, outside the page", "\x1b[Ma!!\x1b[M q!x", {down, Char('x')}},
        {"keys around a report", "a\x1b[<0;2;3Mb", {Char('a'), MouseClickKey(3, 2), Char('b')}},
    });
}

TEST(KeyDecoder, Utf8CharactersCarryTheirCodePage437ByteAndThemselves) {
    ExpectDecodes({
        {"e acute", "\xc3\xa9", {Typed(130, "\xc3\xa9")}},
        {"E acute, one half, u umlaut",
         "\xc3\x89\xc2\xbd\xc3\xbc",
         {Typed(144, "\xc3\x89"), Typed(171, "\xc2\xbd"), Typed(129, "\xc3\xbc")}},
        {"full block", "\xe2\x96\x88", {Typed(219, "\xe2\x96\x88")}},
        {"euro sign has no byte",
         "\xe2\x82\xac"
         "a",
         {Typed('?', "\xe2\x82\xac"), Char('a')}},
        {"four-byte character has no byte",
         "\xf0\x9f\x98\x80"
         "a",
         {Typed('?', "\xf0\x9f\x98\x80"), Char('a')}},
        {"arrow picture is not Esc", "\xe2\x86\x90", {Typed('?', "\xe2\x86\x90")}},
        {"smiley picture is not a control", "\xe2\x98\xba", {Typed('?', "\xe2\x98\xba")}},
        {"C1 control",
         "\xc2\x9b"
         "a",
         {Char('a')}},
        {"cut short by an ASCII byte",
         "\xc3"
         "a",
         {Char('a')}},
        {"stray continuation bytes",
         "\x80\xbf"
         "a",
         {Char('a')}},
        {"overlong forms",
         "\xc0\xaf\xe0\x80\xaf\xc1\x81"
         "a",
         {Char('a')}},
        {"surrogate",
         "\xed\xa0\x80"
         "a",
         {Char('a')}},
        {"Latin-1 byte alone", "\xe9", {}},
    });
}

TEST(KeyDecoder, EscapeAloneWaitsForTheTimeout) {
    KeyDecoder decoder;
    EXPECT_FALSE(decoder.deadline());
    EXPECT_TRUE(decoder.feed("\x1b", milliseconds(100)).empty());
    ASSERT_TRUE(decoder.deadline());
    EXPECT_EQ(*decoder.deadline(), milliseconds(125));
    EXPECT_TRUE(decoder.expire(milliseconds(124)).empty());
    EXPECT_EQ(Describe(decoder.expire(milliseconds(125))), Describe({Char(27)}));
    EXPECT_FALSE(decoder.deadline());
}

TEST(KeyDecoder, ASequenceMayArriveInPiecesWithinTheTimeout) {
    KeyDecoder decoder;
    EXPECT_TRUE(decoder.feed("\x1b", milliseconds(0)).empty());
    EXPECT_TRUE(decoder.feed("[1;", milliseconds(20)).empty());
    EXPECT_EQ(*decoder.deadline(), milliseconds(45)) << "the timeout runs from the latest byte";
    EXPECT_EQ(Describe(decoder.feed("5A", milliseconds(40))), Describe({ExtendedKey(ScanCode::Up)}));

    EXPECT_TRUE(decoder.feed("\x1b[<0;1", milliseconds(45)).empty());
    EXPECT_TRUE(decoder.feed("2;", milliseconds(46)).empty());
    EXPECT_EQ(Describe(decoder.feed("5M\x1b[<0;12;5m", milliseconds(47))), Describe({MouseClickKey(5, 12)}))
        << "a mouse report in pieces";

    EXPECT_TRUE(decoder.feed("\xc3", milliseconds(50)).empty());
    EXPECT_EQ(Describe(decoder.feed("\xa9", milliseconds(55))), Describe({Typed(130, "\xc3\xa9")}));
}

TEST(KeyDecoder, BytesAfterTheTimeoutAreNewKeys) {
    KeyDecoder decoder;
    decoder.feed("\x1b", milliseconds(0));
    EXPECT_EQ(Describe(decoder.feed("x", milliseconds(30))), Describe({Char(27), Char('x')})) << "not Alt+X";

    decoder.feed("\x1b[", milliseconds(100));
    EXPECT_EQ(Describe(decoder.feed("A", milliseconds(200))), Describe({Char('A')})) << "the cut CSI is dropped";
}

TEST(KeyDecoder, KeyStringsFromTheTerminalDescription) {
    KeyDecoder decoder;
    decoder.addKeyString("\x1b[Z", ExtendedKey(ScanCode::F10));  // no built-in meaning
    decoder.addKeyString("\x1b!Q", ExtendedKey(ScanCode::Home));  // outside every built-in form
    decoder.addKeyString("\x1bOP", ExtendedKey(ScanCode::F2));  // takes precedence
    decoder.addKeyString("\x7f", ExtendedKey(ScanCode::F1));  // not an escape sequence: ignored
    EXPECT_EQ(Describe(Decode(decoder, "\x1b[Z")), Describe({ExtendedKey(ScanCode::F10)}));
    EXPECT_EQ(Describe(Decode(decoder, "\x1b!Q")), Describe({ExtendedKey(ScanCode::Home)}));
    EXPECT_EQ(Describe(Decode(decoder, "\x1b!xa")), Describe({Char('a')})) << "a broken known string is dropped";
    EXPECT_EQ(Describe(Decode(decoder, "\x1bOP")), Describe({ExtendedKey(ScanCode::F2)}));
    EXPECT_EQ(Describe(Decode(decoder, "\x7f")), Describe({Char(8)}));
    EXPECT_EQ(Describe(Decode(decoder, "\x1b[A")), Describe({ExtendedKey(ScanCode::Up)})) << "built-ins stay";
}

}  // namespace
}  // namespace tax1989
