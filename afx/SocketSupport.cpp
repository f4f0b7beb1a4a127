#include "afx/SocketSupport.h"

BOOL AfxSocketInit(WSADATA* data) {
    WSADATA started{};
    if (WSAStartup(MAKEWORD(1, 1), &started) != 0)
        return FALSE;
    if (data != nullptr)
        *data = started;
    return TRUE;
}
