#include "ftp/client/resources/FtpResources.h"

#include "ftp/client/resources/FrameResources.h"
#include "ftp/client/resources/FtpDialogs.h"

#include "platform/user/Menus.h"

namespace {

hh::MenuTemplateItem Item(const char16_t* text, UINT id) {
    return {MF_STRING, id, text, {}};
}

hh::MenuTemplateItem Separator() {
    return {MF_SEPARATOR, 0, u"", {}};
}

std::shared_ptr<const hh::MenuTemplate> ContextMenu() {
    hh::MenuTemplateItem popup{MF_POPUP, 0, u"Context", {}};
    popup.items = {
        Item(u"Send...", ID_CONTEXT_SEND),
        Item(u"Receive...", ID_CONTEXT_RECEIVE),
        Separator(),
        {MF_POPUP,
         0,
         u"View",
         {Item(u"Remote", ID_VIEW_REMOTE), Item(u"Local", ID_VIEW_LOCAL),
          Item(u"History", ID_VIEW_HISTORY)}},
        Item(u"Refresh", ID_VIEW_REFRESH),
        Separator(),
        {MF_POPUP,
         0,
         u"File",
         {Item(u"New Folder...", ID_FILE_NEWFOLDER), Item(u"Rename...", ID_FILE_RENAME),
          Item(u"Chmod...", ID_FILE_CHMOD), Item(u"Delete file(s)", ID_FILE_DELETE)}},
        Separator(),
        Item(u"Select All", ID_VIEW_SELECTALL),
        Item(u"Invert Selection", ID_VIEW_INVERTSELECTION),
        Item(u"Select None", ID_VIEW_SELECTNONE),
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
