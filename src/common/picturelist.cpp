/*
 * Lists a folder's .jpg files, tracks the selected one and shows it in a label; setFolder resets
 * the selection, and step wraps around both ends.
 */
#include "common/picturelist.h"

#include "platform/filesystem.h"
#include "platform/paths.h"

#include <QLabel>
#include <QPixmap>

namespace common {

int PictureList::setFolder(const QString& folder)
{
    folder_ = folder;
    files_ = plat::fs::listFiles(folder, QStringLiteral("*.jpg")).names;  // shows what could be listed
    selected_ = -1;
    return count();
}

void PictureList::show(int index, QLabel* box)
{
    if (index < 0 || index >= files_.size()) return;
    selected_ = index;
    QPixmap pm;
    if (pm.load(plat::toHost(folder_ + QStringLiteral("\\") + files_[index]))) {
        box->setPixmap(pm);
        box->resize(pm.size());
    } else {
        box->setPixmap(QPixmap());
    }
}

void PictureList::step(int direction, QLabel* box)
{
    if (files_.isEmpty()) return;
    const int n = count();
    // With no selection, +1 starts at index 0 and -1 at the last.
    const int from = selected_ < 0 ? (direction > 0 ? -1 : 0) : selected_;
    // With 3 files, 0 and -1 give (-1%3+3)%3 = 2.
    show(((from + direction) % n + n) % n, box);
}

}  // namespace common
