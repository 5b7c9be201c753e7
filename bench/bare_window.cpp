// A bare Qt Widgets window, the yardstick of the start-up benchmark: the
// texts the platform's main window shows at its start, in the same fonts and
// sizes (the two-line title, the five slogans, the five area buttons, the
// change button and the identity line of the demo tree's student), as plain
// labels and buttons, so that it starts the same font machinery and draws the
// same glyphs as the platform's first window does, and nothing else: no
// frames, lines, design tables or materials tree.
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

struct FirstPaint final : QObject {
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [] {
                std::printf("SHOWN\n");
                std::fflush(stdout);
                if (qEnvironmentVariableIsSet("CORVANTH_EXIT_WHEN_SHOWN")) QCoreApplication::quit();
            });
        }
        return false;
    }
};

QFont yahei(double points)
{
    QFont f(QStringLiteral("微软雅黑"));
    f.setPointSizeF(points);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"),
                               {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
    QApplication::setFont(yahei(9));
    QWidget w;
    w.setWindowTitle(QStringLiteral("Corvanth实训平台"));
    w.resize(831, 614);

    // The identity line and its change button (9 points).
    QPushButton change(QStringLiteral("更改"), &w);
    change.setGeometry(3, 3, 49, 20);
    QLabel number(QStringLiteral("【学号：2024010101】"), &w);
    number.move(56, 2);
    number.adjustSize();
    QLabel name(QStringLiteral("【姓名：张三】"), &w);
    name.move(number.x() + number.width() + 8, 2);
    name.adjustSize();

    // The title, two lines at 21.75 points.
    QLabel title(QStringLiteral("《Corvanth》实训平台\n（基础理论 + Windows + MS Office + 网络基础）"), &w);
    title.setFont(yahei(21.75));
    title.setAlignment(Qt::AlignCenter);
    title.setGeometry(46, 88, 747, 89);

    // The five area buttons (9 points) and the five slogans (12 points).
    const char* const buttons[] = {"知 识 点", "任 务\n项 目", "强 化\n训 练", "拓 展\n训 练", "模 拟\n测 试"};
    const char* const slogans[] = {
        "<<===========思维导图，分门别类，整理思绪，帮助记忆==============>>",
        "<<===========任务导向，学做一体，自主探索，提升能力==============>>",
        "<<===========随机抽取，反复操作，强化记忆，巩固知识==============>>",
        "<<===========综合运用，检视自身，贴近考证，争取成果==============>>",
        "<<===========模拟测试，考前准备，充分了解，马到成功==============>>",
    };
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(buttons[i]), &w);
        b->setGeometry(33, 192 + 72 * i, 70, 61);
        auto* l = new QLabel(QString::fromUtf8(slogans[i]), &w);
        l->setFont(yahei(12));
        l->setGeometry(136, 222 + 72 * i, 656, 25);
    }

    // Report "shown" once the first paint has been drawn and flushed, as the
    // platform does: the flush follows the paint event in the same pass, and
    // a zero timer set during the paint runs after both.
    FirstPaint watcher;
    w.installEventFilter(&watcher);
    w.show();
    return app.exec();
}
