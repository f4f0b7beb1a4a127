// Command targets and message maps. A class's message map is a constant table of entries,
// each naming a message (or a command id range and notification code) and a typed handler
// thunk made from the handler's member-function pointer, so that a handler with the wrong
// signature does not compile. Maps chain to their base class's map.
#pragma once

#include "afx/Object.h"
#include "afx/String.h"
#include "platform/platform.h"

class CCmdTarget;
class CCmdUI;
class CWnd;

// Command codes of OnCmdMsg: a command, and the update request of the command's user
// interface. Notifications arrive as MAKELONG(code, WM_NOTIFY).
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

// The framework's private messages.
inline constexpr UINT WM_CTLCOLOR_AFX = 0x0019; // every WM_CTLCOLOR... message in a map
inline constexpr UINT WM_REFLECT_BASE = 0xBC00; // a notification reflected to its control
inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
inline constexpr UINT WM_KICKIDLE = 0x036A;
inline constexpr UINT WM_INITIALUPDATE = 0x0364;

namespace afx {

// One message as a handler thunk receives it.
struct MessageCall {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT nID = 0;           // commands: the id
    int nCode = 0;          // commands: the notification code
    void* pExtra = nullptr; // commands: CCmdUI* for updates, AFX_NOTIFY* for notifications
    LRESULT result = 0;
};

// Calls the handler; false when the handler declined (ON_COMMAND_EX returning FALSE).
using Handler = bool (*)(CCmdTarget* target, MessageCall& call);

} // namespace afx

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    afx::Handler handler;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// The handler that OnCmdMsg found, when asked only to look.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
    const AFX_MSGMAP_ENTRY* pEntry = nullptr;
};

// The extra data of a notification routed through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;                                              \
                                                                                                   \
public:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass = theClass;                                                                \
        using TheBaseClass = baseClass;                                                            \
        static_cast<void>(sizeof(ThisClass));                                                      \
        static const AFX_MSGMAP_ENTRY messageEntries_[] = {

#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, 0, 0, nullptr }                                                                        \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap_ = {&TheBaseClass::GetThisMessageMap, &messageEntries_[0]}; \
    return &messageMap_;                                                                           \
    }

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Routes a command (or its update request, or a notification) through this target's
    // map. With pHandlerInfo it only reports whether a handler exists.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Finds the first entry of this object's map chain for a window message (nCode and nID 0)
    // or a command (message WM_COMMAND/WM_NOTIFY or reflected, code, id in range).
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;

    // The application's wait cursor: shown from the first Begin to the matching End.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The user-interface state of one command: a window (a control or a bar's button) or a menu
// item. Update handlers set it; the framework applies it.
class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's map for the update handler of m_nID. Without one, and when
    // bDisableIfNoHndler is set, the item is enabled exactly when some command handler exists.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    void* m_pMenu = nullptr; // the menu's wrapper, for a menu item (set by the menu code)
    void* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr; // the window, for a control or a bar item
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};
