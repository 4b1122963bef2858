// Plain files read a piece at a time and made new: the return files and the rescue file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tax1989 {

// A plain file open for reading: only a regular file is opened, and without
// waiting, so that a named pipe or a device put in its place between the
// look and the open cannot hold the reading up. Fails with ActionFailure:
// "no such file", "is a directory", "not a plain file", "cannot open: WHY".
class PlainFileReader {
public:
    explicit PlainFileReader(const std::filesystem::path& path);
    ~PlainFileReader();
    PlainFileReader(const PlainFileReader&) = delete;
    PlainFileReader& operator=(const PlainFileReader&) = delete;

    // The next piece of the file; empty at its end. ActionFailure
    // "cannot read: WHY" when a read fails.
    std::string_view next();

private:
    int descriptor_ = -1;
    static constexpr std::size_t BufferSize = std::size_t{64} * 1024;
    // Not cleared first: read() fills what is used of it.
    std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(BufferSize);
};

// Makes a file of that name in the directory (a descriptor of it, or
// AT_FDCWD) holding the bytes, only where nothing of that name stands: an
// existing file, or a link of that name, is never written (NameTaken). A
// file that cannot be written whole is removed again (Failed). Not flushed
// to the disk: the file is the kernel's once written and outlives the
// process, and waiting for a busy disk (seconds) would keep an ending
// program alive past the time it is given.
enum class NewFileOutcome { Written, NameTaken, Failed };
NewFileOutcome WriteNewFile(int directory, const std::string& name, std::string_view bytes);

}  // namespace tax1989
