#include "common/processes.h"

#include "platform/proclist.h"
#include "platform/testhook.h"

#include <QFile>

namespace common {
namespace {
// The hooks of the tests (see processes.h): a list of running processes in
// place of this machine's, and a list that cannot be read.
struct ProcessListSlot {
    using Hook = std::function<QStringList()>;
};
struct ProcessListUnreadableSlot {
    using Hook = bool;
};

// A program's name as compared: the file name without a folder in front and
// without ".exe" at its end, in capitals.
QString stemOf(const QString& name)
{
    QString s = name.mid(qMax(name.lastIndexOf('\\'), name.lastIndexOf('/')) + 1).toUpper();
    if (s.endsWith(QLatin1String(".EXE"))) s.chop(4);
    return s;
}

bool isAscii(std::string_view s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// The rule of sameProgramName for a running program's name as the system
// gives it, compared with an asked stem already made (capitals, no folder,
// no ".exe"). Plain ASCII names, nearly all of them, are compared as bytes;
// any other name goes through the rule itself.
bool sameStem(std::string_view running, const QString& askedStem, const QByteArray& askedAscii)
{
    if (!isAscii(running)) return stemOf(QFile::decodeName(QByteArray(running.data(), qsizetype(running.size())))) == askedStem;
    if (askedAscii.isEmpty()) return false;  // an ASCII name has an ASCII stem
    const auto sep = running.find_last_of("\\/");
    if (sep != std::string_view::npos) running.remove_prefix(sep + 1);
    if (running.size() >= 4) {
        const std::string_view ext = running.substr(running.size() - 4);
        if (ext[0] == '.' && upperAscii(ext[1]) == 'E' && upperAscii(ext[2]) == 'X' && upperAscii(ext[3]) == 'E')
            running.remove_suffix(4);
    }
    if (qsizetype(running.size()) != askedAscii.size()) return false;
    for (size_t i = 0; i < running.size(); ++i)
        if (upperAscii(running[i]) != askedAscii[qsizetype(i)]) return false;
    return true;
}
}  // namespace

void setProcessListForTests(std::function<QStringList()> l) { plat::detail::testHook<ProcessListSlot>() = std::move(l); }
void setProcessListUnreadableForTests(bool unreadable)
{
    plat::detail::testHook<ProcessListUnreadableSlot>() = unreadable;
}

bool sameProgramName(const QString& running, const QString& asked)
{
    const QString a = stemOf(asked);
    // A name of one or two letters ("X", "sh") says too little to be one of
    // ours.
    return a.size() > 2 && stemOf(running) == a;
}
}  // namespace common

common::Running common::processRunningState(const QString& name)
{
    const QString asked = stemOf(name);
    if (asked.size() <= 2) return Running::No;  // see sameProgramName
    if (plat::detail::testHook<ProcessListUnreadableSlot>()) return Running::Unknown;
    bool ascii = true;
    for (const QChar c : asked) ascii = ascii && c.unicode() < 0x80;
    const QByteArray askedAscii = ascii ? asked.toLatin1() : QByteArray();
    const auto matches = [&](std::string_view running) { return sameStem(running, asked, askedAscii); };
    if (const std::function<QStringList()>& lister = plat::detail::testHook<ProcessListSlot>()) {
        for (const QString& d : lister()) {
            const QByteArray bytes = QFile::encodeName(d);
            if (matches(std::string_view(bytes.constData(), size_t(bytes.size())))) return Running::Yes;
        }
        return Running::No;
    }
    bool found = false;
    const bool read = plat::forEachProcessName([&](std::string_view running) {
        found = matches(running);
        return !found;
    });
    if (found) return Running::Yes;
    return read ? Running::No : Running::Unknown;
}

bool uIsProcessRunning(const QString& name) { return common::processRunningState(name) == common::Running::Yes; }
