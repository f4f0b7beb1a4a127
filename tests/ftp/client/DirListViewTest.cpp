// The sortable file list: sorting with the folders together and the selection kept, the
// column titles, the letter search, the cell texts and the whole-list selection commands.
#include "PaneTestSupport.h"

#include "ftp/engine/ListingParser.h"

#include <gtest/gtest.h>

using namespace testing_panes;

namespace {

// Names, dates and sizes rank the entries differently, so a sort by the wrong key shows: among the
// folders Alpha comes first by name, but beta has the lower date (100 against 900) and the smaller
// size (512 against 4096).
const std::vector<EntrySpec> kMixed = {
    {u"readme", FILE_ITEM_FILE, 1500, 2000}, {u"beta", FILE_ITEM_FOLDER, 512, 100},
    {u"Zeta.txt", FILE_ITEM_FILE, 10, 3000}, {u"Alpha", FILE_ITEM_FOLDER, 4096, 900},
    {u"link", FILE_ITEM_LINK, 0, 1000},      {u"apple", FILE_ITEM_FILE, 200000, 500},
};

struct SortCase {
    int column;
    BOOL descending;
    std::vector<std::u16string> names;
};

// The cases run one after another on the same pane, so each sort starts from the order the last
// one left, and the selection has to survive them all. Descending turns the whole list round,
// folders included, which puts them at the bottom. The link is ranked among the files.
TEST_F(PaneTest, SortsKeepFoldersTogetherAndTheSelectedEntriesSelected) {
    MakePane(kMixed);
    const SortCase cases[] = {
        {SORT_BY_NAME, FALSE, {u"Alpha", u"beta", u"apple", u"link", u"readme", u"Zeta.txt"}},
        {SORT_BY_NAME, TRUE, {u"Zeta.txt", u"readme", u"link", u"apple", u"beta", u"Alpha"}},
        {SORT_BY_DATE, FALSE, {u"beta", u"Alpha", u"apple", u"link", u"readme", u"Zeta.txt"}},
        {SORT_BY_DATE, TRUE, {u"Zeta.txt", u"readme", u"link", u"apple", u"Alpha", u"beta"}},
        {SORT_BY_SIZE, FALSE, {u"beta", u"Alpha", u"link", u"Zeta.txt", u"readme", u"apple"}},
        {SORT_BY_SIZE, TRUE, {u"apple", u"readme", u"Zeta.txt", u"link", u"Alpha", u"beta"}},
        // Any other column leaves the order as it is.
        {3, FALSE, {u"apple", u"readme", u"Zeta.txt", u"link", u"Alpha", u"beta"}},
    };
    ui_->Run([&] {
        // Rows still stand in the name order of the new pane, so row 0 is Alpha and row 4 is
        // readme.
        List().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        List().SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
    });
    for (const SortCase& c : cases) {
        ui_->Run([&] { pane_->Sort(c.column, c.descending, TRUE); });
        const std::vector<std::u16string> names = Names();
        EXPECT_EQ(names, c.names) << c.column << " " << c.descending;
        std::vector<std::u16string> selected;
        for (int row : Selected())
            selected.push_back(names[static_cast<size_t>(row)]);
        // Selected rows come in row order, which changes with the case: readme is above Alpha in a
        // descending name sort. Sorting the names gives one expected value for all cases.
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, (std::vector<std::u16string>{u"Alpha", u"readme"})) << c.column;
        // Sorting moves the selection with the entries but drops the focus, here from the first
        // case on.
        EXPECT_EQ(Focused(), -1);
        // Column 3 is recorded as the sort column as well, although sorting by it moves nothing.
        EXPECT_EQ(pane_->GetSortColumn(), c.column);
        EXPECT_EQ(pane_->GetSortedColumn(), c.column);
    }
}

TEST_F(PaneTest, EntriesAddedLaterAreSortedInWithTheSelectionKept) {
    MakePane(kMixed);
    ui_->Run([&] {
        pane_->Sort(SORT_BY_SIZE, TRUE, TRUE);
        // Rows: apple, readme, Zeta.txt, link, Alpha, beta; select readme and beta.
        List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        List().SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
        // The three entries are put in place together by SortInNewEntries: big (900000) goes to
        // the top, mid (1000) between readme and Zeta.txt, and docs (1024) between Alpha and beta.
        pane_->AddFileItem(MakeEntry({u"mid", FILE_ITEM_FILE, 1000, 1}));
        pane_->AddFileItem(MakeEntry({u"big", FILE_ITEM_FILE, 900000, 1}));
        pane_->AddFileItem(MakeEntry({u"docs", FILE_ITEM_FOLDER, 1024, 1}));
        pane_->SortInNewEntries();
        EXPECT_EQ(List().GetItemCount(), 9);
        // The list's first look at the rows sees them in order.
        EXPECT_EQ(List().GetItemText(0, 0), CString(u"big"));
    });
    const std::vector<std::u16string> names = Names();
    EXPECT_EQ(names, (std::vector<std::u16string>{u"big", u"apple", u"readme", u"mid", u"Zeta.txt",
                                                  u"link", u"Alpha", u"docs", u"beta"}));
    std::vector<std::u16string> selected;
    for (int row : Selected())
        selected.push_back(names[static_cast<size_t>(row)]);
    // readme moves from row 1 to row 2 and beta from row 5 to row 8, so a selection kept by row
    // number would fail here. The names need no sorting because the rows are read from the top.
    EXPECT_EQ(selected, (std::vector<std::u16string>{u"readme", u"beta"}));
}

// With one entry there is nothing to reorder, and unlike a sort of several entries this one leaves
// the focus in place.
TEST_F(PaneTest, AListOfOneEntryKeepsItsSelectionAndFocus) {
    MakePane({{u"only", FILE_ITEM_FILE, 1, 1}});
    ui_->Run([&] {
        List().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        pane_->Sort(SORT_BY_SIZE, TRUE, TRUE);
    });
    EXPECT_EQ(Selected(), std::vector<int>{0});
    EXPECT_EQ(Focused(), 0);
}

TEST_F(PaneTest, TitleTapsFlipTheDirectionAndPermIsNotSorted) {
    MakePane(kMixed);
    HWND header = ui_->Get([&] { return List().GetHeaderCtrl()->GetSafeHwnd(); });
    // Taps the middle of a title. The stylus input goes to the header window, so the point is in
    // the header's own coordinates, as HDM_GETITEMRECT returns them.
    auto tapTitle = [&](int column) {
        RECT title{};
        SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&title));
        POINT at{(title.left + title.right) / 2, (title.top + title.bottom) / 2};
        Stylus(hh::StylusKind::Down, header, at);
        Idle();
        Stylus(hh::StylusKind::Up, header, at);
        Idle();
    };
    struct Step {
        int title;
        int column;
        BOOL descending;
    };
    // The first tap on Size after the name sort (ascending) sorts by size descending.
    const Step steps[] = {{2, 2, TRUE}, {2, 2, FALSE}, {3, 2, FALSE}, {0, 0, TRUE}, {1, 1, FALSE}};
    // A tap on a title that sorts flips the direction even when the column changes: Size gives
    // descending, Size again ascending, then Name descending and Date ascending. The tap on title
    // 3 changes neither column nor direction.
    for (const Step& step : steps) {
        tapTitle(step.title);
        EXPECT_EQ(pane_->GetSortColumn(), step.column) << step.title;
        EXPECT_EQ(pane_->IsDescending(), step.descending) << step.title;
        EXPECT_EQ(pane_->GetSortHeader().GetSortColumn(), step.column);
        EXPECT_EQ(pane_->GetSortHeader().IsAscending(), !step.descending);
    }
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"beta", u"Alpha", u"apple", u"link", u"readme",
                                                    u"Zeta.txt"}));
}

TEST_F(PaneTest, ALetterFindsTheNextNameThatBeginsWithItAndWraps) {
    MakePane({{u"apple", FILE_ITEM_FILE, 1, 1},
              {u"Readme", FILE_ITEM_FILE, 1, 1},
              {u"rules", FILE_ITEM_FILE, 1, 1}});
    // Each pair is the row to start at and the row found. From 0 and 2 the hit lies ahead (Readme,
    // rules); from 3, and from 7 beyond the list, the search wraps round to row 1.
    const std::pair<int, int> starts[] = {{0, 1}, {2, 2}, {3, 1}, {7, 1}};
    for (auto [start, found] : starts) {
        // A lambda cannot capture a structured binding before C++20, so start is copied into a
        // capture of its own.
        const int row = ui_->Get([&, start = start] {
            LVFINDINFO find{};
            find.flags = LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP;
            find.psz = u"r";
            // The list begins its search behind the index it is given.
            return List().FindItem(&find, start - 1);
        });
        EXPECT_EQ(row, found) << start;
    }
    const int none = ui_->Get([&] {
        LVFINDINFO find{};
        find.flags = LVFI_STRING;
        find.psz = u"x";
        return List().FindItem(&find, -1);
    });
    EXPECT_EQ(none, -1);
    // A typed letter selects the row it finds.
    ui_->Run([&] { pane_->SendMessage(WM_CHAR, u'R', 0); });
    EXPECT_EQ(Selected(), std::vector<int>{1});
}

TEST_F(PaneTest, TheCellsShowNameShortDateSizeAndPermissions) {
    const time32_t march5 = CTime(2004, 3, 5, 12, 0, 0).GetTime();
    MakePane({{u"docs", FILE_ITEM_FOLDER, 4096, march5, u"drwxr-xr-x"},
              {u"empty", FILE_ITEM_FILE, 0, march5},
              {u"half", FILE_ITEM_FILE, 1536, march5, u"-rw-------"}});
    const std::vector<std::vector<std::u16string>> rows = {
        {u"docs", u"03/05/04", u"", u"drwxr-xr-x"},
        {u"empty", u"03/05/04", u"0B", u"-rw-r--r--"},
        {u"half", u"03/05/04", u"1.50K", u"-rw-------"},
    };
    // A folder's size cell stays blank while an empty file shows 0B, and 1536 / 1024 gives 1.50K.
    // The entry given no permissions shows -rw-r--r--.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const CString text = ui_->Get([&] { return List().GetItemText(row, column); });
            EXPECT_EQ(text.Text(), rows[static_cast<size_t>(row)][static_cast<size_t>(column)])
                << row << " " << column;
        }
    }
    // The row height comes from the list's font as it was when the list was made.
    const int height = ui_->Get([&] {
        CRect r;
        List().GetItemRect(0, &r, LVIR_BOUNDS);
        return r.Height();
    });
    TEXTMETRICW metrics{};
    HDC screen = GetDC(nullptr);
    // No font is selected into the screen DC here, so these are the metrics of its default font.
    // The row height has to be that font's height plus its external leading plus 4.
    GetTextMetricsW(screen, &metrics);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(height, metrics.tmHeight + metrics.tmExternalLeading + 4);
}

TEST_F(PaneTest, SelectAllInvertAndNone) {
    MakePane(
        {{u"a", FILE_ITEM_FILE, 1, 1}, {u"b", FILE_ITEM_FILE, 1, 1}, {u"c", FILE_ITEM_FILE, 1, 1}});
    Select({0, 2});
    ui_->Run([&] { pane_->SelectItems(SELECT_INVERT); });
    EXPECT_EQ(Selected(), std::vector<int>{1});
    ui_->Run([&] { pane_->SelectItems(SELECT_ALL); });
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
    ui_->Run([&] { pane_->SelectItems(7); });
    EXPECT_TRUE(Selected().empty());
}

// The pane has no entries, so the colours come from the arguments and need no real row. Without
// the focus an odd row is darker than an even one: 112 against 132 in red when both are selected.
TEST_F(PaneTest, RowColoursFollowTheRowsStateAndParity) {
    MakePane({});
    struct ColourCase {
        int row;
        BOOL selected, focused;
        COLORREF back, sorted, text;
    };
    const ColourCase cases[] = {
        {1, FALSE, FALSE, RGB(225, 225, 225), RGB(200, 200, 200), RGB(0, 0, 0)},
        {0, FALSE, TRUE, RGB(255, 255, 255), RGB(215, 215, 215), RGB(0, 0, 0)},
        {3, TRUE, FALSE, RGB(112, 112, 245), RGB(100, 100, 230), RGB(255, 255, 255)},
        {2, TRUE, FALSE, RGB(132, 132, 255), RGB(120, 120, 250), RGB(255, 255, 255)},
        {5, TRUE, TRUE, RGB(10, 10, 160), RGB(5, 5, 120), RGB(255, 255, 255)},
    };
    for (const ColourCase& c : cases) {
        EXPECT_EQ(pane_->GetRowBackColor(c.row, c.selected, c.focused), c.back) << c.row;
        EXPECT_EQ(pane_->GetSortedColumnBackColor(c.row, c.selected, c.focused), c.sorted);
        EXPECT_EQ(pane_->GetRowTextColor(c.row, c.selected, c.focused), c.text);
    }
}

TEST_F(PaneTest, ShortenedTextsEndInDotsAndFitTheirWidth) {
    MakePane({});
    ui_->Run([&] {
        HDC dc = GetDC(nullptr);
        SelectObject(dc, font_);
        auto width = [&](LPCWSTR text) {
            SIZE size{};
            GetTextExtentPoint32W(dc, text, static_cast<int>(std::char_traits<WCHAR>::length(text)),
                                  &size);
            return static_cast<int>(size.cx);
        };
        LPCWSTR fits = u"short";
        // The room is exactly the text plus the 4 kept free, so this is the edge at which a text
        // still counts as fitting.
        EXPECT_EQ(pane_->ShortenText(dc, fits, width(fits) + 4, 4), fits);
        // A text that does not fit keeps the longest beginning that fits with the dots.
        LPCWSTR longText = u"a rather long file name.txt";
        // Of the 60, 12 are kept free, which leaves 48 for the kept beginning and the dots.
        const int room = 60;
        const std::u16string shortened = pane_->ShortenText(dc, longText, room, 12);
        ASSERT_GT(shortened.size(), 3u);
        EXPECT_EQ(shortened.substr(shortened.size() - 3), u"...");
        const std::u16string kept = shortened.substr(0, shortened.size() - 3);
        EXPECT_EQ(std::u16string(longText).substr(0, kept.size()), kept);
        EXPECT_LE(width(shortened.c_str()) + 12, room);
        // One more character has to overflow the room. Without this check a result cut too short
        // would pass as well.
        const std::u16string oneMore = std::u16string(longText).substr(0, kept.size() + 1) + u"...";
        EXPECT_GT(width(oneMore.c_str()) + 12, room);
        // One character that does not fit is still shown, with the dots.
        EXPECT_EQ(std::u16string(pane_->ShortenText(dc, u"W", 3, 0)), u"W...");
        ReleaseDC(nullptr, dc);
    });
}

} // namespace
