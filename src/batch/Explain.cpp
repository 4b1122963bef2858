// The explain command's text: each line named on the command line, explained from the recorded recalculation.
#include "batch/Explain.h"

#include <cstddef>

#include "model/AsciiCase.h"
#include "model/LineCatalogue.h"
#include "model/LineIdentifiers.h"

namespace tax1989 {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = AsciiLower(c);
    return lower;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

// Whether a page answers to the form text: its identifier prefix without
// the "_", or that without a leading "f" or "sch_".
bool PageAnswers(const FormPage& page, std::string_view form) {
    std::string_view prefix = page.namePrefix;
    prefix.remove_suffix(1);
    if (form == prefix) return true;
    if (prefix.starts_with("sch_")) return form == prefix.substr(4);
    return prefix.starts_with('f') && form == prefix.substr(1);
}

}  // namespace

std::optional<int> ExplainedLineNamed(std::string_view text) {
    if (const std::optional<int> line = LineIndexNamed(text)) return line;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string form = Lower(text.substr(0, colon));
    const std::string_view number = text.substr(colon + 1);
    for (const FormPage& page : FormPages) {
        if (!PageAnswers(page, form)) continue;
        for (int line = page.firstIndex; line <= page.lastIndex; ++line)
            if (SameIgnoringCase(Trimmed(Catalogue[line].numberText), number)) return line;
    }
    return std::nullopt;
}

std::string ExplanationsOf(const WorkedReturn& worked, const std::vector<int>& lines, bool json) {
    std::vector<int> chosen = lines;
    if (chosen.empty())
        for (int line = 0; line <= Catalogue.lineCount; ++line)
            if (Catalogue[line].computed == 1) chosen.push_back(line);
    std::string out = json ? "[\n" : "";
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        if (json)
            out += ExplanationJson(worked, chosen[k]) + (k + 1 < chosen.size() ? ",\n" : "\n");
        else
            out += ExplainLine(worked, chosen[k]);
    }
    return json ? out + "]\n" : out;
}

}  // namespace tax1989
