// The main menu's return-file actions: load, save and zero.
#include "files/ReturnFileActions.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "files/FileDialog.h"
#include "files/ReturnFile.h"
#include "model/LineNames.h"

namespace tax1989 {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(std::string_view what, const fs::path& path) {
    throw ActionFailure(std::string(what) + " " + path.string());
}

std::string ReadWholeFile(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) Fail("no file", path);
    std::ifstream file(path, std::ios::binary);
    if (!file) Fail("cannot open", path);
    std::string bytes;
    char buffer[4096];
    while (file) {
        file.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
    }
    if (file.bad()) Fail("cannot read", path);
    return bytes;
}

}  // namespace

void LoadReturnFile(ProgramState& state) {
    const std::string name = RunFileDialog(state);
    if (name.empty()) return;
    const fs::path path = FileSystemPath(name);
    const ReturnFileReading reading = ReadReturnFile(ReadWholeFile(path));
    if (reading.problem == ReturnFileProblem::EndsEarly) Fail("ends before its last value:", path);
    if (reading.problem == ReturnFileProblem::ValueTooLarge) Fail("holds a value too large:", path);
    std::copy(reading.values.begin(), reading.values.end(), state.values.begin());
    // The name follows the amounts: set only once they are all in.
    state.currentFileName = name;
}

void SaveReturnFile(ProgramState& state, const ByteWriter& write) {
    const std::string name = RunFileDialog(state);
    if (name.empty()) return;
    ReplaceFile(FileSystemPath(name), ReturnFileText(state.values), write);
    state.currentFileName = name;
}

void ZeroAllValues(ProgramState& state) {
    std::fill(state.values.begin() + OffPage::AgeCount + 1, state.values.begin() + ReturnFileValueCount, 0.0);
}

}  // namespace tax1989
