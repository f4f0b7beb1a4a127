// The help viewer's window: the page's title as caption and its text in a read-only,
// scrolling edit control.
#include "device/helpviewer/HelpViewer.h"

#include "device/ProgramSupport.h"
#include "device/helpviewer/HelpText.h"

#include <mutex>

namespace hh::help {
namespace {

constexpr int kTop = 26; // below the taskbar
constexpr int kWidth = 240;
// The window covers rows 26 to 319: 26 + 294 = 320.
constexpr int kHeight = 294;
constexpr const WCHAR* kDefaultCaption = u"Help";
// Help files are small pages; a larger file is not read whole.
constexpr DWORD kLargestHelpFile = 1 << 20;

// The listener may be set and called on different threads, so call is read and replaced under the
// mutex.
struct Listener {
    std::mutex mutex;
    std::function<void(const HelpTopic&, bool)> call;
};

Listener& TheListener() {
    static Listener listener;
    return listener;
}

// Reads at most the first 1,048,576 bytes, in one call, and decodes them as UTF-8. False means
// that the file could not be opened or read; an empty file is a success with empty html.
bool ReadHelpFile(const std::u16string& path, std::u16string& html) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    std::string bytes(kLargestHelpFile, '\0');
    DWORD got = 0;
    bool ok = ReadFile(file, bytes.data(), kLargestHelpFile, &got, nullptr);
    CloseHandle(file);
    if (!ok)
        return false;
    // UTF-8 never needs more UTF-16 units than it has bytes, so got units are enough: two bytes
    // for "é" become one unit, four bytes for an emoji become two. The string is cut to the real
    // length afterwards. MultiByteToWideChar rejects a length of 0, so an empty file skips it.
    html.assign(got, u'\0');
    int length = got == 0 ? 0
                          : MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(got),
                                                html.data(), static_cast<int>(html.size()));
    html.resize(static_cast<size_t>(length));
    return true;
}

std::u16string FileNameOf(const std::u16string& path) {
    size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

LRESULT CALLBACK ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        // The window can get a size before its edit control has been created, so the control may
        // be missing here.
        if (HWND text = GetDlgItem(window, IDC_HELP_TEXT))
            MoveWindow(text, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_CTLCOLORSTATIC:
        // The page reads black on white, although its edit control is read-only.
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        // This brush fills the area that no letters cover. It is a stock object and need not be
        // deleted.
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

// Splits at the first "#": "guide.htm#setup" gives the file "\Windows\guide.htm" and the anchor
// "setup". Without a "#" the anchor is empty and the page is shown whole.
HelpTopic ParseHelpTopic(LPCWSTR commandLine) {
    std::u16string_view text = SingleArgument(commandLine);
    HelpTopic topic;
    size_t hash = text.find(u'#');
    std::u16string_view file = text.substr(0, hash);
    if (hash != std::u16string_view::npos)
        topic.anchor = std::u16string(text.substr(hash + 1));
    topic.file = std::u16string(file);
    // An empty name stays empty instead of becoming the folder "\Windows\"; HelpViewerMain then
    // takes the file as missing without trying to open it.
    if (!file.empty() && file.find_first_of(u"\\/") == std::u16string_view::npos)
        topic.file = u"\\Windows\\" + topic.file;
    return topic;
}

void SetHelpListener(std::function<void(const HelpTopic&, bool)> listener) {
    std::lock_guard lock(TheListener().mutex);
    TheListener().call = std::move(listener);
}

int HelpViewerMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show) {
    HelpTopic topic = ParseHelpTopic(commandLine);
    std::u16string html;
    bool found = !topic.file.empty() && ReadHelpFile(topic.file, html);
    HelpPage page;
    if (found)
        page = ReadHelpPage(html, topic.anchor);
    else
        page.text = u"The help file " + FileNameOf(topic.file) + u" cannot be found.";
    // Covers both a page without a title and a missing file.
    if (page.title.empty())
        page.title = kDefaultCaption;

    WNDCLASSW wc{};
    wc.lpfnWndProc = ViewerProc;
    wc.hInstance = instance;
    wc.lpszClassName = kHelpViewerClass;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, kHelpViewerClass, page.title.c_str(), WS_POPUP, 0, kTop,
                                  kWidth, kHeight, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    CreateWindowExW(0, WC_EDIT, page.text.c_str(),
                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0, 0, kWidth,
                    kHeight, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_HELP_TEXT)),
                    instance, nullptr);
    // A request to start hidden is overruled, since the program has nothing but this window to
    // offer.
    ShowWindow(window, show == SW_HIDE ? SW_SHOW : show);
    SetForegroundWindow(window);
    {
        std::function<void(const HelpTopic&, bool)> listener;
        {
            std::lock_guard lock(TheListener().mutex);
            // The listener is copied under the lock and called after it is released, so it may
            // call SetHelpListener itself without a deadlock.
            listener = TheListener().call;
        }
        if (listener)
            listener(topic, found);
    }
    return RunMainWindowLoop(window);
}

void RegisterHelpViewerProgram() {
    RegisterProgram({kHelpViewerImage, &HelpViewerMain, nullptr});
}

} // namespace hh::help
