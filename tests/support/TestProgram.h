// A whole program on a scripted terminal, a fixed clock and a capturing printer.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "system/ActionFailure.h"
#include "system/LinePrinterFile.h"
#include "ui/Platform.h"
#include "ui/Program.h"
#include "support/ScriptedTerminal.h"

namespace tax1989::testing {

class FixedClock : public Clock {
public:
    DateAndTime now() override { return time; }
    void pause(std::chrono::milliseconds) override { ++pauses; }

    DateAndTime time{.month = 4, .day = 15, .year = 1990, .hours = 9, .minutes = 5, .seconds = 7, .hundredths = 0};
    int pauses = 0;
};

// Keeps every byte sent; can be told to fail from a given byte on.
class CapturingPrinter : public PrinterDevice {
public:
    void open() override;
    void write(std::string_view bytes) override;
    void close() override;
    // The name the program's own printer has.
    std::string name() const override { return LinePrinterFileName; }

    std::string bytes;
    bool failOnOpen = false;
    long failAfterBytes = -1;  // below 0: never
    int opens = 0;
    int writes = 0;
    int closes = 0;
};

struct TestProgram {
    explicit TestProgram(int pageCount = 4);

    // Sets the colour scheme as the start-up's colour question does.
    void chooseColours(const ColourScheme& scheme = ColourSet);

    ScriptedTerminal terminal;
    FixedClock clock;
    CapturingPrinter printer;
    Platform platform{terminal, printer, clock};
    ProgramState state;
};

// The printouts of the menu's printing items, without the recalculation and
// the cleared screen of the actions: on the state's printer, dated by its clock.
void PrintReturnOf(ProgramState& state);
void PrintVariableListOf(ProgramState& state);

// A program state after start-up, with its fixed tables, made once for the
// whole test run.
const ProgramState& LoadedProgram();

// Row text (80 characters) and attributes of a page.
std::string RowText(const Page& page, int row);
std::string CellsText(const Page& page, int row, int column, int width);
std::uint8_t AttributeAt(const Page& page, int row, int column);

// A fresh temporary directory made current for the life of the object.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace tax1989::testing
