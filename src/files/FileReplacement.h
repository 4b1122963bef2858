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

// Makes the target hold exactly the bytes, or leaves it as it was: the bytes
// go to a new file beside it, which is flushed and then renamed over it. On
// failure no new file is left behind. A target this user may not write fails,
// as writing it in place would.
void ReplaceFile(const std::filesystem::path& target, std::string_view bytes, const ByteWriter& write = WriteAllBytes);

}  // namespace tax1989
