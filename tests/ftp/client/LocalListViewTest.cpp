// The local pane in the client's frame, on folders that the tests fill below a fresh device
// root: permission texts, a folder of 70 entries, the root's search pattern, sizes of 4 GiB and
// more, system icons, double taps and the reviewed picture.
#include "PaneFrameFixture.h"

#include "ftp/client/FileFinder.h"
#include "ftp/client/FileTypeCache.h"
#include "ftp/client/LocalListView.h"
#include "ftp/client/PropertyMap.h"
#include "platform/user/WindowManager.h"
#include "tests/support/GoldenImage.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace testing_panes;

namespace {

// Each character is cut to one byte, which keeps ASCII text intact. The names and texts compared
// here are ASCII, and std::string gives readable failure messages.
std::string Narrow(const CString& text) {
    const std::u16string wide = text.Text();
    return std::string(wide.begin(), wide.end());
}

// A finder that records the patterns it is asked to search.
class RecordingFinder : public CFileFinder {
public:
    // Records the pattern, then searches for real through the base class, so the folder is still
    // read.
    BOOL FindFile(LPCWSTR path) override {
        patterns.push_back(Narrow(CString(path)));
        return CFileFinder::FindFile(path);
    }
    std::vector<std::string> patterns;
};

// The tests make files through the host path and the pane reads them through the device path:
// "perm/plain.txt" below root_.Host() is "\perm\plain.txt" on the device. The getters copy what
// they need on the UI thread, so the checks can run on the test's thread.
class LocalPaneTest : public PaneFrameTest {
protected:
    CLocalListView& Local() { return *Doc().GetLocalView(); }
    // A host file of the given size (sparse beyond its contents) below the device root.
    void MakeFile(const std::string& path, std::uintmax_t size = 1) {
        const auto host = root_.Host() / path;
        std::filesystem::create_directories(host.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the new length is set
        // on a file already written.
        std::ofstream(host, std::ios::binary) << "x";
        std::filesystem::resize_file(host, size);
    }
    void MakeFolder(const std::string& path) {
        std::filesystem::create_directories(root_.Host() / path);
    }
    void SetTime(const std::string& path, time_t seconds) {
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (root_.Host() / path).c_str(), times, 0), 0);
    }
    // Shows the folder in the local pane.
    void ShowFolder(const CString& folder) {
        ui_->Run([&] {
            Doc().SwitchView(kLocalPaneId);
            Local().SetCurrentPath(folder);
            Local().Refresh();
            Local().UpdateWindow();
        });
        Idle();
    }
    // Name -> cell text of the column, for every entry.
    std::map<std::string, std::string> Column(int column) {
        return ui_->Get([&] {
            std::map<std::string, std::string> cells;
            for (const FileItem& entry : Local().GetEntries())
                cells[Narrow(entry.name)] = Narrow(CDirListView::CellText(entry, column));
            return cells;
        });
    }
    std::vector<std::string> Names() {
        return ui_->Get([&] {
            std::vector<std::string> names;
            for (const FileItem& entry : Local().GetEntries())
                names.push_back(Narrow(entry.name));
            return names;
        });
    }
    void DoubleTapRow(int row) {
        const POINT at = ui_->Get([&] {
            CRect r;
            Local().GetListCtrl().GetItemRect(row, &r, LVIR_BOUNDS);
            // The row's middle gives the height, 40 a fixed place across. The list's rectangle is
            // converted with the pane's ClientToScreen, which relies on both client areas starting
            // at the same point.
            POINT point{40, (r.top + r.bottom) / 2};
            Local().ClientToScreen(&point);
            return point;
        });
        // The clock is not stepped between the two taps, which makes them a double tap; the step
        // after the loop keeps the next call's taps apart from these.
        for (int i = 0; i < 2; ++i) {
            hh::InjectStylus(hh::StylusKind::Down, at);
            hh::InjectStylus(hh::StylusKind::Up, at);
        }
        Idle();
        ASSERT_TRUE(hh::StepClock(1000, 500));
    }
};

TEST_F(LocalPaneTest, PermissionTextsFollowTheAttributes) {
    struct Case {
        const char* name;
        BOOL folder;
        DWORD attributes;
        const char* text;
    };
    // "R" stands in every text; "W" goes with the read-only attribute, "S" and "T" follow for
    // system and temporary. all.tmp has the three attributes and reads "RST". Folders ignore the
    // last two, so sysfolder stays "RW"; hidden and archive leave no letter.
    const Case cases[] = {
        {"plain.txt", FALSE, 0, "RW"},
        {"readonly.txt", FALSE, FILE_ATTRIBUTE_READONLY, "R"},
        {"system.sys", FALSE, FILE_ATTRIBUTE_SYSTEM, "RWS"},
        {"rosystem.sys", FALSE, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM, "RS"},
        {"temp.tmp", FALSE, FILE_ATTRIBUTE_TEMPORARY, "RWT"},
        {"all.tmp", FALSE,
         FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY, "RST"},
        {"hidden.txt", FALSE, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, "RW"},
        {"folder", TRUE, 0, "RW"},
        {"rofolder", TRUE, FILE_ATTRIBUTE_READONLY, "R"},
        {"sysfolder", TRUE, FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY, "RW"},
    };
    for (const Case& c : cases) {
        const std::string path = std::string("perm/") + c.name;
        c.folder ? MakeFolder(path) : MakeFile(path);
        if (c.attributes != 0) {
            const std::u16string device = u"\\perm\\" + CString(c.name).Text();
            ASSERT_TRUE(SetFileAttributesW(device.c_str(), c.attributes)) << c.name;
        }
    }
    ShowFolder(u"\\perm\\");
    const std::map<std::string, std::string> texts = Column(3);
    // An entry missing from the list or one too many stops the test here, before at() could throw
    // for a name not found.
    ASSERT_EQ(texts.size(), std::size(cases));
    for (const Case& c : cases)
        EXPECT_EQ(texts.at(c.name), c.text) << c.name;
}

TEST_F(LocalPaneTest, AFolderOf70EntriesListsThemAll) {
    for (int i = 0; i < 68; ++i)
        MakeFile("many/file" + std::to_string(i) + ".txt");
    MakeFolder("many/sub1");
    MakeFolder("many/sub2");
    // Given without a closing backslash; the path read back below has one.
    ShowFolder(u"\\many");
    ui_->Run([&] {
        EXPECT_EQ(Local().GetCurrentPath(), CString(u"\\many\\"));
        EXPECT_EQ(Local().GetEntryCount(), 70);
        EXPECT_EQ(Local().GetListCtrl().GetItemCount(), 70);
    });
    // Folders first, then the files by name.
    const std::vector<std::string> names = Names();
    // By name alone "sub1" would come after all the "file" names; it is first because it is a
    // folder.
    EXPECT_EQ(names[0], "sub1");
    EXPECT_EQ(names[1], "sub2");
}

TEST_F(LocalPaneTest, TheRootFolderSearchesBackslashStar) {
    MakeFile("top.txt");
    MakeFolder("Windows");
    RecordingFinder finder;
    ui_->Run([&] {
        Local().SetCurrentPath(u"\\");
        // ReadFolder is called directly, with the recording finder, where ShowFolder would go
        // through Refresh. The root already ends in a backslash, so the pattern is "\*" with one,
        // and one search lists the whole folder.
        Local().ReadFolder(finder);
    });
    EXPECT_EQ(finder.patterns, std::vector<std::string>{"\\*"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Windows", "top.txt"}));
    // A folder that cannot be searched gives an empty list.
    ShowFolder(u"\\missing\\");
    EXPECT_TRUE(Names().empty());
}

TEST_F(LocalPaneTest, FilesOf4GiBAndMoreKeepTheirSizesAndSortByThem) {
    constexpr std::uintmax_t kGiB = 1ull << 30;
    // In 32 bits the sizes would be wrong in ways these checks catch: 4 GiB would become 0 and
    // sort before small.txt, and 5 GiB + 7 would become 1 GiB + 7 and sort before three.img.
    MakeFile("big/exactly4g.img", 4 * kGiB);
    MakeFile("big/over4g.img", 5 * kGiB + 7);
    MakeFile("big/three.img", 3 * kGiB);
    MakeFile("big/small.txt", 100);
    ShowFolder(u"\\big\\");
    ui_->Run([&] {
        std::map<std::string, ULONGLONG> sizes;
        for (const FileItem& entry : Local().GetEntries())
            sizes[Narrow(entry.name)] = entry.size;
        EXPECT_EQ(sizes, (std::map<std::string, ULONGLONG>{{"exactly4g.img", 4 * kGiB},
                                                           {"over4g.img", 5 * kGiB + 7},
                                                           {"three.img", 3 * kGiB},
                                                           {"small.txt", 100}}));
        Local().Sort(SORT_BY_SIZE, FALSE, TRUE);
    });
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"small.txt", "three.img", "exactly4g.img", "over4g.img"}));
    ui_->Run([&] { Local().Sort(SORT_BY_SIZE, TRUE, TRUE); });
    EXPECT_EQ(Names().front(), "over4g.img");
}

TEST_F(LocalPaneTest, SystemIconsOnlyWhenTheSettingIsExactlyTrue) {
    MakeFile("icons/notes.xyz");
    MakeFolder("icons/sub");
    CFileTypeCache cache;
    ASSERT_TRUE(ui_->Get([&] { return cache.Create(0, FALSE); }));
    // The comparison is exact, case included: "TRUE" counts as off.
    const std::pair<const char16_t*, BOOL> settings[] = {
        {u"true", TRUE}, {u"TRUE", FALSE}, {u"false", FALSE}, {u"", FALSE}};
    for (const auto& [value, system] : settings) {
        SCOPED_TRACE(Narrow(CString(value)));
        ui_->Run([&] {
            SetSetting(u"UseSystemIcons", CString(value));
            // Each setting gets a pane of its own, made after the setting is written, so nothing
            // carries over from the round before.
            CLocalListView pane(&Doc());
            ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 240, 200), &Frame(),
                                    59700, nullptr));
            // The pane is made by hand rather than with a frame, so the test sends this message
            // itself.
            pane.SendMessage(WM_INITIALUPDATE);
            pane.SetFileTypeCache(&cache);
            EXPECT_EQ(pane.UsesSystemIcons(), system);
            pane.SetCurrentPath(u"\\icons\\");
            pane.Refresh();
            // Folders come first, so entry 0 is "sub" and 1 is notes.xyz. FillItemInfo works on a
            // copy; the pane's own entry stays as it is.
            FileItem file = pane.GetEntries()[1];
            pane.FillItemInfo(file);
            EXPECT_EQ(Narrow(file.typeText), system ? "xyz File" : "File");
            EXPECT_EQ(pane.GetListCtrl().GetImageList(LVSIL_SMALL) == &cache.GetImageList(),
                      system);
            pane.DestroyWindow();
        });
    }
    ui_->Run([] { SetSetting(u"UseSystemIcons", CString()); });
}

TEST_F(LocalPaneTest, ADoubleTapOpensAFolderWithoutAConnectionAndNothingElse) {
    MakeFile("tap/a.txt");
    MakeFolder("tap/inner");
    MakeFile("tap/inner/deep.txt");
    ShowFolder(u"\\tap\\");
    // The taps below go by row number, so they rest on this order: row 0 the folder, row 1 the
    // file.
    ASSERT_EQ(Names(), (std::vector<std::string>{"inner", "a.txt"}));
    // A file: nothing.
    DoubleTapRow(1);
    ui_->Run([&] { EXPECT_EQ(Local().GetCurrentPath(), CString(u"\\tap\\")); });
    // While a transfer runs: nothing.
    ui_->Run([&] { Doc().SetTransferRunning(TRUE); });
    // This is the row that opens the folder further down, so it is the running transfer that stops
    // it here.
    DoubleTapRow(0);
    ui_->Run([&] {
        EXPECT_EQ(Local().GetCurrentPath(), CString(u"\\tap\\"));
        Doc().SetTransferRunning(FALSE);
        EXPECT_FALSE(Doc().IsConnected());
    });
    DoubleTapRow(0);
    ui_->Run([&] {
        EXPECT_EQ(Local().GetCurrentPath(), CString(u"\\tap\\inner\\"));
        EXPECT_EQ(Doc().GetCommandCount(), 0);
    });
    EXPECT_EQ(Names(), std::vector<std::string>{"deep.txt"});
}

TEST_F(LocalPaneTest, ThePaneDrawsAFilledFolder) {
    // 10:30 UTC on the day given, shown in UTC.
    const auto at = [](int year, int month, int day) {
        return static_cast<time_t>(CTime(year, month, day, 10, 30, 0).GetTime());
    };
    MakeFolder("shown/Archive");
    MakeFolder("shown/Pictures");
    MakeFile("shown/readme.txt", 1536);
    MakeFile("shown/budget.xls", 48213);
    MakeFile("shown/backup.img", 6ull << 30);
    MakeFile("shown/log.tmp", 12);
    const std::pair<const char*, time_t> times[] = {
        {"Archive", at(2004, 3, 5)},    {"Pictures", at(2026, 11, 21)},
        {"readme.txt", at(2027, 1, 2)}, {"budget.xls", at(2005, 7, 14)},
        {"backup.img", at(2026, 6, 1)}, {"log.tmp", at(1999, 12, 31)}};
    // Times are set after all files are made, since writing and resizing a file would set its
    // modification time anew.
    for (const auto& [name, time] : times)
        SetTime(std::string("shown/") + name, time);
    ASSERT_TRUE(SetFileAttributesW(u"\\shown\\log.tmp", FILE_ATTRIBUTE_TEMPORARY));
    ASSERT_TRUE(SetFileAttributesW(u"\\shown\\readme.txt", FILE_ATTRIBUTE_READONLY));
    ShowFolder(u"\\shown\\");
    RECT area{};
    // Pixels also fills area, from which the picture's width and height are taken below; area
    // therefore stands outside the lambda.
    const std::vector<uint8_t> rgb = ui_->Get([&] { return Pixels(Local().GetSafeHwnd(), area); });
    hh::test::ExpectMatchesGolden("ftp/local_pane.png", area.right - area.left,
                                  area.bottom - area.top, rgb);
}

} // namespace
