// The spreadsheet driven through its windows, the way the chart program drives it: window walks,
// sent and posted commands, the names dialog's list and edit, and the clipboard.
#include "device/Device.h"
#include "device/Programs.h"
#include "device/Snapshot.h"
#include "device/spreadsheet/SpreadsheetApp.h"
#include "platform/gdi/GdiInternal.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using hh::sheet::kBookWindowClass;
using hh::sheet::kMainCaption;

const std::u16string kDefinition =
    u"Plotivanta01_QMV1110100a_QMTGraphic\u00D0Title\u00CEAxis\u00D0Y\u00D0Title\u00CA"
    u"Axis\u00D0X\u00D0Title";

std::string Utf8(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

const std::string kWorkbookFile = "PocketSheet 1\n"
                                  "selection A1 A1\n"
                                  "name A1:C3 " +
                                  Utf8(kDefinition) +
                                  "\n"
                                  "name B2:C3 Totals\n"
                                  "cell B1 North\n"
                                  "cell C1 Sales, south\n"
                                  "cell A2 Q1\n"
                                  "cell B2 12.5\n"
                                  "cell C2 -3\n"
                                  "cell A3 Q2\n"
                                  "cell B3 7\n"
                                  "cell C3 1000000\n";

// The messages the chart program sends to read entry i of the names dialog.
constexpr std::pair<WPARAM, LPARAM> kReadEntryCommands[] = {{0x03000412, 0x000FFD8A},
                                                            {0x04000412, 0x000FFDA8},
                                                            {0x03000420, 0x001084C8},
                                                            {0x0400042D, 0x001084C8},
                                                            {0x00010410, 0x00101B48}};
constexpr LPARAM kAddDeleteParam = 0x005E92F0;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

HWND Child(HWND parent, int index) {
    HWND window = GetWindow(parent, GW_CHILD);
    for (int i = 0; i < index && window; ++i)
        window = GetWindow(window, GW_HWNDNEXT);
    return window;
}

std::u16string ClassOf(HWND window) {
    WCHAR name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::u16string TextOf(HWND window, int max = 512) {
    std::u16string text(static_cast<size_t>(max), u'\0');
    int got = GetWindowTextW(window, text.data(), max);
    text.resize(static_cast<size_t>(got));
    return text;
}

int CountBookWindows() {
    int count = 0;
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            if (ClassOf(window) == kBookWindowClass)
                ++*reinterpret_cast<int*>(param);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

class SpreadsheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        hh::RegisterDevicePrograms();
        hh::DeviceOptions options;
        options.install = hh::DefaultInstalledPrograms();
        device_ = std::make_unique<hh::Device>(options);
        std::filesystem::create_directories(device_->Root() / "My Documents");
        bookPath_ = device_->Root() / "My Documents" / "Sales.pxl";
        std::ofstream(bookPath_, std::ios::binary) << kWorkbookFile;
        StartSpreadsheet();
    }

    void TearDown() override {
        // The clipboard outlives the device; what the spreadsheet copied is freed here.
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        EXPECT_TRUE(device_->Shutdown());
    }

    void StartSpreadsheet() {
        ASSERT_NE(device_->Start(hh::sheet::kSpreadsheetPath, u"\\My Documents\\Sales.pxl"), 0u);
        main_ = device_->WaitForWindow(kBookWindowClass, kMainCaption);
        ASSERT_NE(main_, nullptr);
        device_->RunUntilIdle();
    }

    HWND NameBox() {
        return GetWindow(GetWindow(GetWindow(main_, GW_CHILD), GW_HWNDNEXT), GW_CHILD);
    }

    void TypeIntoNameBox(const std::u16string& text) {
        HWND box = NameBox();
        SendMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(22, 7));
        SendMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(22, 7));
        SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }

    void GoTo(const std::u16string& text) {
        TypeIntoNameBox(text);
        SendMessageW(main_, WM_COMMAND, 98826, 0);
    }

    std::u16string Copy() {
        SendMessageW(main_, WM_COMMAND, 32818, 0);
        std::u16string text;
        EXPECT_TRUE(OpenClipboard(nullptr));
        if (auto memory = static_cast<HLOCAL>(GetClipboardData(CF_UNICODETEXT))) {
            text = static_cast<const WCHAR*>(LocalLock(memory));
            LocalUnlock(memory);
        }
        CloseClipboard();
        return text;
    }

    HWND OpenNames() {
        PostMessageW(main_, WM_COMMAND, 32829, 0);
        HWND dialog = device_->WaitForWindow(u"Dialog", kMainCaption);
        device_->RunUntilIdle();
        nameEdit_ = Child(dialog, 5);
        list_ = Child(dialog, 6);
        return dialog;
    }

    std::u16string ReadEntry(HWND dialog, int index) {
        SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        for (auto [wParam, lParam] : kReadEntryCommands)
            SendMessageW(dialog, WM_COMMAND, wParam, lParam);
        return TextOf(nameEdit_, 98);
    }

    std::vector<std::u16string> Entries(HWND dialog) {
        std::vector<std::u16string> entries;
        auto count = SendMessageW(list_, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i)
            entries.push_back(ReadEntry(dialog, i));
        return entries;
    }

    void SelectForAddOrDelete(HWND dialog, int index) {
        SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageW(dialog, WM_COMMAND, kReadEntryCommands[2].first, kReadEntryCommands[2].second);
        SendMessageW(dialog, WM_COMMAND, kReadEntryCommands[3].first, kReadEntryCommands[3].second);
    }

    void CloseNames(HWND dialog) {
        SendMessageW(dialog, WM_COMMAND, 0x00050410, 0x00580008);
        SendMessageW(dialog, WM_COMMAND, 0x10000001, 0);
        EXPECT_TRUE(device_->WaitGone(u"Dialog", kMainCaption));
    }

    std::unique_ptr<hh::Device> device_;
    std::filesystem::path bookPath_;
    HWND main_ = nullptr;
    HWND nameEdit_ = nullptr;
    HWND list_ = nullptr;
};

TEST_F(SpreadsheetTest, WindowsAnswerTheWalksOfOtherPrograms) {
    EXPECT_EQ(CountBookWindows(), 2);
    SetForegroundWindow(main_);
    device_->RunUntilIdle();
    HWND book = GetWindow(main_, GW_HWNDPREV);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(ClassOf(book), kBookWindowClass);
    EXPECT_NE(TextOf(book), kMainCaption);
    HWND host = GetWindow(book, GW_CHILD);
    ASSERT_NE(host, nullptr);

    // Another program's window can live inside the workbook window's first child.
    HWND guest = CreateWindowExW(0, WC_STATIC, u"guest", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr,
                                 nullptr, nullptr);
    SetWindowLongW(guest, GWL_STYLE, WS_CHILD | WS_VISIBLE);
    SetParent(guest, host);
    EXPECT_EQ(GetParent(guest), host);
    DestroyWindow(guest);

    HWND nameBox = NameBox();
    EXPECT_EQ(ClassOf(nameBox), WC_EDIT);
    HWND editor = nameBox;
    for (int i = 0; i < 5; ++i)
        editor = GetWindow(editor, GW_HWNDNEXT);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(ClassOf(editor), WC_EDIT);

    // Typing into a cell puts the focus into the cell editor.
    RECT grid;
    GetWindowRect(host, &grid);
    device_->Tap(grid.left + 26 + 53 + 10, grid.top + 16 + 16 * 4 + 5); // B5
    device_->Type(u"42");
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_EQ(TextOf(editor), u"42");
    device_->Key(VK_RETURN);
    GoTo(u"B5");
    EXPECT_EQ(Copy(), u"42");
}

TEST_F(SpreadsheetTest, NamesDialogListsEveryNameAndShowsEachEntry) {
    HWND dialog = OpenNames();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindowEnabled(main_));
    EXPECT_EQ(ClassOf(nameEdit_), WC_EDIT);
    EXPECT_EQ(ClassOf(list_), WC_LISTBOX);
    EXPECT_EQ(Entries(dialog), (std::vector<std::u16string>{kDefinition, u"Totals"}));
    EXPECT_EQ(ReadEntry(dialog, 0), kDefinition);
    CloseNames(dialog);
    EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(SpreadsheetTest, TheNamesDialogIsFoundOnlyWithItsControls) {
    // A program on another thread polls for the dialog by class and caption, as the chart
    // program does, and walks to the list box at once: the dialog is there only complete.
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        std::u16string listClass;
        LRESULT entries = -1;
        std::thread poller([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            HWND dialog = nullptr;
            while (!dialog && std::chrono::steady_clock::now() < deadline) {
                dialog = FindWindowW(u"Dialog", kMainCaption);
                std::this_thread::yield();
            }
            if (!dialog)
                return;
            HWND list = Child(dialog, 6);
            listClass = ClassOf(list);
            entries = SendMessageW(list, LB_GETCOUNT, 0, 0);
        });
        PostMessageW(main_, WM_COMMAND, 32829, 0);
        poller.join();
        EXPECT_EQ(listClass, WC_LISTBOX);
        EXPECT_EQ(entries, 2); // and it is filled
        HWND dialog = device_->WaitForWindow(u"Dialog", kMainCaption);
        ASSERT_NE(dialog, nullptr);
        device_->RunUntilIdle();
        CloseNames(dialog);
    }
}

TEST_F(SpreadsheetTest, AddReplacesACaseOnlyChangeAndDeleteRemovesTheEntry) {
    HWND dialog = OpenNames();
    std::u16string renamed = u"PLOTIVANTA01" + kDefinition.substr(12);
    SelectForAddOrDelete(dialog, 0);
    SetWindowTextW(nameEdit_, renamed.c_str());
    SendMessageW(dialog, WM_COMMAND, 1066, kAddDeleteParam);
    EXPECT_EQ(Entries(dialog), (std::vector<std::u16string>{renamed, u"Totals"}));

    // A new name on the range of the selected entry, then that entry deleted.
    SelectForAddOrDelete(dialog, 1);
    SetWindowTextW(nameEdit_, u"Copy_of_totals");
    SendMessageW(dialog, WM_COMMAND, 1066, kAddDeleteParam);
    EXPECT_EQ(Entries(dialog),
              (std::vector<std::u16string>{u"Copy_of_totals", renamed, u"Totals"}));
    SelectForAddOrDelete(dialog, 2);
    SendMessageW(dialog, WM_COMMAND, 1067, kAddDeleteParam);
    EXPECT_EQ(Entries(dialog), (std::vector<std::u16string>{u"Copy_of_totals", renamed}));
    CloseNames(dialog);

    GoTo(u"copy_of_totals");
    EXPECT_EQ(Copy(), u"12.5\t-3\r\n7\t1000000");
    GoTo(u"plotivanta01" + kDefinition.substr(12));
    EXPECT_EQ(Copy(), u"\tNorth\tSales, south\r\nQ1\t12.5\t-3\r\nQ2\t7\t1000000");
}

TEST_F(SpreadsheetTest, GoingToAnUnknownNameDefinesItOnTheSelection) {
    std::u16string name = u"Long_\u00CE\u00CA\u00D0" + std::u16string(84, u'n');
    ASSERT_EQ(name.size(), 92u);
    GoTo(u"B2:C3");
    GoTo(name);
    GoTo(u"A1");
    EXPECT_EQ(Copy(), u"");
    GoTo(name);
    EXPECT_EQ(Copy(), u"12.5\t-3\r\n7\t1000000");

    HWND dialog = OpenNames();
    auto entries = Entries(dialog);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], name);
    CloseNames(dialog);

    // A text that is neither a name nor a reference defines nothing.
    GoTo(u"two words");
    dialog = OpenNames();
    EXPECT_EQ(Entries(dialog).size(), 3u);
    CloseNames(dialog);
}

TEST_F(SpreadsheetTest, SavedWorkbookKeepsItsBytesAndReopensWithItsNames) {
    SendMessageW(main_, WM_COMMAND, hh::sheet::ID_FILE_SAVE, 0);
    EXPECT_EQ(ReadFile(bookPath_), kWorkbookFile);

    GoTo(u"C2");
    GoTo(u"Neu_\u00D0");
    SendMessageW(main_, WM_COMMAND, hh::sheet::ID_FILE_SAVE, 0);
    std::string saved = ReadFile(bookPath_);
    EXPECT_NE(saved.find("name C2 Neu_\xC3\x90\n"), std::string::npos) << saved;
    // Nothing but the workbook is left in the folder: the new file replaced the old one.
    int files = 0;
    for ([[maybe_unused]] auto& entry :
         std::filesystem::directory_iterator(device_->Root() / "My Documents"))
        ++files;
    EXPECT_EQ(files, 1);

    PostMessageW(main_, WM_CLOSE, 0, 0);
    ASSERT_TRUE(device_->WaitGone(kBookWindowClass, nullptr));
    StartSpreadsheet();
    GoTo(u"neu_\u00F0");
    EXPECT_EQ(Copy(), u"-3");
    SendMessageW(main_, WM_COMMAND, hh::sheet::ID_FILE_SAVE, 0);
    std::string again = ReadFile(bookPath_);
    EXPECT_EQ(again.substr(again.find('\n', 14)), saved.substr(saved.find('\n', 14)));
}

TEST_F(SpreadsheetTest, TapsAndDragsSelectCellsAndRanges) {
    HWND grid = GetWindow(GetWindow(main_, GW_HWNDPREV), GW_CHILD);
    RECT rect;
    GetWindowRect(grid, &rect);
    auto centre = [&](int row, int column) {
        return POINT{rect.left + 26 + 53 * column + 26, rect.top + 16 + 16 * row + 8};
    };
    POINT b2 = centre(1, 1);
    POINT c3 = centre(2, 2);
    device_->Tap(b2.x, b2.y);
    EXPECT_EQ(Copy(), u"12.5");
    device_->Drag(b2.x, b2.y, c3.x, c3.y);
    EXPECT_EQ(Copy(), u"12.5\t-3\r\n7\t1000000");
    EXPECT_EQ(TextOf(NameBox()), u"Totals");
}

TEST_F(SpreadsheetTest, ToolbarTogglesAndClosingTheWorkbookRemovesItsWindow) {
    HWND book = GetWindow(main_, GW_HWNDPREV);
    RECT before;
    GetWindowRect(book, &before);
    PostMessageW(main_, WM_COMMAND, 33325, 0);
    device_->RunUntilIdle();
    RECT after;
    GetWindowRect(book, &after);
    EXPECT_LT(after.top, before.top);
    EXPECT_EQ(after.bottom, before.bottom);
    // The commands that the chart program sends around its visits are accepted.
    for (WPARAM command : {WPARAM{98352}, WPARAM{33164}, WPARAM{33312}})
        SendMessageW(main_, WM_COMMAND, command, 0);

    SendMessageW(main_, WM_COMMAND, hh::sheet::ID_FILE_CLOSE, 0);
    EXPECT_FALSE(IsWindow(book));
    EXPECT_EQ(CountBookWindows(), 1);
    EXPECT_EQ(ReadFile(bookPath_), kWorkbookFile);
}

TEST_F(SpreadsheetTest, GridDrawsTheCellsAndTheSelection) {
    GoTo(u"Totals");
    device_->RunUntilIdle();
    HWND book = GetWindow(main_, GW_HWNDPREV);
    // The grid goes through the device's window snapshot, the way a user would take one.
    const std::string snapshot =
        (std::filesystem::temp_directory_path() / "spreadsheet_grid.snapshot.png").string();
    std::string error;
    ASSERT_TRUE(hh::WriteWindowSnapshot(book, snapshot, error)) << error;
    std::vector<uint8_t> got;
    int width = 0, height = 0;
    ASSERT_TRUE(hh::gdi::ReadPng(snapshot, got, width, height)) << snapshot;
    std::filesystem::remove(snapshot);
    hh::test::ExpectMatchesGolden("spreadsheet_grid.png", width, height, got);
}

} // namespace
