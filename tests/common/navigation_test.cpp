// Requests to the next window: a request that cannot be written is told to
// the student with its cause, and nothing else is changed.
#include "common/handover.h"
#include "common/navigation.h"
#include "faults.h"
#include "platform/paths.h"
#include "platform_fixture.h"
#include "scripted_msgbox.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class RequestTest : public testing_support::PlatformTest {};

TEST_F(RequestTest, AWrittenRequestIsItsLinesInCodePage936)
{
    QDir().mkpath(hostPath(QStringLiteral("素材/bk/题库")));
    testing_support::ScriptedMessageBoxes boxes;
    EXPECT_TRUE(common::writeRequest(common::kVideoRequest, {QStringLiteral("题目一"), QStringLiteral("word")}));
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/题库/视频导向.txt")), testing_support::gbk(QStringLiteral("题目一\r\nword\r\n")));
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// The 题库 folder takes no new file: the student reads that there is no
// permission, with the file, instead of a hint about missing materials.
TEST_F(RequestTest, ARequestIntoAReadOnlyFolderSaysThereIsNoPermission)
{
    writeBytes(QStringLiteral("素材/bk/题库/视频导向.txt"), "earlier\r\nword\r\n");
    testing_support::Immutable pinned(hostPath(QStringLiteral("素材/bk/题库")));
    if (!pinned.ok()) GTEST_SKIP() << "no immutable folders here";
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk();
    EXPECT_FALSE(common::writeRequest(common::kVideoRequest, {QStringLiteral("题目二"), QStringLiteral("word")}));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0], QStringLiteral("无法写入“") + plat::displayPath(plat::appPath(common::kVideoRequest)) +
                                  QStringLiteral("”（没有权限），请联系老师。"));
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/题库/视频导向.txt")), QByteArray("earlier\r\nword\r\n"));
}

TEST_F(RequestTest, ARequestThatCannotBeWrittenGivesItsCauseToTheCaller)
{
    // No 题库 folder at all.
    const plat::Result<> written = common::writeRequestFile(common::kVideoRequest, {QStringLiteral("题目")});
    EXPECT_FALSE(written);
    EXPECT_EQ(written.error(), QStringLiteral("所在的文件夹不存在"));
}

}  // namespace
