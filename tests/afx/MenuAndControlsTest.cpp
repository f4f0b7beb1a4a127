// CMenu owns the menu it loads or makes; the control wrappers reach their controls' state.
#include "afx/FrameworkState.h"
#include "afx/afx.h"

#include <gtest/gtest.h>

namespace {

// The inner block ends the life of the CMenu while the raw handle stays outside, so the last check
// can show that the menu went with its object.
TEST(CMenuTest, TheObjectOwnsItsMenuAndWrapsOthersForTheMoment) {
    HMENU handle = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        handle = menu;
        EXPECT_EQ(CMenu::FromHandle(handle), &menu);
        CMenu sub;
        ASSERT_TRUE(sub.CreatePopupMenu());
        sub.AppendMenu(MF_STRING, 32849, u"Graphic Name");
        // Detach gives up ownership, so the destructor of sub leaves the popup alone; once
        // appended, it is destroyed together with its parent menu.
        HMENU subHandle = sub.Detach();
        // With MF_POPUP the id argument carries the submenu's handle.
        EXPECT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(subHandle), u"Edit"));
        // After Detach no CMenu object stands for this handle, so GetSubMenu returns a temporary
        // wrapper.
        CMenu* wrapped = menu.GetSubMenu(0);
        ASSERT_NE(wrapped, nullptr);
        EXPECT_EQ(wrapped->m_hMenu, subHandle);
        EXPECT_EQ(wrapped->GetMenuItemID(0), 32849u);
        CString text;
        wrapped->GetMenuString(0, text, MF_BYPOSITION);
        EXPECT_EQ(text, CString(u"Graphic Name"));
        // The wrapped pointer is dead after this call; only the handle is used from here on.
        afx::CurrentThreadState().DeleteTempMaps();
        EXPECT_TRUE(IsMenu(subHandle)); // a temporary wrapper leaves its menu alone
    }
    EXPECT_FALSE(IsMenu(handle));
}

class ControlWrappersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registers the common control classes, without which the controls below could not be
        // created.
        InitCommonControls();
        parent_.CreateEx(0, AfxRegisterWndClass(0), u"Wrappers", WS_POPUP, 0, 0, 240, 320, nullptr,
                         nullptr);
        ASSERT_NE(parent_.m_hWnd, nullptr);
    }
    // Runs after the test's local wrappers are gone; destroying the parent also destroys any child
    // window left.
    void TearDown() override { parent_.DestroyWindow(); }
    CWnd parent_;
};

TEST_F(ControlWrappersTest, TreeTabSliderProgressAndSpin) {
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE, CRect(0, 0, 200, 100), &parent_, 1004));
    // The mask covers text, state and param, so the two image arguments of 0 are ignored. The 3 is
    // the item's data, read back below.
    HTREEITEM site =
        tree.InsertItem(TVIF_TEXT | TVIF_STATE | TVIF_PARAM, u"ftp.example.org", 0, 0,
                        INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK, 3, TVI_ROOT, TVI_LAST);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(tree.GetItemText(site), CString(u"ftp.example.org"));
    EXPECT_EQ(tree.GetItemData(site), 3u);
    EXPECT_EQ(tree.GetItemState(site, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
    EXPECT_EQ(tree.GetRootItem(), site);
    // Inserting an item does not select it.
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_TRUE(tree.SelectItem(site));
    EXPECT_EQ(tree.GetSelectedItem(), site);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);

    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(0, 100, 240, 130), &parent_, 1072));
    EXPECT_EQ(tabs.InsertItem(0, u"Remote"), 0);
    EXPECT_EQ(tabs.InsertItem(1, u"History"), 1);
    // SetCurSel returns the tab selected before: 0, since the first tab inserted became the
    // current one.
    EXPECT_EQ(tabs.SetCurSel(1), 0);
    EXPECT_EQ(tabs.GetCurSel(), 1);

    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_VERT, CRect(0, 130, 20, 230), &parent_, 1023));
    slider.SetRange(0, 77);
    // 90 lies beyond the range of 0 to 77, so the slider stops at 77.
    slider.SetPos(90);
    EXPECT_EQ(slider.GetPos(), 77);

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, CRect(20, 130, 200, 140), &parent_, 1024));
    // No range is set, so the default of 0 to 100 applies and 49 is kept.
    progress.SetPos(49);
    EXPECT_EQ(progress.GetPos(), 49);

    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE, CRect(200, 130, 216, 160), &parent_, 1003));
    spin.SetRange(0, 7);
    // Set after the range, so that 5 is judged against 0 to 7.
    spin.SetPos(5);
    EXPECT_EQ(spin.GetPos(), 5);
}

} // namespace
