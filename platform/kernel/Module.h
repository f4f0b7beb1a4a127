// Modules, their resources, and the programs linked into the device.
#pragma once

#include "platform/kernel/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Resource types, as resource names carried in a pointer.
#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_ACCELERATOR MAKEINTRESOURCEW(9)
#define RT_RCDATA MAKEINTRESOURCEW(10)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)
#define RT_VERSION MAKEINTRESOURCEW(16)

HMODULE GetModuleHandleW(LPCWSTR moduleName);
inline HMODULE GetModuleHandle(LPCWSTR moduleName) {
    return GetModuleHandleW(moduleName);
}
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
inline DWORD GetModuleFileName(HMODULE m, LPWSTR f, DWORD s) {
    return GetModuleFileNameW(m, f, s);
}
HMODULE LoadLibraryW(LPCWSTR fileName);
inline HMODULE LoadLibrary(LPCWSTR fileName) {
    return LoadLibraryW(fileName);
}
BOOL FreeLibrary(HMODULE module);
void* GetProcAddressW(HMODULE module, LPCWSTR procName);
void* GetProcAddress(HMODULE module, LPCSTR procName);

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
inline HRSRC FindResource(HMODULE m, LPCWSTR name, LPCWSTR type) {
    return FindResourceW(m, name, type);
}
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// Copies string id of the module's string table; returns the length copied, 0 when missing.
// With a size of 0 the buffer receives a read-only pointer to the string instead.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
inline int LoadString(HINSTANCE i, UINT id, LPWSTR b, int s) {
    return LoadStringW(i, id, b, s);
}

namespace hh {

// A resource name: an integer id or a string (compared without regard to case).
class ResourceName {
public:
    ResourceName(UINT id) : m_key(IdKey(id)) {}
    ResourceName(LPCWSTR name);
    const std::u16string& Key() const { return m_key; }
    bool operator<(const ResourceName& other) const { return m_key < other.m_key; }

private:
    // "#123" for the integer id 123, as the platform spells integer names.
    static std::u16string IdKey(UINT id);
    std::u16string m_key;
};

// One resource: its bytes (a .bmp file with its file header, for a bitmap), or a typed object
// that the layer owning the type interprets (dialog templates, menus).
struct Resource {
    std::vector<BYTE> bytes;
    std::shared_ptr<const void> object;
};

// The resources of a program or library, compiled into the binary.
class ResourceSet {
public:
    void AddString(UINT id, std::u16string text) { m_strings[id] = std::move(text); }
    void AddBytes(ResourceName type, ResourceName name, std::vector<BYTE> bytes);
    void AddObject(ResourceName type, ResourceName name, std::shared_ptr<const void> object);
    const Resource* Find(const ResourceName& type, const ResourceName& name) const;
    const std::u16string* FindString(UINT id) const;

private:
    std::map<std::pair<std::u16string, std::u16string>, Resource> m_resources;
    std::map<UINT, std::u16string> m_strings;
};

class Module {
public:
    HMODULE handle = nullptr;
    std::u16string fileName; // device path
    std::shared_ptr<const ResourceSet> resources;
    void* library = nullptr; // host shared library, for modules loaded with LoadLibraryW
    int loadCount = 0;
};

std::shared_ptr<Module> FindModule(HMODULE handle);
// Makes a module for a program image; the caller keeps it alive (a process's module).
std::shared_ptr<Module> CreateModule(std::u16string fileName,
                                     std::shared_ptr<const ResourceSet> resources);
void ReleaseModule(HMODULE handle);
// A library loaded with LoadLibraryW, by its device path or its file name alone (any case).
HMODULE FindLoadedLibrary(LPCWSTR name);

// Finds a typed resource object of a module, or nullptr.
const Resource* FindModuleResource(HMODULE module, const ResourceName& type,
                                   const ResourceName& name);

using ProgramEntry = int (*)(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);

// A program linked into the device binary, found by the file name of its image
// ("Plotivanta2.exe"): a program is installed by placing a file of that name on the device.
struct ProgramImage {
    std::u16string fileName;
    ProgramEntry entry = nullptr;
    std::shared_ptr<const ResourceSet> resources;
};

void RegisterProgram(ProgramImage image);
const ProgramImage* FindProgram(const std::u16string& fileName);
// Writes the file that installs a registered program at a device path.
bool InstallProgram(const std::u16string& devicePath);
// The same on the desktop's drive ("C:\Program Files\..."), also for a program that is not
// registered (yet): a desktop keeps program files for the handheld, to copy there.
bool InstallDesktopProgram(const std::u16string& desktopPath);

// Records every process start, and lets tests make starts fail.
struct ProcessStart {
    std::u16string imagePath;
    std::u16string commandLine;
    bool succeeded = false;
};
std::vector<ProcessStart> ProcessStarts();
void ClearProcessStarts();
// When set and returning false for a device path, CreateProcessW fails for it.
void SetProcessStartFilter(std::function<bool(const std::u16string& imagePath)> filter);
void SetProcessStartListener(std::function<void(const ProcessStart&)> listener);

} // namespace hh
