// calc on several threads: the input cut into pieces of whole rows, worked side by side, written in order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "batch/Calc.h"
#include "batch/CsvReader.h"

namespace tax1989 {

// Cuts a CSV input into pieces that end where a record ends, as CsvReader
// would read them: a line end outside quotes. It follows only the quotes, so
// it is much faster than reading the records.
class RecordSplitter {
public:
    // A piece holds about this many bytes at most, or this many records.
    static constexpr std::size_t PieceBytes = std::size_t{256} * 1024;
    static constexpr std::size_t PieceLines = 1024;
    // A record not ended within this many bytes is handed out a little at a
    // time by feedRecord, never held whole. It is always too long to read.
    static constexpr std::size_t LongRecordBytes = 4 * CsvReader::LongestRecord;

    explicit RecordSplitter(CsvReader::Source source);

    enum class Next {
        Piece,  // `piece` holds whole records (the last piece may lack its line end)
        LongRecord,  // the next record is to be read through feedRecord
        End,
    };
    Next next(std::string& piece);

    // The records whole so far, after a read of the input failed: the piece
    // they make, empty for none.
    void takeWholeRecords(std::string& piece);

    // The bytes of the next record alone, up to and with its line end, as a
    // CsvReader's source: 0 once the record is handed out, until
    // startRecord begins the next.
    void startRecord() { fed_ = false; }
    std::size_t feedRecord(char* buffer, std::size_t room);

    // The line ends in what feedRecord handed out so far.
    std::size_t fedLineEnds() const { return fedLineEnds_; }
    // Every byte of the input handed out.
    bool atEnd() const { return inputEnded_ && begin_ == end_; }

private:
    bool readMore();
    // Scans on from scanned_ for the end of the record it stands in; the
    // position after its line end, or 0 when the bytes read end first.
    std::size_t findRecordEnd();
    // The first quote from `at` on, or end_ for none.
    std::size_t nextQuote(std::size_t at);
    void handOut(std::size_t end, std::string& piece);

    CsvReader::Source source_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;  // the first byte not handed out
    std::size_t scanned_ = 0;  // the quotes are known up to here
    std::size_t end_ = 0;  // the bytes read
    std::size_t quoteFree_ = 0;  // no quote between the last search's start and here
    std::size_t wholeEnd_ = 0;  // the end of the last whole record scanned, 0 for none
    std::size_t records_ = 0;  // the whole records scanned since the last piece
    bool inputEnded_ = false;
    bool quoted_ = false;  // scanned_ stands inside a quoted cell
    bool quoteEndsQuoted_ = false;  // the quote just before scanned_ may end the quoted cell
    char before_ = '\n';  // the byte before scanned_; a line end at the start
    std::size_t feedEnd_ = 0;  // feedRecord: the end of the record being fed, 0 while not known
    bool fed_ = false;  // feedRecord: the record is handed out
    std::size_t fedLineEnds_ = 0;
};

// RunCalc on `jobs` threads of recalculation besides one that reads and one
// that writes, its output, reports and result the same as one RunCalc over
// the same input: the rows come out in input order, and each report names
// its row's line. run.write and run.report are called from one thread at a
// time. A failure to read or write ends it once the pieces before are
// written, and is raised again to the caller.
bool RunCalcOnThreads(const CsvReader::Source& source, const CalcRun& run, unsigned jobs);

}  // namespace tax1989
