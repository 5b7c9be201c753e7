/*
 * Draws schematic JPEG pictures for the demo exercises with `QPainter`. `draw` paints a white
 * canvas 480 px wide and, except for scenes, adds a header band with the caption. It then
 * dispatches on `Sketch` to one helper that lays out pages, sheets, slides, folder trees,
 * browsers, transfers or dialogs inside a margin area from `DemoPicture::labels`. `jpeg` encodes
 * the image and memoises the bytes by picture content. `generateExercisePictures` requires a
 * running `QGuiApplication` and writes sample pictures under `样图/<name>/` and extra pictures
 * directly into the bank folder.
 */
#include "demotree/gen_pictures.h"

#include "demotree/exercises.h"
#include "demotree/gen_shared.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace demotree::pictures {

namespace {

constexpr int kWidth = 480;
constexpr int kHeader = 40;

const QColor kInk(0x33, 0x33, 0x33);
const QColor kFrame(0x7F, 0x8C, 0x99);
const QColor kBand(0xDC, 0xE6, 0xF2);
const QColor kGreyBar(0xC8, 0xCC, 0xD2);
const QColor kAccent(0xE3, 0x6C, 0x0A);

// Family list in preference order; Qt uses the first one installed, so output can differ between
// machines with different CJK fonts.
QFont font(int pixels, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
                   QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Microsoft YaHei")});
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void text(QPainter& p, const QRect& r, const QString& s, int pixels, bool bold = false,
          int flags = Qt::AlignLeft | Qt::AlignVCenter)
{
    p.setFont(font(pixels, bold));
    p.setPen(kInk);
    p.drawText(r, flags, s);
}

// A window frame with a title bar; returns the client area.
QRect window(QPainter& p, const QRect& r, const QString& title)
{
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    const QRect bar(r.left(), r.top(), r.width(), 22);
    p.fillRect(bar.adjusted(1, 1, 0, 0), QColor(0xB9, 0xD1, 0xEA));
    text(p, bar.adjusted(8, 0, 0, 0), title, 12);
    return r.adjusted(1, 23, 0, 0);
}

// Draws up to `count` 6-px rounded bars `step` px apart, making the last one 3/5 width to look
// like a paragraph end. Bars that would pass the bottom of `r` are skipped. For example, height 40
// with step 12 fits tops at 0, 12 and 24.
void greyLines(QPainter& p, QRect r, int count, int step = 12)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGreyBar);
    for (int i = 0; i < count && r.top() + i * step + 6 <= r.bottom(); ++i) {
        const int w = (i == count - 1) ? r.width() * 3 / 5 : r.width();
        p.drawRoundedRect(QRect(r.left(), r.top() + i * step, w, 6), 2, 2);
    }
}

void arrow(QPainter& p, QPoint from, QPoint to)
{
    p.setPen(QPen(kAccent, 3));
    p.drawLine(from, to);
    // Built from `to` back towards `from`, so the two 10-px strokes rotated ±30° form the
    // arrowhead at `to`.
    const QLineF l(to, from);
    QLineF a = l, b = l;
    a.setLength(10);
    b.setLength(10);
    a.setAngle(l.angle() + 30);
    b.setAngle(l.angle() - 30);
    p.drawLine(a);
    p.drawLine(b);
}

// `labels[0]` is the page heading and `labels[1]` the column count. A missing or non-numeric count
// reads as 0 and is raised to 1. With 2 columns, the inner width is 280 - 48 = 232, so each column
// is (232 - 16) / 2 = 108 px wide.
void page(QPainter& p, const QRect& area, const QStringList& labels)
{
    const int w = 280;
    const QRect sheet(area.center().x() - w / 2, area.top(), w, area.height());
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    const QRect inner = sheet.adjusted(24, 14, -24, -12);
    text(p, QRect(inner.left(), inner.top(), inner.width(), 22), labels.value(0), 14, true, Qt::AlignCenter);
    greyLines(p, QRect(inner.left(), inner.top() + 34, inner.width(), 40), 3);
    const int columns = qMax(1, labels.value(1).toInt());
    const int gap = 16;
    const int colW = (inner.width() - gap * (columns - 1)) / columns;
    const QRect block(inner.left(), inner.top() + 80, inner.width(), inner.bottom() - inner.top() - 80);
    for (int c = 0; c < columns; ++c)
        greyLines(p, QRect(block.left() + c * (colW + gap), block.top(), colW, block.height()), block.height() / 12);
    if (columns > 1) {
        p.setPen(QPen(kAccent, 1, Qt::DashLine));
        for (int c = 1; c < columns; ++c) {
            // Places each dashed divider in the middle of the 16-px gap before column `c`.
            const int x = block.left() + c * (colW + gap) - gap / 2;
            p.drawLine(x, block.top(), x, block.bottom());
        }
    }
}

// Each label is a comma-separated row, and the grid is as wide as the longest row. Shorter rows
// get blank cells via `value(c)`. Row height is capped at 28 px, and the `qMax` guards the
// division when there are no labels (nothing is then drawn).
void sheet(QPainter& p, const QRect& area, const QStringList& labels)
{
    int cols = 1;
    for (const QString& row : labels) cols = qMax(cols, int(row.split(',').size()));
    const int rowH = qMin(28, area.height() / int(qMax<qsizetype>(1, labels.size())));
    const int colW = area.width() / cols;
    for (int r = 0; r < labels.size(); ++r) {
        const QStringList cells = labels[r].split(',');
        for (int c = 0; c < cols; ++c) {
            const QRect cell(area.left() + c * colW, area.top() + r * rowH, colW, rowH);
            p.setPen(QPen(kFrame, 1));
            p.setBrush(r == 0 ? QColor(0xE8, 0xEC, 0xF0) : QColor(Qt::white));
            p.drawRect(cell);
            text(p, cell.adjusted(4, 0, -4, 0), cells.value(c), 12, r == 0, Qt::AlignCenter);
        }
    }
}

void slide(QPainter& p, const QRect& area, const QStringList& labels)
{
    const int h = area.height();
    // Keeps the slide 4:3 using the full height unless that would exceed the area width.
    const int w = qMin(area.width(), h * 4 / 3);
    const QRect s(area.center().x() - w / 2, area.top(), w, h);
    p.setPen(QPen(kFrame, 1));
    p.setBrush(QColor(0xFA, 0xFB, 0xFD));
    p.drawRect(s);
    const QRect title(s.left() + 20, s.top() + 16, s.width() - 40, 40);
    text(p, title, labels.value(0), 22, true, Qt::AlignCenter);
    int y = title.bottom() + 18;
    for (qsizetype i = 1; i < labels.size(); ++i, y += 30)
        text(p, QRect(s.left() + 36, y, s.width() - 56, 24), QStringLiteral("• ") + labels[i], 14);
    arrow(p, QPoint(s.left() + 4, s.top() + 36), QPoint(s.left() + 40, s.top() + 36));
}

void folders(QPainter& p, const QRect& area, const QStringList& labels)
{
    const int rowH = qMin(30, area.height() / int(qMax<qsizetype>(1, labels.size())));
    for (int i = 0; i < labels.size(); ++i) {
        const QString entry = labels[i];
        // Counts all whitespace removed by `trimmed()`, leading and trailing. Indent depth
        // therefore equals the number of leading spaces only when entries have no trailing blanks.
        // Each level shifts the icon 26 px to the right.
        const int depth = int(entry.size() - entry.trimmed().size());
        const QString name = entry.trimmed();
        const QRect icon(area.left() + 10 + depth * 26, area.top() + i * rowH + 5, 20, rowH - 12);
        p.setPen(QPen(kFrame, 1));
        // A dot in the name marks a file, drawn as a narrow white page; other names are drawn as
        // yellow folders.
        if (name.contains('.')) {
            p.setBrush(Qt::white);
            p.drawRect(icon.adjusted(3, 0, -3, 0));
        } else {
            p.setBrush(QColor(0xF6, 0xD3, 0x65));
            p.drawRect(icon);
        }
        if (depth > 0) {
            p.setPen(QPen(kGreyBar, 1));
            p.drawLine(icon.left() - 14, icon.center().y(), icon.left() - 3, icon.center().y());
        }
        text(p, QRect(icon.right() + 8, icon.top() - 4, area.width(), icon.height() + 8), name, 14);
    }
}

// `labels[0]` is the address, `labels[1]` the page heading, and an optional `labels[2]` the file
// name shown in a save dialog placed in the bottom-right corner over the page.
void browser(QPainter& p, const QRect& area, const QStringList& labels)
{
    const QRect client = window(p, area, QStringLiteral("浏览器"));
    const QRect address(client.left() + 8, client.top() + 6, client.width() - 16, 22);
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::white);
    p.drawRect(address);
    text(p, address.adjusted(6, 0, 0, 0), labels.value(0), 12);
    const QRect body = client.adjusted(16, 40, -16, -10);
    text(p, QRect(body.left(), body.top(), body.width(), 28), labels.value(1), 18, true);
    greyLines(p, QRect(body.left(), body.top() + 40, body.width(), body.height() - 40), 8, 14);
    if (!labels.value(2).isEmpty()) {
        const QRect dlg(area.right() - 300, area.bottom() - 110, 290, 100);
        const QRect in = window(p, dlg, QStringLiteral("另存为"));
        text(p, QRect(in.left() + 8, in.top() + 8, in.width() - 16, 24), QStringLiteral("文件名：") + labels[2], 12);
        text(p, QRect(in.left() + 8, in.top() + 40, in.width() - 16, 24), QStringLiteral("保存类型：网页，全部"), 12);
    }
}

void listPane(QPainter& p, const QRect& r, const QString& title, const QStringList& files)
{
    const QRect client = window(p, r, title);
    int y = client.top() + 8;
    for (const QString& f : files) {
        // Skips empty names, which appear when a list string is empty, since splitting it yields
        // one empty item.
        if (f.isEmpty()) continue;
        const QRect icon(client.left() + 10, y + 3, 16, 18);
        p.setPen(QPen(kFrame, 1));
        p.setBrush(f.contains('.') ? QColor(Qt::white) : QColor(0xF6, 0xD3, 0x65));
        p.drawRect(icon);
        text(p, QRect(icon.right() + 8, y, client.width() - 40, 24), f, 13);
        y += 28;
    }
}

// `labels[0]` and `labels[1]` are the pane titles, and `labels[2]` and `labels[3]` their
// `'|'`-separated file lists. The 60-px gap between the panes holds the arrow and its caption.
void transfer(QPainter& p, const QRect& area, const QStringList& labels)
{
    const int paneW = (area.width() - 60) / 2;
    const QRect left(area.left(), area.top(), paneW, area.height());
    const QRect right(area.right() - paneW, area.top(), paneW, area.height());
    listPane(p, left, labels.value(0), labels.value(2).split('|'));
    listPane(p, right, labels.value(1), labels.value(3).split('|'));
    const int y = area.center().y();
    arrow(p, QPoint(left.right() + 8, y), QPoint(right.left() - 8, y));
    text(p, QRect(left.right(), y - 30, 60, 20), QStringLiteral("下载"), 12, true, Qt::AlignCenter);
}

void dialog(QPainter& p, const QRect& area, const QStringList& labels)
{
    const QRect client = window(p, area, QString());
    int y = client.top() + 12;
    for (const QString& line : labels) {
        // Splits on the first full-width colon, keeping the colon with the field name. A line
        // without one is shown as a value with an empty field label.
        const qsizetype colon = line.indexOf(QStringLiteral("："));
        const QString field = colon < 0 ? QString() : line.left(colon + 1);
        const QString value = colon < 0 ? line : line.mid(colon + 1);
        text(p, QRect(client.left() + 12, y, 80, 26), field, 13);
        const QRect box(client.left() + 96, y, client.width() - 110, 26);
        p.setPen(QPen(kFrame, 1));
        p.setBrush(Qt::white);
        p.drawRect(box);
        text(p, box.adjusted(6, 0, -4, 0), value, 13);
        y += 36;
    }
}

void scene(QPainter& p, const QRect& area, const QStringList& labels)
{
    // Clipping is needed because the hill ellipses reach beyond the area's left and bottom edges.
    p.setClipRect(area);
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(0x8E, 0xC5, 0xEE));
    sky.setColorAt(1, QColor(0xE4, 0xF2, 0xFB));
    p.fillRect(area, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD5, 0x4F));
    p.drawEllipse(QPoint(area.right() - 60, area.top() + 40), 22, 22);
    p.setBrush(QColor(0x6D, 0xA8, 0x4C));
    p.drawEllipse(QRect(area.left() - 60, area.bottom() - 90, 300, 200));
    p.setBrush(QColor(0x4E, 0x8B, 0x3A));
    p.drawEllipse(QRect(area.left() + 180, area.bottom() - 70, 340, 200));
    const QRect house(area.center().x() - 50, area.bottom() - 120, 100, 80);
    p.setBrush(QColor(0xE8, 0xDC, 0xC8));
    p.drawRect(house);
    p.setBrush(QColor(0x5B, 0x7D, 0xA8));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) p.drawRect(house.left() + 12 + c * 30, house.top() + 12 + r * 32, 16, 18);
    const QRect tag(area.left() + 10, area.bottom() - 34, 120, 26);
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawRoundedRect(tag, 4, 4);
    text(p, tag, labels.value(0), 14, true, Qt::AlignCenter);
}

QImage draw(const DemoPicture& pic)
{
    // `RGB32` has no alpha channel, which JPEG cannot store anyway. The white fill gives every
    // sketch its background.
    QImage img(kWidth, pic.height, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (pic.sketch == Sketch::Scene) {
        // A photo stand-in fills the whole picture and has no headline.
        scene(p, img.rect(), pic.labels);
        return img;
    }
    p.fillRect(QRect(0, 0, kWidth, kHeader), kBand);
    text(p, QRect(12, 0, kWidth - 24, kHeader), pic.caption, 16, true);
    // 16-px side margins and 12-px gaps below the header and at the bottom. With a height of 300,
    // the area is 448 × 236 starting at y = 52.
    const QRect area(16, kHeader + 12, kWidth - 32, pic.height - kHeader - 24);
    switch (pic.sketch) {
    case Sketch::Page: page(p, area, pic.labels); break;
    case Sketch::Sheet: sheet(p, area, pic.labels); break;
    case Sketch::Slide: slide(p, area, pic.labels); break;
    case Sketch::Folders: folders(p, area, pic.labels); break;
    case Sketch::Browser: browser(p, area, pic.labels); break;
    case Sketch::Transfer: transfer(p, area, pic.labels); break;
    case Sketch::Dialog: dialog(p, area, pic.labels); break;
    case Sketch::Scene: break;
    }
    // The outer border is drawn last so that no sketch paints over it; the rectangle is shrunk by
    // 1 px so the right and bottom edges stay inside the image.
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    return img;
}

plat::Result<> save(const DemoPicture& pic, const QString& path)
{
    // `jpeg` returns empty bytes only when encoding failed, which is mapped to a failure here
    // instead of writing an empty file.
    const QByteArray bytes = jpeg(pic);
    if (bytes.isEmpty()) return plat::failure(QStringLiteral("cannot write JPEG (image format plugin missing?)"));
    return gen::writeBytes(path, bytes);
}

}  // namespace

QByteArray jpeg(const DemoPicture& picture)
{
    // Every demo tree holds the same pictures; tests build many trees.
    static QHash<QString, QByteArray> cache;
    // The key covers every input of `draw`. Labels are joined with the control character U+001F so
    // that, for example, `{"a,b"}` and `{"a", "b"}` give different keys.
    const QString key = QString::number(int(picture.sketch)) + '|' + QString::number(picture.height) + '|' +
                        picture.caption + '|' + picture.labels.join(QChar(0x1F));
    if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(88);
    // A failed encode returns empty bytes and is not cached, so a later call tries again.
    if (!writer.write(draw(picture))) return {};
    cache.insert(key, buffer.data());
    return buffer.data();
}

plat::Result<> generateExercisePictures(const QString& materialsFolder)
{
    // `QPainter` text drawing needs the GUI font system, so a plain `QCoreApplication` is rejected
    // before any file is written.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return plat::failure(QStringLiteral("drawing pictures needs a QGuiApplication"));
    for (const DemoExercise& ex : demoExercises()) {
        const QString bank = bankFolder(materialsFolder, ex.kind);
        // Samples go into a per-exercise folder under `样图/`, while extras use `pic.file` relative
        // to the bank folder. The first failed save ends the whole run.
        for (const DemoPicture& pic : ex.samples)
            if (plat::Result<> r = save(pic, bank + QStringLiteral("/样图/") + ex.name() + '/' + pic.file); !r) return r;
        for (const DemoPicture& pic : ex.extras)
            if (plat::Result<> r = save(pic, bank + '/' + pic.file); !r) return r;
    }
    return plat::Ok;
}

}  // namespace demotree::pictures
