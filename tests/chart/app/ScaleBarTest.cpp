// The scale bar's markers and strip buttons, and the tilt slider's end of scroll.
#include "chart/app/ScaleBar.h"
#include "chart/app/TiltSlider.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives a real scale bar window with stylus messages and checks its marker positions, its drag
// flags and the commands it posts to its parent. The fixture creates both windows afresh for each
// test, so the markers start at their ends, 50 and 236, and then keep their state from one drag to
// the next. The tilt slider test stands apart, with its own parent window and model.
class ScaleBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_parent = CreateWindowExW(0, WC_STATIC, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 240, 320,
                                   nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
        ASSERT_TRUE(m_bar.CreateEx(0, WC_STATIC, nullptr, WS_CHILD | WS_VISIBLE, -3, -2, 246, 273,
                                   m_parent, reinterpret_cast<HMENU>(IDC_SCALEBAR)));
    }
    void TearDown() override {
        // The bar goes first, while its handle is still valid; destroying the parent would take
        // the child window with it.
        m_bar.DestroyWindow();
        DestroyWindow(m_parent);
    }
    // Coordinates are relative to the bar's client area. The message is sent, not posted, so its
    // effect can be checked as soon as this returns.
    void Stylus(UINT message, int x, int y) {
        SendMessageW(m_bar.m_hWnd, message, 0, MAKELPARAM(x, y));
    }
    void Drag(int x, int y0, int y1) {
        Stylus(WM_LBUTTONDOWN, x, y0);
        Stylus(WM_MOUSEMOVE, x, y1);
        Stylus(WM_LBUTTONUP, x, y1);
    }
    // Empties the parent's queue of WM_COMMAND messages, so each call counts only the posts since
    // the one before. Other commands are removed too, but not counted.
    int ScaleChangedPosts() {
        int posts = 0;
        MSG message;
        while (PeekMessageW(&message, m_parent, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            posts += LOWORD(message.wParam) == ID_SCALE_CHANGED && message.lParam == 0;
        return posts;
    }

    HWND m_parent = nullptr;
    CScaleBar m_bar;
};

// The rows depend on their order: each drag starts where earlier ones left the marker. The first
// takes the top marker from 50 towards 300 and it stops at 236 - 3 = 233, which is where the
// second picks it up.
TEST_F(ScaleBarTest, TheMarkersNeverComeWithinThreePixels) {
    const struct {
        int x, from, to;
        int top, bottom;
    } drags[] = {
        {60, 50, 300, 233, 236},  // the top marker stops 3 above the bottom one
        {60, 233, 10, 50, 236},   // and at the top end
        {180, 236, 0, 50, 53},    // the bottom marker stops 3 below the top one
        {180, 53, 400, 50, 236},  // and at the bottom end
        {180, 236, 120, 50, 120}, // within reach it follows the stylus
        {60, 50, 100, 100, 120},   {60, 100, 100, 100, 120}, // no move
        {100, 100, 140, 100, 120}, // a press away from the grips drags nothing
    };
    for (const auto& d : drags) {
        Drag(d.x, d.from, d.to);
        EXPECT_EQ(m_bar.m_nTopPos, d.top) << d.x << " " << d.from << " " << d.to;
        EXPECT_EQ(m_bar.m_nBottomPos, d.bottom) << d.x << " " << d.from << " " << d.to;
        EXPECT_EQ(m_bar.m_bDragTop + m_bar.m_bDragBottom, 0);
    }
    // Moving markers posts nothing; the parent hears of a new scale only through the strip
    // buttons.
    EXPECT_EQ(ScaleChangedPosts(), 0);
}

TEST_F(ScaleBarTest, TheResetButtonPutsTheMarkersBackAndBothButtonsClose) {
    ChartModel model;
    model.m_valueMax = 50;
    model.m_valueMin = 0;
    Drag(60, 50, 143);
    Stylus(WM_LBUTTONDOWN, 225, 5); // the close button keeps the markers
    EXPECT_EQ(ScaleChangedPosts(), 1);
    EXPECT_FALSE(m_bar.IsWindowVisible());
    ApplyUserScale(model, m_bar.Markers());
    EXPECT_EQ(model.m_bUserScale, 1);

    // The close button has hidden the bar, so it is shown again before the next press.
    m_bar.ShowWindow(SW_SHOW);
    Stylus(WM_LBUTTONDOWN, 205, 10); // the reset button
    EXPECT_EQ(ScaleChangedPosts(), 1);
    EXPECT_EQ(m_bar.m_nTopPos, kScaleTopMost);
    EXPECT_EQ(m_bar.m_nBottomPos, kScaleBottomMost);
    ApplyUserScale(model, m_bar.Markers());
    // With both markers back at their ends, applying them clears the user scale that the moved top
    // marker had set.
    EXPECT_EQ(model.m_bUserScale, 0);

    Stylus(WM_LBUTTONDOWN, 205, 16); // below the strip
    EXPECT_EQ(ScaleChangedPosts(), 0);
}

TEST(TiltSlider, TheEndOfAScrollSetsTheTilt) {
    HWND parent = CreateWindowExW(0, WC_STATIC, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 240, 320,
                                  nullptr, nullptr, nullptr, nullptr);
    CTiltSlider slider;
    ASSERT_TRUE(slider.CreateEx(0, TRACKBAR_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | TBS_VERT, 0, 0,
                                20, 100, parent, reinterpret_cast<HMENU>(IDC_TILT_SLIDER)));
    slider.SetRange(0, 77);
    slider.SetPos(40);
    ChartModel model;
    // The slider already stands at 40 here, so it is the scroll code, not the position, that keeps
    // the model unchanged until the scroll ends.
    EXPECT_FALSE(slider.TakeScroll(SB_THUMBTRACK, model));
    EXPECT_EQ(model.m_pieTilt, 0);
    EXPECT_EQ(model.m_bRenderNeeded, 0);
    EXPECT_TRUE(slider.TakeScroll(SB_ENDSCROLL, model));
    EXPECT_EQ(model.m_pieTilt, 40);
    EXPECT_EQ(model.m_bRenderNeeded, 1);
    slider.DestroyWindow();
    DestroyWindow(parent);
}

} // namespace
