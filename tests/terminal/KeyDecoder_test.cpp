// The key decoder: byte sequences of the common terminals to PC key presses, timeouts, Alt, UTF-8.
#include "terminal/KeyDecoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/KeySequences.h"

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
        {"a sequence cut by a new one", "\x1b[1\x1b[A", {ExtendedKey(ScanCode::Up)}},
        {"a sequence cut by a control byte", "\x1b[1\rx", {Char('x')}},
        {"Esc Esc is two Esc keys", "\x1b\x1b", {Char(27), Char(27)}},
        {"Esc then a key", "\x1b\x1b[B", {Char(27), ExtendedKey(ScanCode::Down)}},
    });
}

// Esc followed by a byte that begins no key of its own: two keys, neither
// lost (a quick Esc then Enter recalculates, then leaves the page).
TEST(KeyDecoder, EscapeBeforeAByteThatMakesNoKeyIsEscThenThatKey) {
    ExpectDecodes({
        {"Esc then Enter", "\x1b\r", {Char(27), Char(13)}},
        {"Esc then a sign", "\x1b.x", {Char(27), Char('.'), Char('x')}},
        {"Esc then Tab", "\x1b\t", {Char(27), Char(9)}},
        {"Esc then Backspace", "\x1b\x7f", {Char(27), Char(8)}},
        {"Esc then a blank", "\x1b ", {Char(27), Char(' ')}},
        {"Esc then a UTF-8 character", "\x1b\xc3\xa9x", {Char(27), Typed(130, "\xc3\xa9"), Char('x')}},
        {"Esc then a byte that is no character", "\x1b\xffx", {Char(27), Char('x')}},
    });
    KeyDecoder decoder;
    EXPECT_TRUE(decoder.feed("\x1b", milliseconds(0)).empty());
    EXPECT_EQ(Describe(decoder.feed("\r", milliseconds(20))), Describe({Char(27), Char(13)}))
        << "Enter 20 ms after Esc";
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
    EXPECT_EQ(*decoder.deadline(), milliseconds(25)) << "the ESC alone: the short timeout";
    EXPECT_TRUE(decoder.feed("[1;", milliseconds(20)).empty());
    EXPECT_EQ(*decoder.deadline(), milliseconds(520)) << "a sequence begun: the long one, from the latest byte";
    EXPECT_EQ(Describe(decoder.feed("5A", milliseconds(400))), Describe({ExtendedKey(ScanCode::Up)}));

    EXPECT_TRUE(decoder.feed("\x1b[<0;1", milliseconds(450)).empty());
    EXPECT_TRUE(decoder.feed("2;", milliseconds(800)).empty());
    EXPECT_EQ(Describe(decoder.feed("5M\x1b[<0;12;5m", milliseconds(1200))), Describe({MouseClickKey(5, 12)}))
        << "a mouse report in pieces";

    EXPECT_TRUE(decoder.feed("\xc3", milliseconds(1300)).empty());
    EXPECT_EQ(Describe(decoder.feed("\xa9", milliseconds(1400))), Describe({Typed(130, "\xc3\xa9")}));
}

TEST(KeyDecoder, BytesAfterTheTimeoutAreNewKeys) {
    KeyDecoder decoder;
    decoder.feed("\x1b", milliseconds(0));
    EXPECT_EQ(Describe(decoder.feed("x", milliseconds(30))), Describe({Char(27), Char('x')})) << "not Alt+X";
    decoder.feed("\x1b", milliseconds(100));
    EXPECT_EQ(Describe(decoder.feed("[", milliseconds(700))), Describe({Char(27), Char('[')}))
        << "long after the Esc key";
}

// The cases seen on slow links: the Delete key, F5 and a click, each cut
// where a link cut them, the rest coming long after the timeout. The cut
// sequence is dropped with its tail; the digits typed next are typed.
TEST(KeyDecoder, ATailThatComesAfterTheTimeoutIsDroppedToItsFinalByte) {
    struct Case {
        const char* name;
        std::string_view head, tail;
    };
    const Case cases[] = {
        {"Delete", "\x1b[", "3~"},
        {"F5", "\x1b[1", "5~"},
        {"a click", "\x1b[<0;4", ";5M"},
        {"a click in the older form", "\x1b[M ", ",%"},
        {"F1 in the SS3 form", "\x1bO", "P"},
        {"F1 on the Linux console", "\x1b[[", "A"},
        {"a key string of the terminal's description", "\x1b!", "Q"},
        {"Delete cut after its ESC, that became the Esc key", "\x1b", "[3~"},
        {"F1 cut after its ESC", "\x1b", "OP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyDecoder decoder;
        decoder.addKeyString("\x1b!Q", ExtendedKey(ScanCode::Home));
        Keys keys = decoder.feed(c.head, milliseconds(1000));
        ASSERT_TRUE(decoder.deadline());
        for (const KeyText& key : decoder.expire(*decoder.deadline())) keys.push_back(key);
        EXPECT_FALSE(decoder.deadline()) << "nothing left to wait for: the read may block";
        for (const KeyText& key : decoder.feed(c.tail, milliseconds(1400))) keys.push_back(key);
        for (const KeyText& key : decoder.feed("21\r", milliseconds(1500))) keys.push_back(key);
        const Keys typed = {Char('2'), Char('1'), Char(13)};
        Keys expected = c.head == "\x1b" ? Keys{Char(27)} : Keys{};
        expected.insert(expected.end(), typed.begin(), typed.end());
        EXPECT_EQ(Describe(keys), Describe(expected));
    }
}

// After a sequence timed out, a byte that cannot continue it is a key of its
// own: the tail was never coming.
TEST(KeyDecoder, AByteThatCannotContinueATimedOutSequenceIsAKey) {
    KeyDecoder decoder;
    decoder.feed("\x1b[1", milliseconds(0));
    EXPECT_TRUE(decoder.expire(milliseconds(600)).empty());
    EXPECT_EQ(Describe(decoder.feed("\r", milliseconds(2000))), Describe({Char(13)}));
    decoder.feed("\x1b[<0;1", milliseconds(3000));
    EXPECT_TRUE(decoder.expire(milliseconds(3600)).empty());
    EXPECT_EQ(Describe(decoder.feed("\x1b[B", milliseconds(4000))), Describe({ExtendedKey(ScanCode::Down)}));
    decoder.feed("\xe2\x82", milliseconds(5000));
    EXPECT_TRUE(decoder.expire(milliseconds(5600)).empty());
    EXPECT_EQ(Describe(decoder.feed("\xac"
                                    "a",
                                    milliseconds(6000))),
              Describe({Char('a')}))
        << "a character cut short: its late byte is a stray";
}

// Every key and mouse report of five kinds of terminal, cut at every byte,
// the rest coming 0, 40, 100 or 250 ms later, with the built-in forms alone
// and with the terminal's own strings known as its description gives them:
// the keys are those of the whole sequence, and a digit after it is typed.
// Only a cut right after the ESC, longer than the Esc key's timeout, makes
// the Esc key; the tail is then dropped, never typed.
TEST(KeyDecoder, EverySequenceOfFiveTerminalsCutAnywhereGivesItsKey) {
    const milliseconds gaps[] = {milliseconds(0), milliseconds(40), milliseconds(100), milliseconds(250)};
    int cuts = 0;
    for (const std::span<const testing::KeySequence> terminal : testing::KeySequencesOfTerminals) {
        for (const bool described : {false, true}) {
            for (const testing::KeySequence& sequence : terminal) {
                const Keys key = sequence.kind == testing::KeySequence::Kind::Nothing ? Keys{} : Keys{sequence.key()};
                Keys whole = key;
                whole.push_back(Char('7'));
                const auto decoder = [&] {
                    KeyDecoder made;
                    if (described)
                        for (const testing::KeySequence& other : terminal)
                            if (other.kind == testing::KeySequence::Kind::Extended)
                                made.addKeyString(other.bytes, other.key());
                    return made;
                };
                {
                    KeyDecoder unsplit = decoder();
                    ASSERT_EQ(Describe(Decode(unsplit, std::string(sequence.bytes) + "7")), Describe(whole))
                        << sequence.terminal << " " << sequence.name;
                }
                for (std::size_t at = 1; at < sequence.bytes.size(); ++at) {
                    for (const milliseconds gap : gaps) {
                        SCOPED_TRACE(std::string(sequence.terminal) + " " + std::string(sequence.name) + " cut after " +
                                     std::to_string(at) + " bytes, " + std::to_string(gap.count()) + " ms" +
                                     (described ? ", described" : ""));
                        ++cuts;
                        KeyDecoder split = decoder();
                        const milliseconds start(1000);
                        Keys keys = split.feed(sequence.bytes.substr(0, at), start);
                        // As the read loop does: it wakes at the deadline if that comes first.
                        if (const auto deadline = split.deadline(); deadline && *deadline <= start + gap)
                            for (const KeyText& k : split.expire(*deadline)) keys.push_back(k);
                        for (const KeyText& k : split.feed(std::string(sequence.bytes.substr(at)) + "7", start + gap))
                            keys.push_back(k);
                        for (const KeyText& k : split.expire(start + gap + milliseconds(10'000))) keys.push_back(k);
                        const bool escapeKey = at == 1 && gap >= KeyDecoder::EscapeTimeout;
                        EXPECT_EQ(Describe(keys), Describe(escapeKey ? Keys{Char(27), Char('7')} : whole));
                    }
                }
            }
        }
    }
    ::testing::Test::RecordProperty("cuts", cuts);
    std::printf("%d cut sequences decoded\n", cuts);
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
