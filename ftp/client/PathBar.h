// The path bar: a dialog bar with an edit box that shows the current folder of the active
// file pane and a spin control that steps through that pane's folder history.
#pragma once

#include "afx/afx.h"

class CFTPDoc;

inline constexpr UINT IDD_PATH_BAR = 130;
inline constexpr UINT IDC_PATH_TEXT = 1000;
inline constexpr UINT IDC_PATH_SPIN = 1003;
// Longer folders are shortened from the front for the path bar.
inline constexpr int kPathTextLimit = 30;

class CPathBar : public CDialogBar {
public:
    BOOL Create(CWnd* parent);

protected:
    // A step of the spin control: up goes back, down forward in the active file pane's
    // history, queued on the document; only when the document is idle.
    void OnDeltaPos(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};

// The path bar's text for a folder: at most 30 characters after "..." for a longer one, cut
// at a "/" from the second character on (at least 3 characters a round).
CString ShortenPathText(const CString& path);
// The update handler of the path text (control 1000), for the application's command map:
// disables the edit box and shows the active file pane's folder, or nothing.
void UpdatePathText(CCmdUI* cmdUI, CWnd* mainWindow, CFTPDoc* document);
