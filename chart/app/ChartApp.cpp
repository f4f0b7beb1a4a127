/*
 * Does the program's whole work inside InitInstance, whose FALSE result ends it, and registers its
 * image with the device.
 */
#include "chart/app/ChartApp.h"

#include "chart/app/SheetLinkDlg.h"
#include "chart/app/SheetLookup.h"
#include "chart/app/resources/ChartResources.h"

BEGIN_MESSAGE_MAP(CChartApp, CWinApp)
END_MESSAGE_MAP()

BOOL CChartApp::InitInstance() {
    CSheetLinkDlg coordinator;
    m_pMainWnd = &coordinator;
    SetRegistryKey(u"Velmorandt");
    if (FindTrayWindow())
        coordinator.DoModal();
    // The coordinator is a local, so the pointer must not outlive it.
    m_pMainWnd = nullptr;
    return FALSE;
}

void RegisterChartProgram() {
    hh::RegisterProgram({kChartProgramImage, HH_PROGRAM_ENTRY(CChartApp), ChartResources()});
}
