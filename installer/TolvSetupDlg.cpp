#include "installer/TolvSetupDlg.h"

#include "installer/LicenseDlg.h"

#include <string>

namespace {

// The registry key of the desktop's application manager; its default value is its path.
constexpr const char* kManagerKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAppMgr.exe";
constexpr const char* kSetupInformationFile = "\\TolvFTP.inf";
constexpr DWORD kPathBytes = 260;
constexpr int kIconSize = 32;

void ShowFailure(const char* text) {
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// A path read from the registry: a string value whose terminator lies inside what was read.
bool IsTerminatedString(DWORD type, const char* data, DWORD size) {
    if (type != REG_SZ || size == 0 || size > kPathBytes)
        return false;
    for (DWORD i = 0; i < size; ++i)
        if (data[i] == '\0')
            return i > 0;
    return false;
}

} // namespace

BEGIN_MESSAGE_MAP(CTolvSetupDlg, CDialog)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDC_INSTALL, OnInstall)
END_MESSAGE_MAP()

CTolvSetupDlg::CTolvSetupDlg(CWnd* parent) : CDialog(IDD_SETUP_DIALOG, parent) {
    m_hIcon = AfxGetApp()->LoadIcon(IDI_SETUP_ICON);
}

void CTolvSetupDlg::DoDataExchange(CDataExchange*) {}

BOOL CTolvSetupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    return TRUE;
}

void CTolvSetupDlg::OnPaint() {
    if (!::IsIconic(m_hWnd)) {
        Default();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    CRect client;
    GetClientRect(&client);
    int x = (client.Width() - kIconSize + 1) / 2;
    int y = (client.Height() - kIconSize + 1) / 2;
    ::DrawIcon(dc.GetSafeHdc(), x, y, m_hIcon);
}

HCURSOR CTolvSetupDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_hIcon);
}

void CTolvSetupDlg::OnInstall() {
    // 1. The agreement, a fresh one for every press: anything but Accept ends Install here,
    // and the window stays for another try.
    CLicenseDlg license(this);
    if (license.DoModal() != IDOK)
        return;

    // 2. The application manager's registry key.
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kManagerKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        ShowFailure("Ombrel requires ActiveSync to be installed!");
        return;
    }
    // 3. Its path, which must be a string that fits the buffer with its terminator.
    char manager[kPathBytes] = {};
    DWORD type = REG_NONE;
    DWORD size = kPathBytes;
    LONG read =
        RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(manager), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || !IsTerminatedString(type, manager, size)) {
        ShowFailure("CEAppMgr is not correctly installed!");
        return;
    }
    // 4. The current folder, where the setup information file must lie.
    char folder[kPathBytes] = {};
    if (!_getdcwd(_getdrive(), folder, kPathBytes)) {
        ShowFailure("Setup error!");
        return;
    }
    // 5. and 6. The file's path in double quotes, to the manager.
    std::string parameters = std::string("\"") + folder + kSetupInformationFile + "\"";
    HINSTANCE started =
        ShellExecuteA(m_hWnd, "Open", manager, parameters.c_str(), nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(started) <= 32) {
        ShowFailure("Setup error!");
        return;
    }
    // 7. Installation goes on in the manager.
    EndDialog(IDOK);
}
