// A new user against a real server: the address book's site, Connect, the remote listing, the
// path bar's folder, a double tap into a folder and the path bar's arrows through the folder
// histories of both file panes.
#include "ClientSession.h"

#include "ServerFixtures.h"
#include "ftp/client/AddrBook.h"
#include "ftp/client/CmdStateProbe.h"
#include "ftp/client/HistoryView.h"
#include "ftp/client/LocalListView.h"
#include "ftp/client/MainFrame.h"
#include "ftp/client/RemoteListView.h"
#include "ftp/client/resources/FtpDialogs.h"
#include "ftp/engine/FTPDoc.h"

#include <gtest/gtest.h>

namespace {

using testing_app::ClientSession;

std::u16string Wide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

std::string Narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

std::u16string PathText(CTolvFTPApp& app) {
    WCHAR text[128] = {};
    GetDlgItemTextW(app.GetMainFrame()->GetPathBar().GetSafeHwnd(), IDC_PATH_TEXT, text, 128);
    return text;
}

class RemoteBrowsingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Started()) << server_.LogText();
        server_.WriteFile("readme.txt", "hello");
        server_.WriteFile("docs/guide.txt", "guide");
        CAddrBook book;
        CSite site;
        site.SetString(CString(u"Name"), CString(u"Sample site"));
        site.SetString(CString(u"Address"), CString(u"127.0.0.1"));
        site.SetString(CString(u"Port"), CString(Wide(std::to_string(server_.Port())).c_str()));
        site.SetString(CString(u"UseAnonLogin"), CString(u"true"));
        book.Add(site);
        ASSERT_TRUE(SaveAddrBook(kAddrBookPath, book));
        ASSERT_NE(session_.Start(), nullptr);
    }

    void TapScreen(RECT area) {
        session_.device->Tap((area.left + area.right) / 2, (area.top + area.bottom) / 2);
        session_.device->RunUntilIdle();
    }
    void TapControl(HWND dialog, int id) {
        RECT area{};
        GetWindowRect(GetDlgItem(dialog, id), &area);
        TapScreen(area);
    }
    // The screen rectangle of the remote pane's row with that name.
    RECT RemoteRow(const char16_t* name) {
        return session_.Get([&](CTolvFTPApp& app) {
            CRemoteListView* remote = app.GetFtpDoc()->GetRemoteView();
            RECT row{};
            const int index = remote->FindItemByName(CString(name));
            EXPECT_GE(index, 0) << "no row " << Narrow(name);
            remote->GetListCtrl().GetItemRect(index, &row, LVIR_LABEL);
            remote->GetListCtrl().ClientToScreen(&row);
            return row;
        });
    }
    // One step of the path bar's arrows (a horizontal spin control of the default range, 100
    // down to 0): its left arrow steps up by one, which goes back, the right one forward.
    void TapArrow(bool back) {
        RECT spin = session_.Get([](CTolvFTPApp& app) {
            RECT area{};
            GetWindowRect(GetDlgItem(app.GetMainFrame()->GetPathBar().GetSafeHwnd(), IDC_PATH_SPIN),
                          &area);
            return area;
        });
        const int quarter = (spin.right - spin.left) / 4;
        session_.device->Tap(back ? spin.left + quarter : spin.right - quarter,
                             (spin.top + spin.bottom) / 2);
        session_.device->RunUntilIdle();
    }
    bool WaitPathText(const char16_t* text) {
        return session_.WaitFor([&](CTolvFTPApp& app) { return PathText(app) == text; });
    }
    bool WaitIdleRemoteAt(const CString& path) {
        return session_.WaitFor([&](CTolvFTPApp& app) {
            CFTPDoc* document = app.GetFtpDoc();
            return !document->IsBusy() && document->GetRemoteView()->GetCurrentPath() == path;
        });
    }
    std::u16string History() {
        return session_.Get([](CTolvFTPApp& app) {
            CString text;
            app.GetFtpDoc()->GetHistoryView()->GetWindowText(text);
            return std::u16string(text.GetString());
        });
    }

    servers::PyFtpd server_;
    ClientSession session_;
};

TEST_F(RemoteBrowsingTest, AddressBookConnectListsAndThePathBarStepsThroughBothHistories) {
    PostMessageW(session_.frame, WM_COMMAND, MAKEWPARAM(ID_FILE_ADDRESSBOOK, 0), 0);
    HWND book = session_.device->WaitForWindow(u"Dialog", u"Address Book");
    ASSERT_NE(book, nullptr);
    session_.device->RunUntilIdle();
    HWND tree = GetDlgItem(book, IDC_SITE_TREE);
    HTREEITEM first =
        reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    ASSERT_NE(first, nullptr);
    // The tree does not report its rows' places, so the site is chosen as a tap on it chooses.
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first));
    TapControl(book, IDOK);
    ASSERT_TRUE(session_.device->WaitGone(u"Dialog", u"Address Book"));

    // Logged in and listed: the remote pane shows the server's root.
    ASSERT_TRUE(session_.WaitFor([](CTolvFTPApp& app) {
        CFTPDoc* document = app.GetFtpDoc();
        return document->IsLoggedIn() && !document->IsBusy() &&
               document->GetRemoteView()->GetEntryCount() == 2;
    })) << Narrow(History())
        << " " << (session_.Boxes().empty() ? std::string() : Narrow(session_.Boxes()[0].text));
    EXPECT_NE(History().find(u">> USER anonymous"), std::u16string::npos);
    session_.Command(ID_VIEW_REMOTE);
    session_.Run([](CTolvFTPApp& app) {
        CRemoteListView* remote = app.GetFtpDoc()->GetRemoteView();
        EXPECT_EQ(app.GetFtpDoc()->GetActivePane(), kRemotePaneId);
        EXPECT_GE(remote->FindItemByName(CString(u"docs")), 0);
        EXPECT_GE(remote->FindItemByName(CString(u"readme.txt")), 0);
    });
    EXPECT_TRUE(WaitPathText(u"/"));

    // A double tap on the folder enters it.
    const RECT docs = RemoteRow(u"docs");
    TapScreen(docs);
    TapScreen(docs);
    ASSERT_TRUE(WaitIdleRemoteAt(CString(u"/docs/"))) << Narrow(History());
    session_.Run([](CTolvFTPApp& app) {
        EXPECT_GE(app.GetFtpDoc()->GetRemoteView()->FindItemByName(CString(u"guide.txt")), 0);
    });
    EXPECT_TRUE(WaitPathText(u"/docs/"));

    // Back and forward through the remote pane's history.
    TapArrow(true);
    ASSERT_TRUE(WaitIdleRemoteAt(CString(u"/")));
    EXPECT_TRUE(WaitPathText(u"/"));
    TapArrow(false);
    ASSERT_TRUE(WaitIdleRemoteAt(CString(u"/docs/")));
    EXPECT_TRUE(WaitPathText(u"/docs/"));

    // The local pane keeps a history of its own.
    ClientSession::WriteDeviceFile(u"\\My Documents\\Letters\\one.txt", "one");
    session_.Command(ID_VIEW_LOCAL);
    session_.Run([](CTolvFTPApp& app) {
        CFTPDoc* document = app.GetFtpDoc();
        document->QueueLocalCwd(CString(u"\\My Documents\\Letters\\"), TRUE);
        document->QueueLocalRefresh();
        document->ProcessQueue();
    });
    auto localAt = [&](const char16_t* path) {
        return session_.WaitFor([&](CTolvFTPApp& app) {
            return !app.GetFtpDoc()->IsBusy() &&
                   app.GetFtpDoc()->GetLocalView()->GetCurrentPath() == CString(path) &&
                   PathText(app) == path;
        });
    };
    ASSERT_TRUE(localAt(u"\\My Documents\\Letters\\"));
    TapArrow(true);
    EXPECT_TRUE(localAt(u"\\My Documents\\"));
    TapArrow(false);
    EXPECT_TRUE(localAt(u"\\My Documents\\Letters\\"));
    // The remote pane is where it was.
    session_.Command(ID_VIEW_REMOTE);
    EXPECT_TRUE(WaitIdleRemoteAt(CString(u"/docs/")));

    // Closed after a login in this document: Reconnect may run, Open and Close swap.
    session_.Command(ID_FILE_CLOSESITE);
    ASSERT_TRUE(session_.WaitFor([](CTolvFTPApp& app) { return !app.GetFtpDoc()->IsConnected(); }));
    session_.Run([](CTolvFTPApp&) {
        EXPECT_TRUE(CCmdStateProbe(ID_FILE_RECONNECT).IsEnabled());
        EXPECT_TRUE(CCmdStateProbe(ID_FILE_OPENSITE).IsEnabled());
        EXPECT_FALSE(CCmdStateProbe(ID_FILE_CLOSESITE).IsEnabled());
    });
}

} // namespace
