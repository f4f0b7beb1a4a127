// The zoom navigator: the image the renderer makes for it, its placement, and the control's
// rectangle, drawing and notification.
#include "tests/chart/engine/RenderTestSupport.h"

#include "chart/engine/ZoomNavigator.h"

#include <gtest/gtest.h>

namespace chart::test {
namespace {

constexpr COLORREF kMarker = 0x00FF00FF; // a colour no chart draws

// The chart dialog's part: it counts ID_ZOOM_MOVED and notes where the rectangle was then.
struct OwnerRecord {
    // Both coordinates start at -1, a place the clamped rectangle never takes, so a notification
    // that never came cannot pass for one that reported (0, 0).
    int moves = 0;
    double left = -1, top = -1;
    CZoomNavigator* navigator = nullptr;
};
// A window procedure gets no pointer to the test, so the record is global. SetUp resets it for
// each test and points it at that test's navigator.
OwnerRecord theOwner;

// Copies the rectangle's corner while the notification is being handled, so a test can tell
// whether the navigator had updated its fields before it told its owner. Only the low word of
// wParam is compared, because WM_COMMAND carries a notification code in the high word.
LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == ID_ZOOM_MOVED) {
        ++theOwner.moves;
        theOwner.left = theOwner.navigator->m_left;
        theOwner.top = theOwner.navigator->m_top;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Gives each test a real navigator window and a real owner window, joined to the canvas of the
// base fixture. The navigator works on the canvas's memory DCs, so tests read its drawing back
// with GetPixel.
class ZoomNavigatorTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        WNDCLASSW type{};
        type.lpfnWndProc = OwnerProc;
        type.lpszClassName = u"ZoomNavigatorTestOwner";
        // The result is not checked, since the class may still be registered from an earlier test.
        // If it is really missing, the window creation below fails and the assertion stops the
        // test.
        RegisterClassW(&type);
        m_owner = CreateWindowExW(0, u"ZoomNavigatorTestOwner", nullptr, WS_POPUP, 0, 0, 10, 10,
                                  nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_owner, nullptr);
        ASSERT_TRUE(m_navigator.CreateEx(0, WC_STATIC, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 106,
                                         85, nullptr, nullptr));
        // The navigator borrows both DCs from the canvas, which the base fixture has to set up
        // first: the thumbnail is what it reads, the work DC is where thumbnail and rectangle are
        // put together.
        m_navigator.m_hSourceDC = m_canvas.m_thumbDC;
        m_navigator.m_hWorkDC = m_canvas.m_thumbWorkDC;
        m_navigator.m_hOwnerWnd = m_owner;
        m_canvas.m_pZoomNavigator = &m_navigator;
        theOwner = OwnerRecord{};
        theOwner.navigator = &m_navigator;
    }
    void TearDown() override {
        // The canvas lets go of the navigator before its window is destroyed, so the base teardown
        // cannot reach a dead window through it.
        m_canvas.m_pZoomNavigator = nullptr;
        m_navigator.DestroyWindow();
        DestroyWindow(m_owner);
        RenderTest::TearDown();
    }
    COLORREF Thumb(int x, int y) const { return GetPixel(m_canvas.m_thumbDC, x, y); }
    void MarkThumb() {
        HBRUSH brush = CreateSolidBrush(kMarker);
        const RECT all{0, 0, kThumbWidth, kThumbHeight};
        FillRect(m_canvas.m_thumbDC, &all, brush);
        DeleteObject(brush);
    }
    // Looks only at the background area, not at the whole bitmap that MarkThumb fills. The
    // comparison is exact, so a colour that the surface may round has to go through
    // GetNearestColor first.
    int ThumbCount(COLORREF colour) const {
        int count = 0;
        for (int y = 0; y < kThumbBackgroundHeight; ++y)
            for (int x = 0; x < kThumbBackgroundWidth; ++x)
                count += Thumb(x, y) == colour;
        return count;
    }

    HWND m_owner = nullptr;
    CZoomNavigator m_navigator;
};

TEST_F(ZoomNavigatorTest, TheImageIsRebuiltWhenZoomedInAndForAPieAtAnyZoom) {
    const COLORREF marker = GetNearestColor(m_canvas.m_thumbDC, kMarker);
    struct Case {
        ChartType type;
        int zoom;
        bool rebuilt;
    } cases[] = {{Bars3D, 0, false}, {Lines2D, 0, false}, {Bars3D, 2, true}, {Pie, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.zoom);
        m_model = ChartModel();
        m_model.m_chartType = c.type;
        UseZoom(c.zoom);
        // Marking comes after the model and zoom are set and right before Render, so only the
        // render can have removed the marker.
        MarkThumb();
        Render();
        // One surviving marker pixel is enough to count as not rebuilt; a rebuilt image must have
        // covered them all.
        EXPECT_EQ(ThumbCount(marker) == 0, c.rebuilt);
    }
}

TEST_F(ZoomNavigatorTest, TheImageLosesTheTextColourOfItsBackground) {
    struct Case {
        BackgroundKind background;
        COLORREF text;
    } cases[] = {{BackgroundBlack, 0xFFFFFF}, {BackgroundWhite, 0x111111}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background);
        m_model = ChartModel();
        m_model.m_chartType = Bars2D;
        m_model.m_background = c.background;
        UseZoom(2);
        Render();
        EXPECT_EQ(m_navigator.m_frameColor, c.text);
        EXPECT_EQ(ThumbCount(GetNearestColor(m_canvas.m_thumbDC, c.text)), 0);
        // Without this check an empty thumbnail would also pass as free of the text colour.
        EXPECT_GT(ThumbCount(m_canvas.m_frontColor[0]), 20) << "the bars stay";
    }
}

TEST_F(ZoomNavigatorTest, TheRenderPlacesTheShownNavigator) {
    Render();
    RECT place{};
    GetWindowRect(m_navigator.m_hWnd, &place);
    // The window was created at (0, 0), so this position can only come from the render. The size
    // is the one it was created with.
    EXPECT_EQ(place.left, 132);
    EXPECT_EQ(place.top, 33);
    EXPECT_EQ(place.right - place.left, 106);
    EXPECT_EQ(place.bottom - place.top, 85);
}

TEST_F(ZoomNavigatorTest, APressOrAMoveCentresTheRectangleInsideTheThumbnail) {
    struct Case {
        UINT message;
        int x, y;
        double width, height;
        double left, top;
    } cases[] = {{WM_LBUTTONDOWN, 0, 0, 50, 40, 0, 0},
                 {WM_LBUTTONDOWN, 100, 80, 50, 40, 50, 40},
                 {WM_MOUSEMOVE, 40, 30, 50, 40, 15, 10},
                 {WM_MOUSEMOVE, 90, 10, 120, 40, 0, 0}};
    int moves = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        m_navigator.m_width = c.width;
        m_navigator.m_height = c.height;
        // wParam is 0, so the moves carry no MK_LBUTTON flag and are still expected to shift the
        // rectangle.
        SendMessageW(m_navigator.m_hWnd, c.message, 0, MAKELPARAM(c.x, c.y));
        // One notification, handled before the handler returned, with the new rectangle.
        EXPECT_EQ(theOwner.moves, ++moves);
        EXPECT_DOUBLE_EQ(m_navigator.m_left, c.left);
        EXPECT_DOUBLE_EQ(m_navigator.m_top, c.top);
        EXPECT_DOUBLE_EQ(theOwner.left, c.left);
        EXPECT_DOUBLE_EQ(theOwner.top, c.top);
    }
    SendMessageW(m_navigator.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(theOwner.moves, moves);
}

TEST_F(ZoomNavigatorTest, TheDoubleRectangleIsDrawnInTheFrameColour) {
    MarkThumb();
    // Read back from the bitmap, so it is the marker as the surface stores it, which may differ
    // from kMarker.
    const COLORREF marker = Thumb(0, 0);
    m_navigator.m_frameColor = 0x0000FF;
    const COLORREF frame = GetNearestColor(m_canvas.m_thumbWorkDC, 0x0000FF);
    m_navigator.m_width = 40;
    m_navigator.m_height = 30;
    SendMessageW(m_navigator.m_hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(50, 40));
    // The rectangle spans (30, 25) to (70, 55); the inner one lies two pixels inside.
    HDC work = m_canvas.m_thumbWorkDC;
    // Right and bottom edges are exclusive: 30 + 40 = 70, so the last drawn column is 69 and (70,
    // 55) keeps the marker. (31, 26) lies in the gap between the two outlines, and (50, 40) in the
    // middle, which is not filled.
    for (POINT p :
         {POINT{30, 25}, POINT{69, 54}, POINT{32, 27}, POINT{67, 52}, POINT{50, 25}, POINT{50, 27}})
        EXPECT_EQ(GetPixel(work, p.x, p.y), frame) << p.x << "," << p.y;
    for (POINT p : {POINT{31, 26}, POINT{50, 40}, POINT{29, 25}, POINT{70, 55}})
        EXPECT_EQ(GetPixel(work, p.x, p.y), marker) << p.x << "," << p.y;
    // The thumbnail itself is not drawn on.
    EXPECT_EQ(Thumb(30, 25), marker);
}

} // namespace
} // namespace chart::test
