/*
 * Reads and edits INI-style configuration files as bytes, with sections, keys and values encoded
 * through encode936 and values read back through decode936. A file is split into lines that keep
 * their own endings, so a rewrite leaves untouched lines byte for byte as they were.
 * writeProfileStrings reads the whole file, applies each entry in turn with apply, and writes the
 * result with writeWholeFileAtomic. Section and key names match with ASCII case folding only.
 */
#include "platform/profile.h"

#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFile>

#include <optional>

namespace plat {

// A configuration file a crashed tool let grow is still edited whole; only
// what no configuration ever is gets refused.
constexpr qint64 kProfileMaxBytes = 64 * 1024 * 1024;
namespace {

struct Line {
    QByteArray text;  // without its line end
    QByteArray end;   // "\r\n", "\n", "\r" or "" (last line without an end)
};

// Splits at CR, LF or CRLF, keeping each ending: "a\r\nb\rc" gives ("a","\r\n"), ("b","\r"),
// ("c",""). Empty input gives no lines, and a final ending adds no empty line.
QList<Line> splitKeepingEnds(const QByteArray& bytes)
{
    QList<Line> lines;
    int start = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        int endLen = (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        lines.append({bytes.mid(start, i - start), bytes.mid(i, endLen)});
        // Skips the LF of a CRLF so it is not read as a second, empty line.
        i += endLen - 1;
        start = i + 1;
    }
    if (start < bytes.size()) lines.append({bytes.mid(start), QByteArray()});
    return lines;
}

// The section name of a header line "[name]", or nullopt.
std::optional<QByteArray> sectionOf(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('[')) return std::nullopt;
    // Text after the first ']' is ignored: "[ A ] ;x" gives "A".
    const int close = t.indexOf(']');
    if (close < 0) return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

// The key of a "key=value" line, or nullopt for other lines.
std::optional<QByteArray> keyOf(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    // Comment lines starting with ';' are never keys, even when they hold '='.
    if (t.startsWith(';')) return std::nullopt;
    const int eq = t.indexOf('=');
    if (eq < 0) return std::nullopt;
    return t.left(eq).trimmed();
}

// Names compare with ASCII letters folded only: other bytes are parts of
// double-byte characters and must match exactly.
bool sameName(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

namespace {

// Counts rewrites for profileFileWrites; raised before the write, so a failed write counts too.
int gFileWrites = 0;

// Applies one entry to the lines of the file.
void apply(QList<Line>& lines, const QByteArray& sec, const QByteArray& k, const QByteArray& v)
{
    // The key is trimmed, the value is kept exactly as given.
    const QByteArray entry = k.trimmed() + '=' + v;
    const QByteArray crlf("\r\n");
    int header = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const auto s = sectionOf(lines[i].text);
        if (s && sameName(*s, sec.trimmed())) {
            header = i;
            break;
        }
    }
    // A missing section goes at the end with its one entry; a last line without an ending first
    // gets CRLF so the header starts a line of its own.
    if (header < 0) {
        if (!lines.isEmpty() && lines.last().end.isEmpty()) lines.last().end = crlf;
        lines.append({'[' + sec + ']', crlf});
        lines.append({entry, crlf});
        return;
    }
    // A new key goes after the section's last non-blank line: in "[a]", "x=1", "", "[b]" it lands
    // after "x=1", so the blank line stays before "[b]".
    int lastEntry = header;  // the section's last non-blank line
    for (int i = header + 1; i < lines.size(); ++i) {
        if (sectionOf(lines[i].text)) break;
        if (!lines[i].text.trimmed().isEmpty()) lastEntry = i;
        const auto existing = keyOf(lines[i].text);
        // Only the first matching key is replaced; its indentation is lost but its line ending
        // kept, and later duplicates stay as they are.
        if (existing && sameName(*existing, k.trimmed())) {
            lines[i].text = entry;
            return;
        }
    }
    if (lines[lastEntry].end.isEmpty()) lines[lastEntry].end = crlf;
    lines.insert(lastEntry + 1, {entry, crlf});
}

}  // namespace

Result<> writeProfileStrings(const QList<ProfileString>& entries, const QString& path, Durability durability)
{
    struct Encoded {
        QByteArray section, key, value;
    };
    QList<Encoded> encoded;
    // An entry that cannot be encoded is dropped while the others are still written; the call then
    // reports failure after writing.
    bool all = true;
    for (const ProfileString& e : entries) {
        const auto sec = encode936(e.section);
        const auto k = encode936(e.key);
        const auto v = encode936(e.value);
        if (sec && k && v) encoded.append({*sec, *k, *v});
        else all = false;
    }
    const auto done = [&]() -> Result<> {
        if (all) return Ok;
        return failure(notInCodePage936Reason());
    };
    // When no entry could be encoded the file is not touched at all.
    if (encoded.isEmpty()) return done();
    QByteArray bytes;
    // A missing file starts empty; an existing file that cannot be read, or exceeds
    // kProfileMaxBytes, stops the call before any write.
    if (QFile::exists(toHost(path))) {
        Result<QByteArray> read = readWholeFile(path, kProfileMaxBytes);
        if (!read) return failure(read.error());
        bytes = *std::move(read);
    }

    QList<Line> lines = splitKeepingEnds(bytes);
    for (const Encoded& e : encoded) apply(lines, e.section, e.key, e.value);
    QByteArray out;
    out.reserve(bytes.size() + 4096);
    for (const Line& l : lines) out += l.text + l.end;
    ++gFileWrites;
    // A failed write is reported in place of any encoding failure.
    if (Result<> written = writeWholeFileAtomic(path, out, durability); !written) return written;
    return done();
}

Result<> writeProfileString(const QString& section, const QString& key, const QString& value, const QString& path)
{
    return writeProfileStrings({{section, key, value}}, path);
}

std::optional<QString> readProfileString(const QString& section, const QString& key, const QString& path)
{
    const auto sec = encode936(section);
    const auto k = encode936(key);
    // A name that cannot be encoded or an unreadable file gives nullopt, the same as a missing
    // key.
    if (!sec || !k) return std::nullopt;
    const Result<QByteArray> bytes = readWholeFile(path, kProfileMaxBytes);
    if (!bytes) return std::nullopt;
    bool inSection = false;
    for (const Line& l : splitKeepingEnds(*bytes)) {
        if (const auto s = sectionOf(l.text)) {
            // Each header switches inSection, so a section that appears twice is searched in both
            // places and the first matching key wins.
            inSection = sameName(*s, sec->trimmed());
            continue;
        }
        if (!inSection) continue;
        if (const auto found = keyOf(l.text); found && sameName(*found, k->trimmed())) {
            const QByteArray t = l.text.trimmed();
            // The value is everything after the first '=', trimmed: "k = a=b " gives "a=b".
            return decode936(t.mid(t.indexOf('=') + 1).trimmed());
        }
    }
    return std::nullopt;
}

int profileFileWrites() { return gFileWrites; }

}  // namespace plat
