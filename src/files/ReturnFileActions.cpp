// The main menu's return-file actions: load, save and zero.
#include "files/ReturnFileActions.h"

#include <algorithm>
#include <string>

#include "files/FileDialog.h"
#include "files/NameMatching.h"
#include "files/ReturnFile.h"
#include "model/LineNames.h"
#include "system/ActionFailure.h"
#include "system/Directory.h"
#include "system/PlainFiles.h"

namespace tax1989 {

LoadedReturn ReadNamedReturnFile(const std::string& asked) {
    const std::string name = MatchedFileName(asked, NameUse::Load);
    ReturnFileReading reading;
    {
        PlainFileReader file(FileSystemPath(name));
        reading = ReadReturnFile([&file] { return file.next(); });
    }
    if (reading.problem == ReturnFileProblem::EndsEarly) throw ActionFailure("ends before its 256th value");
    if (reading.problem == ReturnFileProblem::ValueTooLarge)
        throw ActionFailure("holds a value too large for an amount");
    if (reading.problem == ReturnFileProblem::LineTooLong) throw ActionFailure("holds a line longer than 1 MiB");
    return {.name = name, .values = reading.values};
}

void PutLoadedReturn(EditedReturn& taxReturn, const LoadedReturn& loaded) {
    std::copy(loaded.values.begin(), loaded.values.end(), taxReturn.values.begin());
    taxReturn.lastLoadedOrSaved = taxReturn.values;
    // The name follows the amounts: set only once they are all in.
    taxReturn.currentFileName = loaded.name;
}

namespace {

// 41 characters: at the right of the row above the name question.
constexpr std::string_view UnsavedWarning = "THE RETURN HAS CHANGES THAT ARE NOT SAVED";
constexpr std::string_view SavedPart = "SAVED AS ";

void WriteReturn(const std::string& name, EditedReturn& taxReturn, const ByteWriter& write) {
    ReplaceFile(FileSystemPath(name), ReturnFileText(taxReturn.values), write);
    taxReturn.lastLoadedOrSaved = taxReturn.values;
    taxReturn.currentFileName = name;
}

}  // namespace

void LoadReturnFile(Screen& screen, EditedReturn& taxReturn, bool unsaved) {
    const std::string name =
        RunFileDialog(screen, NameUse::Load, unsaved ? Cp437View::Ascii(UnsavedWarning) : Cp437View{});
    if (name.empty()) return;
    try {
        PutLoadedReturn(taxReturn, ReadNamedReturnFile(name));
    } catch (const ActionFailure& failure) {
        // The failure screen names the file and why.
        throw ShownFailure(name + ": " + failure.what());
    }
}

bool SaveReturnFile(Screen& screen, EditedReturn& taxReturn, const ByteWriter& write) {
    for (;;) {
        const std::string answer = RunFileDialog(screen, NameUse::Save);
        if (answer.empty()) return false;
        const std::string name = MatchedFileName(answer, NameUse::Save);
        if (ReplacesAnotherReturn(name, taxReturn) && !ConfirmedReplace(screen, name)) continue;
        WriteReturn(name, taxReturn, write);
        return true;
    }
}

bool ReplacesAnotherReturn(const std::string& name, const EditedReturn& taxReturn) {
    if (!SomethingAt(FileSystemPath(name))) return false;
    if (name != taxReturn.currentFileName) return true;
    try {
        const LoadedReturn onDisk = ReadNamedReturnFile(name);
        // As loaded, the file's values are the ones kept; as saved, the
        // file's text read back gives them exactly.
        const LineValues& kept = taxReturn.lastLoadedOrSaved;
        if (std::equal(onDisk.values.begin(), onDisk.values.end(), kept.begin())) return false;
        const ReturnFileReading written = ReadReturnFile(ReturnFileText(kept));
        return written.values != onDisk.values;
    } catch (const ActionFailure&) {
        return true;  // what stands there is no return this one came from
    }
}

std::string SaveUnderCurrentName(Screen& screen, EditedReturn& taxReturn, const ByteWriter& write) {
    const std::string& name = taxReturn.currentFileName;
    if (name.empty() || ReplacesAnotherReturn(name, taxReturn)) {
        if (!SaveReturnFile(screen, taxReturn, write)) return {};
    } else {
        WriteReturn(name, taxReturn, write);
    }
    return std::string(SavedPart) + taxReturn.currentFileName;
}

void ZeroAllValues(LineValues& values) {
    std::fill(values.begin() + OffPage::AgeCount + 1, values.begin() + ReturnFileValueCount, 0.0);
}

}  // namespace tax1989
