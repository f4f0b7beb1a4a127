#include "ftp/engine/FtpCommand.h"

namespace {

struct CodeInfo {
    int code;
    LPCWSTR name;
    BOOL protocol;
};

constexpr CodeInfo kCodes[] = {
    {CMD_GREETING, u"CMD_GREETING", FALSE},
    {CMD_USER, u"CMD_USER", TRUE},
    {CMD_PASS, u"CMD_PASS", TRUE},
    {CMD_ACCT, u"CMD_ACCT", TRUE},
    {CMD_SYST, u"CMD_SYST", TRUE},
    {CMD_TYPE, u"CMD_TYPE", TRUE},
    {CMD_DATAPORT, u"CMD_DATAPORT", TRUE},
    {CMD_LIST, u"CMD_LIST", TRUE},
    {CMD_LOCAL_REFRESH, u"CMD_LOCAL_REFRESH", FALSE},
    {CMD_CWD, u"CMD_CWD", TRUE},
    {CMD_MKD, u"CMD_MKD", TRUE},
    {CMD_LOCAL_CWD, u"CMD_LOCAL_CWD", FALSE},
    {CMD_LOCAL_MKDIR, u"CMD_LOCAL_MKDIR", FALSE},
    {CMD_REST, u"CMD_REST", TRUE},
    {CMD_RETR, u"CMD_RETR", TRUE},
    {CMD_EXPAND_DOWNLOAD, u"CMD_EXPAND_DOWNLOAD", FALSE},
    {CMD_APPE, u"CMD_APPE", TRUE},
    {CMD_STOR, u"CMD_STOR", TRUE},
    {CMD_EXPAND_UPLOAD, u"CMD_EXPAND_UPLOAD", FALSE},
    {CMD_ALLO, u"CMD_ALLO", TRUE},
    {CMD_AUTH_SSL, u"CMD_AUTH_SSL", TRUE},
    {CMD_REMOTE_SELECT_ALL, u"CMD_REMOTE_SELECT_ALL", FALSE},
    {CMD_LOCAL_SELECT_ALL, u"CMD_LOCAL_SELECT_ALL", FALSE},
    {CMD_REMOTE_SELECT_NONE, u"CMD_REMOTE_SELECT_NONE", FALSE},
    {CMD_LOCAL_SELECT_NONE, u"CMD_LOCAL_SELECT_NONE", FALSE},
    {CMD_REMOTE_SELECT_INVERT, u"CMD_REMOTE_SELECT_INVERT", FALSE},
    {CMD_LOCAL_SELECT_INVERT, u"CMD_LOCAL_SELECT_INVERT", FALSE},
    {CMD_EXPAND_DELETE, u"CMD_EXPAND_DELETE", FALSE},
    {CMD_DELE, u"CMD_DELE", TRUE},
    {CMD_RMD, u"CMD_RMD", TRUE},
    {CMD_LOCAL_DELETE, u"CMD_LOCAL_DELETE", FALSE},
    {CMD_RNFR, u"CMD_RNFR", TRUE},
    {CMD_RNTO, u"CMD_RNTO", TRUE},
    {CMD_LOCAL_RENAME, u"CMD_LOCAL_RENAME", FALSE},
    {CMD_HISTORY_NEXT_CWD, u"CMD_HISTORY_NEXT_CWD", FALSE},
    {CMD_TOGGLE_RESUME, u"CMD_TOGGLE_RESUME", FALSE},
    {CMD_TOGGLE_PASSIVE, u"CMD_TOGGLE_PASSIVE", FALSE},
    {CMD_END_BATCH, u"CMD_END_BATCH", FALSE},
    {CMD_ABOR, u"CMD_ABOR", TRUE},
    {CMD_TOGGLE_ASCII, u"CMD_TOGGLE_ASCII", FALSE},
    {CMD_RAW, u"CMD_RAW", TRUE},
    {CMD_QUIT, u"CMD_QUIT", TRUE},
    {CMD_PWD, u"CMD_PWD", TRUE},
};

const CodeInfo* Find(int code) {
    for (const CodeInfo& info : kCodes) {
        if (info.code == code)
            return &info;
    }
    return nullptr;
}

} // namespace

LPCWSTR FtpCommandName(int code) {
    const CodeInfo* info = Find(code);
    return info != nullptr ? info->name : u"CMD_?";
}

BOOL IsProtocolCommand(int code) {
    const CodeInfo* info = Find(code);
    return info != nullptr && info->protocol;
}
