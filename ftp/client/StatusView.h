// The pane shown while the client connects and logs in, and while mirror mode waits for its
// next run: the site's name, a status line, a clock and a Cancel button. The texts are kept
// and shown in the form's controls once its window exists.
#pragma once

#include "afx/afx.h"
#include "ftp/client/resources/StatusDialog.h"
#include "ftp/engine/StatusPane.h"

class CFTPDoc;

class CStatusView : public CFormView, public CStatusPane {
public:
    CStatusView() : CFormView(IDD_STATUS) {}

    // Shows the texts and the state of Cancel written before the window was made.
    void OnInitialUpdate() override;

    void SetName(const CString& name) override;
    void SetStatus(const CString& status) override;
    // Advances the clock from the start time, or counts the countdown down and starts the next
    // mirror run once it is over (also while the pane is hidden). The clock's text changes only
    // while the pane's window is visible.
    void StatusTick() override;
    void EnableCancel(BOOL enable) override;
    // Cancel: mirror mode off, then the control connection is closed as when the server
    // closes it.
    void OnCancel();

    const CString& GetName() const { return m_name; }
    const CString& GetStatus() const { return m_status; }
    BOOL IsCancelEnabled() const { return m_cancelEnabled; }
    const CString& GetClockText() const { return m_clock; }

protected:
    void OnCancelClicked() { OnCancel(); }
    void OnTimer(UINT_PTR id);
    // A pane that comes into view shows the clock as it stands, not as it was last shown.
    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnWindowPosChangedMessage(WPARAM, LPARAM windowPos);
    DECLARE_MESSAGE_MAP()

private:
    void ShowText(UINT id, const CString& text);
    // Seconds since the start, or left of the countdown (0 once it is over).
    long ClockValue() const;
    void ShowClock(long value);
    // The engine document: the one this pane is attached to, else the frame's.
    CFTPDoc* EngineDocument() const;

    CString m_name = CString(u"Empty");
    CString m_status = CString(u"Idle");
    CString m_clock = CString(u"00:00:00");
    BOOL m_cancelEnabled = FALSE;
};
