// The dialog manager without the framework: templates in dialog units, the class "Dialog",
// plain dialog procedures, and the calls that address controls by id.
#include "platform/platform.h"
#include "platform/user/Dialog.h"
#include "platform/user/WindowManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr LPCWSTR kItemClass = u"DialogTestItem";

LRESULT CALLBACK ItemProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return (GetWindowLongW(window, GWL_STYLE) & 0x1) ? DLGC_BUTTON | DLGC_RADIOBUTTON : 0;
    case BM_SETCHECK:
        SetWindowLongW(window, 0, static_cast<LONG_PTR>(wParam));
        return 0;
    case BM_GETCHECK:
        return GetWindowLongW(window, 0);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void RegisterItemClass() {
    WNDCLASSW c{};
    c.lpfnWndProc = ItemProc;
    c.lpszClassName = kItemClass;
    c.cbWndExtra = 8;
    RegisterClassW(&c);
}

// The base units of a face at a point size, measured the way the dialog manager is said to.
void ExpectedUnits(LPCWSTR face, int points, int* baseX, int* baseY) {
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW font{};
    font.lfHeight = -((points * GetDeviceCaps(dc, LOGPIXELSY) + 36) / 72);
    font.lfWeight = FW_NORMAL;
    std::u16string name = face;
    std::copy(name.begin(), name.end(), font.lfFaceName);
    HFONT handle = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(dc, handle);
    const char16_t letters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{};
    GetTextExtentPoint32W(dc, letters, 52, &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    DeleteObject(handle);
    DeleteDC(dc);
    *baseX = (size.cx + 26) / 52;
    *baseY = metrics.tmHeight;
}

int Scale(int value, int numerator, int denominator) {
    return (value * numerator + denominator / 2) / denominator;
}

hh::DialogTemplate UnitsTemplate() {
    return {.id = 1,
            .caption = u"Units",
            .x = 0,
            .y = 0,
            .cx = 140,
            .cy = 90,
            .style = WS_POPUP | WS_CAPTION,
            .fontFace = u"Tahoma",
            .pointSize = 8,
            .items = {{kItemClass, 10, u"ten", 7, 9, 50, 14, WS_VISIBLE | WS_TABSTOP},
                      {u"NoSuchClass", 11, u"", 7, 30, 50, 14, WS_VISIBLE},
                      {kItemClass, 12, u"", 70, 30, 50, 14, WS_VISIBLE | WS_TABSTOP | 0x1},
                      {kItemClass, 13, u"", 70, 50, 50, 14, WS_VISIBLE | WS_TABSTOP | 0x1}}};
}

INT_PTR CALLBACK EndOnCommand(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        PostMessageW(dialog, WM_COMMAND, 12, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == 12) {
        EndDialog(dialog, 4242);
        return TRUE;
    }
    return FALSE;
}

TEST(DialogManagerTest, TemplatesBecomeDialogWindowsInPixelsOfTheirFont) {
    RegisterItemClass();
    auto t = UnitsTemplate();
    HWND dialog = CreateDialogIndirectParamW(nullptr, &t, nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    WCHAR name[16] = {};
    GetClassNameW(dialog, name, 16);
    EXPECT_EQ(std::u16string(name), u"Dialog");
    EXPECT_EQ(FindWindowW(u"Dialog", u"Units"), dialog);

    int baseX = 0;
    int baseY = 0;
    ExpectedUnits(u"Tahoma", 8, &baseX, &baseY);
    ASSERT_GT(baseX, 0);
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, Scale(140, baseX, 4));
    EXPECT_EQ(client.bottom, Scale(90, baseY, 8));

    HWND ten = GetDlgItem(dialog, 10);
    ASSERT_NE(ten, nullptr);
    RECT rect{};
    GetWindowRect(ten, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, Scale(7, baseX, 4));
    EXPECT_EQ(rect.top, Scale(9, baseY, 8));
    EXPECT_EQ(rect.right - rect.left, Scale(50, baseX, 4));
    EXPECT_EQ(rect.bottom - rect.top, Scale(14, baseY, 8));
    // Positions and sizes scale one by one, as MapDialogRect scales each coordinate.
    RECT mapped{7, 9, 50, 14};
    ASSERT_TRUE(MapDialogRect(dialog, &mapped));
    EXPECT_EQ(mapped.left, rect.left);
    EXPECT_EQ(mapped.top, rect.top);
    EXPECT_EQ(mapped.right, rect.right - rect.left);
    EXPECT_EQ(mapped.bottom, rect.bottom - rect.top);

    // A control of a class that does not exist is left out; the others are there.
    EXPECT_EQ(GetDlgItem(dialog, 11), nullptr);
    EXPECT_NE(GetDlgItem(dialog, 12), nullptr);
    // Every control uses the dialog's font.
    EXPECT_NE(SendMessageW(dialog, WM_GETFONT, 0, 0), 0);
    DestroyWindow(dialog);
}

TEST(DialogManagerTest, ItemCallsReadAndWriteControlsById) {
    RegisterItemClass();
    auto t = UnitsTemplate();
    HWND dialog = CreateDialogIndirectParamW(nullptr, &t, nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);

    struct Case {
        std::u16string text;
        BOOL isSigned;
        BOOL translated;
        UINT value;
    };
    const Case cases[] = {
        {u"42", TRUE, TRUE, 42},          {u"  -17 ", TRUE, TRUE, static_cast<UINT>(-17)},
        {u"-17", FALSE, FALSE, 0},        {u"4294967295", FALSE, TRUE, 4294967295u},
        {u"4294967296", FALSE, FALSE, 0}, {u"2147483648", TRUE, FALSE, 0},
        {u"12ab", TRUE, FALSE, 0},        {u"", TRUE, FALSE, 0},
        {u"+8", TRUE, TRUE, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        ASSERT_TRUE(SetDlgItemTextW(dialog, 10, c.text.c_str()));
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, 10, &translated, c.isSigned), c.value);
        EXPECT_EQ(translated, c.translated);
    }
    ASSERT_TRUE(SetDlgItemInt(dialog, 10, static_cast<UINT>(-2147483647 - 1), TRUE));
    WCHAR text[32] = {};
    EXPECT_EQ(GetDlgItemTextW(dialog, 10, text, 32), 11u);
    EXPECT_EQ(std::u16string(text), u"-2147483648");
    EXPECT_EQ(GetDlgItemTextW(dialog, 99, text, 32), 0u);
    EXPECT_EQ(text[0], 0);

    CheckRadioButton(dialog, 12, 13, 13);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 12), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 13), BST_CHECKED);

    // Tab order follows creation and wraps around in both directions.
    HWND ten = GetDlgItem(dialog, 10);
    HWND twelve = GetDlgItem(dialog, 12);
    HWND thirteen = GetDlgItem(dialog, 13);
    EXPECT_EQ(GetNextDlgTabItem(dialog, ten, FALSE), twelve);
    EXPECT_EQ(GetNextDlgTabItem(dialog, thirteen, FALSE), ten);
    EXPECT_EQ(GetNextDlgTabItem(dialog, ten, TRUE), thirteen);
    EnableWindow(twelve, FALSE);
    EXPECT_EQ(GetNextDlgTabItem(dialog, ten, FALSE), thirteen);
    DestroyWindow(dialog);
}

TEST(DialogManagerTest, APlainDialogProcedureRunsModallyUntilEndDialog) {
    RegisterItemClass();
    auto t = UnitsTemplate();
    HWND owner = CreateDialogIndirectParamW(nullptr, &t, nullptr, nullptr, 0);
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
    t.caption = u"Inner";
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &t, owner, EndOnCommand, 0), 4242);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(FindWindowW(u"Dialog", u"Inner"), nullptr);
    // A template that is not there fails the call.
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(999), owner, EndOnCommand, 0), -1);
    DestroyWindow(owner);
}

// What a lookup by class and caption found while the dialog was being initialised.
struct LookupsDuringInit {
    HWND found = reinterpret_cast<HWND>(1);
    bool enumerated = true;
    bool hadItem = false;
};

INT_PTR CALLBACK LookUpWhileInitialising(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* seen = reinterpret_cast<LookupsDuringInit*>(lParam);
    seen->hadItem = GetDlgItem(dialog, 10) != nullptr;
    seen->found = FindWindowW(u"Dialog", u"Units");
    seen->enumerated = false;
    struct Search {
        HWND dialog;
        bool* enumerated;
    } search{dialog, &seen->enumerated};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (window == s->dialog)
                *s->enumerated = true;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return TRUE;
}

TEST(DialogManagerTest, OtherProgramsFindADialogOnlyOnceItIsBuilt) {
    // Until its WM_INITDIALOG has run a dialog is neither found by class and caption nor
    // enumerated, though its template's controls exist; then it is, visible or not.
    RegisterItemClass();
    auto t = UnitsTemplate();
    LookupsDuringInit seen;
    HWND dialog = CreateDialogIndirectParamW(nullptr, &t, nullptr, LookUpWhileInitialising,
                                             reinterpret_cast<LPARAM>(&seen));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(seen.hadItem);
    EXPECT_EQ(seen.found, nullptr);
    EXPECT_FALSE(seen.enumerated);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_EQ(FindWindowW(u"Dialog", u"Units"), dialog);
    DestroyWindow(dialog);
}

} // namespace
