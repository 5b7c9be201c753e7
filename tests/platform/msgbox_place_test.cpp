// Where a real message box appears: over its window, also when the window
// raises it during its Load, before it is shown and placed.
#include "platform/msgbox.h"
#include "unexpected_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Notes where the first message box stands once it is up.
class BoxPlaceWatch final : public QObject {
public:
    QRect seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                QPointer<QMessageBox> p(box);
                QTimer::singleShot(0, box, [this, p] {
                    if (p && seen.isNull()) seen = p->frameGeometry();
                });
            }
        return QObject::eventFilter(watched, event);
    }
};

TEST(RealMessageBoxPlace, OverTheWindowThatRaisedItEvenBeforeThatWindowIsShown)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    const struct {
        const char* what;
        QPoint placedAt;  // (-1, -1): the window has no place of its own yet
        QPoint centre;    // where the box's middle is expected
    } cases[] = {
        {"a window being loaded, not placed yet", QPoint(-1, -1), area.center()},
        {"a window being loaded at a place of its own", area.topLeft() + QPoint(40, 30),
         area.topLeft() + QPoint(40 + 150, 30 + 100)},
    };
    plat::setMessageBoxes(nullptr);  // the real boxes (the dialog watch answers them)
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget owner;
        owner.resize(300, 200);
        if (c.placedAt != QPoint(-1, -1)) owner.move(c.placedAt);
        BoxPlaceWatch watch;
        qApp->installEventFilter(&watch);
        EXPECT_NONFATAL_FAILURE(msgOk(QStringLiteral("题目未能完全准备好。"), &owner), "题目未能完全准备好。");
        qApp->removeEventFilter(&watch);
        ASSERT_FALSE(watch.seen.isNull());
        EXPECT_LE((watch.seen.center() - c.centre).manhattanLength(), 4)
            << watch.seen.x() << "," << watch.seen.y() << " " << watch.seen.width() << "x" << watch.seen.height();
    }
    plat::setMessageBoxes(&testing_support::unexpectedMessageBoxes());
}

}  // namespace
