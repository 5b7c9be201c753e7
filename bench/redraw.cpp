// Redraw cost of the owner-drawn button against a plain QPushButton of the
// same size in the same state. One row per look: every shape (rectangle, the
// three slanted shapes, the three elliptic and the two picture shapes) in
// every style (0 to 7) and every state of the gallery (normal, hover,
// pressed, disabled, focused, with a picture, checked), then the gradients,
// the picture sizes and the embossed caption styles, each enabled and
// disabled. The QPushButton side takes the same state where it has one
// (hovered, pressed, disabled, default, with an icon, checked).
//
// Each row is timed in interleaved runs: a run paints the QPushButton and
// redraws the row's button as often each (a redraw composes the whole face,
// as after a change of state, and paints it), the side that goes first
// alternating from run to run, and gives one paired ratio. Printed per row:
// min / median / max of the ratios, and whether the median meets the aim (at
// most 2). Also counts the redraws and CPU time while the cursor rests on a
// button (aim: none).
//
//   corvanth-bench-redraw [count per side and run, default 500] [runs, default 5] [rows whose name holds this]
#include "widgets/qzbuttons.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using widgets::ButtonPicture;
using widgets::qzButtons_H;

namespace {

constexpr double kAim = 2.0;

const char* const kShapeNames[] = {"rectangle", "slant-left", "slant-right", "parallelogram", "ellipse",
                                   "ellipse-ring", "ellipse-frame", "picture-outline", "picture-gradient"};
enum State { Normal, Hover, Pressed, Disabled, Focused, WithPicture, Checked };
const char* const kStateNames[] = {"normal", "hover", "pressed", "disabled", "focused", "picture", "checked"};

double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

template <typename F>
double timed(int count, F&& f)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < count; ++i) f(i);
    return double(t.nsecsElapsed()) / 1e6;
}

// A small bitmap on a white key: a blue disc.
ButtonPicture smallPicture()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 200));
    p.drawEllipse(2, 2, 28, 28);
    return {img, false};
}

// The outline picture of the picture shapes: a rounded badge on magenta.
ButtonPicture shapePicture()
{
    QImage img(120, 56, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 190, 110));
    p.drawRoundedRect(QRectF(2, 2, 116, 52), 18, 18);
    return {img, false};
}

void sendHover(QWidget* b)
{
    const QPointF c(b->width() / 2.0, b->height() / 2.0);
    QEnterEvent enter(c, b->mapToGlobal(c), b->mapToGlobal(c));
    QApplication::sendEvent(b, &enter);
}

void sendPress(QWidget* b)
{
    sendHover(b);
    const QPointF c(b->width() / 2.0, b->height() / 2.0);
    QMouseEvent down(QEvent::MouseButtonPress, c, b->mapToGlobal(c), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &down);
}

struct Row {
    QString name;
    QSize size;
    State state = Normal;
    std::function<void(qzButtons_H*)> setup;  // before the state is taken
    // Each redraw with a caption never drawn before (both sides), so that
    // nothing drawn earlier is of use: the first redraw of a look.
    bool newCaption = false;
};

std::vector<Row> rows()
{
    std::vector<Row> out;
    for (int shape = 0; shape <= 8; ++shape) {
        const QSize size(shape >= 1 && shape <= 3 ? 170 : 120, shape >= 7 ? 56 : 40);
        for (int style = 0; style < 8; ++style)
            for (int s = Normal; s <= Checked; ++s)
                out.push_back({QString("%1, style %2, %3").arg(kShapeNames[shape]).arg(style).arg(kStateNames[s]), size,
                               State(s), [shape, style, s](qzButtons_H* b) {
                                   b->setButtonStyle(style);
                                   if (shape >= 7 || s == WithPicture) {
                                       b->setPicture(shape >= 7 ? shapePicture() : smallPicture());
                                       b->setPictureAlign(1);
                                   }
                                   b->setButtonShape(shape);
                                   if (s == Checked) b->setMode(1);
                               }});
    }
    for (int mode = 1; mode <= 4; ++mode)
        for (State s : {Normal, Disabled})
            out.push_back({QString("gradient %1, style 7, %2").arg(mode).arg(kStateNames[s]), QSize(120, 40), s,
                           [mode](qzButtons_H* b) {
                               b->setButtonStyle(7);
                               b->setGradientColor(0x00C08040);
                               b->setGradientMode(mode);
                           }});
    struct Pic {
        int size;
        const char* name;
    };
    for (const Pic pic : {Pic{0, "16 px"}, Pic{2, "32 px"}, Pic{3, "fill"}, Pic{4, "fit"}})
        for (State s : {Normal, Disabled})
            out.push_back({QString("picture %1, style 1, %2").arg(pic.name).arg(kStateNames[s]), QSize(120, 40), s,
                           [pic](qzButtons_H* b) {
                               b->setButtonStyle(1);
                               b->setPicture(smallPicture());
                               b->setPictureAlign(1);
                               b->setPictureSize(pic.size);
                           }});
    for (int captionStyle : {1, 2})
        for (State s : {Normal, Disabled})
            out.push_back({QString("caption style %1, style 0, %2").arg(captionStyle).arg(kStateNames[s]), QSize(120, 40), s,
                           [captionStyle](qzButtons_H* b) { b->setCaptionStyle(captionStyle); }});
    for (State s : {Normal, Disabled})
        out.push_back({QString("new caption each time, style 0, %1").arg(kStateNames[s]), QSize(120, 40), s,
                       [](qzButtons_H*) {}, true});
    return out;
}

// The QPushButton in the row's state, as near as it has one.
void takeState(QPushButton* p, State s, const QIcon& icon)
{
    switch (s) {
    case Hover:
        p->setAttribute(Qt::WA_Hover);
        p->setAttribute(Qt::WA_UnderMouse);
        break;
    case Pressed: p->setDown(true); break;
    case Disabled: p->setEnabled(false); break;
    case Focused: p->setDefault(true); break;
    case WithPicture: p->setIcon(icon); break;
    case Checked:
        p->setCheckable(true);
        p->setChecked(true);
        break;
    default: break;
    }
}

void takeState(qzButtons_H* b, State s)
{
    switch (s) {
    case Hover: sendHover(b); break;
    case Pressed: sendPress(b); break;
    case Disabled: b->setEnabled(widgets::kFalse); break;
    case Focused: b->setDisplayAsDefault(true); break;
    case Checked: b->setValue(widgets::kTrue); break;
    default: break;
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    const int runs = argc > 2 ? std::max(5, std::atoi(argv[2])) : 5;
    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const QString caption = QStringLiteral("按钮 OK");
    const QIcon icon(QPixmap::fromImage(smallPicture().image));

    QWidget host;
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.resize(400, 200);
    host.show();
    QApplication::processEvents();

    std::printf("%d paints or redraws per side and run, %d interleaved runs per row; aim: median ratio at most %.1f\n",
                count, runs, kAim);
    std::printf("%-44s %7s %7s %7s  %s\n", "row (shape, style, state)", "min", "median", "max", "aim <= 2");
    int missed = 0, measured = 0;
    double worst = 0;
    QString worstRow;
    for (const Row& row : rows()) {
        if (!row.name.contains(only)) continue;
        ++measured;
        QImage target(row.size, QImage::Format_ARGB32_Premultiplied);
        auto* plain = new QPushButton(caption, &host);
        plain->setGeometry(QRect(QPoint(10, 10), row.size));
        takeState(plain, row.state, icon);
        plain->show();
        auto* b = new qzButtons_H(&host);
        b->DelayDrawing(true);
        b->setGeometry(QRect(QPoint(10, 80), row.size));
        b->setCaption(caption);
        row.setup(b);
        b->DelayDrawing(false);
        b->show();
        takeState(b, row.state);
        QApplication::processEvents();
        plain->render(&target);  // warm up fonts and style
        b->render(&target);
        int serial = 0;  // captions never drawn before, the same on both sides
        auto plainSide = [&] {
            return timed(count, [&](int i) {
                if (row.newCaption) plain->setText(QStringLiteral("按钮 %1").arg(serial + i));
                plain->render(&target);
            });
        };
        auto buttonSide = [&] {
            return timed(count, [&](int i) {
                if (row.newCaption)
                    b->setCaption(QStringLiteral("按钮 %1").arg(serial + i));  // the one redraw
                else
                    b->Refresh();  // the one redraw
                b->render(&target);
            });
        };
        std::vector<double> ratios;
        for (int run = 0; run < runs; ++run) {
            double plainMs, buttonMs;
            if (run % 2 == 0) {
                plainMs = plainSide();
                buttonMs = buttonSide();
            } else {
                buttonMs = buttonSide();
                plainMs = plainSide();
            }
            ratios.push_back(buttonMs / plainMs);
            serial += count;
        }
        const double med = median(ratios);
        const bool met = med <= kAim;
        if (!met) ++missed;
        if (med > worst) {
            worst = med;
            worstRow = row.name;
        }
        std::printf("%-44s %7.2f %7.2f %7.2f  %s\n", qPrintable(row.name), *std::min_element(ratios.begin(), ratios.end()),
                    med, *std::max_element(ratios.begin(), ratios.end()), met ? "met" : "NOT met");
        std::fflush(stdout);
        delete b;
        delete plain;
    }
    std::printf("slowest: %s, median %.2f\n", qPrintable(worstRow), worst);
    std::printf("aim (median at most %.1f x QPushButton) %s\n", kAim,
                missed == 0 ? qPrintable(QString("met by all %1 rows").arg(measured))
                            : qPrintable(QString("missed by %1 of %2 rows").arg(missed).arg(measured)));

    // Cursor resting on a hovered button for one second.
    auto* b = new qzButtons_H(&host);
    b->setGeometry(10, 60, 120, 40);
    b->show();
    QApplication::processEvents();
    sendHover(b);
    QApplication::processEvents();
    const int redraws = b->redrawCount();
    const double cpu0 = cpuSeconds();
    QEventLoop idle;
    QTimer::singleShot(1000, &idle, &QEventLoop::quit);
    idle.exec();
    std::printf("resting on a hovered button for 1 s: %d redraws, %.1f ms CPU\n", b->redrawCount() - redraws,
                (cpuSeconds() - cpu0) * 1000.0);
    return missed == 0 ? 0 : 1;
}
