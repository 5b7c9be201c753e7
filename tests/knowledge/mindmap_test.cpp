// The mind-map menus: load, branches, point buttons, the return rule and the
// network menu's server stops, driven through the real widgets of all five
// menus by their tables.
#include "common/handover.h"
#include "common/navigation.h"
#include "common/processes.h"
#include "forms/controls.h"
#include "forms/runtime.h"
#include "forms/twips.h"
#include "knowledge/mindmap.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform_fixture.h"
#include "scripted_msgbox.h"
#include "test_hooks.h"
#include "windows/registry.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <functional>

using knowledge::MenuSpec;
using knowledge::MindMapMenu;
using testing_support::gbk;

namespace {

const QString kExercise = QString::fromUtf8(knowledge::kExerciseWindow);

// Stands in for the exercise window: records what its Load found.
struct ExerciseSeen {
    int loads = 0;
    QByteArray request;
    std::function<void()> duringLoad;  // runs while the Load waits
};
ExerciseSeen& seen()
{
    static ExerciseSeen s;
    return s;
}

class ExerciseStub : public forms::Form {
public:
    ExerciseStub() : forms::Form(forms::WindowSpec{knowledge::kExerciseWindow, "stub"}) {}
    void onLoad() override
    {
        ++seen().loads;
        QFile f(plat::toHost(plat::appPath(common::kKnowledgeRequest)));
        if (f.open(QIODevice::ReadOnly)) seen().request = f.readAll();
        if (seen().duringLoad) seen().duringLoad();
    }
};

QString u(const char* s) { return QString::fromUtf8(s); }

class MindMapTest : public testing_support::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        hooks_.screenDpi(96);
        forms::registerForm(kExercise, [] { return new ExerciseStub; });
        seen() = {};
        setLaunchMode("more");
        writeBytes(QStringLiteral("素材/bk/studentnumber.txt"), gbk(QStringLiteral("2024001张三\r\n2024001\r\n张三\r\n")));
        // The request file goes into the question bank folder.
        ASSERT_TRUE(QDir().mkpath(hostPath(QStringLiteral("素材/bk/题库"))));
    }
    void TearDown() override
    {
        windows::registerAll();  // the real exercise window again
        PlatformTest::TearDown();
    }
    void setLaunchMode(const QByteArray& raw)
    {
        writeBytes(QStringLiteral("素材/bk/one_or_more.txt"), raw.isEmpty() ? raw : raw + "\r\n");
    }
    // The main window shown and hidden behind the menu, as its opener leaves it.
    MindMapMenu* open(const MenuSpec& m)
    {
        forms::show(common::kMainWindowName);
        forms::hide(common::kMainWindowName);
        auto* menu = qobject_cast<MindMapMenu*>(forms::show(u(m.window.name)));
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    static QAbstractButton* button(MindMapMenu* menu, const char* name)
    {
        auto* b = menu->ctl<QAbstractButton>(u(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    static const knowledge::Branch* branchOf(const MenuSpec& m, const QString& name)
    {
        for (const knowledge::Branch& b : m.branches)
            for (const char* member : b.members)
                if (u(member) == name) return &b;
        return nullptr;
    }

    testing_support::TestHooks hooks_;
};

// ---- A second click while the first one waits ------------------------------

TEST_F(MindMapTest, ASecondPointClickedWhileTheExerciseLoadsDoesNothing)
{
    // Opening the network menu matters here because its exercise Load is the one that waits with
    // the event loop running, so a nested click can reach the menu while the first click is still
    // inside its handler.
    MindMapMenu* menu = open(knowledge::kNetworkMenu);
    ASSERT_NE(menu, nullptr);
    bool busyMeanwhile = false;
    // The exercise's Load waits (ipconfig, kill tools) with the event loop
    // running: the student clicks another point of the menu meanwhile.
    seen().duringLoad = [&] {
        busyMeanwhile = menu->isBusy();
        seen().duringLoad = nullptr;
        button(menu, "下载")->click();
    };
    button(menu, "上传")->click();
    EXPECT_TRUE(busyMeanwhile);
    // One load means the nested click on 下载 never reached the exercise window.
    EXPECT_EQ(seen().loads, 1);
    // A request is three CRLF-ended lines encoded in GBK: the menu kind, the point's name and the
    // extension, here network, 上传 and net.
    const QByteArray first = gbk(QStringLiteral("network\r\n上传\r\nnet\r\n"));
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/题库/知识点与课本实训.txt")), first);
    // The busy flag drops once the first click returns, so the guard only lasts while a click is
    // being handled.
    EXPECT_FALSE(menu->isBusy());

    // Once the first click is over, the menu answers again.
    EXPECT_TRUE(forms::unload(kExercise));
    button(menu, "下载")->click();
    // The file now holds only the second point: the earlier request is not kept alongside it.
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/题库/知识点与课本实训.txt")), gbk(QStringLiteral("network\r\n下载\r\nnet\r\n")));
}

// ---- Every point of every menu -------------------------------------------

struct PointCase {
    // Points into the menu tables, so every case shares the tables' lifetime and never copies
    // them.
    const MenuSpec* menu;
    const char* point;
};
// gtest calls PrintTo to name a failing parameter, here as window name and point, for example the
// Excel window followed by /模板新建.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.menu->window.name << "/" << c.point; }

// Flattens every menu's points list into one case per menu and point, so adding a point to a table
// adds a test case with no edit here.
std::vector<PointCase> allPoints()
{
    std::vector<PointCase> out;
    for (const MenuSpec* m : knowledge::allMenus())
        for (const char* p : m->points) out.push_back({m, p});
    return out;
}

class EveryPoint : public MindMapTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(EveryPoint, WritesItsNameAsRequestHidesMenuAndMainAndOpensTheExercise)
{
    const MenuSpec& m = *GetParam().menu;
    const QString point = u(GetParam().point);
    MindMapMenu* menu = open(m);
    ASSERT_NE(menu, nullptr);
    QAbstractButton* b = button(menu, GetParam().point);
    ASSERT_NE(b, nullptr);
    // Points inside a branch start hidden, and clicking a hidden button would show nothing useful,
    // so the point's own expander, found through branchOf, is clicked first.
    if (!b->isVisible()) {
        const knowledge::Branch* br = branchOf(m, point);
        ASSERT_NE(br, nullptr) << "a hidden point belongs to a branch";
        button(menu, br->expander)->click();
    }
    ASSERT_TRUE(b->isVisible()) << "the student can reach the point";
    b->click();

    // For a Word point the expected text is "word\r\n<point>\r\ndocx\r\n"; kind and extension come
    // straight from the menu's table.
    QString expected = u(m.kind) + "\r\n" + point + "\r\n" + u(m.extension) + "\r\n";
    // Only the one point named by pointWithLaunchMode gets a fourth line, the launch mode that
    // SetUp set to more.
    if (m.pointWithLaunchMode && point == u(m.pointWithLaunchMode)) expected += QStringLiteral("more\r\n");
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/题库/知识点与课本实训.txt")), gbk(expected));
    // The stub read the file during its own Load, so matching bytes prove the request was written
    // before the exercise was shown.
    EXPECT_EQ(seen().request, gbk(expected)) << "the exercise's Load finds the request";
    ASSERT_TRUE(forms::isLoaded(kExercise));
    EXPECT_TRUE(forms::loaded(kExercise)->isVisible());
    EXPECT_TRUE(forms::isLoaded(u(m.window.name))) << "the menu stays loaded";
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(forms::loaded(common::kMainWindowName)->isVisible());
    // ended_ comes from the platform fixture; opening an exercise must never end the program.
    EXPECT_FALSE(ended_);
}

// No name generator is given, so gtest numbers these cases and PrintTo supplies the readable
// menu/point text.
INSTANTIATE_TEST_SUITE_P(AllMenus, EveryPoint, ::testing::ValuesIn(allPoints()));

// ---- Load, design and branches, per menu ---------------------------------

class EveryMenu : public MindMapTest, public ::testing::WithParamInterface<const MenuSpec*> {};

TEST_P(EveryMenu, LoadSetsTitleSizeAndUserInfoCaption)
{
    const MenuSpec& m = *GetParam();
    MindMapMenu* menu = open(m);
    ASSERT_NE(menu, nullptr);
    // The caption joins the menu's mode title, fifteen spaces and the first line of
    // studentnumber.txt in brackets; the second and third lines of that file do not appear.
    EXPECT_EQ(menu->caption(), u(m.modeTitle) + QStringLiteral("               当前用户信息：【2024001张三】"));
    EXPECT_EQ(menu->state.学号, QStringLiteral("2024001张三"));
    EXPECT_EQ(menu->state.单体与否, QStringLiteral("more"));
    // The extension is not stored in the test table but derived from the kind, so it must agree
    // with common::extensionOf.
    EXPECT_EQ(menu->state.扩展名, common::extensionOf(u(m.kind)));
    EXPECT_EQ(forms::caption(menu->ctl(u(m.titleLabel))), u(m.titleLine1) + QStringLiteral("\n实训思维导图"));
    // With the screen fixed at 96 dpi in SetUp, one pixel is fifteen twips, so these outer sizes
    // compare exactly; only the windows menu is taller.
    EXPECT_EQ(menu->outerWidthTw(), 13620);
    EXPECT_EQ(menu->outerHeightTw(), u(m.kind) == QStringLiteral("windows") ? 10275 : 10110);
    // A dialog with a close box only and no taskbar entry.
    EXPECT_EQ(menu->windowType(), Qt::Tool);
    EXPECT_FALSE(menu->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    QAbstractButton* root = button(menu, m.kind);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->text().isEmpty()) << "the root button shows its icon, no caption";
    // The root's look rests on rootIcon for the menu's kind, so a kind without an icon fails here
    // rather than showing a blank button.
    EXPECT_FALSE(knowledge::rootIcon(u(m.kind), 81).isNull());
}

TEST_P(EveryMenu, EveryControlItsListsNameExists)
{
    const MenuSpec& m = *GetParam();
    MindMapMenu* menu = open(m);
    ASSERT_NE(menu, nullptr);
    // Every list in the table is checked by name, so a typo in a table entry shows up as the name
    // streamed into the failure.
    auto check = [&](const char* name) { EXPECT_NE(menu->ctl(u(name)), nullptr) << name; };
    for (const char* n : m.firstLevel) check(n);
    for (const char* n : m.points) check(n);
    for (const knowledge::Branch& b : m.branches) {
        check(b.expander);
        check(b.collapse);
        for (const char* n : b.members) check(n);
    }
}

TEST_P(EveryMenu, OpensWithFirstLevelShownAndBranchesClosedAndRootClickChangesNothing)
{
    const MenuSpec& m = *GetParam();
    MindMapMenu* menu = open(m);
    ASSERT_NE(menu, nullptr);
    // Collects the sorted names of every visible named descendant; unnamed widgets are skipped
    // because they cannot be matched across the two snapshots.
    auto visibleSet = [&] {
        QStringList v;
        for (QWidget* w : menu->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && w->isVisible()) v << w->objectName();
        v.sort();
        return v;
    };
    for (const char* n : m.firstLevel) EXPECT_TRUE(menu->ctl(u(n))->isVisible()) << n;
    for (const knowledge::Branch& b : m.branches) {
        EXPECT_TRUE(menu->ctl(u(b.expander))->isVisible()) << b.expander;
        EXPECT_FALSE(menu->ctl(u(b.collapse))->isVisible()) << b.collapse;
    }
    const QStringList before = visibleSet();
    button(menu, m.kind)->click();
    // The root button is decoration: clicking it must neither open nor close anything.
    EXPECT_EQ(visibleSet(), before);
}

TEST_P(EveryMenu, ExpanderShowsItsBranchWholeAndCollapseHidesItWholeLeavingTheOthers)
{
    const MenuSpec& m = *GetParam();
    MindMapMenu* menu = open(m);
    ASSERT_NE(menu, nullptr);
    // All branches are opened first so the collapse loop below can check that closing one leaves
    // the rest open.
    for (const knowledge::Branch& b : m.branches) button(menu, b.expander)->click();
    for (const knowledge::Branch& b : m.branches) {
        for (const char* n : b.members) EXPECT_TRUE(menu->ctl(u(n))->isVisible()) << n;
        // A second click on an expander must not toggle the branch shut again.
        button(menu, b.expander)->click();  // an open branch stays as it is
        for (const char* n : b.members) EXPECT_TRUE(menu->ctl(u(n))->isVisible()) << n;
    }
    // Branches are collapsed in table order, so only the later ones, still open, are checked for
    // being left alone.
    for (size_t i = 0; i < m.branches.size(); ++i) {
        const knowledge::Branch& b = m.branches[i];
        button(menu, b.collapse)->click();
        for (const char* n : b.members) EXPECT_FALSE(menu->ctl(u(n))->isVisible()) << n;
        EXPECT_TRUE(menu->ctl(u(b.expander))->isVisible()) << "the expander stays to open it again";
        for (size_t j = i + 1; j < m.branches.size(); ++j)
            for (const char* n : m.branches[j].members) EXPECT_TRUE(menu->ctl(u(n))->isVisible()) << n;
    }
}

// Names each instance after the menu kind (word, excel, ppt, network, windows), which only works
// while every kind is a plain identifier unique across menus.
INSTANTIATE_TEST_SUITE_P(AllMenus, EveryMenu, ::testing::ValuesIn(knowledge::allMenus()),
                         [](const auto& info) { return std::string(info.param->kind); });

TEST_F(MindMapTest, PptSlideBranchCollapseAlsoHidesTemplatePointAndStemUntilTheExpanderShowsThem)
{
    MindMapMenu* menu = open(knowledge::kPptMenu);
    ASSERT_NE(menu, nullptr);
    // Opening the content branch first lets the test show that collapsing the slide branch leaves
    // another open branch untouched.
    button(menu, "p内容要素p")->click();
    // 减2 is the slide branch's collapse button; it hides 模板新建 and its connecting line even though
    // both are visible when the menu opens.
    button(menu, "减2")->click();
    EXPECT_FALSE(menu->ctl(u("模板新建"))->isVisible());
    EXPECT_FALSE(menu->ctl(u("Line03"))->isVisible());
    EXPECT_TRUE(menu->ctl(u("动画效果"))->isVisible()) << "the content branch stays open";
    button(menu, "ppt")->click();
    EXPECT_FALSE(menu->ctl(u("模板新建"))->isVisible()) << "the root button does not bring it back";
    // Only the slide branch's expander brings the template point and Line03 back.
    button(menu, "p幻灯片p")->click();
    EXPECT_TRUE(menu->ctl(u("模板新建"))->isVisible());
    EXPECT_TRUE(menu->ctl(u("Line03"))->isVisible());
}

// ---- What a fresh menu shows ----------------------------------------------

// The buttons and lines visible when a menu opens, as its design lays them
// down (the hidden labels are no widgets).
struct StartCase {
    const MenuSpec* menu;
    // Object names of the buttons expected visible at open, compared as a sorted set, so order
    // here does not matter.
    std::vector<const char*> buttons;
    std::vector<const char*> lines;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.menu->window.name; }

template <class T>
QStringList visibleNames(const QWidget* window)
{
    QStringList v;
    // Only widgets of type T are listed, which keeps buttons and line controls in separate lists;
    // unnamed widgets of that type still count, so an extra one shows up as an empty name.
    for (const T* w : window->findChildren<const T*>())
        if (w->isVisible()) v << w->objectName();
    v.sort();
    return v;
}

class StartState : public MindMapTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartState, OnlyTheRootTheFirstLevelAndTheDecorationAreVisible)
{
    const StartCase& c = GetParam();
    MindMapMenu* menu = open(*c.menu);
    ASSERT_NE(menu, nullptr);
    auto names = [](const std::vector<const char*>& list) {
        QStringList v;
        for (const char* n : list) v << u(n);
        v.sort();
        return v;
    };
    // Exact equality means any extra visible button, not only a missing one, fails the case.
    EXPECT_EQ(visibleNames<QAbstractButton>(menu), names(c.buttons));
    EXPECT_EQ(visibleNames<forms::LineControl>(menu), names(c.lines));
}

// Each list is written by hand from the menu's design and not derived from the tables, so it also
// checks what the tables themselves claim about start state.
INSTANTIATE_TEST_SUITE_P(
    AllMenus, StartState,
    ::testing::Values(
        StartCase{&knowledge::kWordMenu,
                  {"word", "模板新建", "w文本w", "w页面w", "w图像w"},
                  {"Line1", "Line35", "Line32", "Line34", "Line31", "Line01", "Line22", "Line23"}},
        StartCase{&knowledge::kExcelMenu,
                  {"excel", "e工作簿e", "e工作表e", "e单元格e"},
                  {"Line05", "Line06", "Line07", "Line08", "Line1", "Line31", "Line32"}},
        StartCase{&knowledge::kPptMenu,
                  {"ppt", "p幻灯片p", "p内容要素p", "模板新建"},
                  {"Line01", "Line1", "Line31", "Line32", "Line03"}},
        StartCase{&knowledge::kNetworkMenu,
                  {"network", "iftpi", "iwebi", "imaili"},
                  {"Line01", "Line3", "Line4", "Line5", "Line1", "Line31", "Line32"}},
        StartCase{&knowledge::kWindowsMenu,
                  {"windows", "新建文件", "移动与查找", "压缩"},
                  {"Line1", "Line2", "Line3", "Line31", "Line32"}}));

// ---- Which expander reaches which point ------------------------------------

struct ReachCase {
    const MenuSpec* menu;
    const char* point;
    const char* expander;
    const char* collapse;
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.menu->window.name << "/" << c.point; }

class PointReach : public MindMapTest, public ::testing::WithParamInterface<ReachCase> {};

// The sequence is: other expanders leave the point as it was, its own expander shows it, other
// collapses leave it shown, and its own collapse hides it and itself.
TEST_P(PointReach, OnlyItsOwnExpanderShowsItAndItsOwnCollapseHidesIt)
{
    const ReachCase& c = GetParam();
    MindMapMenu* menu = open(*c.menu);
    ASSERT_NE(menu, nullptr);
    QWidget* point = menu->ctl(u(c.point));
    ASSERT_NE(point, nullptr);
    // Recorded rather than assumed hidden, because some points such as the PPT 模板新建 are visible at
    // open and belong to a branch all the same.
    const bool shownAtOpen = point->isVisible();
    for (const knowledge::Branch& b : c.menu->branches)
        if (u(b.expander) != u(c.expander)) button(menu, b.expander)->click();
    EXPECT_EQ(point->isVisible(), shownAtOpen) << "another branch leaves it alone";
    button(menu, c.expander)->click();
    EXPECT_TRUE(point->isVisible());
    for (const knowledge::Branch& b : c.menu->branches)
        if (u(b.collapse) != u(c.collapse)) button(menu, b.collapse)->click();
    EXPECT_TRUE(point->isVisible()) << "another collapse button leaves it alone";
    button(menu, c.collapse)->click();
    EXPECT_FALSE(point->isVisible());
    EXPECT_FALSE(menu->ctl(u(c.collapse))->isVisible()) << "the collapse button hides itself";
    button(menu, c.expander)->click();
    EXPECT_TRUE(point->isVisible());
    EXPECT_TRUE(menu->ctl(u(c.collapse))->isVisible()) << "and comes back with its branch";
}

// Samples cover each branch of the Word, Excel, PPT and network menus; the PPT 模板新建 case is the
// one already visible at open.
INSTANTIATE_TEST_SUITE_P(
    Samples, PointReach,
    ::testing::Values(ReachCase{&knowledge::kWordMenu, "样式复制", "w文本w", "减2"},
                      ReachCase{&knowledge::kWordMenu, "节", "w页面w", "减1"},
                      ReachCase{&knowledge::kWordMenu, "文本转换表格", "w图像w", "减3"},
                      ReachCase{&knowledge::kExcelMenu, "模板新建", "e工作簿e", "减1"},
                      ReachCase{&knowledge::kExcelMenu, "行列设置", "e工作表e", "减2"},
                      ReachCase{&knowledge::kExcelMenu, "函数vlookup", "e单元格e", "减3"},
                      ReachCase{&knowledge::kPptMenu, "母版", "p幻灯片p", "减2"},
                      ReachCase{&knowledge::kPptMenu, "模板新建", "p幻灯片p", "减2"},
                      ReachCase{&knowledge::kPptMenu, "动画效果", "p内容要素p", "减1"},
                      ReachCase{&knowledge::kNetworkMenu, "下载", "iftpi", "减2"},
                      ReachCase{&knowledge::kNetworkMenu, "下载附件", "iwebi", "减1"},
                      ReachCase{&knowledge::kNetworkMenu, "收发邮件", "imaili", "减4"}));

// ---- Two points in a row ------------------------------------------------------

struct RowCase {
    const MenuSpec* menu;
    // The point visible at open needs no expander click, as the windows case below shows with both
    // expanders null.
    const char* firstExpander;  // nullptr: the point is visible at open
    const char* first;
    const char* secondExpander;
    const char* second;
    const char* request;  // what the file holds after the second point
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.menu->window.name << "/" << c.second; }

class TwoPoints : public MindMapTest, public ::testing::WithParamInterface<RowCase> {};

// The menu stays loaded while the exercise runs, so showing it by name again returns to the same
// object with its branches as they were.
TEST_P(TwoPoints, TheSecondRequestReplacesTheFirstWhole)
{
    const RowCase& c = GetParam();
    MindMapMenu* menu = open(*c.menu);
    ASSERT_NE(menu, nullptr);
    if (c.firstExpander) button(menu, c.firstExpander)->click();
    button(menu, c.first)->click();
    EXPECT_TRUE(forms::unload(kExercise));  // back from the first exercise
    forms::show(u(c.menu->window.name));
    ASSERT_TRUE(menu->isVisible());
    if (c.secondExpander) button(menu, c.secondExpander)->click();
    button(menu, c.second)->click();
    // After 文本转换表格 and then 节 the Word file holds exactly "word\r\n节\r\ndocx\r\n": the second
    // write replaces the first whole instead of appending to it.
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/题库/知识点与课本实训.txt")), gbk(u(c.request)));
    // Two loads prove each click opened the exercise afresh after the unload.
    EXPECT_EQ(seen().loads, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoPoints,
    ::testing::Values(RowCase{&knowledge::kWordMenu, "w图像w", "文本转换表格", "w页面w", "节", "word\r\n节\r\ndocx\r\n"},
                      RowCase{&knowledge::kExcelMenu, "e工作簿e", "模板新建", "e单元格e", "图表",
                              "excel\r\n图表\r\nxlsx\r\n"},
                      RowCase{&knowledge::kNetworkMenu, "iwebi", "保存网页内容", "iftpi", "上传",
                              "network\r\n上传\r\nnet\r\n"},
                      RowCase{&knowledge::kWindowsMenu, nullptr, "移动与查找", nullptr, "压缩",
                              "windows\r\n压缩\r\nwin\r\n"}));

// ---- Excel 模板新建: the fourth line ----------------------------------------

struct FourthLineCase {
    QByteArray launchFile;  // raw line ("" for an empty file)
    // The text expected as the fourth line of the request.
    const char* written;
};

class ExcelTemplate : public MindMapTest, public ::testing::WithParamInterface<FourthLineCase> {};

TEST_P(ExcelTemplate, WritesTheLaunchModeAsFourthLine)
{
    // Must run before open, because the launch mode is taken when the menu loads.
    setLaunchMode(GetParam().launchFile);
    MindMapMenu* menu = open(knowledge::kExcelMenu);
    ASSERT_NE(menu, nullptr);
    button(menu, "e工作簿e")->click();
    button(menu, "模板新建")->click();
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/题库/知识点与课本实训.txt")),
              gbk(QStringLiteral("excel\r\n模板新建\r\nxlsx\r\n") + u(GetParam().written) + QStringLiteral("\r\n")));
}

// A file with text writes it unchanged; an empty file writes the literal 单体与否, the same way an
// empty identity file leaves 学号 in the caption.
INSTANTIATE_TEST_SUITE_P(Modes, ExcelTemplate,
                         ::testing::Values(FourthLineCase{"more", "more"}, FourthLineCase{"mission", "mission"},
                                           FourthLineCase{"", "单体与否"}));

// The Excel menu is left loaded while the PPT menu opens, so the last write alone decides the
// file: PPT's 模板新建 writes only three lines.
TEST_F(MindMapTest, OtherExcelPointsAndOtherMenusTemplatePointWriteThreeLines)
{
    MindMapMenu* menu = open(knowledge::kExcelMenu);
    ASSERT_NE(menu, nullptr);
    button(menu, "e工作簿e")->click();
    button(menu, "模板新建")->click();
    forms::show(u(knowledge::kPptMenu.window.name));
    // forms::loaded fetches the window shown on the line above, without loading it a second time.
    auto* ppt = qobject_cast<MindMapMenu*>(forms::loaded(u(knowledge::kPptMenu.window.name)));
    ASSERT_NE(ppt, nullptr);
    button(ppt, "模板新建")->click();
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/题库/知识点与课本实训.txt")), gbk(QStringLiteral("ppt\r\n模板新建\r\npptx\r\n")));
}

// ---- Identity and state ---------------------------------------------------

TEST_F(MindMapTest, IdentityWithoutLinesKeepsTheLabelsInitialCaption)
{
    // An empty identity file leaves the user part of the caption at 学号.
    writeBytes(QStringLiteral("素材/bk/studentnumber.txt"), QByteArray());
    MindMapMenu* menu = open(knowledge::kWordMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->caption(), QStringLiteral("知识点_Word思维导图               当前用户信息：【学号】"));
}

TEST_F(MindMapTest, ReturningFromAnExerciseShowsTheMenuAsLeftWithoutLoadingAgain)
{
    MindMapMenu* menu = open(knowledge::kWordMenu);
    ASSERT_NE(menu, nullptr);
    button(menu, "w文本w")->click();
    button(menu, "样式")->click();
    // The identity file is rewritten before returning, so an unchanged caption afterwards proves
    // the menu did not run its Load again.
    writeBytes(QStringLiteral("素材/bk/studentnumber.txt"), gbk(QStringLiteral("9999李四\r\n")));
    EXPECT_TRUE(forms::unload(kExercise));
    // Showing by name returns the very object opened earlier, with the text branch still open.
    forms::show(u("word知识点窗格"));
    EXPECT_EQ(forms::loaded(u("word知识点窗格")), menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->ctl(u("减2"))->isVisible()) << "the text branch is still open";
    EXPECT_TRUE(menu->caption().endsWith(QStringLiteral("【2024001张三】")));
}

TEST_F(MindMapTest, RequestThatCannotBeWrittenIsReportedAndOpensNothing)
{
    testing_support::ScriptedMessageBoxes boxes;
    MindMapMenu* menu = open(knowledge::kWindowsMenu);
    ASSERT_NE(menu, nullptr);
    // The folder is removed only after the menu opened, so the failure happens at the click and
    // not during Load.
    ASSERT_TRUE(QDir(hostPath(QStringLiteral("素材/bk/题库"))).removeRecursively());
    // The box text must match exactly: the display form of the request path, then the reason and a
    // prompt to contact the teacher.
    boxes.expectOk(QStringLiteral("无法写入“") + plat::displayPath(plat::appPath(QStringLiteral("\\素材\\bk\\题库\\知识点与课本实训.txt"))) +
                   QStringLiteral("”（所在的文件夹不存在），请联系老师。"));
    button(menu, "压缩")->click();
    EXPECT_FALSE(forms::isLoaded(kExercise));
    // On a failed write neither the exercise opens nor the menu hides.
    EXPECT_TRUE(menu->isVisible()) << "the student stays on the menu";
}

// ---- Return rule ------------------------------------------------------------

struct ReturnCase {
    // Raw contents of one_or_more.txt before setLaunchMode adds the CRLF.
    QByteArray launchFile;
    bool ends;
};
// Quotes mark the value so the empty and trailing-space cases read clearly in failure output.
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << "'" << c.launchFile.toStdString() << "'"; }

class ReturnRule : public MindMapTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnRule, MoreShowsTheMainWindowAnythingElseEndsTheProgram)
{
    // Scripted boxes with nothing expected check that closing the menu asks no question.
    testing_support::ScriptedMessageBoxes boxes;  // no prompt of any window
    setLaunchMode(GetParam().launchFile);
    MindMapMenu* menu = open(knowledge::kWordMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(forms::unload(menu));
    // Events are processed because the fixture sees the program end, or the main window shown,
    // only after the unload has run.
    processEvents();
    EXPECT_EQ(ended_, GetParam().ends);
    if (!GetParam().ends) {
        EXPECT_FALSE(forms::isLoaded(u("word知识点窗格")));
        ASSERT_TRUE(forms::isLoaded(common::kMainWindowName));
        EXPECT_TRUE(forms::loaded(common::kMainWindowName)->isVisible());
    }
}

// Only exact lowercase more returns to the main window; a capital letter, a trailing space or an
// empty file all end the program.
INSTANTIATE_TEST_SUITE_P(Modes, ReturnRule,
                         ::testing::Values(ReturnCase{"more", false}, ReturnCase{"mission", true},
                                           ReturnCase{"More", true}, ReturnCase{"more ", true},
                                           ReturnCase{"", true}));

TEST_F(MindMapTest, ClosedMenuOpensAgainInItsStartState)
{
    MindMapMenu* menu = open(knowledge::kNetworkMenu);
    ASSERT_NE(menu, nullptr);
    button(menu, "imaili")->click();
    EXPECT_TRUE(forms::unload(menu));
    processEvents();
    // A menu unloaded and opened again runs its Load anew, so the mail branch opened before
    // closing is shut again.
    menu = open(knowledge::kNetworkMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->ctl(u("收发邮件"))->isVisible());
}

// ---- Network menu: servers stopped on close ---------------------------------

struct StopCase {
    // Process names the hooked process list reports as running when the menu closes.
    QStringList running;
    QStringList toolsStarted;  // file names, in order
    QByteArray launchFile;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.running.join(',').toStdString(); }

class NetworkStops : public MindMapTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(NetworkStops, StartsTheKillToolOfEachRunningServerHiddenBeforeReturning)
{
    const StopCase& c = GetParam();
    setLaunchMode(c.launchFile);
    const QStringList running = c.running;
    // The list is captured by value, since the hook may outlive this stack frame.
    hooks_.processes([running] { return running; });
    QStringList started;
    // Each kill tool must start hidden from the network server folder; only the file name is kept,
    // and a fixed process id stands in for the started tool.
    hooks_.starts([&started](const QString& host, const QStringList&, plat::WindowStyle style) {
        EXPECT_EQ(style, plat::WindowStyle::Hidden);
        EXPECT_TRUE(host.contains(QStringLiteral("素材/bk/模拟测试/题库/入门/network/sever/"))) << host.toStdString();
        started << host.section('/', -1);
        return qint64(4242);
    });
    MindMapMenu* menu = open(knowledge::kNetworkMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(forms::unload(menu));
    processEvents();
    EXPECT_EQ(started, c.toolsStarted);
    EXPECT_EQ(ended_, c.launchFile != "more");
}

// The tool order is the same whichever order the servers are listed in, the mail server and
// Foxmail start no tool, and servers are stopped under mission too before the program ends.
INSTANTIATE_TEST_SUITE_P(
    Servers, NetworkStops,
    ::testing::Values(StopCase{{}, {}, "more"},
                      StopCase{{"MyWebServer.exe"}, {"kill_app.exe"}, "more"},
                      StopCase{{"FTPServer.exe", "MyWebServer.exe"}, {"kill_app.exe", "f-kill_app.exe"}, "more"},
                      StopCase{{"CMailServer.exe", "Foxmail.exe"}, {}, "more"},
                      StopCase{{"MyWebServer.exe", "FTPServer.exe"}, {"kill_app.exe", "f-kill_app.exe"}, "mission"}));

// The Word menu starts no kill tool on close even while a web server is reported running.
TEST_F(MindMapTest, OtherMenusStopNoServers)
{
    hooks_.processes([] { return QStringList{QStringLiteral("MyWebServer.exe")}; });
    int starts = 0;
    hooks_.starts([&starts](const QString&, const QStringList&, plat::WindowStyle) {
        ++starts;
        return qint64(4242);
    });
    MindMapMenu* menu = open(knowledge::kWordMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(forms::unload(menu));
    EXPECT_EQ(starts, 0);
}

}  // namespace
