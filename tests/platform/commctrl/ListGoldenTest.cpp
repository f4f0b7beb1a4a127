// Reviewed pictures of the list view, the header, and a file pane drawn by its parent: rows in
// alternating colours, the sorted column shaded, selected rows with blended icons, and the
// sorted column's title with its arrow.
#include "FilePaneDrawing.h"
#include "ListTestSupport.h"

#include "platform/gdi/GdiInternal.h"
#include "tests/support/GoldenImage.h"

using namespace testing_lists;
using namespace testing_panes;

namespace {

// The area is in screen coordinates, and what is on the screen at that moment is compared, so
// painting has to be finished before the call. A failed ASSERT leaves just this function; the
// calling test goes on to its cleanup.
void ExpectGolden(const std::string& name, RECT area) {
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(hh::gdi::ReadSurfaceRGB(*hh::gdi::Screen(), area, rgb));
    hh::test::ExpectMatchesGolden(name, area.right - area.left, area.bottom - area.top, rgb);
}

// Three 16 x 16 pictures: a folder, a file and a link, on pure blue, which is see-through.
HIMAGELIST FileImages() {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // The bitmap is made compatible with the screen, not with the memory DC, whose initial bitmap
    // is monochrome and would lose the colours.
    HBITMAP strip = CreateCompatibleBitmap(screen, 48, 16);
    HGDIOBJ old = SelectObject(memory, strip);
    // Blue goes down first over the whole strip, so what the later fills leave uncovered becomes
    // see-through. The pictures start at x 0, 16 and 32.
    Fill(memory, {0, 0, 48, 16}, RGB(0, 0, 255));
    Fill(memory, {1, 3, 15, 14}, RGB(128, 96, 0));
    Fill(memory, {2, 5, 14, 13}, RGB(255, 210, 40));
    Fill(memory, {19, 1, 29, 15}, RGB(0, 0, 0));
    Fill(memory, {20, 2, 28, 14}, RGB(255, 255, 255));
    Fill(memory, {22, 5, 26, 6}, RGB(0, 0, 0));
    Fill(memory, {22, 8, 26, 9}, RGB(0, 0, 0));
    Fill(memory, {34, 4, 46, 12}, RGB(0, 150, 150));
    Fill(memory, {36, 6, 44, 10}, RGB(0, 255, 255));
    // The strip has to be out of the DC before ImageList_AddMasked reads it and before
    // DeleteObject can free it.
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK, 0, 4);
    ImageList_AddMasked(list, strip, RGB(0, 0, 255));
    // The list has copied the pixels by now. The caller owns the returned list.
    DeleteObject(strip);
    return list;
}

struct FileRow {
    const char16_t* name;
    const char16_t* date;
    const char16_t* size;
    const char16_t* perm;
    int image;
};

// The tests pick rows by position, so the order matters: row 2 is README, row 4 the long name. The
// last value is an index into FileImages: 0 folder, 1 file, 2 link.
const FileRow kFiles[] = {
    {u"incoming", u"03/05/04", u"", u"drwxr-xr-x", 0},
    {u"pub", u"11/21/03", u"", u"drwxr-xr-x", 0},
    {u"README", u"01/02/27", u"1.50K", u"-rw-r--r--", 1},
    {u"notes.xyz", u"07/14/05", u"320B", u"-rw-------", 1},
    {u"a very long file name.txt", u"12/31/99", u"12.0M", u"-rw-r--r--", 1},
    {u"latest", u"02/29/04", u"0B", u"lrwxrwxrwx", 2},
};

class ListGoldenTest : public ListTest {
protected:
    // The base class destroys the windows first, because WM_SETFONT does not hand the font over
    // and the list may use it until it is gone. The font stays null in a test that skips
    // UseListFont.
    void TearDown() override {
        ListTest::TearDown();
        if (font_)
            DeleteObject(font_);
    }
    // The handheld's list font: Tahoma of 13 pixels.
    void UseListFont() {
        LOGFONTW lf{};
        // A positive height is that of the character cell; a negative one would ask for a
        // character height and give a larger font.
        lf.lfHeight = 13;
        lf.lfWeight = FW_NORMAL;
        std::u16string face = u"Tahoma";
        std::copy(face.begin(), face.end(), lf.lfFaceName);
        font_ = CreateFontIndirectW(&lf);
        ui_->Run(
            [this] { SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE); });
    }
    HFONT font_ = nullptr;
    // Columns go in before rows, since SetText writes subitems 1 to 3 and needs four columns.
    // Within the fixture this name hides the free Fill that FileImages paints with.
    void Fill(std::initializer_list<std::tuple<const char16_t*, int, int>> columns) {
        for (auto& [title, width, format] : columns)
            AddColumn(title, width, format);
        for (const FileRow& f : kFiles) {
            int row = AddRow(f.name, f.image);
            SetText(row, 1, f.date);
            SetText(row, 2, f.size);
            SetText(row, 3, f.perm);
        }
    }
};

TEST_F(ListGoldenTest, AReportListWithIconsAndASelectedRow) {
    MakeList(LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, {0, 0, 240, 140});
    HIMAGELIST images = ui_->Get([] { return FileImages(); });
    SendMessageW(list_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
    SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    UseListFont();
    Fill({{u"Name", 96, LVCFMT_LEFT},
          {u"Date", 68, LVCFMT_RIGHT},
          {u"Size", 56, LVCFMT_RIGHT},
          {u"Perm", 80, LVCFMT_LEFT}});
    // The focus decides how selected rows are coloured, so it is set before the picture is taken.
    ui_->Run([this] { SetFocus(list_); });
    // Row 2 gets selection and focus, row 4 selection alone, so the picture holds both looks.
    SetState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetState(4, LVIS_SELECTED, LVIS_SELECTED);
    Paint();
    ExpectGolden("commctrl/list_view_report.png", {0, 0, 240, 140});
    ImageList_Destroy(images);
}

TEST_F(ListGoldenTest, AnOwnerDataListScrolledHalfWay) {
    {
        std::lock_guard lock(Record().mutex);
        // The parent answers row i with names[i % 5], so the selected row 52 shows names[2],
        // gamma, with picture 52 % 3 = 1.
        Record().names = {u"alpha", u"beta", u"gamma", u"delta", u"epsilon"};
    }
    MakeList(LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_BORDER, {0, 0, 240, 120});
    HIMAGELIST images = ui_->Get([] { return FileImages(); });
    SendMessageW(list_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
    UseListFont();
    AddColumn(u"Name", 120);
    AddColumn(u"Kind", 60, LVCFMT_CENTER);
    // One call on the list's own thread keeps it from painting the unscrolled rows between these
    // messages. Row 52 lies three above row 55, which is brought fully into view.
    ui_->Run([this] {
        SendMessageW(list_, LVM_SETITEMCOUNT, 100, 0);
        SendMessageW(list_, LVM_ENSUREVISIBLE, 55, FALSE);
        SetState(52, LVIS_SELECTED, LVIS_SELECTED);
    });
    Paint();
    ExpectGolden("commctrl/list_view_scrolled.png", {0, 0, 240, 120});
    ImageList_Destroy(images);
}

TEST_F(ListGoldenTest, AHeaderWithAPressedTitle) {
    HWND header = ui_->Get([this] {
        return CreateWindowExW(0, WC_HEADERW, u"", WS_CHILD | WS_VISIBLE | HDS_BUTTONS, 10, 10, 220,
                               18, parent_, nullptr, nullptr, nullptr);
    });
    const std::tuple<const char16_t*, int, int> items[] = {
        {u"Name", 80, HDF_LEFT}, {u"Date", 60, HDF_RIGHT}, {u"Size", 50, HDF_CENTER}};
    int i = 0;
    for (auto& [title, width, format] : items) {
        HDITEMW item{};
        item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
        item.pszText = const_cast<LPWSTR>(title);
        item.cxy = width;
        item.fmt = format | HDF_STRING;
        SendMessageW(header, HDM_INSERTITEMW, static_cast<WPARAM>(i++),
                     reinterpret_cast<LPARAM>(&item));
    }
    // Name covers x 0 to 79 and Date 80 to 139, so 110 presses the middle of Date, far from a
    // divider. The stylus stays down until the picture is compared, as lifting it would release
    // the title.
    Stylus(hh::StylusKind::Down, header, {110, 9});
    Paint();
    ui_->Run([&] { UpdateWindow(header); });
    Idle();
    ExpectGolden("commctrl/header_pressed.png", {0, 0, 240, 38});
    Stylus(hh::StylusKind::Up, header, {110, 9});
    Idle();
}

TEST_F(ListGoldenTest, AFilePaneDrawnByItsProgram) {
    // A RowPainter is a plain function pointer with no room for state, so the list and its images
    // are passed through Look() instead.
    Painter() = DrawPane;
    MakeList(LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | WS_BORDER, {0, 0, 240, 150});
    Look().list = list_;
    Look().images = ui_->Get([] { return FileImages(); });
    SendMessageW(list_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(Look().images));
    UseListFont();
    // The widths add up to 317 in a list 240 wide: Perm begins at 237 and falls almost wholly
    // outside the picture.
    Fill({{u"Name", 106, LVCFMT_LEFT},
          {u"Date", 65, LVCFMT_RIGHT},
          {u"Size", 66, LVCFMT_RIGHT},
          {u"Perm", 80, LVCFMT_LEFT}});
    // The sorted column's title is drawn by the program.
    HDITEMW title{};
    title.mask = HDI_FORMAT;
    // The format is read first and written back with one more flag, because setting HDI_FORMAT
    // replaces the whole value and would drop the title's alignment.
    SendMessageW(header(), HDM_GETITEMW, 2, reinterpret_cast<LPARAM>(&title));
    title.fmt |= HDF_OWNERDRAW;
    SendMessageW(header(), HDM_SETITEMW, 2, reinterpret_cast<LPARAM>(&title));
    ui_->Run([this] { SetFocus(list_); });
    // Rows 1, 2 and 3 show the cut, the selected, and the selected and focused state next to plain
    // rows.
    SetState(1, LVIS_CUT, LVIS_CUT);
    SetState(2, LVIS_SELECTED, LVIS_SELECTED);
    SetState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Paint();
    // The header is a window of its own with its own region to repaint, so it is updated
    // separately from the list.
    ui_->Run([this] { UpdateWindow(header()); });
    Idle();
    ExpectGolden("commctrl/file_pane.png", {0, 0, 240, 150});
    ImageList_Destroy(Look().images);
}

} // namespace
