// CCmdStateProbe: asks a window's command routing whether a command is enabled, checked or
// what its text is, without a menu or button to update, and can send the command.
#pragma once

#include "afx/afx.h"

class CCmdStateProbe : public CCmdUI {
public:
    // Without a target the main window answers.
    explicit CCmdStateProbe(UINT commandId, CWnd* target = nullptr);

    // Each runs the target's update handler for the command first; 0 or empty when none answers.
    BOOL IsEnabled();
    int IsChecked();
    BOOL IsRadioSet();
    CString GetText();
    // Sends the command to the target's window; the result of the send.
    LRESULT Execute();

    void Enable(BOOL on = TRUE) override { m_enabled = on; }
    void SetCheck(int check = 1) override { m_check = check; }
    void SetRadio(BOOL on = TRUE) override { m_enabled = on; }
    void SetText(LPCTSTR text) override { m_text = text; }

private:
    CWnd* Target() const;
    void RunUpdate();

    CWnd* m_target;
    BOOL m_enabled = FALSE;
    int m_check = 0;
    CString m_text;
};
