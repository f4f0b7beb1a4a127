// The edit control: single-line and multi-line text with a selection, a caret, typing, the
// clipboard, a length limit, read-only, password and numbers-only kinds. The control keeps
// its text itself and mirrors it into the window text, so GetWindowTextW reads it from any
// thread. Every change of the text, typed or set by code, sends EN_UPDATE and EN_CHANGE.
#include "platform/kernel/Kernel.h"
#include "platform/user/ControlsInternal.h"
#include "platform/user/MessageBox.h"

#include <algorithm>
#include <cstring>

namespace hh::user {
namespace {

// The limit of a new edit control, and the limits EM_LIMITTEXT can set.
constexpr int kDefaultLimit = 30000;
constexpr int kLargestSingleLineLimit = 0x7FFE;
constexpr int kLargestMultiLineLimit = 0xFFFF;
constexpr int kLargestLimit = 0x7FFFFFFE;
constexpr int kMargin = 2;

struct Line {
    int start = 0;
    int length = 0; // without the line break
};

struct EditState : ControlState {
    std::u16string text;
    int anchor = 0;
    int caret = 0;
    int limit = kDefaultLimit;
    WCHAR passwordChar = 0;
    int firstLine = 0;
    int scrollX = 0; // pixels
    bool focused = false;
    bool modified = false;
    bool tracking = false;
    bool initialised = false;
    VerticalBarDrag drag;
    // A multi-line edit with WS_VSCROLL shows its bar while its lines do not all fit; the
    // line split decides it.
    mutable bool barShown = false;

    int SelStart() const { return std::min(anchor, caret); }
    int SelEnd() const { return std::max(anchor, caret); }
    int Length() const { return static_cast<int>(text.size()); }
};

// A measuring context with the control's font, independent of the screen.
class Measure {
public:
    explicit Measure(HWND window) : m_dc(CreateCompatibleDC(nullptr)) {
        m_old = SelectObject(m_dc, ControlFont(window));
        m_lineHeight = LineHeight(m_dc);
    }
    ~Measure() {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;
    int Width(const char16_t* text, int length) const {
        if (length <= 0)
            return 0;
        SIZE size{};
        GetTextExtentPoint32W(m_dc, text, length, &size);
        return size.cx;
    }
    // How many characters fit in maxWidth, and the extent after each of them.
    int Fit(const char16_t* text, int length, int maxWidth, std::vector<int>* extents) const {
        if (length <= 0)
            return 0;
        int fit = 0;
        std::vector<int> local(static_cast<size_t>(length));
        SIZE size{};
        GetTextExtentExPointW(m_dc, text, length, maxWidth, &fit, local.data(), &size);
        if (extents)
            *extents = std::move(local);
        return fit;
    }
    int lineHeight() const { return std::max(1, m_lineHeight); }
    HDC dc() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
    int m_lineHeight = 0;
};

bool IsMultiLine(HWND window) {
    return (StyleOf(window) & ES_MULTILINE) != 0;
}

bool IsReadOnly(HWND window) {
    return (StyleOf(window) & ES_READONLY) != 0;
}

bool HasBarStyle(HWND window) {
    return IsMultiLine(window) && (StyleOf(window) & WS_VSCROLL);
}

// A multi-line edit with WS_VSCROLL draws its scroll bar along its right edge while its lines
// do not all fit.
bool HasBar(HWND window) {
    auto* state = StateOf<EditState>(window);
    return HasBarStyle(window) && state && state->barShown;
}

// The area the text is drawn in: inside the border, the scroll bar and the margins.
RECT TextArea(HWND window) {
    RECT r = InsideBorder(window);
    if (HasBar(window))
        r.right -= kScrollBarWidth;
    r.left += kMargin;
    r.right -= kMargin;
    if (IsMultiLine(window))
        r.top += 1;
    return r;
}

std::u16string DisplayText(const EditState& state) {
    if (state.passwordChar)
        return std::u16string(state.text.size(), state.passwordChar);
    return state.text;
}

// Splits the text into lines: at line breaks, and for a multi-line edit without horizontal
// scrolling also where a line no longer fits (after the last space that fits, else after the
// last character that fits).
std::vector<Line> SplitLines(HWND window, const EditState& state, const Measure& measure) {
    std::vector<Line> lines;
    std::u16string shown = DisplayText(state);
    int length = state.Length();
    if (!IsMultiLine(window)) {
        lines.push_back({0, length});
        return lines;
    }
    bool wrap = !(StyleOf(window) & ES_AUTOHSCROLL);
    RECT area = TextArea(window);
    int width = std::max<LONG>(1, area.right - area.left);
    int start = 0;
    while (true) {
        int end = start;
        while (end < length && shown[end] != u'\r' && shown[end] != u'\n')
            ++end;
        int lineStart = start;
        while (wrap && end - lineStart > 0) {
            int fit = measure.Fit(shown.data() + lineStart, end - lineStart, width, nullptr);
            if (fit >= end - lineStart)
                break;
            int breakAt = -1;
            for (int i = lineStart + fit; i > lineStart; --i) {
                if (shown[i - 1] == u' ') {
                    breakAt = i;
                    break;
                }
            }
            if (breakAt < 0)
                breakAt = lineStart + std::max(fit, 1);
            lines.push_back({lineStart, breakAt - lineStart});
            lineStart = breakAt;
        }
        lines.push_back({lineStart, end - lineStart});
        if (end >= length)
            break;
        // A line ends with CR LF, a lone CR or a lone LF.
        start = end + 1;
        if (shown[end] == u'\r' && start < length && shown[start] == u'\n')
            ++start;
    }
    return lines;
}

int VisibleLines(HWND window, const Measure& measure) {
    RECT area = TextArea(window);
    return std::max<int>(1, (area.bottom - area.top) / measure.lineHeight());
}

// The lines, with the scroll bar shown (and the lines split again beside it) when they do
// not all fit.
std::vector<Line> Lines(HWND window, const EditState& state, const Measure& measure) {
    state.barShown = false;
    std::vector<Line> lines = SplitLines(window, state, measure);
    if (!HasBarStyle(window) || static_cast<int>(lines.size()) <= VisibleLines(window, measure))
        return lines;
    state.barShown = true;
    return SplitLines(window, state, measure);
}

int LineOf(const std::vector<Line>& lines, int index) {
    for (size_t i = lines.size(); i-- > 0;) {
        if (index >= lines[i].start)
            return static_cast<int>(i);
    }
    return 0;
}

// How far a line starts from the left of the text area: centred and right-aligned edits
// move a line that is narrower than the area.
int AlignOffset(HWND window, const std::u16string& shown, const Measure& measure, const Line& l) {
    DWORD align = StyleOf(window) & (ES_CENTER | ES_RIGHT);
    if (align == ES_LEFT)
        return 0;
    RECT area = TextArea(window);
    int room =
        static_cast<int>(area.right - area.left) - measure.Width(shown.data() + l.start, l.length);
    if (room <= 0)
        return 0;
    return align == ES_CENTER ? room / 2 : room - 1;
}

// Where a character position is drawn, in client coordinates (the top of its line).
POINT PositionOf(HWND window, const EditState& state, const Measure& measure,
                 const std::vector<Line>& lines, int index) {
    RECT area = TextArea(window);
    std::u16string shown = DisplayText(state);
    int line = LineOf(lines, index);
    const Line& l = lines[static_cast<size_t>(line)];
    int x = measure.Width(shown.data() + l.start, std::min(index, l.start + l.length) - l.start);
    int y = IsMultiLine(window) ? (line - state.firstLine) * measure.lineHeight()
                                : (area.bottom - area.top - measure.lineHeight()) / 2;
    return POINT{area.left + AlignOffset(window, shown, measure, l) + x - state.scrollX,
                 area.top + y};
}

// The character boundary nearest to a client point.
int HitTest(HWND window, const EditState& state, const Measure& measure,
            const std::vector<Line>& lines, POINT p) {
    RECT area = TextArea(window);
    int line = 0;
    if (IsMultiLine(window)) {
        int row = p.y < area.top ? -1 : (p.y - area.top) / measure.lineHeight();
        line = std::clamp(state.firstLine + row, 0, static_cast<int>(lines.size()) - 1);
    }
    const Line& l = lines[static_cast<size_t>(line)];
    std::u16string shown = DisplayText(state);
    int x = p.x - area.left - AlignOffset(window, shown, measure, l) + state.scrollX;
    if (x <= 0 || l.length == 0)
        return l.start;
    std::vector<int> extents;
    measure.Fit(shown.data() + l.start, l.length, 0x7FFFFFFF, &extents);
    int previous = 0;
    for (int i = 0; i < l.length; ++i) {
        int next = extents[static_cast<size_t>(i)];
        if (x < (previous + next + 1) / 2)
            return l.start + i;
        previous = next;
    }
    return l.start + l.length;
}

void ScrollCaretIntoView(HWND window, EditState& state) {
    Measure measure(window);
    auto lines = Lines(window, state, measure);
    RECT area = TextArea(window);
    int width = std::max<LONG>(1, area.right - area.left);
    if (IsMultiLine(window)) {
        int line = LineOf(lines, state.caret);
        int visible = VisibleLines(window, measure);
        if (line < state.firstLine)
            state.firstLine = line;
        if (line >= state.firstLine + visible)
            state.firstLine = line - visible + 1;
    }
    std::u16string shown = DisplayText(state);
    const Line& l = lines[static_cast<size_t>(LineOf(lines, state.caret))];
    int caretX = measure.Width(shown.data() + l.start, state.caret - l.start);
    if (caretX < state.scrollX)
        state.scrollX = caretX;
    if (caretX - state.scrollX >= width)
        state.scrollX = caretX - width + 1;
}

void Redraw(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
}

void SyncWindowText(HWND window, const EditState& state) {
    DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(state.text.c_str()));
}

void TextChanged(HWND window, EditState& state) {
    state.modified = true;
    SyncWindowText(window, state);
    Redraw(window);
    NotifyParent(window, EN_UPDATE);
    NotifyParent(window, EN_CHANGE);
}

// Keeps what a single-line edit may hold: the text up to its first line break.
std::u16string Acceptable(HWND window, std::u16string text) {
    if (IsMultiLine(window))
        return text;
    size_t cut = text.find_first_of(u"\r\n");
    if (cut != std::u16string::npos)
        text.resize(cut);
    return text;
}

// Replaces the selection with text, within the limit; false when nothing changed.
// Characters past the limit are dropped and the parent hears EN_MAXTEXT.
bool ReplaceSelection(HWND window, EditState& state, std::u16string text) {
    int room = state.limit - (state.Length() - (state.SelEnd() - state.SelStart()));
    if (room < static_cast<int>(text.size())) {
        text.resize(static_cast<size_t>(std::max(room, 0)));
        // Do not split a line break.
        if (!text.empty() && text.back() == u'\r')
            text.pop_back();
        NotifyParent(window, EN_MAXTEXT);
    }
    if (text.empty() && state.SelStart() == state.SelEnd())
        return false;
    int start = state.SelStart();
    state.text.replace(static_cast<size_t>(start), static_cast<size_t>(state.SelEnd() - start),
                       text);
    state.anchor = state.caret = start + static_cast<int>(text.size());
    ScrollCaretIntoView(window, state);
    TextChanged(window, state);
    return true;
}

// A single-line edit without horizontal scrolling refuses typing that no longer fits.
bool FitsWithoutScrolling(HWND window, const EditState& state, const std::u16string& text) {
    if (IsMultiLine(window) || (StyleOf(window) & ES_AUTOHSCROLL))
        return true;
    EditState trial;
    trial.text = state.text;
    trial.text.replace(static_cast<size_t>(state.SelStart()),
                       static_cast<size_t>(state.SelEnd() - state.SelStart()), text);
    trial.passwordChar = state.passwordChar;
    Measure measure(window);
    RECT area = TextArea(window);
    std::u16string shown = DisplayText(trial);
    return measure.Width(shown.data(), static_cast<int>(shown.size())) < area.right - area.left;
}

void DeleteSelectionOrChar(HWND window, EditState& state, bool backwards) {
    if (state.anchor == state.caret) {
        if (backwards && state.caret > 0) {
            state.anchor = state.caret - 1;
            if (state.anchor > 0 && state.text[state.anchor] == u'\n' &&
                state.text[state.anchor - 1] == u'\r')
                --state.anchor;
        }
        if (!backwards && state.caret < state.Length()) {
            state.anchor = state.caret + 1;
            if (state.text[state.caret] == u'\r' && state.anchor < state.Length() &&
                state.text[state.anchor] == u'\n')
                ++state.anchor;
        }
    }
    ReplaceSelection(window, state, u"");
}

std::u16string SelectedText(const EditState& state) {
    return state.text.substr(static_cast<size_t>(state.SelStart()),
                             static_cast<size_t>(state.SelEnd() - state.SelStart()));
}

void Copy(HWND window, const EditState& state) {
    // A password is never handed out.
    if (state.passwordChar || state.anchor == state.caret)
        return;
    std::u16string text = SelectedText(state);
    size_t bytes = (text.size() + 1) * sizeof(char16_t);
    HLOCAL memory = LocalAlloc(LMEM_MOVEABLE, bytes);
    if (!memory)
        return;
    std::memcpy(LocalLock(memory), text.c_str(), bytes);
    LocalUnlock(memory);
    if (!OpenClipboard(window)) {
        LocalFree(memory);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, memory))
        LocalFree(memory);
    CloseClipboard();
}

void Paste(HWND window, EditState& state) {
    if (!OpenClipboard(window))
        return;
    std::u16string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        auto* p = static_cast<const char16_t*>(LocalLock(data));
        size_t max = LocalSize(data) / sizeof(char16_t);
        if (p) {
            size_t n = 0;
            while (n < max && p[n] != 0)
                ++n;
            text.assign(p, n);
        }
        LocalUnlock(data);
    }
    CloseClipboard();
    ReplaceSelection(window, state, Acceptable(window, std::move(text)));
}

void Type(HWND window, EditState& state, WCHAR c) {
    DWORD style = StyleOf(window);
    switch (c) {
    case 0x03: // Ctrl+C
        Copy(window, state);
        return;
    case 0x16: // Ctrl+V
        if (!IsReadOnly(window))
            Paste(window, state);
        return;
    case 0x18: // Ctrl+X
        if (!IsReadOnly(window) && !state.passwordChar) {
            Copy(window, state);
            ReplaceSelection(window, state, u"");
        }
        return;
    default:
        break;
    }
    if (IsReadOnly(window)) {
        MessageBeep(0);
        return;
    }
    if (c == VK_BACK) {
        DeleteSelectionOrChar(window, state, true);
        return;
    }
    std::u16string text(1, c);
    if (c == u'\r' || c == u'\n') {
        if (!IsMultiLine(window))
            return;
        text = u"\r\n";
    } else if (c == u'\t') {
        if (!IsMultiLine(window))
            return;
    } else if (c < 0x20) {
        return;
    } else if ((style & ES_NUMBER) && (c < u'0' || c > u'9')) {
        MessageBeep(0);
        return;
    }
    if ((style & ES_UPPERCASE) && c >= u'a' && c <= u'z')
        text[0] = static_cast<WCHAR>(c - u'a' + u'A');
    if ((style & ES_LOWERCASE) && c >= u'A' && c <= u'Z')
        text[0] = static_cast<WCHAR>(c - u'A' + u'a');
    if (state.Length() - (state.SelEnd() - state.SelStart()) + static_cast<int>(text.size()) >
        state.limit) {
        NotifyParent(window, EN_MAXTEXT);
        return;
    }
    if (!FitsWithoutScrolling(window, state, text)) {
        NotifyParent(window, EN_MAXTEXT);
        return;
    }
    ReplaceSelection(window, state, text);
}

void MoveCaret(HWND window, EditState& state, UINT key) {
    Measure measure(window);
    auto lines = Lines(window, state, measure);
    int line = LineOf(lines, state.caret);
    const Line& l = lines[static_cast<size_t>(line)];
    int caret = state.caret;
    switch (key) {
    case VK_LEFT:
        caret = state.anchor != state.caret ? state.SelStart() : std::max(0, caret - 1);
        if (caret > 0 && state.text[caret] == u'\n' && state.text[caret - 1] == u'\r')
            --caret;
        break;
    case VK_RIGHT:
        caret = state.anchor != state.caret ? state.SelEnd() : std::min(state.Length(), caret + 1);
        if (caret < state.Length() && caret > 0 && state.text[caret] == u'\n' &&
            state.text[caret - 1] == u'\r')
            ++caret;
        break;
    case VK_HOME:
        caret = l.start;
        break;
    case VK_END:
        caret = l.start + l.length;
        break;
    case VK_UP:
    case VK_DOWN: {
        int target = line + (key == VK_UP ? -1 : 1);
        if (target < 0 || target >= static_cast<int>(lines.size()))
            break;
        POINT p = PositionOf(window, state, measure, lines, state.caret);
        EditState copy = state;
        copy.firstLine = target;
        RECT area = TextArea(window);
        caret = HitTest(window, copy, measure, lines, POINT{p.x, area.top + 1});
        break;
    }
    default:
        return;
    }
    state.anchor = state.caret = caret;
    ScrollCaretIntoView(window, state);
    Redraw(window);
}

void Paint(HWND window, EditState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc)
        return;
    DWORD style = StyleOf(window);
    RECT client = ClientRect(window);
    bool grey = (style & (ES_READONLY | WS_DISABLED)) != 0;
    HBRUSH brush = ControlColours(window, dc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    COLORREF textColour = (style & WS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : GetTextColor(dc);
    FillRect(dc, &client, brush);
    if (style & WS_BORDER)
        DrawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
    RECT area = TextArea(window);
    Measure measure(window);
    auto lines = Lines(window, state, measure);
    std::u16string shown = DisplayText(state);
    HGDIOBJ oldFont = SelectObject(dc, ControlFont(window));
    // Draw only inside the text area, so scrolled text never covers the border.
    HDC clipped = dc;
    SetBkMode(clipped, TRANSPARENT);
    bool showSelection = state.focused || (style & ES_NOHIDESEL);
    int selStart = showSelection ? state.SelStart() : 0;
    int selEnd = showSelection ? state.SelEnd() : 0;
    int height = measure.lineHeight();
    int first = IsMultiLine(window) ? state.firstLine : 0;
    int visible = IsMultiLine(window) ? VisibleLines(window, measure) : 1;
    for (int i = first; i < static_cast<int>(lines.size()) && i < first + visible; ++i) {
        const Line& l = lines[static_cast<size_t>(i)];
        POINT origin = PositionOf(window, state, measure, lines, l.start);
        int x = origin.x;
        // Three runs: before the selection, the selection, after it.
        int cuts[4] = {l.start, std::clamp(selStart, l.start, l.start + l.length),
                       std::clamp(selEnd, l.start, l.start + l.length), l.start + l.length};
        for (int run = 0; run < 3; ++run) {
            int n = cuts[run + 1] - cuts[run];
            if (n <= 0)
                continue;
            int w = measure.Width(shown.data() + cuts[run], n);
            RECT box{std::max<LONG>(x, area.left), origin.y, std::min<LONG>(x + w, area.right),
                     origin.y + height};
            if (run == 1) {
                FillSolid(clipped, box, GetSysColor(COLOR_HIGHLIGHT));
                SetTextColor(clipped, GetSysColor(COLOR_HIGHLIGHTTEXT));
            } else {
                SetTextColor(clipped, textColour);
            }
            ExtTextOutW(clipped, x, origin.y, ETO_CLIPPED, &area, shown.data() + cuts[run],
                        static_cast<UINT>(n), nullptr);
            x += w;
        }
    }
    if (state.focused && state.anchor == state.caret) {
        POINT caret = PositionOf(window, state, measure, lines, state.caret);
        int line = LineOf(lines, state.caret);
        if (caret.x >= area.left - 1 && caret.x < area.right + 1 &&
            (!IsMultiLine(window) || (line >= first && line < first + visible)))
            FillSolid(dc, RECT{caret.x, caret.y, caret.x + 1, caret.y + height}, textColour);
    }
    if (HasBar(window))
        PaintVerticalBar(dc, VerticalBarArea(InsideBorder(window)), state.firstLine,
                         static_cast<int>(lines.size()), visible);
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

// Shows the lines from `first` on, keeping the last page full.
void ScrollToLine(HWND window, EditState& state, int first) {
    Measure measure(window);
    int count = static_cast<int>(Lines(window, state, measure).size());
    first = std::clamp(first, 0, std::max(0, count - VisibleLines(window, measure)));
    if (first == state.firstLine)
        return;
    state.firstLine = first;
    Redraw(window);
}

// A press on the scroll bar; false when the press is elsewhere.
bool PressBar(HWND window, EditState& state, POINT p) {
    if (!HasBarStyle(window))
        return false;
    // Laying the lines out decides whether the bar shows: the text may have changed since the
    // last paint.
    Measure measure(window);
    int count = static_cast<int>(Lines(window, state, measure).size());
    RECT area = VerticalBarArea(InsideBorder(window));
    if (!HasBar(window) || !Contains(area, p))
        return false;
    ScrollToLine(window, state,
                 PressVerticalBar(area, state.firstLine, count, VisibleLines(window, measure), p,
                                  state.drag));
    if (state.drag.dragging)
        SetCapture(window);
    return true;
}

void DragBar(HWND window, EditState& state, POINT p) {
    Measure measure(window);
    int count = static_cast<int>(Lines(window, state, measure).size());
    ScrollToLine(window, state,
                 DragVerticalBar(VerticalBarArea(InsideBorder(window)), count,
                                 VisibleLines(window, measure), p, state.drag));
}

void SetSelection(HWND window, EditState& state, WPARAM wParam, LPARAM lParam) {
    int start = static_cast<int>(static_cast<INT_PTR>(wParam));
    int end = static_cast<int>(lParam);
    int length = state.Length();
    if (start < 0) {
        // A negative start removes the selection and leaves the caret where it is.
        state.anchor = state.caret;
        Redraw(window);
        return;
    }
    if (end < 0)
        end = length;
    state.anchor = std::min(start, length);
    state.caret = std::min(end, length);
    Redraw(window);
}

LRESULT GetLine(HWND window, EditState& state, int index, LPWSTR buffer) {
    if (!buffer)
        return 0;
    Measure measure(window);
    auto lines = Lines(window, state, measure);
    WORD max = 0;
    std::memcpy(&max, buffer, sizeof(max));
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return 0;
    const Line& l = lines[static_cast<size_t>(index)];
    int n = std::min<int>(l.length, max);
    std::copy_n(state.text.data() + l.start, n, buffer);
    return n;
}

LRESULT LineMessage(HWND window, EditState& state, UINT message, WPARAM wParam) {
    Measure measure(window);
    auto lines = Lines(window, state, measure);
    int count = static_cast<int>(lines.size());
    int arg = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case EM_GETLINECOUNT:
        return count;
    case EM_LINEINDEX: {
        int line = arg < 0 ? LineOf(lines, state.caret) : arg;
        if (line >= count)
            return -1;
        return lines[static_cast<size_t>(line)].start;
    }
    case EM_LINELENGTH: {
        if (arg < 0) {
            // The characters of the selection's lines that are not selected.
            int firstLine = LineOf(lines, state.SelStart());
            int lastLine = LineOf(lines, state.SelEnd());
            const Line& f = lines[static_cast<size_t>(firstLine)];
            const Line& l = lines[static_cast<size_t>(lastLine)];
            if (state.anchor == state.caret)
                return f.length;
            return (state.SelStart() - f.start) + (l.start + l.length - state.SelEnd());
        }
        return lines[static_cast<size_t>(LineOf(lines, std::min(arg, state.Length())))].length;
    }
    case EM_LINEFROMCHAR:
        return LineOf(lines, arg < 0 ? state.SelStart() : std::min(arg, state.Length()));
    case EM_GETFIRSTVISIBLELINE:
        return IsMultiLine(window) ? state.firstLine : 0;
    default:
        return 0;
    }
}

void LineScroll(HWND window, EditState& state, int characters, int lines) {
    Measure measure(window);
    auto all = Lines(window, state, measure);
    int count = static_cast<int>(all.size());
    state.firstLine = std::clamp(state.firstLine + lines, 0, std::max(0, count - 1));
    TEXTMETRICW metrics{};
    GetTextMetricsW(measure.dc(), &metrics);
    state.scrollX =
        std::max(0, state.scrollX + characters * static_cast<int>(metrics.tmAveCharWidth));
    Redraw(window);
}

void Initialise(HWND window, EditState& state) {
    state.initialised = true;
    if (StyleOf(window) & ES_PASSWORD)
        state.passwordChar = u'*';
    state.text = Acceptable(window, WindowText(window));
    SyncWindowText(window, state);
}

} // namespace

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = StateOrCreate<EditState>(window);
    if (!state->initialised)
        Initialise(window, *state);
    LRESULT result = 0;
    if (HandleCommonMessage(window, message, wParam, lParam, &result)) {
        if (message == WM_SETFONT)
            ScrollCaretIntoView(window, *state);
        return result;
    }
    switch (message) {
    case WM_PAINT:
        Paint(window, *state);
        return 0;
    case WM_SETTEXT: {
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        state->text = Acceptable(window, text ? text : u"");
        state->anchor = state->caret = 0;
        state->firstLine = 0;
        state->scrollX = 0;
        TextChanged(window, *state);
        state->modified = false;
        return TRUE;
    }
    case WM_CHAR:
        Type(window, *state, static_cast<WCHAR>(wParam));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_DELETE) {
            if (!IsReadOnly(window))
                DeleteSelectionOrChar(window, *state, false);
            return 0;
        }
        MoveCaret(window, *state, static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        SetFocus(window);
        if (PressBar(window, *state, PointOf(lParam)))
            return 0;
        Measure measure(window);
        auto lines = Lines(window, *state, measure);
        state->anchor = state->caret = HitTest(window, *state, measure, lines, PointOf(lParam));
        state->tracking = true;
        SetCapture(window);
        Redraw(window);
        return 0;
    }
    case WM_MOUSEMOVE: {
        if (state->drag.dragging) {
            DragBar(window, *state, PointOf(lParam));
            return 0;
        }
        if (!state->tracking)
            return 0;
        Measure measure(window);
        auto lines = Lines(window, *state, measure);
        state->caret = HitTest(window, *state, measure, lines, PointOf(lParam));
        ScrollCaretIntoView(window, *state);
        Redraw(window);
        return 0;
    }
    case WM_LBUTTONUP:
        if ((state->tracking || state->drag.dragging) && GetCapture() == window)
            ReleaseCapture();
        state->tracking = false;
        state->drag.dragging = false;
        return 0;
    case WM_CAPTURECHANGED:
        state->tracking = false;
        state->drag.dragging = false;
        return 0;
    case WM_SETFOCUS:
        state->focused = true;
        Redraw(window);
        NotifyParent(window, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        Redraw(window);
        NotifyParent(window, EN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if (IsMultiLine(window) && (StyleOf(window) & ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_CLEAR:
        if (!IsReadOnly(window))
            ReplaceSelection(window, *state, u"");
        return 0;
    case WM_CUT:
        if (!IsReadOnly(window) && !state->passwordChar) {
            Copy(window, *state);
            ReplaceSelection(window, *state, u"");
        }
        return 0;
    case WM_COPY:
        Copy(window, *state);
        return 0;
    case WM_PASTE:
        if (!IsReadOnly(window))
            Paste(window, *state);
        return 0;
    case EM_GETSEL: {
        auto start = static_cast<DWORD>(state->SelStart());
        auto end = static_cast<DWORD>(state->SelEnd());
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = end;
        return MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
    }
    case EM_SETSEL:
        SetSelection(window, *state, wParam, lParam);
        return 0;
    case EM_REPLACESEL: {
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        ReplaceSelection(window, *state, Acceptable(window, text ? text : u""));
        return 0;
    }
    case EM_SCROLLCARET:
        ScrollCaretIntoView(window, *state);
        Redraw(window);
        return TRUE;
    case EM_LINESCROLL:
        if (!IsMultiLine(window))
            return FALSE;
        LineScroll(window, *state, static_cast<int>(static_cast<INT_PTR>(wParam)),
                   static_cast<int>(lParam));
        return TRUE;
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINELENGTH:
    case EM_LINEFROMCHAR:
    case EM_GETFIRSTVISIBLELINE:
        return LineMessage(window, *state, message, wParam);
    case EM_GETLINE:
        return GetLine(window, *state, static_cast<int>(wParam), reinterpret_cast<LPWSTR>(lParam));
    case EM_LIMITTEXT: {
        // Zero asks for the largest limit of the kind; a single-line edit never holds more
        // than 0x7FFE characters from the user.
        auto wanted = static_cast<unsigned long long>(wParam);
        bool multiLine = IsMultiLine(window);
        if (wanted == 0)
            state->limit = multiLine ? kLargestMultiLineLimit : kLargestSingleLineLimit;
        else if (multiLine)
            state->limit = static_cast<int>(std::min<unsigned long long>(wanted, kLargestLimit));
        else
            state->limit =
                static_cast<int>(std::min<unsigned long long>(wanted, kLargestSingleLineLimit));
        return 0;
    }
    case EM_GETLIMITTEXT:
        return state->limit;
    case EM_SETREADONLY: {
        DWORD style = StyleOf(window);
        style = wParam ? (style | ES_READONLY) : (style & ~ES_READONLY);
        SetWindowLongW(window, GWL_STYLE, static_cast<LONG_PTR>(style));
        Redraw(window);
        return TRUE;
    }
    case EM_SETPASSWORDCHAR: {
        state->passwordChar = static_cast<WCHAR>(wParam);
        DWORD style = StyleOf(window);
        style = wParam ? (style | ES_PASSWORD) : (style & ~ES_PASSWORD);
        SetWindowLongW(window, GWL_STYLE, static_cast<LONG_PTR>(style));
        Redraw(window);
        return 0;
    }
    case EM_GETPASSWORDCHAR:
        return state->passwordChar;
    case EM_GETMODIFY:
        return state->modified;
    case EM_SETMODIFY:
        state->modified = wParam != 0;
        return 0;
    case EM_CANUNDO:
    case EM_UNDO:
    case WM_UNDO:
        return FALSE;
    case EM_EMPTYUNDOBUFFER:
        return 0;
    case EM_GETRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = TextArea(window);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace hh::user
