/*
 * Maps a file name to its type name and icon by looking its last extension up in a constant table.
 * Folders skip the lookup, and a name without a listed extension gets the unknown kind, so there
 * is no failure to report.
 */
#include "platform/shell/FileKinds.h"

namespace hh {
namespace {

struct KnownExtension {
    std::u16string_view extension; // lower case, without the dot
    FileKind kind;
};

// Keys must be lower case to match, and a key over four characters needs kLongestExtension raised
// too.
constexpr KnownExtension kKnownExtensions[] = {
    {u"bmp", {u"Bitmap Image", SystemIcon::Picture}},
    {u"exe", {u"Application", SystemIcon::Program}},
    {u"htm", {u"HTML Document", SystemIcon::WebPage}},
    {u"html", {u"HTML Document", SystemIcon::WebPage}},
    {u"lnk", {u"Shortcut", SystemIcon::Shortcut}},
    {u"psw", {u"Pocket Word Document", SystemIcon::WordDocument}},
    {u"pxl", {u"Pocket Excel Workbook", SystemIcon::Workbook}},
    {u"txt", {u"Text Document", SystemIcon::Text}},
};

constexpr FileKind kFolder{u"Folder", SystemIcon::Folder};
constexpr FileKind kUnknown{u"", SystemIcon::Document};
// No known extension is longer.
constexpr size_t kLongestExtension = 4;

} // namespace

FileKind FileKindOf(std::u16string_view name, bool folder) {
    if (folder)
        return kFolder;
    // Whichever comes last decides: in \a.b\readme that is a backslash, so the folder's dot is not
    // mistaken for an extension.
    size_t cut = name.find_last_of(u"\\/.");
    if (cut == std::u16string_view::npos || name[cut] != u'.')
        return kUnknown;
    std::u16string_view extension = name.substr(cut + 1);
    // The length limit also keeps the loop below inside its four-character buffer.
    if (extension.empty() || extension.size() > kLongestExtension)
        return kUnknown;
    char16_t lower[kLongestExtension];
    for (size_t i = 0; i < extension.size(); ++i) {
        char16_t c = extension[i];
        lower[i] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    }
    std::u16string_view key(lower, extension.size());
    for (const auto& known : kKnownExtensions)
        if (known.extension == key)
            return known.kind;
    return kUnknown;
}

} // namespace hh
