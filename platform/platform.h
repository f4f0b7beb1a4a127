// The handheld platform, as the programs of the system see it.
#pragma once

#include "platform/kernel/CodePage.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/Module.h"
#include "platform/kernel/Process.h"
#include "platform/kernel/Registry.h"
#include "platform/kernel/Types.h"
#include "platform/net/Sockets.h"
#include "platform/shell/Shell.h"
#if __has_include("platform/gdi/Gdi.h")
#include "platform/gdi/Gdi.h"
#endif
#if __has_include("platform/user/User.h")
#include "platform/user/User.h"
#endif
#include "platform/commctrl/CommCtrl.h"
#include "platform/commctrl/CommonControls.h"
#include "platform/commctrl/Header.h"
#include "platform/commctrl/ListView.h"
#include "platform/kernel/NumberFormat.h"
#include "platform/ras/Ras.h"
#include "platform/shell/FileInfo.h"
#include "platform/shell/FileOperation.h"
#include "platform/shell/Gesture.h"
#include "platform/shell/ShellExecute.h"
#include "platform/user/Accelerators.h"
#include "platform/user/Controls.h"
#include "platform/user/Cursor.h"
#include "platform/user/Dialog.h"
#include "platform/user/Icons.h"
#include "platform/user/Menus.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Painting.h"
#include "platform/user/Rectangles.h"
