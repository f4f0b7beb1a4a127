// The desktop installer's resources: its two dialogs, picture, icon and version information.
#pragma once

#include "platform/kernel/Module.h"

#include <memory>
#include <string>

// The version information resource (RT_VERSION, id IDV_VERSION).
struct TolvSetupVersionInfo {
    WORD fileVersion[4];
    WORD productVersion[4];
    std::u16string internalName;
    std::u16string originalFileName;
};

std::shared_ptr<hh::ResourceSet> TolvSetupResources();
