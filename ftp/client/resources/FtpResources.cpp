#include "ftp/client/resources/FtpResources.h"

#include "ftp/client/resources/FrameResources.h"
#include "ftp/client/resources/FtpDialogs.h"

#include "ftp/client/resources/MenuItems.h"

namespace {

std::shared_ptr<const hh::MenuTemplate> ContextMenu() {
    hh::MenuTemplateItem popup{MF_POPUP, 0, u"Context", {}};
    popup.items = {
        MenuItem(u"Send...", ID_CONTEXT_SEND),
        MenuItem(u"Receive...", ID_CONTEXT_RECEIVE),
        MenuSeparator(),
        {MF_POPUP,
         0,
         u"View",
         {MenuItem(u"Remote", ID_VIEW_REMOTE), MenuItem(u"Local", ID_VIEW_LOCAL),
          MenuItem(u"History", ID_VIEW_HISTORY)}},
        MenuItem(u"Refresh", ID_VIEW_REFRESH),
        MenuSeparator(),
        {MF_POPUP,
         0,
         u"File",
         {MenuItem(u"New Folder...", ID_FILE_NEWFOLDER), MenuItem(u"Rename...", ID_FILE_RENAME),
          MenuItem(u"Chmod...", ID_FILE_CHMOD), MenuItem(u"Delete file(s)", ID_FILE_DELETE)}},
        MenuSeparator(),
        MenuItem(u"Select All", ID_VIEW_SELECTALL),
        MenuItem(u"Invert Selection", ID_VIEW_INVERTSELECTION),
        MenuItem(u"Select None", ID_VIEW_SELECTNONE),
    };
    auto menu = std::make_shared<hh::MenuTemplate>();
    menu->items.push_back(std::move(popup));
    return menu;
}

} // namespace

void AddFtpResources(hh::ResourceSet& set) {
    AddFtpBitmaps(set);
    AddFtpDialogTemplates(set);
    set.AddObject(RT_MENU, IDR_FTP_CONTEXT, ContextMenu());
    AddFtpFrameResources(set);
}

std::shared_ptr<hh::ResourceSet> FtpResources() {
    auto set = std::make_shared<hh::ResourceSet>();
    AddFtpResources(*set);
    return set;
}
