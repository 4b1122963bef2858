// The terminal's description: erasing in the background colour is trusted only with bce and ECH both.
#include "terminal/TerminalDescription.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/TestProgram.h"

namespace tax1989 {
namespace {

// Terminal descriptions of the test's own, compiled into a temporary
// directory, so the system's database plays no part.
TEST(TerminalDescription, ErasesInTheBackgroundOnlyWithBceAndEraseCharacters) {
    struct Case {
        const char* name;
        const char* capabilities;
        bool backgroundColourErase;
    };
    const Case cases[] = {
        {.name = "taxbceech", .capabilities = "bce, ech=\\E[%p1%dX,", .backgroundColourErase = true},
        {.name = "taxbce", .capabilities = "bce,", .backgroundColourErase = false},
        {.name = "taxech", .capabilities = "ech=\\E[%p1%dX,", .backgroundColourErase = false},
    };
    testing::TemporaryDirectory directory;
    {
        std::ofstream source("entries.ti");
        for (const Case& c : cases)
            source << c.name << "|test terminal,\n\tcolors#16, cols#80, lines#25, " << c.capabilities << "\n";
    }
    ASSERT_EQ(std::system("tic -x -o terminfo entries.ti 2>/dev/null"), 0) << "tic could not compile the entries";

    const char* term = std::getenv("TERM");
    const std::string savedTerm = term ? term : "";
    ::setenv("TERMINFO", (directory.path() / "terminfo").c_str(), 1);
    const int output = ::open("/dev/null", O_WRONLY);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::setenv("TERM", c.name, 1);
        const TerminalDescription description = DescribeTerminal(output);
        EXPECT_EQ(description.colours, 16) << "the entry was not read";
        EXPECT_EQ(description.backgroundColourErase, c.backgroundColourErase);
    }
    ::close(output);
    ::unsetenv("TERMINFO");
    if (term)
        ::setenv("TERM", savedTerm.c_str(), 1);
    else
        ::unsetenv("TERM");
}

}  // namespace
}  // namespace tax1989
