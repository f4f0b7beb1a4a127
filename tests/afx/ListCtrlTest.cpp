// The list wrappers: CListCtrl's operations, a CListView that is its list from its creation
// on (measured and drawn by reflection), and a CHeaderCtrl drawing its owner-drawn titles.
#include "afx/FrameworkState.h"
#include "afx/MessageMap.h"
#include "afx/afx.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One list for the whole process, so SetUp must clear it or entries of an earlier test would
// remain.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class CRowsView : public CListView {
protected:
    // Noted before the base call, so "create" comes first even if the base class already causes a
    // measure.
    int OnCreate(LPCREATESTRUCT cs) {
        Calls().push_back("create");
        return CListView::OnCreate(cs);
    }
    // The list asks its parent for the height; the reflected message brings the question back to
    // the view. The 25 set here is the row height the test reads.
    void MeasureItem(LPMEASUREITEMSTRUCT item) {
        Calls().push_back("measure");
        item->itemHeight = 25;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) {
        Calls().push_back("draw " + std::to_string(item->itemID));
    }
    // The base version would delete the object, but the test's view is a local variable.
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRowsView, CListView)
ON_WM_CREATE()
ON_WM_MEASUREITEM_REFLECT()
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

class CTitles : public CHeaderCtrl {
public:
    // The second number is the control type; the test expects 100, which is ODT_HEADER.
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        Calls().push_back("title " + std::to_string(item->itemID) + " " +
                          std::to_string(item->CtlType));
    }
};

class ListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, u"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 240, 300,
                                     nullptr, nullptr));
    }
    // Drops the temporary wrappers the test caused; none may be used after this.
    void TearDown() override { afx::CurrentThreadState().DeleteTempMaps(); }
    CWnd parent_;
};

TEST_F(ListCtrlTest, AListViewIsItsListFromItsCreationOn) {
    CRowsView view;
    // LVS_OWNERDATA means the list stores no items, only the count set below. LVS_OWNERDRAWFIXED
    // gives all rows one height, so there is a single "measure", already during Create.
    ASSERT_TRUE(view.Create(nullptr, nullptr,
                            WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_OWNERDATA,
                            CRect(0, 0, 240, 200), &parent_, 59650));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"create", "measure"}));
    CListCtrl& list = view.GetListCtrl();
    list.InsertColumn(0, u"Name", LVCFMT_LEFT, 106);
    list.SetItemCount(3);
    CRect row;
    ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
    EXPECT_EQ(row.Height(), 25);
    Calls().clear();
    // Paints before it returns, so the calls can be compared at once. Three rows of 25 take 75 of
    // the view's 200, so all are drawn.
    view.UpdateWindow();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"draw 0", "draw 1", "draw 2"}));

    CTitles titles;
    ASSERT_TRUE(titles.SubclassWindow(list.GetHeaderCtrl()->GetSafeHwnd()));
    // Once subclassed, the header's handle leads to the titles object itself instead of a
    // temporary wrapper.
    EXPECT_EQ(list.GetHeaderCtrl(), &titles);
    HDITEM item{};
    // The mask names the format alone, so the column's title and width stay as they are.
    item.mask = HDI_FORMAT;
    item.fmt = HDF_OWNERDRAW;
    titles.SetItem(0, &item);
    Calls().clear();
    titles.UpdateWindow();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"title 0 100"}));
    // The header window belongs to the list. Letting go of it here keeps the titles object from
    // taking the window along when it goes out of scope.
    titles.UnsubclassWindow();
    view.DestroyWindow();
}

TEST_F(ListCtrlTest, TheListOperations) {
    CListCtrl list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 240, 200), &parent_, 1016));
    EXPECT_EQ(list.InsertColumn(0, u"Plotivanta2", LVCFMT_LEFT, 105), 0);
    // A column of width 0 is not seen but still stores text, as the "hidden" entry of row 1 shows.
    EXPECT_EQ(list.InsertColumn(1, u" ", LVCFMT_LEFT, 0), 1);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.InsertItem(0, u"Sales", 2), 0);
    EXPECT_EQ(list.InsertItem(1, u"Costs"), 1);
    list.SetItemText(1, 1, u"hidden");
    EXPECT_EQ(list.GetItemText(1, 1), CString(u"hidden"));
    EXPECT_EQ(list.GetItemText(0, 0), CString(u"Sales"));
    list.SetItemData(0, 42);
    EXPECT_EQ(list.GetItemData(0), 42u);
    // The first value holds the new bits and the second the mask of bits to change; the others
    // keep their state.
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Starting from -1 includes row 0 in the search; it is not selected, so the answer is 1.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetColumnWidth(0), 105);
    list.SetColumnWidth(0, 120);
    EXPECT_EQ(list.GetColumnWidth(0), 120);

    CImageList first, second;
    first.Create(16, 16, ILC_MASK, 10, 10);
    second.Create(16, 16, ILC_MASK, 0, 4);
    // Each call returns the image list it replaces: none at first, then the very object passed
    // before.
    EXPECT_EQ(list.SetImageList(&first, LVSIL_SMALL), nullptr);
    EXPECT_EQ(list.SetImageList(&second, LVSIL_SMALL), &first);
    EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &second);
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemCount(), 1);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

} // namespace
