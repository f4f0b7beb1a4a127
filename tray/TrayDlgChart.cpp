// The launcher's side of the chart program: the taskbar hook set up at start, what the chart
// program tells the launcher as it closes, and Exit, which closes the chart program first.
#include "tray/TrayDlg.h"

#include "chart/app/SheetLookup.h"
#include "tray/TaskbarHook.h"
#include "tray/TrayIds.h"

void CTrayDlg::OnTray() {
    ShowWindow(SW_HIDE);
    m_taskbar = ::FindWindowW(kTaskbarWindowClass, u"");
    if (HookTaskbar(m_taskbar))
        InvalidateTaskbar(TRUE);
}

void CTrayDlg::InvalidateTaskbar(BOOL erase) {
    if (!m_taskbar)
        return;
    ::InvalidateRect(m_taskbar, nullptr, erase);
    ::UpdateWindow(m_taskbar);
}

void CTrayDlg::OnChartClosing() {
    TheChartStart().Clear();
    InvalidateTaskbar(FALSE);
    if (m_awaitingCoordinatorEnd)
        FinishWhenCoordinatorGone();
}

void CTrayDlg::OnChartVisitDone() {
    // The coordinator lives on after a visit, often for the rest of the chart program's life:
    // its end is looked for on a timer rather than waited for here.
    m_awaitingCoordinatorEnd = true;
    if (!FinishWhenCoordinatorGone())
        SetTimer(IDT_TRAY_CHARTDONE, kCoordinatorLookMs, nullptr);
}

bool CTrayDlg::FinishWhenCoordinatorGone() {
    if (::FindWindowW(kDialogClass, kCoordinatorCaption))
        return false;
    KillTimer(IDT_TRAY_CHARTDONE);
    m_awaitingCoordinatorEnd = false;
    TheChartStart().Clear();
    InvalidateTaskbar(TRUE);
    return true;
}

void CTrayDlg::Exit() {
    HWND chart = ::FindWindowW(kDialogClass, kChartDialogCaption);
    if (!chart) {
        CloseCoordinatorAndSelf();
        return;
    }
    if (HWND box = ::FindWindowW(kDialogClass, kChartBoxCaption)) {
        // OK closes an information box; a question is answered No, which changes nothing.
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        ::PostMessageW(box, WM_COMMAND, IDNO, 0);
    }
    ::PostMessageW(chart, WM_COMMAND, ID_BACK_TO_EXCEL, 0);
    // The chart dialog restores the spreadsheet before the chart program is closed.
    SetTimer(IDT_TRAY_EXIT, kTrayExitDelayMs, nullptr);
}

void CTrayDlg::CloseCoordinatorAndSelf() {
    if (HWND coordinator = ::FindWindowW(kDialogClass, kCoordinatorCaption))
        ::PostMessageW(coordinator, WM_CLOSE, 0, 0);
    SendMessage(WM_CLOSE);
}

void CTrayDlg::OnTimer(UINT id) {
    if (id == IDT_TRAY_EXIT) {
        KillTimer(IDT_TRAY_EXIT);
        CloseCoordinatorAndSelf();
        return;
    }
    if (id == IDT_TRAY_CHARTDONE) {
        FinishWhenCoordinatorGone();
        return;
    }
    CDialog::OnTimer(id);
}
