#include "chart/app/SheetDialogSubclass.h"

#include <mutex>
#include <vector>

namespace {

struct SheetDialogLink {
    HWND namesDialog = nullptr;
    HWND chartDialog = nullptr;
    WNDPROC previous = nullptr;
    bool chartActive = false;
};

// Every subclassed names dialog, with the lock that guards the list.
std::mutex theSheetDialogLock;
std::vector<SheetDialogLink> theSheetDialogLinks;

SheetDialogLink* LinkOfNames(HWND namesDialog) {
    for (auto& link : theSheetDialogLinks)
        if (link.namesDialog == namesDialog)
            return &link;
    return nullptr;
}

SheetDialogLink* LinkOfChart(HWND chartDialog) {
    for (auto& link : theSheetDialogLinks)
        if (link.chartDialog == chartDialog)
            return &link;
    return nullptr;
}

// Removes the link and answers the procedure to put back.
WNDPROC Unlink(HWND namesDialog) {
    std::lock_guard lock(theSheetDialogLock);
    for (auto it = theSheetDialogLinks.begin(); it != theSheetDialogLinks.end(); ++it) {
        if (it->namesDialog == namesDialog) {
            WNDPROC previous = it->previous;
            theSheetDialogLinks.erase(it);
            return previous;
        }
    }
    return nullptr;
}

} // namespace

LRESULT CALLBACK SheetDialogSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND chart = nullptr;
    WNDPROC previous = nullptr;
    bool takeFront = false;
    {
        std::lock_guard lock(theSheetDialogLock);
        SheetDialogLink* link = LinkOfNames(window);
        if (!link)
            return ::DefWindowProcW(window, message, wParam, lParam);
        chart = link->chartDialog;
        previous = link->previous;
        bool coming =
            (message == WM_ACTIVATE && LOWORD(wParam) == WA_ACTIVE) || message == WM_ERASEBKGND;
        if (coming && !link->chartActive) {
            link->chartActive = true;
            takeFront = true;
        }
    }
    if (message == WM_DESTROY) {
        ::SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Unlink(window)));
        return 0;
    }
    if (takeFront) {
        ::BringWindowToTop(chart);
        return message == WM_ERASEBKGND ? 1 : 0;
    }
    return ::CallWindowProcW(previous, window, message, wParam, lParam);
}

void InstallSheetDialogSubclass(HWND namesDialog, HWND chartDialog) {
    if (!namesDialog || !::IsWindow(namesDialog))
        return;
    std::lock_guard lock(theSheetDialogLock);
    WNDPROC current = reinterpret_cast<WNDPROC>(::GetWindowLongW(namesDialog, GWL_WNDPROC));
    if (SheetDialogLink* link = LinkOfNames(namesDialog);
        link && current == &SheetDialogSubclassProc) {
        // Already subclassed: the link now serves this chart dialog.
        link->chartDialog = chartDialog;
        link->chartActive = true;
        return;
    }
    // A link left by windows that went without their last messages (a device shut down while
    // a visit ran) may carry the same handles as the new windows: it is dropped.
    std::erase_if(theSheetDialogLinks, [&](const SheetDialogLink& link) {
        return link.namesDialog == namesDialog || link.chartDialog == chartDialog;
    });
    SheetDialogLink link{namesDialog, chartDialog, nullptr, true};
    link.previous = reinterpret_cast<WNDPROC>(::SetWindowLongW(
        namesDialog, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&SheetDialogSubclassProc)));
    theSheetDialogLinks.push_back(link);
}

void SetChartDialogActive(HWND chartDialog, bool active) {
    std::lock_guard lock(theSheetDialogLock);
    if (SheetDialogLink* link = LinkOfChart(chartDialog))
        link->chartActive = active;
}

void RemoveSheetDialogSubclass(HWND chartDialog) {
    HWND names = nullptr;
    {
        std::lock_guard lock(theSheetDialogLock);
        SheetDialogLink* link = LinkOfChart(chartDialog);
        if (!link)
            return;
        names = link->namesDialog;
    }
    WNDPROC previous = Unlink(names);
    if (::IsWindow(names) &&
        reinterpret_cast<WNDPROC>(::GetWindowLongW(names, GWL_WNDPROC)) == &SheetDialogSubclassProc)
        ::SetWindowLongW(names, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}
