/*
 * Checks how address books are read and written and how sites are copied. A book file is UTF-16
 * text that starts with the line v1, followed by key=value lines, with a # line closing each
 * record. WriteBook and ReadHost work on the raw bytes below root_, while the code under test
 * reaches the same file through its device path. This lets the tests compare both the sites in
 * memory and the bytes on disk.
 */
#include "ftp/engine/AddrBook.h"

#include "tests/platform/kernel/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A missing key fails the test but does not stop it, and gives an empty text. That keeps a key
// with an empty value apart from a key that is absent.
std::u16string Value(const CSite& site, const WCHAR* key) {
    CString value;
    EXPECT_TRUE(site.GetString(key, value)) << "no key";
    return value.Text();
}

class AddrBookTest : public DeviceRootTest {
protected:
    // A UTF-16 little-endian file of the lines, each ended by CR LF.
    void WriteBook(const std::u16string& lines) {
        // Each line is cut at its \n, so text after the last \n would be lost; callers must end
        // the last line too.
        std::u16string text;
        size_t start = 0;
        for (size_t end; (end = lines.find(u'\n', start)) != std::u16string::npos; start = end + 1)
            text += lines.substr(start, end - start) + u"\r\n";
        std::string bytes;
        for (char16_t ch : text) {
            // The low byte goes first: v is 0x76 and becomes 76 00. No byte order mark is written.
            bytes += static_cast<char>(ch & 0xFF);
            bytes += static_cast<char>(ch >> 8);
        }
        WriteHost(root_ / "windows" / "TolvAddrBook.dat", bytes);
    }
};

TEST_F(AddrBookTest, ReadsRecordsCommentsAndValues) {
    // The first = ends the key, so the name keeps its second one. Lines with no key or no = are
    // skipped. The last record has no # line and is dropped, which leaves two sites.
    WriteBook(u"v1\n"
              u"Name=first=one\n"
              u"Address=ftp.example.org\n"
              u"Username=alice\n"
              u"Password=" +
              ScramblePassword(u"s3cr3t!").Text() +
              u"\n"
              u"Comment=a\n"
              u"Comment=b\n"
              u"=ignored\n"
              u"no equals sign\n"
              u"Extra=kept\n"
              u"#\n"
              u"Name=second\n"
              u"Address=other.example.org\n"
              u"#\n"
              u"Name=dropped\n");
    CAddrBook book;
    ASSERT_TRUE(LoadAddrBook(kAddrBookPath, book));
    ASSERT_EQ(book.GetSize(), 2);
    EXPECT_EQ(Value(book[0], u"Name"), u"first=one");
    EXPECT_EQ(Value(book[0], u"Password"), u"s3cr3t!");
    // Repeated Comment lines are joined with CR LF, which is how a comment of several lines fits
    // the format.
    EXPECT_EQ(Value(book[0], u"Comment"), u"a\r\nb");
    EXPECT_EQ(Value(book[0], u"Extra"), u"kept");
    // Port is not in the file, yet the key exists with an empty value. Extra, by contrast, is
    // missing altogether from the second site.
    EXPECT_EQ(Value(book[0], u"Port"), u"");
    // A record never inherits the one before it: no credentials go to another host.
    EXPECT_EQ(Value(book[1], u"Username"), u"");
    EXPECT_EQ(Value(book[1], u"Password"), u"");
    EXPECT_EQ(Value(book[1], u"Comment"), u"");
    CString none;
    EXPECT_FALSE(book[1].GetString(u"Extra", none));
}

TEST_F(AddrBookTest, FilesThatAreNotAddressBooksAddNothing) {
    CAddrBook book;
    EXPECT_FALSE(LoadAddrBook(kAddrBookPath, book));
    WriteBook(u"v2\nName=x\n#\n");
    EXPECT_FALSE(LoadAddrBook(kAddrBookPath, book));
    WriteBook(u"v1\n");
    // The version line alone makes a valid book without sites.
    EXPECT_TRUE(LoadAddrBook(kAddrBookPath, book));
    // The same book was used throughout, so the complete record in the v2 file was not added
    // either.
    EXPECT_EQ(book.GetSize(), 0);
}

TEST_F(AddrBookTest, SaveAndLoadGiveTheSameSites) {
    CAddrBook book;
    CSite site;
    site.SetString(u"Name", u"home");
    // The empty line in the middle must survive being split into Comment lines and joined again.
    site.SetString(u"Comment", u"line one\r\n\r\nline three");
    site.SetString(u"Custom", u"x=y");
    // Printable ASCII with the = sign, then characters from 0x80 to 0xFF, then characters that
    // need more than one byte.
    const std::u16string passwords[] = {
        u"Letters and Digits 0123 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
        u"\u0080\u00ff\u00e9\u00c0\u00a0x\u00b5",
        u"\u20ac\u0131 wide",
    };
    for (const std::u16string& password : passwords) {
        site.SetString(u"Password", CString(password));
        // The same site object is changed and added again; the three different passwords below
        // show that the book keeps copies.
        book.Add(site);
    }
    ASSERT_TRUE(CreateDirectoryW(u"\\windows", nullptr));
    ASSERT_TRUE(SaveAddrBook(kAddrBookPath, book));
    const std::string bytes = ReadHost(root_ / "windows" / "TolvAddrBook.dat");
    // Four characters of two bytes each. An octal escape takes at most three digits, so \0001 is a
    // zero byte and then the digit 1. The length is given because the text contains zero bytes.
    EXPECT_EQ(bytes.substr(0, 8), std::string("v\0001\000\r\000\n\000", 8));
    EXPECT_EQ(bytes.find("Password"), std::string::npos) << "text is UTF-16";

    CAddrBook loaded;
    ASSERT_TRUE(LoadAddrBook(kAddrBookPath, loaded));
    ASSERT_EQ(loaded.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Value(loaded[i], u"Password"), passwords[i]);
        EXPECT_EQ(Value(loaded[i], u"Comment"), u"line one\r\n\r\nline three");
        EXPECT_EQ(Value(loaded[i], u"Custom"), u"x=y");
    }
    // A line break in the scrambled password would end its line early in the file.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ScramblePassword(CString(passwords[i])).Text().find_first_of(u"\r\n="),
                  std::u16string::npos);
}

TEST_F(AddrBookTest, AFailedSaveLeavesTheOldFile) {
    WriteBook(u"v1\nName=old\n#\n");
    // A folder already holds the name the new file needs, so saving fails before the old book is
    // replaced.
    const std::string before = ReadHost(root_ / "windows" / "TolvAddrBook.dat");
    // The new file cannot be made where it must go.
    ASSERT_TRUE(CreateDirectoryW(u"\\windows\\TolvAddrBook.dat.new", nullptr));
    CAddrBook book;
    book.Add(CSite());
    EXPECT_FALSE(SaveAddrBook(kAddrBookPath, book));
    EXPECT_EQ(ReadHost(root_ / "windows" / "TolvAddrBook.dat"), before);
    EXPECT_FALSE(SaveAddrBook(u"\\missing\\TolvAddrBook.dat", book));
}

TEST_F(AddrBookTest, CopyingAndAssigningSites) {
    CSite source;
    // A new site comes with keys of its own; they are removed so that Name is the one key to copy.
    source.RemoveAll();
    source.SetString(u"Name", u"n");
    CSite copy(source);
    EXPECT_EQ(copy.GetCount(), 1);
    CSite target;
    target.SetString(u"Extra", u"e");
    target = source;
    // Assignment merges: the target keeps its other keys, Extra among them, and takes over Name.
    // The copy constructor above took exactly the one key of its source.
    EXPECT_EQ(target.GetCount(), 10);
    EXPECT_EQ(Value(target, u"Name"), u"n");
    EXPECT_EQ(Value(target, u"Extra"), u"e");
}

} // namespace
