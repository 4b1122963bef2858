// The real binary run once without a terminal, as the command-line tests run it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/TmuxSession.h"

namespace tax1989::testing {

struct BinaryRun {
    int status = -1;
    std::string out;  // empty when standard output went to a file of the caller's
    std::string err;
};

// The binary in the current directory with the arguments, standard input
// from /dev/null and both outputs to files, so never a terminal. Standard
// output goes to `output` when given, and is kept there.
inline BinaryRun RunBinary(const std::vector<std::string>& arguments, const std::string& output = {}) {
    std::string command = ShellQuote(TAX1989_BINARY);
    for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
    const std::string outputFile = output.empty() ? ".out" : output;
    const std::string status = RunCommand(command + " < /dev/null > " + ShellQuote(outputFile) + " 2> .err; echo $?");
    BinaryRun run{.status = std::stoi(status), .out = {}, .err = FileBytes(".err")};
    if (output.empty()) {
        run.out = FileBytes(".out");
        std::filesystem::remove(".out");
    }
    std::filesystem::remove(".err");
    return run;
}

}  // namespace tax1989::testing
