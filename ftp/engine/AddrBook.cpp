#include "ftp/engine/AddrBook.h"

#include <string>

CAddrBook theAddrBook;

const WCHAR* const CSite::kKeys[9] = {u"Name",         u"Address",   u"Port",
                                      u"Username",     u"Password",  u"Account",
                                      u"UseAnonLogin", u"Directory", u"Comment"};

CSite::CSite() {
    Reset();
}

void CSite::Reset() {
    RemoveAll();
    for (const WCHAR* key : kKeys)
        SetString(key, CString());
}

CSite::CSite(const CSite& other) : CPropertyMap() {
    for (POSITION position = other.GetStartPosition(); position;) {
        CString key;
        CString value;
        other.GetNextAssoc(position, key, value);
        SetAt(key, value);
    }
}

CSite& CSite::operator=(const CSite& other) {
    if (this == &other)
        return *this;
    for (POSITION position = other.GetStartPosition(); position;) {
        CString key;
        CString value;
        other.GetNextAssoc(position, key, value);
        SetAt(key, value);
    }
    return *this;
}

namespace {

// The scrambler's shift and escape table. Both are fixed: files written by one build must read
// in every other.
constexpr int kShift = 37;
constexpr WCHAR kEscapes[] = u"!#$&()*+,-.:;";
constexpr int kEscapeCount = 13;
// Characters above U+00FF do not fit the two-digit escape: they are written unshifted as this
// marker and four hexadecimal digits.
constexpr WCHAR kWideEscape = u'~';

const WCHAR kLineEnd[] = u"\r\n";

bool IsAsciiLetterOrDigit(int v) {
    return (v >= '0' && v <= '9') || (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z');
}

int HexValue(WCHAR ch) {
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    return -1;
}

// The value of up to count hexadecimal digits from position i on; i moves past them.
int ReadHex(const CString& text, int& i, int count) {
    int value = 0;
    for (int read = 0; read < count && i < text.GetLength(); ++read) {
        const int digit = HexValue(text[i]);
        if (digit < 0)
            break;
        value = value * 16 + digit;
        ++i;
    }
    return value;
}

int Wrap(int v) {
    if (v < 0)
        return v + 256;
    if (v > 255)
        return v - 256;
    return v;
}

void WriteLine(CArchive& archive, const CString& key, const CString& value) {
    archive.WriteString(key + u"=" + value + kLineEnd);
}

void WriteSite(CArchive& archive, const CSite& site) {
    for (POSITION position = site.GetStartPosition(); position;) {
        CString key;
        CString value;
        site.GetNextAssoc(position, key, value);
        if (key == CString(u"Password")) {
            WriteLine(archive, key, ScramblePassword(value));
            continue;
        }
        if (key == CString(u"Comment")) {
            // A comment over several lines becomes one Comment line per line.
            int start = 0;
            for (int end; (end = value.Find(kLineEnd, start)) >= 0; start = end + 2)
                WriteLine(archive, key, value.Mid(start, end - start));
            WriteLine(archive, key, value.Mid(start));
            continue;
        }
        WriteLine(archive, key, value);
    }
    archive.WriteString(CString(u"#") + kLineEnd);
}

// The name of the file that takes the address book's place, beside it.
CString NewFileName(LPCWSTR path) {
    return CString(path) + u".new";
}
CString OldFileName(LPCWSTR path) {
    return CString(path) + u".old";
}

} // namespace

CString ScramblePassword(const CString& text) {
    CString result;
    for (int i = 0; i < text.GetLength(); ++i) {
        const int code = text[i];
        if (code > 0xFF) {
            CString wide;
            wide.Format(u"%c%04x", kWideEscape, code);
            result += wide;
            continue;
        }
        const int v = Wrap(i % 2 == 1 ? code + kShift : code - kShift);
        if (IsAsciiLetterOrDigit(v)) {
            result += static_cast<WCHAR>(v);
            continue;
        }
        CString escaped;
        escaped.Format(u"%c%02x", kEscapes[(v + i) % kEscapeCount], v);
        result += escaped;
    }
    return result;
}

CString UnscramblePassword(const CString& text) {
    CString result;
    int k = 0;
    for (int i = 0; i < text.GetLength();) {
        const WCHAR ch = text[i++];
        if (ch == kWideEscape) {
            result += static_cast<WCHAR>(ReadHex(text, i, 4));
            ++k;
            continue;
        }
        int v = ch;
        if (ch == u'%' || std::char_traits<WCHAR>::find(kEscapes, kEscapeCount, ch))
            v = ReadHex(text, i, 2);
        result += static_cast<WCHAR>(Wrap(k % 2 == 1 ? v - kShift : v + kShift) & 0xFF);
        ++k;
    }
    return result;
}

BOOL LoadAddrBook(LPCWSTR path, CAddrBook& list) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    CAddrBook read;
    try {
        CArchive archive(&file, CArchive::load, 4096);
        CString line;
        if (!archive.ReadString(line) || line != CString(u"v1"))
            return FALSE;
        CSite site;
        CString comment;
        while (archive.ReadString(line)) {
            if (line == CString(u"#")) {
                site.SetString(u"Comment", comment);
                read.Add(site);
                site.Reset();
                comment.Empty();
                continue;
            }
            const int equals = line.Find(u'=');
            if (equals <= 0)
                continue;
            const CString key = line.Left(equals);
            const CString value = line.Mid(equals + 1);
            if (key == CString(u"Comment")) {
                if (!comment.IsEmpty())
                    comment += kLineEnd;
                comment += value;
            } else if (key == CString(u"Password")) {
                site.SetString(key, UnscramblePassword(value));
            } else {
                site.SetString(key, value);
            }
        }
    } catch (CException* error) {
        error->Delete();
        return FALSE;
    }
    for (INT_PTR i = 0; i < read.GetSize(); ++i)
        list.Add(read[i]);
    return TRUE;
}

BOOL SaveAddrBook(LPCWSTR path, const CAddrBook& list) {
    const CString newFile = NewFileName(path);
    try {
        CFile file(newFile, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
        CArchive archive(&file, CArchive::store, 4096);
        archive.WriteString(CString(u"v1") + kLineEnd);
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            WriteSite(archive, list[i]);
        archive.Close();
        file.Close();
    } catch (CException* error) {
        error->Delete();
        DeleteFileW(newFile);
        return FALSE;
    }
    // The old file steps aside before the new one takes its name, so that at every moment one
    // whole address book is on the device.
    const CString oldFile = OldFileName(path);
    DeleteFileW(oldFile);
    const BOOL hadOld = MoveFileW(path, oldFile);
    if (!MoveFileW(newFile, path)) {
        if (hadOld)
            MoveFileW(oldFile, path);
        DeleteFileW(newFile);
        return FALSE;
    }
    DeleteFileW(oldFile);
    return TRUE;
}
