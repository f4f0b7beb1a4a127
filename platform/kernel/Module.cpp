// Modules and their resources.
#include "platform/kernel/Module.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/Runtime.h"

#include <mutex>
#include <unordered_map>

namespace hh {
namespace {

std::u16string UpperKey(LPCWSTR name) {
    std::u16string key;
    for (; *name; ++name) {
        char16_t c = *name;
        key.push_back(c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c);
    }
    return key;
}

struct ModuleTable {
    std::mutex mutex;
    std::unordered_map<UINT_PTR, std::weak_ptr<Module>> modules;
    UINT_PTR next = 0x10000;
};

ModuleTable& Modules() {
    static ModuleTable table;
    return table;
}

} // namespace

std::u16string ResourceName::IdKey(UINT id) {
    std::u16string key;
    do {
        key.push_back(static_cast<char16_t>(u'0' + id % 10));
        id /= 10;
    } while (id);
    key.push_back(u'#');
    return {key.rbegin(), key.rend()};
}

ResourceName::ResourceName(LPCWSTR name) {
    if (IS_INTRESOURCE(name)) {
        m_key = IdKey(static_cast<UINT>(reinterpret_cast<UINT_PTR>(name)));
        return;
    }
    // "#123" names the integer id 123, as on the platform.
    m_key = UpperKey(name);
}

void ResourceSet::AddBytes(ResourceName type, ResourceName name, std::vector<BYTE> bytes) {
    m_resources[{type.Key(), name.Key()}].bytes = std::move(bytes);
}

void ResourceSet::AddObject(ResourceName type, ResourceName name,
                            std::shared_ptr<const void> object) {
    m_resources[{type.Key(), name.Key()}].object = std::move(object);
}

const Resource* ResourceSet::Find(const ResourceName& type, const ResourceName& name) const {
    auto it = m_resources.find({type.Key(), name.Key()});
    return it == m_resources.end() ? nullptr : &it->second;
}

const std::u16string* ResourceSet::FindString(UINT id) const {
    auto it = m_strings.find(id);
    return it == m_strings.end() ? nullptr : &it->second;
}

std::shared_ptr<Module> CreateModule(std::u16string fileName,
                                     std::shared_ptr<const ResourceSet> resources) {
    auto module = std::make_shared<Module>();
    module->fileName = std::move(fileName);
    module->resources = resources ? std::move(resources) : std::make_shared<ResourceSet>();
    auto& table = Modules();
    std::lock_guard lock(table.mutex);
    UINT_PTR value = table.next;
    table.next += 0x10000;
    module->handle = reinterpret_cast<HMODULE>(value);
    table.modules[value] = module;
    return module;
}

std::shared_ptr<Module> FindModule(HMODULE handle) {
    if (!handle) {
        auto process = CurrentProcess();
        return process ? process->module : nullptr;
    }
    auto& table = Modules();
    std::lock_guard lock(table.mutex);
    auto it = table.modules.find(reinterpret_cast<UINT_PTR>(handle));
    return it == table.modules.end() ? nullptr : it->second.lock();
}

void ReleaseModule(HMODULE handle) {
    auto& table = Modules();
    std::lock_guard lock(table.mutex);
    table.modules.erase(reinterpret_cast<UINT_PTR>(handle));
}

const Resource* FindModuleResource(HMODULE handle, const ResourceName& type,
                                   const ResourceName& name) {
    auto module = FindModule(handle);
    if (!module || !module->resources)
        return nullptr;
    return module->resources->Find(type, name);
}

} // namespace hh

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
    auto process = hh::CurrentProcess();
    if (!moduleName)
        return process && process->module ? process->module->handle : nullptr;
    if (HMODULE library = hh::FindLoadedLibrary(moduleName))
        return library;
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

DWORD GetModuleFileNameW(HMODULE handle, LPWSTR fileName, DWORD size) {
    auto module = hh::FindModule(handle);
    if (!module) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (!fileName || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::u16string& name = module->fileName;
    DWORD copied = static_cast<DWORD>(std::min<size_t>(name.size(), size - 1));
    std::copy_n(name.data(), copied, fileName);
    fileName[copied] = 0;
    if (copied < name.size())
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return copied;
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    const hh::Resource* resource =
        hh::FindModuleResource(module, hh::ResourceName(type), hh::ResourceName(name));
    if (!resource) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<hh::Resource*>(resource));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    if (!resource) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return resource;
}

LPVOID LockResource(HGLOBAL resource) {
    if (!resource)
        return nullptr;
    auto* r = static_cast<hh::Resource*>(resource);
    return r->bytes.empty() ? nullptr : r->bytes.data();
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    if (!resource)
        return 0;
    return static_cast<DWORD>(reinterpret_cast<hh::Resource*>(resource)->bytes.size());
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size) {
    auto module = hh::FindModule(instance);
    const std::u16string* text =
        module && module->resources ? module->resources->FindString(id) : nullptr;
    if (!text) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        if (buffer && size > 0)
            buffer[0] = 0;
        return 0;
    }
    if (!buffer)
        return 0;
    if (size == 0) {
        *reinterpret_cast<const WCHAR**>(buffer) = text->c_str();
        return static_cast<int>(text->size());
    }
    int copied = static_cast<int>(std::min<size_t>(text->size(), static_cast<size_t>(size - 1)));
    std::copy_n(text->data(), copied, buffer);
    buffer[copied] = 0;
    return copied;
}
