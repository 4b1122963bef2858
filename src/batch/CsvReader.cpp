// The CSV reader: a byte-driven state machine over chunks of the input, a record's cells kept back to back.
#include "batch/CsvReader.h"

#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

namespace tax1989 {

namespace {

constexpr std::size_t ChunkSize = std::size_t{64} * 1024;

bool EndsPlainRun(char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }

}  // namespace

CsvReader::Source PassingOverByteOrderMark(CsvReader::Source source) {
    return [source = std::move(source), looked = false](char* buffer, std::size_t room) mutable -> std::size_t {
        if (looked) return source(buffer, room);
        looked = true;
        constexpr std::string_view Mark = "\xef\xbb\xbf";
        std::size_t got = source(buffer, room);
        // The first bytes may come in pieces of any size: they are gathered
        // until the mark is whole, or cannot be. (A reader asks for far more
        // room than the mark takes.)
        while (got > 0 && got < Mark.size() && got < room && Mark.starts_with(std::string_view(buffer, got))) {
            const std::size_t more = source(buffer + got, room - got);
            if (more == 0) break;
            got += more;
        }
        if (!std::string_view(buffer, got).starts_with(Mark)) return got;
        std::memmove(buffer, buffer + Mark.size(), got - Mark.size());
        got -= Mark.size();
        // Nothing left after the mark is not yet the end of the input.
        return got > 0 ? got : source(buffer, room);
    };
}

CsvReader::CsvReader(Source source, std::size_t longestRecord, Start start)
    : source_(start == Start::OfInput ? PassingOverByteOrderMark(std::move(source)) : std::move(source)),
      longestRecord_(longestRecord), cellLimit_(std::numeric_limits<std::size_t>::max()), chunk_(ChunkSize) {}

bool CsvReader::refill() {
    if (inputEnded_) return false;
    at_ = 0;
    end_ = source_(chunk_.data(), chunk_.size());
    if (end_ == 0) inputEnded_ = true;
    return end_ > 0;
}

void CsvReader::addByte(char c) {
    if (problem_ != CsvProblem::None) return;
    if (text_.size() - cellStart_ >= longestRecord_) {
        problem_ = CsvProblem::CellTooLong;
        return;
    }
    // A comma counts as a byte of the record too.
    if (text_.size() + cellEnds_.size() >= longestRecord_) {
        problem_ = CsvProblem::RecordTooLong;
        return;
    }
    text_.push_back(c);
}

void CsvReader::endCell() {
    if (problem_ != CsvProblem::None) return;
    if (cellEnds_.size() >= cellLimit_) {
        problem_ = CsvProblem::TooManyCells;
        return;
    }
    if (text_.size() + cellEnds_.size() >= longestRecord_) {
        problem_ = CsvProblem::RecordTooLong;
        return;
    }
    cellEnds_.push_back(text_.size());
    cellStart_ = text_.size();
}

// The bytes of one line into the record being read: a quoted cell may
// hold line ends, so a line of the input can hold several.
CsvReader::LineRead CsvReader::readLine() {
    State state = State::CellStart;
    bool anything = false;
    for (;;) {
        if (at_ == end_ && !refill()) return {.state = state, .anything = anything, .ended = false};
        const char c = chunk_[at_++];
        if (c == '\n') ++line_;
        if (state == State::Quoted) {
            if (c == '"')
                state = State::QuoteInQuoted;
            else
                addByte(c);
            continue;
        }
        if ((c == '\n' || c == '\r') && endsLine(c)) return {.state = state, .anything = anything, .ended = true};
        anything = true;
        state = takeByte(c, state);
    }
}

// LF ends the line, and so does CR LF (the LF taken too); a CR alone is a
// byte of the cell, but a CR at the very end ends the line as well.
bool CsvReader::endsLine(char c) {
    if (c == '\n') return true;
    if (c != '\r') return false;
    if (at_ == end_ && !refill()) return true;
    if (chunk_[at_] != '\n') return false;
    ++at_;
    ++line_;
    return true;
}

// A byte outside quotes, and the plain run it begins: the state after them.
CsvReader::State CsvReader::takeByte(char c, State state) {
    if (c == ',') {
        endCell();
        return State::CellStart;
    }
    if (state == State::CellStart && c == '"') return State::Quoted;
    if (state == State::QuoteInQuoted) {
        if (c == '"') {  // "" inside quotes is one quote
            addByte('"');
            return State::Quoted;
        }
        if (problem_ == CsvProblem::None) problem_ = CsvProblem::TextAfterQuote;
    }
    addByte(c);
    takePlainRun();
    return State::Plain;
}

// The rest of a plain run at once, up to the end of the chunk.
void CsvReader::takePlainRun() {
    std::size_t runEnd = at_;
    while (runEnd < end_ && !EndsPlainRun(chunk_[runEnd])) ++runEnd;
    for (; at_ < runEnd; ++at_) addByte(chunk_[at_]);
}

void CsvReader::giveRecord(CsvRecord& record, const LineRead& line) {
    if (!line.ended && line.state == State::Quoted && problem_ == CsvProblem::None) problem_ = CsvProblem::UnendedQuote;
    endCell();
    record.problem = problem_;
    if (problem_ != CsvProblem::None) return;
    std::size_t start = 0;
    for (const std::size_t cellEnd : cellEnds_) {
        record.cells.emplace_back(text_.data() + start, cellEnd - start);
        start = cellEnd;
    }
}

bool CsvReader::next(CsvRecord& record) {
    record.cells.clear();
    record.problem = CsvProblem::None;
    for (;;) {  // once per line, until a line that is not empty
        text_.clear();
        cellEnds_.clear();
        cellStart_ = 0;
        problem_ = CsvProblem::None;
        record.line = line_;
        const LineRead line = readLine();
        if (!line.anything && line.state == State::CellStart) {
            if (!line.ended) return false;  // the end of the input
            continue;  // an empty line
        }
        giveRecord(record, line);
        return true;
    }
}

std::string_view CsvProblemText(CsvProblem problem) {
    switch (problem) {
    case CsvProblem::CellTooLong: return "a cell longer than 1 MiB";
    case CsvProblem::RecordTooLong: return "a row longer than 1 MiB";
    case CsvProblem::TooManyCells: return "more cells than the header has columns";
    case CsvProblem::TextAfterQuote: return "text after the closing quote of a cell";
    case CsvProblem::UnendedQuote: return "a quoted cell that does not end";
    case CsvProblem::None: break;
    }
    return "";
}

}  // namespace tax1989
