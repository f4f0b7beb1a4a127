// The framework's state of one simulated process and of one thread, found through the
// current thread's records, never through a global of the framework.
#pragma once

#include "afx/String.h"
#include "platform/platform.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

class CWinApp;
class CWnd;
class CDC;
class CGdiObject;
class CImageList;
class CMenu;
struct AFX_MODULE_STATE;

namespace hh {
class Process;
} // namespace hh

namespace afx {

struct ProcessState {
    std::mutex mutex; // guards classNames and moduleState
    CWinApp* app = nullptr;
    HINSTANCE instance = nullptr;
    HINSTANCE resources = nullptr;
    // The main window as last seen by the application's thread, for the single-instance start
    // of a second copy of the program, which reads it from another thread.
    std::atomic<HWND> mainWindow{nullptr};
    // Names of the window classes registered through AfxRegisterWndClass; they stay valid for
    // the life of the process.
    std::set<std::u16string> classNames;
    std::unique_ptr<AFX_MODULE_STATE> moduleState;
};

struct ThreadState {
    ~ThreadState();
    // The window object that the window about to be created on this thread belongs to.
    CWnd* wndInit = nullptr;
    // The message being handled, for CWnd::Default.
    MSG current{};
    // Wrappers made by FromHandle for handles without a permanent object, freed at idle.
    std::map<HWND, std::unique_ptr<CWnd>> tempWindows;
    std::map<HDC, std::unique_ptr<CDC>> tempDCs;
    std::map<std::pair<HGDIOBJ, const std::type_info*>, std::unique_ptr<CGdiObject>> tempGdi;
    // Device contexts and drawing objects attached to wrappers on this thread.
    std::map<HDC, CDC*> permanentDCs;
    std::map<HGDIOBJ, CGdiObject*> permanentGdi;
    // Image lists attached to wrappers on this thread, and temporary wrappers of others.
    std::map<HIMAGELIST, CImageList*> permanentImageLists;
    std::map<HIMAGELIST, std::unique_ptr<CImageList>> tempImageLists;
    // Menus attached to wrappers on this thread, and temporary wrappers of others.
    std::map<HMENU, CMenu*> permanentMenus;
    std::map<HMENU, std::unique_ptr<CMenu>> tempMenus;
    // Module states that AFX_MANAGE_STATE made current, innermost last.
    std::vector<AFX_MODULE_STATE*> moduleStates;

    void DeleteTempMaps();
};

// The calling thread's process's state, made on first use.
ProcessState& CurrentProcessState();
// The state of another process, or null when it has none.
std::shared_ptr<ProcessState> ProcessStateOf(const std::shared_ptr<hh::Process>& process);
ThreadState& CurrentThreadState();

} // namespace afx
