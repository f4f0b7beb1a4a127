// Frame windows, views, documents, control bars and document templates.
#include "afx/Frame.h"

#include "afx/Dialog.h"
#include "afx/FrameworkState.h"
#include "afx/MessageMap.h"

#include <algorithm>
#include <utility>

namespace {

POSITION PositionOf(size_t index) {
    return reinterpret_cast<POSITION>(static_cast<UINT_PTR>(index + 1));
}

size_t IndexOf(POSITION position) {
    return static_cast<size_t>(reinterpret_cast<UINT_PTR>(position)) - 1;
}

// The user-interface state of one item of a popup menu, addressed by position.
class CMenuItemCmdUI : public CCmdUI {
public:
    explicit CMenuItemCmdUI(HMENU menu) : m_menu(menu) {}

    void Enable(BOOL on) override {
        m_bEnableChanged = TRUE;
        ::EnableMenuItem(m_menu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    }
    void SetCheck(int check) override {
        ::CheckMenuItem(m_menu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(LPCTSTR text) override {
        // The new text keeps the item's grayed and checked state.
        UINT state = ::GetMenuState(m_menu, m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED);
        ::ModifyMenuW(m_menu, m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text);
    }

private:
    HMENU m_menu;
};

} // namespace

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd* CWnd::GetParentFrame() const {
    for (HWND window = ::GetParent(m_hWnd); window; window = ::GetParent(window)) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(window)))
            return frame;
        if (!(::GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
            break;
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(m_hWnd));
    if (!frame)
        frame = GetParentFrame();
    while (frame) {
        CFrameWnd* outer = frame->GetParentFrame();
        if (!outer)
            break;
        frame = outer;
    }
    return frame;
}

// Documents.

CDocument::~CDocument() {
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR) {
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // Each frame goes once, with the views inside it; they leave the list as they go.
    std::vector<HWND> frames;
    for (CView* view : m_viewList) {
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && frame->m_hWnd &&
            std::find(frames.begin(), frames.end(), frame->m_hWnd) == frames.end())
            frames.push_back(frame->m_hWnd);
    }
    for (HWND frame : frames) {
        if (::IsWindow(frame))
            ::DestroyWindow(frame);
    }
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::SetTitle(LPCTSTR title) {
    m_strTitle = title;
    for (CView* view : m_viewList) {
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetPathName(LPCTSTR pathName, BOOL) {
    m_strPathName = pathName;
    CString title(pathName);
    int slash = title.ReverseFind(u'\\');
    SetTitle(title.Mid(slash + 1));
}

void CDocument::AddView(CView* view) {
    if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
        return;
    m_viewList.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    auto it = std::find(m_viewList.begin(), m_viewList.end(), view);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    view->m_pDocument = nullptr;
}

POSITION CDocument::GetFirstViewPosition() const {
    return m_viewList.empty() ? nullptr : PositionOf(0);
}

CView* CDocument::GetNextView(POSITION& position) const {
    if (!position)
        return nullptr;
    size_t index = IndexOf(position);
    if (index >= m_viewList.size()) {
        position = nullptr;
        return nullptr;
    }
    position = index + 1 < m_viewList.size() ? PositionOf(index + 1) : nullptr;
    return m_viewList[index];
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
    std::vector<CView*> views = m_viewList;
    for (CView* view : views) {
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
    }
}

BOOL CDocument::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    if (CCmdTarget::OnCmdMsg(id, code, extra, info))
        return TRUE;
    return m_pDocTemplate ? m_pDocTemplate->OnCmdMsg(id, code, extra, info) : FALSE;
}

// Views.

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, ::GetSysColorBrush(COLOR_WINDOW));
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(cs ? cs->lpCreateParams : nullptr);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy() {
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    CWnd::OnDestroy();
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnDraw(&dc);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL activate, CView*, CView*) {
    if (activate && m_hWnd)
        ::SetFocus(m_hWnd);
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    if (CWnd::OnCmdMsg(id, code, extra, info))
        return TRUE;
    return m_pDocument ? m_pDocument->OnCmdMsg(id, code, extra, info) : FALSE;
}

void CView::PostNcDestroy() {
    delete this;
}

// Frames.

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMessage)
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd() {
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR name) {
    if (m_hAccelTable)
        return FALSE;
    m_hAccelTable = ::LoadAcceleratorsW(AfxGetResourceHandle(), name);
    return m_hAccelTable != nullptr;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
    if (m_hAccelTable && m_hWnd && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST &&
        ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, msg))
        return TRUE;
    return CWnd::PreTranslateMessage(msg);
}

void CFrameWnd::UpdateMenuPopup(HMENU menu) {
    int count = ::GetMenuItemCount(menu);
    CMenuItemCmdUI state(menu);
    state.m_nIndexMax = count > 0 ? static_cast<UINT>(count) : 0;
    for (int index = 0; index < count; ++index) {
        UINT id = ::GetMenuItemID(menu, index);
        // Separators and submenus have no command of their own.
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        state.m_nIndex = static_cast<UINT>(index);
        state.m_nID = id;
        state.DoUpdate(this, m_bAutoMenuEnable && id < 0xF000);
    }
}

LRESULT CFrameWnd::OnInitMenuPopupMessage(WPARAM wParam, LPARAM lParam) {
    if (!HIWORD(lParam))
        UpdateMenuPopup(reinterpret_cast<HMENU>(wParam));
    return 0;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    m_nIDHelp = resourceId;
    CString strings;
    strings.LoadString(AfxGetResourceHandle(), resourceId);
    int newline = strings.Find(u'\n');
    m_strTitle = newline >= 0 ? strings.Left(newline) : strings;
    LoadAccelTable(MAKEINTRESOURCEW(resourceId));
    LPCTSTR className =
        AfxRegisterWndClass(CS_DBLCLKS, nullptr, ::GetSysColorBrush(COLOR_WINDOW), nullptr);
    return Create(className, m_strTitle, style, rectDefault, parent, nullptr, 0, context);
}

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect,
                       CWnd* parent, LPCTSTR, DWORD exStyle, CCreateContext* context) {
    m_dwFrameStyle = style & (FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS);
    if (title)
        m_strTitle = title;
    DWORD windowStyle = style & ~(FWS_ADDTOTITLE | FWS_PREFIXTITLE | FWS_SNAPTOBARS);
    bool placed = rect.left != CW_USEDEFAULT;
    int x = placed ? rect.left : CW_USEDEFAULT;
    int y = placed ? rect.top : CW_USEDEFAULT;
    int width = placed ? rect.right - rect.left : CW_USEDEFAULT;
    int height = placed ? rect.bottom - rect.top : CW_USEDEFAULT;
    return CreateEx(exStyle, className, title, windowStyle, x, y, width, height, SafeHwnd(parent),
                    nullptr, context);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
    auto* context = static_cast<CCreateContext*>(cs ? cs->lpCreateParams : nullptr);
    if (!OnCreateClient(cs, context))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
    if (context && context->m_pNewViewClass)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
    if (!context || !context->m_pNewViewClass)
        return nullptr;
    CObject* object = context->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, id, context))
        return nullptr;
    return view;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
    CView* previous = std::exchange(m_pViewActive, view);
    if (!notify || previous == view)
        return;
    if (previous)
        previous->OnActivateView(FALSE, view, previous);
    if (view)
        view->OnActivateView(TRUE, view, previous);
}

CDocument* CFrameWnd::GetActiveDocument() {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        auto* bar = dynamic_cast<CControlBar*>(FromHandlePermanent(child));
        // The bar's own style counts: the frame may not be shown yet.
        if (!bar || !(::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        CSize size = bar->CalcFixedLayout(TRUE, TRUE);
        if (bar->m_dwStyle & CBRS_ALIGN_BOTTOM) {
            ::MoveWindow(child, client.left, client.bottom - size.cy, client.Width(), size.cy,
                         TRUE);
            client.bottom -= size.cy;
        } else {
            ::MoveWindow(child, client.left, client.top, client.Width(), size.cy, TRUE);
            client.top += size.cy;
        }
    }
    if (HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST)))
        ::MoveWindow(pane, client.left, client.top, client.Width(), client.Height(), TRUE);
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible) {
    if (!m_pViewActive) {
        auto* view = dynamic_cast<CView*>(
            FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST))));
        if (view)
            SetActiveView(view, FALSE);
    }
    if (makeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        CWinApp* app = AfxGetApp();
        ActivateFrame(app && app->m_pMainWnd == this ? app->m_nCmdShow : -1);
        if (m_pViewActive)
            m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
    }
    (void)doc;
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int command) {
    if (command == -1)
        command = SW_SHOW;
    ShowWindow(command);
    BringWindowToTop();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    if (!m_hWnd || !(m_dwFrameStyle & FWS_ADDTOTITLE) || !addToTitle)
        return;
    CDocument* doc = GetActiveDocument();
    CString title = m_strTitle;
    if (doc && !doc->GetTitle().IsEmpty())
        title =
            (m_dwFrameStyle & FWS_PREFIXTITLE) ? doc->GetTitle() + u" - " + m_strTitle : m_strTitle;
    CString current;
    GetWindowText(current);
    if (current != title)
        SetWindowText(title);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, extra, info))
        return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra, info))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app ? app->OnCmdMsg(id, code, extra, info) : FALSE;
}

void CFrameWnd::OnSize(UINT, int, int) {
    RecalcLayout();
}

// Closing the main frame closes its document, which takes the frame with it.
void CFrameWnd::OnClose() {
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    CWinApp* app = AfxGetApp();
    if (doc && app && app->m_pMainWnd == this) {
        doc->OnCloseDocument();
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnSetFocus(CWnd*) {
    if (m_pViewActive && m_pViewActive->m_hWnd)
        ::SetFocus(m_pViewActive->m_hWnd);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
    OnUpdateFrameTitle(TRUE);
    return 0;
}

void CFrameWnd::PostNcDestroy() {
    delete this;
}

// Control bars.

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) {
    return m_sizeDefault;
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM: {
        LRESULT result = 0;
        if (OnWndMsg(message, wParam, lParam, &result))
            return result;
        HWND owner = SafeHwnd(GetOwner());
        return owner ? ::SendMessageW(owner, message, wParam, lParam) : 0;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (!IsWindowVisible())
        return 0;
    CFrameWnd* target = dynamic_cast<CFrameWnd*>(GetOwner());
    if (!target)
        target = GetParentFrame();
    if (target)
        OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    return 0;
}

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
    return Create(parent, MAKEINTRESOURCEW(templateId), style, id);
}

BOOL CDialogBar::Create(CWnd* parent, LPCTSTR templateName, UINT style, UINT id) {
    const CDialogTemplate* found = AfxFindDialogTemplate(nullptr, templateName);
    if (!found || !parent)
        return FALSE;
    CDialogTemplate bar = *found;
    bar.style = (bar.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME)) | WS_CHILD |
                DS_CONTROL | (style & WS_VISIBLE);
    m_dwStyle = style & ~WS_VISIBLE;
    if (!afx::CreateFrameworkDialog(this, &bar, parent->m_hWnd))
        return FALSE;
    SetDlgCtrlID(static_cast<int>(id));
    CRect rect;
    GetWindowRect(&rect);
    m_sizeDefault = rect.Size();
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
        frame->RecalcLayout();
    return TRUE;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    UpdateDialogControls(target, disableIfNoHandler);
}

// Document templates.

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                           const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass),
      m_pViewClass(viewClass) {
    m_strDocStrings.LoadString(AfxGetResourceHandle(), resourceId);
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::AddDocument(CDocument* doc) {
    doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc) {
    if (doc->m_pDocTemplate == this)
        doc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (!m_pDocClass)
        return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    auto* doc = dynamic_cast<CDocument*>(object);
    if (!doc) {
        delete object;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other) {
    if (!m_pFrameClass)
        return nullptr;
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // A frame whose window was made and failed has deleted itself (PostNcDestroy).
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible) {
    frame->InitialUpdateFrame(doc, makeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* doc) {
    CString title;
    if (!GetDocString(title, docName) || title.IsEmpty())
        title = u"Untitled";
    doc->SetTitle(title);
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
    text.Empty();
    int start = 0;
    for (int i = 0; i < static_cast<int>(index); ++i) {
        int newline = m_strDocStrings.Find(u'\n', start);
        if (newline < 0)
            return FALSE;
        start = newline + 1;
    }
    int end = m_strDocStrings.Find(u'\n', start);
    text = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return TRUE;
}

CSingleDocTemplate::~CSingleDocTemplate() {
    if (CDocument* doc = std::exchange(m_pOnlyDoc, nullptr)) {
        doc->m_pDocTemplate = nullptr;
        delete doc;
    }
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR pathName, BOOL makeVisible) {
    CDocument* doc = m_pOnlyDoc;
    bool created = false;
    CFrameWnd* frame = nullptr;
    if (!doc) {
        doc = CreateNewDocument();
        if (!doc)
            return nullptr;
        created = true;
        // The frame (and its view) exist before the document initialises itself.
        frame = CreateNewFrame(doc, nullptr);
        if (!frame) {
            RemoveDocument(doc);
            delete doc;
            return nullptr;
        }
    } else if (!doc->SaveModified()) {
        return nullptr;
    }
    if (!frame) {
        POSITION position = doc->GetFirstViewPosition();
        CView* view = doc->GetNextView(position);
        frame = view ? view->GetParentFrame() : nullptr;
    }
    BOOL opened = FALSE;
    if (!pathName) {
        SetDefaultTitle(doc);
        opened = doc->OnNewDocument();
    } else {
        opened = doc->OnOpenDocument(pathName);
        if (opened)
            doc->SetPathName(pathName);
    }
    if (!opened) {
        if (created && frame && frame->m_hWnd)
            frame->DestroyWindow();
        return nullptr;
    }
    CWinApp* app = AfxGetApp();
    if (created && app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    if (frame)
        InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const {
    return m_pOnlyDoc ? PositionOf(0) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& position) const {
    CDocument* doc = position ? m_pOnlyDoc : nullptr;
    position = nullptr;
    return doc;
}

void CSingleDocTemplate::AddDocument(CDocument* doc) {
    CDocTemplate::AddDocument(doc);
    m_pOnlyDoc = doc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* doc) {
    CDocTemplate::RemoveDocument(doc);
    if (m_pOnlyDoc == doc)
        m_pOnlyDoc = nullptr;
}
