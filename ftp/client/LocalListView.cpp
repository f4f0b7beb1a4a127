#include "ftp/client/LocalListView.h"

#include "ftp/engine/PropertyMap.h"

CLocalListView::CLocalListView(CFTPDoc* document) : CDirListViewEx(document) {
    SetUseSystemIcons(GetSetting(u"UseSystemIcons") == CString(u"true"));
}

BOOL CLocalListView::SetCurrentPath(const CString& path) {
    return CDirListViewEx::SetCurrentPath(NormalizePath(path));
}
