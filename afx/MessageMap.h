// The entries of message maps: one macro per message, command or notification, each binding
// a handler with the framework's signature through a typed thunk.
#pragma once

#include "afx/CmdTarget.h"
#include "afx/Dc.h"
#include "afx/Geometry.h"
#include "afx/Wnd.h"

#include <tuple>
#include <type_traits>

namespace afx {

template <class T> struct MemberTraits;
template <class C, class R, class... A> struct MemberTraits<R (C::*)(A...)> {
    using Class = C;
    template <size_t I> using Arg = std::tuple_element_t<I, std::tuple<A...>>;
};

template <auto Pmf> auto* Self(CCmdTarget* target) {
    using Class = typename MemberTraits<decltype(Pmf)>::Class;
    return static_cast<Class*>(target);
}

// The wrapper of a window handle as the handler's parameter type wants it: the permanent
// object of that type, else (for a plain CWnd*) a temporary wrapper.
template <class T> T* WndParam(HWND window) {
    if constexpr (std::is_same_v<T, CWnd>) {
        return CWnd::FromHandle(window);
    } else {
        return dynamic_cast<T*>(CWnd::FromHandlePermanent(window));
    }
}

template <class T> T* MenuParam(HMENU menu) {
    return T::FromHandle(menu);
}

inline UINT CtlColorKind(UINT message) {
    if (message >= WM_REFLECT_BASE)
        message -= WM_REFLECT_BASE;
    return message - WM_CTLCOLORMSGBOX;
}

// Thunks of window messages.
template <auto P> bool NoArgs(CCmdTarget* t, MessageCall&) {
    (Self<P>(t)->*P)();
    return true;
}
template <auto P> bool OnCreate(CCmdTarget* t, MessageCall& c) {
    c.result = (Self<P>(t)->*P)(reinterpret_cast<LPCREATESTRUCT>(c.lParam));
    return true;
}
template <auto P> bool OnEraseBkgnd(CCmdTarget* t, MessageCall& c) {
    c.result = (Self<P>(t)->*P)(CDC::FromHandle(reinterpret_cast<HDC>(c.wParam)));
    return true;
}
template <auto P> bool OnTimer(CCmdTarget* t, MessageCall& c) {
    (Self<P>(t)->*P)(static_cast<UINT>(c.wParam));
    return true;
}
template <auto P> bool OnSize(CCmdTarget* t, MessageCall& c) {
    (Self<P>(t)->*P)(static_cast<UINT>(c.wParam), GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam));
    return true;
}
template <auto P> bool OnMove(CCmdTarget* t, MessageCall& c) {
    (Self<P>(t)->*P)(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam));
    return true;
}
template <auto P> bool OnMouse(CCmdTarget* t, MessageCall& c) {
    (Self<P>(t)->*P)(static_cast<UINT>(c.wParam), CPoint(c.lParam));
    return true;
}
template <auto P> bool OnActivate(CCmdTarget* t, MessageCall& c) {
    using Other = std::remove_pointer_t<typename MemberTraits<decltype(P)>::template Arg<1>>;
    (Self<P>(t)->*P)(LOWORD(c.wParam), WndParam<Other>(reinterpret_cast<HWND>(c.lParam)),
                     HIWORD(c.wParam));
    return true;
}
template <auto P> bool OnFocus(CCmdTarget* t, MessageCall& c) {
    (Self<P>(t)->*P)(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)));
    return true;
}
template <auto P> bool OnCtlColor(CCmdTarget* t, MessageCall& c) {
    c.result = reinterpret_cast<LRESULT>((Self<P>(t)->*P)(
        CDC::FromHandle(reinterpret_cast<HDC>(c.wParam)),
        CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)), CtlColorKind(c.message)));
    return true;
}
template <auto P> bool CtlColorReflect(CCmdTarget* t, MessageCall& c) {
    c.result = reinterpret_cast<LRESULT>((Self<P>(t)->*P)(
        CDC::FromHandle(reinterpret_cast<HDC>(c.wParam)), CtlColorKind(c.message)));
    return true;
}
template <auto P> bool OnDrawItem(CCmdTarget* t, MessageCall& c) {
    (Self<P>(t)->*P)(static_cast<int>(c.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam));
    c.result = TRUE;
    return true;
}
template <auto P> bool OnMeasureItem(CCmdTarget* t, MessageCall& c) {
    (Self<P>(t)->*P)(static_cast<int>(c.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam));
    c.result = TRUE;
    return true;
}
template <auto P> bool DrawItemReflect(CCmdTarget* t, MessageCall& c) {
    (Self<P>(t)->*P)(reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam));
    c.result = TRUE;
    return true;
}
template <auto P> bool MeasureItemReflect(CCmdTarget* t, MessageCall& c) {
    (Self<P>(t)->*P)(reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam));
    c.result = TRUE;
    return true;
}
template <auto P> bool OnScroll(CCmdTarget* t, MessageCall& c) {
    using Bar = std::remove_pointer_t<typename MemberTraits<decltype(P)>::template Arg<2>>;
    (Self<P>(t)->*P)(LOWORD(c.wParam), HIWORD(c.wParam),
                     WndParam<Bar>(reinterpret_cast<HWND>(c.lParam)));
    return true;
}
template <auto P> bool ScrollReflect(CCmdTarget* t, MessageCall& c) {
    (Self<P>(t)->*P)(LOWORD(c.wParam), HIWORD(c.wParam));
    return true;
}
template <auto P> bool OnKey(CCmdTarget* t, MessageCall& c) {
    (Self<P>(t)->*P)(static_cast<UINT>(c.wParam), LOWORD(static_cast<DWORD_PTR>(c.lParam)),
                     HIWORD(static_cast<DWORD_PTR>(c.lParam)));
    return true;
}
template <auto P> bool OnShowWindow(CCmdTarget* t, MessageCall& c) {
    (Self<P>(t)->*P)(static_cast<BOOL>(c.wParam), static_cast<UINT>(c.lParam));
    return true;
}
template <auto P> bool OnInitMenuPopup(CCmdTarget* t, MessageCall& c) {
    using Menu = std::remove_pointer_t<typename MemberTraits<decltype(P)>::template Arg<0>>;
    (Self<P>(t)->*P)(MenuParam<Menu>(reinterpret_cast<HMENU>(c.wParam)), LOWORD(c.lParam),
                     HIWORD(c.lParam));
    return true;
}
template <auto P> bool OnSettingChange(CCmdTarget* t, MessageCall& c) {
    (Self<P>(t)->*P)(static_cast<UINT>(c.wParam), reinterpret_cast<LPCTSTR>(c.lParam));
    return true;
}
template <auto P> bool OnQueryDragIcon(CCmdTarget* t, MessageCall& c) {
    c.result = reinterpret_cast<LRESULT>((Self<P>(t)->*P)());
    return true;
}
template <auto P> bool OnMessage(CCmdTarget* t, MessageCall& c) {
    c.result = (Self<P>(t)->*P)(c.wParam, c.lParam);
    return true;
}

// Thunks of commands and notifications.
template <auto P> bool OnCommandEx(CCmdTarget* t, MessageCall& c) {
    return (Self<P>(t)->*P)(c.nID) != FALSE;
}
template <auto P> bool OnCommandRange(CCmdTarget* t, MessageCall& c) {
    (Self<P>(t)->*P)(c.nID);
    return true;
}
template <auto P> bool OnUpdate(CCmdTarget* t, MessageCall& c) {
    auto* ui = static_cast<CCmdUI*>(c.pExtra);
    if (!ui)
        return false;
    ui->m_bContinueRouting = FALSE;
    (Self<P>(t)->*P)(ui);
    return !ui->m_bContinueRouting;
}
template <auto P> bool OnNotify(CCmdTarget* t, MessageCall& c) {
    auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
    (Self<P>(t)->*P)(n->pNMHDR, n->pResult);
    return true;
}
template <auto P> bool OnNotifyRange(CCmdTarget* t, MessageCall& c) {
    auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
    (Self<P>(t)->*P)(c.nID, n->pNMHDR, n->pResult);
    return true;
}

} // namespace afx

#define AFX_MESSAGE_ENTRY_(message, thunk, fn) {message, 0, 0, 0, &::afx::thunk<&ThisClass::fn>},

#define ON_WM_CREATE() AFX_MESSAGE_ENTRY_(WM_CREATE, OnCreate, OnCreate)
#define ON_WM_DESTROY() AFX_MESSAGE_ENTRY_(WM_DESTROY, NoArgs, OnDestroy)
#define ON_WM_PAINT() AFX_MESSAGE_ENTRY_(WM_PAINT, NoArgs, OnPaint)
#define ON_WM_QUERYDRAGICON() AFX_MESSAGE_ENTRY_(WM_QUERYDRAGICON, OnQueryDragIcon, OnQueryDragIcon)
#define ON_WM_CLOSE() AFX_MESSAGE_ENTRY_(WM_CLOSE, NoArgs, OnClose)
#define ON_WM_ERASEBKGND() AFX_MESSAGE_ENTRY_(WM_ERASEBKGND, OnEraseBkgnd, OnEraseBkgnd)
#define ON_WM_TIMER() AFX_MESSAGE_ENTRY_(WM_TIMER, OnTimer, OnTimer)
#define ON_WM_SIZE() AFX_MESSAGE_ENTRY_(WM_SIZE, OnSize, OnSize)
#define ON_WM_MOVE() AFX_MESSAGE_ENTRY_(WM_MOVE, OnMove, OnMove)
#define ON_WM_LBUTTONDOWN() AFX_MESSAGE_ENTRY_(WM_LBUTTONDOWN, OnMouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MESSAGE_ENTRY_(WM_LBUTTONUP, OnMouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MESSAGE_ENTRY_(WM_LBUTTONDBLCLK, OnMouse, OnLButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_MESSAGE_ENTRY_(WM_MOUSEMOVE, OnMouse, OnMouseMove)
#define ON_WM_ACTIVATE() AFX_MESSAGE_ENTRY_(WM_ACTIVATE, OnActivate, OnActivate)
#define ON_WM_SETFOCUS() AFX_MESSAGE_ENTRY_(WM_SETFOCUS, OnFocus, OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_MESSAGE_ENTRY_(WM_KILLFOCUS, OnFocus, OnKillFocus)
#define ON_WM_CTLCOLOR() AFX_MESSAGE_ENTRY_(WM_CTLCOLOR_AFX, OnCtlColor, OnCtlColor)
#define ON_WM_DRAWITEM() AFX_MESSAGE_ENTRY_(WM_DRAWITEM, OnDrawItem, OnDrawItem)
#define ON_WM_MEASUREITEM() AFX_MESSAGE_ENTRY_(WM_MEASUREITEM, OnMeasureItem, OnMeasureItem)
#define ON_WM_HSCROLL() AFX_MESSAGE_ENTRY_(WM_HSCROLL, OnScroll, OnHScroll)
#define ON_WM_VSCROLL() AFX_MESSAGE_ENTRY_(WM_VSCROLL, OnScroll, OnVScroll)
#define ON_WM_KEYDOWN() AFX_MESSAGE_ENTRY_(WM_KEYDOWN, OnKey, OnKeyDown)
#define ON_WM_KEYUP() AFX_MESSAGE_ENTRY_(WM_KEYUP, OnKey, OnKeyUp)
#define ON_WM_CHAR() AFX_MESSAGE_ENTRY_(WM_CHAR, OnKey, OnChar)
#define ON_WM_SHOWWINDOW() AFX_MESSAGE_ENTRY_(WM_SHOWWINDOW, OnShowWindow, OnShowWindow)
#define ON_WM_INITMENUPOPUP() AFX_MESSAGE_ENTRY_(WM_INITMENUPOPUP, OnInitMenuPopup, OnInitMenuPopup)
#define ON_WM_SETTINGCHANGE() AFX_MESSAGE_ENTRY_(WM_SETTINGCHANGE, OnSettingChange, OnSettingChange)

#define ON_WM_CTLCOLOR_REFLECT()                                                                   \
    AFX_MESSAGE_ENTRY_(WM_REFLECT_BASE + WM_CTLCOLOR_AFX, CtlColorReflect, CtlColor)
#define ON_WM_DRAWITEM_REFLECT()                                                                   \
    AFX_MESSAGE_ENTRY_(WM_REFLECT_BASE + WM_DRAWITEM, DrawItemReflect, DrawItem)
#define ON_WM_MEASUREITEM_REFLECT()                                                                \
    AFX_MESSAGE_ENTRY_(WM_REFLECT_BASE + WM_MEASUREITEM, MeasureItemReflect, MeasureItem)
#define ON_WM_HSCROLL_REFLECT()                                                                    \
    AFX_MESSAGE_ENTRY_(WM_REFLECT_BASE + WM_HSCROLL, ScrollReflect, HScroll)
#define ON_WM_VSCROLL_REFLECT()                                                                    \
    AFX_MESSAGE_ENTRY_(WM_REFLECT_BASE + WM_VSCROLL, ScrollReflect, VScroll)

#define ON_MESSAGE(message, memberFxn) AFX_MESSAGE_ENTRY_(message, OnMessage, memberFxn)

#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(id),      \
     &::afx::NoArgs<&ThisClass::memberFxn>},
#define ON_COMMAND_EX(id, memberFxn)                                                               \
    {WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(id),      \
     &::afx::OnCommandEx<&ThisClass::memberFxn>},
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn)                                               \
    {WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(idFirst),                        \
     static_cast<UINT>(idLast), &::afx::OnCommandRange<&ThisClass::memberFxn>},
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                        \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id),                   \
     static_cast<UINT>(id), &::afx::OnUpdate<&ThisClass::memberFxn>},
#define ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, memberFxn)                                     \
    {WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(idFirst),              \
     static_cast<UINT>(idLast), &::afx::OnUpdate<&ThisClass::memberFxn>},
#define ON_CONTROL(code, id, memberFxn)                                                            \
    {WM_COMMAND, static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(id),                \
     static_cast<UINT>(id), &::afx::NoArgs<&ThisClass::memberFxn>},
#define ON_CONTROL_RANGE(code, idFirst, idLast, memberFxn)                                         \
    {WM_COMMAND, static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(idFirst),           \
     static_cast<UINT>(idLast), &::afx::OnCommandRange<&ThisClass::memberFxn>},
#define ON_CONTROL_REFLECT(code, memberFxn)                                                        \
    {WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(static_cast<WORD>(code)), 0, 0,               \
     &::afx::NoArgs<&ThisClass::memberFxn>},
#define ON_NOTIFY(code, id, memberFxn)                                                             \
    {WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(id),                 \
     static_cast<UINT>(id), &::afx::OnNotify<&ThisClass::memberFxn>},
#define ON_NOTIFY_RANGE(code, idFirst, idLast, memberFxn)                                          \
    {WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(idFirst),            \
     static_cast<UINT>(idLast), &::afx::OnNotifyRange<&ThisClass::memberFxn>},
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                         \
    {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(code)), 0, 0,                \
     &::afx::OnNotify<&ThisClass::memberFxn>},

// Control notifications by control kind.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
