// The application object and the program entry. Every simulated process has its own
// application object: the program entry makes it on the process's primary thread, keeps it in
// the process's framework state, runs it and destroys it.
#pragma once

#include "afx/CmdTarget.h"
#include "afx/Collections.h"
#include "afx/String.h"
#include "platform/platform.h"

#include <memory>
#include <vector>

class CWnd;
class CDocTemplate;
class CDocument;

// String ids the framework reads from a program's resources.
inline constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

// Command ids of the framework.
inline constexpr UINT ID_FILE_NEW = 0xE100;
inline constexpr UINT ID_FILE_OPEN = 0xE101;
inline constexpr UINT ID_FILE_CLOSE = 0xE102;
inline constexpr UINT ID_FILE_SAVE = 0xE103;
inline constexpr UINT ID_FILE_SAVE_AS = 0xE104;
inline constexpr UINT ID_EDIT_CLEAR = 0xE120;
inline constexpr UINT ID_EDIT_COPY = 0xE122;
inline constexpr UINT ID_EDIT_CUT = 0xE123;
inline constexpr UINT ID_EDIT_PASTE = 0xE125;
inline constexpr UINT ID_EDIT_SELECT_ALL = 0xE12A;
inline constexpr UINT ID_EDIT_UNDO = 0xE12B;
inline constexpr UINT ID_APP_ABOUT = 0xE140;
inline constexpr UINT ID_APP_EXIT = 0xE141;
inline constexpr UINT ID_HELP = 0xE146;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
inline constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT AFX_IDW_DIALOGBAR = 0xE805;

// What the command line asks the application to do at start.
class CCommandLineInfo : public CObject {
public:
    enum ShellCommand {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppUnregister,
        FileNothing = -1,
    };

    CCommandLineInfo() = default;
    ~CCommandLineInfo() override = default;
    // Called for each argument in turn: flags ("-x" or "/x", without the sign) and file names.
    virtual void ParseParam(LPCTSTR param, BOOL flag, BOOL last);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    // Start-up. The base InitApplication is the single-instance start: when another process
    // of the same program has its main window, that window comes to the front and this start
    // ends (FALSE).
    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop, with idle processing between bursts of messages.
    virtual int Run();
    virtual BOOL OnIdle(LONG count);
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL PumpMessage();
    virtual BOOL IsIdleMessage(MSG* msg);

    void SetRegistryKey(LPCTSTR key);
    void SetRegistryKey(UINT keyId);
    HICON LoadIcon(UINT id) const;
    HICON LoadIcon(LPCTSTR name) const;

    void ParseCommandLine(CCommandLineInfo& info);
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& position) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR fileName);
    void OnFileNew();
    void OnAppExit();

    CWnd* GetMainWnd() const { return m_pMainWnd; }
    // 1 shows the wait cursor (counting), -1 takes one back, 0 shows it again when counted.
    virtual void DoWaitCursor(int code);
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    HINSTANCE m_hPrevInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    DWORD m_nThreadID = 0;
    MSG m_msgCur{};

    // Sets the handles and names of a start; the program entry calls it.
    void InitFromEntry(HINSTANCE instance, HINSTANCE previous, LPTSTR commandLine, int show);

protected:
    DECLARE_MESSAGE_MAP()

private:
    CString m_strAppName;
    CString m_strExeName;
    CString m_strRegistryKey;
    CString m_strCommandLine;
    std::vector<CDocTemplate*> m_templates;
    POINT m_lastMousePoint{-1, -1};
    int m_nWaitCursorCount = 0;
};

// A module's framework state: which module's resources and name the framework uses. A
// library switches to its own for the length of a call with AFX_MANAGE_STATE.
struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    CString m_strAppName;
};

// The state in force on this thread: the innermost AFX_MANAGE_STATE, else the application's.
AFX_MODULE_STATE* AfxGetModuleState();
// The module state of the code that runs: the current process's program. A shared library
// keeps an AFX_MODULE_STATE of its own with its module handle and name, and passes that.
AFX_MODULE_STATE* AfxGetStaticModuleState();

class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state);
    ~AFX_MAINTAIN_STATE2();
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    bool m_pushed = false;
};
#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE2 afxManageState_(state)

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
// A message box owned by the main window (or the active one), captioned with the
// application's name.
int AfxMessageBox(LPCTSTR text, UINT type = 0, UINT helpId = 0);
int AfxMessageBox(UINT promptId, UINT type = 0, UINT helpId = static_cast<UINT>(-1));
void AfxPostQuitMessage(int exitCode);

namespace afx {
// Runs an application object through its life: handles and names, InitApplication,
// InitInstance, then Run, or ExitInstance when the start failed.
int RunApplication(CWinApp& app, HINSTANCE instance, HINSTANCE previous, LPTSTR commandLine,
                   int show);
} // namespace afx

// The program entry of a framework program, used as its hh::ProgramEntry: the application
// object is made on the process's primary thread and lives until the program ends.
template <class TApp>
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPTSTR commandLine, int show) {
    auto app = std::make_unique<TApp>();
    return afx::RunApplication(*app, instance, previous, commandLine, show);
}
#define HH_PROGRAM_ENTRY(AppClass) (&::AfxWinMain<AppClass>)
