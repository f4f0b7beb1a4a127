/*
 * Sends update requests for two command ids to the test application's handlers.
 */
#include "FrameFixture.h"

namespace testing_frame {

BEGIN_MESSAGE_MAP(CFrameTestApp, CWinApp)
ON_UPDATE_COMMAND_UI(ID_CHANGE_VIEW, OnUpdateChangeView)
ON_UPDATE_COMMAND_UI(IDC_PATH_TEXT, OnUpdatePathText)
END_MESSAGE_MAP()

} // namespace testing_frame
