// The engine's document on its own, with stand-in panes behind the engine's pane interfaces:
// what the engine itself does when panes are switched to, without any window.
#include "ftp/engine/FTPDoc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class StandInFilePane : public CFilePane {
public:
    StandInFilePane() : CFilePane(u'\\') {}
    BOOL SetCurrentPath(const CString& path) override {
        CDirHistory::SetCurrentPath(path);
        return TRUE;
    }
    UINT GetSelectedCount() const override { return 0; }
    const FileItem* GetSelectedItem(int) const override { return nullptr; }
    CString GetSelectedItemName(int) const override { return CString(); }
    int FindItemByName(const CString&) const override { return -1; }
    ULONGLONG GetEntrySize(int) const override { return 0; }
    void ClearList() override {}
    void Refresh() override {}
    void SelectItems(int) override {}
    void Relist() override { ++relists; }

    int relists = 0;
};

// The engine's document with stand-in panes; a switch only records the pane asked for.
class StandInPanesDoc : public CFTPDoc {
public:
    CHistoryPane* GetHistoryView() const override { return nullptr; }
    CStatusPane* GetStatusView() const override { return nullptr; }
    CFilePane* GetRemoteView() const override { return &remote; }
    CFilePane* GetLocalView() const override { return &local; }
    CTransferPane* GetTransferView() const override { return nullptr; }
    CDataReceiver* GetListingReceiver() const override { return nullptr; }
    UINT GetActivePane() const override { return shown; }
    BOOL PromptForName(CString&) override { return FALSE; }

    mutable StandInFilePane remote;
    mutable StandInFilePane local;
    UINT shown = kHistoryPaneId;
    std::vector<UINT> asked;

protected:
    BOOL ShowPane(UINT paneId) override {
        asked.push_back(paneId);
        const BOOL switched = paneId != shown;
        shown = paneId;
        return switched;
    }
};

TEST(EngineDocumentTest, EachFilePaneIsRedrawnOnItsFirstActivationOnly) {
    StandInPanesDoc doc;
    const struct {
        UINT pane;
        BOOL switched;
        int remoteRelists;
        int localRelists;
    } steps[] = {
        {kLocalPaneId, TRUE, 0, 1},  {kLocalPaneId, FALSE, 0, 1},   {kHistoryPaneId, TRUE, 0, 1},
        {kLocalPaneId, TRUE, 0, 1},  {kRemotePaneId, TRUE, 1, 1},   {kStatusPaneId, TRUE, 1, 1},
        {kRemotePaneId, TRUE, 1, 1}, {kTransferPaneId, TRUE, 1, 1},
    };
    std::vector<UINT> expectedAsked;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.pane);
        EXPECT_EQ(doc.SwitchView(step.pane), step.switched);
        expectedAsked.push_back(step.pane);
        EXPECT_EQ(doc.remote.relists, step.remoteRelists);
        EXPECT_EQ(doc.local.relists, step.localRelists);
    }
    EXPECT_EQ(doc.asked, expectedAsked);
}

} // namespace
