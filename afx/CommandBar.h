// CCeCommandBar: the framework's command bar, a control bar along the bottom of its parent
// that holds a menu bar (from a menu or a command-bar description resource) and the buttons of
// a toolbar resource. The messages of its menus and its commands go to its owner unless a
// derived bar handles them.
#pragma once

#include "afx/Frame.h"
#include "afx/Menu.h"

class CCeCommandBar : public CControlBar {
    DECLARE_DYNAMIC(CCeCommandBar)
public:
    CCeCommandBar() = default;
    ~CCeCommandBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT id = AFX_IDW_TOOLBAR);
    // Adds the menu buttons of command-bar description `id`, or, when there is none, of menu
    // `id` (ids 0xF000, 0xF001, ... per popup, titled by it). The menu returned is the bar's
    // own, live for the bar's life: a program may rebuild it.
    CMenu* InsertMenuBar(UINT id, int button = 0);
    CMenu* GetMenuBar() { return m_menuBar.m_hMenu ? &m_menuBar : nullptr; }
    BOOL AddAdornments(DWORD flags = 0);
    // Adds the buttons of toolbar resource `id` with the images of the bitmap of that id.
    BOOL LoadToolBar(UINT id);
    BOOL LoadToolBar(LPCTSTR name);

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // Runs the update handlers of the tool buttons (menu buttons have none).
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
    void PostNcDestroy() override;

    CMenu m_menuBar; // wraps the bar's menu, which the bar owns
};
