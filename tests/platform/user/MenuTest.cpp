#include "ControlTestSupport.h"

#include "platform/kernel/Module.h"
#include "platform/user/Menus.h"
#include "tests/support/MenuWindows.h"

#include <atomic>
#include <optional>

using namespace testing_user;

namespace {

constexpr UINT kNone = 0xFFFFFFFF;

// One, separator, Sub { Inner 201, Inner2 202 }, Gray (grayed), Two.
HMENU SampleMenu() {
    HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 201, u"Inner");
    AppendMenuW(sub, MF_STRING, 202, u"Inner2");
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 101, u"One");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"Sub");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 103, u"Gray");
    AppendMenuW(menu, MF_STRING, 102, u"Two\tCtrl+T");
    return menu;
}

TEST(MenuTable, ItemIdsOfSubmenusAndSeparatorsAndStrings) {
    HMENU menu = SampleMenu();
    EXPECT_EQ(GetMenuItemCount(menu), 5);
    EXPECT_EQ(GetMenuItemID(menu, 0), 101u);
    EXPECT_EQ(GetMenuItemID(menu, 1), 0u) << "a separator";
    EXPECT_EQ(GetMenuItemID(menu, 2), kNone) << "a submenu";
    EXPECT_EQ(GetMenuItemID(menu, 9), kNone);
    HMENU sub = GetSubMenu(menu, 2);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(GetSubMenu(menu, 0), nullptr);
    EXPECT_EQ(GetMenuItemID(sub, 1), 202u);
    WCHAR text[32];
    EXPECT_EQ(GetMenuStringW(menu, 202, text, 32, MF_BYCOMMAND), 6);
    EXPECT_EQ(std::u16string(text), u"Inner2");
    EXPECT_EQ(GetMenuStringW(menu, 2, text, 32, MF_BYPOSITION), 3);
    EXPECT_EQ(std::u16string(text), u"Sub");
    EXPECT_EQ(GetMenuStringW(menu, 4, text, 4, MF_BYPOSITION), 3) << "cut to the buffer";
    EXPECT_EQ(GetMenuState(menu, 103, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), (2u << 8) | MF_POPUP);
    EXPECT_EQ(GetMenuState(menu, 999, MF_BYCOMMAND), kNone);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(sub)) << "a menu's submenus go with it";
    EXPECT_FALSE(DestroyMenu(menu));
}

TEST(MenuTable, CheckAndEnableByCommandReachIntoSubmenusAndReturnThePreviousState) {
    HMENU menu = SampleMenu();
    HMENU sub = GetSubMenu(menu, 2);
    EXPECT_EQ(CheckMenuItem(menu, 202, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(sub, 1, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 202, MF_BYCOMMAND | MF_CHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 202, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 999, MF_BYCOMMAND | MF_CHECKED), kNone);
    // By position only the menu itself is addressed.
    EXPECT_EQ(CheckMenuItem(menu, 0, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(menu, 101, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 7, MF_BYPOSITION | MF_CHECKED), kNone);

    EXPECT_EQ(EnableMenuItem(menu, 201, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, 201, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, 103, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, 555, MF_BYCOMMAND | MF_GRAYED), kNone);

    EXPECT_TRUE(CheckMenuRadioItem(menu, 201, 202, 201, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(menu, 201, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(menu, 202, MF_BYCOMMAND) & MF_CHECKED, 0u);
    DestroyMenu(menu);
}

TEST(MenuTable, InsertModifyDeleteAndRemove) {
    HMENU menu = SampleMenu();
    HMENU sub = GetSubMenu(menu, 2);
    EXPECT_TRUE(InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, 100, u"Zero"));
    EXPECT_EQ(GetMenuItemID(menu, 0), 100u);
    EXPECT_TRUE(InsertMenuW(menu, static_cast<UINT>(-1), MF_BYPOSITION | MF_STRING, 109, u"Last"));
    EXPECT_EQ(GetMenuItemID(menu, 6), 109u);
    // By command: before the item, in the submenu that holds it.
    EXPECT_TRUE(InsertMenuW(menu, 202, MF_BYCOMMAND | MF_STRING, 203, u"Between"));
    EXPECT_EQ(GetMenuItemID(sub, 1), 203u);
    EXPECT_FALSE(InsertMenuW(menu, 999, MF_BYCOMMAND | MF_STRING, 1, u"x"));

    EXPECT_TRUE(ModifyMenuW(menu, 101, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 111, u"Eleven"));
    WCHAR text[16];
    GetMenuStringW(menu, 111, text, 16, MF_BYCOMMAND);
    EXPECT_EQ(std::u16string(text), u"Eleven");
    EXPECT_EQ(GetMenuState(menu, 111, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuState(menu, 101, MF_BYCOMMAND), kNone);

    EXPECT_TRUE(DeleteMenu(menu, 203, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(sub), 2);
    // Remove keeps the submenu alive; Delete destroys it.
    EXPECT_TRUE(RemoveMenu(menu, 3, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(sub));
    EXPECT_TRUE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"Sub again"));
    int last = GetMenuItemCount(menu) - 1;
    EXPECT_TRUE(DeleteMenu(menu, static_cast<UINT>(last), MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(sub));
    EXPECT_FALSE(DeleteMenu(menu, 42, MF_BYPOSITION));
    EXPECT_FALSE(AppendMenuW(menu, MF_POPUP, 0x1234, u"bad submenu"));
    DestroyMenu(menu);
}

TEST(MenuTable, LoadMenuBuildsTheTreeOfAResource) {
    auto resources = std::make_shared<hh::ResourceSet>();
    hh::MenuTemplate t;
    t.items = {
        {MF_STRING,
         0,
         u"&File",
         {{MF_STRING, 1001, u"Open"},
          {MF_SEPARATOR, 0, u""},
          {MF_STRING | MF_CHECKED, 1002, u"Show"}}},
        {MF_STRING,
         0,
         u"Edit",
         {{MF_STRING | MF_GRAYED, 1010, u"Copy"},
          {MF_STRING, 0, u"More", {{MF_STRING, 1020, u"Deep"}}}}},
    };
    resources->AddObject(RT_MENU, 300, std::make_shared<const hh::MenuTemplate>(t));
    auto module = hh::CreateModule(u"\\Windows\\menutest.exe", resources);
    HMENU bar = LoadMenuW(module->handle, MAKEINTRESOURCEW(300));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    HMENU file = GetSubMenu(bar, 0);
    EXPECT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(GetMenuItemID(file, 1), 0u);
    EXPECT_EQ(GetMenuState(bar, 1002, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(GetMenuState(bar, 1010, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(GetSubMenu(bar, 1), 1), 0), 1020u);
    EXPECT_EQ(CheckMenuItem(bar, 1020, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(LoadMenuW(module->handle, MAKEINTRESOURCEW(301)), nullptr);
    DestroyMenu(bar);
}

// Owner-drawn items are measured and drawn by the owner; this owner records what it got.
struct OwnerDrawLog {
    std::mutex mutex;
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<COLORREF> textColours; // the DC's text colour of each drawn item
    std::vector<WPARAM> initPopups;
};
OwnerDrawLog& Drawn() {
    static OwnerDrawLog log;
    return log;
}

LRESULT CALLBACK MenuOwnerProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    std::unique_lock lock(Drawn().mutex);
    if (m == WM_MEASUREITEM) {
        auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        mi->itemWidth = 85;
        mi->itemHeight = 18;
        Drawn().measured.push_back(*mi);
        return TRUE;
    }
    if (m == WM_DRAWITEM) {
        auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        Drawn().drawn.push_back(*di);
        Drawn().textColours.push_back(GetTextColor(di->hDC));
        FillRect(di->hDC, &di->rcItem,
                 GetSysColorBrush((di->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        return TRUE;
    }
    if (m == WM_INITMENUPOPUP)
        Drawn().initPopups.push_back(wp);
    lock.unlock();
    Log().Add(w, m, wp, lp);
    return DefWindowProcW(w, m, wp, lp);
}

class TrackTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        EnsureClass(u"MenuOwner", MenuOwnerProc);
        owner_ = ui_->Get([] {
            return CreateWindowExW(0, u"MenuOwner", u"Owner", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320,
                                   nullptr, nullptr, nullptr, nullptr);
        });
        Idle();
        std::lock_guard lock(Drawn().mutex);
        Drawn().measured.clear();
        Drawn().drawn.clear();
        Drawn().textColours.clear();
        Drawn().initPopups.clear();
    }
    void TearDown() override {
        ui_->Run([this] { DestroyWindow(owner_); });
        ControlTest::TearDown();
    }
    // Starts TrackPopupMenu on the device thread without waiting for it.
    void StartTracking(HMENU menu, UINT flags, int x, int y) {
        done_ = false;
        result_ = -1;
        job_ = [this, menu, flags, x, y] {
            result_ = TrackPopupMenu(menu, flags, x, y, 0, owner_, nullptr);
            done_ = true;
        };
        PostMessageW(ui_->control(), kRunOnThread, 0, reinterpret_cast<LPARAM>(&job_));
        Idle();
    }
    BOOL Finished() {
        Idle();
        EXPECT_TRUE(done_.load());
        return result_;
    }
    static std::vector<HWND> PopupWindows() { return hh::test::OpenMenuWindows(); }
    static RECT RectOf(HWND w) {
        RECT r{};
        GetWindowRect(w, &r);
        return r;
    }
    // The screen point of row `index` of the sample menu's window: four text rows of equal
    // height and one 7-pixel separator after the first.
    static POINT SampleRow(HWND window, int index) {
        RECT r = RectOf(window);
        int rowHeight = (r.bottom - r.top - 2 - 7) / 4;
        int y = r.top + 1;
        for (int i = 0; i < index; ++i)
            y += i == 1 ? 7 : rowHeight;
        return POINT{r.left + 20, y + (index == 1 ? 3 : rowHeight / 2)};
    }
    std::vector<Command> OwnerCommands() {
        std::vector<Command> out;
        for (auto& r : Log().Of(WM_COMMAND))
            if (r.window == owner_)
                out.push_back(
                    {LOWORD(r.wParam), HIWORD(r.wParam), reinterpret_cast<HWND>(r.lParam)});
        return out;
    }

    HWND owner_ = nullptr;
    std::function<void()> job_;
    std::atomic<bool> done_{false};
    std::atomic<BOOL> result_{-1};
};

TEST_F(TrackTest, ReturnCommandGivesTheTappedIdAndSendsNoCommand) {
    HMENU menu = SampleMenu();
    StartTracking(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, 20, 40);
    auto popups = PopupWindows();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(RectOf(popups[0]).left, 20);
    EXPECT_EQ(RectOf(popups[0]).top, 40);
    {
        std::lock_guard lock(Drawn().mutex);
        EXPECT_EQ(Drawn().initPopups, (std::vector<WPARAM>{reinterpret_cast<WPARAM>(menu)}));
    }
    TapScreen(SampleRow(popups[0], 4));
    EXPECT_EQ(Finished(), 102);
    EXPECT_TRUE(OwnerCommands().empty());
    EXPECT_TRUE(PopupWindows().empty());
    DestroyMenu(menu);
}

TEST_F(TrackTest, WithoutReturnCommandTheOwnerGetsTheCommand) {
    HMENU menu = SampleMenu();
    StartTracking(menu, TPM_LEFTALIGN, 20, 40);
    TapScreen(SampleRow(PopupWindows().at(0), 0));
    EXPECT_EQ(Finished(), TRUE);
    Idle();
    EXPECT_EQ(OwnerCommands(), (std::vector<Command>{{101, 0, nullptr}}));
    DestroyMenu(menu);
}

TEST_F(TrackTest, ATapOutsideCancelsAndAGrayedItemOrSeparatorChoosesNothing) {
    HMENU menu = SampleMenu();
    StartTracking(menu, TPM_RETURNCMD, 20, 40);
    HWND popup = PopupWindows().at(0);
    TapScreen(SampleRow(popup, 3)); // Gray
    TapScreen(SampleRow(popup, 1)); // the separator
    Idle();
    EXPECT_FALSE(done_.load());
    TapScreen(POINT{200, 300});
    EXPECT_EQ(Finished(), 0);

    StartTracking(menu, 0, 20, 40);
    TapScreen(POINT{5, 5});
    EXPECT_EQ(Finished(), TRUE);
    Idle();
    EXPECT_TRUE(OwnerCommands().empty());
    DestroyMenu(menu);
}

TEST_F(TrackTest, ATapOnASubmenuOpensItBesideItsRow) {
    HMENU menu = SampleMenu();
    StartTracking(menu, TPM_RETURNCMD, 20, 40);
    HWND popup = PopupWindows().at(0);
    TapScreen(SampleRow(popup, 2));
    Idle();
    auto popups = PopupWindows();
    ASSERT_EQ(popups.size(), 2u);
    HWND inner = popups[0] == popup ? popups[1] : popups[0];
    EXPECT_GE(RectOf(inner).left, RectOf(popup).right - 2);
    {
        std::lock_guard lock(Drawn().mutex);
        ASSERT_EQ(Drawn().initPopups.size(), 2u);
        EXPECT_EQ(Drawn().initPopups[1], reinterpret_cast<WPARAM>(GetSubMenu(menu, 2)));
    }
    RECT r = RectOf(inner);
    int rowHeight = (r.bottom - r.top - 2) / 2;
    TapScreen(POINT{r.left + 10, r.top + 1 + rowHeight + rowHeight / 2});
    EXPECT_EQ(Finished(), 202);
    DestroyMenu(menu);
}

TEST_F(TrackTest, AlignmentFlagsAndKeepingOnScreen) {
    HMENU menu = SampleMenu();
    struct Case {
        UINT flags;
        POINT at;
    };
    for (Case c : {Case{TPM_BOTTOMALIGN | TPM_RIGHTALIGN, {177, 295}},
                   Case{TPM_CENTERALIGN | TPM_VCENTERALIGN, {120, 160}},
                   Case{TPM_LEFTALIGN | TPM_TOPALIGN, {230, 310}}}) {
        StartTracking(menu, c.flags | TPM_RETURNCMD, c.at.x, c.at.y);
        RECT r = RectOf(PopupWindows().at(0));
        int w = r.right - r.left;
        int h = r.bottom - r.top;
        if (c.flags & TPM_RIGHTALIGN) {
            EXPECT_EQ(r.right, 177);
            EXPECT_EQ(r.bottom, 295);
        } else if (c.flags & TPM_CENTERALIGN) {
            EXPECT_EQ(r.left, 120 - w / 2);
            EXPECT_EQ(r.top, 160 - h / 2);
        } else {
            EXPECT_EQ(r.right, 240) << "moved left to stay on the screen";
            EXPECT_EQ(r.bottom, 320);
        }
        TapScreen(POINT{1, 1});
        EXPECT_EQ(Finished(), 0);
    }
    DestroyMenu(menu);
}

TEST_F(TrackTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwnerWithTheirData) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_OWNERDRAW, 7500, reinterpret_cast<LPCWSTR>(1));
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_OWNERDRAW | MF_CHECKED, 7501, reinterpret_cast<LPCWSTR>(3));
    StartTracking(menu, TPM_RETURNCMD | TPM_BOTTOMALIGN, 177, 295);
    HWND popup = PopupWindows().at(0);
    RECT r = RectOf(popup);
    EXPECT_EQ(r.right - r.left, 85 + 2);
    EXPECT_EQ(r.bottom - r.top, 2 * 18 + 7 + 2);
    {
        std::lock_guard lock(Drawn().mutex);
        ASSERT_EQ(Drawn().measured.size(), 2u);
        EXPECT_EQ(Drawn().measured[0].CtlType, ODT_MENU);
        EXPECT_EQ(Drawn().measured[0].itemID, 7500u);
        EXPECT_EQ(Drawn().measured[1].itemData, 3u);
        ASSERT_GE(Drawn().drawn.size(), 2u);
        EXPECT_EQ(Drawn().drawn[0].itemID, 7500u);
        EXPECT_EQ(Drawn().drawn[0].itemData, 1u);
        EXPECT_EQ(Drawn().drawn[1].itemState & ODS_CHECKED, ODS_CHECKED);
        EXPECT_EQ(Drawn().drawn[0].rcItem.bottom - Drawn().drawn[0].rcItem.top, 18);
        Drawn().drawn.clear();
    }
    // Pressing an item redraws it selected; lifting chooses it.
    POINT row{r.left + 10, r.bottom - 10};
    hh::InjectStylus(hh::StylusKind::Down, row);
    Idle();
    {
        std::lock_guard lock(Drawn().mutex);
        ASSERT_FALSE(Drawn().drawn.empty());
        bool selected = false;
        for (auto& d : Drawn().drawn)
            selected |= d.itemID == 7501u && (d.itemState & ODS_SELECTED);
        EXPECT_TRUE(selected);
    }
    hh::InjectStylus(hh::StylusKind::Up, row);
    EXPECT_EQ(Finished(), 7501);
    DestroyMenu(menu);
}

// The owner draws in the colours of the item's state: menu text, highlight text while pressed,
// gray text when grayed (a grayed item is never drawn selected).
TEST_F(TrackTest, OwnerDrawnItemsGetTheTextColourOfTheirState) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_OWNERDRAW, 7500, reinterpret_cast<LPCWSTR>(1));
    AppendMenuW(menu, MF_OWNERDRAW | MF_GRAYED, 7501, reinterpret_cast<LPCWSTR>(2));
    StartTracking(menu, TPM_RETURNCMD, 10, 10);
    RECT r = RectOf(PopupWindows().at(0));
    auto colourOf = [](UINT id, bool selected) {
        std::lock_guard lock(Drawn().mutex);
        std::optional<COLORREF> last;
        for (size_t i = 0; i < Drawn().drawn.size(); ++i)
            if (Drawn().drawn[i].itemID == id &&
                ((Drawn().drawn[i].itemState & ODS_SELECTED) != 0) == selected)
                last = Drawn().textColours[i];
        return last;
    };
    EXPECT_EQ(colourOf(7500, false), GetSysColor(COLOR_MENUTEXT));
    EXPECT_EQ(colourOf(7501, false), GetSysColor(COLOR_GRAYTEXT));
    for (POINT row : {POINT{r.left + 10, r.top + 10}, POINT{r.left + 10, r.top + 28}}) {
        hh::InjectStylus(hh::StylusKind::Down, row);
        Idle();
    }
    EXPECT_EQ(colourOf(7500, true), GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(colourOf(7501, true), std::nullopt);
    hh::InjectStylus(hh::StylusKind::Down, POINT{200, 300}); // outside: cancels
    EXPECT_EQ(Finished(), 0);
    DestroyMenu(menu);
}

} // namespace
