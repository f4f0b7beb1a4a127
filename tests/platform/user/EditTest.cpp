#include "ControlTestSupport.h"

#include <cstring>

using namespace testing_user;

namespace {

constexpr LONG kBarWidth = 13; // the bar a control draws inside its frame

struct Step {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

LPARAM Str(const char16_t* s) {
    return reinterpret_cast<LPARAM>(s);
}
Step Char(char16_t c) {
    return {WM_CHAR, c, 0};
}
Step Sel(int start, int end) {
    return {EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end)};
}

// One case: an edit of `style` holding "hello" (set with SetWindowText), the clipboard
// holding `clipboard`, then the steps; what the edit holds and shows after them, and what
// its parent heard.
struct EditCase {
    const char* name;
    DWORD style;
    const char16_t* clipboard;
    std::vector<Step> steps;
    std::u16string text;
    int selStart;
    int selEnd;
    int changes; // EN_CHANGE, the one of the first SetWindowText included
    int maxText; // EN_MAXTEXT
    std::u16string shown;
};

const std::vector<EditCase>& Cases() {
    static const std::vector<EditCase> cases = {
        {"zero and minus one select all", 0, nullptr, {Sel(0, -1)}, u"hello", 0, 5, 1, 0, u"hello"},
        {"past the end is clamped", 0, nullptr, {Sel(2, 100)}, u"hello", 2, 5, 1, 0, u"hello"},
        {"both past the end", 0, nullptr, {Sel(70, 90)}, u"hello", 5, 5, 1, 0, u"hello"},
        {"reversed selection reads ordered",
         0,
         nullptr,
         {Sel(4, 1)},
         u"hello",
         1,
         4,
         1,
         0,
         u"hello"},
        {"minus one start deselects",
         0,
         nullptr,
         {Sel(1, 3), Sel(-1, 0)},
         u"hello",
         3,
         3,
         1,
         0,
         u"hello"},
        {"typing replaces the selection",
         0,
         nullptr,
         {Sel(1, 3), Char(u'X')},
         u"hXlo",
         2,
         2,
         2,
         0,
         u"hXlo"},
        {"backspace deletes before the caret",
         0,
         nullptr,
         {Sel(5, 5), Char(VK_BACK)},
         u"hell",
         4,
         4,
         2,
         0,
         u"hell"},
        {"backspace at the start changes nothing",
         0,
         nullptr,
         {Sel(0, 0), Char(VK_BACK)},
         u"hello",
         0,
         0,
         1,
         0,
         u"hello"},
        {"delete key removes after the caret",
         0,
         nullptr,
         {Sel(0, 0), {WM_KEYDOWN, VK_DELETE, 0}},
         u"ello",
         0,
         0,
         2,
         0,
         u"ello"},
        {"paste replaces all",
         0,
         u"abc",
         {Sel(0, -1), {WM_PASTE, 0, 0}},
         u"abc",
         3,
         3,
         2,
         0,
         u"abc"},
        {"single-line paste stops at a line break",
         0,
         u"one\r\ntwo",
         {Sel(0, -1), {WM_PASTE, 0, 0}},
         u"one",
         3,
         3,
         2,
         0,
         u"one"},
        {"multi-line paste keeps the lines",
         ES_MULTILINE,
         u"one\r\ntwo",
         {Sel(0, -1), {WM_CLEAR, 0, 0}, {WM_PASTE, 0, 0}},
         u"one\r\ntwo",
         8,
         8,
         3,
         0,
         u"one\r\ntwo"},
        {"clear deletes the selection",
         0,
         nullptr,
         {Sel(1, 4), {WM_CLEAR, 0, 0}},
         u"ho",
         1,
         1,
         2,
         0,
         u"ho"},
        {"cut then paste moves text",
         0,
         nullptr,
         {Sel(0, 2), {WM_CUT, 0, 0}, Sel(3, 3), {WM_PASTE, 0, 0}},
         u"llohe",
         5,
         5,
         3,
         0,
         u"llohe"},
        {"copy leaves the text",
         0,
         nullptr,
         {Sel(1, 3), {WM_COPY, 0, 0}, Sel(5, 5), {WM_PASTE, 0, 0}},
         u"helloel",
         7,
         7,
         2,
         0,
         u"helloel"},
        {"limit refuses typing",
         0,
         nullptr,
         {{EM_LIMITTEXT, 5, 0}, Sel(5, 5), Char(u'x')},
         u"hello",
         5,
         5,
         1,
         1,
         u"hello"},
        {"limit allows typing over a selection",
         0,
         nullptr,
         {{EM_LIMITTEXT, 5, 0}, Sel(0, 1), Char(u'j')},
         u"jello",
         1,
         1,
         2,
         0,
         u"jello"},
        {"limit cuts a paste",
         0,
         u"abcdef",
         {{EM_LIMITTEXT, 7, 0}, Sel(5, 5), {WM_PASTE, 0, 0}},
         u"helloab",
         7,
         7,
         2,
         1,
         u"helloab"},
        {"limit does not cut SetWindowText",
         0,
         nullptr,
         {{EM_LIMITTEXT, 3, 0}, {WM_SETTEXT, 0, Str(u"longer")}},
         u"longer",
         0,
         0,
         2,
         0,
         u"longer"},
        {"SetWindowText sends EN_CHANGE again",
         0,
         nullptr,
         {{WM_SETTEXT, 0, Str(u"new")}},
         u"new",
         0,
         0,
         2,
         0,
         u"new"},
        {"replace selection inserts at the caret",
         0,
         nullptr,
         {Sel(5, 5), {EM_REPLACESEL, 0, Str(u" world")}},
         u"hello world",
         11,
         11,
         2,
         0,
         u"hello world"},
        {"read-only refuses typing, paste and clear",
         ES_READONLY,
         u"zz",
         {Sel(0, -1), Char(u'x'), {WM_PASTE, 0, 0}, {WM_CLEAR, 0, 0}, {WM_CUT, 0, 0}},
         u"hello",
         0,
         5,
         1,
         0,
         u"hello"},
        {"read-only set by message",
         0,
         nullptr,
         {{EM_SETREADONLY, 1, 0}, Char(u'x')},
         u"hello",
         0,
         0,
         1,
         0,
         u"hello"},
        {"numbers only refuses letters",
         ES_NUMBER,
         nullptr,
         {Sel(5, 5), Char(u'a'), Char(u'5')},
         u"hello5",
         6,
         6,
         2,
         0,
         u"hello5"},
        {"password shows stars",
         ES_PASSWORD,
         nullptr,
         {Sel(5, 5), Char(u'!')},
         u"hello!",
         6,
         6,
         2,
         0,
         u"******"},
        {"password is never copied",
         ES_PASSWORD,
         u"clip",
         {Sel(0, -1), {WM_COPY, 0, 0}, Sel(0, 0), {WM_PASTE, 0, 0}},
         u"cliphello",
         4,
         4,
         2,
         0,
         u"*********"},
        {"password character can change",
         ES_PASSWORD,
         nullptr,
         {{EM_SETPASSWORDCHAR, u'#', 0}},
         u"hello",
         0,
         0,
         1,
         0,
         u"#####"},
        {"single-line ignores Enter",
         0,
         nullptr,
         {Sel(5, 5), Char(u'\r')},
         u"hello",
         5,
         5,
         1,
         0,
         u"hello"},
        {"multi-line Enter breaks the line",
         ES_MULTILINE | ES_WANTRETURN,
         nullptr,
         {Sel(2, 2), Char(u'\r')},
         u"he\r\nllo",
         4,
         4,
         2,
         0,
         u"he\r\nllo"},
        {"multi-line backspace joins lines",
         ES_MULTILINE,
         nullptr,
         {{WM_SETTEXT, 0, Str(u"ab\r\ncd")}, Sel(4, 4), Char(VK_BACK)},
         u"abcd",
         2,
         2,
         3,
         0,
         u"abcd"},
        {"upper case",
         ES_UPPERCASE,
         nullptr,
         {Sel(0, 0), Char(u'q')},
         u"Qhello",
         1,
         1,
         2,
         0,
         u"Qhello"},
    };
    return cases;
}

class EditTest : public ControlTest {
protected:
    static void SetClipboard(const char16_t* text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        if (text) {
            size_t bytes = (std::char_traits<char16_t>::length(text) + 1) * sizeof(char16_t);
            HLOCAL h = LocalAlloc(LMEM_MOVEABLE, bytes);
            std::memcpy(LocalLock(h), text, bytes);
            LocalUnlock(h);
            SetClipboardData(CF_UNICODETEXT, h);
        }
        CloseClipboard();
    }
    int Count(WORD code) {
        int n = 0;
        for (auto& c : Commands())
            n += c.code == code;
        return n;
    }
    // Pixel-compares two windows' client areas as drawn on the screen.
    static bool SamePixels(HWND a, HWND b) {
        RECT r{};
        GetClientRect(a, &r);
        HDC da = GetDC(a);
        HDC db = GetDC(b);
        bool same = true;
        for (int y = 0; y < r.bottom && same; ++y)
            for (int x = 0; x < r.right && same; ++x)
                same = GetPixel(da, x, y) == GetPixel(db, x, y);
        ReleaseDC(a, da);
        ReleaseDC(b, db);
        return same;
    }
};

TEST_F(EditTest, CasesOfSelectionClipboardLimitReadOnlyNumbersAndPassword) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        SetClipboard(c.clipboard);
        Log().Clear();
        DWORD lines = (c.style & ES_MULTILINE) ? 0 : ES_AUTOHSCROLL;
        HWND edit = Make(WC_EDIT, u"", WS_BORDER | lines | c.style, 5, {10, 10, 130, 50});
        SetWindowTextW(edit, u"hello");
        for (const auto& s : c.steps)
            Send(edit, s.message, s.wParam, s.lParam);
        EXPECT_EQ(Text(edit), c.text);
        DWORD start = 99, end = 99;
        Send(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, static_cast<DWORD>(c.selStart));
        EXPECT_EQ(end, static_cast<DWORD>(c.selEnd));
        EXPECT_EQ(Send(edit, EM_GETSEL), MAKELONG(c.selStart, c.selEnd));
        EXPECT_EQ(Count(EN_CHANGE), c.changes);
        EXPECT_EQ(Count(EN_UPDATE), c.changes);
        EXPECT_EQ(Count(EN_MAXTEXT), c.maxText);

        // What the edit shows is what a plain edit holding the shown text draws.
        DWORD plainStyle = (static_cast<DWORD>(GetWindowLongW(edit, GWL_STYLE)) &
                            ~(ES_PASSWORD | ES_NUMBER | ES_UPPERCASE)) &
                           0xFFFF;
        HWND plain = Make(WC_EDIT, u"", WS_BORDER | plainStyle, 6, {10, 60, 130, 100});
        SetWindowTextW(plain, c.shown.c_str());
        UpdateWindow(edit);
        UpdateWindow(plain);
        Idle();
        EXPECT_TRUE(SamePixels(edit, plain)) << "the edit does not show the expected text";
        ui_->Run([&] {
            DestroyWindow(edit);
            DestroyWindow(plain);
        });
    }
}

DWORD StyleOfWindow(HWND w) {
    return static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE));
}

TEST_F(EditTest, TypedTextAppearsAndFocusIsNotified) {
    HWND edit = Make(WC_EDIT, u"", WS_BORDER | ES_AUTOHSCROLL, 5, {10, 10, 130, 30});
    HWND empty = Make(WC_EDIT, u"", WS_BORDER | ES_AUTOHSCROLL, 6, {10, 40, 130, 60});
    Tap(edit, {5, 5});
    EXPECT_EQ(GetFocus(), edit);
    hh::InjectKey('A', u'a');
    hh::InjectKey('B', u'b');
    Idle();
    EXPECT_EQ(Text(edit), u"ab");
    ui_->Run([&] { SetFocus(empty); });
    Idle();
    auto commands = Commands();
    std::vector<int> codes;
    for (auto& c : commands)
        if (c.id == 5)
            codes.push_back(c.code);
    EXPECT_EQ(codes, (std::vector<int>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE,
                                       EN_KILLFOCUS}));
    EXPECT_FALSE(SamePixels(edit, empty)) << "typed text is drawn";
    (void)StyleOfWindow;
}

TEST_F(EditTest, MultiLineLinesScrollingAndLineQueries) {
    HWND edit = Make(WC_EDIT, u"", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 5,
                     {10, 10, 130, 50});
    SetWindowTextW(edit, u"first\r\nsecond\r\n\r\nfourth line\r\nfifth\r\nsixth");
    EXPECT_EQ(Send(edit, EM_GETLINECOUNT), 6);
    EXPECT_EQ(Send(edit, EM_LINEINDEX, 1), 7);
    EXPECT_EQ(Send(edit, EM_LINEINDEX, 2), 15);
    EXPECT_EQ(Send(edit, EM_LINEINDEX, 9), -1);
    EXPECT_EQ(Send(edit, EM_LINELENGTH, 8), 6) << "the length of the line holding index 8";
    EXPECT_EQ(Send(edit, EM_LINELENGTH, 15), 0);
    EXPECT_EQ(Send(edit, EM_LINEFROMCHAR, 20), 3);
    WCHAR buffer[16] = {};
    buffer[0] = 6;
    EXPECT_EQ(Send(edit, EM_GETLINE, 3, reinterpret_cast<LPARAM>(buffer)), 6);
    EXPECT_EQ(std::u16string(buffer, 6), u"fourth");

    EXPECT_EQ(Send(edit, EM_GETFIRSTVISIBLELINE), 0);
    Send(edit, EM_SETSEL, 100, 100);
    Send(edit, EM_SCROLLCARET);
    EXPECT_GT(Send(edit, EM_GETFIRSTVISIBLELINE), 2) << "the caret on the last line is shown";
    Send(edit, EM_LINESCROLL, 0, -10);
    EXPECT_EQ(Send(edit, EM_GETFIRSTVISIBLELINE), 0);
    Send(edit, EM_LINESCROLL, 0, 2);
    EXPECT_EQ(Send(edit, EM_GETFIRSTVISIBLELINE), 2);
    EXPECT_EQ(Send(edit, EM_GETLIMITTEXT), 30000);
    Send(edit, EM_LIMITTEXT, 0);
    EXPECT_EQ(Send(edit, EM_GETLIMITTEXT), 0xFFFF);
    Send(edit, EM_LIMITTEXT, static_cast<WPARAM>(-1));
    EXPECT_EQ(Send(edit, EM_GETLIMITTEXT), 0x7FFFFFFE);
    HWND single = Make(WC_EDIT, u"", ES_AUTOHSCROLL, 6, {10, 60, 130, 80});
    Send(single, EM_LIMITTEXT, 0);
    EXPECT_EQ(Send(single, EM_GETLIMITTEXT), 0x7FFE);
    Send(single, EM_LIMITTEXT, 100000);
    EXPECT_EQ(Send(single, EM_GETLIMITTEXT), 0x7FFE);
}

TEST_F(EditTest, MultiLineWithoutHorizontalScrollWrapsWords) {
    HWND edit = Make(WC_EDIT, u"", ES_MULTILINE, 5, {10, 10, 70, 150});
    SetWindowTextW(edit, u"one two three four five six seven");
    LRESULT lines = Send(edit, EM_GETLINECOUNT);
    EXPECT_GT(lines, 2);
    // Every line but the last starts after a space: words are not cut.
    for (int i = 1; i < lines; ++i) {
        auto index = Send(edit, EM_LINEINDEX, i);
        EXPECT_EQ(Text(edit)[static_cast<size_t>(index - 1)], u' ') << "line " << i;
    }
}

TEST_F(EditTest, AlignedEditsDrawTheirTextCentredOrRight) {
    auto firstInk = [](HWND w) {
        HDC dc = GetDC(w);
        RECT r{};
        GetClientRect(w, &r);
        COLORREF background = GetPixel(dc, 1, 1);
        int first = -1;
        for (int x = 0; x < r.right && first < 0; ++x)
            for (int y = 0; y < r.bottom; ++y)
                if (GetPixel(dc, x, y) != background) {
                    first = x;
                    break;
                }
        ReleaseDC(w, dc);
        return first;
    };
    HWND left = Make(WC_EDIT, u"abc", ES_LEFT, 1, {10, 10, 130, 30});
    HWND centre = Make(WC_EDIT, u"abc", ES_CENTER, 2, {10, 40, 130, 60});
    HWND right = Make(WC_EDIT, u"abc", ES_RIGHT, 3, {10, 70, 130, 90});
    UpdateWindow(parent_);
    Idle();
    int l = firstInk(left), c = firstInk(centre), r = firstInk(right);
    EXPECT_LT(l, 6);
    EXPECT_GT(c, 40);
    EXPECT_LT(c, 60);
    EXPECT_GT(r, 90);
    // A tap right of the centred text puts the caret at its end.
    Tap(centre, {100, 10});
    EXPECT_EQ(Send(centre, EM_GETSEL), MAKELONG(3, 3));
}

TEST_F(EditTest, TapPlacesTheCaretAndADragSelects) {
    HWND edit = Make(WC_EDIT, u"", WS_BORDER | ES_AUTOHSCROLL, 5, {10, 10, 200, 30});
    SetWindowTextW(edit, u"abcdefgh");
    Tap(edit, {1, 5});
    EXPECT_EQ(Send(edit, EM_GETSEL), MAKELONG(0, 0));
    Down(edit, {1, 5});
    Idle();
    hh::InjectStylus(hh::StylusKind::Move, ScreenPoint(edit, {180, 5}));
    Up(edit, {180, 5});
    Idle();
    EXPECT_EQ(Send(edit, EM_GETSEL), MAKELONG(0, 8));
}

TEST_F(EditTest, AMultiLineEditWithAScrollBarScrollsAtItsArrowsAndBesideItsThumb) {
    HWND edit = Make(WC_EDIT, u"", WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 5,
                     {10, 10, 130, 80});
    std::u16string text;
    for (int i = 0; i < 30; ++i)
        text += u"line\r\n";
    SetWindowTextW(edit, text.c_str());
    RECT client{};
    GetClientRect(edit, &client);
    const LONG barX = client.right - 1 - kBarWidth / 2;
    Tap(edit, {barX, client.bottom - 3}); // the down arrow
    EXPECT_EQ(Send(edit, EM_GETFIRSTVISIBLELINE), 1);
    Tap(edit, {barX, client.bottom - kBarWidth - 3}); // below the thumb: a page
    LRESULT paged = Send(edit, EM_GETFIRSTVISIBLELINE);
    EXPECT_GT(paged, 2);
    Tap(edit, {barX, 3}); // the up arrow
    EXPECT_EQ(Send(edit, EM_GETFIRSTVISIBLELINE), paged - 1);
    // The text keeps clear of the bar: a tap beside it places the caret, scrolling nothing.
    Tap(edit, {5, 5});
    EXPECT_EQ(Send(edit, EM_GETFIRSTVISIBLELINE), paged - 1);
}

TEST_F(EditTest, APressOnTheBarCountsBeforeTheNewTextIsPainted) {
    HWND edit = Make(WC_EDIT, u"", WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 5,
                     {10, 10, 130, 80});
    std::u16string text;
    for (int i = 0; i < 30; ++i)
        text += u"line\r\n";
    RECT client{};
    GetClientRect(edit, &client);
    const LPARAM downArrow = MAKELPARAM(client.right - 1 - kBarWidth / 2, client.bottom - 3);
    // Text and press on the control's own thread, with no paint between them.
    ui_->Run([&] {
        SetWindowTextW(edit, text.c_str());
        SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, downArrow);
        SendMessageW(edit, WM_LBUTTONUP, 0, downArrow);
    });
    EXPECT_EQ(Send(edit, EM_GETFIRSTVISIBLELINE), 1);
}

} // namespace
