#include "afx/FrameworkState.h"

#include "afx/App.h"
#include "afx/Dc.h"
#include "afx/ImageList.h"
#include "afx/Menu.h"
#include "afx/Wnd.h"
#include "platform/kernel/Runtime.h"

namespace afx {

ProcessState& CurrentProcessState() {
    auto process = hh::CurrentProcess();
    std::lock_guard lock(process->frameworkMutex);
    if (!process->frameworkState)
        process->frameworkState = std::make_shared<ProcessState>();
    return *static_cast<ProcessState*>(process->frameworkState.get());
}

std::shared_ptr<ProcessState> ProcessStateOf(const std::shared_ptr<hh::Process>& process) {
    if (!process)
        return nullptr;
    std::lock_guard lock(process->frameworkMutex);
    return std::static_pointer_cast<ProcessState>(process->frameworkState);
}

ThreadState& CurrentThreadState() {
    auto& thread = hh::CurrentThread();
    if (!thread.frameworkThreadState)
        thread.frameworkThreadState = std::make_shared<ThreadState>();
    return *static_cast<ThreadState*>(thread.frameworkThreadState.get());
}

// Temporary wrappers only borrow their handles: they are let go before the wrapper is
// deleted, so that nothing is destroyed with them.
void ThreadState::DeleteTempMaps() {
    auto windows = std::move(tempWindows);
    for (auto& [handle, wnd] : windows)
        wnd->m_hWnd = nullptr;
    auto dcs = std::move(tempDCs);
    for (auto& [handle, dc] : dcs) {
        dc->m_hDC = nullptr;
        dc->m_hAttribDC = nullptr;
    }
    auto objects = std::move(tempGdi);
    for (auto& [key, object] : objects)
        object->m_hObject = nullptr;
    auto imageLists = std::move(tempImageLists);
    for (auto& [handle, list] : imageLists)
        list->m_hImageList = nullptr;
    auto menus = std::move(tempMenus);
    for (auto& [handle, menu] : menus)
        menu->m_hMenu = nullptr;
}

ThreadState::~ThreadState() {
    DeleteTempMaps();
}

} // namespace afx
