// The FTP client's resources that are made in code: its dialog templates.
#pragma once

#include "platform/kernel/Module.h"

void AddFtpClientDialogs(hh::ResourceSet& resources);
