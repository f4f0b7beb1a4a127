// File panes on a device thread for the pane tests: a visible parent of the framework at the
// screen's top left, the FTP client's resources as the resource module, a main window that
// records the menus it is shown and the commands it gets, and the device clock manual so that
// a tap is never taken for a held one.
#pragma once

#include "afx/MessageMap.h"
#include "afx/afx.h"
#include "ftp/client/DirListViewEx.h"
#include "ftp/client/resources/FtpResources.h"
#include "platform/kernel/Clock.h"
#include "tests/platform/user/UiThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace testing_panes {

// The main window: the owner of the context menu.
class CRecordingMainWnd : public CWnd {
public:
    std::atomic<HMENU> shownMenu{nullptr};
    std::vector<UINT> commands;

protected:
    LRESULT OnInitMenuPopupMessage(WPARAM menu, LPARAM) {
        if (shownMenu.load() == nullptr)
            shownMenu = reinterpret_cast<HMENU>(menu);
        return 0;
    }
    void OnContextCommand(UINT id) { commands.push_back(id); }
    DECLARE_MESSAGE_MAP()
};

struct EntrySpec {
    const char16_t* name;
    BYTE type;
    ULONGLONG size;
    time32_t time;
    const char16_t* permissions = u"-rw-r--r--";
};

inline FileItem MakeEntry(const EntrySpec& spec) {
    FileItem entry;
    entry.name = spec.name;
    entry.type = spec.type;
    entry.size = spec.size;
    entry.time = CTime(spec.time);
    entry.permissions = spec.permissions;
    return entry;
}

class PaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        hh::DeviceClock::Reset(hh::ClockMode::Manual, 0, 0);
        ui_ = std::make_unique<testing_user::UiThread>();
        ui_->Run([this] {
            module_ = hh::CreateModule(u"\\Windows\\TolvFTP.exe", FtpResources());
            AfxSetResourceHandle(module_->handle);
            app_ = std::make_unique<CWinApp>(u"TolvFTP");
            main_ = std::make_unique<CRecordingMainWnd>();
            main_->CreateEx(0, nullptr, u"TolvFTP", WS_POPUP, 0, 0, 240, 320, nullptr, nullptr);
            app_->m_pMainWnd = main_.get();
            parent_ = std::make_unique<CWnd>();
            parent_->CreateEx(WS_EX_TOPMOST, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320,
                              nullptr, nullptr);
        });
    }
    void TearDown() override {
        ui_->Run([this] {
            if (pane_ != nullptr && pane_->GetSafeHwnd() != nullptr)
                pane_->DestroyWindow();
            pane_.reset();
            parent_->DestroyWindow();
            main_->DestroyWindow();
            app_->m_pMainWnd = nullptr;
            app_.reset();
            if (font_ != nullptr)
                DeleteObject(font_);
        });
        ui_.reset();
        hh::DeviceClock::Reset(hh::ClockMode::Real, 0, 0);
    }
    // A pane of the entries under the parent, sorted by name; font_ is the handheld's list font.
    void MakePane(const std::vector<EntrySpec>& entries, BOOL local = FALSE, CFTPDoc* doc = nullptr,
                  RECT area = {0, 0, 240, 150}) {
        ui_->Run([&] {
            pane_ = std::make_unique<CDirListViewEx>(doc);
            pane_->SetLocal(local);
            pane_->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, area, parent_.get(),
                          59649, nullptr);
            pane_->SendMessage(WM_INITIALUPDATE);
            if (font_ != nullptr)
                DeleteObject(font_);
            LOGFONTW lf{};
            lf.lfHeight = 13;
            lf.lfWeight = FW_NORMAL;
            std::u16string face = u"Tahoma";
            std::copy(face.begin(), face.end(), lf.lfFaceName);
            font_ = CreateFontIndirectW(&lf);
            for (const EntrySpec& spec : entries)
                pane_->AddFileItem(MakeEntry(spec));
            List().SetItemCountEx(pane_->GetEntryCount());
            pane_->Sort(SORT_BY_NAME, FALSE, TRUE);
        });
        Idle();
    }
    CListCtrl& List() { return pane_->GetListCtrl(); }
    std::vector<std::u16string> Names() {
        std::vector<std::u16string> names;
        ui_->Run([&] {
            for (const FileItem& entry : pane_->GetEntries())
                names.push_back(entry.name.Text());
        });
        return names;
    }
    std::vector<int> Selected() {
        std::vector<int> rows;
        ui_->Run([&] {
            for (int row = List().GetNextItem(-1, LVNI_SELECTED); row >= 0;
                 row = List().GetNextItem(row, LVNI_SELECTED))
                rows.push_back(row);
        });
        return rows;
    }
    int Focused() {
        return ui_->Get([&] { return List().GetNextItem(-1, LVNI_FOCUSED); });
    }
    void Select(std::initializer_list<int> rows) {
        ui_->Run([&] {
            for (int row : rows)
                List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        });
    }
    POINT RowPoint(int row, int x = 40) {
        return ui_->Get([&] {
            CRect r;
            List().GetItemRect(row, &r, LVIR_BOUNDS);
            return POINT{x, (r.top + r.bottom) / 2};
        });
    }
    void Stylus(hh::StylusKind kind, HWND window, POINT client) {
        ClientToScreen(window, &client);
        hh::InjectStylus(kind, client);
    }
    // A single tap: the clock moves on after it, so that the next tap is no double tap.
    void Tap(POINT client) {
        Stylus(hh::StylusKind::Down, pane_->GetSafeHwnd(), client);
        Idle();
        Stylus(hh::StylusKind::Up, pane_->GetSafeHwnd(), client);
        Idle();
        ASSERT_TRUE(hh::StepClock(1000, 500));
    }
    static void Idle() { ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000)); }

    std::unique_ptr<testing_user::UiThread> ui_;
    std::shared_ptr<hh::Module> module_;
    std::unique_ptr<CWinApp> app_;
    std::unique_ptr<CRecordingMainWnd> main_;
    std::unique_ptr<CWnd> parent_;
    std::unique_ptr<CDirListViewEx> pane_;
    HFONT font_ = nullptr;
};

} // namespace testing_panes
