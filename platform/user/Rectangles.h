// Rectangle arithmetic as programs call it. A rectangle's right and bottom edges are exclusive.
#pragma once

#include "platform/kernel/Types.h"

// The overlap of two rectangles; FALSE and an empty rectangle when they do not overlap.
BOOL IntersectRect(LPRECT out, const RECT* a, const RECT* b);
