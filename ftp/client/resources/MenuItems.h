// The items of the FTP client's menu templates.
#pragma once

#include "platform/user/Menus.h"

inline hh::MenuTemplateItem MenuItem(const char16_t* text, UINT id) {
    return {MF_STRING, id, text, {}};
}

inline hh::MenuTemplateItem MenuSeparator() {
    return {MF_SEPARATOR, 0, u"", {}};
}
