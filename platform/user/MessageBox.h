// Message boxes: modal windows of the class "Dialog" with a caption, a text, an icon and a
// row of standard buttons. The device records every box shown, and tests can answer boxes
// by script.
#pragma once

#include "platform/kernel/Types.h"
#include "platform/user/Dialog.h"

#include <functional>
#include <string>

// Buttons.
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
inline constexpr UINT MB_TYPEMASK = 0x0000000F;
// Icons.
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x000000F0;
// Default button.
inline constexpr UINT MB_DEFBUTTON1 = 0x00000000;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200;
inline constexpr UINT MB_DEFBUTTON4 = 0x00000300;
inline constexpr UINT MB_DEFMASK = 0x00000F00;
// Modality and placement.
inline constexpr UINT MB_APPLMODAL = 0x00000000;
inline constexpr UINT MB_SYSTEMMODAL = 0x00001000;
inline constexpr UINT MB_TASKMODAL = 0x00002000;
inline constexpr UINT MB_SETFOREGROUND = 0x00010000;
inline constexpr UINT MB_DEFAULT_DESKTOP_ONLY = 0x00020000;
inline constexpr UINT MB_TOPMOST = 0x00040000;
inline constexpr UINT MB_RIGHT = 0x00080000;

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// The desktop's ANSI form: text and caption in the ANSI code page.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
inline int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    return MessageBoxW(owner, text, caption, type);
}
// The device's beep; it is recorded nowhere and makes no sound.
BOOL MessageBeep(UINT type);

namespace hh::user {

// What a message box showed and how it ended.
struct MessageBoxRecord {
    HWND window = nullptr;
    std::u16string caption;
    std::u16string text;
    UINT icon = 0;    // MB_ICON... or 0
    UINT buttons = 0; // MB_OK ... MB_RETRYCANCEL
    UINT type = 0;    // everything the program asked for
    int answer = 0;   // the id of the button; 0 while the box is open
};

// Called on the box's thread when a box has been shown (answer 0) and when it ends.
void SetMessageBoxListener(std::function<void(const MessageBoxRecord&)> listener);
// Called on the box's thread when a box has been shown: a non-zero answer ends the box at
// once with that id (the box is still created, shown and recorded); 0 lets the user answer.
void SetMessageBoxAnswerer(std::function<int(const MessageBoxRecord&)> answerer);

} // namespace hh::user
