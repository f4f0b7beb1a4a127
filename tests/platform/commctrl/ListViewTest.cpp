// The list view: owner data asked for only below the count with its states kept, the find of a
// typed letter, rows with subitems and states, taps, held taps, column clicks and owner-drawn
// rows measured and drawn.
#include "ListTestSupport.h"

#include "platform/shell/Gesture.h"

using namespace testing_lists;

namespace {

class OwnerDataTest : public ListTest {
protected:
    // The names go in after the base SetUp, which empties them, and before the list exists and can
    // ask for them.
    void SetUp() override {
        ListTest::SetUp();
        {
            std::lock_guard lock(Record().mutex);
            Record().names = {u"apple", u"Readme", u"rules"};
        }
        MakeList(LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | WS_BORDER);
        AddColumn(u"Name", 106);
        AddColumn(u"Date", 65, LVCFMT_RIGHT);
        Idle();
    }
};

TEST_F(OwnerDataTest, TenThousandRowsThenThreeAskOnlyBelowTheCountAndKeepStates) {
    // In one go on the list's thread, so that it does not paint the first page meanwhile.
    ui_->Run([this] {
        SendMessageW(list_, LVM_SETITEMCOUNT, 10000, 0);
        SetState(1, LVIS_SELECTED, LVIS_SELECTED);
        SetState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // This row is there to be dropped: its state must be gone once the count falls to 3.
        SetState(9998, LVIS_SELECTED | LVIS_CUT, LVIS_SELECTED | LVIS_CUT);
        SendMessageW(list_, LVM_ENSUREVISIBLE, 9999, FALSE);
        // Drops requests made so far, so that the rows checked below come from the scrolled view.
        Record().Clear();
    });
    EXPECT_EQ(SendMessageW(list_, LVM_GETSELECTEDCOUNT, 0, 0), 3);
    Paint();
    int page = static_cast<int>(SendMessageW(list_, LVM_GETCOUNTPERPAGE, 0, 0));
    // With the last row at the bottom, the top row is the count less one page: a page of 12 would
    // give 9988.
    EXPECT_EQ(SendMessageW(list_, LVM_GETTOPINDEX, 0, 0), 10000 - page);
    {
        std::lock_guard lock(Record().mutex);
        ASSERT_FALSE(Record().requested.empty());
        for (int row : Record().requested) {
            EXPECT_GE(row, 10000 - page);
            EXPECT_LT(row, 10000);
        }
    }
    Record().Clear();
    // Shrinking the count cuts off row 9998 but must leave the states of rows 1 and 2. The view
    // was far beyond the new end, so it also has to come back to row 0.
    SendMessageW(list_, LVM_SETITEMCOUNT, 3, 0);
    Paint();
    SendMessageW(list_, LVM_ENSUREVISIBLE, 2, FALSE);
    WCHAR buffer[16];
    LVITEMW past{};
    past.mask = LVIF_TEXT;
    // Row 3 is the first one past the end. The message has to fail without asking the parent,
    // which the loop over requested confirms.
    past.iItem = 3;
    past.pszText = buffer;
    past.cchTextMax = 16;
    EXPECT_FALSE(SendMessageW(list_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&past)));
    {
        std::lock_guard lock(Record().mutex);
        EXPECT_FALSE(Record().requested.empty());
        for (int row : Record().requested)
            EXPECT_LT(row, 3);
    }
    EXPECT_EQ(SendMessageW(list_, LVM_GETTOPINDEX, 0, 0), 0);
    EXPECT_EQ(State(0), 0u);
    EXPECT_EQ(State(1), LVIS_SELECTED);
    EXPECT_EQ(State(2), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(SendMessageW(list_, LVM_GETSELECTEDCOUNT, 0, 0), 2);
    // The search begins after the given row, so -1 includes row 0, and starting from row 2 finds
    // nothing more.
    EXPECT_EQ(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
    EXPECT_EQ(SendMessageW(list_, LVM_GETNEXTITEM, 1, LVNI_SELECTED), 2);
    EXPECT_EQ(SendMessageW(list_, LVM_GETNEXTITEM, 2, LVNI_SELECTED), -1);
    EXPECT_EQ(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);
    // Every row at once.
    SetState(-1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(SendMessageW(list_, LVM_GETSELECTEDCOUNT, 0, 0), 3);
    // An empty state under a mask of both bits clears selection and focus on the rows in one
    // message.
    SetState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(SendMessageW(list_, LVM_GETSELECTEDCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), -1);
}

TEST_F(OwnerDataTest, ATypedLetterSelectsWhatTheParentFinds) {
    SendMessageW(list_, LVM_SETITEMCOUNT, 3, 0);
    // Injected keys go to the window with the focus.
    ui_->Run([this] { SetFocus(list_); });
    struct Step {
        // start is the row the list should ask the parent to search from, found the row that
        // should be selected afterwards.
        char16_t letter;
        int start, found;
    };
    // apple, Readme, rules: from row 0 an r finds Readme, then rules, then wraps to Readme.
    const Step steps[] = {{u'r', 0, 1}, {u'r', 2, 2}, {u'R', 3, 1}, {u'a', 2, 0}, {u'z', 1, 0}};
    // The steps build on each other, as the search starts after the focused row: rules at 2 makes
    // the next start 3, which wraps to Readme at 1, so the next is 2. For z the parent returns -1
    // and the selection stays on apple, row 0.
    for (const Step& s : steps) {
        SCOPED_TRACE(static_cast<char>(s.letter));
        Record().Clear();
        hh::InjectKey(s.letter, s.letter);
        Idle();
        auto finds = Record().Of(LVN_ODFINDITEMW);
        ASSERT_EQ(finds.size(), 1u);
        EXPECT_EQ(finds[0].item, s.start);
        EXPECT_EQ(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED),
                  s.found);
        EXPECT_EQ(SendMessageW(list_, LVM_GETSELECTEDCOUNT, 0, 0), 1);
        EXPECT_EQ(State(s.found, LVIS_FOCUSED), LVIS_FOCUSED);
    }
}

TEST_F(OwnerDataTest, TheScrollBarMovesByRowPageAndThumb) {
    SendMessageW(list_, LVM_SETITEMCOUNT, 100, 0);
    Paint();
    const int page = static_cast<int>(SendMessageW(list_, LVM_GETCOUNTPERPAGE, 0, 0));
    RECT client{};
    GetClientRect(list_, &client);
    // Seven pixels in from the right edge lies on the scroll bar. Heights are measured from the
    // first row's top because the header sits above it.
    const int x = client.right - 7;
    const int rowsTop = Rect(0, LVIR_BOUNDS).top;
    auto top = [&] { return static_cast<int>(SendMessageW(list_, LVM_GETTOPINDEX, 0, 0)); };
    Tap(list_, {x, client.bottom - 4}); // the down arrow
    EXPECT_EQ(top(), 1);
    Tap(list_, {x, rowsTop + 2}); // the up arrow
    EXPECT_EQ(top(), 0);
    Tap(list_, {x, client.bottom - 20}); // the track below the thumb
    EXPECT_EQ(top(), page);
    // The thumb dragged to the end of the track shows the last page.
    Tap(list_, {x, rowsTop + 16}); // back to the top: the track above the thumb
    EXPECT_EQ(top(), 0);
    // The same point was track above the thumb a moment ago. With the list back at row 0 the thumb
    // has moved under it, so this press takes hold of the thumb.
    Stylus(hh::StylusKind::Down, list_, {x, rowsTop + 16});
    Idle();
    Stylus(hh::StylusKind::Move, list_, {x, client.bottom});
    Idle();
    Stylus(hh::StylusKind::Up, list_, {x, client.bottom});
    Idle();
    // The stylus went past the end of the track, and the position stops at the last full page.
    EXPECT_EQ(top(), 100 - page);
    EXPECT_TRUE(Record().Of(NM_CLICK).empty()); // the bar's taps are not the rows'
}

class ItemsTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        MakeList(LVS_REPORT | LVS_SHOWSELALWAYS);
        SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                     LVS_EX_FULLROWSELECT);
        // Columns 1 and 3 have no width. They are the ones Answer treats as hidden when
        // hideColumns is set.
        AddColumn(u"Plotivanta2", 105);
        AddColumn(u" ", 0);
        AddColumn(u"Plotivanta2 Title", 132);
        AddColumn(u" ", 0);
        for (const char16_t* name : {u"Sales", u"Costs", u"Staff", u"Stock", u"Rent"})
            AddRow(name);
        SetText(2, 2, u"Staff by year");
        Idle();
    }
};

TEST_F(ItemsTest, RowsSubitemsRectanglesAndDeletion) {
    EXPECT_EQ(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0), 5);
    WCHAR buffer[64];
    LVITEMW item{};
    item.iSubItem = 2;
    item.pszText = buffer;
    item.cchTextMax = 64;
    // The result is the length without the closing zero; Staff by year has 13 characters.
    EXPECT_EQ(SendMessageW(list_, LVM_GETITEMTEXTW, 2, reinterpret_cast<LPARAM>(&item)), 13);
    EXPECT_EQ(std::u16string(buffer), u"Staff by year");
    item.cchTextMax = 6; // cut to the buffer
    SendMessageW(list_, LVM_GETITEMTEXTW, 2, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::u16string(buffer), u"Staff");

    RECT first = Rect(0, LVIR_BOUNDS), second = Rect(1, LVIR_BOUNDS);
    // Hidden columns add nothing to the row's width: 105 + 0 + 132 + 0 = 237.
    EXPECT_EQ(first.right, 105 + 132);
    EXPECT_EQ(second.top, first.bottom);
    LVHITTESTINFO hit{};
    // x 200 lies between 105 and 237, so the hit skips the empty column 1 and lands in column 2.
    hit.pt = POINT{200, (second.top + second.bottom) / 2};
    EXPECT_EQ(SendMessageW(list_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.iSubItem, 2);
    hit.pt = POINT{10, 190};
    EXPECT_EQ(SendMessageW(list_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);

    // Stock is selected at row 3. Deleting Costs at row 1 moves it up to row 2, and the selection
    // has to move with it.
    SetState(3, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(SendMessageW(list_, LVM_DELETEITEM, 1, 0));
    EXPECT_EQ(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
    item.cchTextMax = 64;
    item.iSubItem = 0;
    SendMessageW(list_, LVM_GETITEMTEXTW, 2, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::u16string(buffer), u"Stock");
    EXPECT_TRUE(SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ItemsTest, TapsSelectAndTellTheParentWhenTheStylusLifts) {
    RECT row2 = Rect(2, LVIR_BOUNDS);
    POINT on2{50, (row2.top + row2.bottom) / 2};
    Stylus(hh::StylusKind::Down, list_, on2);
    Idle();
    // Selection follows the press, while NM_CLICK waits for the lift.
    EXPECT_EQ(State(2), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_TRUE(Record().Of(NM_CLICK).empty()); // not before the lift
    Stylus(hh::StylusKind::Up, list_, on2);
    Idle();
    auto clicks = Record().Of(NM_CLICK);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].item, 2);
    EXPECT_EQ(SendMessageW(list_, LVM_GETSELECTIONMARK, 0, 0), 2);

    // Ctrl adds a row, Shift selects from the mark.
    RECT row4 = Rect(4, LVIR_BOUNDS);
    // The Ctrl tap leaves rows 2 and 4 selected and moves the mark to 4. That is why the Shift tap
    // on row 1 then selects four rows, 1 to 4, and not just 1 and 2.
    hh::SetKeyHeld(VK_CONTROL, true);
    Tap(list_, {50, (row4.top + row4.bottom) / 2});
    hh::SetKeyHeld(VK_CONTROL, false);
    EXPECT_EQ(SendMessageW(list_, LVM_GETSELECTEDCOUNT, 0, 0), 2);
    RECT row1 = Rect(1, LVIR_BOUNDS);
    hh::SetKeyHeld(VK_SHIFT, true);
    Tap(list_, {50, (row1.top + row1.bottom) / 2});
    hh::SetKeyHeld(VK_SHIFT, false);
    EXPECT_EQ(SendMessageW(list_, LVM_GETSELECTEDCOUNT, 0, 0), 4); // rows 1 to 4

    Record().Clear();
    // A tap on empty space still tells the parent, with item -1, and clears the selection.
    Tap(list_, {50, 190}); // below the rows
    clicks = Record().Of(NM_CLICK);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].item, -1);
    EXPECT_EQ(SendMessageW(list_, LVM_GETSELECTEDCOUNT, 0, 0), 0);

    Record().Clear();
    // The taps had given the list the focus, so moving it to the parent makes the list report its
    // loss.
    ui_->Run([this] { SetFocus(parent_); });
    EXPECT_EQ(Record().Of(NM_KILLFOCUS).size(), 1u);
}

TEST_F(ItemsTest, ADoubleTapTellsTheRowTwice) {
    RECT row3 = Rect(3, LVIR_BOUNDS);
    POINT on3{60, (row3.top + row3.bottom) / 2};
    // The manual clock is not stepped between the taps, so no device time passes and they count as
    // a double tap. The second one is told as NM_DBLCLK instead of another NM_CLICK.
    Tap(list_, on3);
    Tap(list_, on3);
    auto clicks = Record().Of(NM_CLICK);
    auto doubles = Record().Of(NM_DBLCLK);
    ASSERT_EQ(clicks.size(), 1u);
    ASSERT_EQ(doubles.size(), 1u);
    EXPECT_EQ(doubles[0].item, 3);
    EXPECT_EQ(State(3), LVIS_SELECTED | LVIS_FOCUSED);
}

TEST_F(ItemsTest, AHeldTapTellsTheContextMenuAndNoClick) {
    RECT row0 = Rect(0, LVIR_BOUNDS);
    POINT on0{30, (row0.top + row0.bottom) / 2};
    Stylus(hh::StylusKind::Down, list_, on0);
    Idle();
    // The clock stands still until stepped, so the hold comes due here, with 20 to spare beyond
    // the delay. The lift that follows must not count as a click.
    ASSERT_TRUE(hh::StepClock(kHoldDelayMs + 20, 10));
    auto held = Record().Of(GN_CONTEXTMENU);
    EXPECT_EQ(held.size(), 1u);
    Stylus(hh::StylusKind::Up, list_, on0);
    Idle();
    EXPECT_TRUE(Record().Of(NM_CLICK).empty());
    EXPECT_EQ(State(0, LVIS_SELECTED), LVIS_SELECTED);
}

TEST_F(ItemsTest, ATitleTapIsAColumnClick) {
    RECT title{};
    SendMessageW(header(), HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&title));
    // Column 2 spans x 105 to 237, so the tap lands at 171, well away from the dividers.
    Tap(header(), {(title.left + title.right) / 2, 5});
    auto clicks = Record().Of(LVN_COLUMNCLICK);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].subItem, 2);
}

TEST_F(ItemsTest, DraggingASharedDividerWidensTheLeftColumnByTheTravel) {
    {
        std::lock_guard lock(Record().mutex);
        Record().hideColumns = true;
    }
    Record().Clear();
    // At 105 column 0 ends and column 1, with no width, begins and ends too. The drag takes hold
    // of the hidden column 1.
    Stylus(hh::StylusKind::Down, header(), {105, 5});
    Idle();
    // Each move asks for the hidden column's width from its left edge to the stylus, which
    // the parent adds to column 0; back to the left asks for 0, which changes nothing.
    const std::pair<int, int> moves[] = {{112, 112}, {130, 130}, {121, 130}, {150, 150}};
    // At 112 the header asks for 112 - 105 = 7 and column 0 grows to 112, which moves column 1's
    // left edge there. At 130 it asks for 18 more. At 121 the stylus is left of that edge, so 0 is
    // added and 130 stays. At 150 it asks for 20.
    for (auto [x, width] : moves) {
        Stylus(hh::StylusKind::Move, header(), {x, 6});
        Idle();
        EXPECT_EQ(Width(0), width);
        EXPECT_EQ(Width(1), 0);
    }
    Stylus(hh::StylusKind::Up, header(), {150, 6});
    Idle();
    int refused = 0;
    for (const Notice& n : Record().Of(HDN_ITEMCHANGINGW)) {
        EXPECT_EQ(n.subItem, 0); // forwarded by the list with id 0
        // The parent's own changes to column 0 are recorded under the same code, so just those for
        // column 1 are counted: one for each of the four moves, the one asking for 0 included.
        if (n.item == 1)
            ++refused;
    }
    EXPECT_EQ(refused, 4);
    EXPECT_EQ(Width(0), 105 + (150 - 105));
    auto ends = Record().Of(HDN_ENDTRACKW);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].item, 1);
}

TEST_F(ListTest, OwnerDrawnRowsAreMeasuredAndDrawnByTheParent) {
    {
        std::lock_guard lock(Record().mutex);
        // Set before the list is made, because the list asks for the row height then and keeps the
        // answer.
        Record().rowHeight = 21;
    }
    MakeList(LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_OWNERDATA, {0, 0, 240, 120}, 59650);
    AddColumn(u"Name", 106);
    SendMessageW(list_, LVM_SETITEMCOUNT, 100, 0);
    {
        std::lock_guard lock(Record().mutex);
        ASSERT_EQ(Record().measures.size(), 1u);
        EXPECT_EQ(Record().measures[0].CtlType, ODT_LISTVIEW);
        EXPECT_EQ(Record().measures[0].CtlID, 59650u);
    }
    RECT r0 = Rect(0, LVIR_BOUNDS);
    EXPECT_EQ(r0.bottom - r0.top, 21);
    Paint();
    int page = static_cast<int>(SendMessageW(list_, LVM_GETCOUNTPERPAGE, 0, 0));
    {
        std::lock_guard lock(Record().mutex);
        std::vector<UINT> expected;
        // A page counts whole rows, and the row cut off at the bottom is drawn too: a page of 4
        // expects rows 0 to 4. Comparing the vectors also checks the order and that no row was
        // drawn twice.
        for (int i = 0; i <= page && i < 100; ++i)
            expected.push_back(static_cast<UINT>(i));
        EXPECT_EQ(Record().drawn, expected);
        // The new height has no effect until the list measures again, which the change of font
        // makes it do.
        Record().rowHeight = 30;
        Record().measures.clear();
    }
    // The lock has to be released before this, since the parent takes the same mutex on the list's
    // thread to answer WM_MEASUREITEM and the test would wait for it forever.
    ui_->Run([this] {
        SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), 0);
    });
    {
        std::lock_guard lock(Record().mutex);
        EXPECT_EQ(Record().measures.size(), 1u);
    }
    r0 = Rect(0, LVIR_BOUNDS);
    EXPECT_EQ(r0.bottom - r0.top, 30);
}

} // namespace
