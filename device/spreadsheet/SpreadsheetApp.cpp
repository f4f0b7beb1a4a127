// The spreadsheet program's start, its main window with the bars, the workbook window, and the
// name box and cell editor of the edit bar.
#include "device/spreadsheet/SpreadsheetApp.h"

#include "device/ProgramSupport.h"

#include <algorithm>
#include <cstring>

namespace hh::sheet {
namespace {

constexpr int kNameBoxWidth = 62;
constexpr int kBarButtonWidth = 20;
constexpr COLORREF kBarColour = 0x00C0C0C0;

struct BarButton {
    const WCHAR* text;
    WORD command;
    int width;
};

// The command bar at the bottom: the file commands a person needs.
constexpr BarButton kCommandBarButtons[] = {
    {u"New", ID_FILE_NEW, 40},
    {u"Save", ID_FILE_SAVE, 40},
    {u"Close", ID_FILE_CLOSE, 44},
    {u"Names", ID_INSERT_NAME, 48},
};
// The toolbar under the edit bar.
constexpr BarButton kToolbarButtons[] = {
    {u"Copy", ID_EDIT_COPY, 40},
    {u"Go", ID_GOTO, 30},
    {u"Top", ID_VIEW_SCROLL_HOME, 34},
};

// Bars pass their buttons' commands on to the main window.
LRESULT CALLBACK BarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (SheetApp* app = AppOf(window))
            return SendMessageW(app->main, WM_COMMAND, wParam, lParam);
        return 0;
    case WM_ERASEBKGND: {
        RECT rect;
        GetClientRect(window, &rect);
        HBRUSH brush = CreateSolidBrush(kBarColour);
        FillRect(reinterpret_cast<HDC>(wParam), &rect, brush);
        DeleteObject(brush);
        return 1;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The name box and the cell editor are edit controls that take Enter and Escape themselves.
LRESULT CALLBACK EditBarFieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetWindowLongW(window, GWL_USERDATA));
    SheetApp* app = AppOf(window);
    if (app && message == WM_CHAR && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        if (window == app->nameBox) {
            if (wParam == VK_RETURN)
                PostMessageW(app->main, WM_COMMAND, MAKEWPARAM(ID_GOTO, 1), 0);
            else
                ShowSelection(*app);
            return 0;
        }
        EndCellEdit(*app, wParam == VK_RETURN);
        return 0;
    }
    if (app && message == WM_CHAR && window == app->cellEditor && !app->editing && app->book)
        app->editing = true; // typing straight into the editor edits the active cell too
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

void SubclassEditField(HWND edit) {
    LONG_PTR previous = GetWindowLongW(edit, GWL_WNDPROC);
    SetWindowLongW(edit, GWL_USERDATA, previous);
    SetWindowLongW(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&EditBarFieldProc));
}

HWND CreateChild(SheetApp& app, HWND parent, const WCHAR* className, const WCHAR* text, DWORD style,
                 int x, int y, int width, int height, int id) {
    HWND child = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                                 height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 app.instance, nullptr);
    if (child && app.font)
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(app.font), FALSE);
    return child;
}

void AddButtons(SheetApp& app, HWND bar, const BarButton* buttons, size_t count, int height) {
    int x = 2;
    for (size_t i = 0; i < count; ++i) {
        CreateChild(app, bar, WC_BUTTON, buttons[i].text, BS_PUSHBUTTON, x, 1, buttons[i].width,
                    height - 2, buttons[i].command);
        x += buttons[i].width + 2;
    }
}

// The edit bar: the name box, then its drop button, a separator, the cancel and accept
// buttons, and the cell editor as the fifth window after the name box.
void CreateEditBar(SheetApp& app) {
    app.editBar =
        CreateChild(app, app.main, kBarClass, u"", 0, 0, 0, 240, kEditBarHeight, IDC_EDIT_BAR);
    int x = 0;
    app.nameBox = CreateChild(app, app.editBar, WC_EDIT, u"", WS_BORDER | ES_AUTOHSCROLL, x, 0,
                              kNameBoxWidth, kEditBarHeight, IDC_NAME_BOX);
    x += kNameBoxWidth;
    CreateChild(app, app.editBar, WC_BUTTON, u"v", BS_PUSHBUTTON, x, 0, 12, kEditBarHeight,
                ID_INSERT_NAME);
    x += 12;
    CreateChild(app, app.editBar, WC_STATIC, u"", SS_BLACKRECT, x + 1, 0, 1, kEditBarHeight,
                IDC_STATIC);
    x += 3;
    CreateChild(app, app.editBar, WC_BUTTON, u"X", BS_PUSHBUTTON, x, 0, kBarButtonWidth,
                kEditBarHeight, ID_EDIT_CANCEL);
    x += kBarButtonWidth;
    CreateChild(app, app.editBar, WC_BUTTON, u"=", BS_PUSHBUTTON, x, 0, kBarButtonWidth,
                kEditBarHeight, ID_EDIT_ACCEPT);
    x += kBarButtonWidth;
    app.cellEditor = CreateChild(app, app.editBar, WC_EDIT, u"", WS_BORDER | ES_AUTOHSCROLL, x, 0,
                                 240 - x, kEditBarHeight, IDC_CELL_EDITOR);
    SubclassEditField(app.nameBox);
    SubclassEditField(app.cellEditor);
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SheetApp* app = AppOf(window);
    switch (message) {
    case WM_CREATE: {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return 0;
    }
    case WM_COMMAND:
        if (app && RunSheetCommand(*app, LOWORD(wParam), HIWORD(wParam)))
            return 0;
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_ERASEBKGND: {
        RECT rect;
        GetClientRect(window, &rect);
        FillRect(reinterpret_cast<HDC>(wParam), &rect,
                 static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return 1;
    }
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        if (app) {
            CloseNamesDialog(*app);
            CloseWorkbook(*app);
        }
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK BookWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return 0;
    }
    case WM_SIZE:
        if (HWND grid = GetWindow(window, GW_CHILD))
            MoveWindow(grid, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_CLOSE:
        if (SheetApp* app = AppOf(window))
            CloseWorkbook(*app);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

std::u16string FileTitle(const std::u16string& path) {
    size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// The main window and the workbook window share the class BOOKWIN; the workbook window is the
// one with an owner.
LRESULT CALLBACK BookClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    bool isBook = GetWindow(window, GW_OWNER) != nullptr;
    if (message == WM_CREATE)
        isBook = reinterpret_cast<CREATESTRUCTW*>(lParam)->hwndParent != nullptr;
    return isBook ? BookWindowProc(window, message, wParam, lParam)
                  : MainProc(window, message, wParam, lParam);
}

} // namespace

SheetApp* AppOf(HWND window) {
    for (HWND w = window; w; w = GetParent(w)) {
        WCHAR className[16] = {};
        GetClassNameW(w, className, 16);
        if (std::u16string_view(className) == kBookWindowClass)
            return reinterpret_cast<SheetApp*>(GetWindowLongW(w, GWL_USERDATA));
        if (std::u16string_view(className) == u"Dialog")
            return reinterpret_cast<SheetApp*>(GetWindowLongW(w, DWL_USER));
    }
    return nullptr;
}

void LayoutWindows(SheetApp& app) {
    int top = kEditBarHeight + (app.toolbarShown ? kToolbarHeight : 0);
    ShowWindow(app.toolbar, app.toolbarShown ? SW_SHOWNA : SW_HIDE);
    if (!app.bookWindow)
        return;
    SetWindowPos(app.bookWindow, nullptr, 0, kScreenTop + top, 240,
                 kMainHeight - top - kCommandBarHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool OpenWorkbook(SheetApp& app, const std::u16string& devicePath) {
    Workbook book;
    DWORD error = LoadWorkbook(devicePath, book);
    if (error && error != ERROR_FILE_NOT_FOUND) {
        // A file that is no workbook of ours is left untouched, never replaced by a save.
        std::u16string text = u"The workbook " + FileTitle(devicePath) + u" could not be opened.";
        MessageBoxW(app.main, text.c_str(), kMainCaption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CloseWorkbook(app);
    app.book = std::move(book);
    app.path = devicePath;
    app.topRow = 0;
    app.leftColumn = 0;
    app.editing = false;
    app.bookWindow = CreateWindowExW(0, kBookWindowClass, FileTitle(devicePath).c_str(),
                                     WS_POPUP | WS_VISIBLE, 0, kScreenTop + kEditBarHeight, 240,
                                     100, app.main, nullptr, app.instance, &app);
    RECT client;
    GetClientRect(app.bookWindow, &client);
    app.grid = CreateGrid(app, app.bookWindow, client.right, client.bottom);
    LayoutWindows(app);
    RevealCell(app, app.book->Active());
    ShowSelection(app);
    return true;
}

void NewWorkbook(SheetApp& app) {
    for (int n = 1; n < 1000; ++n) {
        std::u16string path = u"\\My Documents\\Book";
        for (char c : std::to_string(n))
            path.push_back(static_cast<char16_t>(c));
        path += u".pxl";
        if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            continue;
        CreateDirectoryW(u"\\My Documents", nullptr);
        OpenWorkbook(app, path);
        return;
    }
}

bool SaveOpenWorkbook(SheetApp& app) {
    if (!app.book)
        return false;
    if (app.editing)
        EndCellEdit(app, true);
    if (DWORD error = SaveWorkbook(*app.book, app.path)) {
        (void)error;
        std::u16string text = u"The workbook " + FileTitle(app.path) + u" could not be saved.";
        MessageBoxW(app.main, text.c_str(), kMainCaption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    app.book->SetModified(false);
    return true;
}

void CloseWorkbook(SheetApp& app) {
    if (!app.book)
        return;
    // Closing saves the changes, as the handheld's spreadsheet does: nothing typed is lost.
    if (app.book->IsModified() || app.editing)
        SaveOpenWorkbook(app);
    CloseNamesDialog(app);
    HWND window = app.bookWindow;
    app.bookWindow = nullptr;
    app.grid = nullptr;
    app.book.reset();
    app.path.clear();
    app.editing = false;
    if (window)
        DestroyWindow(window);
    SetWindowTextW(app.nameBox, u"");
    SetWindowTextW(app.cellEditor, u"");
}

void ShowSelection(SheetApp& app) {
    if (!app.book)
        return;
    const Workbook& book = *app.book;
    std::u16string place = RangeText(book.Selection());
    for (const auto& name : book.Names())
        if (name.range == book.Selection()) {
            place = name.name;
            break;
        }
    SetWindowTextW(app.nameBox, place.c_str());
    if (!app.editing) {
        const Cell* cell = book.CellAt(book.Active());
        SetWindowTextW(app.cellEditor, cell ? cell->text.c_str() : u"");
    }
    if (app.grid)
        InvalidateRect(app.grid, nullptr, TRUE);
}

void BeginCellEdit(SheetApp& app, WCHAR firstCharacter) {
    if (!app.book)
        return;
    app.editing = true;
    WCHAR text[2] = {firstCharacter, 0};
    SetWindowTextW(app.cellEditor, text);
    SetFocus(app.cellEditor);
    SendMessageW(app.cellEditor, EM_SETSEL, 1, 1);
}

void EndCellEdit(SheetApp& app, bool store) {
    if (!app.book)
        return;
    if (app.editing && store) {
        int length = GetWindowTextLengthW(app.cellEditor);
        std::u16string text(static_cast<size_t>(length) + 1, u'\0');
        GetWindowTextW(app.cellEditor, text.data(), length + 1);
        text.resize(static_cast<size_t>(length));
        CellRef active = app.book->Active();
        app.book->SetCell(active, std::move(text));
        // Enter moves down one cell, as people expect of a spreadsheet.
        CellRef next{std::min(active.row + 1, kMaxRows - 1), active.column};
        app.book->Select(CellRange{next, next});
        RevealCell(app, next);
    }
    app.editing = false;
    ShowSelection(app);
    if (app.grid)
        SetFocus(app.grid);
}

namespace {

// When the program ends while its windows still exist (the device is switched off, and the
// thread unwinds out of its message loop), the windows are destroyed after the program's state
// is gone: they are told to forget it first.
class DetachOnExit {
public:
    explicit DetachOnExit(SheetApp& app) : m_app(app) {}
    ~DetachOnExit() {
        for (HWND window : {m_app.main, m_app.bookWindow, m_app.grid, m_app.commandBar,
                            m_app.editBar, m_app.toolbar})
            if (window && IsWindow(window))
                SetWindowLongW(window, GWL_USERDATA, 0);
        if (m_app.namesDialog && IsWindow(m_app.namesDialog))
            SetWindowLongW(m_app.namesDialog, DWL_USER, 0);
        if (m_app.font)
            DeleteObject(m_app.font);
    }

private:
    SheetApp& m_app;
};

} // namespace

int SpreadsheetMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    SheetApp app;
    DetachOnExit detach(app);
    app.instance = instance;
    LOGFONTW face{};
    face.lfHeight = -11;
    face.lfWeight = FW_NORMAL;
    std::memcpy(face.lfFaceName, u"Tahoma", sizeof(u"Tahoma"));
    app.font = CreateFontIndirectW(&face);

    WNDCLASSW wc{};
    wc.hInstance = instance;
    wc.lpfnWndProc = BookClassProc;
    wc.lpszClassName = kBookWindowClass;
    RegisterClassW(&wc);
    wc.lpfnWndProc = BarProc;
    wc.lpszClassName = kBarClass;
    RegisterClassW(&wc);
    RegisterGridClass(instance);

    app.main = CreateWindowExW(0, kBookWindowClass, kMainCaption, WS_POPUP | WS_VISIBLE, 0,
                               kScreenTop, 240, kMainHeight, nullptr, nullptr, instance, &app);
    if (!app.main)
        return 1;
    // Child order matters to other programs: command bar, edit bar, toolbar.
    app.commandBar =
        CreateChild(app, app.main, kBarClass, u"", 0, 0, kMainHeight - kCommandBarHeight, 240,
                    kCommandBarHeight, IDC_COMMAND_BAR);
    AddButtons(app, app.commandBar, kCommandBarButtons, std::size(kCommandBarButtons),
               kCommandBarHeight);
    CreateEditBar(app);
    app.toolbar = CreateChild(app, app.main, kBarClass, u"", 0, 0, kEditBarHeight, 240,
                              kToolbarHeight, IDC_TOOLBAR);
    AddButtons(app, app.toolbar, kToolbarButtons, std::size(kToolbarButtons), kToolbarHeight);

    std::u16string path(SingleArgument(commandLine));
    if (!path.empty())
        OpenWorkbook(app, path);
    if (app.grid)
        SetFocus(app.grid);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (app.namesDialog && IsDialogMessageW(app.namesDialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (app.main && IsWindow(app.main))
        DestroyWindow(app.main);
    return static_cast<int>(msg.wParam);
}

void RegisterSpreadsheetProgram() {
    ProgramImage image;
    image.fileName = kSpreadsheetImage;
    image.entry = &SpreadsheetMain;
    RegisterProgram(std::move(image));
}

} // namespace hh::sheet
