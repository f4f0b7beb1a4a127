#include "chart/app/HelpViewerStart.h"

#include "afx/afx.h"
#include "chart/app/ChartIds.h"

void StartHelpViewer() {
    PROCESS_INFORMATION info{};
    CString topic = kHelpTopic;
    if (::CreateProcessW(kHelpViewer, topic.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr,
                         nullptr, nullptr, &info)) {
        ::CloseHandle(info.hThread);
        ::CloseHandle(info.hProcess);
    }
}
