// The launcher's compiled-in resources.
#pragma once

#include "platform/kernel/Module.h"

#include <memory>

// Adds the icons 128 (window) and 129 (notification icon) and the bitmaps 133 (the popup's
// images) and 134 (the About picture); generated from the files beside this header.
void AddTrayPictures(hh::ResourceSet& set);

// Every resource of the launcher, as one set for its module.
std::shared_ptr<hh::ResourceSet> TrayResources();
