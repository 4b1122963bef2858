// The test program's platform pieces and screen helpers.
#include "support/TestProgram.h"

#include <random>

#include "files/PrintedReturn.h"
#include "files/PrinterPort.h"
#include "files/VariableList.h"
#include "ui/RunProgram.h"

namespace tax1989::testing {

// Gives tests the parts around the program that they can steer or read back: a printer that
// records bytes and counts calls, helpers that read a page by rows and columns counted from 1, and
// a scratch directory that is current while its object lives. A test drives the state of a
// TestProgram, then looks at what reached the printer or a page.
void CapturingPrinter::open() {
    ++opens;
    if (failOnOpen) throw ActionFailure("printer not ready");
}

void CapturingPrinter::write(std::string_view data) {
    ++writes;
    for (char c : data) {
        // Tested before each byte, so a limit of 3 keeps three bytes and throws on the fourth,
        // while a write of exactly three succeeds.
        if (failAfterBytes >= 0 && static_cast<long>(bytes.size()) >= failAfterBytes)
            throw ActionFailure("printer not ready");
        bytes.push_back(c);
    }
}

void CapturingPrinter::close() { ++closes; }

TestProgram::TestProgram(int pageCount) : state(platform, pageCount) {}

void TestProgram::chooseColours(const ColourScheme& scheme) { state.screen.colours = scheme; }

void PrintReturnOf(ProgramState& state) {
    PrinterPort printer(state.platform.printer);
    PrintReturn(printer, state.tables.catalogue, state.taxReturn, state.platform.clock);
}

void PrintVariableListOf(ProgramState& state) {
    PrinterPort printer(state.platform.printer);
    PrintVariableList(printer, state.tables.catalogue);
}

const ProgramState& LoadedProgram() {
    // Never deleted, so the returned reference stays valid until the process ends.
    static TestProgram* const program = [] {
        auto* loaded = new TestProgram;
        loaded->chooseColours();
        return loaded;
    }();
    return program->state;
}

std::string RowText(const Page& page, int row) { return CellsText(page, row, 1, PageColumns); }

std::string CellsText(const Page& page, int row, int column, int width) {
    std::string text;
    // A width that runs past the right edge is cut there: column 79 with width 5 gives two
    // characters on an 80-column page.
    for (int c = column; c < column + width && c <= PageColumns; ++c)
        text.push_back(
            static_cast<char>(page[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(c - 1)].character));
    return text;
}

std::uint8_t AttributeAt(const Page& page, int row, int column) {
    return page[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)].attribute;
}

TemporaryDirectory::TemporaryDirectory() : previous_(std::filesystem::current_path()) {
    std::random_device random;
    for (;;) {
        path_ = std::filesystem::temp_directory_path() / ("tax1989-test-" + std::to_string(random()));
        // False means the directory already exists, so another number is drawn rather than sharing
        // it.
        if (std::filesystem::create_directory(path_)) break;
    }
    std::filesystem::current_path(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // The error-code overloads keep the destructor from throwing; the old directory is restored
    // first, so the one being removed is no longer current.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace tax1989::testing
