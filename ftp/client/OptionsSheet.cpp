/*
 * Loads three pages of controls from the stored settings and writes them back on OK. Flags are
 * stored as the texts "true" and "false", and the remaining values as text or numbers. The
 * Connection page changes its members at each click and redraws the controls from them, while the
 * General and Transfer pages read their check boxes when OK comes. Folder texts pass through
 * CheckedFolder before they are stored.
 */
#include "ftp/client/OptionsSheet.h"

#include "ftp/client/MirrorDialogs.h"
#include "ftp/client/RasDial.h"
#include "ftp/client/resources/FtpDialogs.h"
#include "ftp/engine/PropertyMap.h"

namespace {

// The comparison is exact: an empty value, "TRUE" or "1" reads as false.
BOOL IsTrue(LPCWSTR key) {
    return GetSetting(key) == u"true";
}

CString TrueOrFalse(BOOL flag) {
    return CString(flag ? u"true" : u"false");
}

void Check(CWnd& page, int id, BOOL flag) {
    page.CheckDlgButton(id, flag ? BST_CHECKED : BST_UNCHECKED);
}

// The folder passed in is also the fallback: a text that CheckedFolder refuses is replaced in the
// box by the last accepted folder, so box and member agree afterwards.
void FollowFolderBox(CWnd& page, int id, WCHAR separator, CString& folder) {
    CString text;
    page.GetDlgItemText(id, text);
    folder = CheckedFolder(text, separator, folder);
    page.SetDlgItemText(id, folder);
}

} // namespace

// ---- General ----

BEGIN_MESSAGE_MAP(CGeneralPage, CPropertyPage)
ON_EN_KILLFOCUS(IDC_REMOTE_FOLDER, OnRemoteKillFocus)
ON_EN_KILLFOCUS(IDC_LOCAL_FOLDER, OnLocalKillFocus)
END_MESSAGE_MAP()

CGeneralPage::CGeneralPage() : CPropertyPage(IDD_GENERAL_PAGE) {}

BOOL CGeneralPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    SetDlgItemText(IDC_DEFAULT_PASSWORD, GetSetting(u"DefaultPassword"));
    m_remoteFolder = GetSetting(u"DirectoryRemote");
    SetDlgItemText(IDC_REMOTE_FOLDER, m_remoteFolder);
    m_localFolder = GetSetting(u"DirectoryLocal");
    SetDlgItemText(IDC_LOCAL_FOLDER, m_localFolder);
    m_startAddressBook = IsTrue(u"StartAddressBook");
    m_systemIcons = IsTrue(u"UseSystemIcons");
    Check(*this, IDC_START_ADDRESS_BOOK, m_startAddressBook);
    Check(*this, IDC_SYSTEM_ICONS, m_systemIcons);
    SetModified(FALSE);
    return TRUE;
}

void CGeneralPage::OnRemoteKillFocus() {
    FollowFolderBox(*this, IDC_REMOTE_FOLDER, u'/', m_remoteFolder);
}

void CGeneralPage::OnLocalKillFocus() {
    FollowFolderBox(*this, IDC_LOCAL_FOLDER, u'\\', m_localFolder);
}

void CGeneralPage::OnOK() {
    CString password;
    GetDlgItemText(IDC_DEFAULT_PASSWORD, password);
    SetSetting(u"DefaultPassword", password);
    // A folder box may still have the focus when OK comes, so both texts are checked once more
    // here; otherwise the last edit would miss the members stored below.
    OnRemoteKillFocus();
    OnLocalKillFocus();
    SetSetting(u"DirectoryRemote", m_remoteFolder);
    SetSetting(u"DirectoryLocal", m_localFolder);
    m_startAddressBook = IsDlgButtonChecked(IDC_START_ADDRESS_BOOK) == BST_CHECKED;
    m_systemIcons = IsDlgButtonChecked(IDC_SYSTEM_ICONS) == BST_CHECKED;
    SetSetting(u"StartAddressBook", TrueOrFalse(m_startAddressBook));
    SetSetting(u"UseSystemIcons", TrueOrFalse(m_systemIcons));
}

// ---- Connection ----

BEGIN_MESSAGE_MAP(CConnectionPage, CPropertyPage)
ON_BN_CLICKED(IDC_USE_PROXY, OnUseProxy)
ON_BN_CLICKED(IDC_RAS_DIAL, OnDial)
ON_BN_CLICKED(IDC_RAS_CLOSE, OnHangUp)
ON_CBN_SELCHANGE(IDC_RAS_ENTRY, OnEntryChange)
ON_BN_CLICKED(IDC_ADVANCED, OnAdvanced)
END_MESSAGE_MAP()

CConnectionPage::CConnectionPage() : CPropertyPage(IDD_CONNECTION_PAGE) {}

BOOL CConnectionPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    SetDlgItemText(IDC_PROXY_ADDRESS, GetSetting(u"ProxyAddress"));
    SetDlgItemText(IDC_PROXY_PORT, GetSetting(u"ProxyPort"));
    m_useProxy = IsTrue(u"UseProxy");
    ApplyProxy();

    // The combo box must be attached before the calls on m_entries below can reach it.
    m_entries.SubclassDlgItem(IDC_RAS_ENTRY, this);
    // Each item carries its phone-book index as item data, and "none" carries -1. That is the
    // number kept in RasConnection, where a negative index means that no entry is chosen.
    m_entries.SetItemData(m_entries.InsertString(0, u"none"), static_cast<DWORD_PTR>(-1));
    m_entries.SetCurSel(0);
    m_entry = GetSettingInt(u"RasConnection");
    CStringArray names;
    ListRasEntries(names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        // Entry i goes to position i + 1 because "none" holds position 0. With the entries A and B
        // and a stored index of 1, B lands at position 2, gets item data 1 and is selected.
        const int item = m_entries.InsertString(static_cast<int>(i + 1), names[i]);
        m_entries.SetItemData(item, static_cast<DWORD_PTR>(i));
        if (i == m_entry)
            m_entries.SetCurSel(item);
    }
    m_dial = IsTrue(u"RasDialOnStartup");
    ApplyDial();
    m_hangUp = IsTrue(u"RasCloseOnExit");
    Check(*this, IDC_RAS_CLOSE, m_hangUp);
    return TRUE;
}

// Shows m_useProxy in the check box and the two edit boxes. The boxes become read-only instead of
// disabled, so the address and port stay legible while the proxy is off.
void CConnectionPage::ApplyProxy() {
    Check(*this, IDC_USE_PROXY, m_useProxy);
    for (int id : {IDC_PROXY_ADDRESS, IDC_PROXY_PORT})
        GetDlgItem(id)->SendMessage(EM_SETREADONLY, static_cast<WPARAM>(!m_useProxy));
}

// The entry list and the hang-up box can be used only while dialling is on. Disabling them leaves
// m_entry and m_hangUp as they are, so the choices come back when dialling is turned on again.
void CConnectionPage::ApplyDial() {
    Check(*this, IDC_RAS_DIAL, m_dial);
    m_entries.EnableWindow(m_dial);
    GetDlgItem(IDC_RAS_CLOSE)->EnableWindow(m_dial);
}

// The member is flipped first and the box is then set from it, so the member decides what is
// shown. OnDial and OnHangUp work the same way.
void CConnectionPage::OnUseProxy() {
    m_useProxy = !m_useProxy;
    ApplyProxy();
}

void CConnectionPage::OnDial() {
    m_dial = !m_dial;
    ApplyDial();
}

void CConnectionPage::OnHangUp() {
    m_hangUp = !m_hangUp;
    Check(*this, IDC_RAS_CLOSE, m_hangUp);
}

void CConnectionPage::OnEntryChange() {
    const int item = m_entries.GetCurSel();
    // GetCurSel gives a negative value when nothing is selected; the previous entry is then kept.
    // The cast through INT_PTR brings the -1 of "none" back as a negative number.
    if (item >= 0)
        m_entry = static_cast<int>(static_cast<INT_PTR>(m_entries.GetItemData(item)));
}

// This dialog saves its values with its own OK, so cancelling the sheet afterwards does not take
// them back.
void CConnectionPage::OnAdvanced() {
    CAdvancedNetworkDlg dialog(this);
    dialog.DoModal();
}

void CConnectionPage::OnOK() {
    CString text;
    // Address and port are stored even when the proxy is off, so they are there when it is turned
    // on again.
    GetDlgItemText(IDC_PROXY_ADDRESS, text);
    SetSetting(u"ProxyAddress", text);
    GetDlgItemText(IDC_PROXY_PORT, text);
    SetSetting(u"ProxyPort", text);
    SetSetting(u"UseProxy", TrueOrFalse(m_useProxy));
    SetSettingInt(u"RasConnection", m_entry);
    SetSetting(u"RasDialOnStartup", TrueOrFalse(m_dial));
    SetSetting(u"RasCloseOnExit", TrueOrFalse(m_hangUp));
}

// ---- Transfer ----

CModePage::CModePage() : CPropertyPage(IDD_MODE_PAGE) {}

BOOL CModePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_binary = IsTrue(u"DefaultBinaryMode");
    m_passive = IsTrue(u"DefaultPassiveMode");
    m_links = IsTrue(u"ConvertLink2Dir");
    m_skipAllo = IsTrue(u"SkipALLO");
    Check(*this, IDC_BINARY, m_binary);
    Check(*this, IDC_PASSIVE, m_passive);
    Check(*this, IDC_CONVERT_LINKS, m_links);
    Check(*this, IDC_SKIP_ALLO, m_skipAllo);
    m_mode = GetSettingInt(u"WriteMode");
    // The mode indexes the radio buttons below, so a stored number outside 1 to 3 becomes 0: a 7
    // selects IDC_MODE_RENAME.
    if (m_mode < 1 || m_mode > 3)
        m_mode = 0;
    // The order of this array is the meaning of the stored number: 0 rename, 1 overwrite, 2
    // resume, 3 skip. OnOK maps the buttons back by hand, so both places must change together.
    const int radios[] = {IDC_MODE_RENAME, IDC_MODE_OVERWRITE, IDC_MODE_RESUME, IDC_MODE_SKIP};
    CheckDlgButton(radios[m_mode], BST_CHECKED);
    return TRUE;
}

void CModePage::OnOK() {
    m_binary = IsDlgButtonChecked(IDC_BINARY) == BST_CHECKED;
    m_passive = IsDlgButtonChecked(IDC_PASSIVE) == BST_CHECKED;
    m_links = IsDlgButtonChecked(IDC_CONVERT_LINKS) == BST_CHECKED;
    m_skipAllo = IsDlgButtonChecked(IDC_SKIP_ALLO) == BST_CHECKED;
    m_mode = IsDlgButtonChecked(IDC_MODE_OVERWRITE) == BST_CHECKED ? 1
             : IsDlgButtonChecked(IDC_MODE_RESUME) == BST_CHECKED  ? 2
             : IsDlgButtonChecked(IDC_MODE_SKIP) == BST_CHECKED    ? 3
                                                                   : 0;
    SetSetting(u"DefaultBinaryMode", TrueOrFalse(m_binary));
    SetSetting(u"DefaultResumeMode", TrueOrFalse(m_resume));
    CString colour;
    colour.Format(u"%d", m_historyColor);
    SetSetting(u"DefaultHistoryColor", colour);
    SetSetting(u"SkipALLO", TrueOrFalse(m_skipAllo));
    SetSetting(u"ConvertLink2Dir", TrueOrFalse(m_links));
    SetSettingInt(u"WriteMode", m_mode);
    SetSetting(u"DefaultPassiveMode", TrueOrFalse(m_passive));
}

// ---- The sheet ----

COptionsSheet::COptionsSheet(CWnd* parent) : CPropertySheet(u"Settings", parent) {
    // The sheet keeps pointers to the pages, which are its own members and so live as long as it
    // does. The order of these calls is the order of the tabs.
    AddPage(&m_general);
    AddPage(&m_connection);
    AddPage(&m_mode);
}
