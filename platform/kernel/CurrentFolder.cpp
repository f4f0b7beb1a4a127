#include "platform/kernel/CurrentFolder.h"

#include "platform/kernel/CodePage.h"
#include "platform/kernel/Runtime.h"

namespace {

constexpr int kDriveC = 3;

bool OnDesktop() {
    auto process = hh::CurrentProcess();
    return process && process->desktop;
}

} // namespace

int _getdrive() {
    return OnDesktop() ? kDriveC : 0;
}

char* _getdcwd(int drive, char* buffer, int maxLength) {
    if (!buffer || maxLength <= 0 || !OnDesktop())
        return nullptr;
    if (drive != 0 && drive != kDriveC)
        return nullptr;
    const std::u16string& folder = hh::CurrentProcess()->currentFolder;
    int needed = WideCharToMultiByte(CP_ACP, 0, folder.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (needed <= 0 || needed > maxLength)
        return nullptr;
    WideCharToMultiByte(CP_ACP, 0, folder.c_str(), -1, buffer, maxLength, nullptr, nullptr);
    return buffer;
}
