// CHeaderCtrl: the framework's header control. Owner-drawn items come back to it from its
// parent (reflection) as DrawItem.
#pragma once

#include "afx/Wnd.h"

class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl() = default;

    // The header object of a window: its permanent one when it is a CHeaderCtrl, else a
    // temporary wrapper freed at idle.
    static CHeaderCtrl* FromHandle(HWND header);

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetItemCount() const;
    BOOL GetItem(int index, HDITEM* item) const;
    BOOL SetItem(int index, HDITEM* item);
    int InsertItem(int index, HDITEM* item);
    BOOL DeleteItem(int index);
    BOOL GetItemRect(int index, LPRECT rect) const;

    // Draws an item of format HDF_OWNERDRAW; by default nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);

    DECLARE_MESSAGE_MAP()
};
