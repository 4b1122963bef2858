// A file read from its start to its end in pieces, or standard input: the stream the CSV rows come from.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tax1989 {

class InputStream {
public:
    // Standard input when `name` is "-", else the named file opened to be
    // read. failure() says why when the file cannot be opened.
    explicit InputStream(const std::string& name);
    ~InputStream();
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    bool opened() const { return descriptor_ >= 0; }

    // Up to `room` bytes into the buffer; 0 at the end of the input.
    // Nothing when reading fails, failure() then saying why.
    std::optional<std::size_t> read(char* buffer, std::size_t room);

    // Why the last open or read failed: "no such file", "is a directory",
    // or the system's words.
    const std::string& failure() const { return failure_; }

private:
    int descriptor_;
    bool ownsDescriptor_;
    std::string failure_;
};

}  // namespace tax1989
