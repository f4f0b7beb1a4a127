#include "ftp/client/resources/FtpDialogs.h"

#include "ftp/client/DialogPicture.h"
#include "ftp/client/resources/AboutDialog.h"
#include "ftp/client/resources/RenameDialog.h"
#include "ftp/client/resources/StatusDialog.h"
#include "ftp/client/resources/TransferDialog.h"
#include "platform/commctrl/CommonControls.h"
#include "platform/user/Controls.h"

namespace {

constexpr DWORD kLabel = WS_VISIBLE;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kPicture = WS_VISIBLE | SS_BITMAP;
constexpr DWORD kSpin = WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS;
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER;

CDialogTemplate Dialog(UINT id, const char16_t* caption, short cx, short cy,
                       std::vector<CDialogItemTemplate> items, DWORD exStyle = 0) {
    return CDialogTemplate{.id = id,
                           .caption = caption,
                           .cx = cx,
                           .cy = cy,
                           .style = kModal,
                           .exStyle = exStyle,
                           .fontFace = u"Tahoma",
                           .pointSize = 8,
                           .items = std::move(items)};
}

CDialogTemplate Page(UINT id, const char16_t* caption, std::vector<CDialogItemTemplate> items) {
    CDialogTemplate page = Dialog(id, caption, 134, 130, std::move(items));
    page.style = WS_CHILD;
    return page;
}

CDialogTemplate OpenDialog() {
    return Dialog(IDD_OPEN, u"Open...", 134, 150,
                  {{u"STATIC", -1, u"Address :", 4, 6, 40, 10, kLabel},
                   {u"EDIT", IDC_OPEN_ADDRESS, u"", 46, 4, 84, 12, kEdit},
                   {u"STATIC", -1, u"Port :", 4, 21, 40, 10, kLabel},
                   {u"EDIT", IDC_OPEN_PORT, u"", 46, 19, 30, 12, kEdit | ES_NUMBER},
                   {u"BUTTON", IDC_OPEN_ANONYMOUS, u"Anonymous Login", 4, 35, 120, 10, kCheck},
                   {u"STATIC", -1, u"Name :", 4, 50, 40, 10, kLabel},
                   {u"EDIT", IDC_OPEN_NAME, u"", 46, 48, 84, 12, kEdit},
                   {u"STATIC", -1, u"Password :", 4, 65, 40, 10, kLabel},
                   {u"EDIT", IDC_OPEN_PASSWORD, u"", 46, 63, 84, 12, kEdit | ES_PASSWORD},
                   {u"STATIC", -1, u"Account :", 4, 80, 40, 10, kLabel},
                   {u"EDIT", IDC_OPEN_ACCOUNT, u"", 46, 78, 84, 12, kEdit},
                   {u"STATIC", -1, u"Directory :", 4, 95, 40, 10, kLabel},
                   {u"EDIT", IDC_OPEN_DIRECTORY, u"", 46, 93, 84, 12, kEdit},
                   {u"BUTTON", IDC_OPEN_SAVE, u"Save in Address Book", 4, 110, 120, 10, kCheck},
                   {u"BUTTON", IDOK, u"Connect", 16, 128, 48, 14, kButton | BS_DEFPUSHBUTTON},
                   {u"BUTTON", IDCANCEL, u"Cancel", 70, 128, 48, 14, kButton}});
}

CDialogTemplate AddressBookDialog() {
    return Dialog(IDD_ADDRESS_BOOK, u"Address Book", 134, 150,
                  {{u"BUTTON", -1, u"Sites", 4, 2, 126, 122, kGroup},
                   {WC_TREEVIEW, IDC_SITE_TREE, u"Tree1", 10, 14, 114, 104,
                    WS_VISIBLE | WS_TABSTOP | WS_BORDER | TVS_SHOWSELALWAYS},
                   {u"BUTTON", IDOK, u"Connect", 4, 130, 40, 14, kButton | BS_DEFPUSHBUTTON},
                   {u"BUTTON", IDC_DELETE_SITE, u"Delete", 47, 130, 40, 14, kButton},
                   {u"BUTTON", IDCANCEL, u"Cancel", 90, 130, 40, 14, kButton}});
}

CDialogTemplate NewFolderDialog() {
    return Dialog(IDD_NEW_FOLDER, u"New Folder", 130, 52,
                  {{u"STATIC", -1, u"Name :", 5, 8, 25, 10, kLabel},
                   {u"EDIT", IDC_FOLDER_NAME, u"", 32, 6, 93, 12, kEdit},
                   {u"BUTTON", IDOK, u"OK", 18, 30, 44, 14, kButton | BS_DEFPUSHBUTTON},
                   {u"BUTTON", IDCANCEL, u"Cancel", 68, 30, 44, 14, kButton}});
}

CDialogTemplate ChmodDialog() {
    std::vector<CDialogItemTemplate> items{
        {u"STATIC", IDC_DIALOG_PICTURE, u"#164", 4, 4, 20, 20, kPicture}};
    const char16_t* groups[] = {u"Owner", u"Group", u"Other"};
    const char16_t* bits[] = {u"Read", u"Write", u"Exec"};
    for (int g = 0; g < 3; ++g) {
        const short x = static_cast<short>(4 + g * 43);
        items.push_back({u"BUTTON", -1, groups[g], x, 28, 40, 46, kGroup});
        for (int b = 0; b < 3; ++b)
            items.push_back({u"BUTTON", IDC_CHMOD_FIRST_CHECK + g * 3 + b, bits[b],
                             static_cast<short>(x + 5), static_cast<short>(39 + b * 11), 33, 10,
                             kCheck});
    }
    items.push_back({u"STATIC", -1, u"Permissions :", 4, 82, 50, 10, kLabel});
    for (int g = 0; g < 3; ++g) {
        const short x = static_cast<short>(56 + g * 26);
        items.push_back({u"EDIT", IDC_CHMOD_OWNER_EDIT + g * 2, u"", x, 80, 14, 12,
                         kEdit | ES_NUMBER | ES_CENTER});
        items.push_back({UPDOWN_CLASS, IDC_CHMOD_OWNER_SPIN + g * 2, u"",
                         static_cast<short>(x + 14), 80, 9, 12, kSpin});
    }
    items.push_back({u"STATIC", -1, u"Note: This command is not supported on all FTP servers.", 4,
                     98, 126, 20, kLabel});
    items.push_back({u"BUTTON", IDCANCEL, u"Cancel", 86, 124, 44, 14, kButton});
    CDialogTemplate dialog =
        Dialog(IDD_CHMOD, u"Chmod", 134, 144, std::move(items), WS_EX_CAPTIONOKBTN);
    return dialog;
}

CDialogTemplate CommandDialog() {
    return Dialog(
        IDD_COMMAND, u"Command", 134, 84,
        {{u"STATIC", IDC_DIALOG_PICTURE, u"#160", 4, 4, 20, 20, kPicture},
         {u"STATIC", -1, u"Enter command :", 30, 10, 100, 10, kLabel},
         {u"EDIT", IDC_COMMAND_TEXT, u"", 4, 28, 126, 12, kEdit},
         {u"STATIC", IDC_COMMAND_NOTE,
          u"Note: This string will be sent directly to the remote server. ", 4, 44, 126, 18, 0},
         {u"BUTTON", IDCANCEL, u"Cancel", 86, 66, 44, 14, kButton}},
        WS_EX_CAPTIONOKBTN);
}

CDialogTemplate MirrorDialog() {
    return Dialog(IDD_MIRROR, u"Mirror", 134, 144,
                  {{u"STATIC", IDC_DIALOG_PICTURE, u"#155", 4, 4, 20, 20, kPicture},
                   {u"STATIC", -1, u"Mirror Site", 30, 10, 100, 10, kLabel},
                   {u"STATIC", -1, u"Site :", 4, 32, 30, 10, kLabel},
                   {u"COMBOBOX", IDC_MIRROR_SITE, u"", 36, 30, 94, 80,
                    WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
                   {u"STATIC", -1, u"Folder :", 4, 48, 30, 10, kLabel},
                   {u"EDIT", IDC_FOLDER_NAME, u"", 36, 46, 94, 12, kEdit},
                   {u"STATIC", -1, u"Timer :", 4, 64, 30, 10, kLabel},
                   {u"EDIT", IDC_MIRROR_TIMER, u"", 36, 62, 30, 12, kEdit},
                   {u"STATIC", -1, u"mins", 70, 64, 30, 10, kLabel},
                   {u"BUTTON", -1, u"Overwrite mode :", 4, 80, 126, 44, kGroup},
                   {u"BUTTON", IDC_MODE_OVERWRITE, u"Always overwrite", 10, 90, 110, 10, kRadio},
                   {u"BUTTON", IDC_MODE_RESUME, u"Resume", 10, 101, 110, 10, kRadio},
                   {u"BUTTON", IDC_MODE_SKIP, u"Skip", 10, 112, 110, 10, kRadio},
                   {u"BUTTON", IDCANCEL, u"Cancel", 86, 128, 44, 14, kButton}},
                  WS_EX_CAPTIONOKBTN);
}

CDialogTemplate AdvancedNetworkDialog() {
    return Dialog(IDD_ADVANCED_NETWORK, u"Advanced Network Settings", 134, 84,
                  {{u"BUTTON", IDC_THROTTLE, u"Enable network throttle", 4, 6, 126, 10, kCheck},
                   {u"EDIT", IDC_THROTTLE_RATE, u"", 14, 22, 40, 12, kEdit | ES_NUMBER | ES_RIGHT},
                   {UPDOWN_CLASS, IDC_THROTTLE_SPIN, u"", 54, 22, 9, 12, kSpin},
                   {u"STATIC", IDC_THROTTLE_UNIT, u"KB/sec", 68, 24, 40, 10, kLabel},
                   {u"STATIC", IDC_THROTTLE_NOTE,
                    u"NOTE: Restart required for changes to take effect.", 4, 40, 126, 20, kLabel},
                   {u"BUTTON", IDCANCEL, u"Cancel", 86, 66, 44, 14, kButton}},
                  WS_EX_CAPTIONOKBTN);
}

CDialogTemplate GeneralPage() {
    return Page(IDD_GENERAL_PAGE, u"General",
                {{u"BUTTON", IDC_START_ADDRESS_BOOK, u"Open Address Book on startup", 4, 4, 126, 10,
                  kCheck},
                 {u"BUTTON", -1, u"Password", 4, 18, 126, 32, kGroup},
                 {u"STATIC", -1, u"Enter your email address :", 10, 28, 114, 10, kLabel},
                 {u"EDIT", IDC_DEFAULT_PASSWORD, u"", 10, 38, 114, 12, kEdit},
                 {u"BUTTON", -1, u"Folders", 4, 56, 126, 48, kGroup},
                 {u"STATIC", -1, u"Remote :", 10, 69, 30, 10, kLabel},
                 {u"EDIT", IDC_REMOTE_FOLDER, u"", 42, 67, 82, 12, kEdit},
                 {u"STATIC", -1, u"Local :", 10, 85, 30, 10, kLabel},
                 {u"EDIT", IDC_LOCAL_FOLDER, u"", 42, 83, 82, 12, kEdit},
                 {u"BUTTON", IDC_SYSTEM_ICONS, u"Use system icons in local view", 4, 110, 126, 10,
                  kCheck}});
}

CDialogTemplate ConnectionPage() {
    return Page(IDD_CONNECTION_PAGE, u"Connection",
                {{u"BUTTON", IDC_USE_PROXY, u"Use a proxy server", 4, 4, 126, 10, kCheck},
                 {u"STATIC", -1, u"Address :", 10, 19, 32, 10, kLabel},
                 {u"EDIT", IDC_PROXY_ADDRESS, u"", 44, 17, 86, 12, kEdit},
                 {u"STATIC", -1, u"Port :", 10, 34, 32, 10, kLabel},
                 {u"EDIT", IDC_PROXY_PORT, u"", 44, 32, 30, 12, kEdit},
                 {u"BUTTON", IDC_RAS_DIAL, u"Open RAS at start-up", 4, 52, 126, 10, kCheck},
                 {u"STATIC", -1, u"Type :", 10, 67, 32, 10, kLabel},
                 {u"COMBOBOX", IDC_RAS_ENTRY, u"", 44, 65, 86, 60,
                  WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
                 {u"BUTTON", IDC_RAS_CLOSE, u"Close on exit", 10, 82, 120, 10, kCheck},
                 {u"BUTTON", IDC_ADVANCED, u"Advanced...", 70, 110, 60, 14, kButton}});
}

CDialogTemplate ModePage() {
    return Page(
        IDD_MODE_PAGE, u"Transfer",
        {{u"BUTTON", -1, u"Defaults", 4, 2, 126, 56, kGroup},
         {u"BUTTON", IDC_BINARY, u"Use 'binary' mode", 10, 12, 114, 10, kCheck},
         {u"BUTTON", IDC_CONVERT_LINKS, u"Convert Links to Folders", 10, 23, 114, 10, kCheck},
         {u"BUTTON", IDC_SKIP_ALLO, u"Skip 'ALLO' command", 10, 34, 114, 10, kCheck},
         {u"BUTTON", IDC_PASSIVE, u"Use 'passive' connections", 10, 45, 114, 10, kCheck},
         {u"BUTTON", -1, u"Send/Receive Mode", 4, 62, 126, 56, kGroup},
         {u"BUTTON", IDC_MODE_OVERWRITE, u"Overwrite file(s)", 10, 72, 114, 10, kRadio},
         {u"BUTTON", IDC_MODE_RESUME, u"Resume", 10, 83, 114, 10, kRadio},
         {u"BUTTON", IDC_MODE_SKIP, u"Skip", 10, 94, 114, 10, kRadio},
         {u"BUTTON", IDC_MODE_RENAME, u"Rename", 10, 105, 114, 10, kRadio}});
}

} // namespace

void AddFtpDialogTemplates(hh::ResourceSet& set) {
    for (const CDialogTemplate& dialog :
         {OpenDialog(), AddressBookDialog(), NewFolderDialog(), ChmodDialog(), CommandDialog(),
          MirrorDialog(), AdvancedNetworkDialog(), GeneralPage(), ConnectionPage(), ModePage()})
        AfxAddDialogTemplate(set, dialog);
    AfxAddDialogTemplate(set, RenameDialogTemplate());
    AfxAddDialogTemplate(set, StatusDialogTemplate());
    AfxAddDialogTemplate(set, TransferDialogTemplate());
    AfxAddDialogTemplate(set, AboutDialogTemplate());
}
