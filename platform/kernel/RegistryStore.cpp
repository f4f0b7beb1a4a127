#include "platform/kernel/RegistryStore.h"

#include "platform/kernel/AtomicFile.h"
#include "platform/kernel/DevicePaths.h"
#include "platform/kernel/DeviceText.h"
#include "platform/kernel/Errors.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

namespace hh {
namespace {

// The registry file, ".hh-registry.txt" in the device root, is UTF-8 text with one item a
// line:
//
//     key <root> "<name>" "<name>" ...       a key, by its root and the names down to it
//     value "<name>" <type> text "<chars>"   a value, its bytes read as UTF-16 characters
//     value "<name>" <type> dword <number>   a value of four bytes, as an unsigned number
//     value "<name>" <type> hex <bytes>      any other value, two hexadecimal digits a byte
//
// where <root> is HKEY_CLASSES_ROOT, HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE and <type> is
// the value's type number. A value belongs to the key line above it; every key is listed,
// empty ones too. Lines starting with "#" are comments. Inside quotes, \\ \" \0 \t \n \r
// stand for those characters and \uXXXX for any other control character or a surrogate
// without its partner; everything else is the character in UTF-8. Text is used for the
// string types when the byte count is even, so that the file shows them readably and they
// still come back byte for byte, terminators included.
constexpr const char* kRegistrySuffix = "registry.txt";
// The desktop side's machine hive is kept in the same file, under a name of its own.
constexpr std::array<const char*, 4> kHiveNames = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "DESKTOP_HKEY_LOCAL_MACHINE"};
constexpr DWORD kTypeSz = 1;
constexpr DWORD kTypeExpandSz = 2;
constexpr DWORD kTypeDword = 4;
constexpr DWORD kTypeMultiSz = 7;

struct Key {
    std::u16string name;
    std::vector<RegistryValue> values;         // in the order first set
    std::vector<std::unique_ptr<Key>> subKeys; // in name order
};

struct Registry {
    bool loaded = false;
    std::filesystem::path file; // empty: kept in memory only
    std::array<Key, kHiveNames.size()> hives;
};

// The device's registry, loaded at first use after the device root is set.
std::mutex theRegistryLock;
Registry theRegistry; // guarded by theRegistryLock

Key* FindSubKey(Key& key, std::u16string_view name) {
    for (auto& sub : key.subKeys)
        if (EqualsIgnoreCase(sub->name, name))
            return sub.get();
    return nullptr;
}

Key& AddSubKey(Key& key, const std::u16string& name) {
    auto sub = std::make_unique<Key>();
    sub->name = name;
    auto at = std::lower_bound(key.subKeys.begin(), key.subKeys.end(), name,
                               [](const std::unique_ptr<Key>& k, const std::u16string& n) {
                                   return CompareIgnoreCase(k->name, n) < 0;
                               });
    return **key.subKeys.insert(at, std::move(sub));
}

RegistryValue* FindValue(Key& key, std::u16string_view name) {
    for (auto& value : key.values)
        if (EqualsIgnoreCase(value.name, name))
            return &value;
    return nullptr;
}

// ---- the text form ----

void AppendUtf8(std::string& out, char32_t c) {
    std::u16string unit;
    if (c >= 0x10000) {
        unit.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        unit.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
        unit.push_back(static_cast<char16_t>(c));
    }
    std::string encoded;
    Utf16ToUtf8(unit, encoded);
    out += encoded;
}

std::string Quote(std::u16string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
                                (text[i + 1] - 0xDC00));
            ++i;
            continue;
        }
        switch (c) {
        case u'\\':
            out += "\\\\";
            continue;
        case u'"':
            out += "\\\"";
            continue;
        case 0:
            out += "\\0";
            continue;
        case u'\t':
            out += "\\t";
            continue;
        case u'\n':
            out += "\\n";
            continue;
        case u'\r':
            out += "\\r";
            continue;
        default:
            break;
        }
        if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            out += escape;
            continue;
        }
        AppendUtf8(out, c);
    }
    out += '"';
    return out;
}

void WriteKey(std::string& out, const std::string& head, const Key& key) {
    out += "key " + head + "\n";
    for (const auto& value : key.values) {
        out += "value " + Quote(value.name) + " " + std::to_string(value.type) + " ";
        const auto& data = value.data;
        bool isText =
            (value.type == kTypeSz || value.type == kTypeExpandSz || value.type == kTypeMultiSz) &&
            data.size() % 2 == 0;
        if (isText) {
            std::u16string chars;
            for (size_t i = 0; i < data.size(); i += 2)
                chars.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
            out += "text " + Quote(chars) + "\n";
            continue;
        }
        if (value.type == kTypeDword && data.size() == 4) {
            DWORD number =
                data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<DWORD>(data[3]) << 24);
            out += "dword " + std::to_string(number) + "\n";
            continue;
        }
        out += "hex ";
        for (BYTE b : data) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x", b);
            out += hex;
        }
        out += "\n";
    }
    for (const auto& sub : key.subKeys)
        WriteKey(out, head + " " + Quote(sub->name), *sub);
}

std::string Serialise(const Registry& registry) {
    std::string out = "# The device's registry; written whole after every change.\n";
    for (size_t h = 0; h < registry.hives.size(); ++h)
        WriteKey(out, kHiveNames[h], registry.hives[h]);
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the words and quoted texts of one line.
class LineReader {
public:
    explicit LineReader(std::string_view line) : rest_(line) {}

    bool AtEnd() {
        SkipSpaces();
        return rest_.empty();
    }

    std::optional<std::string> Word() {
        SkipSpaces();
        if (rest_.empty() || rest_[0] == '"')
            return std::nullopt;
        size_t end = rest_.find(' ');
        std::string word(rest_.substr(0, end));
        rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end);
        return word;
    }

    std::optional<std::u16string> Quoted() {
        SkipSpaces();
        if (rest_.empty() || rest_[0] != '"')
            return std::nullopt;
        std::u16string out;
        size_t i = 1;
        size_t runStart = 1;
        auto flushRun = [&](size_t end) {
            std::u16string run;
            if (!Utf8ToUtf16(rest_.substr(runStart, end - runStart), run))
                return false;
            out += run;
            return true;
        };
        while (i < rest_.size()) {
            char c = rest_[i];
            if (c == '"') {
                if (!flushRun(i))
                    return std::nullopt;
                rest_ = rest_.substr(i + 1);
                return out;
            }
            if (c != '\\') {
                ++i;
                continue;
            }
            if (!flushRun(i) || i + 1 >= rest_.size())
                return std::nullopt;
            char e = rest_[i + 1];
            i += 2;
            switch (e) {
            case '\\':
                out += u'\\';
                break;
            case '"':
                out += u'"';
                break;
            case '0':
                out += u'\0';
                break;
            case 't':
                out += u'\t';
                break;
            case 'n':
                out += u'\n';
                break;
            case 'r':
                out += u'\r';
                break;
            case 'u': {
                if (i + 4 > rest_.size())
                    return std::nullopt;
                char16_t unit = 0;
                for (size_t k = 0; k < 4; ++k) {
                    int d = HexDigit(rest_[i + k]);
                    if (d < 0)
                        return std::nullopt;
                    unit = static_cast<char16_t>((unit << 4) | d);
                }
                out += unit;
                i += 4;
                break;
            }
            default:
                return std::nullopt;
            }
            runStart = i;
        }
        return std::nullopt;
    }

private:
    void SkipSpaces() {
        while (!rest_.empty() && rest_[0] == ' ')
            rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

std::optional<std::vector<BYTE>> ParseData(LineReader& reader, const std::string& encoding) {
    std::vector<BYTE> data;
    if (encoding == "text") {
        auto chars = reader.Quoted();
        if (!chars)
            return std::nullopt;
        for (char16_t c : *chars) {
            data.push_back(static_cast<BYTE>(c & 0xFF));
            data.push_back(static_cast<BYTE>(c >> 8));
        }
        return data;
    }
    if (encoding == "dword") {
        auto word = reader.Word();
        if (!word || word->empty() || word->size() > 10)
            return std::nullopt;
        std::uint64_t number = 0;
        for (char c : *word) {
            if (c < '0' || c > '9')
                return std::nullopt;
            number = number * 10 + static_cast<unsigned>(c - '0');
        }
        if (number > 0xFFFFFFFFULL)
            return std::nullopt;
        for (int shift = 0; shift < 32; shift += 8)
            data.push_back(static_cast<BYTE>((number >> shift) & 0xFF));
        return data;
    }
    if (encoding == "hex") {
        if (reader.AtEnd())
            return data;
        auto word = reader.Word();
        if (!word || word->size() % 2 != 0)
            return std::nullopt;
        for (size_t i = 0; i < word->size(); i += 2) {
            int high = HexDigit((*word)[i]);
            int low = HexDigit((*word)[i + 1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            data.push_back(static_cast<BYTE>(high * 16 + low));
        }
        return data;
    }
    return std::nullopt;
}

// Reads the file's lines into the registry. A line that does not read is skipped, and the
// values after a key line that does not read are dropped with it, so that a damaged line
// costs only itself.
void Parse(std::string_view text, Registry& registry) {
    Key* current = nullptr;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line[0] == '#')
            continue;
        LineReader reader(line);
        auto kind = reader.Word();
        if (kind == "key") {
            current = nullptr;
            auto hiveName = reader.Word();
            auto hive = std::find_if(kHiveNames.begin(), kHiveNames.end(),
                                     [&](const char* n) { return hiveName == n; });
            if (hive == kHiveNames.end())
                continue;
            Key* key = &registry.hives[static_cast<size_t>(hive - kHiveNames.begin())];
            bool ok = true;
            while (ok && !reader.AtEnd()) {
                auto name = reader.Quoted();
                if (!name || name->empty()) {
                    ok = false;
                    break;
                }
                Key* sub = FindSubKey(*key, *name);
                key = sub ? sub : &AddSubKey(*key, *name);
            }
            if (ok)
                current = key;
            continue;
        }
        if (kind != "value" || !current)
            continue;
        auto name = reader.Quoted();
        auto type = reader.Word();
        auto encoding = reader.Word();
        if (!name || !type || !encoding || type->empty() || type->size() > 10 ||
            type->find_first_not_of("0123456789") != std::string::npos)
            continue;
        auto data = ParseData(reader, *encoding);
        if (!data || !reader.AtEnd())
            continue;
        std::uint64_t typeNumber = std::stoull(*type);
        if (typeNumber > 0xFFFFFFFFULL)
            continue;
        RegistryValue value{*name, static_cast<DWORD>(typeNumber), std::move(*data)};
        if (auto* existing = FindValue(*current, value.name))
            *existing = std::move(value);
        else
            current->values.push_back(std::move(value));
    }
}

// Loads the registry from the device root into registry; the caller holds the lock.
bool LoadInto(Registry& registry) {
    registry = Registry{};
    registry.loaded = true;
    registry.file = BookkeepingFile(kRegistrySuffix);
    if (registry.file.empty())
        return true;
    std::error_code error;
    if (!std::filesystem::exists(registry.file, error))
        return true;
    auto text = ReadWholeFile(registry.file);
    if (!text)
        return false;
    Parse(*text, registry);
    return true;
}

Registry& Loaded() {
    if (!theRegistry.loaded)
        LoadInto(theRegistry);
    return theRegistry;
}

// Writes the changed registry; when that fails the registry goes back to what the file
// holds, so that memory never claims a change the device would lose at its next start.
LONG Persist(Registry& registry) {
    if (registry.file.empty())
        return ERROR_SUCCESS;
    if (WriteFileAtomically(registry.file, Serialise(registry)))
        return ERROR_SUCCESS;
    LoadInto(registry);
    return static_cast<LONG>(ERROR_WRITE_FAULT);
}

Key* Find(Registry& registry, const RegistryKeyPath& path) {
    Key* key = &registry.hives[static_cast<size_t>(path.hive)];
    for (const auto& part : path.parts) {
        key = FindSubKey(*key, part);
        if (!key)
            return nullptr;
    }
    return key;
}

constexpr LONG kNotFound = static_cast<LONG>(ERROR_FILE_NOT_FOUND);

} // namespace

void ResetRegistry() {
    std::lock_guard lock(theRegistryLock);
    theRegistry = Registry{};
}

bool ReloadRegistry() {
    std::lock_guard lock(theRegistryLock);
    return LoadInto(theRegistry);
}

LONG RegistryKeyExists(const RegistryKeyPath& path) {
    std::lock_guard lock(theRegistryLock);
    return Find(Loaded(), path) ? ERROR_SUCCESS : kNotFound;
}

LONG RegistryCreateKey(const RegistryKeyPath& path, size_t existingParts, bool& created) {
    std::lock_guard lock(theRegistryLock);
    auto& registry = Loaded();
    created = false;
    Key* key = &registry.hives[static_cast<size_t>(path.hive)];
    for (size_t i = 0; i < path.parts.size(); ++i) {
        const auto& part = path.parts[i];
        Key* sub = FindSubKey(*key, part);
        if (!sub && i < existingParts)
            return static_cast<LONG>(ERROR_KEY_DELETED);
        if (!sub) {
            sub = &AddSubKey(*key, part);
            created = true;
        }
        key = sub;
    }
    return created ? Persist(registry) : ERROR_SUCCESS;
}

LONG RegistryDeleteKey(const RegistryKeyPath& path) {
    if (path.parts.empty())
        return static_cast<LONG>(ERROR_ACCESS_DENIED);
    std::lock_guard lock(theRegistryLock);
    auto& registry = Loaded();
    RegistryKeyPath parentPath{path.hive, {path.parts.begin(), path.parts.end() - 1}};
    Key* parent = Find(registry, parentPath);
    if (!parent)
        return kNotFound;
    auto it = std::find_if(parent->subKeys.begin(), parent->subKeys.end(), [&](const auto& k) {
        return EqualsIgnoreCase(k->name, path.parts.back());
    });
    if (it == parent->subKeys.end())
        return kNotFound;
    parent->subKeys.erase(it);
    return Persist(registry);
}

LONG RegistryQueryValue(const RegistryKeyPath& path, const std::u16string& name,
                        RegistryValue& value) {
    std::lock_guard lock(theRegistryLock);
    Key* key = Find(Loaded(), path);
    if (!key)
        return static_cast<LONG>(ERROR_KEY_DELETED);
    RegistryValue* found = FindValue(*key, name);
    if (!found)
        return kNotFound;
    value = *found;
    return ERROR_SUCCESS;
}

LONG RegistrySetValue(const RegistryKeyPath& path, const RegistryValue& value) {
    std::lock_guard lock(theRegistryLock);
    auto& registry = Loaded();
    Key* key = Find(registry, path);
    if (!key)
        return static_cast<LONG>(ERROR_KEY_DELETED);
    if (RegistryValue* existing = FindValue(*key, value.name)) {
        // The value keeps the spelling of its name from when it was first set.
        existing->type = value.type;
        existing->data = value.data;
    } else {
        key->values.push_back(value);
    }
    return Persist(registry);
}

LONG RegistryDeleteValue(const RegistryKeyPath& path, const std::u16string& name) {
    std::lock_guard lock(theRegistryLock);
    auto& registry = Loaded();
    Key* key = Find(registry, path);
    if (!key)
        return static_cast<LONG>(ERROR_KEY_DELETED);
    auto it = std::find_if(key->values.begin(), key->values.end(),
                           [&](const RegistryValue& v) { return EqualsIgnoreCase(v.name, name); });
    if (it == key->values.end())
        return kNotFound;
    key->values.erase(it);
    return Persist(registry);
}

LONG RegistryEnumValue(const RegistryKeyPath& path, DWORD index, RegistryValue& value) {
    std::lock_guard lock(theRegistryLock);
    Key* key = Find(Loaded(), path);
    if (!key)
        return static_cast<LONG>(ERROR_KEY_DELETED);
    if (index >= key->values.size())
        return static_cast<LONG>(ERROR_NO_MORE_ITEMS);
    value = key->values[index];
    return ERROR_SUCCESS;
}

LONG RegistryEnumKey(const RegistryKeyPath& path, DWORD index, std::u16string& name) {
    std::lock_guard lock(theRegistryLock);
    Key* key = Find(Loaded(), path);
    if (!key)
        return static_cast<LONG>(ERROR_KEY_DELETED);
    if (index >= key->subKeys.size())
        return static_cast<LONG>(ERROR_NO_MORE_ITEMS);
    name = key->subKeys[index]->name;
    return ERROR_SUCCESS;
}

LONG RegistryQueryInfo(const RegistryKeyPath& path, RegistryKeyInfo& info) {
    std::lock_guard lock(theRegistryLock);
    Key* key = Find(Loaded(), path);
    if (!key)
        return static_cast<LONG>(ERROR_KEY_DELETED);
    info = RegistryKeyInfo{};
    info.subKeys = static_cast<DWORD>(key->subKeys.size());
    for (const auto& sub : key->subKeys)
        info.maxSubKeyLength = std::max(info.maxSubKeyLength, static_cast<DWORD>(sub->name.size()));
    info.values = static_cast<DWORD>(key->values.size());
    for (const auto& value : key->values) {
        info.maxValueNameLength =
            std::max(info.maxValueNameLength, static_cast<DWORD>(value.name.size()));
        info.maxValueLength = std::max(info.maxValueLength, static_cast<DWORD>(value.data.size()));
    }
    return ERROR_SUCCESS;
}

} // namespace hh
