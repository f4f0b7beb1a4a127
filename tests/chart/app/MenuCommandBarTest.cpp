// The chart window's command bar: the records of its owner-drawn menus, their measuring and
// drawing, the graying of Scale, the scale tools of each mode and a picture of an open menu.
#include "tests/chart/app/ChartWindowFixture.h"
#include "tests/support/MenuWindows.h"

#include <cstdlib>

namespace {

class MenuCommandBarTest : public ChartWindowTest {};

// An owner-drawn item of the command bar's menus drawn by the window into a white 120 x 19
// image, as the menu's window would have it drawn.
class DrawnItem {
public:
    DrawnItem(CChartDlg& dialog, ULONG_PTR record, UINT state = 0) {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        m_bitmap = ::CreateCompatibleBitmap(screen, kWidth, kHeight);
        ::ReleaseDC(nullptr, screen);
        m_old = ::SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, kWidth, kHeight};
        ::FillRect(m_dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemState = state;
        draw.hDC = m_dc;
        draw.rcItem = RECT{0, 0, kWidth, kHeight - 1};
        draw.itemData = record;
        dialog.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    }
    ~DrawnItem() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    COLORREF At(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    // The leftmost column with a black (text) pixel, -1 when there is none.
    int FirstTextColumn() const {
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < kHeight; ++y)
                if (At(x, y) == RGB(0, 0, 0))
                    return x;
        return -1;
    }

    static constexpr int kWidth = 120;
    static constexpr int kHeight = 19;

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

// The record index a caption has in the bar's records, -1 when none has it.
int RecordOf(const CMenuCommandBar& bar, UINT id) {
    for (int i = 0; i < bar.m_nItems; ++i)
        if (bar.m_items[i].kind == kMenuItemKind && bar.m_items[i].id == static_cast<int>(id))
            return i;
    return -1;
}

// Alike but for the rounding of the screen's pixel format.
bool Near(COLORREF a, COLORREF b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > 8)
            return false;
    return true;
}

UINT Measured(CChartDlg& dialog, int record) {
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemData = static_cast<ULONG_PTR>(record);
    dialog.m_commandBar.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    EXPECT_EQ(measure.itemHeight, 18u);
    return measure.itemWidth;
}

// The records of menu 300 by their numbering: each popup's items from its base, its
// submenus' items after them; ten records after the Option menu's submenus stay unused.
TEST_F(MenuCommandBarTest, MenuThreeHundredFillsSeventyRecords) {
    struct Case {
        int index;
        const char16_t* text;
        int icon;
        int id;
        int kind;
    };
    const Case cases[] = {
        {0, u"Help", 23, 32939, kMenuItemKind},
        {1, u"", kMenuNoIcon, 0, kMenuSeparatorKind},
        {3, u"Save Graphic ", 11, 32841, kMenuItemKind},
        {8, u"Back to Excel", 15, 32883, kMenuItemKind},
        {9, u"Graphic Name", kMenuBlankIcon, 32849, kMenuItemKind}, // no "#": the empty cell
        {14, u"Scale", 17, 32865, kMenuItemKind},
        {15, u"Zoom", 16, -1, kMenuItemKind}, // opens a submenu
        {16, u"Full Screen    ", kMenuNoIcon, 32806, kMenuItemKind},
        {19, u"Series In...", kMenuBlankIcon, -1, kMenuItemKind},
        {25, u"Show Always", kMenuNoIcon, 32776, kMenuItemKind}, // Zoom's first item
        {30, u"Show Lines", kMenuNoIcon, 32808, kMenuItemKind},  // Axis
        {33, u"Show Lines", kMenuNoIcon, 32935, kMenuItemKind},  // Scatter XY
        {51, u"Black", kMenuNoIcon, 32896, kMenuItemKind},       // BackGround's last item
        {52, u"", kMenuNoIcon, 0, 0},
        {61, u"", kMenuNoIcon, 0, 0},
        {62, u"Bars 3D ", 3, 32792, kMenuItemKind},
        {69, u"Scatter", 22, 32932, kMenuItemKind},
    };
    std::vector<std::string> wrong;
    int count = 0;
    Run([&](CChartDlg& dialog) {
        const CMenuCommandBar& bar = dialog.m_commandBar;
        count = bar.m_nItems;
        for (const Case& c : cases) {
            const MenuItemRecord& r = bar.m_items[c.index];
            if (r.text != CString(c.text) || r.icon != c.icon || r.id != c.id || r.kind != c.kind)
                wrong.push_back(std::to_string(c.index));
        }
        // One width for the items of a popup, another for those of a submenu.
        EXPECT_EQ(bar.m_items[0].width, bar.m_items[8].width);
        EXPECT_EQ(bar.m_items[25].width, bar.m_items[27].width);
        EXPECT_NE(bar.m_items[15].width, bar.m_items[25].width);
        // The bar's menu: owner-drawn items that kept menu 300's checks.
        HMENU menu = dialog.m_pBarMenu->GetSafeHmenu();
        EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 2)), 10);
        EXPECT_TRUE(GetMenuState(menu, 2, MF_BYPOSITION) & MF_POPUP);
        for (UINT id : {ID_SERIES_IN_COLUMNS, ID_TYPE_BARS3D, ID_BACKGROUND_FIRST}) {
            UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
            EXPECT_EQ(state & (MF_OWNERDRAW | MF_CHECKED), MF_OWNERDRAW | MF_CHECKED) << id;
        }
        EXPECT_FALSE(GetMenuState(menu, ID_SERIES_IN_ROWS, MF_BYCOMMAND) & MF_CHECKED);
    });
    EXPECT_EQ(count, 70);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST_F(MenuCommandBarTest, AnItemWithoutIconIsDrawnFurtherLeftAndMeasuredNarrower) {
    Run([&](CChartDlg& dialog) {
        CMenuCommandBar& bar = dialog.m_commandBar;
        int fullScreen = RecordOf(bar, ID_FULL_SCREEN);
        ASSERT_EQ(bar.m_items[fullScreen].text, CString(u"Full Screen    "));
        int zoom = fullScreen - 1; // the Option menu's item with an icon
        EXPECT_EQ(Measured(dialog, zoom) - Measured(dialog, fullScreen), 23u);
        int withoutIcon = DrawnItem(dialog, static_cast<ULONG_PTR>(fullScreen)).FirstTextColumn();
        bar.m_items[fullScreen].icon = kMenuBlankIcon;
        int withIcon = DrawnItem(dialog, static_cast<ULONG_PTR>(fullScreen)).FirstTextColumn();
        EXPECT_GT(withoutIcon, 12);
        EXPECT_EQ(withIcon - withoutIcon, 20);
        // Any other owner-drawn item that reaches the window.
        MEASUREITEMSTRUCT other{};
        other.CtlType = ODT_MENU;
        dialog.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&other));
        EXPECT_EQ(other.itemWidth, 120u);
        EXPECT_EQ(other.itemHeight, 18u);
    });
}

TEST_F(MenuCommandBarTest, OpenGraphicShowsIconCellTenBesideItsCaption) {
    Run([&](CChartDlg& dialog) {
        int record = RecordOf(dialog.m_commandBar, ID_OPEN_GRAPHIC);
        ASSERT_GE(record, 0);
        EXPECT_EQ(dialog.m_commandBar.m_items[record].text, CString(u"Open Graphic"));
        DrawnItem item(dialog, static_cast<ULONG_PTR>(record));
        HDC icons = dialog.m_canvas.m_menuIconsDC;
        int iconPixels = 0;
        for (int y = 0; y < kMenuIconHeight; ++y)
            for (int x = 0; x < kMenuIconWidth; ++x) {
                COLORREF cell = ::GetPixel(icons, 18 * 10 + x, y);
                COLORREF expected = cell == kMenuIconKey ? RGB(255, 255, 255) : cell;
                iconPixels += cell != kMenuIconKey;
                ASSERT_TRUE(Near(item.At(13 + x, 1 + y), expected)) << x << "," << y;
            }
        EXPECT_GT(iconPixels, 60);
        EXPECT_GE(item.FirstTextColumn(), 33);
        EXPECT_LT(item.FirstTextColumn(), 37);
    });
}

TEST_F(MenuCommandBarTest, OpeningEditGraysScaleForAPieAndEnablesItForBars) {
    std::vector<bool> grayed;
    Run([&](CChartDlg& dialog) {
        HMENU edit = dialog.m_pBarMenu->GetSubMenu(1)->GetSafeHmenu();
        LoadSample(dialog, Bars3D);
        for (UINT type : {ID_TYPE_PIE, ID_TYPE_BARS2D}) {
            Command(dialog, type);
            // The bar hands the opening of its popup to the window.
            dialog.m_commandBar.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 0);
            grayed.push_back((GetMenuState(edit, ID_SCALE_MENU, MF_BYCOMMAND) & MF_GRAYED) != 0);
        }
    });
    EXPECT_EQ(grayed, (std::vector<bool>{true, false}));
}

TEST_F(MenuCommandBarTest, ToolButtonModesShowAndEnableTheScaleTools) {
    struct Case {
        int mode;
        bool scaleEnabled; // of the shown tool
        UINT shown;
    };
    const Case cases[] = {
        {kToolsPie, false, ID_SCALE_TOOL},
        {kToolsNormal, true, ID_SCALE_TOOL},
        {kToolsScaled, true, ID_SCALE_TOOL_ACTIVE},
    };
    Run([&](CChartDlg& dialog) {
        for (const Case& c : cases) {
            dialog.UpdateToolbarButtons(c.mode);
            auto ask = [&](UINT message, UINT id) {
                return dialog.m_commandBar.SendMessage(message, id) != 0;
            };
            UINT other = c.shown == ID_SCALE_TOOL ? ID_SCALE_TOOL_ACTIVE : ID_SCALE_TOOL;
            EXPECT_FALSE(ask(TB_ISBUTTONHIDDEN, c.shown)) << c.mode;
            EXPECT_TRUE(ask(TB_ISBUTTONHIDDEN, other)) << c.mode;
            EXPECT_EQ(ask(TB_ISBUTTONENABLED, c.shown), c.scaleEnabled) << c.mode;
        }
    });
}

// Runs a step on the chart window's thread from inside the menu's own message loop.
std::function<void()> theMenuStep;

LRESULT CALLBACK MenuStepProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER && theMenuStep) {
        theMenuStep();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Menus opened from the command bar: Option with Full Screen pressed (an icon, blank cells and
// items without icons, the highlight), Zoom's submenu (check marks of items without icons) and
// Type (the check beside the Bars 3D icon).
TEST_F(MenuCommandBarTest, PicturesOfOpenOwnerDrawnMenus) {
    std::vector<size_t> levels;
    Run([&](CChartDlg& dialog) {
        LoadSample(dialog, Bars3D);
        dialog.RenderNow();
        WNDCLASSW c{};
        c.lpfnWndProc = MenuStepProc;
        c.lpszClassName = u"MenuStep";
        RegisterClassW(&c);
        HWND stepper = CreateWindowExW(0, u"MenuStep", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                       nullptr, nullptr);
        // Opens the menu of bar button `button`, presses the row at `pressY` of its window
        // (none when 0) and takes the picture.
        auto open = [&](int button, int pressY, const std::string& picture) {
            // What a closed menu covered is painted again first.
            dialog.UpdateWindow();
            EnumChildWindows(
                dialog.m_hWnd,
                [](HWND child, LPARAM) -> BOOL {
                    UpdateWindow(child);
                    return TRUE;
                },
                0);
            theMenuStep = [&, picture, pressY] {
                std::vector<HWND> windows = hh::test::OpenMenuWindows();
                if (windows.empty())
                    return;
                if (pressY)
                    SendMessageW(windows[0], WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, pressY));
                windows = hh::test::OpenMenuWindows();
                levels.push_back(windows.size());
                for (HWND w : windows)
                    UpdateWindow(w);
                Snapshot(dialog, picture);
                PostMessageW(windows[0], WM_KEYDOWN, VK_ESCAPE, 0);
            };
            PostMessageW(stepper, WM_USER, 0, 0);
            RECT r{};
            dialog.m_commandBar.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(button),
                                            reinterpret_cast<LPARAM>(&r));
            // The press opens the menu and returns when it has gone.
            dialog.m_commandBar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                                            MAKELPARAM((r.left + r.right) / 2, r.top + 5));
            theMenuStep = nullptr;
        };
        open(2, 28, "chart/app/chart_window_option_menu.png");  // Full Screen pressed
        open(2, 10, "chart/app/chart_window_zoom_submenu.png"); // Zoom pressed: its submenu
        open(3, 0, "chart/app/chart_window_type_menu.png");
        DestroyWindow(stepper);
    });
    EXPECT_EQ(levels, (std::vector<size_t>{1, 2, 1}));
}

} // namespace
