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

LoadedReturn ReadNamedReturnFile(const std::string& completed) {
    const std::string name = MatchedFileName(completed, NameUse::Load);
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

void LoadReturnFile(Screen& screen, EditedReturn& taxReturn) {
    const std::string name = RunFileDialog(screen, NameUse::Load);
    if (name.empty()) return;
    try {
        PutLoadedReturn(taxReturn, ReadNamedReturnFile(name));
    } catch (const ActionFailure& failure) {
        // The failure screen names the file and why.
        throw ShownFailure(name + ": " + failure.what());
    }
}

void SaveReturnFile(Screen& screen, EditedReturn& taxReturn, const ByteWriter& write) {
    const std::string answer = RunFileDialog(screen);
    if (answer.empty()) return;
    const std::string name = MatchedFileName(answer, NameUse::Save);
    ReplaceFile(FileSystemPath(name), ReturnFileText(taxReturn.values), write);
    taxReturn.lastLoadedOrSaved = taxReturn.values;
    taxReturn.currentFileName = name;
}

void ZeroAllValues(LineValues& values) {
    std::fill(values.begin() + OffPage::AgeCount + 1, values.begin() + ReturnFileValueCount, 0.0);
}

}  // namespace tax1989
