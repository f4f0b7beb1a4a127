// The local file operations of the queue: new folders, deleting the local selection and
// renaming, through the shell, on the device's folders; and local paths too long for the
// shell's buffers, which are left alone.
#include "BatchSupport.h"

#include "ftp/client/DeviceFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class LocalOperationsTest : public TransferTestBase {
protected:
    // Shows these entries of "\My Documents\" in the local pane and selects them.
    void SelectLocal(const std::vector<std::pair<std::string, BYTE>>& entries) {
        harness.Run([&](CFTPDoc& doc) {
            CLocalListView& pane = *doc.GetLocalView();
            pane.SetLocalPath(u"\\My Documents\\");
            pane.ClearList();
            std::vector<std::string> names;
            for (const auto& [name, type] : entries) {
                FileItem entry;
                entry.name = WideText(name);
                entry.type = type;
                pane.AddFileItem(entry);
                names.push_back(name);
            }
            pane.SortInNewEntries();
            SelectNames(pane, names);
        });
    }
    void RunQueued(const std::function<void(CFTPDoc&)>& queue) {
        harness.Run([&](CFTPDoc& doc) {
            doc.SetInteractive(TRUE);
            queue(doc);
            doc.ProcessQueue();
            EXPECT_EQ(doc.GetCommandCount(), 0);
        });
    }
    std::filesystem::path Documents() { return root_ / "My Documents"; }
};

TEST_F(LocalOperationsTest, ANewFolderIsMadeAndOneThatExistsSaysNothing) {
    for (int attempt = 0; attempt < 2; ++attempt)
        RunQueued([](CFTPDoc& doc) { doc.QueueLocalMkdir(u"\\My Documents\\new"); });
    EXPECT_TRUE(std::filesystem::is_directory(Documents() / "new"));
    EXPECT_TRUE(MessageBoxesShown().empty());
    // A folder whose parent is missing cannot be made, and says so.
    RunQueued([](CFTPDoc& doc) { doc.QueueLocalMkdir(u"\\My Documents\\none\\new"); });
    const auto shown = MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Narrow(shown[0].text), "Unable to create directory : \\My Documents\\none\\new");
}

TEST_F(LocalOperationsTest, DeleteRemovesFilesAndWholeTreesWithoutAsking) {
    WriteLocal("one.txt", "1");
    std::filesystem::create_directories(Documents() / "tree" / "inner");
    WriteLocal("tree/inner/deep.txt", "d");
    WriteLocal("kept.txt", "k");
    SelectLocal({{"one.txt", FILE_ITEM_FILE}, {"tree", FILE_ITEM_FOLDER}});
    RunQueued([](CFTPDoc& doc) {
        doc.QueueLocalDelete();
        doc.QueueLocalRefresh();
    });
    EXPECT_FALSE(LocalExists("one.txt"));
    EXPECT_FALSE(LocalExists("tree"));
    EXPECT_TRUE(LocalExists("kept.txt"));
    EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_F(LocalOperationsTest, ARenameOntoATakenNameKeepsBothFiles) {
    WriteLocal("a.txt", "a");
    WriteLocal("b.txt", "b");
    RunQueued([](CFTPDoc& doc) {
        doc.QueueLocalRename(u"\\My Documents\\b.txt", u"\\My Documents\\a.txt");
    });
    EXPECT_EQ(Local("b.txt"), "b");
    EXPECT_FALSE(LocalExists("a.txt"));
    EXPECT_EQ(Local("b (2).txt"), "a");
    EXPECT_TRUE(MessageBoxesShown().empty());
}

// A path one character longer than the shell's buffer holds would have been cut to a path that
// names another file: here to "\My Documents\<long folder>\victim" when the name is longer.
TEST_F(LocalOperationsTest, PathsTooLongForTheShellAreNeitherDeletedNorRenamed) {
    const std::string folder(200, 'f');
    std::filesystem::create_directories(Documents() / folder);
    const std::string prefix = "\\My Documents\\" + folder + "\\";
    const std::string longName = std::string(kShellPathBuffer - 2 - prefix.size() + 1, 'v');
    const std::string victim = longName.substr(0, longName.size() - 1);
    WriteLocal(folder + "/" + longName, "long");
    WriteLocal(folder + "/" + victim, "victim");
    const struct {
        const char* name;
        std::function<void(CFTPDoc&)> queue;
    } cases[] = {
        {"delete",
         [&](CFTPDoc& doc) {
             doc.GetLocalView()->SetLocalPath(WideText(prefix));
             doc.QueueLocalDelete();
         }},
        {"rename",
         [&](CFTPDoc& doc) {
             doc.QueueLocalRename(WideText(prefix + "other"), WideText(prefix + longName));
         }},
    };
    for (const auto& c : cases) {
        ClearMessageBoxes();
        harness.Run([&](CFTPDoc& doc) {
            CLocalListView& pane = *doc.GetLocalView();
            pane.ClearList();
            FileItem entry;
            entry.name = WideText(longName);
            pane.AddFileItem(entry);
            pane.SortInNewEntries();
            SelectNames(pane, {longName});
        });
        RunQueued(c.queue);
        EXPECT_EQ(Local(folder + "/" + longName), "long") << c.name;
        EXPECT_EQ(Local(folder + "/" + victim), "victim") << c.name;
        const auto shown = MessageBoxesShown();
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(Narrow(shown[0].text), "The path is too long : " + prefix + longName) << c.name;
    }
    // Not interactive, the same refusal says nothing.
    ClearMessageBoxes();
    harness.Run([&](CFTPDoc& doc) {
        doc.QueueLocalRename(WideText(prefix + "other"), WideText(prefix + longName));
        doc.SetInteractive(FALSE);
        doc.ProcessQueue();
    });
    EXPECT_EQ(Local(folder + "/" + longName), "long");
    EXPECT_TRUE(MessageBoxesShown().empty());
}

} // namespace
