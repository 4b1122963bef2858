// The whole program driven by a stream of keys, with what must hold after every key checked on the screen.
//
// Shared by the seeded key walk (a GoogleTest) and the libFuzzer target, so
// it needs nothing but the program's own library: no GoogleTest here.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/Assembly.h"
#include "model/LineCatalogue.h"
#include "tax/RecalculateReturn.h"
#include "ui/Console.h"
#include "system/ActionFailure.h"
#include "ui/Platform.h"
#include "ui/Program.h"
#include "support/ScriptedTerminal.h"
#include "model/NumberText.h"
#include "model/Templates.h"
#include "ui/RunProgram.h"

namespace tax1989::walk {

// One step of a key stream: a single key, or a few keys that make an answer
// the program is likely to want. `byte` is the input byte that stands for
// the step in a fuzzer input (0 for steps reached only by the byte's rest).
struct KeyStep {
    std::string name;
    std::vector<KeyText> keys;
    unsigned char byte = 0;
};

inline std::vector<KeyText> TypedKeys(std::string_view characters) {
    std::vector<KeyText> keys;
    for (char c : characters) keys.push_back(OrdinaryKey(c));
    return keys;
}

// Ordinary keys stand for themselves as bytes, so a fuzzer seed reads like
// what it types: the digits and amount keys, the menu's first letters, the
// letters whose codes equal scan codes ("H", "K", "M", "P", ";"), a lower-case
// letter or two, the answer line's blank, comma and quote, and the control
// keys. No "/" or "\": typed file names never leave the current directory.
inline constexpr std::string_view OrdinaryStepCharacters = "0123456789.-ABCDEFHKLMPRSTVZ;dy ,\"\r\x1b\b\t\x7f";

// The steps that no single ordinary byte stands for: extended keys (the
// Alt keys share codes with ".", "-" and digits) and whole answers.
inline std::vector<KeyStep> ExtendedSteps() {
    return {
        {"Up", {ExtendedKey(ScanCode::Up)}},
        {"Down", {ExtendedKey(ScanCode::Down)}},
        {"Left", {ExtendedKey(ScanCode::Left)}},
        {"Right", {ExtendedKey(ScanCode::Right)}},
        {"F1", {ExtendedKey(ScanCode::F1)}},
        {"F2", {ExtendedKey(ScanCode::F2)}},
        {"Home", {ExtendedKey(ScanCode::Home)}},
        {"End", {ExtendedKey(ScanCode::End)}},
        {"PageDown", {ExtendedKey(ScanCode::PageDown)}},
        {"Delete", {ExtendedKey(ScanCode::Delete)}},
        {"Alt+X", {ExtendedKey(45)}},
        {"Alt+C", {ExtendedKey(46)}},
        {"Alt+B", {ExtendedKey(48)}},
        {"Alt+N", {ExtendedKey(49)}},
        {"Alt+[", {ExtendedKey(27)}},  // its scan code equals Esc's character code
        {"answer YES", TypedKeys("YES\r")},
        {"answer SMITH", TypedKeys("SMITH\r")},
        {"answer 48000", TypedKeys("48000\r")},
        {"answer 2", TypedKeys("2\r")},
        {"four Downs", std::vector<KeyText>(4, ExtendedKey(ScanCode::Down))},
    };
}

inline std::string OrdinaryStepName(char c) {
    switch (c) {
    case '\r': return "Enter";
    case '\x1b': return "Esc";
    case '\b': return "Backspace";
    case '\t': return "Tab";
    case '\x7f': return "Delete character";
    case ' ': return "blank";
    default: return std::string("'") + c + "'";
    }
}

// Every step, ordinary ones first: a random walk draws from these evenly.
inline const std::vector<KeyStep>& KeySteps() {
    static const std::vector<KeyStep> steps = [] {
        std::vector<KeyStep> all;
        for (char c : OrdinaryStepCharacters)
            all.push_back({OrdinaryStepName(c), {OrdinaryKey(c)}, static_cast<unsigned char>(c)});
        for (KeyStep& step : ExtendedSteps()) all.push_back(std::move(step));
        return all;
    }();
    return steps;
}

// The step a fuzzer byte stands for: the ordinary key of that character when
// it is one, otherwise one of the extended steps (byte 0x80 + i is step i).
inline const KeyStep& StepOfByte(unsigned char byte) {
    const std::vector<KeyStep>& steps = KeySteps();
    const std::size_t ordinary = OrdinaryStepCharacters.size();
    for (std::size_t i = 0; i < ordinary; ++i)
        if (steps[i].byte == byte) return steps[i];
    return steps[ordinary + (byte & 0x7F) % (steps.size() - ordinary)];
}

inline std::string KeyName(const KeyText& key) {
    if (key.size() == 2 && key[0] == '\0') {
        for (const KeyStep& step : ExtendedSteps())
            if (step.keys.size() == 1 && step.keys[0] == key) return step.name;
        return "extended " + std::to_string(static_cast<unsigned char>(key[1]));
    }
    if (key.size() == 1) return OrdinaryStepName(key[0]);
    return "?";
}

// How a run is set up: the colour answer, a display with one page or four,
// and whether the printer fails part-way through every printout.
struct WalkSettings {
    bool colour = true;
    bool singlePage = false;
    bool printerFails = false;
};

inline WalkSettings SettingsOfByte(unsigned char byte) {
    return {.colour = (byte & 1) == 0, .singlePage = (byte & 2) != 0, .printerFails = (byte & 4) != 0};
}

// The colour answer and the two instruction questions, so that a stream
// starts at the main menu.
inline std::vector<KeyText> StartingKeys(const WalkSettings& settings) {
    std::vector<KeyText> keys = TypedKeys(settings.colour ? "YES\r" : "NO\r");
    keys.push_back(OrdinaryKey('\r'));
    keys.push_back(OrdinaryKey('\r'));
    return keys;
}

class StillClock : public Clock {
public:
    DateAndTime now() override {
        return {.month = 4, .day = 15, .year = 1990, .hours = 9, .minutes = 5, .seconds = 7, .hundredths = 0};
    }
    void pause(std::chrono::milliseconds) override {}
};

// Takes every byte and keeps none; a failing one stops every printout after
// its first kilobyte, part-way through the first sheet.
class DiscardingPrinter : public PrinterDevice {
public:
    explicit DiscardingPrinter(bool fails) : fails_(fails) {}
    void open() override { taken_ = 0; }
    void write(std::string_view bytes) override {
        taken_ += bytes.size();
        if (fails_ && taken_ > FailingAfter) throw ActionFailure("printer not ready");
    }
    void close() override {}

private:
    static constexpr std::size_t FailingAfter = 1024;
    bool fails_;
    std::size_t taken_ = 0;
};

// An invariant that did not hold; thrown out of the program through readKey.
struct WalkViolation {
    std::string message;
};

// How often each check ran, so a walk can tell that it went somewhere.
struct WalkCounts {
    long keys = 0;
    long formPageScreens = 0;
    long escapes = 0;
    long menuScreens = 0;
    long leaves = 0;
};

inline bool SameAmount(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

inline std::string CellText(const Page& page, int row, int column, int width) {
    std::string text;
    for (int c = column; c < column + width && c <= PageColumns; ++c)
        text.push_back(
            static_cast<char>(page[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(c - 1)].character));
    return text;
}

inline std::uint8_t CellAttribute(const Page& page, int row, int column) {
    return page[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)].attribute;
}

// The screen geometry of a form page, as the user sees it.
inline int LineRow(int position) { return 4 + (position - 1) % 20; }
inline int LineColumn(int position) { return position <= 20 ? 5 : 45; }
inline int AmountColumn(int position) { return LineColumn(position) + 25; }

constexpr std::string_view FormLineTemplate = "\\  \\ \\                 \\ ######.##";
constexpr std::string_view AmountTemplate = "######.##";
constexpr std::string_view MenuPromptText = "INPUT first letter  or use ARROWS and hit ENTER";
constexpr std::string_view LeaveQuestionText = "YES, if you saved your files? ";

// The form page the screen shows (its title on row 1 from column 30 and the
// underline on row 2), or nothing.
inline const FormPage* ShownFormPage(const Page& page) {
    if (CellText(page, 2, 30, 30) != std::string(29, '=') + " ") return nullptr;
    for (const FormPage& form : FormPages) {
        const std::string title(form.title);
        if (CellText(page, 1, 1, 80) == std::string(29, ' ') + title + std::string(80 - 29 - title.size(), ' '))
            return &form;
    }
    return nullptr;
}

inline bool ShowsMainMenu(const Page& page) {
    return CellText(page, 25, 16, static_cast<int>(MenuPromptText.size())) == MenuPromptText;
}

// The leaving question on the row of the cursor, or on the row above it when
// the answer has wrapped.
inline bool ShowsLeaveQuestion(const Frame& frame) {
    for (int row = frame.cursorRow; row >= std::max(1, frame.cursorRow - 1); --row)
        if (CellText(*frame.page, row, 1, 80).find(LeaveQuestionText) != std::string::npos) return true;
    return false;
}

// A terminal that plays a queue of keys and, before handing out each one,
// checks the frame the program presented after the previous key.
class CheckingTerminal : public ScriptedTerminal {
public:
    void watch(const ProgramState& state) { state_ = &state; }

    void present(const Frame& frame) override {
        lastFrame = frame;
        ++presentCount;
    }

    KeyText readKey() override {
        checkScreen();
        if (keys.empty()) throw ScriptEnded{};
        KeyText key = keys.front();
        keys.pop_front();
        recent_.push_back(key);
        if (recent_.size() > 16) recent_.pop_front();
        lastKeyWasEsc_ = FindKeyEntry(state_->tables.keyCodes, key) == KeyEntry::Esc;
        ++counts.keys;
        return key;
    }

    // After the program has ended: it must have been the leaving dialog.
    void checkEnd(int status) {
        if (!leaveQuestionShown_) fail("the program ended without the leaving question on the screen");
        if (status != 0) fail("the program ended with status " + std::to_string(status));
        const std::uint8_t plain = AttributeOf(state_->screen.colours.ExitText);
        for (const auto& row : *lastFrame.page)
            for (const Cell& cell : row)
                if (cell.character != ' ' || cell.attribute != plain) fail("the screen is not blank after leaving");
        ++counts.leaves;
    }

    WalkCounts counts;

private:
    [[noreturn]] void fail(const std::string& what) const {
        std::string message = what + "; the last keys:";
        for (const KeyText& key : recent_) message += " " + KeyName(key);
        throw WalkViolation{message};
    }

    void checkScreen() {
        if (!lastFrame.page) return;
        const Page& page = *lastFrame.page;
        const int normalPage = state_->screen.helpDisabled ? 0 : NormalPage;
        const bool onNormalPage = lastFrame.page == &state_->screen.console.page(normalPage);
        const FormPage* form = onNormalPage ? ShownFormPage(page) : nullptr;
        if (form) {
            ++counts.formPageScreens;
            const int cursor = checkCursorField(page, *form);
            if (shownForm_ == form && lastKeyWasEsc_) {
                ++counts.escapes;
                checkRecalculated("after Esc on " + std::string(form->title));
                checkLinesShown(page, *form);
                if (cursor != FirstInputPosition(*form)) fail("after Esc the cursor is not on the first input line");
            }
        } else if (onNormalPage && ShowsMainMenu(page)) {
            ++counts.menuScreens;
            checkRecalculated("at the main menu");
        }
        shownForm_ = form;
        leaveQuestionShown_ = ShowsLeaveQuestion(lastFrame);
    }

    int FirstInputPosition(const FormPage& form) const {
        for (int index = form.firstIndex; index <= form.lastIndex; ++index)
            if (state_->tables.catalogue[index].computed == 0) return index - form.firstIndex + 1;
        return 0;
    }

    // Exactly one amount field shows its line's amount in CursorField
    // colours, and it is on an input line; its position. A huge amount's
    // overflow form can leave cells of those colours behind when the field is
    // drawn again shorter, so colour alone does not tell the field: its text
    // must be the line's amount too, and among several such fields only one
    // may start a run of those colours.
    int checkCursorField(const Page& page, const FormPage& form) const {
        const std::uint8_t cursorColours = AttributeOf(state_->screen.colours.CursorField);
        const int count = form.lastIndex - form.firstIndex + 1;
        std::vector<int> candidates;
        std::vector<int> starts;
        for (int position = 1; position <= count; ++position) {
            const int row = LineRow(position);
            const int column = AmountColumn(position);
            const std::string amount = ToUtf8(FormatTemplate(
                AmountTemplate, {state_->taxReturn.values[static_cast<std::size_t>(form.firstIndex + position - 1)]}));
            const int width = std::min(static_cast<int>(amount.size()), PageColumns - column + 1);
            bool coloured = true;
            for (int c = column; c < column + width; ++c)
                coloured = coloured && CellAttribute(page, row, c) == cursorColours;
            if (!coloured || CellText(page, row, column, width) != amount.substr(0, static_cast<std::size_t>(width)))
                continue;
            candidates.push_back(position);
            if (CellAttribute(page, row, column - 1) != cursorColours) starts.push_back(position);
        }
        const std::string where = " on " + std::string(form.title);
        if (candidates.size() > 1) candidates = starts;
        if (candidates.size() != 1)
            fail(std::to_string(candidates.size()) + " amount fields in the cursor's colours" + where);
        const int cursor = candidates.front();
        const LineEntry& line = state_->tables.catalogue[form.firstIndex + cursor - 1];
        if (line.computed != 0) fail("the cursor stands on computed line " + std::string(line.numberText) + where);
        return cursor;
    }

    // The return equals a fresh recalculation of its input lines alone.
    void checkRecalculated(const std::string& when) const {
        const LineValues& values = state_->taxReturn.values;
        LineValues fresh{};
        for (int index = 0; index <= state_->tables.catalogue.lineCount; ++index)
            if (state_->tables.catalogue[index].computed == 0)
                fresh[static_cast<std::size_t>(index)] = values[static_cast<std::size_t>(index)];
        RecalculateReturn(fresh, state_->tables.taxTables);
        for (int index = 0; index <= state_->tables.catalogue.lineCount; ++index) {
            const auto i = static_cast<std::size_t>(index);
            if (SameAmount(fresh[i], values[i])) continue;
            fail(when + ", index " + std::to_string(index) + " (line \"" +
                 std::string(state_->tables.catalogue[index].numberText) + "\") holds" + PlainNumberText(values[i]) +
                 " but a fresh recalculation gives" + PlainNumberText(fresh[i]));
        }
    }

    // Every line shows its number text, label and amount as the line template
    // writes them. A huge amount's overflow form may run past its column
    // into a neighbour, or wrap onto the rows below; lines that overlap
    // another are not judged.
    void checkLinesShown(const Page& page, const FormPage& form) const {
        const int count = form.lastIndex - form.firstIndex + 1;
        struct Drawn {
            std::string text;
            long first;  // cell numbers counted row by row from 0
            long end;
        };
        std::vector<Drawn> lines;
        for (int position = 1; position <= count; ++position) {
            const int index = form.firstIndex + position - 1;
            const LineEntry& line = state_->tables.catalogue[index];
            const Cp437Text laidOut =
                FormatTemplate(FormLineTemplate, {Cp437View::Ascii(line.numberText), Cp437View::Ascii(line.label),
                                                  state_->taxReturn.values[static_cast<std::size_t>(index)]});
            Drawn drawn{ToUtf8(laidOut), (LineRow(position) - 1) * PageColumns + LineColumn(position) - 1, 0};
            drawn.end = drawn.first + static_cast<long>(drawn.text.size());
            lines.push_back(std::move(drawn));
        }
        for (int position = 1; position <= count; ++position) {
            const Drawn& line = lines[static_cast<std::size_t>(position - 1)];
            const int room = position <= 20 ? 40 : 36;
            bool overlaps = static_cast<int>(line.text.size()) > room;
            for (const Drawn& other : lines)
                if (&other != &line && other.first < line.end && line.first < other.end) overlaps = true;
            if (overlaps) continue;
            const std::string shown =
                CellText(page, LineRow(position), LineColumn(position), static_cast<int>(line.text.size()));
            if (shown != line.text)
                fail("line " + std::string(state_->tables.catalogue[form.firstIndex + position - 1].numberText) +
                     " shows \"" + shown + "\" instead of \"" + line.text + "\"");
        }
    }

    const ProgramState* state_ = nullptr;
    std::deque<KeyText> recent_;
    const FormPage* shownForm_ = nullptr;
    bool lastKeyWasEsc_ = false;
    bool leaveQuestionShown_ = false;
};

enum class WalkEnd { KeysRanOut, Left, Violation };

struct WalkOutcome {
    WalkEnd end = WalkEnd::KeysRanOut;
    std::string violation;
    WalkCounts counts;
};

// One run of the whole program over the keys, which it consumes from the
// front; in the current directory, which the caller makes a temporary one.
inline WalkOutcome RunWalk(const WalkSettings& settings, std::deque<KeyText>& keys) {
    CheckingTerminal terminal;
    terminal.keys = std::move(keys);
    StillClock clock;
    DiscardingPrinter printer(settings.printerFails);
    Platform platform{terminal, printer, clock};
    ProgramState state(platform, settings.singlePage ? 1 : 4);
    terminal.watch(state);
    AttachEverything(state);

    WalkOutcome outcome;
    try {
        const int status = runProgram(state);
        terminal.checkEnd(status);
        outcome.end = WalkEnd::Left;
    } catch (const ScriptEnded&) {
        outcome.end = WalkEnd::KeysRanOut;
    } catch (const WalkViolation& violation) {
        outcome.end = WalkEnd::Violation;
        outcome.violation = violation.message;
    } catch (const std::exception& error) {
        outcome.end = WalkEnd::Violation;
        outcome.violation = std::string("the program ended by an exception: ") + error.what();
    } catch (...) {
        outcome.end = WalkEnd::Violation;
        outcome.violation = "the program ended by an unknown exception";
    }
    keys = std::move(terminal.keys);
    outcome.counts = terminal.counts;
    return outcome;
}

}  // namespace tax1989::walk
