// Replacing a file on disk whole, so that a failure leaves the old file as it was.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace tax1989 {

// Writes all the bytes to an open file descriptor or raises ActionFailure.
// Saving goes through this seam, so a test can make a write fail part-way.
using ByteWriter = std::function<void(int descriptor, std::string_view bytes)>;
void WriteAllBytes(int descriptor, std::string_view bytes);

// Where the new bytes wait until they replace the target: an unnamed file,
// given a name only once it is complete, wherever the file system has them;
// otherwise (or when a test asks for it) a file named after this process.
enum class NewFileKind { UnnamedWherePossible, Named };

// Makes the target hold exactly the bytes, or leaves it as it was: the bytes
// go to a new file beside it, which is flushed and then renamed over it. Only
// a regular file is replaced: a target that is anything else once symbolic
// links are followed (a named pipe, a device, a directory, a socket) fails
// and stays as it is, and a link to a regular file has that file replaced.
// A target this user may not write fails, as writing it in place would.
//
// A new file is hidden (its name begins with a dot) and carries this
// process's id; a save removes those left in its directory by processes that
// have ended (killed in the middle of a save), so none outlives the next one.
void ReplaceFile(const std::filesystem::path& target, std::string_view bytes, const ByteWriter& write = WriteAllBytes,
                 NewFileKind kind = NewFileKind::UnnamedWherePossible);

}  // namespace tax1989
