// The main menu's return-file actions: load, save and zero.
#include "files/ReturnFileActions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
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

std::string ReadWholeFile(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) throw ActionFailure("no such file");
    if (error) throw ActionFailure("cannot open: " + error.message());
    if (fs::is_directory(status)) throw ActionFailure("is a directory");
    if (!fs::is_regular_file(status)) throw ActionFailure("not a plain file");
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ActionFailure(errno != 0 ? std::string("cannot open: ") + std::strerror(errno) : "cannot open");
    std::string bytes;
    char buffer[4096];
    while (file) {
        file.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
    }
    if (file.bad()) throw ActionFailure("cannot read");
    return bytes;
}

}  // namespace

LoadedReturn ReadNamedReturnFile(const std::string& name) {
    const ReturnFileReading reading = ReadReturnFile(ReadWholeFile(FileSystemPath(name)));
    if (reading.problem == ReturnFileProblem::EndsEarly) throw ActionFailure("ends before its 256th value");
    if (reading.problem == ReturnFileProblem::ValueTooLarge) throw ActionFailure("holds a value too large for an amount");
    return {.name = name, .values = reading.values};
}

void PutLoadedReturn(ProgramState& state, const LoadedReturn& loaded) {
    std::copy(loaded.values.begin(), loaded.values.end(), state.values.begin());
    // The name follows the amounts: set only once they are all in.
    state.currentFileName = loaded.name;
}

void LoadReturnFile(ProgramState& state) {
    const std::string name = RunFileDialog(state);
    if (name.empty()) return;
    PutLoadedReturn(state, ReadNamedReturnFile(name));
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
