#include "platform/msgbox.h"

#include "platform/standin.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace plat {
namespace {

// A short message makes a narrow box whose title bar cuts the platform's
// name: keep the box wide enough for the whole title and the frame's buttons.
void widenForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont bold = box.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 140;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// A box whose window is still being loaded (not shown yet, not placed):
// centred on that window's place it would stand in the screen's top-left
// corner. It goes where the window will be instead: over the window when it
// has a place of its own, else in the middle of the window's screen, where
// a window that is not placed opens.
class PlacedMessageBox final : public QMessageBox {
public:
    PlacedMessageBox(const QString& text, StandardButtons buttons, QWidget* owner)
        : QMessageBox(QMessageBox::NoIcon, kAppTitle, text, buttons, owner)
    {
        widenForTitle(*this);
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);  // the box has its final size from here on
        QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (!owner || owner->isVisible()) return;
        const QScreen* s = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
        if (!s) return;
        const QRect area = s->availableGeometry();
        const QPoint centre = owner->testAttribute(Qt::WA_Moved) ? owner->geometry().center() : area.center();
        QRect placed(QPoint(), frameGeometry().size());
        placed.moveCenter(centre);
        placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() - placed.width())));
        placed.moveTop(std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() - placed.height())));
        move(placed.topLeft());
    }
};

class RealMessageBoxes final : public MessageBoxes {
public:
    void ok(QWidget* owner, const QString& text) override
    {
        PlacedMessageBox box(text, QMessageBox::Ok, owner);
        box.exec();
    }
    bool yesNo(QWidget* owner, const QString& text) override
    {
        PlacedMessageBox box(text, QMessageBox::Yes | QMessageBox::No, owner);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }
    bool okCancel(QWidget* owner, const QString& text) override
    {
        PlacedMessageBox box(text, QMessageBox::Ok | QMessageBox::Cancel, owner);
        box.setDefaultButton(QMessageBox::Ok);
        return box.exec() == QMessageBox::Ok;
    }
};

StandIn<MessageBoxes, RealMessageBoxes> messageBoxStandIn;

}  // namespace

MessageBoxes& messageBoxes() { return messageBoxStandIn.get(); }

void setMessageBoxes(MessageBoxes* boxes) { messageBoxStandIn.install(boxes); }

}  // namespace plat

void msgOk(const QString& text, QWidget* owner) { plat::messageBoxes().ok(owner, text); }
bool msgYesNo(const QString& text, QWidget* owner) { return plat::messageBoxes().yesNo(owner, text); }
bool msgOkCancel(const QString& text, QWidget* owner) { return plat::messageBoxes().okCancel(owner, text); }
