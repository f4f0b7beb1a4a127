// The product's licence agreement, in the desktop's ANSI code page, lines separated by CR LF.
#pragma once

#include <string>

std::string BuildLicenseText();
