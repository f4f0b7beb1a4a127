/*
 * Steps the active file pane through its folder history and keeps the path text in line with that
 * pane. Both jobs ask BrowsablePane which pane counts, and both leave things as they are while the
 * document is busy. A step is queued on the document and started with ProcessQueue; the text
 * follows when UpdatePathText next runs.
 */
#include "ftp/client/PathBar.h"

#include "ftp/client/LocalListView.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/client/ViewTabBar.h"
#include "ftp/engine/FTPDoc.h"

BEGIN_MESSAGE_MAP(CPathBar, CDialogBar)
ON_NOTIFY(UDN_DELTAPOS, IDC_PATH_SPIN, OnDeltaPos)
END_MESSAGE_MAP()

namespace {

// The active pane when it is a file pane the user may browse now: the remote pane only while
// connected.
CDirListViewEx* BrowsablePane(CFTPDoc& document) {
    const UINT pane = document.GetActivePane();
    if (pane == kLocalPaneId)
        return document.GetLocalView();
    if (pane == kRemotePaneId && document.IsConnected())
        return document.GetRemoteView();
    return nullptr;
}

CFTPDoc* DocumentOf(CWnd* window) {
    CFrameWnd* frame = window != nullptr ? window->GetParentFrame() : nullptr;
    return dynamic_cast<CFTPDoc*>(frame != nullptr ? frame->GetActiveDocument() : nullptr);
}

} // namespace

BOOL CPathBar::Create(CWnd* parent) {
    // Made hidden: the file panes show it.
    return CDialogBar::Create(parent, IDD_PATH_BAR, CBRS_TOP, kViewBarId);
}

void CPathBar::OnDeltaPos(NMHDR* header, LRESULT* result) {
    *result = 0;
    CFTPDoc* document = DocumentOf(this);
    if (document == nullptr || document->IsBusy())
        return;
    CDirListViewEx* pane = BrowsablePane(*document);
    if (pane == nullptr)
        return;
    const int step = reinterpret_cast<NMUPDOWN*>(header)->iDelta;
    const BOOL remote = pane == document->GetRemoteView();
    // A step with no history in its direction falls to the last branch and returns, so the queue
    // is not started for nothing.
    if (step > 0 && pane->CanGoBack()) {
        if (remote)
            document->RemoteHistoryBack();
        else
            document->LocalHistoryBack();
    } else if (step < 0 && pane->CanGoForward()) {
        if (remote)
            document->RemoteHistoryForward();
        else
            document->LocalHistoryForward();
    } else {
        return;
    }
    document->SetInteractive(TRUE);
    document->ProcessQueue();
}

// Cuts from the front until 30 characters or fewer remain. "/home/projects/archive/2024/reports"
// has 35: the next slash is at 5, so "/home" goes and "/projects/archive/2024/reports" stays
// behind the dots. A slash nearer than 3, or none at all (-1), removes 3 characters, so every
// round makes the text shorter and the loop ends.
CString ShortenPathText(const CString& path) {
    if (path.GetLength() <= kPathTextLimit)
        return path;
    CString shortened = path;
    while (shortened.GetLength() > kPathTextLimit) {
        const int slash = shortened.Find(u'/', 1);
        shortened.Delete(0, slash < 3 ? 3 : slash);
    }
    return CString(u"...") + shortened;
}

void UpdatePathText(CCmdUI* cmdUI, CWnd* mainWindow, CFTPDoc* document) {
    // Comes before the early returns, so the box is disabled in every case.
    cmdUI->Enable(FALSE);
    if (mainWindow == nullptr || document == nullptr || document->IsBusy())
        return;
    CString shown;
    if (cmdUI->m_pOther != nullptr)
        cmdUI->m_pOther->GetWindowText(shown);
    CDirListViewEx* pane = BrowsablePane(*document);
    if (pane == nullptr) {
        if (!shown.IsEmpty())
            cmdUI->SetText(u"");
        return;
    }
    const CString& folder = pane->GetCurrentPath();
    // The text is set only when it differs from what the box shows, which spares a repaint at each
    // update.
    if (shown == folder)
        return;
    const CString text = ShortenPathText(folder);
    if (shown != text)
        cmdUI->SetText(text);
}
