// calc on several threads: a reader cuts the input at record ends, workers recalculate, a writer keeps the order.
#include "batch/CalcJobs.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "model/LineIdentifiers.h"

namespace tax1989 {

namespace {

// Bytes asked of the source at a time.
constexpr std::size_t ReadSize = std::size_t{256} * 1024;
// Pieces in flight for each worker: enough that a slow piece seldom stops the others.
constexpr unsigned SlotsPerJob = 8;

}  // namespace

RecordSplitter::RecordSplitter(CsvReader::Source source) : source_(std::move(source)) {}

bool RecordSplitter::readMore() {
    if (inputEnded_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        const auto moved = [this](std::size_t& at) { at = at > begin_ ? at - begin_ : 0; };
        moved(scanned_);
        moved(quoteFree_);
        moved(wholeEnd_);
        moved(feedEnd_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (buffer_.size() < end_ + ReadSize) buffer_.resize(end_ + ReadSize);
    const std::size_t got = source_(buffer_.data() + end_, ReadSize);
    if (got == 0) {
        inputEnded_ = true;
        return false;
    }
    end_ += got;
    return true;
}

std::size_t RecordSplitter::nextQuote(std::size_t at) {
    const std::size_t from = std::max(at, quoteFree_);
    if (from >= end_) return quoteFree_ = end_;
    const void* const quote = std::memchr(buffer_.data() + from, '"', end_ - from);
    quoteFree_ = quote == nullptr ? end_ : static_cast<std::size_t>(static_cast<const char*>(quote) - buffer_.data());
    return quoteFree_;
}

// The reader's states, kept only as far as they decide where a record ends:
// a line end ends it outside quotes; a quote opens a quoted cell only at the
// start of a cell, and inside one a quote followed by a quote is a quote.
std::size_t RecordSplitter::findRecordEnd() {
    const char* const bytes = buffer_.data();
    while (scanned_ < end_) {
        if (quoted_) {
            if (quoteEndsQuoted_) {
                quoteEndsQuoted_ = false;
                if (bytes[scanned_] == '"') {  // "" inside quotes
                    before_ = '"';
                    ++scanned_;
                    continue;
                }
                quoted_ = false;  // the cell's closing quote: this byte is read outside quotes
                continue;
            }
            const void* const quote = std::memchr(bytes + scanned_, '"', end_ - scanned_);
            if (quote == nullptr) {
                before_ = bytes[end_ - 1];
                scanned_ = end_;
                return 0;
            }
            scanned_ = static_cast<std::size_t>(static_cast<const char*>(quote) - bytes) + 1;
            before_ = '"';
            quoteEndsQuoted_ = true;
            continue;
        }
        const std::size_t quote = nextQuote(scanned_);
        if (const void* const lineEnd = std::memchr(bytes + scanned_, '\n', quote - scanned_)) {
            scanned_ = static_cast<std::size_t>(static_cast<const char*>(lineEnd) - bytes) + 1;
            before_ = '\n';
            return scanned_;
        }
        if (quote == end_) {
            before_ = bytes[end_ - 1];
            scanned_ = end_;
            return 0;
        }
        const char previous = quote > scanned_ ? bytes[quote - 1] : before_;
        scanned_ = quote + 1;
        before_ = '"';
        quoted_ = previous == ',' || previous == '\n';  // else a quote inside a plain cell
    }
    return 0;
}

void RecordSplitter::handOut(std::size_t end, std::string& piece) {
    piece.assign(buffer_.data() + begin_, end - begin_);
    begin_ = end;
    wholeEnd_ = 0;
    records_ = 0;
}

RecordSplitter::Next RecordSplitter::next(std::string& piece) {
    for (;;) {
        while (const std::size_t recordEnd = findRecordEnd()) {
            wholeEnd_ = recordEnd;
            if (++records_ >= PieceLines || recordEnd - begin_ >= PieceBytes) {
                handOut(recordEnd, piece);
                return Next::Piece;
            }
        }
        // Everything read is scanned.
        if (wholeEnd_ != 0 && end_ - begin_ >= PieceBytes) {
            handOut(wholeEnd_, piece);
            return Next::Piece;
        }
        if (wholeEnd_ == 0 && end_ - begin_ >= LongRecordBytes) return Next::LongRecord;
        if (!readMore()) {
            if (end_ == begin_) return Next::End;
            handOut(end_, piece);  // with the last record, ended by the input's end
            return Next::Piece;
        }
    }
}

void RecordSplitter::takeWholeRecords(std::string& piece) {
    if (wholeEnd_ > begin_)
        handOut(wholeEnd_, piece);
    else
        piece.clear();
}

std::size_t RecordSplitter::feedRecord(char* buffer, std::size_t room) {
    if (fed_) return 0;
    for (;;) {
        if (feedEnd_ == 0 && scanned_ < end_) feedEnd_ = findRecordEnd();
        const std::size_t stop = feedEnd_ != 0 ? feedEnd_ : scanned_;
        if (stop > begin_) {
            const std::size_t count = std::min(room, stop - begin_);
            std::memcpy(buffer, buffer_.data() + begin_, count);
            fedLineEnds_ += static_cast<std::size_t>(std::count(buffer, buffer + count, '\n'));
            begin_ += count;
            if (begin_ == feedEnd_) {
                feedEnd_ = 0;
                fed_ = true;
            }
            return count;
        }
        if (!readMore()) {
            fed_ = true;
            return 0;
        }
    }
}

namespace {

// One piece of the input on its way through: filled by the reader, worked by
// a worker (or by the reader itself, for a record too long to hold), written
// by the writer.
struct Slot {
    enum class State { Free, Filled, Working, Done };
    State state = State::Free;
    std::size_t sequence = 0;  // its place in the input, from 0
    std::string input;
    std::string output;
    struct Failure {
        std::size_t line;  // within the piece, from 1
        std::string reason;
        bool rowRead;  // an entry of a row read all the same
    };
    std::vector<Failure> failures;
    std::size_t lineEnds = 0;
    bool allRead = true;
};

class Pipeline {
public:
    Pipeline(const CalcRun& run, const CalcRows& rows, unsigned jobs, std::size_t linesBefore)
        : run_(run), rows_(rows), slots_(std::max(jobs * SlotsPerJob, 2U)), linesBefore_(linesBefore) {}

    bool run(RecordSplitter& splitter, unsigned jobs) {
        std::vector<std::thread> workers;
        workers.reserve(jobs);
        for (unsigned k = 0; k < jobs; ++k) workers.emplace_back([this] { work(); });
        std::thread writer([this] { write(); });
        // A failed read stops nothing: what was read before it is written first.
        std::exception_ptr readFailure;
        try {
            read(splitter);
        } catch (...) {
            readFailure = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        wakeEveryone();
        for (std::thread& worker : workers) worker.join();
        writer.join();
        if (failure_) std::rethrow_exception(failure_);
        if (readFailure) std::rethrow_exception(readFailure);
        return allRead_;
    }

private:
    void fail(std::exception_ptr failure) {
        {
            const std::lock_guard lock(mutex_);
            if (!failure_) failure_ = std::move(failure);
            stopped_ = true;
        }
        wakeEveryone();
    }

    void wakeEveryone() {
        slotFreed_.notify_all();
        pieceFilled_.notify_all();
        pieceDone_.notify_all();
    }

    // Works one piece: the rows as RunCalc works them, each failure kept
    // with its line inside the piece.
    void workPiece(Slot& slot, CsvReader& reader) const {
        slot.output.clear();
        slot.failures.clear();
        reader.limitCells(rows_.columns.lines.size());
        slot.allRead = CalcEachRow(
            reader, rows_, slot.output,
            [&slot](std::size_t line, std::string_view reason, bool rowRead) {
                slot.failures.push_back({line, std::string(reason), rowRead});
            },
            nullptr);
    }

    void read(RecordSplitter& splitter) {
        for (std::size_t sequence = 0;; ++sequence) {
            Slot& slot = slots_[sequence % slots_.size()];
            {
                std::unique_lock lock(mutex_);
                slotFreed_.wait(lock, [&] { return stopped_ || slot.state == Slot::State::Free; });
                if (stopped_) return;
            }
            RecordSplitter::Next next = RecordSplitter::Next::End;
            try {
                next = splitter.next(slot.input);
            } catch (...) {
                // The rows read whole before the failure are still written.
                splitter.takeWholeRecords(slot.input);
                if (!slot.input.empty()) publish(slot, sequence, Slot::State::Filled);
                throw;
            }
            if (next == RecordSplitter::Next::End) return;
            if (next == RecordSplitter::Next::LongRecord) {
                // Worked here, a little at a time: it is never held whole.
                const std::size_t before = splitter.fedLineEnds();
                splitter.startRecord();
                CsvReader reader([&](char* buffer, std::size_t room) { return splitter.feedRecord(buffer, room); },
                                 CsvReader::LongestRecord, CsvReader::Start::InsideInput);
                workPiece(slot, reader);
                slot.lineEnds = splitter.fedLineEnds() - before;
                publish(slot, sequence, Slot::State::Done);
                continue;
            }
            publish(slot, sequence, Slot::State::Filled);
        }
    }

    void publish(Slot& slot, std::size_t sequence, Slot::State state) {
        {
            const std::lock_guard lock(mutex_);
            slot.sequence = sequence;
            slot.state = state;
            ++filled_;
        }
        // Each wakes one thread: a worker for a piece to work, the writer for one worked.
        if (state == Slot::State::Filled)
            pieceFilled_.notify_one();
        else
            pieceDone_.notify_one();
    }

    void work() {
        try {
            for (;;) {
                Slot* slot = nullptr;
                {
                    std::unique_lock lock(mutex_);
                    pieceFilled_.wait(lock, [&] { return stopped_ || finished_ || taken_ < filled_; });
                    if (stopped_ || taken_ == filled_) return;
                    const std::size_t sequence = taken_++;
                    slot = &slots_[sequence % slots_.size()];
                    // One the reader worked itself may be written and filled again already.
                    if (slot->sequence != sequence || slot->state != Slot::State::Filled) continue;
                    slot->state = Slot::State::Working;
                }
                std::size_t given = 0;
                CsvReader reader(
                    [&](char* buffer, std::size_t room) {
                        const std::size_t count = slot->input.copy(buffer, room, given);
                        given += count;
                        return count;
                    },
                    CsvReader::LongestRecord, CsvReader::Start::InsideInput);
                slot->lineEnds = static_cast<std::size_t>(std::count(slot->input.begin(), slot->input.end(), '\n'));
                workPiece(*slot, reader);
                {
                    const std::lock_guard lock(mutex_);
                    slot->state = Slot::State::Done;
                }
                pieceDone_.notify_one();
            }
        } catch (...) {
            fail(std::current_exception());
        }
    }

    void write() {
        try {
            for (std::size_t sequence = 0;; ++sequence) {
                Slot& slot = slots_[sequence % slots_.size()];
                {
                    std::unique_lock lock(mutex_);
                    pieceDone_.wait(lock, [&] {
                        return stopped_ || (sequence < filled_ && slot.state == Slot::State::Done) ||
                               (finished_ && sequence == filled_);
                    });
                    if (stopped_ || sequence == filled_) return;
                }
                if (!slot.output.empty()) run_.write(slot.output);
                for (const auto& [line, reason, rowRead] : slot.failures)
                    (rowRead && run_.note ? run_.note : run_.report)("CSV line " + std::to_string(linesBefore_ + line) +
                                                                     ": " + reason);
                allRead_ = allRead_ && slot.allRead;
                linesBefore_ += slot.lineEnds;
                {
                    const std::lock_guard lock(mutex_);
                    slot.state = Slot::State::Free;
                }
                slotFreed_.notify_one();
            }
        } catch (...) {
            fail(std::current_exception());
        }
    }

    const CalcRun& run_;
    const CalcRows& rows_;
    std::vector<Slot> slots_;
    std::size_t linesBefore_;  // the writer's: the input lines before its next piece
    bool allRead_ = true;  // the writer's

    std::mutex mutex_;
    // The reader waits for a free slot, the workers for a piece, the writer
    // for the piece it writes next.
    std::condition_variable slotFreed_;
    std::condition_variable pieceFilled_;
    std::condition_variable pieceDone_;
    std::size_t filled_ = 0;  // pieces the reader has handed on
    std::size_t taken_ = 0;  // pieces the workers have looked at
    bool finished_ = false;  // the reader hands on no more
    bool stopped_ = false;  // a failure: everyone stops
    std::exception_ptr failure_;
};

}  // namespace

bool RunCalcOnThreads(const CsvReader::Source& source, const CalcRun& run, unsigned jobs) {
    if (jobs == 0) jobs = std::max(std::thread::hardware_concurrency(), 1U);
    // The mark is passed over once, before the input is cut into pieces.
    RecordSplitter splitter(PassingOverByteOrderMark(source));

    // The header: the first record that is not an empty line, read alone.
    std::optional<CalcColumns> columns;
    if (!run.columns.empty()) {
        columns = GivenColumns(run);
        if (!columns) return false;
    }
    while (!columns) {
        const std::size_t before = splitter.fedLineEnds();
        splitter.startRecord();
        CsvReader reader([&](char* buffer, std::size_t room) { return splitter.feedRecord(buffer, room); },
                         CsvReader::LongestRecord, CsvReader::Start::InsideInput);
        reader.limitCells(LineIdentifierCount + 1);
        CsvRecord record;
        if (!reader.next(record)) {
            if (splitter.atEnd()) return true;  // no header, no returns
            continue;
        }
        record.line += before;
        columns = CalcHeaderRecord(record, run);
        if (!columns) return false;
    }
    const CalcOutput output = OutputOf(run, columns->hasId);
    if (run.header) {
        std::string header;
        AppendCalcHeader(header, output);
        if (!header.empty()) run.write(header);
    }

    const CalcRows rows{.columns = *columns, .output = output, .taxTables = run.taxTables};
    Pipeline pipeline(run, rows, jobs, splitter.fedLineEnds());
    return pipeline.run(splitter, jobs);
}

}  // namespace tax1989
