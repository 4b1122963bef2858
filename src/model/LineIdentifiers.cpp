// The stable name of every catalogue row, for the command line and CSV headers.
#include "model/LineIdentifiers.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tax1989 {

namespace {

// Frozen: scripts and CSV headers out there use these names, so a name never
// changes once given. They were made from the form page and the line number
// ("f1040_" for both pages of Form 1040, "sch_d2_" for Schedule D page 2),
// lower case, a dash becoming "_"; rows on no page have a name of their own.
constexpr std::array<std::string_view, LineIdentifierCount> Identifiers{{
    "age_65_count", "f1040_1_5",  "f1040_6a_e", "f1040_7",    "f1040_8a",   "f1040_8b",   "f1040_9",    "f1040_10",
    "f1040_11",     "f1040_12",   "f1040_13",   "f1040_14",   "f1040_15",   "f1040_16b",  "f1040_17b",  "f1040_18",
    "f1040_19",     "f1040_20",   "f1040_21b",  "f1040_22",   "f1040_23",   "f1040_24",   "f1040_25",   "f1040_26",
    "f1040_27",     "f1040_28",   "f1040_29",   "f1040_30",   "f1040_31",   "spacer_29",  "spacer_30",  "spacer_31",
    "spacer_32",    "f1040_32",   "f1040_33a",  "f1040_34",   "f1040_35",   "f1040_36",   "f1040_37",   "f1040_38",
    "f1040_39",     "f1040_40",   "f1040_41",   "f1040_42",   "f1040_43",   "f1040_44",   "f1040_45",   "f1040_46",
    "f1040_47",     "f1040_48",   "f1040_49",   "f1040_50",   "f1040_51",   "f1040_52",   "f1040_53",   "f1040_54",
    "f1040_55",     "f1040_56",   "f1040_57",   "f1040_58",   "f1040_59",   "f1040_60",   "f1040_61",   "f1040_62",
    "f1040_63",     "f1040_64",   "f1040_65",   "f1040_66",   "f1040_67",   "f1040_68",   "spacer_70",  "spacer_71",
    "sch_a_1a",     "sch_a_1b",   "sch_a_2",    "sch_a_3",    "sch_a_4",    "sch_a_5",    "sch_a_6",    "sch_a_7",
    "sch_a_8",      "sch_a_9a",   "sch_a_9b",   "sch_a_10",   "sch_a_11",   "sch_a_12a",  "sch_a_12b",  "sch_a_13",
    "sch_a_14",     "sch_a_15",   "sch_a_16",   "sch_a_17",   "sch_a_18",   "sch_a_19",   "sch_a_20",   "sch_a_21",
    "sch_a_22",     "sch_a_23",   "sch_a_24",   "sch_a_25",   "sch_a_26",   "spacer_101", "spacer_102", "spacer_103",
    "spacer_104",   "spacer_105", "sch_b_1",    "sch_b_2",    "sch_b_3",    "sch_b_4",    "sch_b_5",    "sch_b_6",
    "sch_b_7",      "sch_b_8",    "sch_b_9",    "spacer_115", "spacer_116", "spacer_117", "spacer_118", "spacer_119",
    "sch_c_1",      "sch_c_2",    "sch_c_3",    "sch_c_4",    "sch_c_5",    "sch_c_6",    "sch_c_7",    "sch_c_8",
    "sch_c_9",      "sch_c_10",   "sch_c_11",   "sch_c_12",   "sch_c_13",   "sch_c_14",   "sch_c_15",   "sch_c_16",
    "sch_c_17a",    "sch_c_17b",  "sch_c_18",   "sch_c_19",   "sch_c_20",   "sch_c_21a",  "sch_c_21b",  "sch_c_22",
    "sch_c_23",     "sch_c_24",   "sch_c_25a",  "sch_c_25b",  "sch_c_25c",  "sch_c_25d",  "sch_c_26",   "sch_c_27",
    "sch_c_28",     "sch_c_29",   "sch_c_30",   "spacer_155", "spacer_156", "spacer_157", "spacer_158", "spacer_159",
    "spacer_160",   "sch_d_1",    "sch_d_2a",   "sch_d_2b",   "sch_d_2c",   "sch_d_2d",   "sch_d_3",    "sch_d_4",
    "sch_d_5",      "sch_d_6",    "sch_d_8",    "sch_d_9a",   "sch_d_9b",   "sch_d_9c",   "sch_d_9d",   "sch_d_10",
    "sch_d_11",     "sch_d_12",   "sch_d_13",   "sch_d_14",   "sch_d_15",   "sch_d_17",   "sch_d2_18",  "sch_d2_19",
    "sch_d2_20",    "sch_d2_21",  "sch_d2_22",  "sch_d2_23",  "sch_d2_24",  "sch_d2_25",  "sch_d2_26",  "sch_d2_27",
    "sch_d2_28",    "sch_d2_29",  "sch_d2_30",  "sch_d2_31",  "sch_d2_32",  "sch_d2_33",  "sch_d2_34",  "sch_d2_35",
    "sch_d2_36",    "sch_d2_40",  "sch_d2_41",  "sch_d2_42",  "sch_d2_43",  "sch_d2_44",  "sch_d2_45",  "sch_d2_46",
    "sch_e_4",      "sch_e_5",    "sch_e_6",    "sch_e_7",    "sch_e_8",    "sch_e_9",    "sch_e_10",   "sch_e_11",
    "sch_e_12",     "sch_e_13",   "sch_e_14",   "sch_e_15",   "sch_e_16",   "sch_e_17",   "sch_e_18",   "sch_e_19",
    "sch_e_20",     "sch_e_21",   "sch_e_22",   "sch_e_27",   "sch_e_28",   "sch_e_29",   "spacer_230", "spacer_231",
    "spacer_232",   "spacer_233", "spacer_234", "sch_se_1",   "sch_se_2",   "sch_se_3",   "sch_se_4",   "sch_se_5",
    "sch_se_6",     "sch_se_7",   "sch_se_9",   "spacer_243", "spacer_244", "spacer_245", "spacer_246", "spacer_247",
    "spacer_248",   "spacer_249", "spacer_250", "spacer_251", "spacer_252", "spacer_253", "spacer_254", "end",
}};

}  // namespace

std::string_view LineIdentifier(int index) { return Identifiers[static_cast<std::size_t>(index)]; }

std::optional<int> LineIndexNamed(std::string_view text) {
    if (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        int index = -1;
        const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), index);
        if (read.ptr != text.data() + text.size() || read.ec != std::errc() || index >= LineIdentifierCount)
            return std::nullopt;
        return index;
    }
    const auto found = std::find(Identifiers.begin(), Identifiers.end(), text);
    if (found == Identifiers.end()) return std::nullopt;
    return static_cast<int>(found - Identifiers.begin());
}

}  // namespace tax1989
