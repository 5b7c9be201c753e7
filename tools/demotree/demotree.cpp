/*
 * Lays out the demo materials tree by mirroring the demo source folder into the program folder and
 * then running code generators under its "素材" folder. build walks every entry of the source tree,
 * creates its folders, turns text files (picked by extension through isTextFile) from UTF-8 into
 * code page 936 with CR LF line ends, and copies all other files byte for byte. Only after the
 * whole copy do the generators in kGenerators run, in table order, each given the materials path.
 * The first failure stops the build and is returned with what failed.
 */
#include "demotree/demotree.h"

#include "demotree/gen_advanced.h"
#include "demotree/gen_exam.h"
#include "demotree/gen_mock.h"
#include "demotree/gen_office.h"
#include "demotree/gen_pictures.h"
#include "demotree/gen_shared.h"
#include "demotree/gen_practice.h"
#include "demotree/gen_standins.h"
#include "demotree/gen_tasks.h"
#include "platform/textfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace demotree {
namespace {

// The files no text source can hold, made by code; each generator gets the
// host path of the "素材" folder being built and says why it failed.
struct Generator {
    // Label put in front of the generator's own error text when it fails.
    const char* name;
    // Receives the host path "<program folder>/素材" and returns a failure that says why it could
    // not write.
    plat::Result<> (*make)(const QString& materialsFolder);
};
// The entries run one after another, in this order, after the source copy. The final exam reads
// theory-bank files under 素材/bk/题库, so those files must already exist when it runs.
const Generator kGenerators[] = {
    {"exercise documents", office::generateExerciseDocuments},
    {"exercise pictures", pictures::generateExercisePictures},
    {"practice questions", generatePracticeQuestions},
    {"standins", generateStandIns},
    {"task projects", generateTaskProjects},
    {"mock banks", generateMockBanks},
    {"final exam", generateExam},
    {"advanced exercises", generateAdvancedExercises},
};

}  // namespace

// The path is fixed when compiling, from the CORVANTH_DEMO_DATA definition.
QString sourceFolder() { return QStringLiteral(CORVANTH_DEMO_DATA); }

bool isTextFile(const QString& fileName)
{
    // The suffix is lowered before the lookup, so "a.TXT" counts as text. A name without a dot has
    // an empty suffix and is copied as a binary file.
    static const QStringList ext = {QStringLiteral("txt"), QStringLiteral("ini"), QStringLiteral("win"),
                                    QStringLiteral("net"), QStringLiteral("xml"), QStringLiteral("htm"),
                                    QStringLiteral("html"), QStringLiteral("csv")};
    return ext.contains(QFileInfo(fileName).suffix().toLower());
}

plat::Result<> build(const QString& programFolder)
{
    const QDir src(sourceFolder());
    // The source folder is checked before anything is created, so a missing source leaves the
    // program folder untouched.
    if (!src.exists()) return plat::failure(QStringLiteral("demo sources not found: ") + sourceFolder());
    const QString root = QDir(programFolder).absolutePath();
    if (plat::Result<> made = gen::makeFolder(root); !made) return made;

    // Hidden entries are listed too, so dot files such as ".keep" are reached, and directory
    // entries are created even when they are empty.
    QDirIterator it(src.absolutePath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString rel = src.relativeFilePath(fi.absoluteFilePath());
        const QString target = root + '/' + rel;
        if (fi.isDir()) {
            if (plat::Result<> made = gen::makeFolder(target); !made) return made;
            continue;
        }
        // A ".keep" file is never written; its folder already exists through its own directory
        // entry.
        if (fi.fileName() == QStringLiteral(".keep")) continue;
        // The parent is created here because the iterator need not list a directory before the
        // files inside it.
        if (plat::Result<> made = gen::makeFolder(QFileInfo(target).absolutePath()); !made) return made;
        if (isTextFile(fi.fileName())) {
            QFile in(fi.absoluteFilePath());
            if (!in.open(QIODevice::ReadOnly)) return plat::failure(QStringLiteral("cannot read ") + rel);
            // The file is read as UTF-8 whatever its line ends are.
            QString text = QString::fromUtf8(in.readAll());
            // First every CR LF becomes LF, then every LF becomes CR LF, so mixed files end up
            // uniform. Without the first step, an existing "\r\n" would turn into "\r\r\n".
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            text.replace('\n', QStringLiteral("\r\n"));
            // The conversion fails when a character has no code page 936 form; the error names the
            // relative path.
            const auto bytes = plat::encode936(text);
            if (!bytes) return plat::failure(QStringLiteral("not code page 936: ") + rel);
            if (!plat::writeWholeFileAtomic(target, *bytes)) return plat::failure(QStringLiteral("cannot write ") + target);
        } else {
            // QFile::copy does not overwrite an existing file, so the old target is removed first.
            QFile::remove(target);
            if (!QFile::copy(fi.absoluteFilePath(), target)) return plat::failure(QStringLiteral("cannot copy ") + rel);
            // Owner write permission is added so that a copy of a read-only source can still be
            // removed or overwritten by the next build.
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        }
    }
    const QString materials = root + QStringLiteral("/素材");
    // Any generator error is prefixed with the generator's name, for example "mock banks: ...".
    for (const Generator& g : kGenerators)
        if (const plat::Result<> made = g.make(materials); !made)
            return plat::failure(QString::fromUtf8(g.name) + QStringLiteral(": ") + made.error());
    return plat::Ok;
}

}  // namespace demotree
