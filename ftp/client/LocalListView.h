// The pane of the device's current folder, as far as the engine drives it: the folder, its
// history and the re-reading of its contents.
#pragma once

#include "ftp/client/DirListViewEx.h"

class CLocalListView : public CDirListViewEx {
public:
    // System icons when the setting UseSystemIcons is "true".
    explicit CLocalListView(CFTPDoc* document = nullptr);

    // A local folder change cannot fail: the path is normalised and taken.
    BOOL SetCurrentPath(const CString& path) override;
    void SetLocalPath(const CString& path) { SetCurrentPath(path); }
    // Re-reads the current folder.
    void Refresh() override { ++m_refreshCount; }
    int GetRefreshCount() const { return m_refreshCount; }

private:
    int m_refreshCount = 0;
};
