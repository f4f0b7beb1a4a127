/*
 * Builds the main frame's resources in code and registers them in a resource set.
 * AddFtpFrameResources is the entry point; it combines the art, the strings, the menu, the command
 * bar, the toolbar, the accelerators and the templates of the two bars. The set must be filled
 * before the frame and its bars are created, since they look these resources up by id.
 */
#include "ftp/client/resources/FrameResources.h"

#include "afx/afx.h"
#include "ftp/client/PathBar.h"
#include "ftp/client/ViewTabBar.h"
#include "ftp/client/resources/FtpResources.h"
#include "ftp/client/resources/MenuItems.h"
#include "platform/commctrl/CommonControls.h"

#include <iterator>

namespace {

std::shared_ptr<const hh::MenuTemplate> FrameMenu() {
    auto menu = std::make_shared<hh::MenuTemplate>();
    // The top entries have id 0 because they only open their submenus; the commands come from the
    // items inside.
    menu->items = {
        {MF_POPUP,
         0,
         u"File",
         {MenuItem(u"&Open...", ID_FILE_OPENSITE), MenuItem(u"&Mirror Site...", ID_FILE_MIRRORSITE),
          MenuItem(u"Address Book...", ID_FILE_ADDRESSBOOK),
          MenuItem(u"Reconnect", ID_FILE_RECONNECT), MenuItem(u"Close", ID_FILE_CLOSESITE),
          MenuSeparator(), MenuItem(u"New Folder...", ID_FILE_NEWFOLDER),
          MenuItem(u"Rename...", ID_FILE_RENAME), MenuItem(u"Chmod...", ID_FILE_CHMOD),
          MenuItem(u"Delete file(s)", ID_FILE_DELETE), MenuSeparator(),
          MenuItem(u"Hide Window", ID_FILE_HIDEWINDOW), MenuItem(u"E&xit", ID_APP_EXIT)}},
        {MF_POPUP,
         0,
         u"View",
         {MenuItem(u"Remote", ID_VIEW_REMOTE), MenuItem(u"Local", ID_VIEW_LOCAL),
          MenuItem(u"History", ID_VIEW_HISTORY), MenuSeparator(),
          MenuItem(u"Refresh", ID_VIEW_REFRESH), MenuSeparator(),
          MenuItem(u"Multi-Select", ID_VIEW_MULTISELECT),
          MenuItem(u"Select All", ID_VIEW_SELECTALL),
          MenuItem(u"Invert Selection", ID_VIEW_INVERTSELECTION),
          MenuItem(u"Select None", ID_VIEW_SELECTNONE)}},
        {MF_POPUP,
         0,
         u"Tools",
         {MenuItem(u"ASCII/Binary Mode", ID_TOOLS_TRANSFERTYPE),
          MenuItem(u"Passive Mode", ID_TOOLS_PASSIVEMODE), MenuSeparator(),
          MenuItem(u"&Send Command...", ID_TOOLS_SENDCOMMAND),
          MenuItem(u"Settings...", ID_TOOLS_SETTINGS), MenuSeparator(),
          MenuItem(u"About TolvFTP...", ID_APP_ABOUT)}},
    };
    return menu;
}

void AddStrings(hh::ResourceSet& set) {
    // The framework splits this string at the line breaks into seven fields: window title,
    // document name, new-file name, filter name, filter extension, registered type id and
    // registered type name. Empty fields must keep their line breaks, or the later ones shift.
    set.AddString(IDR_FTP_MAINFRAME, u"TolvFTP\n\nTolvFTP\n\n\nTolvFTP.Document\nTolvFTP Document");
    set.AddString(IDS_MENU_FILE, u"File");
    set.AddString(IDS_TIP_FILE, u"File");
    set.AddString(IDS_TIP_VIEW, u"View");
    set.AddString(IDS_TIP_TOOLS, u"Tools");
    set.AddString(IDS_TIP_PARENT, u"Parent directory");
    set.AddString(IDS_TIP_RECEIVE, u"Receive file(s)...");
    set.AddString(IDS_TIP_SEND, u"Send file(s)...");
    set.AddString(IDS_TIP_TRANSFER_TYPE, u"ASCII/Binary mode");
    set.AddString(IDS_TIP_REFRESH, u"Refresh current view");
    // Stored under the command's own id, which is where the framework looks for a command's prompt
    // text.
    set.AddString(ID_FILE_HIDEWINDOW, u"Send application to system tray");
}

// The bars fill the frame's width; their heights are those of their controls.
CDialogTemplate Bar(UINT id, short cy, std::vector<CDialogItemTemplate> items) {
    // Sizes are in dialog units, so they scale with the font given here. The style leaves out
    // WS_VISIBLE; visibility comes from the code that creates the bar.
    return CDialogTemplate{.id = id,
                           .cx = 134,
                           .cy = cy,
                           .style = WS_CHILD,
                           .fontFace = u"Tahoma",
                           .pointSize = 8,
                           .items = std::move(items)};
}

// The control id must stay the one that CViewTabBar::Create subclasses, otherwise creating the tab
// bar fails. The control starts at 1 and is 13 high, which fills the bar's 14 units.
CDialogTemplate TabBarDialog() {
    return Bar(IDD_VIEW_TAB_BAR, 14,
               {{WC_TABCONTROL, static_cast<int>(IDC_VIEW_TABS), u"Tab3", 0, 1, 134, 13,
                 WS_VISIBLE | WS_TABSTOP}});
}

// The edit box spans 1 to 111 and the spin control 113 to 133, inside the width of 134. The path
// can be scrolled and copied but not typed over.
CDialogTemplate PathBarDialog() {
    return Bar(IDD_PATH_BAR, 14,
               {{u"EDIT", static_cast<int>(IDC_PATH_TEXT), u"", 1, 1, 110, 12,
                 WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY},
                {UPDOWN_CLASS, static_cast<int>(IDC_PATH_SPIN), u"Spin1", 113, 1, 20, 12,
                 WS_VISIBLE | UDS_HORZ}});
}

} // namespace

void AddFtpFrameResources(hh::ResourceSet& set) {
    AddFtpFrameArt(set);
    AddStrings(set);
    // The menu, command bar, toolbar, accelerators and title string share one id; the resource
    // type keeps them apart.
    set.AddObject(RT_MENU, IDR_FTP_MAINFRAME, FrameMenu());
    // The View and Tools entries reuse the tip strings as their labels, so changing those tips
    // changes the command bar too. File has a label string of its own.
    set.AddObject(RT_COMMANDBAR, IDR_FTP_MAINFRAME,
                  std::make_shared<const hh::CommandBarTemplate>(
                      hh::CommandBarTemplate{IDR_FTP_MAINFRAME,
                                             {{ID_MENU_FILE, IDS_MENU_FILE},
                                              {ID_MENU_VIEW, IDS_TIP_VIEW},
                                              {ID_MENU_TOOLS, IDS_TIP_TOOLS}}}));
    set.AddObject(RT_TOOLBAR, IDR_FTP_MAINFRAME,
                  std::make_shared<const hh::ToolBarTemplate>(
                      hh::ToolBarTemplate{16,
                                          16,
                                          {ID_PARENT_DIRECTORY, ID_VIEW_REFRESH, ID_CONTEXT_RECEIVE,
                                           ID_CONTEXT_SEND, ID_TRANSFER_TYPE}}));
    // With FVIRTKEY the letters are virtual-key codes, which equal the capital letters; a small
    // 'c' would mean another key. Delete works without Ctrl and sends the same command as the
    // menu's "Delete file(s)".
    const ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY}, {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
        {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN}, {FVIRTKEY | FCONTROL, 'Q', ID_APP_EXIT},
        {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE}, {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
        {FVIRTKEY, VK_DELETE, ID_FILE_DELETE},    {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
        {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    };
    // The keys are copied into the template, which outlives this function's local array.
    set.AddObject(RT_ACCELERATOR, IDR_FTP_MAINFRAME,
                  std::make_shared<const hh::AcceleratorTemplate>(hh::AcceleratorTemplate{
                      std::vector<ACCEL>(std::begin(keys), std::end(keys))}));
    // Registers the template under the id that CViewTabBar::Create passes to the framework.
    AfxAddDialogTemplate(set, TabBarDialog());
    AfxAddDialogTemplate(set, PathBarDialog());
}
