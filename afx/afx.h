// The application framework: the one header that programs include.
#pragma once

#include "platform/platform.h"

#include "afx/Archive.h"
#include "afx/Collections.h"
#include "afx/Exception.h"
#include "afx/File.h"
#include "afx/Format.h"
#include "afx/Object.h"
#include "afx/String.h"
#include "afx/Time.h"

#include "afx/App.h"
#include "afx/CmdTarget.h"
#include "afx/DataExchange.h"
#include "afx/Dc.h"
#include "afx/Dialog.h"
#include "afx/DialogTemplate.h"
#include "afx/Frame.h"
#include "afx/Geometry.h"
#include "afx/HeaderCtrl.h"
#include "afx/ImageList.h"
#include "afx/ListCtrl.h"
#include "afx/MessageMap.h"
#include "afx/Static.h"
#include "afx/Wnd.h"
