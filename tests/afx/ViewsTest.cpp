// Views of a frame made without a creation context, as the FTP client's panes are: an edit
// view (read-only, Arial 8 points, nothing to undo) and a form view from a dialog template;
// and the wait cursor while a command works.
#include "AfxTestSupport.h"

#include "platform/user/WindowManager.h"

#include <string>

using afxtest::TheJournal;

namespace {

// Runs a frame program with an edit view above a form view and checks both through window calls
// and the shared journal. The frame makes the views in OnCreate and notes their font and document.
// Posted commands then make it report on undo and on the wait cursor, and a stylus tap reaches the
// form's button. The test waits for each journal entry before its next step, since the program
// handles posted input in its own time.
constexpr UINT IDR_FRAME = 128;
constexpr UINT IDD_STATUS = 137;
constexpr int IDC_STATUS_TEXT = 1014;
constexpr int IDC_CANCEL = 1016;
constexpr UINT ID_BUSY = 40001;
constexpr UINT ID_UNDO_LOG = 40002;

void Note(const std::string& entry) {
    TheJournal().Add(entry);
}

std::shared_ptr<hh::ResourceSet> ViewResources() {
    auto resources = std::make_shared<hh::ResourceSet>();
    resources->AddString(AFX_IDS_APP_TITLE, u"Views");
    // LoadFrame takes the frame's title from the string with the frame's id, and the test finds
    // the window by that title.
    resources->AddString(IDR_FRAME, u"Views");
    AfxAddDialogTemplate(
        *resources,
        {.id = IDD_STATUS,
         .cx = 136,
         .cy = 94,
         .style = WS_CHILD,
         .fontFace = u"Tahoma",
         .items = {{WC_STATIC, IDC_STATUS_TEXT, u"Idle", 40, 20, 80, 10, WS_VISIBLE},
                   {WC_BUTTON, IDC_CANCEL, u"Cancel", 40, 60, 50, 14, WS_VISIBLE | WS_TABSTOP}}});
    return resources;
}

class CStatusView : public CFormView {
public:
    CStatusView() : CFormView(IDD_STATUS) {}

protected:
    // Reached through the message map when the button is clicked, so the journal entry shows that
    // the form gets its own control's notification.
    void OnCancel() { Note("form cancel"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CStatusView, CFormView)
ON_BN_CLICKED(IDC_CANCEL, OnCancel)
END_MESSAGE_MAP()

class CViewsFrame : public CFrameWnd {
public:
    CEditView* m_log = nullptr;
    CStatusView* m_status = nullptr;
    // A member because a control does not own the font it is given: it must outlive the log's use
    // of it.
    CFont m_font;

protected:
    int OnCreate(LPCREATESTRUCT cs) {
        // The base goes first, and -1 makes the window's creation fail, so no view is made in a
        // frame that failed.
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        m_log = new CEditView;
        m_log->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 240, 150), this,
                      AFX_IDW_PANE_FIRST, nullptr);
        // The size is in tenths of a point. 80 is 8 points, and 8 * 96 / 72 = 10.67 rounds to 11
        // pixels.
        m_font.CreatePointFont(80, u"Arial");
        m_log->SetFont(&m_font);
        m_log->GetEditCtrl().SetReadOnly(TRUE);
        // Read-only stops typing but not the program's own text. The lines have 17 and 24
        // characters, and with the two of the line break make the 43 the test expects.
        m_log->SetWindowText(u">> USER anonymous\r\n<< 331 Password required");
        m_status = new CStatusView;
        // Starts at y 150, right below the log. The test finds the form by the same id, 59652.
        m_status->Create(nullptr, nullptr, 0x50800000, CRect(0, 150, 240, 290), this, 59652,
                         nullptr);
        LOGFONT font{};
        m_font.GetLogFont(&font);
        // lfHeight is negative for a character height, so the sign is turned to print 11. One view
        // with a document is enough for "set".
        Note("font " + std::to_string(-font.lfHeight) + " doc " +
             (m_status->GetDocument() || m_log->GetDocument() ? "set" : "none"));
        return 0;
    }
    void OnBusy() {
        {
            // Lives in an inner block so that its destructor runs before the second search for the
            // busy window.
            CWaitCursor wait;
            HWND busy = ::FindWindowW(u"BusyCursor", nullptr);
            RECT r{};
            ::GetWindowRect(busy, &r);
            // The middle of the busy window. Were there no such window, r would stay zero and the
            // entry would read "busy at 0,0".
            Note("busy at " + std::to_string(r.left + (r.right - r.left) / 2) + "," +
                 std::to_string(r.top + (r.bottom - r.top) / 2));
        }
        Note(std::string("busy after ") +
             (::FindWindowW(u"BusyCursor", nullptr) ? "shown" : "gone"));
    }
    void OnUndoLog() {
        // Sent, not posted, so the undo has been handled before the text is read back. With
        // nothing to undo the length stays 43.
        m_log->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
        CString text;
        m_log->GetWindowText(text);
        Note("undo left " + std::to_string(text.GetLength()) + " can undo " +
             std::to_string(m_log->GetEditCtrl().CanUndo()));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CViewsFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_BUSY, OnBusy)
ON_COMMAND(ID_UNDO_LOG, OnUndoLog)
END_MESSAGE_MAP()

class CViewsApp : public CWinApp {
public:
    BOOL InitInstance() override {
        auto* frame = new CViewsFrame;
        if (!frame->LoadFrame(IDR_FRAME, WS_VISIBLE))
            return FALSE;
        // The main window's closing ends the program, which the WM_CLOSE at the end of the test
        // relies on.
        m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        return TRUE;
    }
};

class ViewsTest : public afxtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        hh::RegisterProgram({u"views.exe", HH_PROGRAM_ENTRY(CViewsApp), ViewResources()});
        ASSERT_TRUE(hh::InstallProgram(u"\\Windows\\views.exe"));
    }
};

TEST_F(ViewsTest, PanesWithoutContextAndTheWaitCursor) {
    auto program = Start(u"\\Windows\\views.exe");
    HWND frame = afxtest::WaitForWindow(nullptr, u"Views");
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(hh::WaitUntilDeviceIdle(5000));
    // Arial 8 points on the screen's 96 dots an inch is 11 pixels high.
    EXPECT_TRUE(TheJournal().Has("font 11 doc none"));
    HWND log = GetDlgItem(frame, static_cast<int>(AFX_IDW_PANE_FIRST));
    ASSERT_NE(log, nullptr);
    WCHAR name[16] = {};
    GetClassNameW(log, name, 16);
    EXPECT_EQ(std::u16string(name), u"EDIT");
    EXPECT_TRUE(GetWindowLongW(log, GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(GetWindowLongW(log, GWL_STYLE) & ES_MULTILINE);

    PostMessageW(frame, WM_COMMAND, ID_UNDO_LOG, 0);
    ASSERT_TRUE(afxtest::WaitForJournal("undo left 43 can undo 0"));

    // One pane shows at a time: the log steps aside for the form.
    ShowWindow(log, SW_HIDE);
    HWND form = GetDlgItem(frame, 59652);
    ASSERT_NE(form, nullptr);
    HWND cancel = GetDlgItem(form, IDC_CANCEL);
    ASSERT_NE(cancel, nullptr);
    RECT r{};
    GetWindowRect(cancel, &r);
    // GetWindowRect already answers screen coordinates, so the point needs no conversion for the
    // stylus.
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    hh::InjectStylus(hh::StylusKind::Down, p);
    hh::InjectStylus(hh::StylusKind::Up, p);
    ASSERT_TRUE(afxtest::WaitForJournal("form cancel"));

    PostMessageW(frame, WM_COMMAND, ID_BUSY, 0);
    // "busy after" is written second, so once it is there the "busy at" entry can be checked
    // without waiting.
    ASSERT_TRUE(afxtest::WaitForJournal("busy after gone"));
    EXPECT_TRUE(TheJournal().Has("busy at 120,160"));

    PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ended(program));
}

} // namespace
