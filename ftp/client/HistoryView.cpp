#include "ftp/client/HistoryView.h"

IMPLEMENT_DYNCREATE(CHistoryView, CEditView)

namespace {

// Drops text from the front through the first CR LF (one character when there is none)
// until at most limit characters remain.
void DropOldestLines(CString& text, int limit) {
    while (text.GetLength() > limit) {
        const int lineEnd = text.Find(u"\r\n");
        text.Delete(0, lineEnd < 0 ? 1 : lineEnd + 2);
    }
}

// Scrolls the log to its end, its last line at the bottom of the pane. Scrolling by the line
// count instead would put the last line at the top, and after a closing CR LF that line is
// empty: the pane would look blank.
void ShowEnd(CEdit& edit) {
    const int end = edit.GetWindowTextLength();
    edit.SetSel(end, end);
    edit.SendMessage(EM_SCROLLCARET);
}

} // namespace

CHistoryView::~CHistoryView() = default;

BOOL CHistoryView::IsShown() const {
    return m_hWnd != nullptr && (::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

void CHistoryView::AppendHistory(LPCWSTR text) {
    if (!IsShown()) {
        m_keptText += text;
        DropOldestLines(m_keptText, kHistoryLimit);
        return;
    }
    CEdit& edit = GetEditCtrl();
    if (edit.GetWindowTextLength() > kHistoryLimit) {
        CString shown;
        edit.GetWindowText(shown);
        DropOldestLines(shown, kHistoryLimit);
        edit.SetWindowText(shown);
    }
    const int end = edit.GetWindowTextLength();
    edit.SetSel(end, end);
    edit.ReplaceSel(text);
    ShowEnd(edit);
    edit.GetWindowText(m_keptText);
}

void CHistoryView::ShowKeptText() {
    if (m_hWnd == nullptr)
        return;
    CEdit& edit = GetEditCtrl();
    edit.SetSel(0, -1);
    edit.ReplaceSel(m_keptText);
    ShowEnd(edit);
}

void CHistoryView::ClearText() {
    m_keptText.Empty();
    if (m_hWnd != nullptr)
        GetEditCtrl().SetWindowText(u"");
}

void CHistoryView::OnInitialUpdate() {
    CEditView::OnInitialUpdate();
    CEdit& edit = GetEditCtrl();
    if (m_font.GetSafeHandle() == nullptr)
        m_font.CreatePointFont(kFontPoints * 10, u"Arial");
    edit.SetFont(&m_font);
    // The control's own default limit is below the log's; the log keeps its own limit.
    edit.LimitText(0);
    edit.SetReadOnly(TRUE);
}

void CHistoryView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
    CEditView::OnActivateView(activate, activateView, deactiveView);
    if (!activate)
        return;
    if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->SetFocus();
}
