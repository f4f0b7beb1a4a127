// The table of notification icons: one icon per (window, id), changed and removed by that key.
#include "platform/platform.h"
#include "platform/shell/ShellInternal.h"
#include "tests/support/NotifyIconRecord.h"

#include <gtest/gtest.h>

namespace {

using hh::test::kTrayNotify;
using hh::test::kTrayNotifyMuted;

// Called several times in one process: from the second call on, RegisterClassW fails because the
// class is there already, and its result is ignored for that reason.
HWND MakeOwner() {
    WNDCLASSW c{};
    c.lpfnWndProc = DefWindowProcW;
    c.lpszClassName = u"IconOwner";
    RegisterClassW(&c);
    return CreateWindowExW(0, u"IconOwner", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                           nullptr);
}

NOTIFYICONDATAW Record(HWND owner, UINT flags, UINT callback, HICON icon = nullptr) {
    return hh::test::NotifyIconRecord(owner, flags, callback, icon);
}

class NotifyIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        first = MakeOwner();
        second = MakeOwner();
    }
    void TearDown() override {
        // A test may have destroyed an owner itself, in which case this call merely fails. The
        // table is not part of the fixture, so the check that it is empty keeps one test's icons
        // from reaching the next.
        DestroyWindow(first);
        DestroyWindow(second);
        EXPECT_TRUE(hh::shell::NotifyIcons().empty());
    }
    HWND first = nullptr;
    HWND second = nullptr;
};

// CreateIconIndirect copies both bitmaps, so they are deleted here. The caller owns the returned
// icon and destroys it.
HICON MakeIcon() {
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
    HBITMAP picture = CreateBitmap(16, 16, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, picture};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(picture);
    return icon;
}

} // namespace

TEST_F(NotifyIconTest, TwoProgramsShareAnIdAndEachChangesOnlyItsOwn) {
    HICON icon = MakeIcon();
    // Record takes no id, so the two records differ only in their owner window.
    auto a = Record(first, NIF_MESSAGE | NIF_ICON, kTrayNotify, icon);
    auto b = Record(second, NIF_MESSAGE | NIF_ICON, kTrayNotify, icon);
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &a));
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &b));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &a)) << "the same key twice";
    // The shell keeps copies: the program's icon may go.
    DestroyIcon(icon);
    // The handle is remembered so that the modify below can be shown to leave the shell's copy
    // alone.
    HICON shown = hh::shell::NotifyIcons().at(0).icon;
    EXPECT_NE(shown, nullptr);
    EXPECT_NE(shown, icon);

    // A callback change alone keeps the icon.
    auto mute = Record(first, NIF_MESSAGE, kTrayNotifyMuted);
    ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &mute));
    auto icons = hh::shell::NotifyIcons();
    ASSERT_EQ(icons.size(), 2u);
    // The entries stand in the order they were added, and a modify leaves an entry in its place.
    EXPECT_EQ(icons[0].owner, first);
    EXPECT_EQ(icons[0].callback, kTrayNotifyMuted);
    EXPECT_EQ(icons[0].icon, shown);
    EXPECT_EQ(icons[1].owner, second);
    EXPECT_EQ(icons[1].callback, kTrayNotify);

    // Removal needs the key alone, so no flags are set.
    auto removal = Record(first, 0, 0);
    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &removal));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &removal)) << "a second delete";
    EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, &mute)) << "a deleted icon";
    icons = hh::shell::NotifyIcons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].owner, second);

    // The icon of a window that is gone goes with it; removing it afterwards is harmless.
    DestroyWindow(second);
    EXPECT_TRUE(hh::shell::NotifyIcons().empty());
    auto late = Record(second, 0, 0);
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, &late));
}

TEST_F(NotifyIconTest, RecordsOfAnotherSizeOrForNoWindowAreRefused) {
    // One size is zero, one is too small and one too large: nothing but the exact size of the
    // record is accepted.
    for (DWORD size :
         {DWORD{0}, DWORD{sizeof(NOTIFYICONDATAW) - 16}, DWORD{sizeof(NOTIFYICONDATAW) + 4}}) {
        auto data = Record(first, NIF_MESSAGE, kTrayNotify);
        data.cbSize = size;
        EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data)) << size;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    // The size is right this time, so the call gets as far as the missing window and reports a
    // different error.
    auto orphan = Record(nullptr, NIF_MESSAGE, kTrayNotify);
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &orphan));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, nullptr));
    EXPECT_TRUE(hh::shell::NotifyIcons().empty());
}
