// Reviewed pictures of the common controls and of a command bar with an open menu and a
// tooltip, compared pixel for pixel with PNGs under tests/golden/. With
// HANDHELD_UPDATE_GOLDEN=1 the test writes the pictures instead (look at them before keeping
// them).
#include "tests/platform/user/ControlTestSupport.h"

#include "platform/commctrl/CommonControls.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/user/Menus.h"
#include "tests/support/GoldenImage.h"

using namespace testing_user;

namespace {

// The area is in screen coordinates, its right and bottom edges not included. The pixels come from
// the screen surface, so menus and tooltips are in the picture as well as the windows.
void ExpectGolden(const std::string& name, RECT area) {
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(hh::gdi::ReadSurfaceRGB(*hh::gdi::Screen(), area, rgb));
    hh::test::ExpectMatchesGolden(name, area.right - area.left, area.bottom - area.top, rgb);
}

// Two 16 x 15 tool images on the toolbar background: a black bar between two arrows and a
// red square.
HBITMAP ToolImages() {
    HDC screen = GetDC(nullptr);
    // Made to match the screen and not the memory DC: a new memory DC holds a one-pixel monochrome
    // bitmap, and a strip made to match that would lose its colours.
    HBITMAP strip = CreateCompatibleBitmap(screen, 32, 15);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, strip);
    HBRUSH background = CreateSolidBrush(RGB(192, 192, 192));
    RECT all{0, 0, 32, 15};
    FillRect(memory, &all, background);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RECT bar{3, 6, 13, 9};
    FillRect(memory, &bar, black);
    RECT up{7, 1, 9, 5};
    FillRect(memory, &up, black);
    RECT down{7, 10, 9, 14};
    FillRect(memory, &down, black);
    HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    // The second image starts at x = 16, so the square covers 3 to 13 within its own image.
    RECT square{19, 2, 29, 12};
    FillRect(memory, &square, red);
    DeleteObject(red);
    DeleteObject(background);
    // Takes the strip out of the DC before the DC goes. The caller gets a bitmap that is selected
    // nowhere, and has to delete it.
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return strip;
}

// Two 16 x 16 site pictures on blue, the see-through colour: an empty one and a green screen
// in a black frame.
HIMAGELIST SiteImages() {
    HDC screen = GetDC(nullptr);
    HBITMAP strip = CreateCompatibleBitmap(screen, 32, 16);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, strip);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT all{0, 0, 32, 16};
    FillRect(memory, &all, blue);
    // In the second picture, which starts at x = 16: the frame runs from 2 to 14 there, and the
    // green drawn after it leaves a border one pixel wide.
    RECT frame{18, 2, 30, 12};
    FillRect(memory, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    RECT inner{19, 3, 29, 11};
    FillRect(memory, &inner, green);
    RECT foot{21, 12, 27, 14};
    FillRect(memory, &foot, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DeleteObject(green);
    DeleteObject(blue);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK | ILC_COLOR16, 2, 2);
    // The strip is split by the list's image width, 32 / 16 = 2 pictures, and its blue pixels
    // become see-through. The first picture is all blue, so nothing of it shows.
    ImageList_AddMasked(list, strip, RGB(0, 0, 255));
    // The list keeps its own copy of the pixels, so the strip can go. The caller owns the list.
    DeleteObject(strip);
    return list;
}

// Each of the four popups becomes a menu button on the bar, so the items that follow them on the
// bar start at index 4.
HMENU ChartMenus() {
    hh::MenuTemplate t;
    t.items.push_back({MF_POPUP,
                       0,
                       u"App",
                       {{MF_STRING, 32842, u"Open Graphic", {}},
                        {MF_STRING, 32841, u"Save Graphic", {}},
                        {MF_SEPARATOR, 0, u"", {}},
                        {MF_STRING, 32883, u"Back to Excel", {}}}});
    t.items.push_back({MF_POPUP, 0, u"Edit", {{MF_STRING, 32849, u"Graphic Name", {}}}});
    t.items.push_back({MF_POPUP, 0, u"Option", {{MF_STRING, 32776, u"Show Always", {}}}});
    t.items.push_back({MF_POPUP, 0, u"Type", {{MF_STRING, 32792, u"Bars 3D", {}}}});
    return LoadMenuIndirectW(&t);
}

class CommonControlsGoldenTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        top_ = ui_->Get([] {
            WNDCLASSW c{};
            c.lpfnWndProc = DefWindowProcW;
            c.lpszClassName = u"CommonGoldenParent";
            c.hbrBackground = GetSysColorBrush(COLOR_STATIC);
            RegisterClassW(&c);
            // A popup without a border at 0, 0: its client coordinates are also screen
            // coordinates, and it fills the 240 x 320 area that the pictures compare.
            return CreateWindowExW(WS_EX_TOPMOST, u"CommonGoldenParent", u"Common",
                                   WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr,
                                   nullptr);
        });
        ASSERT_NE(top_, nullptr);
    }
    void TearDown() override {
        // The windows go first because the toolbar and the tree still use the images. This runs
        // through ui_, as the creation did, since a window can be destroyed only by the thread
        // that created it.
        ui_->Run([this] { DestroyWindow(top_); });
        if (images_)
            DeleteObject(images_);
        if (sites_)
            ImageList_Destroy(sites_);
        ControlTest::TearDown();
    }
    // Takes the edges of the rectangle in the parent's client area and turns them into a size:
    // {156, 44, 180, 62} is 24 wide and 18 high. For a child window the menu parameter carries the
    // id.
    HWND Child(LPCWSTR cls, LPCWSTR text, DWORD style, int id, RECT r) {
        return ui_->Get([&] {
            return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                   r.right - r.left, r.bottom - r.top, top_,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr,
                                   nullptr);
        });
    }
    // The chart dialog's bar: four menu buttons, then the two scale buttons, one hidden.
    HWND ChartBar() {
        HWND bar = ui_->Get([this] { return CommandBar_Create(nullptr, top_, 0xE800); });
        HMENU menu = ChartMenus();
        // With a null instance, the text parameter is taken as a menu handle and not as a resource
        // name, hence the cast.
        ui_->Run(
            [&] { CommandBar_InsertMenubarEx(bar, nullptr, reinterpret_cast<LPCWSTR>(menu), 0); });
        images_ = ToolImages();
        // The toolbar needs the image size before the bitmap is added, as it divides the strip by
        // it.
        SendMessageW(bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(16, 15));
        // A null instance means that the second field is a bitmap handle. The bar goes on using
        // that bitmap, so images_ is kept until TearDown.
        TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(images_)};
        SendMessageW(bar, TB_ADDBITMAP, 2, reinterpret_cast<LPARAM>(&add));
        // The first number is the image, the second the command. The last button has no state
        // bits, so it is not enabled; it shares image 1 with the one before, as the strip has only
        // two.
        TBBUTTON buttons[] = {{0, 0, 0, TBSTYLE_SEP, 0, 0},
                              {0, 32866, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
                              {1, 32867, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0},
                              {1, 32868, 0, TBSTYLE_BUTTON, 0, 0}};
        CommandBar_AddButtons(bar, 4, buttons);
        SendMessageW(bar, TB_SETBUTTONSIZE, 0, MAKELPARAM(15, 16));
        // Seven texts for the four menu buttons and the three commands; the separator has none.
        LPCWSTR tips[] = {u"File", u"Edit", u"Options", u"Types", u"Scale", u"Scale", u"Off"};
        SendMessageW(bar, TB_SETTOOLTIPS, 7, reinterpret_cast<LPARAM>(tips));
        return bar;
    }
    // The index counts the separator too: 0 to 3 are the menus, 4 the separator and 5 the first
    // scale button. The rectangle is in the bar's client coordinates.
    static RECT ButtonRect(HWND bar, int index) {
        RECT r{};
        SendMessageW(bar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    // Lets pending messages run before and after the forced paint, so that the picture is taken of
    // a settled screen.
    void Show() {
        Idle();
        UpdateWindow(top_);
        Idle();
    }

    HWND top_ = nullptr;
    HBITMAP images_ = nullptr;
    HIMAGELIST sites_ = nullptr;
};

TEST_F(CommonControlsGoldenTest, EveryCommonControl) {
    HWND tabs = Child(WC_TABCONTROL, u"", 0, 1072, {0, 0, 240, 40});
    const char16_t* names[] = {u"Remote", u"  Local  ", u"History"};
    for (int i = 0; i < 3; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPWSTR>(names[i]);
        SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(tabs, TCM_SETCURSEL, 2, 0);
    HWND tree = Child(WC_TREEVIEW, u"", WS_BORDER | WS_VSCROLL | TVS_SHOWSELALWAYS, 1004,
                      {4, 44, 150, 120});
    sites_ = SiteImages();
    // The tree does not take over the list; TearDown destroys it after the window.
    SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(sites_));
    HTREEITEM second = nullptr;
    for (int i = 0; i < 8; ++i) {
        std::u16string name = u"Site " + std::u16string(1, static_cast<char16_t>(u'1' + i));
        TVINSERTSTRUCTW insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
        // State images count from 1, and 0 means none. Index 1 is the green screen, so Site 1 to
        // Site 6 show it and Site 7 and Site 8 show no picture.
        insert.item.state = INDEXTOSTATEIMAGEMASK(i < 6 ? 1 : 0);
        insert.item.stateMask = TVIS_STATEIMAGEMASK;
        insert.item.pszText = name.data();
        insert.item.lParam = i;
        auto item = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        if (i == 1)
            second = item;
    }
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(second));
    HWND slider = Child(TRACKBAR_CLASS, u"", TBS_VERT, 1023, {210, 44, 230, 164});
    // The trackbar takes the minimum in the low word and the maximum in the high word: 0 to 77.
    SendMessageW(slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, 77));
    SendMessageW(slider, TBM_SETPOS, TRUE, 20);
    HWND buddy = Child(WC_EDIT, u"", WS_BORDER, 1065, {156, 44, 180, 62});
    HWND spin = Child(UPDOWN_CLASS, u"", UDS_SETBUDDYINT, 1066, {180, 44, 194, 62});
    // The edit has to be the buddy before the position is set, because UDS_SETBUDDYINT writes the
    // position, 5, into it as text.
    SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    // The up-down control takes its upper limit first, the other way round from the trackbar: 0 to
    // 7.
    SendMessageW(spin, UDM_SETRANGE, 0, MAKELPARAM(7, 0));
    SendMessageW(spin, UDM_SETPOS, 0, MAKELPARAM(5, 0));
    Child(UPDOWN_CLASS, u"", UDS_HORZ, 1003, {156, 70, 194, 86});
    HWND progress = Child(PROGRESS_CLASS, u"", 0, 1024, {4, 126, 200, 140});
    // The range is left at the default of 0 to 100, so the bar is filled to 57 per cent.
    SendMessageW(progress, PBM_SETPOS, 57, 0);
    HWND log = Child(WC_EDIT, u"", WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 1001,
                     {4, 146, 200, 236});
    std::u16string text;
    for (int i = 1; i <= 12; ++i)
        text += u">> LIST line " + std::u16string(1, static_cast<char16_t>(u'A' + i)) + u"\r\n";
    SetWindowTextW(log, text.c_str());
    // The bar's second scale tool checked, its third disabled.
    HWND bar = ChartBar();
    // Addressed by command and not by index. The new state replaces the old one entirely, so the
    // enabled bit has to be given again.
    SendMessageW(bar, TB_SETSTATE, 32867, MAKELPARAM(TBSTATE_ENABLED | TBSTATE_CHECKED, 0));
    Show();
    ExpectGolden("commctrl_controls.png", RECT{0, 0, 240, 320});
}

TEST_F(CommonControlsGoldenTest, CommandBarWithItsMenuOpen) {
    HWND bar = ChartBar();
    Show();
    RECT app = ButtonRect(bar, 0);
    POINT p{(app.left + app.right) / 2, (app.top + app.bottom) / 2};
    // The stylus is injected in screen coordinates, while ButtonRect gives those of the bar.
    ClientToScreen(bar, &p);
    hh::InjectStylus(hh::StylusKind::Down, p);
    // Idle between down and up lets the press be handled before the release arrives.
    Idle();
    hh::InjectStylus(hh::StylusKind::Up, p);
    Idle();
    ASSERT_NE(FindWindowW(hh::user::kPopupMenuClass, nullptr), nullptr);
    ExpectGolden("commctrl_commandbar_menu.png", RECT{0, 0, 240, 320});
    // Closes the menu, so that TearDown does not destroy the window while the menu is still open.
    hh::InjectKey(VK_ESCAPE, 0);
    Idle();
}

TEST_F(CommonControlsGoldenTest, CommandBarTooltipWhileTheStylusIsHeld) {
    HWND bar = ChartBar();
    Show();
    // Index 5 is the first scale button, with the command 32866 and the tip Scale.
    RECT scale = ButtonRect(bar, 5);
    POINT p{(scale.left + scale.right) / 2, (scale.top + scale.bottom) / 2};
    ClientToScreen(bar, &p);
    hh::InjectStylus(hh::StylusKind::Down, p);
    Idle();
    ASSERT_NE(FindWindowW(TOOLTIPS_CLASS, nullptr), nullptr);
    // Taken before the stylus is lifted, since the tooltip is to be seen while it is held down.
    ExpectGolden("commctrl_commandbar_tooltip.png", RECT{0, 0, 240, 320});
    hh::InjectStylus(hh::StylusKind::Up, p);
    Idle();
}

} // namespace
