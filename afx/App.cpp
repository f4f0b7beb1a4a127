// The application object: start-up, the message loop with idle processing, the
// single-instance start, and the framework's process-wide calls (AfxGetApp and friends).
#include "afx/App.h"

#include "afx/Frame.h"
#include "afx/FrameworkState.h"
#include "afx/MessageMap.h"
#include "afx/Wnd.h"
#include "platform/kernel/Runtime.h"

#include "platform/user/MessageBox.h"

namespace afx {

int ShowMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    return ::MessageBoxW(owner, text, caption, type);
}

namespace {

bool SamePath(const std::u16string& a, const std::u16string& b) {
    return CString(a).CompareNoCase(CString(b)) == 0;
}

// The main window of another running process of the same program, or null.
HWND RunningInstanceWindow() {
    auto self = hh::CurrentProcess();
    for (const auto& process : hh::AllProcesses()) {
        if (process == self || process->ended || !SamePath(process->imagePath, self->imagePath))
            continue;
        auto state = ProcessStateOf(process);
        if (!state)
            continue;
        HWND window = state->mainWindow.load();
        if (window && ::IsWindow(window))
            return window;
    }
    return nullptr;
}

AFX_MODULE_STATE& AppModuleState() {
    auto& process = CurrentProcessState();
    std::lock_guard lock(process.mutex);
    if (!process.moduleState)
        process.moduleState = std::make_unique<AFX_MODULE_STATE>();
    return *process.moduleState;
}

} // namespace

// Offers a message to the framework windows from its window up to its top-level window.
bool PreTranslateChain(MSG* msg) {
    for (HWND window = msg->hwnd; window; window = ::GetParent(window)) {
        CWnd* wnd = CWnd::FromHandlePermanent(window);
        if (wnd && wnd->PreTranslateMessage(msg))
            return true;
        if (!(::GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
            return false;
    }
    return false;
}

int RunApplication(CWinApp& app, HINSTANCE instance, HINSTANCE previous, LPTSTR commandLine,
                   int show) {
    app.InitFromEntry(instance, previous, commandLine, show);
    if (!app.InitApplication())
        return 0;
    if (!app.InitInstance()) {
        if (app.m_pMainWnd && app.m_pMainWnd->m_hWnd)
            app.m_pMainWnd->DestroyWindow();
        return app.ExitInstance();
    }
    return app.Run();
}

} // namespace afx

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR appName) {
    if (appName) {
        m_strAppName = appName;
        m_pszAppName = m_strAppName;
    }
    m_nThreadID = ::GetCurrentThreadId();
    afx::CurrentProcessState().app = this;
}

CWinApp::~CWinApp() {
    auto& state = afx::CurrentProcessState();
    if (state.app == this)
        state.app = nullptr;
    for (CDocTemplate* docTemplate : m_templates)
        delete docTemplate;
}

void CWinApp::InitFromEntry(HINSTANCE instance, HINSTANCE previous, LPTSTR commandLine, int show) {
    auto& state = afx::CurrentProcessState();
    m_hInstance = instance ? instance : ::GetModuleHandleW(nullptr);
    m_hPrevInstance = previous;
    m_strCommandLine = commandLine ? commandLine : u"";
    m_lpCmdLine = m_strCommandLine.GetBuffer();
    m_nCmdShow = show;
    m_nThreadID = ::GetCurrentThreadId();
    state.instance = m_hInstance;
    state.resources = m_hInstance;
    // The program's file name without folder and extension names it unless it says otherwise.
    WCHAR path[MAX_PATH] = {};
    ::GetModuleFileNameW(m_hInstance, path, MAX_PATH);
    CString file(path);
    int slash = file.ReverseFind(u'\\');
    file = file.Mid(slash + 1);
    int dot = file.ReverseFind(u'.');
    if (dot > 0)
        file = file.Left(dot);
    m_strExeName = file;
    m_pszExeName = m_strExeName;
    if (!m_pszAppName) {
        CString title;
        if (title.LoadString(m_hInstance, AFX_IDS_APP_TITLE))
            m_strAppName = title;
        else
            m_strAppName = m_strExeName;
        m_pszAppName = m_strAppName;
    }
    AFX_MODULE_STATE& module = afx::AppModuleState();
    module.m_hCurrentInstanceHandle = m_hInstance;
    module.m_hCurrentResourceHandle = m_hInstance;
    module.m_strAppName = m_strAppName;
}

BOOL CWinApp::InitApplication() {
    HWND running = afx::RunningInstanceWindow();
    if (!running)
        return TRUE;
    ::SetForegroundWindow(running);
    return FALSE;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinApp::PumpMessage() {
    if (!::GetMessageW(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

// Painting and repeated mouse moves to the same place do not restart idle processing.
BOOL CWinApp::IsIdleMessage(MSG* msg) {
    if (msg->message == WM_PAINT)
        return FALSE;
    if (msg->message == WM_MOUSEMOVE) {
        if (msg->pt.x == m_lastMousePoint.x && msg->pt.y == m_lastMousePoint.y)
            return FALSE;
        m_lastMousePoint = msg->pt;
    }
    return TRUE;
}

int CWinApp::Run() {
    BOOL idle = TRUE;
    LONG idleCount = 0;
    for (;;) {
        MSG peek{};
        while (idle && !::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = TRUE;
                idleCount = 0;
            }
        } while (::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// First pass: the user interface of the main window's commands (bars and their controls);
// second pass: the temporary wrappers go.
BOOL CWinApp::OnIdle(LONG count) {
    if (count <= 0) {
        CWnd* main = m_pMainWnd;
        HWND window = CWnd::SafeHwnd(main);
        afx::CurrentProcessState().mainWindow = window;
        if (window && ::IsWindowVisible(window)) {
            ::SendMessageW(window, WM_IDLEUPDATECMDUI, TRUE, 0);
            CWnd::SendMessageToDescendants(window, WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        return TRUE;
    }
    afx::CurrentThreadState().DeleteTempMaps();
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
    return afx::PreTranslateChain(msg);
}

BOOL CWinApp::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    return CCmdTarget::OnCmdMsg(id, code, extra, info);
}

void CWinApp::SetRegistryKey(LPCTSTR key) {
    m_strRegistryKey = key ? key : u"";
    m_pszRegistryKey = m_strRegistryKey;
    m_pszProfileName = m_pszAppName;
}

void CWinApp::SetRegistryKey(UINT keyId) {
    CString key;
    key.LoadString(m_hInstance, keyId);
    SetRegistryKey(key);
}

HICON CWinApp::LoadIcon(LPCTSTR name) const {
    return ::LoadIconW(AfxGetResourceHandle(), name);
}

HICON CWinApp::LoadIcon(UINT id) const {
    return LoadIcon(MAKEINTRESOURCEW(id));
}

void CCommandLineInfo::ParseParam(LPCTSTR param, BOOL flag, BOOL) {
    if (flag) {
        CString option(param);
        if (option.CompareNoCase(u"embedding") == 0)
            m_bRunEmbedded = TRUE;
        else if (option.CompareNoCase(u"automation") == 0)
            m_bRunAutomated = TRUE;
        return;
    }
    if (m_strFileName.IsEmpty()) {
        m_strFileName = param;
        m_nShellCommand = FileOpen;
    }
}

// Splits the command line at blanks outside double quotes; "-x" and "/x" are flags.
void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    std::vector<CString> arguments;
    CString current;
    bool quoted = false;
    bool any = false;
    for (int i = 0; i < m_strCommandLine.GetLength(); ++i) {
        WCHAR ch = m_strCommandLine[i];
        if (ch == u'"') {
            quoted = !quoted;
            any = true;
            continue;
        }
        if ((ch == u' ' || ch == u'\t') && !quoted) {
            if (any)
                arguments.push_back(current);
            current.Empty();
            any = false;
            continue;
        }
        current += ch;
        any = true;
    }
    if (any)
        arguments.push_back(current);
    for (size_t i = 0; i < arguments.size(); ++i) {
        const CString& argument = arguments[i];
        BOOL flag = argument.GetLength() > 1 && (argument[0] == u'-' || argument[0] == u'/');
        CString text = flag ? argument.Mid(1) : argument;
        info.ParseParam(text, flag, i + 1 == arguments.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return m_pMainWnd != nullptr || m_templates.empty();
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FileNothing:
        return TRUE;
    default:
        return FALSE;
    }
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
    m_templates.push_back(docTemplate);
}

// Positions count from 1, so that the first template is not the null position.
POSITION CWinApp::GetFirstDocTemplatePosition() const {
    return m_templates.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1));
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& position) const {
    auto index = reinterpret_cast<UINT_PTR>(position);
    if (index == 0 || index > m_templates.size())
        return nullptr;
    CDocTemplate* docTemplate = m_templates[index - 1];
    position = index < m_templates.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return docTemplate;
}

void CWinApp::OnFileNew() {
    if (m_templates.empty())
        return;
    m_templates.front()->OpenDocumentFile(nullptr);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR fileName) {
    if (m_templates.empty())
        return nullptr;
    return m_templates.front()->OpenDocumentFile(fileName);
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

AFX_MODULE_STATE* AfxGetModuleState() {
    auto& thread = afx::CurrentThreadState();
    if (!thread.moduleStates.empty())
        return thread.moduleStates.back();
    return &afx::AppModuleState();
}

AFX_MODULE_STATE* AfxGetStaticModuleState() {
    return &afx::AppModuleState();
}

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) {
    if (!state)
        return;
    afx::CurrentThreadState().moduleStates.push_back(state);
    m_pushed = true;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() {
    if (m_pushed)
        afx::CurrentThreadState().moduleStates.pop_back();
}

CWinApp* AfxGetApp() {
    return afx::CurrentProcessState().app;
}

HINSTANCE AfxGetInstanceHandle() {
    AFX_MODULE_STATE* module = AfxGetModuleState();
    if (module->m_hCurrentInstanceHandle)
        return module->m_hCurrentInstanceHandle;
    return ::GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    AFX_MODULE_STATE* module = AfxGetModuleState();
    if (module->m_hCurrentResourceHandle)
        return module->m_hCurrentResourceHandle;
    return AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE instance) {
    AfxGetModuleState()->m_hCurrentResourceHandle = instance;
}

CWnd* AfxGetMainWnd() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

LPCTSTR AfxGetAppName() {
    AFX_MODULE_STATE* module = AfxGetModuleState();
    if (!module->m_strAppName.IsEmpty())
        return module->m_strAppName;
    CWinApp* app = AfxGetApp();
    return app && app->m_pszAppName ? app->m_pszAppName : u"";
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    HWND owner = nullptr;
    CWnd::GetSafeOwner(nullptr, &owner);
    if (!owner)
        owner = ::GetActiveWindow();
    return afx::ShowMessageBox(owner, text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId) {
    CString text;
    text.LoadString(AfxGetResourceHandle(), promptId);
    return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? promptId : helpId);
}

int AfxMessageBox(LPCSTR text, UINT type, UINT helpId) {
    return AfxMessageBox(static_cast<LPCTSTR>(CString(text)), type, helpId);
}

void AfxPostQuitMessage(int exitCode) {
    ::PostQuitMessage(exitCode);
}
