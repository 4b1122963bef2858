// Return-file names in any case: the ".TAX" completion and the file a name finds in its directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/AsciiCase.h"

namespace tax1989 {

inline constexpr std::string_view ReturnFileEnding = ".TAX";

// Whether the name ends in ".TAX" in any case: such a name gets nothing added.
bool HasReturnFileEnding(std::string_view name);

// The name with ".TAX" appended unless it already ends in ".TAX", in any case.
std::string CompletedFileName(std::string_view answer);

// The name a load asks for, given a name as typed: the name itself when a
// file (not a directory) of exactly that name exists, so that "note1.txt"
// loads note1.txt; else the completed name, which MatchedFileName then finds
// as itself or as the one file that differs from it only in case. So a load
// tries the exact name, then the name with ".TAX", then the one match in
// another case.
std::string AskedFileName(std::string_view typed);

// What a wanted name finds among the names of its directory: itself, one
// other that differs only in case, several of those (sorted), or none.
struct NameMatch {
    enum class Kind { Exact, OneOther, Several, None };
    Kind kind = Kind::None;
    std::vector<std::string> names;  // OneOther: the one; Several: all of them
};
NameMatch MatchName(std::string_view wanted, const std::vector<std::string>& directoryNames);

// The name a load or a save uses for a completed name: the name itself when
// a file of exactly that name exists; otherwise each directory part missing
// as typed is the one directory that is the same ignoring case (as typed
// when none or several are), and the file the one of its directory that is
// the same ignoring case, under its own name (as typed when none is). Several such files fail a load
// (ActionFailure "2 files match: A.TAX, a.tax"); a save writes the name
// itself. Only entries that are not directories are matched.
enum class NameUse { Load, Save };
std::string MatchedFileName(const std::string& name, NameUse use);

}  // namespace tax1989
