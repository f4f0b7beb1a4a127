/*
 * Runs two settings dialogs that load stored settings into their controls, check edits as they are
 * made and write the settings only in OnOK. The mirror dialog keeps the last accepted folder,
 * minutes and mode in members, and a refused edit is replaced in its box by the accepted value.
 * The network dialog corrects its rate inside the edit box and reads it from there on OK.
 */
#include "ftp/client/MirrorDialogs.h"

#include "ftp/client/ConnectDialogs.h"
#include "ftp/client/DialogPicture.h"
#include "ftp/client/resources/FtpDialogs.h"
#include "ftp/engine/AddrBook.h"
#include "ftp/engine/DeviceFiles.h"
#include "ftp/engine/PropertyMap.h"
#include "ftp/engine/Settings.h"
#include "platform/commctrl/CommonControls.h"

#include "ftp/engine/TextUtil.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The text read as a decimal number ("%d"); FALSE when it does not start with one.
BOOL ReadNumber(const CString& text, int& value) {
    // A count of zero means that no number was read; value is then left as the caller set it.
    size_t consumed = 0;
    const std::int64_t number = ReadDecimalNumber(text.Text(), &consumed);
    if (consumed == 0)
        return FALSE;
    // The number is limited to the range of int before the cast: 3000000000 becomes 2147483647
    // instead of wrapping to a negative value.
    value = static_cast<int>(std::clamp<std::int64_t>(number, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    return TRUE;
}

CString NumberText(int value) {
    CString text;
    text.Format(u"%d", value);
    return text;
}

// The site box is not among these, so a site can still be chosen while they are disabled.
const int kSiteControls[] = {IDC_FOLDER_NAME, IDC_MIRROR_TIMER, IDC_MODE_OVERWRITE, IDC_MODE_RESUME,
                             IDC_MODE_SKIP};

} // namespace

// The path is brought to its canonical form first and only that form is tested and returned. An
// invalid one gives previous, unchanged.
CString CheckedFolder(const CString& text, WCHAR separator, const CString& previous) {
    const CString canonical = CanonicalizePath(text, separator);
    return IsValidPath(canonical, separator) ? canonical : previous;
}

// ---- Mirror ----

BEGIN_MESSAGE_MAP(CMirrorDlg, CDialog)
ON_CBN_SELCHANGE(IDC_MIRROR_SITE, OnSiteChange)
ON_EN_KILLFOCUS(IDC_FOLDER_NAME, OnFolderKillFocus)
ON_EN_KILLFOCUS(IDC_MIRROR_TIMER, OnTimerKillFocus)
ON_CONTROL_RANGE(BN_CLICKED, IDC_MODE_SKIP, IDC_MODE_RESUME, OnMode)
END_MESSAGE_MAP()

CMirrorDlg::CMirrorDlg(CWnd* parent) : CDialog(IDD_MIRROR, parent) {}

BOOL CMirrorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowDialogPicture(*this, IDB_MIRROR, m_picture);
    m_sites.SubclassDlgItem(IDC_MIRROR_SITE, this);
    // The item data -1 marks the prompt as no site; OnSiteChange takes it over into m_site.
    m_sites.SetItemData(m_sites.AddString(u"Choose site"), static_cast<DWORD_PTR>(-1));
    m_sites.SetCurSel(0);
    const int chosen = GetSettingInt(u"MirrorSite");
    for (INT_PTR i = 0; i < theAddrBook.GetSize(); ++i) {
        CString address;
        theAddrBook[i].GetString(u"Address", address);
        const int item = m_sites.AddString(address);
        // Item positions differ from address book positions because the prompt is in the list too,
        // so each item carries its book index as data.
        m_sites.SetItemData(item, static_cast<DWORD_PTR>(i));
        if (i == chosen)
            m_sites.SetCurSel(item);
    }
    // SetCurSel sends no selection notification, so the handler is called directly. It must run
    // before the folder is loaded below: it may write the site's own directory into the box, which
    // the stored folder then replaces.
    OnSiteChange();
    m_request.m_remoteFolder = GetSetting(u"MirrorFolder");
    SetDlgItemText(IDC_FOLDER_NAME, m_request.m_remoteFolder);
    m_minutes = GetSettingInt(u"MirrorTimer");
    SetDlgItemText(IDC_MIRROR_TIMER, NumberText(m_minutes));
    m_mode = GetSettingInt(u"MirrorMode");
    // Any stored value other than 1 or 2 counts as 3, so exactly one of the three buttons gets
    // checked.
    if (m_mode != 1 && m_mode != 2)
        m_mode = 3;
    CheckDlgButton(m_mode == 1   ? IDC_MODE_OVERWRITE
                   : m_mode == 2 ? IDC_MODE_RESUME
                                 : IDC_MODE_SKIP,
                   BST_CHECKED);
    EnableSiteControls(m_site >= 0);
    return TRUE;
}

void CMirrorDlg::EnableSiteControls(BOOL enable) {
    for (int id : kSiteControls)
        GetDlgItem(id)->EnableWindow(enable);
}

void CMirrorDlg::OnSiteChange() {
    const int item = m_sites.GetCurSel();
    // The unsigned item data is turned back into a signed value first, so that the prompt's -1
    // arrives as -1. No selection gives -1 as well.
    m_site = item < 0 ? -1 : static_cast<int>(static_cast<INT_PTR>(m_sites.GetItemData(item)));
    EnableSiteControls(m_site >= 0);
    if (m_site < 0 || m_site >= theAddrBook.GetSize())
        return;
    const CSite& site = theAddrBook[m_site];
    TakeSiteLogin(site, m_request);
    CString folder;
    // Only the box is filled here; m_request takes the folder over in OnFolderKillFocus, which
    // OnOK also calls. A site without a directory leaves the box as it is.
    if (site.GetString(u"Directory", folder))
        SetDlgItemText(IDC_FOLDER_NAME, folder);
}

void CMirrorDlg::OnFolderKillFocus() {
    CString text;
    GetDlgItemText(IDC_FOLDER_NAME, text);
    m_request.m_remoteFolder = CheckedFolder(text, u'/', m_request.m_remoteFolder);
    SetDlgItemText(IDC_FOLDER_NAME, m_request.m_remoteFolder);
}

void CMirrorDlg::OnTimerKillFocus() {
    CString text;
    GetDlgItemText(IDC_MIRROR_TIMER, text);
    int minutes = 0;
    // Zero, negative numbers and text without a number are refused, and the line below puts the
    // last accepted minutes back into the box.
    if (ReadNumber(text, minutes) && minutes > 0)
        m_minutes = minutes;
    SetDlgItemText(IDC_MIRROR_TIMER, NumberText(m_minutes));
}

void CMirrorDlg::OnMode(UINT id) {
    if (id == IDC_MODE_OVERWRITE)
        m_mode = 1;
    else if (id == IDC_MODE_RESUME)
        m_mode = 2;
    else if (id == IDC_MODE_SKIP)
        m_mode = 3;
}

void CMirrorDlg::OnOK() {
    // The Enter key can reach OnOK while a box still has the focus, so both checks are run here;
    // otherwise the latest edit would not be in the members that are stored.
    OnFolderKillFocus();
    OnTimerKillFocus();
    SetSettingInt(u"MirrorSite", m_site);
    SetSetting(u"MirrorFolder", m_request.m_remoteFolder);
    SetSettingInt(u"MirrorMode", m_mode);
    SetSettingInt(u"MirrorTimer", m_minutes);
    SaveSettings();
    EndDialog(IDOK);
}

// ---- Advanced Network Settings ----

BEGIN_MESSAGE_MAP(CAdvancedNetworkDlg, CDialog)
ON_BN_CLICKED(IDC_THROTTLE, OnThrottle)
ON_EN_CHANGE(IDC_THROTTLE_RATE, OnRateChange)
ON_NOTIFY(UDN_DELTAPOS, IDC_THROTTLE_SPIN, OnSpin)
END_MESSAGE_MAP()

CAdvancedNetworkDlg::CAdvancedNetworkDlg(CWnd* parent) : CDialog(IDD_ADVANCED_NETWORK, parent) {}

BOOL CAdvancedNetworkDlg::OnInitDialog() {
    // The base class runs DoDataExchange, which writes m_rate into the box, so the stored rate has
    // to be set after this call.
    CDialog::OnInitDialog();
    m_throttle = GetSetting(u"ThrottleState") == u"true";
    CheckDlgButton(IDC_THROTTLE, m_throttle ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_THROTTLE_RATE, GetSetting(u"ThrottleRate"));
    EnableRate();
    return TRUE;
}

void CAdvancedNetworkDlg::EnableRate() {
    for (int id : {IDC_THROTTLE_RATE, IDC_THROTTLE_UNIT, IDC_THROTTLE_NOTE, IDC_THROTTLE_SPIN})
        GetDlgItem(id)->EnableWindow(m_throttle);
}

void CAdvancedNetworkDlg::OnThrottle() {
    // The member is flipped and the check mark is then set from it, which keeps the two in step.
    m_throttle = !m_throttle;
    CheckDlgButton(IDC_THROTTLE, m_throttle ? BST_CHECKED : BST_UNCHECKED);
    EnableRate();
}

// Setting the text sends another change notification from within the call; m_clamping makes that
// nested call return at once. A rate of 0 becomes 1, and 12000 becomes 9000.
void CAdvancedNetworkDlg::OnRateChange() {
    if (m_clamping)
        return;
    CString text;
    GetDlgItemText(IDC_THROTTLE_RATE, text);
    int rate = 0;
    // An empty box stays empty while it is edited; OK refuses it.
    if (!ReadNumber(text, rate) || (rate >= 1 && rate <= 9000))
        return;
    m_clamping = TRUE;
    SetDlgItemText(IDC_THROTTLE_RATE, rate < 1 ? CString(u"1") : CString(u"9000"));
    m_clamping = FALSE;
}

// The delta is subtracted: from 100, a delta of -1 gives 101 and a delta of 1 gives 99. A result
// outside the range is corrected by OnRateChange, which the new text triggers: 9001 goes back to
// 9000. The nonzero result stops the spin control from changing its own position.
void CAdvancedNetworkDlg::OnSpin(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<NMUPDOWN*>(header);
    CString text;
    GetDlgItemText(IDC_THROTTLE_RATE, text);
    int rate = 0;
    // Text without a number leaves rate at 0, so counting starts from there.
    ReadNumber(text, rate);
    SetDlgItemText(IDC_THROTTLE_RATE, NumberText(rate - change->iDelta));
    *result = 1;
}

void CAdvancedNetworkDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Text(exchange, IDC_THROTTLE_RATE, m_rate);
    // The range check has to follow the exchange of the same control directly, as it reports on
    // the control exchanged last.
    DDV_MinMaxInt(exchange, m_rate, 1, 9000);
}

void CAdvancedNetworkDlg::OnOK() {
    // The box is checked before anything is stored: a refused box changes no setting.
    if (!UpdateData(TRUE))
        return;
    CString text;
    // UpdateData has already checked the number in the box, so its text is stored as it stands.
    GetDlgItemText(IDC_THROTTLE_RATE, text);
    SetSetting(u"ThrottleRate", text);
    SetSetting(u"ThrottleState", CString(m_throttle ? u"true" : u"false"));
    SaveSettings();
    EndDialog(IDOK);
}
