// The scroll bar that list boxes and multi-line edits with WS_VSCROLL draw themselves: a tap
// on an arrow scrolls a line and the thumb follows the stylus to the end.
#include "ControlTestSupport.h"

using namespace testing_user;

namespace {

class ScrollBarDragTest : public ControlTest {};

TEST_F(ScrollBarDragTest, ListAndEditFollowTheirThumbAndTheirArrows) {
    struct Case {
        LPCWSTR className;
        DWORD style;
        UINT topMessage;
    };
    const Case cases[] = {
        {WC_LISTBOX, WS_BORDER | WS_VSCROLL, LB_GETTOPINDEX},
        {WC_EDIT, WS_BORDER | WS_VSCROLL | ES_MULTILINE, EM_GETFIRSTVISIBLELINE},
    };
    for (const auto& c : cases) {
        HWND w = Make(c.className, u"", c.style, 40, {10, 10, 130, 110});
        std::u16string text;
        for (int i = 0; i < 30; ++i) {
            std::u16string line =
                u"Line " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
            if (c.className == WC_LISTBOX)
                Send(w, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
            else
                text += line + (i < 29 ? u"\r\n" : u"");
        }
        if (c.className == WC_EDIT)
            SetWindowTextW(w, text.c_str());
        Idle();
        RECT client{};
        GetClientRect(w, &client);
        int x = client.right - 1 - 6;
        Tap(w, {x, client.bottom - 1 - 4}); // the down arrow
        EXPECT_EQ(Send(w, c.topMessage), 1) << "down arrow";
        Tap(w, {x, 1 + 4}); // the up arrow
        EXPECT_EQ(Send(w, c.topMessage), 0) << "up arrow";
        // The thumb sits just below the up arrow; dragged to the bottom it shows the last page.
        Down(w, {x, 1 + 13 + 2});
        Idle();
        hh::InjectStylus(hh::StylusKind::Move, ScreenPoint(w, {x, client.bottom + 40}));
        Idle();
        Up(w, {x, client.bottom + 40});
        Idle();
        LRESULT top = Send(w, c.topMessage);
        EXPECT_GT(top, 20) << "dragged thumb";
        Tap(w, {x, client.bottom - 1 - 4});
        EXPECT_EQ(Send(w, c.topMessage), top) << "already at the end";
        ui_->Run([&] { DestroyWindow(w); });
    }
}

} // namespace
