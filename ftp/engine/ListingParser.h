// Reading the lines of a server's folder listing into file entries, and the date routines the
// panes and the file finder share. Four listing styles are understood: EPLF ("+facts<TAB>name"),
// MS-DOS ("01-31-99  10:30AM <DIR> name"), NetWare ("d [RWCEAFMS] owner 512 Jan 16 18:53 name")
// and the UNIX long listing, whose column layout is counted once per listing.
#pragma once

#include "ftp/engine/FileItem.h"

// Fills the entry from one listing line without its line end. unixColumnCount is the listing's
// UNIX column count: below 0 it is counted from this line (when it is a UNIX line) and kept for
// the lines after it. 1 when the entry was filled, 0 when the line is not a file line.
int ParseListLine(int& unixColumnCount, const CString& line, FileItem& entry);

int ParseEplfLine(const CString& line, FileItem& entry);
int ParseDosLine(const CString& line, FileItem& entry);
int ParseNetwareLine(const CString& line, FileItem& entry);
int ParseUnixLine(const CString& line, int columns, FileItem& entry);

// Reads a listing's date and time from the front of the line ("01-31-99  10:30AM",
// "Jan 05 12:34", "Mar  1  1999") as local time and removes what it read. A line it cannot read
// stays as it is and gives the current time. Moments past what the 32-bit time holds give its
// last moment, so they sort newest.
CTime ParseListDate(CString& line);

// The time in local time, with %b (month abbreviation), %d, %m, %Y, %H, %M and %S; any other
// directive gives nothing.
CString FormatDateTime(CTime time, LPCWSTR format);

// 1 when the file time, in local time, is a usable calendar time from 1970 on; else 0.
int IsValidLocalFileTime(const FILETIME& fileTime);
