// Notification icons: one per (window, id), shown at the taskbar's right in the order they were
// added. The taskbar draws them and posts a tapped icon's callback message to its window. The
// table keeps its own copy of each icon, so the program may destroy the one it handed over.
#include "platform/kernel/Errors.h"
#include "platform/shell/ShellInternal.h"
#include "platform/user/Icons.h"
#include "platform/user/Painting.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

namespace hh::shell {
namespace {

struct NotifyIcon {
    NotifyIcon() = default;
    NotifyIcon(const NotifyIcon&) = delete;
    NotifyIcon& operator=(const NotifyIcon&) = delete;
    NotifyIcon(NotifyIcon&& other) noexcept
        : view(std::exchange(other.view, {})), tip(std::move(other.tip)) {}
    NotifyIcon& operator=(NotifyIcon&& other) noexcept {
        std::swap(view, other.view);
        std::swap(tip, other.tip);
        return *this;
    }
    ~NotifyIcon() {
        if (view.icon)
            DestroyIcon(view.icon);
    }
    NotifyIconView view;
    std::u16string tip;
};

struct NotifyIconTable {
    std::mutex mutex;
    std::vector<NotifyIcon> icons;
};

NotifyIconTable& TheIcons() {
    static NotifyIconTable table;
    return table;
}

// Caller holds the table's mutex.
void DropIconsOfGoneWindows(NotifyIconTable& table) {
    std::erase_if(table.icons, [](const NotifyIcon& icon) { return !IsWindow(icon.view.owner); });
}

void Apply(NotifyIcon& icon, const NOTIFYICONDATAW& data) {
    if (data.uFlags & NIF_MESSAGE) {
        icon.view.callback = data.uCallbackMessage;
        icon.view.hasCallback = true;
    }
    if (data.uFlags & NIF_ICON) {
        if (icon.view.icon)
            DestroyIcon(icon.view.icon);
        icon.view.icon = data.hIcon ? CopyIcon(data.hIcon) : nullptr;
    }
    if (data.uFlags & NIF_TIP) {
        const WCHAR* end = std::find(data.szTip, data.szTip + 64, u'\0');
        icon.tip.assign(data.szTip, end);
    }
}

bool Change(DWORD message, const NOTIFYICONDATAW& data) {
    auto& table = TheIcons();
    std::lock_guard lock(table.mutex);
    DropIconsOfGoneWindows(table);
    auto it = std::find_if(table.icons.begin(), table.icons.end(), [&](const NotifyIcon& icon) {
        return icon.view.owner == data.hWnd && icon.view.id == data.uID;
    });
    bool found = it != table.icons.end();
    switch (message) {
    case NIM_ADD:
        if (found)
            return false;
        table.icons.emplace_back();
        table.icons.back().view.owner = data.hWnd;
        table.icons.back().view.id = data.uID;
        Apply(table.icons.back(), data);
        return true;
    case NIM_MODIFY:
        if (found)
            Apply(*it, data);
        return found;
    case NIM_DELETE:
        if (found)
            table.icons.erase(it);
        return found;
    }
    return false;
}

} // namespace

std::vector<NotifyIconView> NotifyIcons() {
    auto& table = TheIcons();
    std::lock_guard lock(table.mutex);
    DropIconsOfGoneWindows(table);
    std::vector<NotifyIconView> views;
    for (const auto& icon : table.icons)
        views.push_back(icon.view);
    return views;
}

} // namespace hh::shell

using namespace hh;

BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data) {
    if (!data || data->cbSize != sizeof(NOTIFYICONDATAW) || message > NIM_DELETE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // An icon is removed also after its window went, which has dropped it already.
    if (message != NIM_DELETE && !IsWindow(data->hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!shell::Change(message, *data)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (HWND taskbar = FindWindowW(kTaskbarClass, u""))
        InvalidateRect(taskbar, nullptr, TRUE);
    return TRUE;
}
