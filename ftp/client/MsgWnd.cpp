#include "ftp/client/MsgWnd.h"

#include "ftp/engine/FTPDoc.h"
#include "ftp/engine/SocketEngine.h"

CMsgWnd::~CMsgWnd() {
    Destroy();
}

BOOL CMsgWnd::Create(CWnd* parent, CSocketEngine* engine, DocumentSource applicationDocument) {
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr || m_hWnd != nullptr)
        return FALSE;
    m_engine = engine;
    m_applicationDocument = std::move(applicationDocument);
    if (!CreateEx(0, AfxRegisterWndClass(0), u"Message Notification Window", WS_CHILD | WS_CAPTION,
                  CRect(0, 0, 0, 0), parent, 0, nullptr))
        return FALSE;
    UpdateWindow();
    SetTimer(IDT_SOCKET_POLL, kSocketPollMs, nullptr);
    SetTimer(IDT_TICK, kTickMs, nullptr);
    SetMessageWindow(m_hWnd);
    return TRUE;
}

void CMsgWnd::Destroy() {
    if (m_hWnd == nullptr)
        return;
    if (GetMessageWindow() == m_hWnd)
        SetMessageWindow(nullptr);
    KillTimer(IDT_SOCKET_POLL);
    KillTimer(IDT_TICK);
    DestroyWindow();
}

void CMsgWnd::OnTimerTick(UINT_PTR id) {
    // The poll timer only wakes the socket engine; the document never sees it.
    if (id == IDT_SOCKET_POLL) {
        if (m_engine != nullptr)
            m_engine->Wake();
        return;
    }
    if (CFTPDoc* document = m_applicationDocument ? m_applicationDocument() : nullptr)
        document->OnTick();
}

LRESULT CMsgWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        OnTimerTick(wParam);
        return 0;
    }
    if (message == WM_DESTROY && GetMessageWindow() == m_hWnd)
        SetMessageWindow(nullptr);
    // Each message names its document; one that is not the application's is dropped.
    auto* named = reinterpret_cast<CFTPDoc*>(wParam);
    CFTPDoc* document = m_applicationDocument ? m_applicationDocument() : nullptr;
    if (named != nullptr && named == document && document->HandleSocketMessage(message, lParam))
        return 0;
    return CWnd::WindowProc(message, wParam, lParam);
}
