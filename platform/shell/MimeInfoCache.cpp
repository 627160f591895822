#include "platform/shell/MimeInfoCache.h"

#include "platform/Errors.h"
#include "platform/files/WholeFileReader.h"

#include <QList>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace {

// Folders below the applications folder are followed this deep; a link that loops ends there.
constexpr int kMaxFolderDepth = 8;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

QByteArray WithoutTrailingBlanks(QByteArray text) {
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text;
}

// A key name as the key-file parser takes it: not empty, no blank at either end, brackets only
// around a locale at its end.
bool IsKeyName(const QByteArray& key) {
    const qsizetype bracket = key.indexOf('[');
    const QByteArray name = bracket < 0 ? key : key.left(bracket);
    if (name.isEmpty() || name.contains(']') || name.front() == ' ' || name.back() == ' ')
        return false;
    if (bracket < 0)
        return true;
    const QByteArray locale = key.mid(bracket + 1);
    if (!locale.endsWith(']'))
        return false;
    return std::all_of(locale.begin(), locale.end() - 1, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ||
               c == '@' || static_cast<unsigned char>(c) >= 0x80;
    });
}

// A group line: '[', a name without brackets or control characters, ']' and only blanks after.
std::optional<QByteArray> GroupName(const QByteArray& line) {
    const qsizetype close = line.indexOf(']');
    if (!line.startsWith('[') || close < 0)
        return std::nullopt;
    for (qsizetype i = close + 1; i < line.size(); ++i) {
        if (line[i] != ' ' && line[i] != '\t')
            return std::nullopt;
    }
    return line.mid(1, close - 1);
}

struct EntryKeys {
    std::optional<QByteArray> hidden;
    std::optional<QByteArray> mimeType;
};

// The raw values of Hidden and MimeType in the [Desktop Entry] group; nullopt when the text is
// no key file (a line that is neither comment, group nor key, a key before any group, a bad
// key or group name). A key given twice keeps its last value; a group given twice is one.
std::optional<EntryKeys> ReadEntryKeys(const QByteArray& text) {
    EntryKeys keys;
    std::optional<QByteArray> group;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        qsizetype start = 0;
        while (start < line.size() && IsBlank(line[start]))
            ++start;
        line = line.mid(start);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (const auto name = GroupName(line)) {
            const bool valid =
                !name->isEmpty() && std::none_of(name->begin(), name->end(), [](char c) {
                    return c == '[' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
                });
            if (!valid)
                return std::nullopt;
            group = *name;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || !group)
            return std::nullopt;
        const QByteArray key = WithoutTrailingBlanks(line.left(equals));
        if (!IsKeyName(key))
            return std::nullopt;
        qsizetype valueStart = equals + 1;
        while (valueStart < line.size() && IsBlank(line[valueStart]))
            ++valueStart;
        if (*group != "Desktop Entry")
            continue;
        if (key == "Hidden")
            keys.hidden = line.mid(valueStart);
        else if (key == "MimeType")
            keys.mimeType = line.mid(valueStart);
    }
    return keys;
}

// A value read as a list of strings: split at each ';' that is not escaped, with the escapes
// \s \n \t \r \\ \; undone; nullopt for any other escape or a '\' at the end. An empty last
// item (the value ends with ';') is no item.
std::optional<std::vector<QByteArray>> StringList(const QByteArray& value) {
    std::vector<QByteArray> items;
    QByteArray item;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == ';') {
            items.push_back(item);
            item.clear();
            continue;
        }
        if (c != '\\') {
            item += c;
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        switch (value[i]) {
        case 's':
            item += ' ';
            break;
        case 'n':
            item += '\n';
            break;
        case 't':
            item += '\t';
            break;
        case 'r':
            item += '\r';
            break;
        case '\\':
            item += '\\';
            break;
        case ';':
            item += ';';
            break;
        default:
            return std::nullopt;
        }
    }
    if (!item.isEmpty())
        items.push_back(item);
    return items;
}

// A character of a MIME token: printable ASCII other than the separators, or any byte above it.
bool IsTokenChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 32 && byte != 127 && !QByteArrayView("()<>@,;:\\\"/[]?=").contains(c);
}

// Whether a declared type goes into the index: a media type that is registered or used on the
// free desktop, or any "x-" one (x-scheme-handler, x-content), with a token as the subtype; and
// the few exceptions that update-desktop-database keeps.
bool IsIndexedMimeType(const QByteArray& type) {
    static const std::set<QByteArray> mediaTypes = {"application", "audio", "chemical", "font",
                                                    "image",       "inode", "message",  "model",
                                                    "multipart",   "text",  "video"};
    static const std::set<QByteArray> exceptions = {"message/rfc822",
                                                    "multipart/related",
                                                    "misc/ultravox",
                                                    "flv-application/octet-stream",
                                                    "zz-application/zz-winassoc-123",
                                                    "zz-application/zz-winassoc-cab",
                                                    "zz-application/zz-winassoc-cdr",
                                                    "zz-application/zz-winassoc-doc",
                                                    "zz-application/zz-winassoc-hlp",
                                                    "zz-application/zz-winassoc-ini",
                                                    "zz-application/zz-winassoc-lwp",
                                                    "zz-application/zz-winassoc-lzh",
                                                    "zz-application/zz-winassoc-mdb",
                                                    "zz-application/zz-winassoc-uu",
                                                    "zz-application/zz-winassoc-xls"};
    const qsizetype slash = type.indexOf('/');
    if (slash < 0)
        return false;
    const QByteArray media = type.left(slash);
    const QByteArray subtype = type.mid(slash + 1);
    if (subtype.isEmpty() || !std::all_of(subtype.begin(), subtype.end(), IsTokenChar))
        return false;
    if (mediaTypes.contains(media) || exceptions.contains(type))
        return true;
    return media.toLower().startsWith("x-") &&
           std::all_of(media.begin() + 2, media.end(), IsTokenChar);
}

void IndexFolder(const std::filesystem::path& folder, const QByteArray& prefix, int depth,
                 std::map<QByteArray, std::set<QByteArray>>& index) {
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        const QByteArray name = QByteArray::fromStdString(item.path().filename().native());
        std::error_code typeError;
        if (item.is_directory(typeError)) {
            if (depth < kMaxFolderDepth)
                IndexFolder(item.path(), prefix + name + '-', depth + 1, index);
            continue;
        }
        if (!name.endsWith(".desktop"))
            continue;
        QByteArray text;
        try {
            text = ReadWholeFile(QByteArray::fromStdString(item.path().native()));
        } catch (const EInOutError&) {
            continue;
        }
        for (const QByteArray& type : IndexedMimeTypes(text))
            index[type].insert(prefix + name);
    }
}

} // namespace

std::vector<QByteArray> IndexedMimeTypes(const QByteArray& entryText) {
    const auto keys = ReadEntryKeys(entryText);
    if (!keys || !keys->mimeType || !keys->mimeType->isValidUtf8())
        return {};
    if (keys->hidden) {
        const QByteArray hidden = WithoutTrailingBlanks(*keys->hidden);
        if (hidden == "true" || hidden == "1")
            return {};
    }
    const auto items = StringList(*keys->mimeType);
    if (!items)
        return {};
    std::vector<QByteArray> types;
    for (const QByteArray& item : *items) {
        const QByteArray type = WithoutTrailingBlanks(item);
        if (IsIndexedMimeType(type))
            types.push_back(type);
    }
    return types;
}

QByteArray MimeInfoCache(const QByteArray& applicationsFolder) {
    std::map<QByteArray, std::set<QByteArray>> index;
    IndexFolder(std::filesystem::path(applicationsFolder.toStdString()), QByteArray(), 0, index);
    QByteArray cache = "[MIME Cache]\n";
    for (const auto& [type, ids] : index) {
        cache += type + '=';
        for (const QByteArray& id : ids)
            cache += id + ';';
        cache += '\n';
    }
    return cache;
}
