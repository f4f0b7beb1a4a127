// One record of the FTP document's command queue: a protocol command that sends a line and
// waits for its reply, or a local step that acts at once.
#pragma once

#include "afx/afx.h"

// What a queued record does. Codes 8, 23, 24 and 42 are unused: nothing creates them and the
// queue does nothing for them.
enum FtpCommandCode : int {
    CMD_NONE = 0,
    CMD_GREETING = 1,
    CMD_USER = 2,
    CMD_PASS = 3,
    CMD_ACCT = 4,
    CMD_SYST = 5,
    CMD_TYPE = 6,
    CMD_DATAPORT = 7,
    CMD_LIST = 9,
    CMD_LOCAL_REFRESH = 10,
    CMD_CWD = 11,
    CMD_MKD = 12,
    CMD_LOCAL_CWD = 13,
    CMD_LOCAL_MKDIR = 14,
    CMD_REST = 15,
    CMD_RETR = 16,
    CMD_EXPAND_DOWNLOAD = 17,
    CMD_APPE = 18,
    CMD_STOR = 19,
    CMD_EXPAND_UPLOAD = 20,
    CMD_ALLO = 21,
    CMD_AUTH_SSL = 22,
    CMD_REMOTE_SELECT_ALL = 25,
    CMD_LOCAL_SELECT_ALL = 26,
    CMD_REMOTE_SELECT_NONE = 27,
    CMD_LOCAL_SELECT_NONE = 28,
    CMD_REMOTE_SELECT_INVERT = 29,
    CMD_LOCAL_SELECT_INVERT = 30,
    CMD_EXPAND_DELETE = 31,
    CMD_DELE = 32,
    CMD_RMD = 33,
    CMD_LOCAL_DELETE = 34,
    CMD_RNFR = 35,
    CMD_RNTO = 36,
    CMD_LOCAL_RENAME = 37,
    CMD_HISTORY_NEXT_CWD = 38,
    CMD_TOGGLE_RESUME = 39,
    CMD_TOGGLE_PASSIVE = 40,
    CMD_END_BATCH = 41,
    CMD_ABOR = 43,
    CMD_TOGGLE_ASCII = 44,
    CMD_RAW = 45,
    CMD_QUIT = 46,
    // Asks the server for the folder a relative folder change reached.
    CMD_PWD = 47,
};

// A value type: copying a record copies every field.
class CFtpCommand {
public:
    CFtpCommand() = default;
    explicit CFtpCommand(int code, const CString& text = CString()) : m_code(code), m_text(text) {}

    int m_code = CMD_NONE;
    // The path, file or folder the command works on; the old path of a local rename.
    CString m_text;
    // Set on the transfer record of an automatic run that resumes at its offset.
    DWORD m_flag = 0;
    // The restart offset of REST, or the offset a transfer starts at.
    ULONGLONG m_offset = 0;
    // The remote size of a download, the local size of an upload, the count of ALLO.
    ULONGLONG m_size = 0;
    // The line of a raw command, sent unchanged; the new path of a local rename.
    CString m_secondText;
};

// The name of a code for the history and for test messages ("CMD_LIST"), "CMD_?" if unknown.
LPCWSTR FtpCommandName(int code);
// Whether the record sends a line on the control connection when it runs.
BOOL IsProtocolCommand(int code);
