// The document base of the FTP client: the framework's document that owns the five panes of
// the main window, keeps exactly one of them shown and attached, switches between them and
// puts its title into the main window's caption.
#pragma once

#include "afx/afx.h"

#include <memory>

class CFTPDoc;
class CHistoryView;
class CStatusView;
class CRemoteListView;
class CLocalListView;
class CTransferView;

// The panes' ids; the shown pane carries the frame's first-pane id instead.
inline constexpr UINT kFirstPaneId = 59648;
inline constexpr UINT kRemotePaneId = 59649;
inline constexpr UINT kLocalPaneId = 59650;
inline constexpr UINT kHistoryPaneId = 59651;
inline constexpr UINT kStatusPaneId = 59652;
inline constexpr UINT kTransferPaneId = 59653;
// The window style of the panes made by the document: child, visible, border.
inline constexpr DWORD kPaneStyle = 0x50800000;

// A pane whose window frees the object when it is destroyed (a framework view): the pointer
// counts only while its window is still the object's, so nothing reaches a freed pane. Used
// where the pane's class is complete.
template <class T> class CPaneLink {
public:
    void Set(T* pane) {
        m_pane = pane;
        m_window = pane != nullptr ? pane->GetSafeHwnd() : nullptr;
    }
    T* Get() const {
        if (m_window == nullptr || CWnd::FromHandlePermanent(m_window) != m_pane)
            return nullptr;
        return m_pane;
    }

private:
    T* m_pane = nullptr;
    HWND m_window = nullptr;
};

// The framework makes the client's document from the engine's class (CFTPDoc), which supplies
// the engine document that the panes call back.
class CTolvFTPDoc : public CDocument {
    DECLARE_DYNAMIC(CTolvFTPDoc)
public:
    CTolvFTPDoc();
    ~CTolvFTPDoc() override;

    // Shows "TolvFTP - " and the title in the main window's caption and keeps the title.
    void SetTitle(LPCTSTR title) override;
    // After the framework's step, loads the context menu and makes the remote, local, status
    // and transfer panes beside the template's history pane; FALSE as soon as one fails.
    BOOL OnNewDocument() override;
    // Shows the history pane, destroys the two file panes, then closes as the framework does
    // (which destroys the frame with the other panes).
    void OnCloseDocument() override;
    // Shows the pane of paneId (an unknown id means the history pane); 0 when it already shows.
    virtual BOOL SwitchView(UINT paneId);
    void Serialize(CArchive&) override {}

    // The shown pane: the first view of the document whose window has the visible style.
    CView* GetActiveView() const;
    // The PaneId of the shown pane (the history pane's when none shows).
    UINT GetActivePane() const;
    BOOL ShowHistoryView();
    // Empties the history pane, when a new connection starts.
    void ClearHistory();

    CHistoryView* GetHistoryView() const;
    CStatusView* GetStatusView() const;
    CRemoteListView* GetRemoteView() const;
    CLocalListView* GetLocalView() const;
    CTransferView* GetTransferView() const;
    CMenu& GetContextMenu() { return m_contextMenu; }

protected:
    virtual CFTPDoc* EngineDocument() = 0;

private:
    CView* PaneOf(UINT paneId) const;
    UINT PaneIdOf(const CView* pane) const;
    void DestroyFilePanes();

    // The file panes keep their objects when their windows go: the document frees them.
    std::unique_ptr<CRemoteListView> m_remoteView;
    std::unique_ptr<CLocalListView> m_localView;
    CPaneLink<CHistoryView> m_historyView;
    CPaneLink<CStatusView> m_statusView;
    CPaneLink<CTransferView> m_transferView;
    CMenu m_contextMenu;
};
