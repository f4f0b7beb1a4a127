// The framework's sockets support: the platform's sockets started for a program that uses
// sockets through its own classes.
#pragma once

#include "platform/platform.h"

// Starts the platform's sockets (version 1.1); FALSE when they cannot start. The data of the
// start is copied to `data` when one is given.
BOOL AfxSocketInit(WSADATA* data = nullptr);
