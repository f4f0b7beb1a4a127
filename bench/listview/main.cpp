// An owner-data, owner-drawn list of 10,000 rows scrolled page by page, each row drawn the way
// the file panes draw theirs (row and sorted-column colours, four cells, a blended icon on
// selected rows), against FillRect and DrawTextW of the same cells into a memory context,
// measured in the same run.
#include "bench/support/DeviceThread.h"
#include "platform/kernel/Runtime.h"
#include "platform/platform.h"
#include "platform/user/WindowManager.h"
#include "tests/platform/commctrl/FilePaneDrawing.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace testing_panes;

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 4;
constexpr int kWidths[kColumns] = {106, 65, 60, 80};
constexpr UINT kAlign[kColumns] = {DT_LEFT, DT_RIGHT, DT_RIGHT, DT_LEFT};

std::vector<std::u16string> cells[kColumns];

std::u16string Text(int row, int column) {
    return cells[column][static_cast<size_t>(row)];
}

LRESULT CALLBACK PaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        DrawPaneRow(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == LVN_GETDISPINFOW) {
        auto& item = reinterpret_cast<NMLVDISPINFOW*>(lParam)->item;
        if (item.mask & LVIF_TEXT) {
            std::u16string text = Text(item.iItem, item.iSubItem);
            size_t n = std::min(text.size(), static_cast<size_t>(item.cchTextMax - 1));
            std::copy_n(text.begin(), n, item.pszText);
            item.pszText[n] = 0;
        }
        if (item.mask & LVIF_IMAGE)
            item.iImage = item.iItem % 3;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

HFONT ListFont() {
    LOGFONTW lf{};
    lf.lfHeight = 13;
    std::u16string face = u"Tahoma";
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    return CreateFontIndirectW(&lf);
}

HIMAGELIST MakeImages() {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP strip = CreateCompatibleBitmap(screen, 48, 16);
    HGDIOBJ old = SelectObject(memory, strip);
    Fill(memory, RECT{0, 0, 48, 16}, RGB(0, 0, 255));
    for (int i = 0; i < 3; ++i)
        Fill(memory, RECT{16 * i + 2, 2, 16 * i + 14, 14}, RGB(80 * i, 200, 40));
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK, 0, 4);
    ImageList_AddMasked(list, strip, RGB(0, 0, 255));
    DeleteObject(strip);
    return list;
}

struct Figures {
    double list = 0, direct = 0;
    int pages = 0, page = 0;
};

Figures Run() {
    Figures f;
    HFONT font = ListFont();
    Look().images = MakeImages();
    Look().sortColumn = 2;
    WNDCLASSW c{};
    c.lpfnWndProc = PaneProc;
    c.lpszClassName = u"BenchPane";
    RegisterClassW(&c);
    HWND pane = CreateWindowExW(0, u"BenchPane", u"", WS_POPUP | WS_VISIBLE, 0, 26, 240, 268,
                                nullptr, nullptr, nullptr, nullptr);
    HWND list =
        CreateWindowExW(0, WC_LISTVIEWW, u"",
                        WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_OWNERDATA |
                            LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS,
                        0, 0, 240, 268, pane, reinterpret_cast<HMENU>(59650), nullptr, nullptr);
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(Look().images));
    for (int col = 0; col < kColumns; ++col) {
        static const char16_t* titles[kColumns] = {u"Name", u"Date", u"Size", u"Perm"};
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.pszText = const_cast<LPWSTR>(titles[col]);
        column.cx = kWidths[col];
        column.fmt = kAlign[col] == DT_RIGHT ? LVCFMT_RIGHT : LVCFMT_LEFT;
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(col),
                     reinterpret_cast<LPARAM>(&column));
    }
    SendMessageW(list, LVM_SETITEMCOUNT, kRows, 0);
    for (int i = 0; i < kRows; i += 7) {
        LVITEMW state{};
        state.state = state.stateMask = LVIS_SELECTED;
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&state));
    }
    UpdateWindow(pane);
    UpdateWindow(list);
    f.page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    RECT r0{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r0));
    const int rowHeight = r0.bottom - r0.top;

    auto start = std::chrono::steady_clock::now();
    for (int top = 0; top < kRows; top += f.page) {
        SendMessageW(list, LVM_SCROLL, 0, f.page * rowHeight);
        UpdateWindow(list);
        ++f.pages;
    }
    f.list = Seconds(start);

    // The same cells, straight into a memory context of one page.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 240, f.page * rowHeight);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HGDIOBJ oldFont = SelectObject(memory, font);
    SetBkMode(memory, TRANSPARENT);
    start = std::chrono::steady_clock::now();
    for (int top = 0; top < kRows; top += f.page) {
        for (int row = top; row < top + f.page && row < kRows; ++row) {
            int y = (row - top) * rowHeight;
            int x = 0;
            bool selected = row % 7 == 0;
            for (int col = 0; col < kColumns; ++col) {
                RECT cell{x, y, x + kWidths[col], y + rowHeight};
                x = cell.right;
                RowColours colours = ColoursOf(row, selected, false);
                Fill(memory, cell, col == Look().sortColumn ? colours.sorted : colours.back);
                std::u16string text = Text(row, col);
                RECT box{cell.left + 6, cell.top, cell.right - 6, cell.bottom};
                DrawTextW(memory, text.c_str(), static_cast<int>(text.size()), &box,
                          kAlign[col] | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            }
        }
    }
    f.direct = Seconds(start);
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DestroyWindow(pane);
    ImageList_Destroy(Look().images);
    DeleteObject(font);
    return f;
}

} // namespace

int main() {
    for (int i = 0; i < kRows; ++i) {
        std::string name = "file" + std::to_string(i) + (i % 3 ? ".txt" : "");
        std::string date = "0" + std::to_string(1 + i % 9) + "/1" + std::to_string(i % 10) + "/04";
        std::string size = std::to_string(i % 997) + "." + std::to_string(i % 10) + "K";
        cells[0].emplace_back(name.begin(), name.end());
        cells[1].emplace_back(date.begin(), date.end());
        cells[2].emplace_back(size.begin(), size.end());
        cells[3].emplace_back(u"-rw-r--r--");
    }
    const Figures f = bench::OnDeviceThread([] { return Run(); });
    std::printf("%d rows, %d pages of %d rows: owner-drawn list %.1f ms (%.1f us a row), "
                "FillRect and DrawTextW into memory %.1f ms (%.1f us a row); ratio %.2f\n",
                kRows, f.pages, f.page, f.list * 1e3, f.list * 1e6 / kRows, f.direct * 1e3,
                f.direct * 1e6 / kRows, f.list / f.direct);
    hh::JoinAllThreads(5000);
    return 0;
}
