// The chart window's command bar with owner-drawn menus: the items of menu 300 are put into
// the bar's four menus as owner-drawn items, each with a record of its text, its icon cell of
// the menu icon strip (bitmap 180) and its width. The bar answers the measuring of its items;
// their drawing is passed on to its parent, which draws them with DrawMenuItem.
#pragma once

#include "afx/afx.h"

inline constexpr int kMenuRecordCount = 150;
inline constexpr int kMenuItemKind = 1;
inline constexpr int kMenuSeparatorKind = 2;
inline constexpr int kMenuNoIcon = -1;
// The cell given to a caption without "#": an empty cell, so the text lines up with the icons.
inline constexpr int kMenuBlankIcon = 2;
inline constexpr int kMenuItemHeight = 18;
// The check mark cells of the icon strip, plain and on the highlight.
inline constexpr int kMenuCheckCell = 0;
inline constexpr int kMenuCheckSelectedCell = 1;
inline constexpr int kMenuIconWidth = 18;
inline constexpr int kMenuIconHeight = 16;
inline constexpr COLORREF kMenuIconKey = 0x00FF00;

struct MenuItemRecord {
    CString text;           // the caption before "#"
    int icon = kMenuNoIcon; // cell of the icon strip
    int id = 0;             // command id, -1 for an item that opens a submenu
    int width = 0;          // the item width in pixels
    int kind = 0;           // kMenuItemKind or kMenuSeparatorKind; 0 for an unused record
};

// Splits a menu caption such as "Open Graphic#10" into its text ("Open Graphic") and icon cell
// (10); a caption without "#" gets the blank cell.
void SplitMenuCaption(const CString& caption, MenuItemRecord& record);

class CMenuCommandBar : public CCeCommandBar {
public:
    CMenuCommandBar() = default;
    ~CMenuCommandBar() override = default;

    // Fills the four popups of the bar's menu `bar` (each holding a placeholder) with the items
    // of menu `source` as owner-drawn items whose data is their record index; texts are
    // measured in `measure`. The submenus of `source` become owner-drawn in place and are put
    // into the bar's popups.
    void BuildOwnerDrawMenus(HMENU source, HMENU bar, HDC measure);
    // Gives the menu buttons the captions of the popups of `source` and renews the records'
    // texts from its items.
    void TakeCaptions(HMENU source);
    // The record an item's data names; nullptr when it names none in use.
    const MenuItemRecord* Record(ULONG_PTR data) const;
    // Draws one owner-drawn item of the bar's menus into its DC: the fill, the check mark,
    // the icon from `icons` (the icon strip) and the text in `font`.
    void DrawMenuItem(const DRAWITEMSTRUCT& item, HFONT font, HDC icons) const;

    MenuItemRecord m_items[kMenuRecordCount];
    int m_nItems = 0;

protected:
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()
};
