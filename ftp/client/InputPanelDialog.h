// A dialog whose edit boxes raise the input panel when they gain the focus (with word
// completion on or off) and ask the shell to lower it when they lose it.
#pragma once

#include "afx/afx.h"

class CInputPanelDialog : public CDialog {
public:
    CInputPanelDialog(UINT templateId, CWnd* parent, BOOL wordCompletion)
        : CDialog(templateId, parent), m_wordCompletion(wordCompletion) {}

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BOOL m_wordCompletion;
};
