// The reviewed picture of a remote pane: odd and even rows, a selected and a focused row, the
// sorted Name column shaded with its arrow, a name and a size shortened with "...", the size
// then drawn from the left of its right-aligned cell, and the icons of folders, files and a link.
#include "PaneTestSupport.h"

#include "platform/gdi/GdiInternal.h"
#include "tests/support/GoldenImage.h"

using namespace testing_panes;

namespace {

time32_t At(int year, int month, int day) {
    return CTime(year, month, day, 10, 30, 0).GetTime();
}

TEST_F(PaneTest, AFilePaneDrawsItsRows) {
    MakePane({{u"incoming", FILE_ITEM_FOLDER, 4096, At(2004, 3, 5), u"drwxr-xr-x"},
              {u"pub", FILE_ITEM_FOLDER, 512, At(2003, 11, 21), u"drwxr-xr-x"},
              {u"README", FILE_ITEM_FILE, 1536, At(2027, 1, 2), u"-rw-r--r--"},
              {u"notes.xyz", FILE_ITEM_FILE, 320, At(2005, 7, 14), u"-rw-------"},
              {u"a very long file name.txt", FILE_ITEM_FILE, 12ULL << 20, At(1999, 12, 31)},
              {u"latest", FILE_ITEM_LINK, 0, At(2004, 2, 29), u"lrwxrwxrwx"},
              {u"disk.img", FILE_ITEM_FILE, 5ULL << 40, At(2026, 6, 1)}});
    ui_->Run([&] {
        // Rows: incoming, pub, a very long file name.txt, disk.img, latest, notes.xyz, README.
        pane_->SetFocus();
        List().SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        List().SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
        pane_->UpdateWindow();
        List().GetHeaderCtrl()->UpdateWindow();
    });
    Idle();
    std::vector<uint8_t> rgb;
    const RECT area{0, 0, 240, 150};
    ASSERT_TRUE(hh::gdi::ReadSurfaceRGB(*hh::gdi::Screen(), area, rgb));
    hh::test::ExpectMatchesGolden("ftp/file_pane.png", 240, 150, rgb);
}

} // namespace
