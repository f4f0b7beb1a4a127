// Path texts of the FTP client's two sides, split into parts, made canonical and checked for
// names the device's file system accepts.
#pragma once

#include "afx/afx.h"

// Replaces parts by every non-empty run of characters between separators.
void SplitPath(CStringArray& parts, const CString& text, WCHAR separator);
// The path with "." parts removed and each ".." taken with the part before it (alone when it is
// first), beginning and ending with the separator.
CString CanonicalizePath(const CString& text, WCHAR separator);
// 0 when a part of the canonical path is longer than 255 characters, is a reserved device name
// (aux, con, lpt1, prn, in any case) or holds one of < > ? \ | " * /; else 1.
BOOL IsValidPath(const CString& text, WCHAR separator);

// Whether a remote name can become a file or folder name in a device folder: one name (no
// separator of either side, not "." or ".."), which the device accepts.
BOOL IsOneLocalName(const CString& name);

// The shell's file operations take each path in a buffer of this many characters, which holds
// the path and two NULs. A longer path is never cut (the cut one could name another file).
inline constexpr int kShellPathBuffer = 263;
BOOL FitsShellBuffer(const CString& path);
// Deletes each path (a file, or a folder with everything in it) without asking; the number of
// paths that could not be deleted, those that do not fit the buffer included.
int DeleteLocalFiles(const CStringArray& paths);
// Renames the file or folder; a taken new name makes the shell choose a free one. FALSE when
// nothing was renamed.
BOOL RenameLocalFile(const CString& oldPath, const CString& newPath);

// Starts the file folder + file through the shell ("open", the folder as working folder, shown
// normally, with the given mask flags); with wait set, waits for the started program to end.
// 1 when it started.
BOOL ShellOpen(const CString& folder, const CString& file, const CString& parameters, BOOL wait,
               ULONG maskFlags);
// Raises the input panel for an edit box of the window that gains the focus, with word
// completion on or off; the panel's flags. A panel that is already up is left as it is.
DWORD ShowInputPanel(HWND window, BOOL wordCompletion);
