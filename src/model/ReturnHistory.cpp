// The undo history of the return: its steps, and the words row 24 says of them.
#include "model/ReturnHistory.h"

#include <cstdint>
#include <vector>
#include <string_view>
#include <utility>

#include "model/NumberText.h"

namespace tax1989 {

namespace {

void Apply(EditedReturn& taxReturn, const ReturnStep& step, bool forward) {
    for (const AmountChange& change : step.amounts)
        taxReturn.values.at(static_cast<std::size_t>(change.index)) = forward ? change.after : change.before;
    const auto& side = forward ? step.fileAfter : step.fileBefore;
    if (!side) return;
    taxReturn.currentFileName = side->fileName;
    taxReturn.lastLoadedOrSaved = side->lastLoadedOrSaved;
}

// The fixed text without the blanks that pad it in its field.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string StepText(const LineCatalogue& catalogue, const std::optional<ReturnStep>& step, bool undone) {
    if (!step) return undone ? "NOTHING TO UNDO" : "NOTHING TO REDO";
    std::string text = undone ? "UNDONE: " : "REDONE: ";
    switch (step->kind) {
    case ReturnStep::Kind::Zero: return text + "ZERO ALL VARIABLES";
    case ReturnStep::Kind::Load: {
        // Named by the file it loaded, either way.
        return text + "LOAD FILE " + (step->fileAfter ? step->fileAfter->fileName : std::string());
    }
    case ReturnStep::Kind::Amount: break;
    }
    if (step->amounts.empty()) return text + "NO CHANGE";
    const AmountChange& change = step->amounts.front();
    const LineEntry& row = catalogue[change.index];
    text += "LINE ";
    text += Trimmed(row.numberText);
    text += ' ';
    text += Trimmed(row.label);
    text += ' ';
    return text + GroupedAmountText(undone ? change.before : change.after);
}

}  // namespace

ReturnStep StepBetween(ReturnStep::Kind kind, const EditedReturn& before, const EditedReturn& after) {
    ReturnStep step{.kind = kind};
    for (std::size_t index = 0; index < before.values.size(); ++index)
        if (before.values[index] != after.values[index])
            step.amounts.push_back(
                {.index = static_cast<int>(index), .before = before.values[index], .after = after.values[index]});
    if (kind == ReturnStep::Kind::Load) {
        step.fileBefore = ReturnStep::FileSide{before.currentFileName, before.lastLoadedOrSaved};
        step.fileAfter = ReturnStep::FileSide{after.currentFileName, after.lastLoadedOrSaved};
    }
    return step;
}

void ReturnHistory::record(ReturnStep step) {
    std::erase_if(step.amounts, [](const AmountChange& change) { return change.before == change.after; });
    const bool fileChanged = step.fileBefore && step.fileAfter &&
                             (step.fileBefore->fileName != step.fileAfter->fileName ||
                              step.fileBefore->lastLoadedOrSaved != step.fileAfter->lastLoadedOrSaved);
    if (step.amounts.empty() && !fileChanged) return;
    undone_.clear();
    done_.push_back(std::move(step));
    if (done_.size() > StepsKept) done_.pop_front();
}

std::optional<ReturnStep> ReturnHistory::undo(EditedReturn& taxReturn) {
    if (done_.empty()) return std::nullopt;
    ReturnStep step = std::move(done_.back());
    done_.pop_back();
    Apply(taxReturn, step, false);
    undone_.push_back(step);
    return step;
}

std::optional<ReturnStep> ReturnHistory::redo(EditedReturn& taxReturn) {
    if (undone_.empty()) return std::nullopt;
    ReturnStep step = std::move(undone_.back());
    undone_.pop_back();
    Apply(taxReturn, step, true);
    done_.push_back(step);
    return step;
}

std::string UndoneText(const LineCatalogue& catalogue, const std::optional<ReturnStep>& step) {
    return StepText(catalogue, step, true);
}

std::string RedoneText(const LineCatalogue& catalogue, const std::optional<ReturnStep>& step) {
    return StepText(catalogue, step, false);
}

std::string GroupedAmountText(double value) {
    const std::optional<std::int64_t> shown = ShownCents(value);
    if (!shown) {
        const std::string plain = PlainNumberText(value);
        return std::string(Trimmed(plain));
    }
    const bool negative = *shown < 0;
    // The magnitude as unsigned: the most negative cents have no positive twin.
    const std::uint64_t cents =
        negative ? static_cast<std::uint64_t>(-(*shown + 1)) + 1 : static_cast<std::uint64_t>(*shown);
    const std::string whole = std::to_string(cents / CentsPerDollar);
    std::string text = negative ? "-" : "";
    for (std::size_t k = 0; k < whole.size(); ++k) {
        if (k > 0 && (whole.size() - k) % 3 == 0) text += ',';
        text += whole[k];
    }
    const auto fraction = static_cast<unsigned>(cents % CentsPerDollar);
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    return text;
}

}  // namespace tax1989
