/*
 * Reads a choice question from a text file, one line per label, and lays it out with the stem
 * first and the options below it. readChoiceFile turns a missing, unreadable or short file into a
 * message, and readChoiceLine picks one line by its 1-based number. uShowChoiceQuestion fills the
 * labels through fillChoiceLabels, then has stackOptions place the options under the stem.
 */
#include "common/choicequestion.h"

#include "common/messages.h"
#include "forms/design.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QWidget>

namespace common {

ChoiceFile readChoiceFile(const QString& path, int wanted, const QString& shownName)
{
    ChoiceFile f;
    const QString name = plat::shownFileName(shownName.isEmpty() ? path : shownName);
    const plat::ReadResult r = plat::readTextFile(path, plat::TextKind::Content);
    if (!r.exists()) {
        f.failure = msg::choiceFileMissing(name);
        return f;
    }
    if (!r.ok()) {
        // Named as the file the teacher mends (a working copy by its source).
        plat::ReadResult named = r;
        named.file = name;
        f.failure = msg::choiceFileUnreadable(named.reason());
        return f;
    }
    // A short file keeps the lines it has, so callers can still fill what there is; with wanted 5
    // and 3 lines, f holds 3 lines and a failure naming 5 and 3.
    f.lines = r.lines().mid(0, wanted);
    if (f.lines.size() < wanted)
        f.failure = msg::choiceFileShort(name, wanted, static_cast<int>(f.lines.size()));
    return f;
}

QString readChoiceLine(const QString& path, int k)
{
    if (k < 1) return QString();
    const plat::ReadResult r = plat::readTextFile(path, plat::TextKind::Content);
    const QStringList lines = r.lines();
    // A failed read and too few lines both give an empty string, the same result as a blank line;
    // k 1 is the first line.
    if (!r.ok() || lines.size() < k) return QString();
    return lines.at(k - 1);
}

plat::Result<> fillChoiceLabels(const QString& path, const ChoiceLabels& labels, const QString& shownName)
{
    const ChoiceFile f = readChoiceFile(path, kChoiceLines, shownName);
    const std::array<QWidget*, kChoiceLines> all{labels.stem, labels.options[0], labels.options[1], labels.options[2],
                                                 labels.options[3]};
    // Labels past the lines read get an empty caption, so no earlier text stays, and null labels
    // are skipped; this happens before the failure is returned.
    for (int k = 0; k < kChoiceLines; ++k)
        if (all[k]) forms::setCaption(all[k], k < f.lines.size() ? f.lines[k] : QString());
    if (!f.ok()) return plat::failure(f.failure);
    return plat::Ok;
}

void stackOptions(const ChoiceLabels& labels, const ChoiceLayout& layout)
{
    if (!labels.stem) return;
    // Each option starts one step below the last, beginning at the stem's bottom edge plus the
    // gap; a null option still takes its step and leaves a hole.
    int top = forms::topTw(labels.stem) + forms::heightTw(labels.stem) + layout.gap;
    for (QWidget* o : labels.options) {
        if (o)
            forms::setGeometryTw(o, forms::leftTw(o), top, layout.width > 0 ? layout.width : forms::widthTw(o),
                                 forms::heightTw(o));
        top += layout.step;
    }
}

plat::Result<> uShowChoiceQuestion(const QString& path, const ChoiceLabels& labels, const ChoiceLayout& layout,
                                   const QString& shownName)
{
    // The layout runs even when filling failed, and the fill result is passed back unchanged.
    plat::Result<> filled = fillChoiceLabels(path, labels, shownName);
    stackOptions(labels, layout);
    return filled;
}

}  // namespace common
