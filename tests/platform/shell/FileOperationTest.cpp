/*
 * Runs SHFileOperation's delete and rename on a small folder tree written to the host disk, then
 * checks both the returned code and what is left on that disk. The fixture builds the same tree
 * before each test. The helpers pack device paths into the list form the call takes and fill an
 * operation record, which points at those lists without owning them. A device path such as "\My
 * Documents\x.txt" is the host file root_ / "My Documents/x.txt", so a test acts through the first
 * form and looks through the second.
 */
#include "tests/platform/kernel/DeviceRootFixture.h"

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A double-NUL list of paths.
std::u16string List(std::initializer_list<std::u16string> paths) {
    // The paths "a" and "b" become a, NUL, b, NUL, NUL. The terminators are pushed as characters
    // of the string itself, so c_str() gives access to the whole list and not just to its first
    // path.
    std::u16string list;
    for (const auto& path : paths) {
        list += path;
        list.push_back(0);
    }
    list.push_back(0);
    return list;
}

class FileOperationTest : public DeviceRootTest {
protected:
    void SetUp() override {
        DeviceRootTest::SetUp();
        WriteHost(root_ / "My Documents/Site/a.txt", "a");
        WriteHost(root_ / "My Documents/Site/sub/b.txt", "b");
        WriteHost(root_ / "My Documents/Site/sub/deeper/c.txt", "c");
        fs::create_directories(root_ / "My Documents/Site/empty");
        WriteHost(root_ / "My Documents/x.txt", "x");
        WriteHost(root_ / "My Documents/kept.txt", "kept");
        // The read-only file lies two folders down, so deleting Site works only if the delete gets
        // past that attribute at depth.
        ASSERT_TRUE(SetFileAttributesW(u"\\My Documents\\Site\\sub\\deeper\\c.txt",
                                       FILE_ATTRIBUTE_READONLY));
    }

    // The record keeps a pointer into `list`. A temporary list built in the call's argument lives
    // until the full expression ends, which is after SHFileOperation has returned.
    int Delete(const std::u16string& list, FILEOP_FLAGS flags = FOF_SILENT | FOF_NOCONFIRMATION) {
        SHFILEOPSTRUCTW operation{};
        operation.wFunc = FO_DELETE;
        operation.pFrom = list.c_str();
        operation.fFlags = flags;
        return SHFileOperation(&operation);
    }

    // A collision gives a new name by default here; a test of the failing collision passes flags
    // without FOF_RENAMEONCOLLISION. Both lists are named locals because the record holds only
    // pointers into them.
    int Rename(const std::u16string& from, const std::u16string& to,
               FILEOP_FLAGS flags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_RENAMEONCOLLISION) {
        std::u16string fromList = List({from});
        std::u16string toList = List({to});
        SHFILEOPSTRUCTW operation{};
        operation.wFunc = FO_RENAME;
        operation.pFrom = fromList.c_str();
        operation.pTo = toList.c_str();
        operation.fFlags = flags;
        return SHFileOperation(&operation);
    }
};

TEST_F(FileOperationTest, DeleteRemovesFilesAndWholeFoldersOfTheList) {
    // Site brings nested folders, an empty folder and the read-only file; x.txt shows that the
    // list is read beyond its first entry.
    EXPECT_EQ(Delete(List({u"\\My Documents\\Site", u"\\My Documents\\x.txt"})), 0);
    EXPECT_FALSE(fs::exists(root_ / "My Documents/Site"));
    EXPECT_FALSE(fs::exists(root_ / "My Documents/x.txt"));
    EXPECT_EQ(ReadHost(root_ / "My Documents/kept.txt"), "kept");
}

TEST_F(FileOperationTest, DeleteOfAMissingPathReportsIt) {
    EXPECT_EQ(Delete(List({u"\\My Documents\\gone.txt"})), static_cast<int>(ERROR_FILE_NOT_FOUND));
}

// A path too long for the shell's buffers is refused whole: cut short it would name one of
// its parent folders, here the "sub" folder.
TEST_F(FileOperationTest, LongPathsAreRefusedBeforeAnythingIsDeleted) {
    // Each added "\." still names the same folder, so the path stays a correct name of b.txt and
    // its length is the one reason to refuse it. With MAX_PATH at 260 the 22 characters grow to
    // 270, and the file name makes 276.
    std::u16string longPath = u"\\My Documents\\Site\\sub";
    while (longPath.size() < MAX_PATH + 10)
        longPath += u"\\.";
    longPath += u"\\b.txt";
    // The short path stands first: x.txt can survive only if the lengths of the whole list are
    // checked before the first delete.
    EXPECT_EQ(Delete(List({u"\\My Documents\\x.txt", longPath})),
              static_cast<int>(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_TRUE(fs::exists(root_ / "My Documents/Site/sub/b.txt"));
    EXPECT_TRUE(fs::exists(root_ / "My Documents/x.txt"));
}

TEST_F(FileOperationTest, TheRootCannotBeDeleted) {
    // The second spelling becomes the root only once ".." is resolved, so comparing the path's
    // text with a backslash would not catch it.
    for (const char16_t* root : {u"\\", u"\\My Documents\\.."})
        EXPECT_EQ(Delete(List({root})), static_cast<int>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(fs::exists(root_ / "My Documents/kept.txt"));
}

TEST_F(FileOperationTest, DeleteRemovesALinkNotWhatItPointsAt) {
    fs::create_directories(root_ / "Elsewhere");
    WriteHost(root_ / "Elsewhere/keep.txt", "keep");
    // One link leads to a folder within the device root, the other out of it. Following either one
    // while Site is emptied would remove files that the checks below look for.
    fs::create_directory_symlink(root_ / "Elsewhere", root_ / "My Documents/Site/inside");
    fs::create_directory_symlink(outside_, root_ / "My Documents/Site/outside");
    auto before = OutsideSnapshot();
    EXPECT_EQ(Delete(List({u"\\My Documents\\Site"})), 0);
    EXPECT_FALSE(fs::exists(root_ / "My Documents/Site"));
    EXPECT_EQ(ReadHost(root_ / "Elsewhere/keep.txt"), "keep");
    EXPECT_EQ(OutsideSnapshot(), before);
}

TEST_F(FileOperationTest, DeleteAsksWithoutNoConfirmation) {
    hh::user::SetMessageBoxAnswerer([](const hh::user::MessageBoxRecord&) { return IDNO; });
    std::u16string list = List({u"\\My Documents\\x.txt"});
    // The record is filled by hand because the test reads fAnyOperationsAborted afterwards, which
    // the Delete helper does not hand out.
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    operation.fFlags = FOF_SILENT;
    EXPECT_EQ(SHFileOperation(&operation), static_cast<int>(ERROR_CANCELLED));
    EXPECT_TRUE(operation.fAnyOperationsAborted);
    EXPECT_TRUE(fs::exists(root_ / "My Documents/x.txt"));
    hh::user::SetMessageBoxAnswerer([](const hh::user::MessageBoxRecord&) { return IDYES; });
    // The same record and list are used again, so the answer to the question is all that differs
    // from the refused call.
    EXPECT_EQ(SHFileOperation(&operation), 0);
    EXPECT_FALSE(fs::exists(root_ / "My Documents/x.txt"));
    // The answerer is not tied to the fixture; left in place, it would go on answering message
    // boxes in later tests.
    hh::user::SetMessageBoxAnswerer(nullptr);
}

TEST_F(FileOperationTest, RenameOntoATakenNameKeepsBoth) {
    EXPECT_EQ(Rename(u"\\My Documents\\x.txt", u"\\My Documents\\kept.txt"), 0);
    EXPECT_EQ(ReadHost(root_ / "My Documents/kept.txt"), "kept");
    EXPECT_EQ(ReadHost(root_ / "My Documents/kept (2).txt"), "x");
    WriteHost(root_ / "My Documents/y.txt", "y");
    // "kept.txt" and "kept (2).txt" are both taken by now, so the number goes up to 3.
    EXPECT_EQ(Rename(u"\\My Documents\\y.txt", u"kept.txt"), 0); // a bare name stays beside it
    EXPECT_EQ(ReadHost(root_ / "My Documents/kept (3).txt"), "y");
    fs::create_directories(root_ / "My Documents/Other");
    // An existing folder as the target is a taken name, not a place to move into: Site becomes
    // "Other (2)" beside Other.
    EXPECT_EQ(Rename(u"\\My Documents\\Site", u"\\My Documents\\Other"), 0);
    EXPECT_TRUE(fs::exists(root_ / "My Documents/Other (2)/sub/b.txt"));
}

TEST_F(FileOperationTest, RenameWithoutRenameOnCollisionFailsOnATakenName) {
    EXPECT_EQ(Rename(u"\\My Documents\\x.txt", u"\\My Documents\\kept.txt",
                     FOF_SILENT | FOF_NOCONFIRMATION),
              static_cast<int>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(ReadHost(root_ / "My Documents/x.txt"), "x");
    // The same flags succeed on a free name, so the failure above came from the collision alone.
    EXPECT_EQ(Rename(u"\\My Documents\\x.txt", u"\\My Documents\\new.txt",
                     FOF_SILENT | FOF_NOCONFIRMATION),
              0);
    EXPECT_EQ(ReadHost(root_ / "My Documents/new.txt"), "x");
}

TEST_F(FileOperationTest, RenameRefusesALongTarget) {
    // The folder part has 14 characters, so the target is longer than MAX_PATH by that much. The
    // source must still be there after the refusal.
    std::u16string target = u"\\My Documents\\" + std::u16string(MAX_PATH, u'n');
    EXPECT_EQ(Rename(u"\\My Documents\\x.txt", target),
              static_cast<int>(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_TRUE(fs::exists(root_ / "My Documents/x.txt"));
}

} // namespace
