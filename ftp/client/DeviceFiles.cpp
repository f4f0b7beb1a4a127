#include "ftp/client/DeviceFiles.h"

#include "platform/shell/FileOperation.h"

#include <algorithm>
#include <iterator>

void SplitPath(CStringArray& parts, const CString& text, WCHAR separator) {
    parts.RemoveAll();
    parts.SetSize(0, 8);
    int start = 0;
    while (start <= text.GetLength()) {
        int end = text.Find(separator, start);
        if (end < 0)
            end = text.GetLength();
        if (end > start)
            parts.Add(text.Mid(start, end - start));
        start = end + 1;
    }
}

CString CanonicalizePath(const CString& text, WCHAR separator) {
    CStringArray parts;
    SplitPath(parts, text, separator);
    CStringArray kept;
    for (int i = 0; i < parts.GetSize(); ++i) {
        const CString& part = parts[i];
        if (part == CString(u"."))
            continue;
        if (part == CString(u"..")) {
            if (kept.GetSize() > 0)
                kept.RemoveAt(kept.GetSize() - 1);
            continue;
        }
        kept.Add(part);
    }
    CString path;
    for (int i = 0; i < kept.GetSize(); ++i)
        path += CString(separator) + kept[i];
    return path + CString(separator);
}

BOOL IsValidPath(const CString& text, WCHAR separator) {
    static const WCHAR* const kReserved[] = {u"aux", u"con", u"lpt1", u"prn"};
    CStringArray parts;
    SplitPath(parts, CanonicalizePath(text, separator), separator);
    for (int i = 0; i < parts.GetSize(); ++i) {
        const CString& part = parts[i];
        if (part.GetLength() > 255 || part.FindOneOf(u"<>?\\|\"*/") >= 0)
            return FALSE;
        for (const WCHAR* reserved : kReserved) {
            if (part.CompareNoCase(reserved) == 0)
                return FALSE;
        }
    }
    return TRUE;
}

BOOL IsOneLocalName(const CString& name) {
    if (name.IsEmpty() || name == CString(u".") || name == CString(u".."))
        return FALSE;
    if (name.Find(u'/') >= 0 || name.Find(u'\\') >= 0)
        return FALSE;
    return IsValidPath(name, u'\\');
}

BOOL FitsShellBuffer(const CString& path) {
    return path.GetLength() <= kShellPathBuffer - 2;
}

namespace {

// Copies the path into the shell's buffer form; FALSE (buffer untouched) when it does not fit.
BOOL FillShellBuffer(WCHAR (&buffer)[kShellPathBuffer], const CString& path) {
    if (!FitsShellBuffer(path))
        return FALSE;
    std::fill(std::begin(buffer), std::end(buffer), u'\0');
    std::copy(path.Text().begin(), path.Text().end(), buffer);
    return TRUE;
}

} // namespace

int DeleteLocalFiles(const CStringArray& paths) {
    int failures = 0;
    for (int i = 0; i < paths.GetSize(); ++i) {
        WCHAR from[kShellPathBuffer];
        if (!FillShellBuffer(from, paths[i])) {
            ++failures;
            continue;
        }
        SHFILEOPSTRUCTW operation = {};
        operation.wFunc = FO_DELETE;
        operation.pFrom = from;
        operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION;
        if (SHFileOperation(&operation) != 0)
            ++failures;
    }
    return failures;
}

BOOL RenameLocalFile(const CString& oldPath, const CString& newPath) {
    WCHAR from[kShellPathBuffer];
    WCHAR to[kShellPathBuffer];
    if (!FillShellBuffer(from, oldPath) || !FillShellBuffer(to, newPath))
        return FALSE;
    SHFILEOPSTRUCTW operation = {};
    operation.wFunc = FO_RENAME;
    operation.pFrom = from;
    operation.pTo = to;
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_RENAMEONCOLLISION;
    return SHFileOperation(&operation) == 0;
}

BOOL ShellOpen(const CString& folder, const CString& file, const CString& parameters, BOOL wait,
               ULONG maskFlags) {
    const CString path = folder + file;
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = maskFlags | (wait ? SEE_MASK_NOCLOSEPROCESS : 0);
    info.lpVerb = u"open";
    info.lpFile = path;
    info.lpParameters = parameters;
    info.lpDirectory = folder;
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteEx(&info))
        return FALSE;
    if (wait && info.hProcess) {
        WaitForSingleObject(info.hProcess, INFINITE);
        CloseHandle(info.hProcess);
    }
    return TRUE;
}

DWORD ShowInputPanel(HWND window, BOOL wordCompletion) {
    SHSipPreference(window, SIP_UNCHANGED);
    SIPINFO info = {};
    info.cbSize = sizeof info;
    SipGetInfo(&info);
    if (info.fdwFlags & SIPF_ON)
        return info.fdwFlags;
    if (wordCompletion)
        info.fdwFlags &= ~SIPF_DISABLECOMPLETION;
    else
        info.fdwFlags |= SIPF_DISABLECOMPLETION;
    SipSetInfo(&info);
    SHSipPreference(window, SIP_FORCEDOWN);
    SHSipPreference(window, SIP_UP);
    SipGetInfo(&info);
    return info.fdwFlags;
}
