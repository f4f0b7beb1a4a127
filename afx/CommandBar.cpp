#include "afx/CommandBar.h"

#include "afx/App.h"

namespace {

// The user-interface state of one tool button.
class CToolButtonCmdUI : public CCmdUI {
public:
    explicit CToolButtonCmdUI(HWND bar) : m_bar(bar) {}
    void Enable(BOOL on) override {
        m_bEnableChanged = TRUE;
        ::SendMessageW(m_bar, TB_ENABLEBUTTON, m_nID, MAKELPARAM(on ? 1 : 0, 0));
    }
    void SetCheck(int check) override {
        ::SendMessageW(m_bar, TB_CHECKBUTTON, m_nID, MAKELPARAM(check ? 1 : 0, 0));
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(LPCTSTR) override {}

private:
    HWND m_bar;
};

} // namespace

IMPLEMENT_DYNAMIC(CCeCommandBar, CControlBar)

CCeCommandBar::~CCeCommandBar() {
    m_menuBar.Detach();
}

BOOL CCeCommandBar::Create(CWnd* parent, DWORD style, UINT id) {
    if (!parent || m_hWnd)
        return FALSE;
    HWND bar = ::CommandBar_Create(AfxGetResourceHandle(), parent->m_hWnd, static_cast<int>(id));
    if (!bar)
        return FALSE;
    SubclassWindow(bar);
    // The bar always lies along the bottom of its parent, whatever alignment is asked for.
    m_dwStyle = (style & (CBRS_TOOLTIPS | CBRS_FLYBY)) | CBRS_ALIGN_BOTTOM;
    if (!(style & WS_VISIBLE))
        ShowWindow(SW_HIDE);
    CRect rect;
    GetWindowRect(&rect);
    m_sizeDefault = rect.Size();
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
        frame->RecalcLayout();
    return TRUE;
}

CMenu* CCeCommandBar::InsertMenuBar(UINT id, int button) {
    HINSTANCE resources = AfxGetResourceHandle();
    if (!::CommandBar_InsertMenuBarFromDescription(m_hWnd, resources, id) &&
        !::CommandBar_InsertMenubar(m_hWnd, resources, static_cast<WORD>(id),
                                    static_cast<WORD>(button)))
        return nullptr;
    m_menuBar.Detach();
    m_menuBar.Attach(::CommandBar_GetMenu(m_hWnd, 0));
    return GetMenuBar();
}

BOOL CCeCommandBar::AddAdornments(DWORD flags) {
    return ::CommandBar_AddAdornments(m_hWnd, flags, 0);
}

BOOL CCeCommandBar::LoadToolBar(UINT id) {
    return LoadToolBar(MAKEINTRESOURCEW(id));
}

BOOL CCeCommandBar::LoadToolBar(LPCTSTR name) {
    HINSTANCE resources = AfxGetResourceHandle();
    const hh::Resource* found = hh::FindModuleResource(resources, RT_TOOLBAR, name);
    if (!found || !found->object)
        return FALSE;
    auto* toolbar = static_cast<const hh::ToolBarTemplate*>(found->object.get());
    int images = 0;
    for (UINT command : toolbar->ids)
        images += command != 0 ? 1 : 0;
    ::SendMessageW(
        m_hWnd, TB_SETBITMAPSIZE, 0,
        MAKELPARAM(static_cast<DWORD>(toolbar->width), static_cast<DWORD>(toolbar->height)));
    TBADDBITMAP add{resources, reinterpret_cast<UINT_PTR>(name)};
    int first = static_cast<int>(::SendMessageW(m_hWnd, TB_ADDBITMAP, static_cast<WPARAM>(images),
                                                reinterpret_cast<LPARAM>(&add)));
    if (first < 0)
        return FALSE;
    std::vector<TBBUTTON> buttons;
    // A gap between the menu buttons and the tools.
    if (::SendMessageW(m_hWnd, TB_BUTTONCOUNT, 0, 0) > 0)
        buttons.push_back(TBBUTTON{0, 0, 0, TBSTYLE_SEP, 0, 0});
    int image = first;
    for (UINT command : toolbar->ids) {
        if (command == 0) {
            buttons.push_back(TBBUTTON{0, 0, 0, TBSTYLE_SEP, 0, 0});
            continue;
        }
        buttons.push_back(
            TBBUTTON{image++, static_cast<int>(command), TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0});
    }
    return ::CommandBar_AddButtons(m_hWnd, static_cast<UINT>(buttons.size()), buttons.data());
}

CSize CCeCommandBar::CalcFixedLayout(BOOL, BOOL) {
    return CSize(m_sizeDefault.cx, kCommandBarHeight);
}

void CCeCommandBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    CToolButtonCmdUI state(m_hWnd);
    state.m_pOther = this;
    int count = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    state.m_nIndexMax = static_cast<UINT>(count);
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        SendMessage(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
        if (button.fsStyle & (TBSTYLE_SEP | TBSTYLE_DROPDOWN))
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = static_cast<UINT>(button.idCommand);
        state.DoUpdate(target, disableIfNoHandler);
    }
}

void CCeCommandBar::PostNcDestroy() {
    // The bar's menu went with its window.
    m_menuBar.Detach();
}
