// What the engine needs of the status pane shown while it connects and while mirror mode waits:
// the site's name, a status line, the clock or countdown and the state of Cancel.
#pragma once

#include "afx/afx.h"

class CStatusPane {
public:
    virtual ~CStatusPane() = default;

    virtual void SetName(const CString& name) = 0;
    virtual void SetStatus(const CString& status) = 0;
    // Advances the clock from the start time, or counts the countdown down and starts the next
    // mirror run once it is over.
    virtual void StatusTick() = 0;
    virtual void EnableCancel(BOOL enable) = 0;

    // Written by the engine directly.
    CTime m_startTime;
    BOOL m_countdown = FALSE;
    int m_countdownLength = 0;
};
