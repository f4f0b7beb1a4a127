// The document base of the FTP client: the framework's document that owns the five panes,
// switches which one is shown and puts its title into the main window's caption.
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

// The framework makes the client's document from the engine's class (CFTPDoc), which supplies
// the engine document that the panes call back; this base has run-time class information only.
class CTolvFTPDoc : public CDocument {
    DECLARE_DYNAMIC(CTolvFTPDoc)
public:
    CTolvFTPDoc();
    ~CTolvFTPDoc() override;

    // Runs the framework's new-document step, then creates the panes; the engine document is
    // handed to the panes that call it back.
    BOOL OnNewDocument() override;
    virtual void SwitchView(UINT paneId);
    UINT GetActivePane() const { return m_activePane; }

    // Keeps the title and shows it, after the program's name, in the main window's caption
    // when the application has a main window.
    void SetTitle(LPCTSTR title) override;
    // Empties the history pane, when a new connection starts.
    void ClearHistory();

    CHistoryView* GetHistoryView() const { return m_historyView.get(); }
    CStatusView* GetStatusView() const { return m_statusView.get(); }
    CRemoteListView* GetRemoteView() const { return m_remoteView.get(); }
    CLocalListView* GetLocalView() const { return m_localView.get(); }
    CTransferView* GetTransferView() const { return m_transferView.get(); }
    // The hidden window under which the file panes wait until a frame places them.
    CWnd* GetPaneHolder() const { return m_paneHolder.get(); }

protected:
    virtual CFTPDoc* EngineDocument() = 0;
    // Makes the pane's window under the pane holder and runs its first update.
    void CreatePaneWindow(CView& pane, UINT paneId);

    std::unique_ptr<CWnd> m_paneHolder;
    std::unique_ptr<CHistoryView> m_historyView;
    std::unique_ptr<CStatusView> m_statusView;
    std::unique_ptr<CRemoteListView> m_remoteView;
    std::unique_ptr<CLocalListView> m_localView;
    std::unique_ptr<CTransferView> m_transferView;
    UINT m_activePane = kHistoryPaneId;
};
