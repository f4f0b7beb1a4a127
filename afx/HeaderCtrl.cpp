/*
 * Turns the header control's operations into HDM_ messages sent to the wrapped window, whose
 * replies are cast to the return types. FromHandle finds or makes the object for a bare handle,
 * sharing the thread's map of temporary window wrappers. Draw requests reflected by the parent
 * reach DrawItem through the message map.
 */
#include "afx/HeaderCtrl.h"

#include "afx/FrameworkState.h"
#include "afx/MessageMap.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

BEGIN_MESSAGE_MAP(CHeaderCtrl, CWnd)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

CHeaderCtrl* CHeaderCtrl::FromHandle(HWND header) {
    if (!header)
        return nullptr;
    // A permanent object of another class fails the cast, and the handle then gets a temporary
    // wrapper as well.
    if (auto* permanent = dynamic_cast<CHeaderCtrl*>(CWnd::FromHandlePermanent(header)))
        return permanent;
    // Looking up an unknown handle adds an empty slot; a known one may hold a wrapper of another
    // window class, which is replaced below.
    auto& slot = afx::CurrentThreadState().tempWindows[header];
    if (!dynamic_cast<CHeaderCtrl*>(slot.get())) {
        // The old wrapper only borrowed the window, so it lets go of the handle before the
        // assignment deletes it. Pointers to it end here.
        if (slot)
            slot->m_hWnd = nullptr;
        auto wrapper = std::make_unique<CHeaderCtrl>();
        wrapper->m_hWnd = header;
        slot = std::move(wrapper);
    }
    return static_cast<CHeaderCtrl*>(slot.get());
}

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_HEADERW, nullptr, style, rect, parent, id);
}

int CHeaderCtrl::GetItemCount() const {
    return static_cast<int>(::SendMessageW(m_hWnd, HDM_GETITEMCOUNT, 0, 0));
}

// The caller sets the item's mask first, as it selects the fields to be filled.
BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const {
    return static_cast<BOOL>(::SendMessageW(m_hWnd, HDM_GETITEMW, static_cast<WPARAM>(index),
                                            reinterpret_cast<LPARAM>(item)));
}

BOOL CHeaderCtrl::SetItem(int index, HDITEM* item) {
    return static_cast<BOOL>(::SendMessageW(m_hWnd, HDM_SETITEMW, static_cast<WPARAM>(index),
                                            reinterpret_cast<LPARAM>(item)));
}

int CHeaderCtrl::InsertItem(int index, HDITEM* item) {
    return static_cast<int>(::SendMessageW(m_hWnd, HDM_INSERTITEMW, static_cast<WPARAM>(index),
                                           reinterpret_cast<LPARAM>(item)));
}

BOOL CHeaderCtrl::DeleteItem(int index) {
    return static_cast<BOOL>(::SendMessageW(m_hWnd, HDM_DELETEITEM, static_cast<WPARAM>(index), 0));
}

BOOL CHeaderCtrl::GetItemRect(int index, LPRECT rect) const {
    return static_cast<BOOL>(::SendMessageW(m_hWnd, HDM_GETITEMRECT, static_cast<WPARAM>(index),
                                            reinterpret_cast<LPARAM>(rect)));
}

void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
