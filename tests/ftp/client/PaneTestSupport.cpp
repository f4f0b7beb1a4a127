#include "PaneTestSupport.h"

namespace testing_panes {

BEGIN_MESSAGE_MAP(CRecordingMainWnd, CWnd)
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMessage)
ON_COMMAND_RANGE(ID_CONTEXT_RECEIVE, ID_FILE_CHMOD, OnContextCommand)
END_MESSAGE_MAP()

} // namespace testing_panes
