// The rescue file: written for a return that no file holds, never over a file, and its line for standard error.
#include "app/Rescue.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Assembly.h"
#include "files/ReturnFile.h"
#include "model/LineNames.h"
#include "support/Files.h"
#include "support/TestProgram.h"
#include "ui/MainMenu.h"

namespace tax1989 {
namespace {

using testing::FileBytes;

namespace fs = std::filesystem;

// Runs the rescue against a table of situations, each in a directory of its own, and checks the
// message returned, the rescue file's bytes and that nothing else in the directory changed. Each
// case first brings a scripted program to some state through its setup function. The test then
// records names and contents, calls RescueReturn on that state and compares. The record has to
// come after the setup, so that files the setup made count as already there.
std::set<std::string> Names() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename().string());
    return names;
}

// The whole program on a scripted terminal, in a fresh current directory,
// after its first entry of the menu.
struct RescueProgram : testing::TestProgram {
    RescueProgram() {
        chooseColours();
        AttachEverything(state);
        takeItem(0, {});
    }
    // One entry of the menu, with the item's key (none: the entry alone)
    // and an answer line for each text.
    void takeItem(char key, const std::vector<std::string>& answers) {
        // Keys and answers are queued before the menu runs, since the script must be complete by
        // then. Running out of script throws ScriptEnded, which is how control comes back here
        // with the state kept.
        if (key != 0) terminal.press(OrdinaryKey(key));
        for (const std::string& answer : answers) terminal.answer(answer);
        try {
            MainMenu(state);
        } catch (const ScriptEnded&) {}
    }

    testing::TemporaryDirectory directory;
};

constexpr const char* Written = "tax1989: the return was not saved; it was written to ";

TEST(RescueReturn, WritesOnlyAReturnNoFileHoldsAndNeverOverAFile) {
    struct Case {
        const char* name;
        std::function<void(RescueProgram&)> before;
        std::string message;  // empty: no rescue needed
        std::string rescueFile;  // the file that must hold the return, if any
    };
    // Sets the value straight in the state, without passing through the menu or a save.
    const auto typeWages = [](RescueProgram& p) { p.state.taxReturn.values[Form1040::Line7] = 21500; };
    const Case cases[] = {
        {"nothing typed", [](RescueProgram&) {}, "", ""},
        {"wages typed", typeWages, std::string(Written) + "RESCUE.TAX", "RESCUE.TAX"},
        {"a return loaded, then recalculated by the menu",
         [](RescueProgram& p) {
             LineValues values{};
             values[Form1040::FilingStatusCode] = 2;
             values[Form1040::Line7] = 500;
             // The temporary stream closes at the end of this statement, so the whole file is on
             // disk before the menu loads it.
             std::ofstream("SMITH.TAX", std::ios::binary) << ReturnFileText(values);
             p.takeItem('L', {"SMITH"});
             // A second entry of the menu after the load: what it recalculates must not count as
             // unsaved typing.
             p.takeItem(0, {});
         },
         "", ""},
        {"saved, nothing since",
         [&](RescueProgram& p) {
             typeWages(p);
             p.takeItem('F', {"SMITH"});
             p.takeItem(0, {});
         },
         "", ""},
        {"saved, then typed",
         [&](RescueProgram& p) {
             // The save comes before the wages here, so SMITH.TAX lacks the 21500 and a rescue is
             // due.
             p.takeItem('F', {"SMITH"});
             typeWages(p);
         },
         std::string(Written) + "RESCUE.TAX", "RESCUE.TAX"},
        {"RESCUE.TAX there already",
         [&](RescueProgram& p) {
             std::ofstream("RESCUE.TAX") << "older";
             typeWages(p);
         },
         std::string(Written) + "RESCUE1.TAX", "RESCUE1.TAX"},
        {"RESCUE.TAX a link to nothing",
         [&](RescueProgram& p) {
             // The listing shows the link itself. A rescue written through it would create
             // ELSEWHERE.TAX, and the comparison of names would fail.
             fs::create_symlink("ELSEWHERE.TAX", "RESCUE.TAX");
             typeWages(p);
         },
         std::string(Written) + "RESCUE1.TAX", "RESCUE1.TAX"},
        {"every rescue name taken",
         [&](RescueProgram& p) {
             std::ofstream("RESCUE.TAX") << "older";
             // With RESCUE.TAX this takes ten names, RESCUE1.TAX to RESCUE9.TAX being the last
             // nine.
             for (int n = 1; n <= 9; ++n) std::ofstream("RESCUE" + std::to_string(n) + ".TAX") << "older";
             typeWages(p);
         },
         "tax1989: the return was not saved, and no rescue file could be written", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RescueProgram program;
        c.before(program);
        std::set<std::string> expectedNames = Names();
        std::map<std::string, std::string> before;
        for (const std::string& name : expectedNames) before[name] = FileBytes(name);
        EXPECT_EQ(RescueReturn(program.state.taxReturn, program.state.tables.taxTables, AT_FDCWD), c.message);
        if (!c.rescueFile.empty()) {
            // Without a rescue file the expected set stays as recorded, so a stray new file fails
            // the case too.
            expectedNames.insert(c.rescueFile);
            EXPECT_EQ(FileBytes(c.rescueFile), ReturnFileText(program.state.taxReturn.values));
        }
        EXPECT_EQ(Names(), expectedNames);
        for (const auto& [name, bytes] : before) EXPECT_EQ(FileBytes(name), bytes) << name << " was changed";
    }
}

}  // namespace
}  // namespace tax1989
