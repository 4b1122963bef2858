// libFuzzer over the command line: any arguments give a command within its bounds, or a problem safe to print.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "batch/CommandLine.h"
#include "batch/Messages.h"

// The input is the arguments, each ended by a NUL byte as in argv.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> arguments;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\0');
        arguments.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    const tax1989::CommandLine line = tax1989::ParseCommandLine(arguments);
    if (line.command == nullptr) {
        if (line.problem.empty()) std::abort();
        // The message names what was typed: no byte of it may reach the
        // terminal unescaped.
        for (const char c : tax1989::EscapedForMessage(line.problem))
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
        return 0;
    }
    if (!line.problem.empty()) std::abort();
    const tax1989::BatchCommand& command = *line.command;
    if (command.word.starts_with('-')) return 0;  // --help and --version take nothing more
    if (command.readNumbers != nullptr) {
        if (!line.files.empty()) std::abort();
        return 0;
    }
    if (line.files.size() < command.operands.fewest || line.files.size() > command.operands.most) std::abort();
    for (const auto& file : line.files)
        if (file.empty()) std::abort();
    if (line.pdf && (command.options & tax1989::PdfOption) == 0) std::abort();
    if (!line.lines.empty() && (command.options & tax1989::LinesOption) == 0) std::abort();
    return 0;
}
