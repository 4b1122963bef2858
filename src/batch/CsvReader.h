// A streaming reader of RFC 4180 CSV: one record at a time, in bounded memory.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tax1989 {

// What keeps a record from being read. The reader goes on with the next one.
enum class CsvProblem {
    None,
    CellTooLong,  // one cell beyond the longest record
    RecordTooLong,  // the cells together beyond it
    TooManyCells,  // beyond the reader's cell limit
    TextAfterQuote,  // a closing quote followed by more than a comma or a line end
    UnendedQuote,  // the input ends inside a quoted cell
};

struct CsvRecord {
    // The cells, quotes removed and "" read as one quote. They stay valid
    // until the next call of next(); empty when the record has a problem.
    std::vector<std::string_view> cells;
    std::size_t line = 0;  // the line of the input on which the record begins, from 1
    CsvProblem problem = CsvProblem::None;
};

// Records end at LF or CR LF outside quotes; a quoted cell may hold either.
// Empty lines hold no record and are passed over. The input may end without
// a line end. A UTF-8 byte-order mark at the very start of the input (as
// spreadsheets write "CSV UTF-8") is passed over too: it is no part of the
// first cell.
class CsvReader {
public:
    // Fills the buffer with up to `room` bytes and returns how many; 0 at the
    // end of the input. It may raise an exception when reading fails.
    using Source = std::function<std::size_t(char* buffer, std::size_t room)>;

    static constexpr std::size_t LongestRecord = std::size_t{1} << 20;

    // Where the source starts: at the start of the input, whose byte-order
    // mark is passed over, or inside it (a piece cut where a record ends).
    enum class Start { OfInput, InsideInput };

    explicit CsvReader(Source source, std::size_t longestRecord = LongestRecord, Start start = Start::OfInput);

    // Records with more cells than this fail with TooManyCells.
    void limitCells(std::size_t cells) { cellLimit_ = cells; }

    // The next record; false at the end of the input.
    bool next(CsvRecord& record);

private:
    enum class State { CellStart, Plain, Quoted, QuoteInQuoted };
    // How the reading of one line of the input ended.
    struct LineRead {
        State state = State::CellStart;
        bool anything = false;  // a byte of the record, other than its line end
        bool ended = false;  // by a line end, not by the end of the input
    };

    bool refill();
    LineRead readLine();
    bool endsLine(char c);
    State takeByte(char c, State state);
    void takePlainRun();
    void giveRecord(CsvRecord& record, const LineRead& line);
    void endCell();
    void addByte(char c);

    Source source_;
    std::size_t longestRecord_;
    std::size_t cellLimit_;
    std::vector<char> chunk_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    bool inputEnded_ = false;
    std::size_t line_ = 1;  // the line the next byte stands on

    // The record being read: cell contents back to back, and where each ends.
    std::string text_;
    std::vector<std::size_t> cellEnds_;
    std::size_t cellStart_ = 0;
    CsvProblem problem_ = CsvProblem::None;
};

// A plain sentence for a problem, as an error message names it.
std::string_view CsvProblemText(CsvProblem problem);

// The source with a UTF-8 byte-order mark at its very start passed over.
CsvReader::Source PassingOverByteOrderMark(CsvReader::Source source);

}  // namespace tax1989
