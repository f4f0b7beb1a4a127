// Any bytes as a server's listing: converted from the ANSI code page, cut into lines as the
// remote pane cuts them, and parsed with one column count for the whole listing. No line may
// crash the parser or give an entry that breaks the pane's limits.
#include "ftp/engine/ListingParser.h"
#include "ftp/engine/TextUtil.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kCapacity = 8192;
    std::vector<char> buffer(kCapacity);
    int count = 0;
    int unixColumnCount = -1;
    std::size_t offset = 0;
    for (;;) {
        const int room = kCapacity - count;
        const std::size_t arriving = std::min<std::size_t>(room, size - offset);
        std::memcpy(buffer.data() + count, data + offset, arriving);
        count += static_cast<int>(arriving);
        offset += arriving;
        std::u16string line;
        LineCut cut = CutNextLine(buffer.data(), count, kCapacity, line);
        if (cut == LineCut::TooLong) {
            count = 0;
            continue;
        }
        if (cut == LineCut::NeedMore) {
            if (offset < size)
                continue;
            if (count == 0)
                break;
            // The listing's last line, without its line end.
            line = AnsiToWide(buffer.data(), count);
            count = 0;
        }
        FileItem entry;
        if (ParseListLine(unixColumnCount, CString(line), entry)) {
            if (entry.name.GetLength() > FileItem::kMaxName ||
                entry.permissions.GetLength() > FileItem::kMaxPermissions ||
                (entry.type != FILE_ITEM_FILE && entry.type != FILE_ITEM_FOLDER &&
                 entry.type != FILE_ITEM_LINK))
                std::abort();
        }
    }
    return 0;
}
