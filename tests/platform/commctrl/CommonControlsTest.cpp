// The common controls through their messages and through stylus taps from the device.
#include "tests/platform/user/ControlTestSupport.h"

#include "platform/commctrl/CommonControls.h"
#include "platform/user/Menus.h"

#include <atomic>

using namespace testing_user;

namespace {

// The answer the parent gives to every WM_NOTIFY; the codes it received, in order.
std::atomic<LRESULT> theNotifyAnswer{0};

struct Notice {
    UINT code;
    UINT_PTR id;
    int delta;   // UDN_DELTAPOS only
    LPARAM data; // TVN_SELCHANGED only
};

std::mutex theNoticesMutex;
std::vector<Notice> theNotices;

LRESULT CALLBACK NotifyParentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lp);
        Notice n{header->code, header->idFrom, 0, 0};
        if (header->code == UDN_DELTAPOS)
            n.delta = reinterpret_cast<NMUPDOWN*>(lp)->iDelta;
        if (header->code == TVN_SELCHANGEDW)
            n.data = reinterpret_cast<NMTREEVIEWW*>(lp)->itemNew.lParam;
        std::lock_guard lock(theNoticesMutex);
        theNotices.push_back(n);
        return theNotifyAnswer.load();
    }
    return LoggingProc(w, m, wp, lp);
}

class CommonControlsTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        InitCommonControls();
        ui_->Run([this] {
            EnsureClass(u"NotifyParent", NotifyParentProc);
            SetWindowLongW(parent_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(NotifyParentProc));
        });
        theNotifyAnswer = 0;
        std::lock_guard lock(theNoticesMutex);
        theNotices.clear();
    }
    static std::vector<Notice> Notices() {
        std::lock_guard lock(theNoticesMutex);
        return theNotices;
    }
    static std::vector<UINT> Codes() {
        std::vector<UINT> codes;
        for (const auto& n : Notices())
            codes.push_back(n.code);
        return codes;
    }
    // The scroll codes the parent received, in order.
    std::vector<WORD> ScrollCodes() {
        std::vector<WORD> codes;
        for (const auto& r : Scrolls())
            codes.push_back(LOWORD(r.wParam));
        return codes;
    }
};

TEST_F(CommonControlsTest, UpDownAsksBeforeEachStepAndItsDefaultRangeRunsDownwards) {
    struct Case {
        DWORD style;
        POINT tap;
        int delta;
        UINT scrollMessage;
    };
    const Case cases[] = {
        {0, {8, 4}, -1, WM_VSCROLL},         // up
        {0, {8, 28}, +1, WM_VSCROLL},        // down
        {UDS_HORZ, {28, 8}, -1, WM_HSCROLL}, // right
        {UDS_HORZ, {4, 8}, +1, WM_HSCROLL},  // left
    };
    for (const auto& c : cases) {
        HWND spin = Make(UPDOWN_CLASS, u"", c.style, 1003, {10, 10, 42, 42});
        Send(spin, UDM_SETPOS, 0, MAKELPARAM(50, 0));
        Log().Clear();
        {
            std::lock_guard lock(theNoticesMutex);
            theNotices.clear();
        }
        Tap(spin, c.tap);
        auto notices = Notices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].code, UDN_DELTAPOS);
        EXPECT_EQ(notices[0].id, 1003u);
        EXPECT_EQ(notices[0].delta, c.delta);
        EXPECT_EQ(Send(spin, UDM_GETPOS), 50 + c.delta);
        auto scrolls = Scrolls();
        ASSERT_EQ(scrolls.size(), 2u);
        EXPECT_EQ(scrolls[0].message, c.scrollMessage);
        EXPECT_EQ(LOWORD(scrolls[0].wParam), SB_THUMBPOSITION);
        EXPECT_EQ(LOWORD(scrolls[1].wParam), SB_ENDSCROLL);
        ui_->Run([&] { DestroyWindow(spin); });
    }
}

TEST_F(CommonControlsTest, UpDownRefusedByItsParentKeepsItsPosition) {
    HWND spin = Make(UPDOWN_CLASS, u"", 0, 1003, {10, 10, 26, 42});
    Send(spin, UDM_SETPOS, 0, MAKELPARAM(50, 0));
    theNotifyAnswer = 1;
    Tap(spin, {8, 4});
    EXPECT_EQ(Codes(), std::vector<UINT>{UDN_DELTAPOS});
    EXPECT_EQ(Send(spin, UDM_GETPOS), 50);
    EXPECT_EQ(ScrollCodes(), std::vector<WORD>{SB_ENDSCROLL});
}

TEST_F(CommonControlsTest, UpDownWritesItsBuddyOnlyWhenAsked) {
    HWND edit = Make(WC_EDIT, u"7", WS_BORDER, 1065, {10, 10, 40, 30});
    HWND spin = Make(UPDOWN_CLASS, u"", UDS_SETBUDDYINT, 1066, {40, 10, 56, 30});
    Send(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit));
    Send(spin, UDM_SETRANGE, 0, MAKELPARAM(7, 0));
    Send(spin, UDM_SETPOS, 0, MAKELPARAM(3, 0));
    EXPECT_EQ(Text(edit), u"3");
    Tap(spin, {8, 3});
    EXPECT_EQ(Text(edit), u"4");
    EXPECT_EQ(Send(spin, UDM_GETRANGE), MAKELPARAM(7, 0));
}

TEST_F(CommonControlsTest, VerticalTrackbarTapMovesAPageAndEndsOnLift) {
    HWND slider = Make(TRACKBAR_CLASS, u"", TBS_VERT, 1023, {200, 40, 220, 140});
    Send(slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, 77));
    Send(slider, TBM_SETPOS, TRUE, 0);
    Log().Clear();
    Tap(slider, {10, 80});
    EXPECT_EQ(ScrollCodes(), (std::vector<WORD>{TB_PAGEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(Send(slider, TBM_GETPOS), 15);
    for (const auto& r : Scrolls()) {
        EXPECT_EQ(r.message, WM_VSCROLL);
        EXPECT_EQ(reinterpret_cast<HWND>(r.lParam), slider);
    }
}

TEST_F(CommonControlsTest, TrackbarThumbDragReportsEachMoveThenWhereItWasLetGo) {
    HWND slider = Make(TRACKBAR_CLASS, u"", TBS_VERT, 1023, {200, 40, 220, 140});
    Send(slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, 90));
    Send(slider, TBM_SETPOS, TRUE, 0);
    Log().Clear();
    Down(slider, {10, 5});
    Idle();
    hh::InjectStylus(hh::StylusKind::Move, ScreenPoint(slider, {10, 50}));
    Idle();
    Up(slider, {10, 50});
    Idle();
    EXPECT_EQ(ScrollCodes(), (std::vector<WORD>{TB_THUMBTRACK, TB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_EQ(Send(slider, TBM_GETPOS), 45);
    EXPECT_EQ(HIWORD(Scrolls()[1].wParam), 45);
}

// The tilt slider's press: the tap-and-hold check first, then the trackbar's own handling.
WNDPROC theTrackbarProc = nullptr;

LRESULT CALLBACK GestureFirstProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_LBUTTONDOWN) {
        SHRGINFO info{sizeof(SHRGINFO),
                      w,
                      {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)},
                      SHRG_LONGDELAY | SHRG_NOANIMATION};
        SHRecognizeGesture(&info);
    }
    return CallWindowProcW(theTrackbarProc, w, m, wp, lp);
}

TEST_F(CommonControlsTest, TrackbarEndsThePressAlsoAfterATapAndHoldCheck) {
    HWND slider = Make(TRACKBAR_CLASS, u"", TBS_VERT, 1023, {200, 40, 220, 140});
    theTrackbarProc = reinterpret_cast<WNDPROC>(ui_->Get([&] {
        return SetWindowLongW(slider, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(GestureFirstProc));
    }));
    Log().Clear();
    Tap(slider, {10, 80});
    EXPECT_EQ(ScrollCodes(), (std::vector<WORD>{TB_PAGEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(GetCapture(), nullptr);
    // Both stylus events queued before the thread takes the press.
    Log().Clear();
    ui_->Run([&] {
        Down(slider, {10, 80});
        Up(slider, {10, 80});
    });
    Idle();
    EXPECT_EQ(ScrollCodes(), (std::vector<WORD>{TB_PAGEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CommonControlsTest, ProgressBarKeepsItsPositionInItsRange) {
    HWND bar = Make(PROGRESS_CLASS, u"", 0, 1024, {10, 10, 110, 24});
    EXPECT_EQ(Send(bar, PBM_SETPOS, 57), 0);
    EXPECT_EQ(Send(bar, PBM_GETPOS), 57);
    EXPECT_EQ(Send(bar, PBM_SETPOS, 250), 57);
    EXPECT_EQ(Send(bar, PBM_GETPOS), 100);
    EXPECT_EQ(Send(bar, PBM_GETRANGE, FALSE), 100);
}

TEST_F(CommonControlsTest, TabSelectionByMessageIsSilentAndATapTellsTheParent) {
    HWND tabs = Make(WC_TABCONTROL, u"", 0, 1072, {0, 0, 240, 60});
    const char16_t* names[] = {u"Remote", u"  Local  ", u"History"};
    for (int i = 0; i < 3; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPWSTR>(names[i]);
        EXPECT_EQ(
            Send(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)),
            i);
    }
    EXPECT_EQ(Send(tabs, TCM_SETCURSEL, 2), 0);
    Idle();
    EXPECT_TRUE(Notices().empty());
    RECT second{};
    Send(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    Tap(tabs, {(second.left + second.right) / 2, (second.top + second.bottom) / 2});
    EXPECT_EQ(Codes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(Send(tabs, TCM_GETCURSEL), 1);
    WCHAR text[32] = {};
    TCITEMW read{TCIF_TEXT, 0, 0, text, 32, 0, 0};
    Send(tabs, TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(std::u16string(text), u"  Local  ");
}

TEST_F(CommonControlsTest, TreeKeepsRootItemsInOrderSelectsByTapAndTellsDoubleTaps) {
    HWND tree = Make(WC_TREEVIEW, u"", WS_BORDER, 1004, {10, 10, 200, 200});
    const char16_t* names[] = {u"ftp.example.org", u"192.168.0.7", u"mirror"};
    for (int i = 0; i < 3; ++i) {
        TVINSERTSTRUCTW insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_STATE | TVIF_PARAM;
        insert.item.pszText = const_cast<LPWSTR>(names[i]);
        insert.item.state = INDEXTOSTATEIMAGEMASK(1);
        insert.item.stateMask = TVIS_STATEIMAGEMASK;
        insert.item.lParam = i;
        EXPECT_NE(Send(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)), 0);
    }
    std::vector<std::u16string> order;
    for (auto item = reinterpret_cast<HTREEITEM>(Send(tree, TVM_GETNEXTITEM, TVGN_ROOT)); item;
         item = reinterpret_cast<HTREEITEM>(
             Send(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        WCHAR text[64] = {};
        TVITEMW read{};
        read.mask = TVIF_TEXT | TVIF_STATE;
        read.hItem = item;
        read.pszText = text;
        read.cchTextMax = 64;
        read.stateMask = TVIS_STATEIMAGEMASK;
        ASSERT_TRUE(Send(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read)));
        EXPECT_EQ(read.state, INDEXTOSTATEIMAGEMASK(1));
        order.emplace_back(text);
    }
    EXPECT_EQ(order, (std::vector<std::u16string>{names[0], names[1], names[2]}));
    EXPECT_EQ(Send(tree, TVM_GETNEXTITEM, TVGN_CARET), 0);
    Tap(tree, {20, 1 + 17 + 8}); // the second row
    auto notices = Notices();
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().code, TVN_SELCHANGEDW);
    EXPECT_EQ(notices.back().data, 1);
    auto caret = reinterpret_cast<HTREEITEM>(Send(tree, TVM_GETNEXTITEM, TVGN_CARET));
    TVITEMW data{};
    data.mask = TVIF_PARAM;
    data.hItem = caret;
    Send(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    EXPECT_EQ(data.lParam, 1);
    Tap(tree, {20, 1 + 17 + 8});
    EXPECT_EQ(Notices().back().code, NM_DBLCLK);
    EXPECT_TRUE(Send(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
    EXPECT_EQ(Send(tree, TVM_GETCOUNT), 0);
    EXPECT_EQ(Send(tree, TVM_GETNEXTITEM, TVGN_CARET), 0);
}

// A menu bar of four popups, each with one item, as a program's placeholder menu.
HMENU FourPopups() {
    hh::MenuTemplate t;
    const char16_t* titles[] = {u"App", u"Edit", u"Option", u"Type"};
    for (int i = 0; i < 4; ++i)
        t.items.push_back({MF_POPUP, 0, titles[i], {{MF_STRING, 32900u + 3u * i, u"aaa", {}}}});
    return LoadMenuIndirectW(&t);
}

class CommandBarTest : public CommonControlsTest {
protected:
    void SetUp() override {
        CommonControlsTest::SetUp();
        bar_ = ui_->Get([this] { return CommandBar_Create(nullptr, parent_, 0xE800); });
        ASSERT_NE(bar_, nullptr);
    }
    std::vector<int> Ids() {
        std::vector<int> ids;
        int count = static_cast<int>(Send(bar_, TB_BUTTONCOUNT));
        for (int i = 0; i < count; ++i) {
            TBBUTTON b{};
            Send(bar_, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
            ids.push_back(b.idCommand);
        }
        return ids;
    }
    RECT ButtonRect(int index) {
        RECT r{};
        Send(bar_, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    static POINT Centre(const RECT& r) {
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    HWND bar_ = nullptr;
};

TEST_F(CommandBarTest, LiesAlongTheBottomBesideTheInputPanelButton) {
    RECT r{};
    GetWindowRect(bar_, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 320 - kCommandBarHeight);
    EXPECT_EQ(r.right, 240 - kCommandBarHeight);
    EXPECT_EQ(r.bottom, 320);
    EXPECT_EQ(CommandBar_Height(bar_), kCommandBarHeight);
    EXPECT_FALSE(Send(bar_, TB_DELETEBUTTON, 0)); // a new bar has no button to delete
    EXPECT_TRUE(CommandBar_AddAdornments(bar_, 0, 0));
}

TEST_F(CommandBarTest, MenuButtonsCarryTheFirstMenuIdsAndOpenTheLiveMenuAboveTheBar) {
    HMENU menu = FourPopups();
    ASSERT_TRUE(ui_->Get([&] {
        return CommandBar_InsertMenubarEx(bar_, nullptr, reinterpret_cast<LPCWSTR>(menu), 0);
    }));
    EXPECT_EQ(Ids(), (std::vector<int>{61440, 61441, 61442, 61443}));
    ASSERT_EQ(CommandBar_GetMenu(bar_, 0), menu);
    // The program rebuilds the held menu; the bar shows what the menu holds when it opens.
    HMENU edit = GetSubMenu(menu, 1);
    DeleteMenu(edit, 0, MF_BYPOSITION);
    AppendMenuW(edit, MF_STRING, 32865, u"Scale");
    AppendMenuW(edit, MF_STRING, 32849, u"Graphic Name");
    Log().Clear();
    hh::InjectStylus(hh::StylusKind::Down, ScreenPoint(bar_, Centre(ButtonRect(1))));
    Idle();
    HWND popup = nullptr;
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    popup = FindWindowW(hh::user::kPopupMenuClass, nullptr);
    ASSERT_NE(popup, nullptr);
    RECT shown{};
    GetWindowRect(popup, &shown);
    EXPECT_EQ(shown.bottom, 320 - kCommandBarHeight);
    auto inits = Log().Of(WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].window, parent_);
    EXPECT_EQ(reinterpret_cast<HMENU>(inits[0].wParam), edit);
    EXPECT_EQ(LOWORD(inits[0].lParam), 1); // its place in the menu bar
    hh::InjectStylus(hh::StylusKind::Up, ScreenPoint(bar_, Centre(ButtonRect(1))));
    Idle();
    // The second row: Graphic Name.
    int rowHeight = (shown.bottom - shown.top - 2) / 2;
    TapScreen({shown.left + 20, shown.top + 1 + rowHeight + rowHeight / 2});
    Idle();
    auto commands = Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, 32849);
}

TEST_F(CommandBarTest, ToolButtonsTellTheParentAndShowCopiesOfTheirTips) {
    TBBUTTON buttons[] = {{0, 32866, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
                          {0, 32867, TBSTATE_ENABLED | TBSTATE_HIDDEN, TBSTYLE_BUTTON, 0, 0}};
    ASSERT_TRUE(CommandBar_AddButtons(bar_, 2, buttons));
    std::u16string first = u"Scale";
    std::u16string second = u"Scale";
    LPCWSTR tips[] = {first.c_str(), second.c_str()};
    Send(bar_, TB_SETTOOLTIPS, 2, reinterpret_cast<LPARAM>(tips));
    first.assign(u"?????"); // the program's buffer changes; the bar kept its own copy
    Log().Clear();
    Down(bar_, Centre(ButtonRect(0)));
    Idle();
    HWND tip = FindWindowW(TOOLTIPS_CLASS, nullptr);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(Text(tip), u"Scale");
    Up(bar_, Centre(ButtonRect(0)));
    Idle();
    EXPECT_EQ(FindWindowW(TOOLTIPS_CLASS, nullptr), nullptr);
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].id, 32866);
    EXPECT_EQ(Commands()[0].control, bar_);
    // A disabled bar takes no taps.
    ui_->Run([&] { EnableWindow(bar_, FALSE); });
    Tap(bar_, Centre(ButtonRect(0)));
    EXPECT_EQ(Commands().size(), 1u);
    ui_->Run([&] { EnableWindow(bar_, TRUE); });
    // A disabled button does nothing; its state says so.
    Send(bar_, TB_ENABLEBUTTON, 32866, FALSE);
    EXPECT_EQ(Send(bar_, TB_GETSTATE, 32866), 0);
    Tap(bar_, Centre(ButtonRect(0)));
    EXPECT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Send(bar_, TB_GETSTATE, 32867), TBSTATE_ENABLED | TBSTATE_HIDDEN);
    EXPECT_EQ(Send(bar_, TB_GETSTATE, 1), -1);
}

TEST_F(CommandBarTest, ButtonInfoTextIsCopied) {
    HMENU menu = FourPopups();
    ui_->Run(
        [&] { CommandBar_InsertMenubarEx(bar_, nullptr, reinterpret_cast<LPCWSTR>(menu), 0); });
    std::u16string caption = u"File";
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_TEXT;
    info.pszText = caption.data();
    EXPECT_TRUE(Send(bar_, TB_SETBUTTONINFOW, 61440, reinterpret_cast<LPARAM>(&info)));
    caption.assign(u"XXXX");
    WCHAR text[16] = {};
    TBBUTTONINFOW read{};
    read.cbSize = sizeof(read);
    read.dwMask = TBIF_TEXT;
    read.pszText = text;
    read.cchText = 16;
    EXPECT_EQ(Send(bar_, TB_GETBUTTONINFOW, 61440, reinterpret_cast<LPARAM>(&read)), 0);
    EXPECT_EQ(std::u16string(text), u"File");
}

} // namespace
