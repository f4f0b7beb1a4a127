// The FTP client's frame with its history pane, made for a document the way the framework's
// document template makes them, then the document's new-document step: the document's panes
// live under this frame. The FTP client's resources become the resource module when the
// thread has none of them yet. Used on the thread that owns the document's windows.
#pragma once

#include "afx/afx.h"
#include "ftp/client/HistoryView.h"
#include "ftp/client/MainFrame.h"
#include "ftp/client/resources/FtpResources.h"
#include "ftp/engine/FTPDoc.h"
#include "platform/kernel/Module.h"

#include <memory>

namespace ftptest {

class DocumentFrame {
public:
    DocumentFrame() = default;
    ~DocumentFrame() { Close(); }
    DocumentFrame(const DocumentFrame&) = delete;
    DocumentFrame& operator=(const DocumentFrame&) = delete;

    // Makes the frame and runs the document's new-document step; FALSE when either fails.
    // The document stays the caller's: closing it does not free it.
    BOOL Open(CFTPDoc& document) {
        if (hh::FindModuleResource(AfxGetResourceHandle(), RT_TOOLBAR,
                                   MAKEINTRESOURCEW(IDR_FTP_MAINFRAME)) == nullptr) {
            module_ = hh::CreateModule(u"\\Program Files\\TolvFTP\\TolvFTP.exe", FtpResources());
            previous_ = AfxGetResourceHandle();
            AfxSetResourceHandle(module_->handle);
        }
        document.m_bAutoDelete = FALSE;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CHistoryView);
        context.m_pCurrentDoc = &document;
        auto* frame = new CMainFrame;
        if (!frame->LoadFrame(IDR_FTP_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr,
                              &context))
            return FALSE;
        frame_ = frame;
        window_ = frame->GetSafeHwnd();
        if (!document.OnNewDocument())
            return FALSE;
        frame->InitialUpdateFrame(&document, FALSE);
        frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        return TRUE;
    }
    // Destroys the frame with every pane under it.
    void Close() {
        if (window_ != nullptr && ::IsWindow(window_))
            ::DestroyWindow(window_);
        window_ = nullptr;
        frame_ = nullptr;
        if (module_ != nullptr) {
            AfxSetResourceHandle(previous_);
            module_.reset();
        }
    }
    CMainFrame* Frame() const {
        return window_ != nullptr && ::IsWindow(window_) ? frame_ : nullptr;
    }

private:
    std::shared_ptr<hh::Module> module_;
    HINSTANCE previous_ = nullptr;
    CMainFrame* frame_ = nullptr;
    HWND window_ = nullptr;
};

} // namespace ftptest
