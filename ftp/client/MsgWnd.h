// The hidden message window "Message Notification Window", a child of the main window: the
// socket layer and the resolver post their messages to it, and it hands each to the document
// named in the message on the user-interface thread. Its timers wake the socket engine every
// 50 ms and tick the application's document every second.
#pragma once

#include "afx/afx.h"

#include <functional>

class CFTPDoc;
class CSocketEngine;

inline constexpr UINT_PTR IDT_SOCKET_POLL = 667;
inline constexpr UINT_PTR IDT_TICK = 668;
inline constexpr UINT kSocketPollMs = 50;
inline constexpr UINT kTickMs = 1000;

class CMsgWnd : public CWnd {
public:
    // The application's document at the moment of asking (null when it has none).
    using DocumentSource = std::function<CFTPDoc*()>;

    CMsgWnd() = default;
    ~CMsgWnd() override;

    // Creates the hidden child window of parent (child plus caption, not visible, id 0) on
    // the calling thread, which must pump its messages, starts both timers and makes it the
    // window that the sockets post to. FALSE when the window cannot be made.
    BOOL Create(CWnd* parent, CSocketEngine* engine, DocumentSource applicationDocument);
    // Stops the timers and destroys the window; the sockets post nowhere after it.
    void Destroy();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnTimerTick(UINT_PTR id);

    CSocketEngine* m_engine = nullptr;
    DocumentSource m_applicationDocument;
};
