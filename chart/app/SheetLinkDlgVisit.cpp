// The chart visit: the names dialog opened behind the cover, the stored graphics collected, a
// new graphic defined when asked, and the chart dialog run while the names dialog stays open.
#include "chart/app/ChartAboutDlg.h"
#include "chart/app/ChartDlg.h"
#include "chart/app/ChartIds.h"
#include "chart/app/GraphicDefinition.h"
#include "chart/app/InputPanelParking.h"
#include "chart/app/SheetLinkDlg.h"
#include "chart/app/SheetLookup.h"
#include "chart/app/SheetWindows.h"

namespace {

// Keeps the coordinator's visit mark for the length of a visit.
class VisitMark {
public:
    explicit VisitMark(bool& mark) : m_mark(mark) { m_mark = true; }
    ~VisitMark() { m_mark = false; }
    VisitMark(const VisitMark&) = delete;
    VisitMark& operator=(const VisitMark&) = delete;

private:
    bool& m_mark;
};

} // namespace

void CSheetLinkDlg::AbandonVisit(HWND namesDialog) {
    CloseNamesDialog(namesDialog);
    m_pCover->ShowWindow(SW_HIDE);
    m_pCover->SetWindowPos(&wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    MoveInputPanel(FindInputPanelWindow(), kPanelTop);
    if (HWND main = ::FindWindowW(kBookWindowClass, kSheetCaption))
        ::SetForegroundWindow(main);
    ShowWindow(SW_HIDE);
    m_preselectIndex = -1;
    m_preselectDefinition.Empty();
    AfxMessageBox(IDS_SHEET_NO_ANSWER, MB_ICONEXCLAMATION);
}

void CSheetLinkDlg::RunChartVisit(bool newChart) {
    {
        VisitMark mark(m_inVisit);
        RunVisitSteps(newChart);
    }
    if (m_closeAfterVisit) {
        m_closeAfterVisit = false;
        DeleteCover();
        PostMessage(WM_CLOSE);
    }
}

void CSheetLinkDlg::RunVisitSteps(bool newChart) {
    if (newChart)
        m_preselectIndex = 1;
    m_pCover->m_hOwnerWnd = nullptr;
    CChartDlg chart;
    HWND cover = m_pCover->GetSafeHwnd();
    HWND main = ::FindWindowW(kBookWindowClass, kSheetCaption);

    m_pCover->ShowWindow(SW_SHOW);
    m_pCover->SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ForcePanelDown({cover});
    ::SetForegroundWindow(cover);

    HWND panel = nullptr;
    if (!WaitForSheetWindow([&] { return (panel = FindInputPanelWindow()) != nullptr; })) {
        AbandonVisit(nullptr);
        return;
    }
    MoveInputPanel(panel, kParkedPanelTop);
    NotifyInputPanelButton();

    ::PostMessageW(main, WM_COMMAND, SHEET_CMD_NAMES_DIALOG, 0);
    ForcePanelDown({main});
    SheetWindows& sheet = chart.m_sheet;
    sheet.main = main;
    sheet.cover = cover;
    // A window found by class and caption may still be making its controls: the names dialog
    // is there once its seventh child, the list, is.
    bool found = WaitForSheetWindow([&] {
        ForcePanelDown({main});
        HWND names = ::FindWindowW(kDialogClass, kSheetCaption);
        if (!names)
            return false;
        if (FindNamesDialogControls(names, sheet))
            return true;
        // Its controls come while the spreadsheet builds it: a message it answers follows them.
        ::SendMessageW(names, WM_NULL, 0, 0);
        return FindNamesDialogControls(names, sheet);
    });
    if (!found) {
        AbandonVisit(::FindWindowW(kDialogClass, kSheetCaption));
        return;
    }
    ForcePanelDown({sheet.namesDialog});

    ::BringWindowToTop(sheet.namesList);
    int entries = NamesEntryCount(sheet);
    int collected = CollectGraphicDefinitions(
        entries, [&](int i) { return ReadNamesEntry(sheet, i); }, m_preselectDefinition,
        chart.m_foundDefinitions, kMaxFoundDefinitions, m_preselectIndex);
    chart.m_nFoundDefinitions = collected;

    if (newChart) {
        CString settings;
        if (!settings.LoadString(IDS_NEW_DEFINITION) || settings.IsEmpty())
            settings = kNewGraphicSettings;
        CString definition = FreeGraphicName(chart.m_foundDefinitions, collected) + settings;
        TypeIntoNameBox(main, definition);
        ::SendMessageW(main, WM_COMMAND, SHEET_CMD_GOTO, 0);
        CloseNamesDialog(sheet.namesDialog);
        m_preselectDefinition = definition;
        PostMessage(WM_COMMAND, ID_LINK_OPENCHART, 0);
        return;
    }

    ::SendMessageW(main, WM_COMMAND, SHEET_CMD_CANCEL_EDIT, 0);
    ::SendMessageW(main, WM_COMMAND, SHEET_CMD_SCROLL_HOME, 0);
    ::BringWindowToTop(sheet.namesList);
    ForcePanelDown({cover, sheet.namesDialog, cover, sheet.namesDialog});
    m_pCover->UpdateWindow();
    ForcePanelDown({cover, sheet.namesDialog, m_hWnd});
    MoveInputPanel(FindInputPanelWindow(), kPanelTop);
    m_pCover->SetWindowPos(&wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    chart.m_model.m_preselectIndex = m_preselectIndex;
    ::BringWindowToTop(sheet.namesList);
    SelectNamesEntry(sheet, static_cast<int>(::SendMessageW(sheet.namesList, LB_GETCURSEL, 0, 0)));
    ShowWindow(SW_SHOW);

    m_pCover->m_hOwnerWnd = main;
    chart.DoModal();

    m_pCover->m_hOwnerWnd = nullptr;
    CloseNamesDialog(sheet.namesDialog);
    m_pCover->ShowWindow(SW_HIDE);
    ::SetForegroundWindow(main);
    ShowWindow(SW_HIDE);
    m_preselectIndex = -1;
    m_preselectDefinition.Empty();
}
