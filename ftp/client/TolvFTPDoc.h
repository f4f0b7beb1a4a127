// The document base of the FTP client: the framework's document that owns the five panes of
// the main window, keeps exactly one of them shown and attached, switches between them and
// puts its title into the main window's caption. It is the engine's document (CFTPDoc) with
// the panes that the engine drives through its pane interfaces.
#pragma once

#include "afx/afx.h"
#include "ftp/client/HistoryView.h"
#include "ftp/client/LocalListView.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/client/StatusView.h"
#include "ftp/client/TransferView.h"
#include "ftp/engine/FTPDoc.h"

#include <memory>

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

// The framework makes the client's document from this class; the panes call back the engine
// document it derives from.
class CTolvFTPDoc : public CFTPDoc {
    DECLARE_DYNCREATE(CTolvFTPDoc)
public:
    CTolvFTPDoc();
    ~CTolvFTPDoc() override;

    // Shows "TolvFTP - " and the title in the main window's caption and keeps the title.
    void SetTitle(LPCTSTR title) override;
    // After the engine's step (which runs the framework's), loads the context menu and makes the
    // remote, local, status and transfer panes beside the template's history pane; FALSE as soon
    // as one fails.
    BOOL OnNewDocument() override;
    // Shows the history pane, destroys the two file panes, then closes as the framework does
    // (which destroys the frame with the other panes).
    void OnCloseDocument() override;
    void Serialize(CArchive&) override {}

    // The shown pane: the first view of the document whose window has the visible style.
    CView* GetActiveView() const;
    // The PaneId of the shown pane (the history pane's when none shows).
    UINT GetActivePane() const override;

    CHistoryView* GetHistoryView() const override;
    CStatusView* GetStatusView() const override;
    CRemoteListView* GetRemoteView() const override;
    CLocalListView* GetLocalView() const override;
    CTransferView* GetTransferView() const override;
    CDataReceiver* GetListingReceiver() const override;
    CMenu& GetContextMenu() { return m_contextMenu; }

    // Asks for a name in the "Rename" dialog; FALSE when it was cancelled.
    BOOL PromptForName(CString& name) override;

protected:
    // Shows the pane of paneId (an unknown id means the history pane); 0 when it already shows.
    BOOL ShowPane(UINT paneId) override;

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
