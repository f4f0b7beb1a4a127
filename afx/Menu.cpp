#include "afx/Menu.h"

#include "afx/App.h"
#include "afx/FrameworkState.h"
#include "afx/Wnd.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu::~CMenu() {
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU menu) {
    if (!menu)
        return nullptr;
    auto& state = afx::CurrentThreadState();
    auto permanent = state.permanentMenus.find(menu);
    if (permanent != state.permanentMenus.end())
        return permanent->second;
    auto& slot = state.tempMenus[menu];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = menu;
    }
    return slot.get();
}

BOOL CMenu::Attach(HMENU menu) {
    if (!menu || m_hMenu)
        return FALSE;
    m_hMenu = menu;
    afx::CurrentThreadState().permanentMenus[menu] = this;
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU menu = m_hMenu;
    if (menu) {
        auto& menus = afx::CurrentThreadState().permanentMenus;
        auto it = menus.find(menu);
        if (it != menus.end() && it->second == this)
            menus.erase(it);
    }
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::LoadMenu(UINT id) {
    return LoadMenu(MAKEINTRESOURCEW(id));
}

BOOL CMenu::LoadMenu(LPCTSTR name) {
    return Attach(::LoadMenuW(AfxGetResourceHandle(), name));
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu)
        return FALSE;
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
    WCHAR buffer[256] = {};
    int length = ::GetMenuStringW(m_hMenu, item, buffer, 256, flags);
    text = buffer;
    return length;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, CWnd::SafeHwnd(owner), rect);
}
