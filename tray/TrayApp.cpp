#include "tray/TrayApp.h"

#include "chart/app/SheetLookup.h"
#include "tray/TrayDlg.h"
#include "tray/TrayIds.h"
#include "tray/resources/TrayResources.h"

BEGIN_MESSAGE_MAP(CTrayApp, CWinApp)
END_MESSAGE_MAP()

BOOL CTrayApp::InitApplication() {
    // The launcher is found by its title alone.
    if (!::FindWindowW(nullptr, kTrayCaption))
        return CWinApp::InitApplication();
    if (HWND chart = ::FindWindowW(kDialogClass, kChartDialogCaption))
        ::SetForegroundWindow(chart);
    else
        AfxMessageBox(IDS_TRAY_RUNNING, MB_ICONINFORMATION);
    return FALSE;
}

BOOL CTrayApp::InitInstance() {
    AfxEnableControlContainer();
    CTrayDlg dialog;
    m_pMainWnd = &dialog;
    SetRegistryKey(u"Velmorandt");
    AfxMessageBox(IDS_TRAY_RUNNING, MB_ICONINFORMATION);
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

void RegisterTrayProgram() {
    hh::RegisterProgram({kTrayProgramImage, HH_PROGRAM_ENTRY(CTrayApp), TrayResources()});
}
