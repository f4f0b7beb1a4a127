#include "ftp/client/StatusView.h"

#include "ftp/engine/FTPDoc.h"

BEGIN_MESSAGE_MAP(CStatusView, CFormView)
ON_BN_CLICKED(IDC_STATUS_CANCEL, OnCancelClicked)
ON_WM_TIMER()
ON_WM_SHOWWINDOW()
ON_MESSAGE(WM_WINDOWPOSCHANGED, OnWindowPosChangedMessage)
END_MESSAGE_MAP()

void CStatusView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    ShowText(IDC_STATUS_NAME, m_name);
    ShowText(IDC_STATUS_TEXT, m_status);
    ShowText(IDC_STATUS_TIME, m_clock);
    EnableCancel(m_cancelEnabled);
}

void CStatusView::OnTimer(UINT_PTR) {
    StatusTick();
}

void CStatusView::ShowText(UINT id, const CString& text) {
    if (m_hWnd)
        ::SetDlgItemTextW(m_hWnd, static_cast<int>(id), text);
}

void CStatusView::SetName(const CString& name) {
    m_name = name;
    ShowText(IDC_STATUS_NAME, m_name);
}

void CStatusView::SetStatus(const CString& status) {
    m_status = status;
    ShowText(IDC_STATUS_TEXT, m_status);
}

void CStatusView::EnableCancel(BOOL enable) {
    m_cancelEnabled = enable;
    if (m_hWnd)
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(IDC_STATUS_CANCEL)), enable);
}

CFTPDoc* CStatusView::EngineDocument() const {
    if (auto* document = dynamic_cast<CFTPDoc*>(m_pDocument))
        return document;
    CFrameWnd* frame = m_hWnd ? GetParentFrame() : nullptr;
    return frame != nullptr ? dynamic_cast<CFTPDoc*>(frame->GetActiveDocument()) : nullptr;
}

void CStatusView::OnShowWindow(BOOL show, UINT status) {
    CFormView::OnShowWindow(show, status);
    if (show)
        ShowClock(ClockValue());
}

LRESULT CStatusView::OnWindowPosChangedMessage(WPARAM, LPARAM windowPos) {
    const LRESULT result = Default();
    if ((reinterpret_cast<const WINDOWPOS*>(windowPos)->flags & SWP_SHOWWINDOW) != 0)
        ShowClock(ClockValue());
    return result;
}

long CStatusView::ClockValue() const {
    const long elapsed =
        static_cast<long>(CTime::GetCurrentTime().GetTime() - m_startTime.GetTime());
    if (!m_countdown)
        return elapsed;
    const long left = m_countdownLength - elapsed;
    return left > 0 ? left : 0;
}

void CStatusView::ShowClock(long value) {
    const long withinDay = value % 86400;
    m_clock.Format(u"%02ld:%02ld:%02ld", withinDay / 3600, withinDay / 60 % 60, withinDay % 60);
    ShowText(IDC_STATUS_TIME, m_clock);
}

void CStatusView::StatusTick() {
    const long value = ClockValue();
    if (m_hWnd && ::IsWindowVisible(m_hWnd))
        ShowClock(value);
    // The next run starts also while the pane is hidden; only the display waits.
    if (!m_countdown || value > 0)
        return;
    if (CFTPDoc* document = EngineDocument())
        document->RunMirrorCycle();
}

void CStatusView::OnCancel() {
    CFTPDoc* document = EngineDocument();
    if (document == nullptr)
        return;
    document->SetMirrorOn(FALSE);
    document->OnSocketClose(&document->ControlSocket());
}
