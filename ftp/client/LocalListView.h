// The pane of a device folder: it reads the folder itself through the file finder whenever
// the engine asks it to, shows the entries with their permission texts (R or RW, then S for a
// system file and T for a temporary one), and opens a double-tapped folder through the
// document's queue.
#pragma once

#include "ftp/client/DirListViewEx.h"

class CFileFinder;

class CLocalListView : public CDirListViewEx {
public:
    // System icons when the setting UseSystemIcons is "true".
    explicit CLocalListView(CFTPDoc* document = nullptr);

    // A local folder change cannot fail: the path is normalised and taken.
    BOOL SetCurrentPath(const CString& path) override;
    void SetLocalPath(const CString& path) { SetCurrentPath(path); }
    // Re-reads the current folder; a folder that cannot be searched gives an empty list.
    void Refresh() override;
    // Refresh through the given finder.
    void ReadFolder(CFileFinder& finder);
    // How many times the folder was read.
    int GetRefreshCount() const { return m_refreshCount; }

    // The permission text of the finder's current entry.
    static CString PermissionText(const CFileFinder& finder);

protected:
    // A double-tapped folder becomes the current folder and is read, also when no server is
    // connected; a file does nothing.
    void OpenEntryAt(int row) override;

private:
    int m_refreshCount = 0;
};
