// What the engine needs of the connection log pane: lines appended to it, and emptying it when a
// new connection starts.
#pragma once

#include "platform/platform.h"

class CHistoryPane {
public:
    virtual ~CHistoryPane() = default;
    // Appends one piece of text, normally a line ending in CR LF.
    virtual void AppendHistory(LPCWSTR text) = 0;
    // Empties the log.
    virtual void ClearText() = 0;
};
