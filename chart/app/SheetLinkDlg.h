// The chart program's main window, never seen: it parks below the screen, moves its button into
// the spreadsheet's window, takes the commands of the button, the chart dialog and the tray
// launcher, and runs the chart visits.
#pragma once

#include "afx/afx.h"
#include "chart/app/SheetButton.h"

class CChartAboutDlg;

class CSheetLinkDlg : public CDialog {
public:
    explicit CSheetLinkDlg(CWnd* parent = nullptr);
    ~CSheetLinkDlg() override;

    // The graphic that the next chart dialog opens: its row (-1 none) and its definition.
    int m_preselectIndex = -1;
    CString m_preselectDefinition;

    CSheetButton m_button;
    CChartAboutDlg* m_pCover = nullptr;

    // Attaches to the spreadsheet: the button into its workbook window, or the end of the
    // program when no workbook is shown.
    void AttachToSheet();
    // A chart visit: Open Graphic, or New Graphic (which defines the new graphic on the current
    // selection and then opens it).
    void RunChartVisit(bool newChart);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDetachButton();
    void OnNothing() {}
    void OnTimer(UINT id);
    int OnCreate(LPCREATESTRUCT create);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void RunVisitSteps(bool newChart);
    void StartHelp();
    void DeleteCover();
    // The visit could not reach the spreadsheet's windows in time: the screen as it was, and
    // the user told.
    void AbandonVisit(HWND namesDialog);

    HDC m_iconsDC = nullptr;
    HDC m_bandsDC = nullptr;
    HBITMAP m_icons = nullptr;
    HBITMAP m_bands = nullptr;
    HGDIOBJ m_iconsOld = nullptr;
    HGDIOBJ m_bandsOld = nullptr;
    HICON m_icon = nullptr;
    HBITMAP m_buttonFace = nullptr;
    bool m_inVisit = false;
    bool m_closeAfterVisit = false;
};
