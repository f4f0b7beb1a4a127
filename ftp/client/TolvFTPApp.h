// CTolvFTPApp: the FTP client's application object. It starts the socket engine, loads the
// settings and the address book, makes the frame, the document and its panes through one
// document template, creates the hidden message window with its two timers, dials out when
// asked to, adds the tray icon, and carries out the File, View and Tools commands.
#pragma once

#include "afx/afx.h"
#include "ftp/client/CommandRules.h"
#include "ftp/client/FileTypeCache.h"
#include "ftp/engine/SocketEngine.h"

#include <functional>

class CFTPDoc;
class CMainFrame;
class CMsgWnd;
class CDirListViewEx;

// The program's image name and where the desktop installer puts it on the handheld.
inline constexpr const WCHAR* kFtpProgramImage = u"TolvFTP.exe";
inline constexpr const WCHAR* kFtpProgramPath = u"\\Program Files\\TolvFTP\\TolvFTP.exe";

inline constexpr UINT IDI_FTP_TRAY = 128;

// Shell_NotifyIcon for the tray icon: the window, the icon id, the message and icon flags,
// callback WM_TRAY_NOTIFY, the icon and an empty tip.
BOOL NotifyTrayData(DWORD action, HWND window, UINT iconId, HICON icon);
BOOL AddTrayIcon(HWND window, UINT iconId, HICON icon);
BOOL RemoveTrayIcon(HWND window, UINT iconId);

class CTolvFTPApp : public CWinApp {
public:
    CTolvFTPApp();
    ~CTolvFTPApp() override;

    BOOL InitInstance() override;

    // The one document of the first template, or none.
    CFTPDoc* GetFtpDoc() const;
    CMainFrame* GetMainFrame() const;
    // Neither the status pane nor the transfer pane shows.
    BOOL IsBrowseViewActive() const;
    CFileTypeCache& GetFileTypeCache() { return m_fileTypeCache; }
    BOOL DialRasConnection();
    const CString& GetDialledEntry() const { return m_dialledEntry; }
    HICON GetTrayIcon() const { return m_trayIcon; }
    CMsgWnd* GetMessageWindow() const { return m_messageWindow; }

    // File/Exit: the tray icon goes, a dial-up connection made at start is hung up when the
    // settings ask for it, then the framework's exit.
    void OnAppExit();

    // Makes one step of start-up fail, for tests of its messages.
    enum class StartupFault { None, Sockets, MessageWindowMemory, MessageWindowCreate };
    static void SetStartupFault(StartupFault fault);

protected:
    // The application's commands (the command map).
    void OnFileOpenSite();
    void OnFileMirrorSite();
    void OnFileAddressBook();
    void OnFileReconnect();
    void OnFileCloseSite();
    void OnFileNewFolder();
    void OnFileRename();
    void OnFileChmod();
    void OnFileDelete();
    void OnViewRemote();
    void OnViewLocal();
    void OnViewHistory();
    void OnViewRefresh();
    void OnViewMultiSelect();
    void OnViewSelectAll();
    void OnViewInvertSelection();
    void OnViewSelectNone();
    void OnToolsTransferType();
    void OnToolsPassiveMode();
    void OnToolsSendCommand();
    void OnToolsSettings();
    void OnAppAbout();
    void OnChangeView();
    void OnParentDirectory();
    void OnContextReceive();
    void OnContextSend();
    void OnResumeMode();
    // One update handler for every command of the rules.
    void OnUpdateCommand(CCmdUI* cmdUI);
    void OnUpdatePathText(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The document's flags and the panes' selections, for the rules.
    CommandContext ReadCommandContext() const;
    // The shown file pane, or none.
    CDirListViewEx* ActiveFilePane() const;
    // Marks the document interactive and runs its queue.
    void RunQueue(CFTPDoc& document);
    void SelectItems(int mode);
    void Transfer(BOOL upload);
    // Sets the ASCII/Binary button of the command bar checked while the document is in ASCII.
    void SyncTransferTypeButton();
    // Start-up's failure: the message, then FALSE.
    static BOOL FailStartup(LPCWSTR text, UINT type = MB_OK);

    CMsgWnd* m_messageWindow = nullptr;
    CFtpSocketManager m_socketManager;
    HICON m_trayIcon = nullptr;
    CFileTypeCache m_fileTypeCache;
    CString m_dialledEntry;
};

// The application object of the calling thread's program.
CTolvFTPApp* GetFtpApp();

// Puts the FTP client among the device's programs.
void RegisterFtpProgram();
