// A parent for list view tests on a device thread: it answers an owner-data list from a table
// of names, refuses widths of hidden columns by widening their left neighbour, and records
// (copies of) what the list tells it.
#pragma once

#include "tests/platform/user/ControlTestSupport.h"

#include "platform/kernel/Clock.h"

#include <mutex>
#include <string>
#include <vector>

namespace testing_lists {

// What the numbers mean depends on the code. For header notifications subItem holds the sender's
// id, for LVN_ODFINDITEMW item holds the row the search starts from, and codes that Answer does
// not unpack leave them at 0.
struct Notice {
    UINT code;
    int item;
    int subItem;
    int width; // header notifications: the width asked for
};

struct ParentRecord {
    // The list's thread fills the record while the test's thread reads it. The mutex is not
    // recursive, so Clear and Of must not be called with it held.
    std::mutex mutex;
    std::vector<std::u16string> names; // owner data: the text of row i is names[i % size]
    std::vector<int> requested;        // rows asked for with LVN_GETDISPINFOW
    std::vector<Notice> notices;
    std::vector<MEASUREITEMSTRUCT> measures;
    std::vector<UINT> drawn;  // rows drawn with WM_DRAWITEM
    UINT rowHeight = 0;       // the answer to WM_MEASUREITEM, 0 for the default
    bool hideColumns = false; // widen the left neighbour of hidden columns 1 and 3 instead
    HWND list = nullptr;

    // Forgets what was recorded but keeps the settings: names, rowHeight, hideColumns and list
    // stay as they are.
    void Clear() {
        std::lock_guard lock(mutex);
        requested.clear();
        notices.clear();
        measures.clear();
        drawn.clear();
    }
    // Returns copies, so a test can walk the result while further notices come in.
    std::vector<Notice> Of(UINT code) {
        std::lock_guard lock(mutex);
        std::vector<Notice> out;
        for (auto& n : notices)
            if (n.code == code)
                out.push_back(n);
        return out;
    }
};

inline ParentRecord& Record() {
    // One record serves the whole process, which is why SetUp has to put the settings back between
    // tests.
    static ParentRecord record;
    return record;
}

// Drawing a row of an owner-drawn list, for tests that draw their own rows.
using RowPainter = void (*)(const DRAWITEMSTRUCT& item);
// Returns a reference so that a test can assign to it. With null, rows are recorded in drawn but
// nothing is painted.
inline RowPainter& Painter() {
    static RowPainter painter = nullptr;
    return painter;
}

// Plays the parent's side of WM_NOTIFY. The result matters to the sender: a found row or -1 for a
// find, 1 to refuse a header change, 0 otherwise.
inline LRESULT Answer(ParentRecord& r, NMHDR* header) {
    switch (header->code) {
    case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        std::u16string text;
        {
            std::lock_guard lock(r.mutex);
            r.requested.push_back(info->item.iItem);
            if (!r.names.empty())
                text = r.names[static_cast<size_t>(info->item.iItem) % r.names.size()];
        }
        // Subitems get a made-up text of one digit, such as c2 for column 2, so this suits columns
        // up to 9.
        if (info->item.iSubItem > 0)
            text = u"c" + std::u16string(1, static_cast<char16_t>(u'0' + info->item.iSubItem));
        if ((info->item.mask & LVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0) {
            // cchTextMax counts the closing zero: a buffer of 6 takes at most 5 characters.
            size_t n = std::min(text.size(), static_cast<size_t>(info->item.cchTextMax - 1));
            std::copy_n(text.begin(), n, info->item.pszText);
            info->item.pszText[n] = 0;
        }
        if (info->item.mask & LVIF_IMAGE)
            info->item.iImage = info->item.iItem % 3;
        return 0;
    }
    case LVN_ODFINDITEMW: {
        auto* find = reinterpret_cast<NMLVFINDITEMW*>(header);
        std::lock_guard lock(r.mutex);
        r.notices.push_back({header->code, find->iStart, 0, 0});
        int count = static_cast<int>(r.names.size());
        char16_t c = find->lvfi.psz[0];
        auto lower = [](char16_t x) { return x >= u'A' && x <= u'Z' ? x - u'A' + u'a' : x; };
        // Starts at iStart and wraps round once. With three names and a start of 3 it tries rows
        // 0, 1 and 2. With no names the body does not run, so there is no division by zero and the
        // answer is -1.
        for (int n = 0; n < count; ++n) {
            int i = (find->iStart + n) % count;
            if (!r.names[static_cast<size_t>(i)].empty() &&
                lower(r.names[static_cast<size_t>(i)][0]) == lower(c))
                return i;
        }
        return -1;
    }
    case HDN_ITEMCHANGINGW:
    case HDN_ITEMCHANGEDW:
    case HDN_ENDTRACKW:
    case HDN_BEGINTRACKW: {
        auto* notice = reinterpret_cast<NMHEADERW*>(header);
        // A width of -1 stands for a notification that carries none.
        int width = notice->pitem && (notice->pitem->mask & HDI_WIDTH) ? notice->pitem->cxy : -1;
        bool hidden = notice->iItem == 1 || notice->iItem == 3;
        {
            // The lock ends with this block because setting a width below makes the list send
            // further header notifications, which come back into Answer on the same thread and
            // lock again.
            std::lock_guard lock(r.mutex);
            r.notices.push_back(
                {header->code, notice->iItem, static_cast<int>(header->idFrom), width});
        }
        // Id 0 marks the header inside the list view. If column 0 is 105 wide and hidden column 1
        // is asked to become 7, column 0 is set to 112 and the 1 returned refuses the change to
        // column 1. The nested change of column 0 is not for a hidden column, so it goes through.
        if (header->code == HDN_ITEMCHANGINGW && r.hideColumns && hidden && header->idFrom == 0) {
            int left = static_cast<int>(SendMessageW(r.list, LVM_GETCOLUMNWIDTH,
                                                     static_cast<WPARAM>(notice->iItem - 1), 0));
            SendMessageW(r.list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(notice->iItem - 1),
                         MAKELPARAM(left + width, 0));
            return 1;
        }
        return 0;
    }
    default: {
        auto* item = reinterpret_cast<NMITEMACTIVATE*>(header);
        // These codes come with a structure that has iItem and iSubItem right after the header.
        // Others may be a bare NMHDR, where reading those fields would run past its end.
        bool withItem = header->code == NM_CLICK || header->code == NM_DBLCLK ||
                        header->code == LVN_COLUMNCLICK || header->code == LVN_ITEMCHANGED;
        std::lock_guard lock(r.mutex);
        r.notices.push_back(
            {header->code, withItem ? item->iItem : 0, withItem ? item->iSubItem : 0, 0});
        return 0;
    }
    }
}

inline LRESULT CALLBACK ListParentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    ParentRecord& r = Record();
    switch (m) {
    case WM_NOTIFY:
        return Answer(r, reinterpret_cast<NMHDR*>(lp));
    case WM_MEASUREITEM: {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        std::lock_guard lock(r.mutex);
        // Copied before the height is changed, so the record keeps what the list proposed.
        r.measures.push_back(*measure);
        if (r.rowHeight)
            measure->itemHeight = r.rowHeight;
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        {
            std::lock_guard lock(r.mutex);
            r.drawn.push_back(item->itemID);
        }
        if (Painter())
            Painter()(*item);
        return TRUE;
    }
    default:
        return DefWindowProcW(w, m, wp, lp);
    }
}

// A list view on the test's device thread, under a parent of ListParentProc, with the device
// clock manual so that a tap is never taken for a held one.
class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        hh::DeviceClock::Reset(hh::ClockMode::Manual, 0, 0);
        Record().Clear();
        {
            // Clear has already taken and released the mutex; it is taken again here for the
            // settings.
            std::lock_guard lock(Record().mutex);
            Record().names.clear();
            Record().rowHeight = 0;
            Record().hideColumns = false;
        }
        Painter() = nullptr;
        ui_ = std::make_unique<testing_user::UiThread>();
        // Windows belong to the thread that creates them, so the parent is made on the device
        // thread and its messages are handled there. As a borderless popup at 0, 0 its client
        // coordinates equal screen coordinates.
        parent_ = ui_->Get([] {
            testing_user::EnsureClass(u"ListParent", ListParentProc);
            return CreateWindowExW(WS_EX_TOPMOST, u"ListParent", u"", WS_POPUP | WS_VISIBLE, 0, 0,
                                   240, 320, nullptr, nullptr, nullptr, nullptr);
        });
    }
    void TearDown() override {
        // DestroyWindow works only on the thread that made the window, so it has to run before
        // that thread is ended. The list goes with its parent.
        ui_->Run([this] { DestroyWindow(parent_); });
        ui_.reset();
        hh::DeviceClock::Reset(hh::ClockMode::Real, 0, 0);
    }
    // The id comes back to the parent as CtlID when rows are measured. The handle is also put in
    // the record, where Answer finds the list whose columns it widens.
    HWND MakeList(DWORD style, RECT r = {0, 0, 240, 200}, int id = 1016) {
        list_ = ui_->Get([&] {
            return CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | style, r.left,
                                   r.top, r.right - r.left, r.bottom - r.top, parent_,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr,
                                   nullptr);
        });
        Record().list = list_;
        return list_;
    }
    void AddColumn(const char16_t* title, int width, int format = LVCFMT_LEFT) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.pszText = const_cast<LPWSTR>(title);
        column.cx = width;
        column.fmt = format;
        // The header's item count is the index after the last column, so columns line up in the
        // order of the calls.
        int count = static_cast<int>(SendMessageW(header(), HDM_GETITEMCOUNT, 0, 0));
        SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(count),
                     reinterpret_cast<LPARAM>(&column));
    }
    int AddRow(const char16_t* text, int image = 0) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
        item.pszText = const_cast<LPWSTR>(text);
        item.iImage = image;
        return static_cast<int>(
            SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    void SetText(int row, int column, const char16_t* text) {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = const_cast<LPWSTR>(text);
        SendMessageW(list_, LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
    }
    // Bits outside mask keep their value, so a state of 0 with a mask clears just those bits. Row
    // -1 addresses all rows.
    void SetState(int row, UINT state, UINT mask) {
        LVITEMW item{};
        item.state = state;
        item.stateMask = mask;
        SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
    }
    UINT State(int row, UINT mask = 0xFFFF) {
        return static_cast<UINT>(
            SendMessageW(list_, LVM_GETITEMSTATE, static_cast<WPARAM>(row), mask));
    }
    int Width(int column) {
        return static_cast<int>(
            SendMessageW(list_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    }
    HWND header() { return reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0)); }
    RECT Rect(int row, int code) {
        // LVM_GETITEMRECT takes the wanted part of the row in the left field and overwrites it
        // with the result.
        RECT r{code, 0, 0, 0};
        SendMessageW(list_, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&r));
        return r;
    }
    POINT Screen(HWND w, POINT p) {
        ClientToScreen(w, &p);
        return p;
    }
    void Stylus(hh::StylusKind kind, HWND w, POINT p) { hh::InjectStylus(kind, Screen(w, p)); }
    // Waits after the press so that the list has dealt with it before the lift arrives.
    void Tap(HWND w, POINT p) {
        Stylus(hh::StylusKind::Down, w, p);
        Idle();
        Stylus(hh::StylusKind::Up, w, p);
        Idle();
    }
    void Paint() {
        // UpdateWindow paints at once whatever is invalid; without it the paint would wait until
        // the list's queue is empty.
        ui_->Run([this] { UpdateWindow(list_); });
        Idle();
    }
    // A timeout is reported as a failure but returns from this function alone, so the calling test
    // carries on.
    static void Idle() { ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000)); }

    std::unique_ptr<testing_user::UiThread> ui_;
    HWND parent_ = nullptr;
    HWND list_ = nullptr;
};

} // namespace testing_lists
