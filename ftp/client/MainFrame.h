// The FTP client's main window: the command bar with the File, View and Tools menus and five
// buttons with tooltips, the tab bar and the path bar. It shows itself again when its tray
// icon is tapped and hides itself on File/Hide Window.
#pragma once

#include "afx/afx.h"
#include "ftp/client/PathBar.h"
#include "ftp/client/ViewTabBar.h"

#include <array>
#include <memory>

// The tray icon's id and the message it sends to the main window.
inline constexpr UINT ID_TRAYICON = 5000;
inline constexpr UINT WM_TRAY_NOTIFY = 3025;
// The command bar's id and its bar style bits for tooltips.
inline constexpr UINT kCommandBarId = 59392;
inline constexpr DWORD kCommandBarStyle = 0x50002800;
inline constexpr DWORD kCommandBarTooltipBits = 0x32;

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    static constexpr int kTooltipCount = 8;

    CMainFrame();
    ~CMainFrame() override;

    CCeCommandBar& GetCommandBar() { return m_commandBar; }
    CPathBar& GetPathBar() { return m_pathBar; }
    CViewTabBar& GetTabBar() { return m_tabBar; }
    // The tooltip text of button index (0 to 7), as the command bar holds it.
    LPCWSTR GetTooltip(int index) const { return m_tooltips[static_cast<size_t>(index)].get(); }

    // The document writes the caption itself.
    void OnUpdateFrameTitle(BOOL addToTitle) override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    // The tray icon's message: a stylus press on it shows the window in front; always 1.
    LRESULT OnTrayNotify(WPARAM iconId, LPARAM mouseMessage);
    void OnHideWindow();
    void OnUpdateHideWindow(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CCeCommandBar m_commandBar;
    CPathBar m_pathBar;
    CViewTabBar m_tabBar;
    // The command bar's tooltips, kept for the frame's life (the toolbar holds their texts).
    std::array<std::unique_ptr<WCHAR[]>, kTooltipCount> m_tooltips;
};
