// The desktop's ANSI forms of the dialog and message box calls, over the UTF-16 ones.
#include "platform/kernel/CodePage.h"
#include "platform/user/Dialog.h"
#include "platform/user/MessageBox.h"

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    return SetDlgItemTextW(dialog, id, hh::WideFromAnsi(text).c_str());
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    std::u16string wideCaption = hh::WideFromAnsi(caption);
    return MessageBoxW(owner, hh::WideFromAnsi(text).c_str(),
                       caption ? wideCaption.c_str() : nullptr, type);
}
