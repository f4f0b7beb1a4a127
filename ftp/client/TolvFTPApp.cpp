#include "ftp/client/TolvFTPApp.h"

#include "afx/SocketSupport.h"
#include "ftp/client/HistoryView.h"
#include "ftp/client/LocalListView.h"
#include "ftp/client/MainFrame.h"
#include "ftp/client/MsgWnd.h"
#include "ftp/client/RasDial.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/client/Settings.h"
#include "ftp/client/resources/FtpResources.h"
#include "ftp/engine/ConnectRequest.h"
#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/FtpMessageBox.h"

#include <new>

namespace {

CTolvFTPApp::StartupFault theStartupFault = CTolvFTPApp::StartupFault::None;

// The framework's parser hands every argument to the client's own command-line information.
// Whatever the arguments, the shell command is a new document: the client opens no document
// files, and only a new document makes its panes.
class CShellCommandLine : public CCommandLineInfo {
public:
    explicit CShellCommandLine(CTolvCommandLineInfo& info) : m_info(info) {}
    void ParseParam(LPCTSTR param, BOOL flag, BOOL last) override {
        m_info.ParseParam(param, flag, last);
    }

private:
    CTolvCommandLineInfo& m_info;
};

} // namespace

BOOL NotifyTrayData(DWORD action, HWND window, UINT iconId, HICON icon) {
    NOTIFYICONDATA data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = iconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON;
    data.uCallbackMessage = WM_TRAY_NOTIFY;
    data.hIcon = icon;
    return ::Shell_NotifyIcon(action, &data);
}

BOOL AddTrayIcon(HWND window, UINT iconId, HICON icon) {
    return NotifyTrayData(NIM_ADD, window, iconId, icon);
}

BOOL RemoveTrayIcon(HWND window, UINT iconId) {
    return NotifyTrayData(NIM_DELETE, window, iconId, nullptr);
}

CTolvFTPApp::CTolvFTPApp() : CWinApp(kFtpAppTitle) {}

CTolvFTPApp::~CTolvFTPApp() {
    delete m_messageWindow;
}

void CTolvFTPApp::SetStartupFault(StartupFault fault) {
    theStartupFault = fault;
}

BOOL CTolvFTPApp::FailStartup(LPCWSTR text, UINT type) {
    FtpMessageBox(CString(text), type);
    return FALSE;
}

BOOL CTolvFTPApp::InitInstance() {
    if (!AfxSocketInit() || !m_socketManager.Init())
        return FailStartup(u"Windows sockets initialization failed.");
    SetRegistryKey(u"TolvFTP");
    if (!LoadSettings())
        return FailStartup(u"Failed to load settings.", MB_OK | MB_ICONEXCLAMATION);

    m_fileTypeCache.Create(0, FALSE);
    AddDocTemplate(new CSingleDocTemplate(IDR_FTP_MAINFRAME, RUNTIME_CLASS(CFTPDoc),
                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CHistoryView)));

    CTolvCommandLineInfo commandLine;
    CShellCommandLine shellCommand(commandLine);
    ParseCommandLine(shellCommand);
    shellCommand.m_nShellCommand = CCommandLineInfo::FileNew;
    if (!ProcessShellCommand(shellCommand) || GetFtpDoc() == nullptr)
        return FailStartup(u"Bad shell command issued.", MB_OK | MB_ICONEXCLAMATION);

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();

    if (theStartupFault != StartupFault::MessageWindowMemory)
        m_messageWindow = new (std::nothrow) CMsgWnd;
    if (m_messageWindow == nullptr)
        return FailStartup(u"Out of memory.");
    // Creating the window starts both timers: the socket poll and the panes' tick.
    if (theStartupFault == StartupFault::MessageWindowCreate ||
        !m_messageWindow->Create(m_pMainWnd, &m_socketManager, [] {
            CTolvFTPApp* app = GetFtpApp();
            return app != nullptr ? app->GetFtpDoc() : nullptr;
        }))
        return FailStartup(u"Failed to create message processing window.");
    m_messageWindow->UpdateWindow();

    CFTPDoc* document = GetFtpDoc();
    document->GetLocalView()->SetFileTypeCache(&m_fileTypeCache);
    document->ProcessQueue();
    if (GetSetting(u"RasDialOnStartup") == u"true")
        DialRasConnection();
    // Both file panes start without multi-select; the toggle switches it on in both.
    OnViewMultiSelect();
    SyncTransferTypeButton();

    m_trayIcon = static_cast<HICON>(
        ::LoadImageW(m_hInstance, MAKEINTRESOURCEW(IDI_FTP_TRAY), IMAGE_ICON, 16, 16, 0));
    AddTrayIcon(m_pMainWnd->GetSafeHwnd(), ID_TRAYICON, m_trayIcon);
    return TRUE;
}

CFTPDoc* CTolvFTPApp::GetFtpDoc() const {
    POSITION position = GetFirstDocTemplatePosition();
    CDocTemplate* docTemplate = position != nullptr ? GetNextDocTemplate(position) : nullptr;
    if (docTemplate == nullptr)
        return nullptr;
    POSITION docPosition = docTemplate->GetFirstDocPosition();
    CDocument* document = docPosition != nullptr ? docTemplate->GetNextDoc(docPosition) : nullptr;
    return dynamic_cast<CFTPDoc*>(document);
}

CMainFrame* CTolvFTPApp::GetMainFrame() const {
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

BOOL CTolvFTPApp::IsBrowseViewActive() const {
    CFTPDoc* document = GetFtpDoc();
    return document != nullptr && IsBrowsePane(document->GetActivePane());
}

BOOL CTolvFTPApp::DialRasConnection() {
    return ::DialRasConnection(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr,
                               m_dialledEntry);
}

void CTolvFTPApp::OnAppExit() {
    if (m_trayIcon != nullptr) {
        RemoveTrayIcon(m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr, ID_TRAYICON);
        ::DestroyIcon(m_trayIcon);
        m_trayIcon = nullptr;
    }
    HangUpDialledRas(m_dialledEntry);
    CWinApp::OnAppExit();
}

void CTolvFTPApp::SyncTransferTypeButton() {
    CMainFrame* frame = GetMainFrame();
    CFTPDoc* document = GetFtpDoc();
    if (frame == nullptr || document == nullptr)
        return;
    CCeCommandBar& bar = frame->GetCommandBar();
    const LRESULT state = bar.SendMessage(TB_GETSTATE, ID_TRANSFER_TYPE);
    if (state == -1)
        return;
    BYTE bits = static_cast<BYTE>(state);
    bits = document->IsAscii() ? static_cast<BYTE>(bits | TBSTATE_CHECKED)
                               : static_cast<BYTE>(bits & ~TBSTATE_CHECKED);
    bar.SendMessage(TB_SETSTATE, ID_TRANSFER_TYPE, MAKELPARAM(bits, 0));
}

CTolvFTPApp* GetFtpApp() {
    return dynamic_cast<CTolvFTPApp*>(AfxGetApp());
}

void RegisterFtpProgram() {
    hh::RegisterProgram({kFtpProgramImage, HH_PROGRAM_ENTRY(CTolvFTPApp), FtpResources()});
}
