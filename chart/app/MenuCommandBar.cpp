#include "chart/app/MenuCommandBar.h"

#include <algorithm>

namespace {

constexpr int kMenuPopups = 4;
constexpr UINT kFirstMenuButton = 0xF000; // the bar's menu buttons, one per popup
constexpr int kCaptionLimit = 256;
// An item is its text plus the room of the check mark and the icon; without an icon it is
// that much narrower and its text starts that much further left.
constexpr int kItemExtra = 43;
constexpr int kNoIconNarrower = 23;
constexpr int kNoIconIndent = -20;
constexpr int kIconLeft = 13;
constexpr int kTextLeft = 33;

CString CaptionAt(HMENU menu, int position) {
    WCHAR text[kCaptionLimit] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, kCaptionLimit, MF_BYPOSITION);
    return CString(text);
}

// The number at the front of text, after any spaces, with its sign; 0 when there is none.
int LeadingNumber(const CString& text) {
    int i = 0;
    int n = text.GetLength();
    while (i < n && text[i] == u' ')
        ++i;
    int sign = 1;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        sign = text[i++] == u'-' ? -1 : 1;
    int value = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10 + (text[i] - u'0');
    return sign * value;
}

int TextWidth(HDC dc, const CString& text) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
    return static_cast<int>(size.cx);
}

// The numbering of the records: popup items from the popup's base k, their submenus' items
// from k + n on. The base then moves on past the popup's items and, when it has submenus, by
// the span of records counted from the popup's base (ten records after the Option menu's
// submenus stay unused: 70 records for menu 300).
int SubmenuBase(int base, int items) {
    return base + items;
}
int NextBase(int base, int items, int submenuItems) {
    return base + items + (submenuItems > 0 ? items + submenuItems : 0);
}

UINT StateFlags(HMENU menu, int position) {
    return ::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) &
           (MF_CHECKED | MF_GRAYED | MF_DISABLED);
}

LPCWSTR RecordData(int record) {
    return reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(record));
}

} // namespace

void SplitMenuCaption(const CString& caption, MenuItemRecord& record) {
    CString text = caption.Left(kCaptionLimit);
    if (text.Find(u'#') < 0)
        text += u"#2";
    int mark = text.Find(u'#');
    record.text = text.Left(mark);
    record.icon = LeadingNumber(text.Mid(mark + 1));
}

BEGIN_MESSAGE_MAP(CMenuCommandBar, CCeCommandBar)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

// The drawing of the items (WM_DRAWITEM) is left to the bar's default handling, which hands
// it to the parent.
void CMenuCommandBar::OnMeasureItem(int, LPMEASUREITEMSTRUCT item) {
    const MenuItemRecord* record = Record(item->itemData);
    if (!record)
        return;
    item->itemHeight = kMenuItemHeight;
    item->itemWidth =
        static_cast<UINT>(record->width - (record->icon == kMenuNoIcon ? kNoIconNarrower : 0));
}

const MenuItemRecord* CMenuCommandBar::Record(ULONG_PTR data) const {
    if (data >= static_cast<ULONG_PTR>(m_nItems))
        return nullptr;
    const MenuItemRecord& record = m_items[data];
    return record.kind == kMenuItemKind ? &record : nullptr;
}

void CMenuCommandBar::BuildOwnerDrawMenus(HMENU source, HMENU bar, HDC measure) {
    int k = 0;
    int popups = std::min(::GetMenuItemCount(bar), kMenuPopups);
    for (int i = 0; i < popups; ++i) {
        HMENU target = ::GetSubMenu(bar, i);
        HMENU popup = ::GetSubMenu(source, i);
        if (!target || !popup)
            continue;
        int n = ::GetMenuItemCount(popup);
        if (k + n > kMenuRecordCount)
            break;
        ::DeleteMenu(target, 0, MF_BYPOSITION);
        int w = 0;
        for (int j = 0; j < n; ++j) {
            MenuItemRecord& record = m_items[k + j];
            UINT id = ::GetMenuItemID(popup, j);
            if (id == 0) {
                record.kind = kMenuSeparatorKind;
                continue;
            }
            record.kind = kMenuItemKind;
            SplitMenuCaption(CaptionAt(popup, j), record);
            record.id = static_cast<int>(id);
            w = std::max(w, TextWidth(measure, record.text));
        }
        int running = 0;
        for (int j = 0; j < n; ++j) {
            MenuItemRecord& record = m_items[k + j];
            if (record.kind == kMenuSeparatorKind) {
                ::AppendMenuW(target, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            record.width = w + kItemExtra;
            HMENU sub = ::GetSubMenu(popup, j);
            if (!sub) {
                ::AppendMenuW(target, MF_OWNERDRAW | StateFlags(popup, j),
                              static_cast<UINT_PTR>(record.id), RecordData(k + j));
                continue;
            }
            int first = SubmenuBase(k, n) + running;
            int subWidth = 0;
            int count = ::GetMenuItemCount(sub);
            for (int m = 0; m < count && first + count <= kMenuRecordCount; ++m) {
                UINT id = ::GetMenuItemID(sub, m);
                if (id == 0)
                    continue;
                int index = SubmenuBase(k, n) + running++;
                MenuItemRecord& item = m_items[index];
                item.kind = kMenuItemKind;
                SplitMenuCaption(CaptionAt(sub, m), item);
                item.id = static_cast<int>(id);
                // The item keeps its check and gray marks.
                ::ModifyMenuW(sub, static_cast<UINT>(m),
                              MF_BYPOSITION | MF_OWNERDRAW | StateFlags(sub, m), id,
                              RecordData(index));
                subWidth = std::max(subWidth, TextWidth(measure, item.text));
            }
            for (int index = first; index < SubmenuBase(k, n) + running; ++index)
                m_items[index].width = subWidth + kItemExtra;
            ::AppendMenuW(target, MF_POPUP | MF_OWNERDRAW | StateFlags(popup, j),
                          reinterpret_cast<UINT_PTR>(sub), RecordData(k + j));
        }
        k = NextBase(k, n, running);
    }
    m_nItems = std::min(k, kMenuRecordCount);
}

void CMenuCommandBar::TakeCaptions(HMENU source) {
    int k = 0;
    int popups = std::min(::GetMenuItemCount(source), kMenuPopups);
    for (int i = 0; i < popups; ++i) {
        CString caption = CaptionAt(source, i);
        TBBUTTONINFOW info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_TEXT;
        info.pszText = const_cast<LPWSTR>(caption.GetString());
        SendMessage(TB_SETBUTTONINFO, kFirstMenuButton + static_cast<UINT>(i),
                    reinterpret_cast<LPARAM>(&info));
        HMENU popup = ::GetSubMenu(source, i);
        int n = popup ? ::GetMenuItemCount(popup) : 0;
        int running = 0;
        MenuItemRecord split;
        for (int j = 0; j < n && k + j < m_nItems; ++j) {
            if (::GetMenuItemID(popup, j) == 0)
                continue;
            SplitMenuCaption(CaptionAt(popup, j), split);
            m_items[k + j].text = split.text;
            HMENU sub = ::GetSubMenu(popup, j);
            int count = sub ? ::GetMenuItemCount(sub) : 0;
            for (int m = 0; m < count; ++m) {
                int index = SubmenuBase(k, n) + running;
                if (::GetMenuItemID(sub, m) == 0 || index >= m_nItems)
                    continue;
                ++running;
                SplitMenuCaption(CaptionAt(sub, m), split);
                m_items[index].text = split.text;
            }
        }
        k = NextBase(k, n, running);
    }
}

void CMenuCommandBar::DrawMenuItem(const DRAWITEMSTRUCT& item, HFONT font, HDC icons) const {
    const MenuItemRecord* record = Record(item.itemData);
    if (!record)
        return;
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    r.bottom += 1;
    int indent = record->icon == kMenuNoIcon ? kNoIconIndent : 0;
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(dc, &r,
               selected ? ::GetSysColorBrush(COLOR_HIGHLIGHT)
                        : static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    if (item.itemState & ODS_CHECKED) {
        int cell = selected ? kMenuCheckSelectedCell : kMenuCheckCell;
        ::TransparentImage(dc, r.left, r.top, kMenuIconWidth, kMenuIconHeight, icons,
                           kMenuIconWidth * cell, 0, kMenuIconWidth, kMenuIconHeight, kMenuIconKey);
    }
    if (record->icon != kMenuNoIcon)
        ::TransparentImage(dc, r.left + kIconLeft, r.top + 1, kMenuIconWidth, kMenuIconHeight,
                           icons, kMenuIconWidth * record->icon, 0, kMenuIconWidth, kMenuIconHeight,
                           kMenuIconKey);
    r.left += indent + kTextLeft;
    // The text goes over the fill without a box of the background colour of its own.
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextW(dc, record->text, record->text.GetLength(), &r, DT_LEFT | DT_VCENTER);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
}
