// The mission FTP server's user file when it cannot be filled in or written:
// the student reads which file and why, the file the server has stays, and
// the server is not started.
#include "faults.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform_fixture.h"
#include "scripted_msgbox.h"
#include "tasks/messages.h"
#include "tasks/missionservers.h"
#include "test_hooks.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>
#include <sys/mount.h>
#include <gtest/gtest.h>

namespace {

const QString kFtp = QStringLiteral("素材/bk/soft/FtpSever for mission");
const QString kUsers = kFtp + QStringLiteral("/ftpusers.xml");
const QString kTemplate = kFtp + QStringLiteral("/BK/ftpusers_模板.xml");
// In code page 936, as the tree keeps it.
QByteArray templateText() { return testing_support::gbk(QStringLiteral("<users><user name=\"s\" home=\"主目录\"/></users>\r\n")); }

// A small volume mounted on a folder for the life of the object (the
// superuser only): what does not fit is refused as on a full disk.
class MissionSmallVolume {
public:
    MissionSmallVolume(const QString& host, const char* size)
        : host_(QFile::encodeName(host)),
          ok_(::mount("tmpfs", host_.constData(), "tmpfs", 0, (QByteArray("size=") + size).constData()) == 0)
    {
    }
    ~MissionSmallVolume()
    {
        if (ok_) ::umount2(host_.constData(), MNT_DETACH);
    }
    MissionSmallVolume(const MissionSmallVolume&) = delete;
    MissionSmallVolume& operator=(const MissionSmallVolume&) = delete;
    bool ok() const { return ok_; }

private:
    QByteArray host_;
    bool ok_ = false;
};

enum class FtpFault { KeyOutsideTheCodePage, ReadOnlyFolder, FullDisk, TemplateNotAFile };

struct FtpFaultCase {
    const char* name;
    FtpFault fault;
    // The message, stated in the student's words, given the user file and
    // the template as the desktop shows them.
    std::function<QString(const QString& users, const QString& templ)> message;
};
void PrintTo(const FtpFaultCase& c, std::ostream* os) { *os << c.name; }

const QString kNotStarted = QStringLiteral("\n服务器没有启动，请联系老师检查素材文件夹。");

class MissionFtpFault : public testing_support::PlatformTest, public ::testing::WithParamInterface<FtpFaultCase> {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        hooks_.starts([this](const QString& host, const QStringList&, plat::WindowStyle) {
            starts << QFileInfo(host).fileName();
            return qint64(999999);
        });
    }
    void TearDown() override
    {
        hooks_.reset();
        PlatformTest::TearDown();
    }
    testing_support::TestHooks hooks_;
    QStringList starts;
};

TEST_P(MissionFtpFault, KeepsTheUserFileAndSaysWhy)
{
    const FtpFaultCase& c = GetParam();
    QString key = QStringLiteral("2026001张三");
    std::optional<testing_support::Immutable> pinned;
    std::optional<MissionSmallVolume> small;
    QDir().mkpath(hostPath(kFtp + QStringLiteral("/BK")));
    switch (c.fault) {
    case FtpFault::KeyOutsideTheCodePage: key += QStringLiteral("\U0001F600"); break;
    case FtpFault::ReadOnlyFolder:
        writeBytes(kTemplate, templateText());
        writeBytes(kUsers, "<users of the last start/>");
        pinned.emplace(hostPath(kFtp));
        if (!pinned->ok()) GTEST_SKIP() << "no immutable folders here";
        break;
    case FtpFault::FullDisk:
        small.emplace(hostPath(kFtp), "8k");
        if (!small->ok()) GTEST_SKIP() << "no small volume here";
        QDir().mkpath(hostPath(kFtp + QStringLiteral("/BK")));
        break;
    case FtpFault::TemplateNotAFile: QDir().mkpath(hostPath(kTemplate)); break;
    }
    if (!pinned) {
        if (c.fault != FtpFault::TemplateNotAFile) writeBytes(kTemplate, templateText());
        writeBytes(kUsers, "<users of the last start/>");  // with the template: all the room there is
    }
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk();
    EXPECT_FALSE(tasks::uSetupMissionFtpServer(QStringLiteral("network"), key));
    ASSERT_EQ(boxes.shown.size(), 1);
    const QString users = plat::displayPath(plat::appPath(QStringLiteral("\\") + QString(kUsers).replace('/', '\\')));
    const QString templ = plat::displayPath(plat::appPath(QStringLiteral("\\") + QString(kTemplate).replace('/', '\\')));
    EXPECT_EQ(boxes.shown[0], c.message(users, templ));
    EXPECT_EQ(bytes(kUsers), QByteArray("<users of the last start/>"));
    EXPECT_TRUE(starts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissionFtpFault,
    ::testing::Values(
        // The home folder holds the key; the template is never written unfilled.
        FtpFaultCase{"key_outside_the_code_page", FtpFault::KeyOutsideTheCodePage,
                     [](const QString& users, const QString&) {
                         return QStringLiteral("FTP服务器的用户文件无法填写：") + users + QStringLiteral("\n主目录“") +
                                tasks::missionFtpHome(QStringLiteral("network"), QStringLiteral("2026001张三\U0001F600")) +
                                QStringLiteral("”中有 GBK 编码无法保存的字符。") + kNotStarted;
                     }},
        FtpFaultCase{"read_only_folder", FtpFault::ReadOnlyFolder,
                     [](const QString& users, const QString&) {
                         return QStringLiteral("FTP服务器的用户文件无法写入：") + users + QStringLiteral("（没有权限）") + kNotStarted;
                     }},
        FtpFaultCase{"full_disk", FtpFault::FullDisk,
                     [](const QString& users, const QString&) {
                         return QStringLiteral("FTP服务器的用户文件无法写入：") + users + QStringLiteral("（磁盘空间不足）") +
                                kNotStarted;
                     }},
        FtpFaultCase{"template_not_a_file", FtpFault::TemplateNotAFile,
                     [](const QString&, const QString& templ) {
                         return QStringLiteral("FTP服务器的用户模板无法读取：") + templ + QStringLiteral("（不是普通文件）") +
                                kNotStarted;
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// The template filled in with a home folder the code page can write.
TEST_F(MissionFtpFault, AKeyInTheCodePageFillsTheTemplate)
{
    writeBytes(kTemplate, templateText());
    EXPECT_TRUE(tasks::uSetupMissionFtpServer(QStringLiteral("network"), QStringLiteral("2026001张三")));
    const QString text = plat::decode936(bytes(kUsers));
    EXPECT_FALSE(text.contains(QStringLiteral("主目录")));
    EXPECT_TRUE(text.contains(tasks::missionFtpHome(QStringLiteral("network"), QStringLiteral("2026001张三"))));
    EXPECT_EQ(starts, QStringList{QStringLiteral("Ftpconsole.exe")});
}

}  // namespace
