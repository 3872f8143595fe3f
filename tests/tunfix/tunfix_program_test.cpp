// The tunfix program as a user runs it: exit codes, what it prints, and the lock it shares
// with every open of the catalog.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>

#include "catalog/extra/extra_store.h"
#include "catalog/isam/disk_file.h"
#include "catalog/isam/fault_injection.h"
#include "tests/catalog_storage/unwritable_catalog.h"
#include "tests/isam/catalog_fixture.h"
#include "tests/isam/older_journal.h"

namespace tunedex::testing {
namespace {

struct ProgramRun {
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs tunfix with `arguments` in `folder`.
ProgramRun Tunfix(const std::string& arguments, const std::string& folder = ".") {
    const std::string command =
        "cd '" + folder + "' && '" + TUNFIX_PROGRAM + "' " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.output.append(chunk, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

// The number after "name": in a JSON line.
int32_t Field(const std::string& line, const std::string& name) {
    std::smatch match;
    if (!std::regex_search(line, match, std::regex("\"" + name + "\":(-?[0-9]+)"))) return -1;
    return std::stoi(match[1]);
}

class TunfixProgram : public CatalogTest {
protected:
    // Artists C, A and B, added in that order; the disc keys rise with the address.
    void SetUp() override {
        CatalogTest::SetUp();
        Open();
        int number = 1;
        for (const char* artist : {"C", "A", "B"}) {
            SampleDisc disc = NumberedDisc(number++);
            disc.artist = artist;
            ASSERT_NE(Add(MakeRecord(disc)), 0);
        }
        Close();
    }
    // An add killed after its record reached the journal and its slot the store, before the
    // mapper and the indexes took it: the files as a program killed there leaves them
    // (journal, marks and owner), the journal holding the whole add.
    void LeaveAKilledAdd() {
        Open();
        bt3::faults::LosePowerAfter(3);  // the record, its sync and the slot
        EXPECT_NE(Add(MakeRecord(NumberedDisc(9))), 0);
        Close();  // what the close writes is lost with the rest
        bt3::faults::LosePowerAfter(-1);
        ASSERT_TRUE(std::filesystem::exists(base_ + ".jn"));
    }
    // `arguments` with every "BASE" made the catalog's quoted base name.
    std::string WithBase(std::string arguments) const {
        const std::string quoted = "'" + base_ + "'";
        for (size_t at; (at = arguments.find("BASE")) != std::string::npos;) {
            arguments.replace(at, 4, quoted);
        }
        return arguments;
    }
};

TEST_F(TunfixProgram, ExitStatusTellsIntactDamagedAndWrongArguments) {
    struct Case {
        const char* name;
        std::function<void(const std::string& base)> damage;
        std::string arguments;  // "BASE" stands for the catalog
        int status;
        const char* printed;
    } const cases[] = {
        {"intact", nullptr, "BASE", 0, "3 records, intact"},
        {"named with its extension", nullptr, "BASE.st", 0, "intact"},
        {"only the marks of an open", [](const std::string& b) { PatchInt16(b + ".nx", 18, 38); },
         "BASE", 1, "mark: .nx: state word 38"},
        {"an index's key count wrong",
         [](const std::string& b) { PatchInt32(b + ".nx", 250 + 36, 9); }, "BASE", 1,
         "problem: index 1: key count 9"},
        {"no catalog given", nullptr, "", 2, "no catalog given"},
        {"unknown option", nullptr, "--fast BASE", 2, "unknown option '--fast'"},
        {"two catalogs", nullptr, "BASE BASE", 2, "too many arguments"},
        {"both actions", nullptr, "--repair --dump BASE", 2, "one of --repair and --dump"},
        {"index not a number", nullptr, "--dump BASE x", 2, "INDEX is a number"},
        {"no such index", nullptr, "--dump BASE 7", 2, "no index 7"},
        {"help", nullptr, "--help", 0, "Usage: tunfix CATALOG"},
    };
    const std::string pristine = FileBytes(base_ + ".nx");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(base_ + ".nx", std::ios::binary) << pristine;
        if (c.damage) c.damage(base_);
        const ProgramRun run = Tunfix(WithBase(c.arguments));
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.printed), std::string::npos) << run.output;
    }
}

TEST_F(TunfixProgram, CheckAndRepairWaitForNoRunningProgram) {
    // The lock every open of the library holds on the index file from open to close.
    bt3::DiskFile open;
    ASSERT_TRUE(open.Open(base_ + ".nx", false));
    ASSERT_TRUE(open.HoldOpenLock(false));
    PatchInt16(base_ + ".mp", 24, 38);
    const std::string mapper = FileBytes(base_ + ".mp");
    for (const char* arguments : {"BASE", "--repair BASE"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = Tunfix(WithBase(arguments));
        EXPECT_EQ(run.status, 3) << run.output;
        EXPECT_NE(run.output.find("the catalog is in use by a running program"), std::string::npos);
    }
    EXPECT_TRUE(FileBytes(base_ + ".mp") == mapper) << "not repaired";
    ASSERT_TRUE(open.Close());
    EXPECT_EQ(Tunfix(WithBase("--repair BASE")).status, 0);
}

// An old catalog copied in upper case is held under its own spelling, or a running program
// could change it while it is checked.
TEST_F(TunfixProgram, AnUpperCaseCatalogInUseIsLeftAlone) {
    for (const char* extension : {".nx", ".mp", ".st"}) {
        std::string upper = extension;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::filesystem::rename(base_ + extension, base_ + upper);
    }
    bt3::DiskFile open;
    ASSERT_TRUE(open.Open(base_ + ".NX", false));
    ASSERT_TRUE(open.HoldOpenLock(false));
    const ProgramRun run = Tunfix(WithBase("BASE"));
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find("the catalog is in use by a running program"), std::string::npos);
    ASSERT_TRUE(open.Close());
    EXPECT_EQ(Tunfix(WithBase("BASE")).status, 0) << "intact once the program let go";
}

TEST_F(TunfixProgram, AKilledCatalogIsCheckedAndListedAsItsJournalLeavesItAndRepairedByIt) {
    struct Case {
        const char* name;
        std::function<void()> leave;
        const char* checked;   // what the check says of the journal
        const char* repaired;  // and the repair
        const char* records;
    } const cases[] = {
        {"a killed add, whole in the journal", [this] { LeaveAKilledAdd(); },
         "journal: saves that had not reached the files are played back",
         "played back the journal: saves that had not reached the files are in them",
         "4 records"},
        {"the older build's unfinished add", [this] { PlantOlderJournal(base_); },
         "journal: the change a program left unfinished is taken back",
         "played back the journal: the change a program left unfinished is undone", "1 records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.leave();
        const std::string left = FileBytes(base_ + ".mp") + FileBytes(base_ + ".jn");
        const ProgramRun check = Tunfix(WithBase("BASE"));
        EXPECT_EQ(check.status, 1) << check.output;
        EXPECT_NE(check.output.find(c.checked), std::string::npos) << check.output;
        EXPECT_NE(check.output.find(std::string(c.records) + ", only the marks"), std::string::npos)
            << check.output;
        const ProgramRun dump = Tunfix(WithBase("--dump BASE"));
        EXPECT_EQ(dump.status, 0) << dump.output;
        EXPECT_EQ(std::to_string(Lines(dump.output).size()) + " records", c.records) << dump.output;
        EXPECT_TRUE(FileBytes(base_ + ".mp") + FileBytes(base_ + ".jn") == left) << "read only";

        const ProgramRun repair = Tunfix(WithBase("--repair BASE"));
        EXPECT_EQ(repair.status, 0) << repair.output;
        EXPECT_NE(repair.output.find(c.repaired), std::string::npos) << repair.output;
        EXPECT_NE(repair.output.find("cleared the marks"), std::string::npos) << repair.output;
        EXPECT_EQ(repair.output.find("copied the files"), std::string::npos) << "no rebuild";
        EXPECT_NE(repair.output.find(std::string(c.records) + ", intact"), std::string::npos)
            << repair.output;
        EXPECT_FALSE(std::filesystem::exists(base_ + ".jn")) << "no live journal is left";
        Bt3Handle handle = bt3Open(base_.c_str(), kCatalogOpenMode);
        ASSERT_NE(handle, nullptr) << bt3ErrText();
        EXPECT_EQ(bt3LastRecovery().kind, kBt3NothingRecovered) << "nothing left for the program";
        bt3Close(handle);
    }
}

TEST_F(TunfixProgram, AKilledCatalogThatCannotBeWrittenIsCheckedWithoutWriting) {
    LeaveAKilledAdd();
    const std::string left =
        FileBytes(base_ + ".nx") + FileBytes(base_ + ".mp") + FileBytes(base_ + ".jn");
    ProgramRun check, dump;
    {
        UnwritableCatalog unwritable(base_);
        check = Tunfix(WithBase("BASE"), folder_.Path());
        dump = Tunfix(WithBase("--dump BASE"), folder_.Path());
    }
    EXPECT_NE(check.output.find("4 records, only the marks"), std::string::npos) << check.output;
    EXPECT_EQ(dump.status, 0) << dump.output;
    EXPECT_EQ(Lines(dump.output).size(), 4u) << dump.output;
    EXPECT_TRUE(FileBytes(base_ + ".nx") + FileBytes(base_ + ".mp") + FileBytes(base_ + ".jn") ==
                left);
}

TEST_F(TunfixProgram, ARepairCountsRecordsThatBreakTheirOwnLayoutAsUnreadable) {
    struct Case {
        const char* name;
        std::function<void(std::string& record)> garble;
    } const cases[] = {
        {"more names than tracks", [](std::string& r) { r += std::string("x\0y\0", 4); }},
        {"the last name without its NUL", [](std::string& r) { r += "abc"; }},
        {"a name longer than 50 bytes", [](std::string& r) { r += std::string(60, 'n') + '\0'; }},
        {"an artist without its NUL", [](std::string& r) { r.replace(20, 51, 51, 'a'); }},
        {"a track count above 99", [](std::string& r) { r[6] = 120; }},
        {"another format version", [](std::string& r) { r[0] = 7; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        SampleDisc disc = NumberedDisc(20);
        disc.trackCount = 1;
        std::string record = MakeRecord(disc);
        c.garble(record);
        ASSERT_NE(Add(record), 0);
        Close();
        const ProgramRun check = Tunfix(WithBase("BASE"));
        EXPECT_EQ(check.status, 1) << check.output;
        EXPECT_NE(check.output.find("1 records break their own layout"), std::string::npos)
            << check.output;
        const ProgramRun repair = Tunfix(WithBase("--repair BASE"));
        EXPECT_EQ(repair.status, 0) << repair.output;
        EXPECT_NE(repair.output.find("kept 3 records, dropped 1"), std::string::npos)
            << repair.output;
        EXPECT_NE(repair.output.find("3 records, intact"), std::string::npos) << repair.output;
    }
}

TEST_F(TunfixProgram, DumpWaitsForAProgramThatHoldsTheCatalog) {
    Open();
    const ProgramRun run = Tunfix(WithBase("--dump BASE"));
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find("in use by a running program"), std::string::npos) << run.output;
}

TEST_F(TunfixProgram, RepairCopiesRebuildsAndLeavesAnIntactCatalog) {
    std::filesystem::resize_file(base_ + ".nx", 2500);
    PatchInt16(base_ + ".mp", 50, 12);  // an owner left behind
    const std::string damaged = FileBytes(base_ + ".nx");
    const ProgramRun repair = Tunfix(WithBase("--repair BASE"));
    EXPECT_EQ(repair.status, 0) << repair.output;
    EXPECT_NE(repair.output.find("kept 3 records, dropped 0"), std::string::npos) << repair.output;
    EXPECT_NE(repair.output.find("3 records, intact"), std::string::npos) << repair.output;
    std::smatch copy;
    ASSERT_TRUE(std::regex_search(repair.output, copy,
                                  std::regex("copied the files to (.*-[0-9]{8}-[0-9]{6})\\.nx")))
        << repair.output;
    EXPECT_TRUE(FileBytes(copy[1].str() + ".nx") == damaged);
    EXPECT_EQ(Tunfix(WithBase("BASE")).status, 0);
}

TEST_F(TunfixProgram, DumpPrintsOneJsonLinePerRecordInTheOrderOfTheIndex) {
    struct Case {
        const char* index;
        std::vector<int32_t> addresses;
        std::vector<std::string> artists;
    } const cases[] = {
        {"", {1, 2, 3}, {"C", "A", "B"}},
        {"0", {1, 2, 3}, {"C", "A", "B"}},
        {"1", {2, 3, 1}, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const ProgramRun run = Tunfix(WithBase(std::string("--dump BASE ") + c.index));
        ASSERT_EQ(run.status, 0) << run.output;
        const std::vector<std::string> lines = Lines(run.output);
        ASSERT_EQ(lines.size(), c.addresses.size()) << run.output;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(Field(lines[i], "address"), c.addresses[i]) << lines[i];
            EXPECT_EQ(Field(lines[i], "serial"), c.addresses[i]) << "nothing was deleted";
            EXPECT_EQ(Field(lines[i], "length"), 168);
            EXPECT_NE(lines[i].find("\"artist\":\"" + c.artists[i] + "\""), std::string::npos)
                << lines[i];
        }
    }
}

TEST_F(TunfixProgram, CheckNamesSideRowsWhoseDiscHasNoRecord) {
    DiscExtras lent;
    lent.lentTo = "Anna";
    const auto keyOf = [](int number) { return ReadDiscKey(MakeRecord(NumberedDisc(number)).data()); };
    ASSERT_EQ(WriteDiscExtras(base_, keyOf(2), lent), "");
    ASSERT_EQ(WriteDiscExtras(base_, keyOf(7), lent), "");
    const ProgramRun run = Tunfix(WithBase("BASE"));
    EXPECT_EQ(run.status, 0) << "the catalog itself is intact";
    std::vector<std::string> unmatched;
    for (const std::string& line : Lines(run.output)) {
        if (line.rfind("unmatched: ", 0) == 0) unmatched.push_back(line);
    }
    const DiscKey seven = keyOf(7);
    ASSERT_EQ(unmatched.size(), 1u) << run.output;
    EXPECT_NE(unmatched[0].find("length " + std::to_string(seven.discLengthMs) + " ms"),
              std::string::npos)
        << unmatched[0];
}

}  // namespace
}  // namespace tunedex::testing
