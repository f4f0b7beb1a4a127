// The address book: saved sites, each a property map with fixed keys, and the text file that
// holds them.
#pragma once

#include "ftp/engine/PropertyMap.h"

// The address book's file on the device.
inline constexpr const WCHAR* kAddrBookPath = u"\\windows\\TolvAddrBook.dat";

// One saved site. A new site holds the keys Name, Address, Port, Username, Password, Account,
// UseAnonLogin, Directory and Comment, each with an empty value; a site read from the file may
// hold more, which are kept and written back.
class CSite : public CPropertyMap {
public:
    static const WCHAR* const kKeys[9];

    CSite();
    // A copy holds exactly the source's keys and values.
    CSite(const CSite& other);
    // Sets every key of the source in this site, keeping this site's other keys.
    CSite& operator=(const CSite& other);

    // Back to the nine keys, each empty.
    void Reset();
};

class CAddrBook : public CArray<CSite, const CSite&> {};

// The process's address book, loaded once at start.
extern CAddrBook theAddrBook;

// Appends the sites of the file to the list. FALSE, with the list unchanged, when the file
// cannot be read or does not begin with the line "v1". Every record starts from a new site, so
// a key one record leaves out never carries another site's value (a password least of all).
BOOL LoadAddrBook(LPCWSTR path, CAddrBook& list);
// Replaces the file by the list. The sites are written to a new file beside it, which takes the
// old one's place only when it is whole: a failed save leaves the old file as it was and gives
// FALSE.
BOOL SaveAddrBook(LPCWSTR path, const CAddrBook& list);

// The file form of a password: letters and digits shifted, everything else escaped; not a
// protection, only keeps a password from being read at a glance.
CString ScramblePassword(const CString& text);
CString UnscramblePassword(const CString& text);
