// CWaitCursor: the wait cursor (a busy picture in the middle of the screen) for the life of
// the object.
#pragma once

#include "platform/platform.h"

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Shows it again after something (a message box) took it away.
    void Restore();
};

// Containment of other programs' controls, which no program of this system holds: nothing to
// prepare.
inline void AfxEnableControlContainer() {}
