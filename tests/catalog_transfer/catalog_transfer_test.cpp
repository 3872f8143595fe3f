#include "catalog/transfer/catalog_transfer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalog/transfer/catalog_names.h"
#include "tests/catalog_transfer/transfer_fixture.h"

namespace tunedex::testing {
namespace {

// A final ".st" goes in any case, as old catalogs are named CDDAT.ST; the rest keeps its case.
TEST(CatalogNamesTest, AChosenFileNamesItsCatalogWithItsCaseKept) {
    struct Case {
        const char* path;
        const char* baseName;
        const char* folder;
    } const cases[] = {
        {"/music/MyCat.st", "/music/MyCat", "/music"},
        {"/music/MyCat.ST", "/music/MyCat", "/music"},
        {"/music/MyCat.St", "/music/MyCat", "/music"},
        {"/music/st", "/music/st", "/music"},
        {"/music/cat.nx", "/music/cat.nx", "/music"},
        {"/music/cat.st.st", "/music/cat.st", "/music"},
        {"/my.st/cat", "/my.st/cat", "/my.st"},
        {"/cat.st", "/cat", "/"},
        {"cat.st", "cat", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BaseNameOfChosenFile(c.path), c.baseName) << c.path;
        EXPECT_EQ(CatalogFolder(BaseNameOfChosenFile(c.path)), c.folder) << c.path;
    }
}

// For its life `closed` cannot be written by this process, and the folder above it can be
// entered by anyone: as root, whom permissions do not stop, the process acts as "nobody".
class UnwritableFolder {
public:
    UnwritableFolder(const std::filesystem::path& closed) : closed_(closed) {
        using std::filesystem::perms;
        std::filesystem::permissions(closed_.parent_path(),
                                     perms::owner_all | perms::others_read | perms::others_exec);
        std::filesystem::permissions(closed_, perms::owner_read | perms::owner_exec |
                                                  perms::others_read | perms::others_exec);
        if (::geteuid() == 0) {
            EXPECT_EQ(::seteuid(kUnprivilegedUser), 0);
            switchedUser_ = true;
        }
    }
    ~UnwritableFolder() {
        if (switchedUser_) {
            EXPECT_EQ(::seteuid(0), 0);
        }
        std::filesystem::permissions(closed_, std::filesystem::perms::owner_all);
        std::filesystem::permissions(closed_.parent_path(), std::filesystem::perms::owner_all);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    static constexpr uid_t kUnprivilegedUser = 65534;
    std::filesystem::path closed_;
    bool switchedUser_ = false;
};

// For its life a file cannot grow past `limit` bytes: writes beyond fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);  // else the signal ends the process
        rlimit small = saved_;
        small.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

constexpr rlim_t kFullAfter = 1024;

class TransferCommandTest : public TransferFixture {
protected:
    // A disc in the drive with a typed record that was never saved.
    void TypeUnsavedDisc(int number) {
        discInDrive = true;
        InsertDisc(ReadDiscKey(RecordOf(number, "").data()));
        Type(kArtistField, "Typed artist");
        Type(kTitleField, "typed");
    }
};

TEST_F(TransferCommandTest, OpenMakesTheChosenCatalogTheOneInUse) {
    const std::string second = MakeCatalog("Second", {4});
    struct Case {
        const char* name;
        bool disc;
        std::vector<std::string> chosen;
        std::string baseAfter;
        std::string caption;  // what the window says after the command
        std::string title;    // what the title field shows
    } const cases[] = {
        {"with a disc, the disc is shown from the chosen catalog",
         true,
         {second + ".st"},
         second,
         "Tunedex 2.0 - Second",
         "Second"},
        {"without a disc, the caption names the old catalog until the next look-up",
         false,
         {second + ".st"},
         second,
         "Tunedex 2.0 - cddat",
         ""},
        {"cancel changes nothing", true, {}, baseName, "Tunedex 2.0 - cddat", ""},
    };
    const std::string original = baseName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        baseName = original;
        discInDrive = c.disc;
        InsertDisc(ReadDiscKey(RecordOf(4, "").data()));
        chosenFiles = c.chosen;
        fileDialogs.clear();
        CatalogTransferContext context = TransferContext();
        OpenCatalogCommand(context);
        ASSERT_EQ(fileDialogs.size(), 1u);
        EXPECT_EQ(fileDialogs[0].kind, FileDialogKind::OpenOne);
        EXPECT_EQ(fileDialogs[0].title, "Open catalog");
        EXPECT_EQ(fileDialogs[0].folder, folder.string());
        EXPECT_EQ(fileDialogs[0].fileName, "");
        ASSERT_EQ(fileDialogs[0].filters.size(), 2u);
        EXPECT_EQ(fileDialogs[0].filters[0].name, "Catalog-Files");
        EXPECT_EQ(fileDialogs[0].filters[0].pattern, "*.st");
        EXPECT_EQ(fileDialogs[0].filters[1].name, "All Files");
        EXPECT_EQ(baseName, c.baseAfter);
        EXPECT_EQ(fields.caption, c.caption);
        EXPECT_EQ(fields.FieldText(kTitleField), c.title);
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(TransferCommandTest, SaveAsCopiesTheCatalogAndSavesTheDiscIntoTheCopy) {
    FillCatalogInUse({1, 2});
    TypeUnsavedDisc(5);
    const std::vector<std::string> oldFiles = FileBytes(baseName);
    const std::string original = baseName;
    const std::string copy = (folder / "Copy").string();
    chosenFiles = {copy + ".st"};

    CatalogTransferContext context = TransferContext();
    ShowResult(SaveCatalogAsCommand(context), MessageOwner::MainWindow);

    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs[0].kind, FileDialogKind::Save);
    EXPECT_EQ(fileDialogs[0].title, "Save catalog as");
    EXPECT_EQ(fileDialogs[0].folder, folder.string());
    EXPECT_EQ(fileDialogs[0].fileName, "cddat");
    EXPECT_EQ(fileDialogs[0].defaultSuffix, "st");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(baseName, copy);
    EXPECT_EQ(fields.caption, "Tunedex 2.0 - Copy");
    EXPECT_EQ(busyCursor, (std::vector<bool>{true, false}));
    EXPECT_FALSE(disc.recordModified);
    EXPECT_EQ(FileBytes(original), oldFiles) << "the old catalog is left as it was";
    EXPECT_EQ(Holdings(original), (std::map<int, std::string>{{1, "cddat"}, {2, "cddat"}}));
    const std::vector<std::vector<char>> copied = StoredRecords();
    ASSERT_EQ(copied.size(), 3u);
    EXPECT_EQ(ReadTextField(copied[2].data(), kArtistOffset, kArtistSize), "Typed artist");
    EXPECT_FALSE(std::filesystem::exists(copy + ".st.part"));
}

TEST_F(TransferCommandTest, SaveAsUnderItsOwnNameOnlySavesTheDisc) {
    TypeUnsavedDisc(5);
    chosenFiles = {baseName + ".st"};
    CatalogTransferContext context = TransferContext();
    ShowResult(SaveCatalogAsCommand(context), MessageOwner::MainWindow);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(StoredRecords().size(), 1u);
    EXPECT_FALSE(disc.recordModified);
}

TEST_F(TransferCommandTest, ASaveAsThatCannotBeWrittenIsToldAndStaysOnTheOldCatalog) {
    FillCatalogInUse({1, 2, 3});
    ASSERT_GT(FileBytes(baseName)[0].size(), kFullAfter);
    const std::filesystem::path closed = folder / "closed";
    std::filesystem::create_directory(closed);
    const std::string present = MakeCatalog("present", {7});
    struct Case {
        const char* name;
        std::string target;
        std::string reason;  // what the message gives as the reason
        bool full;
    } const cases[] = {
        {"an unwritable folder", (closed / "copy").string(), "Permission denied", false},
        {"a full disk, over a catalog that is there", present, "File too large", true},
    };
    const std::string original = baseName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeUnsavedDisc(5);
        const std::vector<std::string> targetBefore = FileBytes(c.target);
        chosenFiles = {c.target + ".st"};
        boxes.shown.clear();
        {
            std::optional<UnwritableFolder> unwritable;
            std::optional<FileSizeLimit> full;
            if (c.full) {
                full.emplace(kFullAfter);
            } else {
                unwritable.emplace(closed);
            }
            CatalogTransferContext context = TransferContext();
            const Result result = SaveCatalogAsCommand(context);
            EXPECT_TRUE(boxes.shown.empty()) << "the command shows nothing itself";
            ShowResult(result, MessageOwner::MainWindow);
        }
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].caption, "Error!");
        EXPECT_EQ(boxes.shown[0].flags, MB_OK | MB_ICONSTOP);
        const std::string& text = boxes.shown[0].text;
        EXPECT_EQ(text.find("The catalog could not be saved as '" + c.target + "':\n"), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_NE(text.find("The catalog '" + original + "' stays in use."), std::string::npos);
        EXPECT_EQ(baseName, original);
        EXPECT_EQ(fields.caption, "Tunedex 2.0 - cddat");
        EXPECT_TRUE(disc.recordModified) << "nothing was saved";
        EXPECT_EQ(FileBytes(c.target), targetBefore);
        for (const char* part : {".st.part", ".nx.part", ".mp.part"}) {
            EXPECT_FALSE(std::filesystem::exists(c.target + part)) << part;
        }
    }
    EXPECT_EQ(Holdings(original),
              (std::map<int, std::string>{{1, "cddat"}, {2, "cddat"}, {3, "cddat"}}));
}

}  // namespace
}  // namespace tunedex::testing
