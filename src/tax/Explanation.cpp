// Explanations of the lines of a worked return: the recorded steps written out as text and as JSON.
#include "tax/Explanation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>
#include <string_view>

#include "model/JsonText.h"
#include "model/LineIdentifiers.h"
#include "model/NumberText.h"
#include "tax/RecalculateReturn.h"

namespace tax1989 {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Form 1040's two pages share their line numbers, so both are "FORM 1040".
std::string FormName(FormPageId page) {
    if (page == FormPageId::Form1040Page1 || page == FormPageId::Form1040Page2) return "FORM 1040";
    return std::string(FormPages.at(static_cast<std::size_t>(page)).title);
}

bool SameForm(FormPageId a, FormPageId b) {
    return a != FormPageId::None && b != FormPageId::None && FormName(a) == FormName(b);
}

// A line named as seen from a line of `home`'s form: by number alone on the
// same form.
std::string LineNameFrom(int line, FormPageId home) {
    const LineEntry& row = Catalogue[line];
    if (row.page == FormPageId::None) return "ROW " + std::to_string(line);
    const std::string number = "LINE " + std::string(Trimmed(row.numberText));
    return SameForm(row.page, home) ? number : FormName(row.page) + " " + number;
}

// A rate (a figure between 0 and 1: the law has no such amount) as a percentage
// to six significant digits: 0.075f is "7.5%".
bool IsRate(double value) { return value > 0 && value < 1; }
std::string RateText(double value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value * 100, std::chars_format::general, 6);
    return std::string(buffer, written.ptr) + "%";
}
std::string FigureText(double value) { return IsRate(value) ? RateText(value) : AmountText(value); }

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, written.ptr};
}

bool IsCondition(Operation operation) {
    return operation == Operation::Less || operation == Operation::AtMost || operation == Operation::AtLeast ||
           operation == Operation::Greater || operation == Operation::Equal || operation == Operation::Both ||
           operation == Operation::Not;
}

// How tightly an operation binds in the text, for its parentheses.
int Precedence(Operation operation) {
    switch (operation) {
    case Operation::Sum:
    case Operation::Plus:
    case Operation::Minus: return 1;
    case Operation::Times: return 2;
    default: return 3;
    }
}

// The text of the steps of one line, seen from the line's form.
class Writer {
public:
    Writer(const Trace& trace, FormPageId home) : trace_(trace), home_(home) {}

    // The formula of a step; rules appear by their words and value, and are
    // gathered for the lines that work them out.
    std::string formula(int index, int context = 0) {
        const Step& step = trace_[index];
        std::string text = formulaOf(step);
        if (Precedence(step.operation) < context) return "(" + text + ")";
        return text;
    }

    // The rules and sourced figures met, in the order met, and the exact
    // rates with their sources.
    std::vector<int> rules;
    std::vector<int> figures;
    std::vector<std::string> rates;

private:
    std::string operand(const Step& step, std::size_t k, int context = 0) {
        return formula(step.operands.at(k), context);
    }

    std::string formulaOf(const Step& step) {
        switch (step.operation) {
        case Operation::Line: return LineNameFrom(step.line, home_) + " (" + AmountText(step.value) + ")";
        case Operation::Figure: {
            noteFigure(step);
            const std::string value = FigureText(step.value);
            return step.words.empty() ? value : step.words + " " + value;
        }
        case Operation::Sum: {
            if (step.operands.empty()) return "0";
            std::string text;
            for (std::size_t k = 0; k < step.operands.size(); ++k) text += (k == 0 ? "" : " + ") + operand(step, k, 2);
            return text;
        }
        case Operation::Plus: return operand(step, 0, 1) + " + " + operand(step, 1, 2);
        case Operation::Minus: return operand(step, 0, 1) + " - " + operand(step, 1, 2);
        case Operation::Times: return operand(step, 0, 2) + " x " + operand(step, 1, 3);
        case Operation::Negate: return "-" + operand(step, 0, 3);
        case Operation::LargerOf: return "THE LARGER OF " + operand(step, 0) + " AND " + operand(step, 1);
        case Operation::SmallerOf: return "THE SMALLER OF " + operand(step, 0) + " AND " + operand(step, 1);
        case Operation::Choice: {
            // A choice within the branch taken: its reasons joined to this one's.
            std::string reasons;
            const Step* choice = &step;
            for (;;) {
                const bool holds = trace_[choice->operands.at(0)].value != 0;
                reasons += (reasons.empty() ? "" : " AND ") + conditionText(choice->operands.at(0), holds);
                const Step& taken = trace_[choice->operands.at(holds ? 1 : 2)];
                if (taken.operation != Operation::Choice) return formula(IndexOf(taken)) + ", SINCE " + reasons;
                choice = &taken;
            }
        }
        case Operation::RowMiddle:
            return "THE MIDDLE OF THE ROW OF " + operand(step, 0) + ": " + AmountText(step.value);
        case Operation::NearestDollar: return operand(step, 0) + ", TO THE NEAREST DOLLAR";
        case Operation::ShownCents: return operand(step, 0) + " AS SHOWN";
        case Operation::RateExact:
        case Operation::RateExactToCent: {
            // The rate as one figure: its numerator carries the name and source.
            const Step& numerator = trace_[step.operands.at(1)];
            const double rate = numerator.value / trace_[step.operands.at(2)].value;
            rates.push_back(numerator.words + " " + RateText(rate) + ": " + std::string(numerator.source));
            return operand(step, 0, 2) + " x " + numerator.words + " " + RateText(rate) +
                   (step.operation == Operation::RateExact ? ", EXACTLY" : ", TO THE NEAREST CENT");
        }
        case Operation::Rule: {
            if (std::find(rules.begin(), rules.end(), IndexOf(step)) == rules.end()) rules.push_back(IndexOf(step));
            return step.words + ": " + AmountText(step.value);
        }
        default: return conditionText(IndexOf(step), step.value != 0);
        }
    }

    void noteFigure(const Step& step) {
        if (!step.source.empty() && std::find(figures.begin(), figures.end(), IndexOf(step)) == figures.end())
            figures.push_back(IndexOf(step));
    }

    // A condition as it held, or as it failed.
    std::string conditionText(int index, bool holds) {
        const Step& step = trace_[index];
        if (step.operation == Operation::Both) {
            if (holds)
                return conditionText(step.operands.at(0), true) + " AND " + conditionText(step.operands.at(1), true);
            const int failed = trace_[step.operands.at(0)].value == 0 ? 0 : 1;
            return conditionText(step.operands.at(static_cast<std::size_t>(failed)), false);
        }
        if (step.operation == Operation::Not) return conditionText(step.operands.at(0), !holds);
        std::string_view relation;
        switch (step.operation) {
        case Operation::Greater: relation = holds ? " IS MORE THAN " : " IS NOT MORE THAN "; break;
        case Operation::Less: relation = holds ? " IS LESS THAN " : " IS NOT LESS THAN "; break;
        case Operation::AtMost: relation = holds ? " IS AT MOST " : " IS MORE THAN "; break;
        case Operation::AtLeast: relation = holds ? " IS AT LEAST " : " IS LESS THAN "; break;
        default: relation = holds ? " IS " : " IS NOT "; break;
        }
        return operand(step, 0) + std::string(relation) + operand(step, 1);
    }

    int IndexOf(const Step& step) const {
        // Steps live in one vector, so a step's place is its distance from the first.
        return static_cast<int>(&step - &trace_[0]);
    }

    const Trace& trace_;
    FormPageId home_;
};

std::string Head(int line) {
    std::string head = LineName(line);
    const std::string_view label = Trimmed(Catalogue[line].label);
    if (!label.empty()) head += " " + std::string(label);
    return head;
}

std::string UsedOn(const WorkedReturn& worked, int line) {
    const std::vector<int> users = LinesUsing(worked, line);
    if (users.empty()) return "USED ON NO LINE AS THE RETURN STANDS";
    std::string text = "USED ON: ";
    for (std::size_t k = 0; k < users.size(); ++k)
        text += (k == 0 ? "" : ", ") + LineNameFrom(users[k], Catalogue[line].page);
    return text;
}

// The lines a step reads, through every step below it.
void ReadLines(const Trace& trace, int index, std::set<int>& lines) {
    const Step& step = trace[index];
    if (step.operation == Operation::Line) lines.insert(step.line);
    for (const int operand : step.operands) ReadLines(trace, operand, lines);
}

std::string StepJson(const Trace& trace, int index);

// The members of an operation's object after its value: the operation, its
// rule and its operands.
std::string OperationMembers(const Trace& trace, int index) {
    const Step& step = trace[index];
    if (step.operation == Operation::Line || step.operation == Operation::Figure)
        return "\"operation\":" + JsonString(OperationName(step.operation)) + ",\"operands\":[" +
               StepJson(trace, index) + "]";
    std::string json = "\"operation\":" + JsonString(OperationName(step.operation));
    if (step.operation == Operation::Rule) json += ",\"rule\":" + JsonString(step.words);
    json += ",\"operands\":[";
    for (std::size_t k = 0; k < step.operands.size(); ++k)
        json += (k == 0 ? "" : ",") + StepJson(trace, step.operands[k]);
    return json + "]";
}

std::string StepJson(const Trace& trace, int index) {
    const Step& step = trace[index];
    if (step.operation == Operation::Line)
        return "{\"line\":" + JsonString(LineIdentifier(step.line)) + ",\"value\":" + JsonNumber(step.value) + "}";
    if (step.operation == Operation::Figure)
        return "{\"figure\":" + JsonString(step.words) + ",\"value\":" + JsonNumber(step.value) +
               ",\"source\":" + JsonString(step.source) + "}";
    if (IsCondition(step.operation))
        return std::string("{\"holds\":") + (step.value != 0 ? "true" : "false") + "," +
               OperationMembers(trace, index) + "}";
    return "{\"value\":" + JsonNumber(step.value) + "," + OperationMembers(trace, index) + "}";
}

}  // namespace

std::string_view OperationName(Operation operation) {
    switch (operation) {
    case Operation::Line: return "line";
    case Operation::Figure: return "figure";
    case Operation::Sum: return "sum";
    case Operation::Plus: return "plus";
    case Operation::Minus: return "minus";
    case Operation::Times: return "times";
    case Operation::Negate: return "negate";
    case Operation::LargerOf: return "larger_of";
    case Operation::SmallerOf: return "smaller_of";
    case Operation::Choice: return "choice";
    case Operation::Less: return "less";
    case Operation::AtMost: return "at_most";
    case Operation::AtLeast: return "at_least";
    case Operation::Greater: return "greater";
    case Operation::Equal: return "equal";
    case Operation::Both: return "both";
    case Operation::Not: return "not";
    case Operation::RowMiddle: return "row_middle";
    case Operation::NearestDollar: return "nearest_dollar";
    case Operation::ShownCents: return "shown_cents";
    case Operation::RateExact: return "rate_exact";
    case Operation::RateExactToCent: return "rate_exact_to_cent";
    case Operation::Rule: return "rule";
    }
    return "unknown";
}

Traced Record(Operation operation, double value, std::initializer_list<int> operands, Trace* trace) {
    Step step(operation, value);
    step.operands = operands;
    return {.value = value, .trace = trace, .step = trace->add(std::move(step))};
}

TracedCondition RecordCondition(Operation operation, bool holds, std::initializer_list<int> operands, Trace* trace) {
    Step step(operation, holds ? 1.0 : 0.0);
    step.operands = operands;
    return {.holds = holds, .trace = trace, .step = trace->add(std::move(step))};
}

WorkedReturn WorkReturn(const LineValues& typed, const TaxTables& tables) {
    WorkedReturn worked{.values = typed, .trace = {}};
    RecalculateReturn(worked.values, tables, worked.trace);
    for (int line = 0; line <= Catalogue.lineCount; ++line) {
        const int step = worked.trace.stepOfLine(line);
        if (step == Trace::NotWritten) continue;
        std::set<int> read;
        ReadLines(worked.trace, step, read);
        for (const int used : read)
            if (used != line) worked.users.at(static_cast<std::size_t>(used)).push_back(line);
    }
    return worked;
}

bool IsWorked(const WorkedReturn& worked, int line) { return worked.trace.stepOfLine(line) != Trace::NotWritten; }

std::vector<int> LinesUsing(const WorkedReturn& worked, int line) {
    return worked.users.at(static_cast<std::size_t>(line));
}

std::string LineName(int line) { return LineNameFrom(line, FormPageId::None); }

std::string AmountText(double value) {
    const std::optional<std::int64_t> cents = ShownCents(value);
    if (!cents) return std::string(Trimmed(PlainNumberText(value)));
    const bool negative = *cents < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(*cents) : static_cast<std::uint64_t>(*cents);
    std::string whole = std::to_string(magnitude / 100);
    for (auto at = static_cast<std::ptrdiff_t>(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(static_cast<std::size_t>(at), ",");
    const std::uint64_t fraction = magnitude % 100;
    return (negative ? "-" : "") + whole + "." + (fraction < 10 ? "0" : "") + std::to_string(fraction);
}

std::string ExplainLineBriefly(const WorkedReturn& worked, int line) {
    const int step = worked.trace.stepOfLine(line);
    const std::string value = AmountText(worked.values.at(static_cast<std::size_t>(line)));
    if (step == Trace::NotWritten) return Head(line) + " = " + value + " AS TYPED. " + UsedOn(worked, line);
    Writer writer(worked.trace, Catalogue[line].page);
    return Head(line) + " = " + writer.formula(step) + " = " + value;
}

std::string ExplainLine(const WorkedReturn& worked, int line) {
    const int step = worked.trace.stepOfLine(line);
    if (step == Trace::NotWritten) return ExplainLineBriefly(worked, line) + "\n";
    Writer writer(worked.trace, Catalogue[line].page);
    std::string text = Head(line) + " = " + writer.formula(step) + " = " +
                       AmountText(worked.values.at(static_cast<std::size_t>(line))) + "\n";
    // A rule worked out may name further rules and figures: all are listed,
    // each text once.
    std::vector<std::string> notes;
    const auto note = [&](std::string row) {
        if (std::find(notes.begin(), notes.end(), row) == notes.end()) notes.push_back(std::move(row));
    };
    for (std::size_t k = 0; k < writer.rules.size(); ++k) {
        const Step& rule = worked.trace[writer.rules[k]];
        const Step& worker = worked.trace[rule.operands.at(0)];
        // A rule that picks a figure or a line has nothing more to work out.
        if (worker.operation == Operation::Figure || worker.operation == Operation::Line) {
            writer.formula(rule.operands.at(0));
            continue;
        }
        note(rule.words + " = " + writer.formula(rule.operands.at(0)));
    }
    for (const std::string& rate : writer.rates) note(rate);
    for (const int figure : writer.figures) {
        const Step& named = worked.trace[figure];
        note((named.words.empty() ? std::string() : named.words + " ") + FigureText(named.value) + ": " +
             std::string(named.source));
    }
    for (const std::string& row : notes) text += "  " + row + "\n";
    const std::vector<int> users = LinesUsing(worked, line);
    if (!users.empty()) text += "  " + UsedOn(worked, line) + "\n";
    return text;
}

std::string ExplanationJson(const WorkedReturn& worked, int line) {
    const auto index = static_cast<std::size_t>(line);
    std::string json = "{\"line\":" + JsonString(LineIdentifier(line)) + ",\"index\":" + std::to_string(line) +
                       ",\"label\":" + JsonString(Trimmed(Catalogue[line].label)) +
                       ",\"value\":" + JsonNumber(worked.values.at(index)) +
                       ",\"text\":" + JsonString(ExplainLineBriefly(worked, line));
    const int step = worked.trace.stepOfLine(line);
    if (step != Trace::NotWritten) json += "," + OperationMembers(worked.trace, step);
    json += ",\"used_on\":[";
    const std::vector<int> users = LinesUsing(worked, line);
    for (std::size_t k = 0; k < users.size(); ++k) json += (k == 0 ? "" : ",") + JsonString(LineIdentifier(users[k]));
    return json + "]}";
}

}  // namespace tax1989
