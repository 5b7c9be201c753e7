// qzButtons_H drawing: the off-screen buffer and one redraw, colours and
// backgrounds, the eight style renderers, window shapes, caption and focus
// placement, and pictures with their transparent key colour.
//
// Coordinates are client pixels; SW and SH the client width and height.
// Colours inside are RGB numbers r + 256 g + 65536 b; -1 means "none".
#include "widgets/qzbuttons.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <optional>

namespace widgets {

namespace {

constexpr int W = 0xFFFFFF;     // white
constexpr int K = 0;            // black
constexpr int G = 0x808080;     // grey
// Packs channels the same way as the colour numbers above: RGB(153, 153, 204) is 153 + 153·256 +
// 204·65536 = 13408665, so red sits in the low byte and blue in the third.
constexpr int RGB(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Rounding to the nearest whole number, an exact half to the even one.
int nearest(double x) { return int(std::nearbyint(x)); }

// System colours by their classic index, taken from Qt's palette.
QColor systemColour(int index)
{
    // Maps a classic index (the low byte of a system colour) onto a palette role; indices not
    // listed, such as 25 or anything above 28, fall back to the button colour.
    const QPalette pal = QApplication::palette();
    switch (index) {
    case 0: return pal.color(QPalette::Mid);               // scroll bar
    case 1: return pal.color(QPalette::Dark);              // desktop
    case 2: case 27: return pal.color(QPalette::Highlight);  // active caption
    case 3: case 28: return pal.color(QPalette::Mid);      // inactive caption
    case 4: return pal.color(QPalette::Window);            // menu
    case 5: return pal.color(QPalette::Base);              // window
    case 6: return pal.color(QPalette::Shadow);            // window frame
    case 7: return pal.color(QPalette::WindowText);        // menu text
    case 8: return pal.color(QPalette::Text);              // window text
    case 9: return pal.color(QPalette::HighlightedText);   // caption text
    case 10: case 11: return pal.color(QPalette::Window);  // borders
    case 12: return pal.color(QPalette::Dark);             // MDI background
    case 13: return pal.color(QPalette::Highlight);
    case 14: return pal.color(QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Button);           // button face
    case 16: return pal.color(QPalette::Dark);             // button shadow
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: return pal.color(QPalette::ButtonText);
    case 19: return pal.color(QPalette::WindowText);       // inactive caption text
    case 20: return pal.color(QPalette::Light);            // button highlight
    case 21: return pal.color(QPalette::Shadow);           // 3-D dark shadow
    case 22: return pal.color(QPalette::Midlight);         // 3-D light
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    case 26: return pal.color(QPalette::Link);             // hot-tracked item
    default: return pal.color(QPalette::Button);
    }
}

// Shifts 0, 8 and 16 give red, green and blue; channel(G, 8) is 128.
int channel(int c, int shift) { return (c >> shift) & 255; }

// Whether two colours are within 3 of each other in every channel.
bool nearKey(int c, int key)
{
    // Example: RGB(100, 50, 10) against RGB(103, 48, 10) differs by 3, 2 and 0 and so counts as
    // the key; a difference of 4 in any one channel does not.
    return std::abs(channel(c, 0) - channel(key, 0)) <= 3 && std::abs(channel(c, 8) - channel(key, 8)) <= 3 &&
           std::abs(channel(c, 16) - channel(key, 16)) <= 3;
}

// The two converters go between Qt's packed pixel and this file's colour numbers; qrgbOf always
// yields an opaque pixel and ignores any bits above the blue byte.
int rgbOf(QRgb p) { return qRed(p) + 256 * qGreen(p) + 65536 * qBlue(p); }
QRgb qrgbOf(int c) { return qRgb(c & 255, (c >> 8) & 255, (c >> 16) & 255); }

// A region made of one-pixel-high runs of a row-major mask.
QRegion regionOfMask(const std::vector<quint8>& mask, int w, int h)
{
    // Each row is scanned as alternating gaps and runs: a row reading 0 1 1 0 1 gives the
    // rectangles (1, y, 2, 1) and (4, y, 1, 1). The rectangles come out top to bottom and left to
    // right without overlap, the order they are handed to setRects in.
    std::vector<QRect> rects;
    for (int y = 0; y < h; ++y) {
        int x = 0;
        while (x < w) {
            while (x < w && !mask[size_t(y) * w + x]) ++x;
            const int s = x;
            while (x < w && mask[size_t(y) * w + x]) ++x;
            if (x > s) rects.emplace_back(s, y, x - s, 1);
        }
    }
    QRegion r;
    // An all-zero mask yields an empty region rather than calling setRects with nothing.
    if (!rects.empty()) r.setRects(rects.data(), int(rects.size()));
    return r;
}

// The pixels of an ellipse filling a w x h box: a pixel belongs to it when its
// centre lies inside the curve. Each row is one run, so the outline is closed
// and follows the ellipse (a polygon approximation leaves steps and gaps).
std::vector<quint8> ellipseMask(int w, int h)
{
    std::vector<quint8> mask(size_t(std::max(w, 0)) * std::max(h, 0), 0);
    // Negative or zero sizes give an empty mask, so callers need no further checks before indexing
    // by their own loops.
    if (w <= 0 || h <= 0) return mask;
    const double a = w / 2.0, b = h / 2.0;
    for (int y = 0; y < h; ++y) {
        // dy is the row centre's distance from the middle in units of the half-height, strictly
        // between -1 and 1 for rows inside the box.
        const double dy = (y + 0.5 - b) / b;
        const double t = 1.0 - dy * dy;
        if (t < 0) continue;
        // half is the ellipse's half-width at this row; from and to are the first and last columns
        // whose centres x + 0.5 lie between a - half and a + half. For a 4 x 4 box (a = b = 2),
        // row 0 has half ≈ 1.32 and covers columns 1 to 2, row 1 has half ≈ 1.94 and covers
        // columns 0 to 3.
        const double half = a * std::sqrt(t);
        const int from = std::max(0, int(std::ceil(a - half - 0.5)));
        const int to = std::min(w - 1, int(std::floor(a + half - 0.5)));
        if (to >= from) std::fill_n(mask.begin() + ptrdiff_t(y) * w + from, to - from + 1, quint8(1));
    }
    return mask;
}

// The mask less its outline: the pixels whose four neighbours all belong to it.
std::vector<quint8> erodedMask(const std::vector<quint8>& mask, int w, int h)
{
    // Pixels on the image edge always drop out because a neighbour off the image counts as empty;
    // a full 3 x 3 mask erodes to its centre pixel alone.
    std::vector<quint8> out(mask.size(), 0);
    auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && mask[size_t(y) * w + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[size_t(y) * w + x] = in(x, y) && in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1);
    return out;
}

}  // namespace

// ---------------------------------------------------------------- colours

int qzButtons_H::ResolveColor(OleColor colour) const
{
    // A set top bit marks a system colour whose classic index is the low byte, so 0x8000000F reads
    // the palette's button colour; any other value is already an RGB number and passes through
    // unchanged.
    if (colour & 0x80000000u) return fromQColor(systemColour(int(colour & 255)));
    return int(colour);
}

// Adds amount to red and green, and to blue either the same or, with scaleBlue, amount · blue /
// 192 truncated, so bluish colours move further: RGB(100, 100, 96) shaded by 48 with scaleBlue
// gives blue 96 + 24 = 120, so RGB(148, 148, 120). Channels clamp to 0..255, and invert then flips
// each of them.
int qzButtons_H::ShadeColor(int c, int& amount, bool scaleBlue, bool avoidExtremes, bool invert)
{
    for (int round = 0; round < 2; ++round) {
        int red = (c & 255) + amount;
        int green = ((c / 256) & 255) + amount;
        const int b = (c / 65536) & 255;
        int blue = scaleBlue ? b + int(std::trunc(double(amount) * b / 192.0)) : b + amount;
        red = std::clamp(red, 0, 255);
        green = std::clamp(green, 0, 255);
        blue = std::clamp(blue, 0, 255);
        if (invert) {
            red = 255 - red;
            green = 255 - green;
            blue = 255 - blue;
        }
        const int result = red + green * 256 + blue * 65536;
        // With avoidExtremes a first result of pure black or white is thrown away and the sum is
        // done once more with amount negated (or 64 when it was 0); the second round is returned
        // whatever it gives, and the changed amount is written back through the reference.
        if (!avoidExtremes || (result != 0 && result != W) || round == 1) return result;
        amount = amount == 0 ? 64 : -amount;
    }
    return c;
}

std::vector<int> qzButtons_H::BuildGradientColors(int bands, int a, int b)
{
    // Zero or negative band counts give no colours and a single band only a; otherwise the first
    // entry is exactly a and the last exactly b.
    if (bands <= 0) return {};
    if (bands < 2) return {a};
    std::vector<int> out(static_cast<size_t>(bands), 0);
    const double steps = bands - 1;  // at least 1 here
    for (int i = 0; i < bands; ++i) {
        int ch[3];
        for (int k = 0; k < 3; ++k) {
            const double from = channel(a, 8 * k), to = channel(b, 8 * k);
            // Each channel moves linearly and rounds down: three bands from red 0 to red 255 give
            // 0, 127 (from 127.5) and 255.
            ch[k] = int(std::floor(std::clamp(from + (to - from) / steps * i, 0.0, 255.0)));
        }
        out[size_t(i)] = ch[0] + ch[1] * 256 + ch[2] * 65536;
    }
    return out;
}

void qzButtons_H::RefreshResource(const QString& name)
{
    // Resource names compare without regard to case; the widget font is copied into the one used
    // to measure and draw captions on the buffer.
    if (name.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0) {
        m_bufferFont = font();
    } else if (name.compare(QLatin1String("Picture"), Qt::CaseInsensitive) == 0) {
        // A picture with no image also forgets its prepared copy and sizes, so layout then treats
        // the button as having no picture.
        if (m_picture.isNull()) {
            m_prepared = QImage();
            m_pictureWidth = m_pictureHeight = 0;
            return;
        }
        // Icons (kind 1) are later drawn straight from the source; other pictures get a prepared
        // copy with their key colour made transparent.
        m_pictureKind = m_picture.icon ? 1 : 0;
        m_pictureWidth = m_picture.image.width();
        m_pictureHeight = m_picture.image.height();
    } else if (name.compare(QLatin1String("BackColor"), Qt::CaseInsensitive) == 0) {
        // The back colour sets face and dark colour alike; only the styles below set them apart,
        // and the default case keeps the dark colour equal to the face.
        m_faceColor = m_darkColor = ResolveColor(m_backColor);
        m_hoverFaceColor = ResolveColor(m_hoverBackColor);
        switch (m_buttonStyle) {
        // Style 2 lightens the face by 48 (blue scaled) and takes its dark colour 32 below that
        // lightened face, so, unless a channel clamps, a held face lies 16 above the plain back
        // colour in red and green.
        case 2:
            m_faceColor = ShadeColor(m_faceColor, 48, true);
            m_hoverFaceColor = ShadeColor(m_hoverFaceColor, 48, true);
            m_darkColor = ShadeColor(m_faceColor, -32, true);
            m_lightColor = ShadeColor(W, -32, true);
            break;
        // Style 3 works from grey: the dark colour is RGB(140, 140, 140) and the light one 31
        // above it, RGB(171, 171, 171).
        case 3:
            m_darkColor = ShadeColor(G, 12);
            m_lightColor = ShadeColor(m_darkColor, 31);
            break;
        // Style 7 lifts the face by 31 and takes grey 16 down, RGB(112, 112, 112), as its dark
        // colour; the light colour's blue is scaled, 128 + 16·128/192 truncated to 138, giving
        // RGB(144, 144, 138).
        case 7:
            m_faceColor = ShadeColor(m_faceColor, 31);
            m_hoverFaceColor = ShadeColor(m_hoverFaceColor, 31);
            m_darkColor = ShadeColor(G, -16);
            m_lightColor = ShadeColor(G, 16, true);
            break;
        // Other styles get a light colour of RGB(223, 223, 223), which the renderers use as the
        // face of a toggle that is on.
        default: m_lightColor = ShadeColor(W, -32); break;
        }
    }
}

// ---------------------------------------------------------------- buffer and redraw

void qzButtons_H::UpdateBackBuffer(bool create)
{
    // With create the font is refreshed and the buffer is reallocated only when its size differs
    // and the new size is not empty, so an unchanged size keeps the old pixels; without create the
    // surface takes the buffer as it stands.
    if (create) {
        RefreshResource("Font");
        if (m_buffer.size() != size() && !size().isEmpty()) {
            // Opaque, like a screen bitmap: what lies outside the window
            // region is never shown, and an opaque copy is the cheapest.
            m_buffer = QImage(size(), QImage::Format_RGB32);
            // A new buffer starts black, so a pixel no renderer touches has a defined colour.
            m_buffer.fill(Qt::black);
        }
    } else {
        // QImage assignment shares the pixels; writing through scanLine later detaches the
        // surface, so the outline composeFace draws onto the surface never reaches the buffer.
        m_surface = m_buffer;
    }
}

void qzButtons_H::RedrawButton()
{
    // While drawing is held back a redraw only marks the face stale; the next paintEvent composes
    // it.
    if (m_delayDraw) {
        m_stale = true;
        return;
    }
    // Counting and repainting follow only a compose that reports success; an unknown style or a
    // window that has just shifted leaves the stale flag as it was.
    if (composeFace()) {
        m_stale = false;
        ++m_redrawCount;
        update();
    }
}

bool qzButtons_H::composeFace()
{
    // Styles outside 0 to 7 report failure, so RedrawButton neither counts nor repaints.
    if (m_buttonStyle < 0 || m_buttonStyle > 7) {
        // No renderer for this look: nothing is shown (never an old face).
        m_surface = QImage();
        return false;
    }
    // Returning true lets the empty face count as a redraw and the widget repaint to nothing.
    if (degenerate()) {
        // Too small for the face and its rings: nothing is drawn.
        m_surface = QImage();
        return true;
    }
    // A resize since the last compose reallocates the buffer before a painter opens on it.
    if (m_buffer.size() != size()) UpdateBackBuffer(true);
    Points pts{};
    Colours cols{};
    int focusState = 0, level = 0;
    {
        // m_painter points at this stack painter only for the render and is reset before the
        // painter ends; the pixel pointers are taken after it opens and released before it closes.
        QPainter p(&m_buffer);
        m_painter = &p;
        openPixels();
        RenderStyle(pts, cols, focusState, level);
        closePixels();
        m_painter = nullptr;
    }
    // Level 0 means the pressed window has just been moved; ShiftPressedWindow has already shared
    // the buffer and asked for a repaint, so nothing is copied or counted here.
    if (level == 0) return false;
    UpdateBackBuffer(false);

    // The outline of elliptic and picture shapes goes onto the surface only.
    if (level > 1 && m_buttonShape >= 4) {
        int colour = cols[12];
        QRegion region;
        bool draw = false;
        // Hovered, unheld picture shapes (7, 8) outline the window in the hover face colour,
        // except style 2, which keeps cols[12] from its renderer; outside style 2 the outline is
        // left out when that colour equals the back colour.
        if (m_buttonShape >= 7 && m_isHovering && !heldDownOver()) {
            if (m_buttonStyle != 2) colour = m_hoverFaceColor;
            if (!(colour == ResolveColor(m_backColor) && m_buttonStyle != 2)) {
                region = m_windowRegion;
                draw = true;
            }
        } else if (m_buttonShape >= 7) {
            // Unhovered picture shapes show a ring only with the default look: on the inset region
            // for shape 8, the inner one for shape 7, darkened by 32 from the dark colour when the
            // button is on (except in style 2).
            if (m_stateFlags & DefaultLook) {
                region = m_buttonShape == 8 ? m_insetRegion : m_innerRegion;
                if (m_value && m_buttonStyle != 2) colour = ShadeColor(m_darkColor, -32);
                draw = true;
            }
        } else if (m_buttonStyle == 2 && !heldDownOver()) {
            region = m_innerRegion;
            draw = true;
        } else if (m_buttonShape == 6) {
            region = m_windowRegion;
            draw = true;
        }
        if (draw && !region.isEmpty()) frameRegion(m_surface, region, colour);
    }
    return true;
}

void qzButtons_H::paintEvent(QPaintEvent*)
{
    // A paint event always ends any hold on drawing, so later RedrawButton calls compose at once.
    m_delayDraw = false;
    // A stale face, or a surface left at an old size after a resize, is composed here without
    // calling update(), since a paint is already under way.
    if (m_stale || (m_surface.size() != size() && !degenerate())) {
        if (composeFace()) {
            m_stale = false;
            ++m_redrawCount;
        }
    }
    // A null surface (unknown style or degenerate size) leaves the widget unpainted by this
    // handler.
    if (m_surface.isNull()) return;
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
}

void qzButtons_H::fillRect(int left, int top, int right, int bottom, int colour)
{
    // The pen colour is recorded even for empty rectangles, since DrawBorders reads it back for
    // its last line. Right and bottom are exclusive, so (0, 0, 4, 2) covers eight pixels.
    m_penColour = colour;
    m_penDotted = false;
    if (right <= left || bottom <= top) return;
    // With pixels open the fill is written directly; otherwise, as while a shape is built and only
    // a painter is set, it goes through the painter.
    if (m_bits) {
        // Fills go straight into the buffer's memory, clipped by hand to the
        // region the painter clips to.
        const QRect target = QRect(left, top, right - left, bottom - top) & QRect(0, 0, m_bitsW, m_bitsH);
        const QRgb c = qrgbOf(colour);
        auto fill = [&](const QRect& r) {
            for (int y = r.top(); y <= r.bottom(); ++y) std::fill_n(m_bits + size_t(y) * m_stride + r.left(), r.width(), c);
        };
        if (!m_clipOn) {
            if (!target.isEmpty()) fill(target);
            return;
        }
        // The region's rectangles run in bands from top to bottom: start at
        // the first band that reaches the target's top.
        auto r = std::lower_bound(m_clip.begin(), m_clip.end(), target.top(),
                                  [](const QRect& band, int y) { return band.bottom() < y; });
        // lower_bound skips every band ending above the target's top row; the loop stops at the
        // first band starting below its bottom row, and each band is intersected with the target
        // before it is filled.
        for (; r != m_clip.end() && r->top() <= target.bottom(); ++r) {
            const QRect part = *r & target;
            if (!part.isEmpty()) fill(part);
        }
        return;
    }
    // The painter path clips only when the rectangle leaves the region, and converts the colour
    // number to a QColor.
    preparePainterClip(QRect(left, top, right - left, bottom - top));
    m_painter->fillRect(QRect(left, top, right - left, bottom - top), toQColor(colour));
}

// Single pixels go straight into the buffer's memory, taken once per
// painter (the painter has the image to itself by then).
void qzButtons_H::openPixels()
{
    m_bits = reinterpret_cast<QRgb*>(m_buffer.bits());
    // The stride is counted in 32-bit pixels; width and height bound every direct write made until
    // closePixels.
    m_stride = int(m_buffer.bytesPerLine() / 4);
    m_bitsW = m_buffer.width();
    m_bitsH = m_buffer.height();
}

void qzButtons_H::closePixels()
{
    // With no bits, setPixel and the dotted focus frame do nothing and fills fall back to the
    // painter.
    m_bits = nullptr;
    m_stride = m_bitsW = m_bitsH = 0;
}

void qzButtons_H::setPixel(int x, int y, int colour)
{
    // Writes outside the buffer or the clip region are dropped silently; single pixels have no
    // painter fallback.
    if (!m_bits || x < 0 || y < 0 || x >= m_bitsW || y >= m_bitsH) return;
    if (!inClip(x, y)) return;
    m_bits[size_t(y) * m_stride + x] = qrgbOf(colour);
}

// A one-pixel line from one point up to, but not including, the other.
void qzButtons_H::drawLine(QPoint from, QPoint to, int colour, bool dotted)
{
    m_penColour = colour;
    m_penDotted = dotted;
    // Equal ends draw nothing, though the pen is still recorded.
    if (from == to) return;
    // The run path needs a solid pen, no clip region, open pixels and an axis-parallel line;
    // everything else takes the stepping path below.
    if (!dotted && !m_clipOn && m_bits && (from.y() == to.y() || from.x() == to.x())) {
        // Straight lines (the borders) go in one run, end point excluded.
        const QRgb c = qrgbOf(colour);
        if (from.y() == to.y()) {
            const int y = from.y();
            if (y < 0 || y >= m_bitsH) return;
            int a = from.x(), b = to.x();
            // Example: from x = 2 to x = 6 fills 2 to 5; from 6 to 2 moves b to 3, swaps and fills
            // 3 to 6, so the start point is always drawn and the end never. The run is then
            // clamped to the buffer.
            a < b ? --b : ++b;  // drop the end point
            if (a > b) std::swap(a, b);
            a = std::max(a, 0);
            b = std::min(b, m_bitsW - 1);
            for (int x = a; x <= b; ++x) m_bits[size_t(y) * m_stride + x] = c;
        } else {
            const int x = from.x();
            if (x < 0 || x >= m_bitsW) return;
            int a = from.y(), b = to.y();
            a < b ? --b : ++b;
            if (a > b) std::swap(a, b);
            a = std::max(a, 0);
            b = std::min(b, m_bitsH - 1);
            for (int y = a; y <= b; ++y) m_bits[size_t(y) * m_stride + x] = c;
        }
        return;
    }
    // The stepping path is the integer Bresenham walk: err tracks the distance from the ideal
    // line, x steps when 2·err ≥ dy and y when 2·err ≤ dx, and the walk stops on reaching the end
    // point before plotting it.
    int x = from.x(), y = from.y();
    const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    for (int i = 0; x != to.x() || y != to.y(); ++i) {
        // Dotted lines plot three steps and skip three: steps 0 to 2 are drawn, 3 to 5 not, 6 to 8
        // again.
        if (!dotted || (i % 6) < 3) setPixel(x, y, colour);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void qzButtons_H::clipTo(const QRegion& region)
{
    // An empty region (shapes without inner regions) means no clipping.
    // Fills and pixels clip by hand; the painter takes the region only when
    // it draws (preparePainterClip).
    m_clip = region;
    // The region is kept whole; inClip, fillRect and the silhouette fill search its banded
    // rectangles themselves.
    m_clipOn = !region.isEmpty();
}

// Whether a pixel lies in the clip region (always, without one). The
// region's rectangles run in bands from top to bottom.
bool qzButtons_H::inClip(int x, int y) const
{
    // Without a region every pixel passes; otherwise lower_bound finds the first rectangle whose
    // bottom reaches row y, and the rectangles from there are checked until one starts below y.
    if (!m_clipOn) return true;
    auto r = std::lower_bound(m_clip.begin(), m_clip.end(), y, [](const QRect& band, int row) { return band.bottom() < row; });
    for (; r != m_clip.end() && r->top() <= y; ++r)
        if (x >= r->left() && x <= r->right()) return true;
    return false;
}

// Clips the painter for a drawing inside target: to the region only when the
// drawing crosses its edge (a region clip makes text and pictures much
// slower to draw), otherwise not at all.
void qzButtons_H::preparePainterClip(const QRect& target)
{
    // QRegion(target) - m_clip is non-empty exactly when part of the target lies outside the clip
    // region.
    if (m_clipOn && !(QRegion(target) - m_clip).isEmpty()) {
        m_painter->setClipRegion(m_clip, Qt::ReplaceClip);
    } else if (m_painter->hasClipping()) {
        // Not setClipping(false): after it a later region on the same
        // painter has no effect (every face after the first would cover
        // the rings of the elliptic and picture shapes).
        m_painter->setClipRegion(QRegion(), Qt::NoClip);
    }
}

// Paints the one-pixel border of a region: its pixels next to one outside.
// The border of each region is worked out once and kept while the shape
// stays (the same few regions are framed on every redraw).
void qzButtons_H::frameRegion(QImage& image, const QRegion& region, int colour) const
{
    const int w = image.width(), h = image.height();
    // An image of no size has nothing to frame.
    if (w <= 0 || h <= 0) return;
    const std::vector<QRect>* runs = nullptr;
    // A kept border is reused only for the same image size and the same region.
    for (const FrameRuns& f : m_frameRuns)
        if (f.size == image.size() && f.region == region) runs = &f.runs;
    if (!runs) {
        // On a miss the region becomes a per-pixel mask cut to the image; a pixel is border when
        // it is inside and any of its four neighbours is outside or off the image, so a region
        // touching the image edge is framed along that edge too.
        std::vector<quint8> in(size_t(w) * h, 0);
        for (const QRect& r : region) {
            const QRect c = r.intersected(QRect(0, 0, w, h));
            for (int y = c.top(); y <= c.bottom(); ++y)
                std::fill_n(in.begin() + ptrdiff_t(y) * w + c.left(), c.width(), quint8(1));
        }
        auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && in[size_t(y) * w + x]; };
        // The new border goes into the next slot in turn, replacing the oldest once every slot is
        // used.
        FrameRuns& f = m_frameRuns[size_t(m_nextFrameRuns++ % m_frameRuns.size())];
        f.size = image.size();
        f.region = region;
        f.runs.clear();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!(at(x, y) && (!at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1)))) continue;
                // Neighbouring border pixels in a row merge into one run: a full 3 x 3 region
                // gives four runs, the whole top row, the two single pixels of the middle row and
                // the whole bottom row.
                if (!f.runs.empty() && f.runs.back().top() == y && f.runs.back().right() == x - 1)
                    f.runs.back().setRight(x);
                else
                    f.runs.emplace_back(x, y, 1, 1);
            }
        runs = &f.runs;
    }
    const QRgb c = qrgbOf(colour);
    // The runs are written straight into the image's scan lines, bypassing any painter or clip.
    for (const QRect& r : *runs) std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(r.top())) + r.left(), r.width(), c);
}

// ---------------------------------------------------------------- background

void qzButtons_H::ShiftPressedWindow(bool& moved)
{
    moved = false;
    // Custom click values 1 to 8 pick the direction the window is nudged while held; other values
    // and toggle modes (mode above 0) never move it.
    if (m_customClick < 1 || m_customClick > 8 || m_mode != 0) return;
    static const QPoint steps[] = {{0, -1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}, {1, 0}, {0, 1}, {-1, 0}};
    // Example: a custom click of 4 takes step (1, 1), one pixel right and down; 1 takes (0, -1),
    // one pixel up.
    const QPoint step = steps[m_customClick - 1];
    // The window moves once on the press and the flag stops it moving again; the buffer is shared
    // as the surface as it stands and repainted at the new place, and moved tells the caller to
    // draw nothing more this time.
    if (heldDownOver() && !(m_stateFlags & WindowShifted)) {
        move(pos() + step);
        m_stateFlags |= WindowShifted;
        UpdateBackBuffer(false);
        update();
        moved = true;
    } else if ((m_stateFlags & WindowShifted) && !heldDownOver()) {
        // On release the step is undone and the flag cleared, and drawing then goes on as usual.
        move(pos() - step);
        m_stateFlags &= ~WindowShifted;
    }
}

void qzButtons_H::PaintGradient(int a, int b)
{
    // Modes 1 and 2 run the colours across the width in columns; any other mode runs them down the
    // height in rows.
    const bool horizontal = m_gradientMode == 1 || m_gradientMode == 2;
    const int span = horizontal ? width() : height();
    if (span <= 0) return;
    const QScreen* scr = screen();
    // Without a screen the span is taken as 1024.
    const int screenSpan = scr ? (horizontal ? scr->geometry().width() : scr->geometry().height()) : 1024;
    // Bands are two pixels wide when the control spans more than about a quarter of the screen
    // that way: a 600-pixel control on a 1920-pixel screen gives 1920 / 600 = 3, so 300 bands of
    // two pixels; at 200 pixels the ratio is 9 and each band is one pixel.
    const int band = screenSpan / span < 4 ? 2 : 1;
    const int n = span / band;
    // The colour list is rebuilt only when the band count or either end colour changes.
    if (m_gradient.bands != n || m_gradient.a != a || m_gradient.b != b || m_gradient.colours.size() != size_t(std::max(n, 0)))
        m_gradient = {n, a, b, BuildGradientColors(n, a, b)};
    const std::vector<int>& colours = m_gradient.colours;
    if (colours.empty()) return;
    // Modes 1 and 3 start with a at the left or top; mode 2 and any other mode start with b there.
    const bool aFirst = m_gradientMode == 1 || m_gradientMode == 3;
    if (horizontal && m_bits && !m_clipOn) {
        // Columns: one row made once, then copied into every row.
        const int covered = std::min(n * band, m_bitsW);
        std::vector<QRgb> row(size_t(std::max(covered, 0)));
        for (int x = 0; x < covered; ++x) row[size_t(x)] = qrgbOf(colours[size_t(aFirst ? x / band : n - 1 - x / band)]);
        const int rows = std::min(height(), m_bitsH);
        for (int y = 0; y < rows; ++y) std::copy(row.begin(), row.end(), m_bits + size_t(y) * m_stride);
        m_penColour = colours[size_t(aFirst ? n - 1 : 0)];  // as after the last band's fill
        m_penDotted = false;
        return;
    }
    // The clipped or vertical case fills band by band, each fill clipping on its own.
    for (int k = 0; k < n; ++k) {
        const int c = colours[size_t(aFirst ? k : n - 1 - k)];
        if (horizontal) fillRect(k * band, 0, (k + 1) * band, height(), c);
        else fillRect(0, k * band, width(), (k + 1) * band, c);
    }
}

void qzButtons_H::PrepareShapeBackground(int& level)
{
    // A window that has just shifted gets level 0 and nothing else is drawn.
    bool moved = false;
    ShiftPressedWindow(moved);
    if (moved) {
        level = 0;
        return;
    }
    // Levels read by the callers: 1 draws no ring, 3 clips the face to the inner region, 4 to the
    // inset region; composeFace outlines only above 1.
    level = 1;
    const bool held = heldDownOver();
    // Style 5 at rest (not hovered, held or on) gets no background of its own beyond the face
    // fill, and no clip.
    if (m_buttonStyle == 5 && !m_isHovering && !held && !m_value) {
        clipTo(QRegion());
        return;
    }
    // The gradient mode is forced to 3 (top to bottom, a first) for these fixed gradients and
    // restored at the end; the early returns above leave it untouched.
    const int keepMode = m_gradientMode;
    clipTo(QRegion());
    // Style 5 that is hovered, held or on paints white to grey over the whole control (shapes 6
    // and 7 only when on) and clips later drawing to the inset region.
    if (m_buttonStyle == 5 && (m_value || (m_buttonShape != 6 && m_buttonShape != 7))) {
        m_gradientMode = 3;
        PaintGradient(W, G);
        clipTo(m_insetRegion);
        level = 4;
    }
    // Held or on, shapes other than 6 and 7 get a reversed grey-to-white gradient inside the inner
    // region. For corner shapes both regions are empty, so clipTo turns clipping off and these
    // gradients cover the whole control.
    if ((held || m_value) && m_buttonShape != 6 && m_buttonShape != 7) {
        clipTo(m_innerRegion);
        m_gradientMode = 3;
        PaintGradient(G, W);
        clipTo(m_insetRegion);
        level = 4;
    } else if (m_buttonShape != 6 && m_buttonShape != 7) {
        clipTo(m_innerRegion);
        level = 3;
    } else if (m_buttonShape == 7 || m_isHovering) {
        // The outline, and with it every pixel between the window outline
        // and the face (a picture's face keeps a pixel off its corners too),
        // so that none of them keeps what an earlier look left there.
        const int colour = m_buttonShape == 6 ? K : ResolveColor(m_backColor);
        // Shape 6 frames and fills in black, shape 7 in the back colour.
        frameRegion(m_buffer, m_windowRegion, colour);
        const QRgb c = qrgbOf(colour);
        for (const QRect& r : (m_windowRegion - m_innerRegion) & m_buffer.rect())
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::fill_n(reinterpret_cast<QRgb*>(m_buffer.scanLine(y)) + r.left(), r.width(), c);
        clipTo(m_innerRegion);
        level = 3;
    }
    m_gradientMode = keepMode;
}

void qzButtons_H::PaintBackground(int face, int& focusState, int& level, int gradient, int hoverFace)
{
    PrepareShapeBackground(level);
    if (level == 0) return;
    const bool held = heldDownOver();
    // focusState is 2 while held down over the control, 1 with the default look, else 0.
    focusState = held ? 2 : (m_stateFlags & DefaultLook) ? 1 : 0;
    if (hoverFace < 0) hoverFace = face;
    // Push buttons (mode 0) look up when not held, toggles when off; only an up face takes the
    // hover colour.
    const bool up = (!held && m_mode == 0) || (!m_value && m_mode > 0);
    const int c = m_isHovering && up ? hoverFace : face;
    // The style 2 shading below uses these: with sh = 20, row 10 takes nearest(-12.5) = -12 (ties
    // go to even), and the pass at row sh lies below the buffer and changes nothing.
    const int sw = width(), sh = height();
    // Gradients apply only to faces that are off and not picture-shaped; a hovered, unheld face
    // shows the flat hover colour instead, unless the gradient colour equals the hover back
    // colour.
    if (m_gradientMode != 0 && !m_value && m_buttonShape < 7) {
        if (m_isHovering && !held && m_gradientColor != m_hoverBackColor) {
            fillRect(0, 0, sw, sh, hoverFace);
        } else {
            PaintGradient(face, gradient < 0 ? face : gradient);
        }
    } else if (m_buttonStyle == 2 && (isEnabled() || m_mode > 0)) {
        // The face darkens by 25 from top to bottom; sh is at least the
        // smallest face size here, never 0.
        for (int i = 0; i <= sh; ++i) fillRect(0, i, sw, i + 1, ShadeColor(c, nearest(-(25.0 / sh) * i), true));
    } else {
        // Otherwise one flat fill of the chosen face or hover colour.
        fillRect(0, 0, sw, sh, c);
    }
}

// ---------------------------------------------------------------- renderers

void qzButtons_H::RenderStyle(Points& pts, Colours& cols, int& focusState, int& level)
{
    // Styles 2, 3 and 7 have their own renderer, and every other style the classic one; each
    // paints the background, caption and picture and fills the ring colours.
    switch (m_buttonStyle) {
    case 2: renderStyle2(cols, focusState, level); break;
    case 3: renderStyle3(cols, focusState, level); break;
    case 7: renderStyle7(cols, focusState, level); break;
    default: renderClassic(cols, focusState, level); break;
    }
    if (level == 0) return;
    // The borders need the points; renderers filled the colours.
    if (m_buttonShape <= 3) {
        // Only corner shapes (0 to 3) get drawn rings; in a designer, style 5 draws its outer ring
        // dotted.
        const bool designerDots = m_buttonStyle == 5 && designMode();
        DrawBorders(pts, cols, designerDots ? 2 : -1);
        const int sw = width(), sh = height();
        // Style 2 sets one pixel in from each corner of an unslanted side, in its outer ring
        // colour.
        if (m_buttonStyle == 2) {
            const int c = cols[9];
            if (c >= 0) {
                if (m_leftSlant == 0) {
                    setPixel(1, 1, c);
                    setPixel(1, sh - 2, c);
                }
                // A right side is unslanted when the right edge still equals the width.
                if (sw == m_rightEdge) {
                    setPixel(sw - 2, sh - 2, c);
                    setPixel(sw - 2, 1, c);
                }
            }
        } else if (m_buttonStyle == 7) {
            // Corner pixels of the soft bevel: h, face, m, n in entries 1, 3, 5, 7.
            const int h = cols[1], f = cols[3], m = cols[5], n = cols[7];
            if (m_leftSlant == 0) {
                setPixel(3, 3, h);
                setPixel(1, sh - 3, f);
                setPixel(2, 2, m);
                setPixel(1, sh - 2, K);
                setPixel(1, 1, K);
            }
            if (sw == m_rightEdge) {
                setPixel(sw - 4, sh - 4, f);
                setPixel(sw - 3, 1, f);
                setPixel(sw - 3, sh - 3, n);
                setPixel(sw - 2, sh - 2, K);
                setPixel(sw - 2, 1, K);
            }
        }
    }
    // The focus outline comes last (style 2 draws none).
    if (m_buttonStyle == 2) return;
    // The face colour feeds the shaded focus colours below.
    const int face = cols[0];
    int colour;
    bool aroundCaption = false;
    switch (m_buttonStyle) {
    case 3:
        // Style 3 always uses a fixed solid frame around the caption and ends here.
        colour = RGB(153, 153, 204);
        DrawFocusIndicator(colour, true, true, pts);
        return;
    case 7:
        // Style 7 push buttons darken the face by 64 on shapes other than 0 and use black on shape
        // 0; toggles use RGB(96, 96, 96) when on and black when off.
        colour = m_mode == 0 ? (m_buttonShape > 0 ? ShadeColor(face, -64) : K) : (m_value ? ShadeColor(G, -32) : K);
        aroundCaption = true;
        break;
    case 5:
        // Style 5 shades the ambient back colour down by 32 on shapes 1 and above, except a toggle
        // that is on, which gets black like shape 0.
        colour = (m_buttonShape >= 1 && !(m_mode > 0 && m_value)) ? ShadeColor(m_ambientBackColor, -32) : K;
        break;
    default: {
        // Other styles: black for a pushed corner shape, the face less 48 for slanted shapes, else
        // the text colour, where -1 becomes black in DrawFocusIndicator.
        const int text = !isEnabled() && m_mode > 0 ? G : -1;
        if (pushed() && m_buttonShape <= 3) colour = K;
        else if (m_buttonShape >= 1 && m_buttonShape <= 3) colour = ShadeColor(face, -48);
        else colour = text;
        break;
    }
    }
    // The frame is solid for a button that is on and dotted (inverted pixels) otherwise.
    DrawFocusIndicator(colour, m_value, aroundCaption, pts);
}

void qzButtons_H::styleTail(Colours& cols, int& level) const
{
    const bool down = heldDownOver();
    // Picture shapes always, and shape 6 while hovered or held, outline in black; every other case
    // drops to level 1, so composeFace draws no outline.
    if (m_buttonShape >= 7 || (m_buttonShape == 6 && (m_isHovering || down))) cols[12] = K;
    else level = 1;
}

// Styles 0, 1, 4, 5 and 6: one face and caption rule, their own rings.
void qzButtons_H::renderClassic(Colours& cols, int& focusState, int& level)
{
    // A toggle that is on shows the light colour.
    const int face = m_mode > 0 && m_value ? m_lightColor : m_faceColor;
    const int text = !isEnabled() && m_mode > 0 ? G : -1;
    PaintBackground(face, focusState, level, ResolveColor(m_gradientColor), m_hoverFaceColor);
    if (level == 0) return;
    // cols[0] is set before the caption and again after the fill, which resets every entry to -1
    // (no line).
    cols[0] = face;
    DrawCaptionAndPicture(face, text, m_value, m_mode > 0);
    cols.fill(-1);
    cols[0] = face;
    const bool down = pushed() || heldDownOver();
    // Entries 1 to 4, 5 to 8 and 9 to 12 are the inner, middle and outer rings, each ordered left,
    // top, right, bottom as DrawBorders walks them; -1 leaves a side undrawn.
    auto set = [&cols](std::initializer_list<int> entries, int c) {
        for (int e : entries) cols[size_t(e)] = c;
    };
    if (m_buttonShape <= 3) {
        switch (m_buttonStyle) {
        case 0: {
            // Style 0 states are 0 plain, 1 default look, 2 held and 3 pushed; state 3 turns the
            // outer ring black on the left and top and white on the right and bottom.
            const int state = pushed() ? 3 : focusState;
            const int c1 = state == 2 ? face : RGB(233, 233, 233);
            if (state == 0) set({5, 6}, c1), set({7, 8}, G), set({9, 10}, W), set({11, 12}, K);
            else if (state == 1) set({1, 2}, c1), set({3, 4}, G), set({5, 6}, W), set({7, 8}, K), set({9, 10, 11, 12}, K);
            else if (state == 2) set({7, 8}, G), set({9, 10}, (m_stateFlags & DefaultLook) ? K : W), set({11, 12}, K);
            else set({7, 8}, RGB(233, 233, 233)), set({9, 10}, K), set({11, 12}, W);
            break;
        }
        // Style 1 is raised, white left and top and grey right and bottom on the two inner rings,
        // swapped while down, inside a black outer ring.
        case 1:
            set({1, 2, 5, 6}, down ? G : W);
            set({3, 4, 7, 8}, down ? W : G);
            set({9, 10, 11, 12}, K);
            break;
        // Style 4 draws only the outer ring, raised or sunk.
        case 4:
            set({9, 10}, down ? G : W);
            set({11, 12}, down ? W : G);
            break;
        // Style 5 shows a ring only under the cursor or when on; in a designer its outer ring is
        // the ambient colour less 64, white if that comes out black.
        case 5:
            if ((m_stateFlags & CursorOver) || m_value) {
                set({9, 10}, down ? G : W);
                set({11, 12}, down ? W : G);
            } else if (designMode()) {
                int c = ShadeColor(m_ambientBackColor, -64);
                set({9, 10, 11, 12}, c == K ? W : c);
            }
            break;
        // Style 6 draws the middle and outer rings like style 1 with a light grey of 231 instead
        // of white and no black frame.
        case 6: {
            const int lt = RGB(231, 231, 231);
            set({5, 6, 9, 10}, down ? G : lt);
            set({7, 8, 11, 12}, down ? lt : G);
            break;
        }
        default: break;
        }
    } else if (m_buttonStyle == 5 && designMode() && m_buttonShape <= 6) {
        // In a designer the placed ellipse stays visible as a dotted ring.
        clipTo(QRegion());
        // The clip is dropped so the ring can reach outside the inner region and restored
        // afterwards; the cosmetic pen stays one pixel wide.
        const QColor c = toQColor(ShadeColor(m_ambientBackColor, -32));
        QPen pen(c, 1, Qt::DotLine);
        pen.setCosmetic(true);
        preparePainterClip(rect());
        m_painter->setPen(pen);
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawEllipse(QRect(0, 0, width() - 1, height() - 1));
        clipTo(m_innerRegion);
    }
    styleTail(cols, level);
}

void qzButtons_H::renderStyle2(Colours& cols, int& focusState, int& level)
{
    const bool enabled = isEnabled();
    const bool down = heldDownOver();
    const int base = m_mode == 0 ? m_faceColor : (m_value ? m_lightColor : m_faceColor);
    int face;
    // Held push buttons without a gradient show the dark colour; disabled ones the base shaded
    // down by 24.
    if (m_mode == 0) face = down && m_gradientMode == 0 ? m_darkColor : (enabled ? base : ShadeColor(base, -24, true));
    else face = base;
    // The gradient's second colour is the gradient colour lightened by 48, as RefreshResource
    // lightens the face.
    const int gradient =
        m_buttonShape < 7 && m_gradientMode != 0 ? ShadeColor(ResolveColor(m_gradientColor), 48, true) : face;
    PaintBackground(face, focusState, level, gradient, m_hoverFaceColor);
    if (level == 0) return;
    // Captions are black when enabled and the base less 104 when disabled, always in one pass.
    DrawCaptionAndPicture(face, enabled ? K : ShadeColor(base, -104, true), m_value, true);
    cols.fill(-1);
    cols[0] = face;
    if (m_buttonShape <= 3) {
        int st = focusState;
        // st picks the column of the table below: pushed shows column 1 with the default look and
        // column 2 otherwise; hovering without the button down always shows column 3, and column 1
        // falls back to 0 when no focus rectangle is wanted.
        if (pushed()) st = (m_stateFlags & DefaultLook) ? 1 : 2;
        if ((m_stateFlags & CursorOver) && !(m_stateFlags & ButtonDown)) st = 3;
        else if (st == 1 && !m_showFocusRect) st = 0;
        if (enabled) {
            // s copies its argument into a local so ShadeColor has a variable to write back to;
            // with avoidExtremes off the amount never changes.
            auto s = [base](int n) { int amount = n; return ShadeColor(base, amount, true, false, false); };
            // Rows are entries 1 to 8 (inner then middle ring, left, top, right, bottom) and
            // columns the states 0 to 3; columns 0 and 2 shade the base, columns 1 and 3 are fixed
            // colours.
            const int table[8][4] = {
                {s(-10), RGB(181, 209, 240), s(-22), RGB(255, 203, 107)},
                {s(10), RGB(189, 215, 247), s(-24), RGB(255, 219, 140)},
                {s(-24), RGB(181, 209, 240), base, RGB(255, 203, 107)},
                {s(-32), RGB(140, 174, 231), s(10), RGB(255, 178, 49)},
                {s(-5), RGB(140, 174, 231), s(-32), RGB(255, 178, 49)},
                {s(16), RGB(191, 223, 255), s(-32), RGB(255, 233, 166)},
                {s(-36), RGB(140, 174, 231), s(5), RGB(255, 178, 49)},
                {s(-48), RGB(107, 130, 239), s(16), RGB(231, 150, 0)},
            };
            for (int e = 1; e <= 8; ++e) cols[size_t(e)] = table[e - 1][st];
            // The outer ring is one fixed colour, RGB(0, 60, 115), in every state.
            for (int e = 9; e <= 12; ++e) cols[size_t(e)] = RGB(0, 60, 115);
        } else {
            // Disabled faces draw only the outer ring, in the base less 84; entries 1 to 8 stay
            // -1.
            for (int e = 9; e <= 12; ++e) cols[size_t(e)] = ShadeColor(base, -84, true);
        }
    } else {
        // Ellipse and picture shapes outline in one colour for the default look when not hovered,
        // another when hovered, and otherwise drop to level 1 with no outline.
        if ((m_stateFlags & DefaultLook) && !m_isHovering) cols[12] = RGB(107, 130, 239);
        else if (m_isHovering) cols[12] = RGB(231, 150, 0);
        else level = 1;
    }
}

void qzButtons_H::renderStyle3(Colours& cols, int& focusState, int& level)
{
    const bool enabled = isEnabled();
    const bool down = heldDownOver();
    // D is the dark grey of style 3's frame.
    const int D = RGB(102, 102, 102);
    // Toggles that are on use the light colour, held push buttons the dark one.
    const int face = m_mode > 0 && m_value ? m_lightColor : (m_mode == 0 && down ? m_darkColor : m_faceColor);
    PaintBackground(face, focusState, level, ResolveColor(m_gradientColor), m_hoverFaceColor);
    if (level == 0) return;
    // Style 3 captions never shift when pressed: pushedIn is false here and DrawCaptionAndPicture
    // skips the shift for this style.
    DrawCaptionAndPicture(face, enabled ? G : RGB(112, 112, 112), false, true);
    cols.fill(-1);
    cols[0] = face;
    if (m_buttonShape <= 3) {
        if (enabled || m_mode > 0) {
            // index 2 marks a pressed look (a pushed toggle or a held push button); only then do
            // the middle ring's left and top take the face colour instead of white.
            const int index = m_mode > 0 && !pushed() ? 3 : ((m_mode > 0 && pushed()) || (m_mode == 0 && down)) ? 2 : 1;
            cols[5] = cols[6] = index == 2 ? face : W;
            cols[7] = cols[8] = D;
        } else {
            // Disabled push buttons paint both inner rings in the face colour, so they vanish into
            // it.
            for (int e = 1; e <= 8; ++e) cols[size_t(e)] = face;
        }
        cols[9] = cols[10] = D;
        // The outer right and bottom are white except on a disabled push button, where the whole
        // outer ring is dark grey.
        cols[11] = cols[12] = !enabled && m_mode == 0 ? D : W;
    }
    styleTail(cols, level);
}

void qzButtons_H::renderStyle7(Colours& cols, int& focusState, int& level)
{
    const bool enabled = isEnabled();
    const bool down = heldDownOver();
    int face = m_faceColor;
    // Held push buttons take the dark colour and toggles that are on the light one.
    if (m_mode == 0 && down) face = m_darkColor;
    if (m_mode > 0 && m_value) face = m_lightColor;
    int gradient = face;
    // With a gradient on an off face, its second colour is the gradient colour lifted by 31, and a
    // held push button keeps its normal face so the gradient starts from it.
    if (!m_value && m_gradientMode != 0) {
        gradient = ShadeColor(ResolveColor(m_gradientColor), 31);
        if (m_mode == 0 && down) face = m_faceColor;
    }
    int text;
    // Held or on faces draw the caption in the face colour (shaded 32 down when disabled and on);
    // others use the fore colour, grey for disabled toggles, or -1 for disabled push buttons.
    if ((m_mode == 0 && down) || m_value) text = !enabled && m_value ? ShadeColor(face, -32, true) : m_faceColor;
    else text = enabled ? ResolveColor(m_foreColor) : (m_mode > 0 ? G : -1);

    PaintBackground(face, focusState, level, gradient, m_hoverFaceColor);
    if (level == 0) return;
    const OleColor keepHover = m_hoverForeColor;
    // While the caption is drawn the hover text colour is swapped for the computed one (when hover
    // and fore colours match, or the button is on), so hovering keeps it; the old value is put
    // back straight after.
    if ((m_hoverForeColor == m_foreColor || m_value) && text >= 0) m_hoverForeColor = OleColor(text);
    DrawCaptionAndPicture(face, text, m_value, m_mode > 0);
    m_hoverForeColor = keepHover;

    cols.fill(-1);
    cols[0] = face;
    if (m_buttonShape <= 3) {
        const bool state2 = m_value || (m_mode == 0 && down);
        // h and f colour the inner ring's left-top and right-bottom, m and n the middle ring's; a
        // pressed face takes them from g, the plain face colour with a gradient and grey without.
        int f = face, h = W, m = ShadeColor(face, 31, true), n = ShadeColor(face, -64, true);
        if (state2) {
            const int g = m_gradientMode != 0 ? m_faceColor : G;
            f = g;
            h = ShadeColor(g, -32);
            m = ShadeColor(g, -64);
            n = ShadeColor(g, -16);
        }
        cols[1] = cols[2] = h;
        cols[3] = cols[4] = f;
        cols[5] = cols[6] = m;
        cols[7] = cols[8] = n;
        // The outer ring is always black.
        for (int e = 9; e <= 12; ++e) cols[size_t(e)] = K;
    }
    styleTail(cols, level);
}

void qzButtons_H::DrawBorders(Points& p, const Colours& cols, int outerPenStyle)
{
    // L and R flag a slanted left or right side; the points shift by multiples of them to follow
    // the slant.
    const int L = (m_buttonShape == 1 || m_buttonShape == 3) ? 1 : 0;
    const int R = (m_buttonShape == 2 || m_buttonShape == 3) ? 1 : 0;
    const int d = m_leftSlant, e = m_rightEdge, sw = width(), sh = height();
    // p[0] to p[4], p[5] to p[9] and p[10] to p[14] trace the inner, middle and outer rings up the
    // left, across the top, down the right and back along the bottom. For shape 0 at 80 x 24 the
    // outer ring runs (0, 23), (0, 0), (79, 0), (79, 23) and ends at (-1, 23), so its bottom line,
    // end excluded, covers x = 0 to 79.
    p[0] = {d + 2 - 4 * L, sh - 3};
    p[1] = {2 + 2 * L, 2};
    p[2] = {e - 3 + 3 * R, 2};
    p[3] = {sw - 3 - 3 * R, sh - 3};
    p[4] = {d + 1 - 4 * L, sh - 3};
    p[5] = {d + 1 - 3 * L, sh - 2};
    p[6] = {1 + L, 1};
    p[7] = {e - 2 + 2 * R, 1};
    p[8] = {sw - 2 - 2 * R, sh - 2};
    p[9] = {d - 4 * L, sh - 2};
    p[10] = {d - L, sh - 1 + L};
    p[11] = {0, 0};
    p[12] = {e - 1 + R, 0};
    p[13] = {sw - 1, sh - 1 + R};
    p[14] = {d - 1 - 2 * L, sh - 1};
    p[15] = {sw - 1, sh - 1};
    // Line j joins p[j] to p[j + 1]; j = 4 and j = 9 would join one ring to the next and are
    // skipped. The colour entry is j + 1 for the inner ring, j for the middle and j - 1 for the
    // outer, taking entries 1 to 12 in order.
    for (int j = 0; j <= 13; ++j) {
        if (j == 4 || j == 9) continue;
        const int c = j <= 3 ? cols[size_t(j + 1)] : j <= 8 ? cols[size_t(j)] : cols[size_t(j - 1)];
        if (c < 0) continue;
        // Only outer-ring lines (j from 10) can be dotted.
        drawLine(p[size_t(j)], p[size_t(j + 1)], c, j >= 10 && outerPenStyle == 2);
    }
    // The outer bottom edge once more, with the pen the buffer holds now.
    drawLine(p[14], p[15], m_penColour, m_penDotted);
}

// ---------------------------------------------------------------- shapes

namespace {

// The corners a look takes off a rectangular or slanted face (on the sides
// asked for; a slanted side keeps its corners): single pixels for the
// rounded looks, small triangles for styles 2 and 7.
void cutCorners(QRegion& r, int style, bool enabled, bool left, bool right, int sw, int sh)
{
    auto cutPixel = [&r](int x, int y) { r -= QRegion(x, y, 1, 1); };
    auto cutTriangle = [&r](QPoint a, QPoint b, QPoint c) { r -= QRegion(QPolygon({a, b, c}), Qt::WindingFill); };
    // Style 1 takes one pixel off each corner of the sides asked for; enabled style 3 only the
    // bottom-left and top-right ones.
    if (style == 1) {
        if (left) cutPixel(0, 0), cutPixel(0, sh - 1);
        if (right) cutPixel(sw - 1, sh - 1), cutPixel(sw - 1, 0);
    } else if (style == 3 && enabled) {
        if (left) cutPixel(0, sh - 1);
        if (right) cutPixel(sw - 1, 0);
    } else if (style == 2 || style == 7) {
        // Styles 2 and 7 cut triangles spanning two pixels along the edges at the top and three at
        // the bottom.
        if (left) {
            cutTriangle({0, 0}, {2, 0}, {0, 2});
            cutTriangle({0, sh}, {3, sh}, {0, sh - 3});
        }
        if (right) {
            cutTriangle({sw, 0}, {sw - 2, 0}, {sw, 2});
            cutTriangle({sw, sh}, {sw - 3, sh}, {sw, sh - 3});
        }
    }
}

}  // namespace

void qzButtons_H::BuildButtonShape()
{
    // Slant and right edge reset to an unslanted face, and the clip and both ring regions are
    // cleared, so corner shapes keep them empty.
    m_leftSlant = 0;
    m_rightEdge = width();
    clipTo(QRegion());
    m_insetRegion = QRegion();
    m_innerRegion = QRegion();
    // Shape numbers outside 0 to 8 return before the mask or window region is touched.
    if (m_buttonShape < 0 || m_buttonShape > 8) return;
    if (degenerate()) {
        // Nothing to shape: the control shows nothing at all.
        clearMask();
        m_windowRegion = QRegion();
        return;
    }
    QRegion region;
    if (m_buttonShape <= 3) {
        region = cornerShapeRegion();
    } else if (m_buttonShape <= 6) {
        region = ellipseShapeRegion();
    } else if (const std::optional<QRegion> picture = pictureShapeRegion()) {
        region = *picture;
    } else {
        return;
    }
    m_windowRegion = region;
    setMask(region);
    if (m_rightEdge == 0) m_rightEdge = width();
}

QRegion qzButtons_H::cornerShapeRegion()
{
    const bool enabled = isEnabled();
    if (m_buttonShape == 0) {
        const int sw = width(), sh = height();
        // Shape 0 covers one pixel past the width and height; only the corner cuts shape it.
        QRegion region(0, 0, sw + 1, sh + 1);
        cutCorners(region, m_buttonStyle, enabled, true, true, sw, sh);
        return region;
    }
    // A slant as wide as the face is high; the face widens until some
    // straight top is left.
    const int s = nearest(height() + 1);
    // The width grows in steps of 5 until at least 5 pixels of straight top remain: height 23
    // gives s = 24, and a width of 20 becomes 25 and then 30.
    int w = width();
    while (w - s < 5) w += 5;
    if (w != width()) {
        // The resize happens while the DrawingHold lives, and the right edge is taken from the new
        // width.
        DrawingHold hold(*this);
        resize(w, height());
        m_rightEdge = width();
    }
    const int sw = width(), sh = height();
    const int e = nearest(sw - s);
    // The polygon is the box one pixel larger than the face; a left slant moves its bottom-left
    // corner in by s and a right slant its top-right corner to e + 1. Shape 1 at 80 x 23 (s = 24)
    // gives (0, 0), (24, 24), (81, 24), (81, 0).
    QPolygon poly({{0, 0}, {0, sh + 1}, {sw + 1, sh + 1}, {sw + 1, 0}});
    if (m_buttonShape == 1 || m_buttonShape == 3) {
        poly[1] = {s, sh + 1};
        m_leftSlant = s;
    }
    if (m_buttonShape == 2 || m_buttonShape == 3) {
        poly[3] = {e + 1, 0};
        m_rightEdge = e;
    }
    QRegion region(poly, Qt::WindingFill);
    // cutCorners is told the unslanted side (left for shape 2, right for shape 1); shape 3,
    // slanted both ways, keeps every corner.
    if (m_buttonShape != 3) cutCorners(region, m_buttonStyle, enabled, m_buttonShape == 2, m_buttonShape == 1, sw, sh);
    return region;
}

QRegion qzButtons_H::ellipseShapeRegion()
{
    const int sw = width(), sh = height();
    // The window, and the same less one and two pixels of outline: the
    // rings between them are exactly one pixel wide all round.
    const std::vector<quint8> window = ellipseMask(sw, sh);
    const std::vector<quint8> inner = erodedMask(window, sw, sh);
    const QRegion region = regionOfMask(window, sw, sh);
    // Styles other than 5 draw the shape's background into the buffer now: shape 6 a black
    // outline, shapes 4 and 5 a white-to-grey gradient, which goes through the painter since no
    // pixels are open here.
    if (m_buttonStyle != 5 && !m_buffer.isNull()) {
        QPainter p(&m_buffer);
        m_painter = &p;
        if (m_buttonShape == 6) {
            frameRegion(m_buffer, region, K);
        } else {
            const int keep = m_gradientMode;
            m_gradientMode = 3;
            PaintGradient(W, G);
            m_gradientMode = keep;
        }
        m_painter = nullptr;
    }
    // The inner region drops one pixel of outline, the inset region two.
    m_innerRegion = regionOfMask(inner, sw, sh);
    m_insetRegion = regionOfMask(erodedMask(inner, sw, sh), sw, sh);
    return region;
}

std::optional<QRegion> qzButtons_H::pictureShapeRegion()
{
    // Without picture sizes there is no picture shape.
    if (m_pictureWidth == 0 || m_pictureHeight == 0) return std::nullopt;
    const QSize fit = FitPictureToSize(width(), height());
    // A fit below kMinFaceSize on either side is refused.
    if (fit.width() < kMinFaceSize || fit.height() < kMinFaceSize) return std::nullopt;
    {
        DrawingHold hold(*this);
        // The control takes the fitted size so the picture fills it at its own aspect ratio.
        resize(fit);
        m_rightEdge = width();
    }
    const int sw = width(), sh = height();
    QRegion region(0, 0, sw, sh);
    // PreparePicture cuts the region down to the picture's opaque pixels and builds the inner and
    // inset regions.
    PreparePicture(sw, sh, &region);
    const QRect box = region.boundingRect();
    // The inner region is moved so its bounding box starts one pixel inside the window region's,
    // the inset region two.
    if (!m_innerRegion.isEmpty())
        m_innerRegion.translate(box.left() + 1 - m_innerRegion.boundingRect().left(),
                                box.top() + 1 - m_innerRegion.boundingRect().top());
    if (!m_insetRegion.isEmpty())
        m_insetRegion.translate(box.left() + 2 - m_insetRegion.boundingRect().left(),
                                box.top() + 2 - m_insetRegion.boundingRect().top());
    if (m_buffer.size() != size()) UpdateBackBuffer(true);
    QPainter p(&m_buffer);
    m_painter = &p;
    // Shape 8 starts from a white-to-grey gradient; shape 7 frames the window region in the back
    // colour.
    if (m_buttonShape == 8) {
        const int keep = m_gradientMode;
        m_gradientMode = 3;
        PaintGradient(W, G);
        m_gradientMode = keep;
    } else {
        frameRegion(m_buffer, region, ResolveColor(m_backColor));
    }
    m_painter = nullptr;
    // Later drawing stays within the inner region.
    clipTo(m_innerRegion);
    return region;
}

// ---------------------------------------------------------------- caption, picture, focus

QString qzButtons_H::displayCaption() const
{
    QString t = m_caption;
    // Example: "Save||All" becomes two lines.
    t.replace(QLatin1String("||"), QLatin1String("\n"));
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

QFontMetrics qzButtons_H::bufferMetrics() const
{
    // Metrics are taken for the buffer as paint device when it exists, so text is measured at the
    // resolution it is drawn at.
    return m_buffer.isNull() ? QFontMetrics(m_bufferFont) : QFontMetrics(m_bufferFont, &m_buffer);
}

namespace {

// Where a caption and a picture may lie across the face: from `left` to
// `right`, `width` wide for centring (a slanted side gives up a third of its
// slant, a picture shape its frame).
struct LayoutRoom {
    // left and right bound the caption and picture; width is the span that centring works over.
    int left, right, width;
};

LayoutRoom layoutRoom(int shape, int leftSlant, int rightEdge, int faceWidth)
{
    const int d = leftSlant, e = rightEdge, sw = faceWidth;
    // The default room is the whole face, with the right edge as centring width.
    LayoutRoom r{0, sw, e};
    switch (shape) {
    // Example: a left slant of 24 gives left = 24 - 8 + 3 = 19; a right edge of 56 on an 80-wide
    // face gives right = 56 + 8 = 64.
    case 1: r.left = d - d / 3 + 3; r.width = sw - r.left; break;
    case 2: r.right = e + (sw - e) / 3; r.width = r.right; break;
    case 3: r.left = d - d / 3 + 3; r.right = e + (sw - e) / 3; r.width = r.right - r.left; break;
    case 7:
    // Picture shapes keep three pixels in from the left and from the right edge.
    case 8: r = {3, e - 3, e - 3}; break;
    default: break;
    }
    return r;
}

// The room a small picture (32 pixels or less) takes beside the caption, on
// the side its alignment names.
struct PictureMargins {
    int left = 0, right = 0, top = 0, bottom = 0;
};

PictureMargins pictureMargins(bool picture, int pixels, int align)
{
    PictureMargins m;
    // No picture, or one over 32 pixels, leaves no margin; larger pictures are laid over the face
    // instead.
    if (!picture || pixels > 32) return m;
    switch (align) {
    // Alignments 0 and 1 put the picture left, 2 and 3 right, 4 above and 5 below; other values
    // leave no margin.
    case 0: case 1: m.left = pixels; break;
    case 2: case 3: m.right = pixels; break;
    case 4: m.top = pixels; break;
    case 5: m.bottom = pixels; break;
    default: break;
    }
    return m;
}

// Where a caption `textWidth` wide begins: at the side it is aligned to,
// beyond a small picture there, or centred together with a picture that
// stands right beside it (alignments 1 and 3) or in the room the picture
// leaves.
int captionLeft(int captionAlign, int pictureAlign, const LayoutRoom& room, const PictureMargins& m, int textWidth)
{
    const int X0 = room.left, XR = room.right, X1 = room.width, pl = m.left, pr = m.right, tw = textWidth;
    switch (captionAlign) {
    // Left alignment starts 4 pixels in, plus the picture and a 4-pixel gap when one is on the
    // left.
    case 0: return X0 + 4 + pl + (pl > 0 ? 4 : 0);
    // Right alignment mirrors this from the right side of the room.
    case 1: return XR - 4 - pr - tw - (pr > 0 ? 4 : 0);
    default:
        // Example: room 0 to 80, text 40 wide, a 16-pixel picture beside it on the left (alignment
        // 1): (80 - 60) / 2 + 4 + 16 = 30, so the picture sits at 10 to 26, the gap at 26 to 30
        // and the text at 30 to 70, the group centred on 40.
        if (pl > 0 && pictureAlign == 1) return (X1 - (tw + pl + 4)) / 2 + X0 + 4 + pl;
        if (pr > 0 && pictureAlign == 3) return (X1 - (tw + pr + 4)) / 2 + X0;
        // Otherwise the text centres in the room the margins leave; 40 pixels of text in 80 with
        // no picture begin at 20.
        return (X1 - (pl + pr) - tw) / 2 + X0 + pl;
    }
}

}  // namespace

// The caption's size as drawn in the room left beside a small picture; a
// caption style with a shadow or an outline takes two pixels more each way.
QSize qzButtons_H::captionSize(int roomWidth, int roomHeight) const
{
    // An empty caption measures 0 x 0.
    if (m_caption.isEmpty()) return {0, 0};
    // A room of no width still measures the text (one word a line).
    const QRect br = bufferMetrics().boundingRect(QRect(0, 0, std::max(1, roomWidth), std::max(1, roomHeight)),
                                                  Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop,
                                                  displayCaption());
    // Any caption style but 0 draws three passes spread over two pixels each way.
    const int extra = m_captionStyle != 0 ? 2 : 0;
    return {br.width() + extra, br.height() + extra};
}

void qzButtons_H::CalculateLayout(bool preparePicture)
{
    // P is the picture size setting: up to 32 lays the picture beside the caption, 40 and 48 lay
    // it over the face.
    const int P = m_picturePixels;
    const bool picture = m_pictureWidth + m_pictureHeight > 0;
    const int sw = width(), sh = height();
    const LayoutRoom room = layoutRoom(m_buttonShape, m_leftSlant, m_rightEdge, sw);
    const int X0 = room.left, XR = room.right, X1 = room.width;
    const PictureMargins margins = pictureMargins(picture, P, m_pictureAlign);
    const int pl = margins.left, pr = margins.right, pt = margins.top, pb = margins.bottom;
    const bool hasCaption = !m_caption.isEmpty();
    // The caption wraps within the room less 4 pixels each side and the picture margins.
    const QSize text = captionSize(X1 - 8 - (pl + pr), sh - 8 - (pt + pb));
    const int tw = text.width(), th = text.height();
    // The caption rectangle starts at the origin with the measured size and is moved right by
    // captionLeft.
    PixelRect cap{0, 0, tw, th};
    const int dx = captionLeft(m_captionAlign, m_pictureAlign, room, margins, tw);
    cap.left += dx;
    cap.right += dx;
    PixelRect pic;
    if (picture) {
        int left;
        switch (m_pictureAlign) {
        case 0: left = X0 + 4; break;
        // A picture beside the caption follows it, 4 pixels and its own width left of the text or
        // 4 pixels right of it; without a caption it goes to the room's side.
        case 1: left = hasCaption ? cap.left - 4 - pl : X0 + 4; break;
        case 2: left = XR - 4 - pr; break;
        case 3: left = hasCaption ? cap.right + 4 : XR - 4 - pr; break;
        // Alignments 4, 5 and others centre the picture across the room.
        default: left = (X1 - P) / 2 + X0; break;
        }
        int top, down;
        // Above the text, picture and text centre as a block: with sh = 60, text 16 high and a
        // 32-pixel picture, t = 6, the picture spans 6 to 38 and the text moves down 40.
        if (m_pictureAlign == 4) {
            const int t = (sh - (th + pt)) / 2;
            top = t;
            down = t + 2 + pt;
        } else if (m_pictureAlign == 5) {
            // Below the text, the text starts 2 below v and the picture at v + th + 4, two pixels
            // under the text's bottom.
            const int v = (sh - (th + pb)) / 2;
            down = v + 2;
            top = v + th + 4;
        } else {
            // Otherwise text and picture each centre vertically on their own.
            down = (sh - th) / 2;
            top = (sh - P) / 2;
        }
        cap.top += down;
        cap.bottom += down;
        pic = {left, top, left + P, top + P};
    } else {
        const int down = (sh - th) / 2;
        cap.top += down;
        cap.bottom += down;
    }
    // limit keeps a rectangle 4 pixels inside the room's sides and top and 5 above the bottom; it
    // moves single edges, so a rectangle that does not fit shrinks.
    auto limit = [&](PixelRect& r) {
        r.top = std::max(r.top, 4);
        r.left = std::max(r.left, X0 + 4);
        r.right = std::min(r.right, XR - 4);
        r.bottom = std::min(r.bottom, sh - 5);
    };
    limit(cap);
    m_captionRect = cap;
    // Small pictures are clamped like the caption; sizes over 32 other than 40 and 48 keep their
    // computed place unclamped.
    if (P <= 32) {
        if (picture) limit(pic);
    } else if (P == 40) {
        // Size 40 covers the face less its rings: one pixel on shape 6, three elsewhere.
        pic = m_buttonShape == 6 ? PixelRect{1, 1, sw - 1, sh - 1} : PixelRect{3, 3, sw - 3, sh - 3};
        preparePicture = true;
    } else if (P == 48) {
        // Size 48 fills picture shapes whole and fits other faces' pictures, at their aspect
        // ratio, inside the room less 6 pixels per side, centred.
        if (m_buttonShape >= 7) {
            pic = {0, 0, sw, sh};
        } else if (picture) {
            const QSize fit = FitPictureToSize(X1 - 12, sh - 12);
            const int left = X0 + (X1 - fit.width()) / 2, top = (sh - fit.height()) / 2;
            pic = {left, top, left + fit.width(), top + fit.height()};
        }
        // Both large sizes always prepare the picture at its new size.
        preparePicture = true;
    }
    m_pictureRect = pic;
    if (preparePicture) PreparePicture(pic.width(), pic.height(), nullptr);
}

// The margin a text mask keeps around the face: the passes of one caption
// lie up to two pixels apart.
constexpr int kTextMaskMargin = 2;

void qzButtons_H::drawText(const QString& text, const PixelRect& r, int colour)
{
    // An empty rectangle draws no text.
    if (r.width() <= 0 || r.height() <= 0) return;
    // Caption alignments above 2 centre and negative ones align left.
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    const int flags =
        int(aligns[std::clamp(m_captionAlign, 0, 2)] | Qt::AlignTop) | Qt::TextWordWrap | Qt::TextShowMnemonic;
    const QSize bufferSize = m_buffer.size();
    const QPoint at(r.left, r.top);
    const TextMask* mask = nullptr;
    // A kept mask is reused when everything shaping the text matches and its position differs by
    // at most the margin: the shadowed passes at (-1, 0), (1, 2) and (0, 1) all share the mask
    // made for the first.
    for (const TextMask& m : m_textMasks) {
        const QPoint d = at - m.base;
        if (m.rectSize == QSize(r.width(), r.height()) && m.flags == flags && m.bufferSize == bufferSize &&
            std::abs(d.x()) <= kTextMaskMargin && std::abs(d.y()) <= kTextMaskMargin && m.text == text &&
            m.font == m_bufferFont) {
            mask = &m;
            break;
        }
    }
    if (!mask) {
        // Drawn once, in white on a clear image of the face's size and a
        // margin (a text may reach beyond its rectangle, as it does on the
        // face itself); its coverage is kept, cropped to what it covers.
        TextMask& m = m_textMasks[size_t(m_nextTextMask++ % m_textMasks.size())];
        m = {text, m_bufferFont, flags, QSize(r.width(), r.height()), bufferSize, at, QRect(), {}};
        const int margin = kTextMaskMargin;
        // The scratch image is reallocated only when the buffer size changes, and cleared for
        // every new mask.
        QImage& full = m_textScratch;
        if (full.size() != bufferSize + QSize(2 * margin, 2 * margin))
            full = QImage(bufferSize + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
        full.fill(Qt::transparent);
        {
            QPainter p(&full);
            p.setFont(m_bufferFont);
            p.setPen(Qt::white);
            p.drawText(r.toQRect().translated(margin, margin), flags, text);
        }
        // Premultiplied transparent pixels are 0, so a non-zero pixel has coverage; the scan finds
        // the rows and columns any coverage reaches.
        const int fw = full.width(), fh = full.height();
        const qsizetype stride = full.bytesPerLine() / 4;
        const QRgb* bits = reinterpret_cast<const QRgb*>(full.constBits());
        int left = fw, right = -1, top = fh, bottom = -1;
        for (int y = 0; y < fh; ++y) {
            const QRgb* line = bits + y * stride;
            QRgb any = 0;
            for (int x = 0; x < fw; ++x) any |= line[x];
            if (!any) continue;
            int a = 0, b = fw - 1;
            while (!line[a]) ++a;
            while (!line[b]) --b;
            left = std::min(left, a);
            right = std::max(right, b);
            top = std::min(top, y);
            bottom = y;
        }
        if (right >= 0) {
            // bounds is in buffer coordinates (the margin taken off again), and alpha holds one
            // coverage byte per pixel of it, row by row.
            m.bounds = QRect(left - margin, top - margin, right - left + 1, bottom - top + 1);
            m.alpha.resize(size_t(m.bounds.width()) * m.bounds.height());
            quint8* out = m.alpha.data();
            for (int y = top; y <= bottom; ++y) {
                const QRgb* line = bits + y * stride;
                for (int x = left; x <= right; ++x) *out++ = quint8(qAlpha(line[x]));
            }
        }
        mask = &m;
    }
    // Text that drew nothing leaves no coverage, and nothing is blended.
    if (mask->alpha.empty()) return;
    // Clipped to the region only where the rectangle crosses its edge, as
    // every drawing of the face is (preparePainterClip).
    const bool clipped = m_clipOn && !(QRegion(r.toQRect()) - m_clip).isEmpty();
    // The offset moves the mask from the position it was made at to this pass's position.
    blendText(*mask, at - mask->base, colour, clipped);
}

// Blends `colour` onto the face through the mask's coverage, moved by
// `offset`.
void qzButtons_H::blendText(const TextMask& mask, QPoint offset, int colour, bool clipped)
{
    // place is where the coverage lands on the buffer, target its part inside the buffer.
    const QRect place = mask.bounds.translated(offset);
    const QRect target = place & QRect(0, 0, m_buffer.width(), m_buffer.height());
    if (target.isEmpty()) return;
    const QRgb c = qrgbOf(colour);
    const int cr = qRed(c), cg = qGreen(c), cb = qBlue(c);
    for (int y = target.top(); y <= target.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(m_buffer.scanLine(y));
        // a is offset so that a[x] indexes the mask by buffer column x.
        const quint8* a = mask.alpha.data() + size_t(y - place.top()) * place.width() - place.left();
        for (int x = target.left(); x <= target.right(); ++x) {
            const int k = a[x];
            // Pixels outside the clip are skipped only when the rectangle crosses the region's
            // edge.
            if (!k || (clipped && !inClip(x, y))) continue;
            if (k == 255) {
                line[x] = c;
                continue;
            }
            const QRgb d = line[x];
            const int n = 255 - k;
            // Partial coverage mixes colour and face with rounding: coverage 128 of white over
            // black gives (255·128 + 127) / 255 = 128.
            line[x] = qRgb((cr * k + qRed(d) * n + 127) / 255, (cg * k + qGreen(d) * n + 127) / 255,
                           (cb * k + qBlue(d) * n + 127) / 255);
        }
    }
}

void qzButtons_H::DrawCaptionAndPicture(int face, int textColour, bool pushedIn, bool singlePass)
{
    PixelRect cap = m_captionRect, pic = m_pictureRect;
    // A pressed or held face moves caption and picture down one pixel, and right one on corner
    // shapes; style 3 never moves them.
    if ((pushedIn || heldDownOver()) && m_buttonStyle != 3) {
        const int ox = m_buttonShape <= 3 ? 1 : 0;
        cap = {cap.left + ox, cap.top + 1, cap.right + ox, cap.bottom + 1};
        pic = {pic.left + ox, pic.top + 1, pic.right + ox, pic.bottom + 1};
    }
    // Picture shapes that are on do not draw their picture here.
    if (!(m_value && m_buttonShape >= 7)) DrawButtonPicture(pic);
    // Shapes 5 to 8 show their caption only when on.
    if (m_caption.isEmpty() || (m_buttonShape > 4 && !m_value)) return;
    const QString text = displayCaption();
    auto moved = [](PixelRect r, int x, int y) { return PixelRect{r.left + x, r.top + y, r.right + x, r.bottom + y}; };
    if (isEnabled()) {
        int colour;
        // Hovering (not held) uses the hover text colour; style 7 without a gradient, or when on,
        // uses the colour its renderer passed; everything else the fore colour.
        if (m_isHovering && !heldDownOver()) colour = ResolveColor(m_hoverForeColor);
        else if (m_buttonStyle == 7 && (m_gradientMode == 0 || m_value) && textColour >= 0) colour = textColour;
        else colour = ResolveColor(m_foreColor);
        if (m_captionStyle == 0) {
            drawText(text, cap, colour);
        } else {
            // Caption style 1 puts a darker copy (face less 40) one pixel left and a lighter one
            // (face plus 40) one right and two down, then the text one down; other styles swap the
            // light and dark copies.
            const int s = m_captionStyle == 1 ? -40 : 40;
            drawText(text, moved(cap, -1, 0), ShadeColor(face, s));
            drawText(text, moved(cap, 1, 2), ShadeColor(face, -s));
            drawText(text, moved(cap, 0, 1), colour);
        }
    } else {
        PixelRect last = cap;
        // Disabled text with its own colour and no gradient is one pass, followed by a grey pass
        // one pixel up and left when more passes are allowed; otherwise a white pass one pixel
        // right and down is followed by a grey pass at the caption's own place.
        if (textColour >= 0 && m_gradientMode == 0) {
            drawText(text, cap, textColour);
        } else {
            last = moved(cap, 1, 1);
            drawText(text, last, W);
            singlePass = false;
        }
        if (!singlePass) drawText(text, moved(last, -1, -1), G);
    }
}

void qzButtons_H::DrawFocusIndicator(int colour, bool solid, bool aroundCaption, const Points&)
{
    // Only the default look draws a focus frame, and picture shapes never do.
    if (!(m_stateFlags & DefaultLook)) return;
    if (m_buttonShape >= 7) return;
    // Ellipse shapes frame the caption, except in style 2, which draws none.
    if (m_buttonShape >= 4) {
        if (m_buttonStyle == 2) return;
        aroundCaption = true;
    }
    // No colour (-1) means black.
    if (colour < 0) colour = K;
    const int d = m_leftSlant, e = m_rightEdge, sw = width(), sh = height();
    if (m_buttonShape >= 1 && m_buttonShape <= 3) {
        const int f = d != 0 ? 1 : 0, g = sw > e ? 1 : 0;
        const QPoint pts[5] = {{d + 4 - 6 * f, sh - 5}, {4 + 4 * f, 4}, {e + 4 * g - 5, 4}, {sw - 5 - 6 * g, sh - 5},
                               {d - 4 * f + 3, sh - 5}};
        for (int i = 0; i < 4; ++i) drawLine(pts[i], pts[i + 1], colour, false);
        return;
    }
    PixelRect r;
    if (aroundCaption) {
        if (!m_caption.isEmpty()) {
            r = m_captionRect;
        } else {
            r = m_pictureRect;
            // Without a caption the frame goes round the picture, kept 4 pixels off the right and
            // bottom.
            r.bottom = std::min(r.bottom, sh - 4);
            r.right = std::min(r.right, sw - 4);
        }
        // m is the margin, 2 when the caption clears both the slant and the right edge by 4
        // pixels, else 1. Example: m = 2 on a pressed corner shape (p = q = 1) with a caption from
        // (10, 8) to (50, 24) gives a frame from (9, 7) to (54, 28).
        const int m = (m_captionRect.right < e - 4 && d + 4 < m_captionRect.left) ? 2 : 1;
        const int p = (m_value || heldDownOver()) && m_buttonStyle != 3 ? 1 : 0;
        const int q = m_buttonShape <= 3 ? p : 0;
        r.left += q - m;
        r.right += q - m;
        r.top += p - m;
        r.bottom += p - m;
        r.right += 2 * m + q;
        r.bottom += 2 * m + p;
    } else {
        // Otherwise the frame sits 4 pixels inside the face, from the slant to the right edge.
        r = {d + 4, 4, e - 4, sh - 4};
    }
    if (r.width() <= 0 || r.height() <= 0) return;
    if (!solid) {
        // The dotted focus frame inverts every other pixel of its border.
        auto invert = [this](int x, int y) {
            if (!m_bits || x < 0 || y < 0 || x >= m_bitsW || y >= m_bitsH) return;
            if (!inClip(x, y)) return;
            QRgb& px = m_bits[size_t(y) * m_stride + x];
            // Inversion keeps a pixel's alpha, or makes it opaque when it had none.
            px = qRgba(255 - qRed(px), 255 - qGreen(px), 255 - qBlue(px), qAlpha(px) ? qAlpha(px) : 255);
        };
        // rr and b are the last column and row inside the frame; a border pixel is inverted when
        // (x - l) + (y - t) is even, so the pattern alternates without a break round the corners,
        // and the b != t and rr != l checks keep a one-row or one-column frame from inverting a
        // pixel twice.
        const int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
        for (int x = l; x <= rr; ++x) {
            if (((x - l) & 1) == 0) invert(x, t);
            if (b != t && ((x - l + b - t) & 1) == 0) invert(x, b);
        }
        for (int y = t + 1; y < b; ++y) {
            if (((y - t) & 1) == 0) invert(l, y);
            if (rr != l && ((rr - l + y - t) & 1) == 0) invert(rr, y);
        }
        return;
    }
    if (aroundCaption) {
        // Around the caption the rectangle's right and bottom are exclusive; the other frame uses
        // them as its last column and row.
        const QPoint c[5] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1},
                             {r.left, r.top}};
        for (int i = 0; i < 4; ++i) drawLine(c[i], c[i + 1], colour, false);
        setPixel(r.left, r.top, colour);
    } else {
        const QPoint c[5] = {{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom},
                             {r.left, r.bottom}};
        for (int i = 0; i < 4; ++i) drawLine(c[i], c[i + 1], colour, false);
    }
}

// ---------------------------------------------------------------- pictures

QSize qzButtons_H::FitPictureToSize(int w, int h) const
{
    // Invalid picture or room sizes give 0 x 0.
    if (m_pictureWidth <= 0 || m_pictureHeight <= 0 || w <= 0 || h <= 0) return QSize(0, 0);
    // The smaller ratio wins so the picture fits both ways: 64 x 32 into 100 x 40 takes 1.25 and
    // becomes 80 x 40.
    const double ratio = std::min(double(w) / m_pictureWidth, double(h) / m_pictureHeight);
    return QSize(nearest(m_pictureWidth * ratio), nearest(m_pictureHeight * ratio));
}

void qzButtons_H::PreparePicture(int width, int height, QRegion* region)
{
    if (m_picture.isNull()) return;
    m_prepared = QImage();
    // m_prepared is cleared first, so icons and empty sizes end with no prepared copy.
    if (m_pictureKind == 1 || width <= 0 || height <= 0) return;
    // Fast transformation picks source pixels without blending, so scaling adds no in-between
    // colours around the key.
    QImage copy = m_picture.image.convertToFormat(QImage::Format_ARGB32)
                      .scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The top-left pixel's colour is the transparent key.
    const int key = rgbOf(copy.pixel(0, 0));
    // Positions one beyond the copy read as the invalid colour: red 255,
    // green 0, blue 0 once taken apart.
    const int beyond = RGB(255, 0, 0);
    const bool beyondIsKey = nearKey(beyond, key);
    // One extra row and column record positions just beyond the picture, so the erosion below can
    // see past its right and bottom edges.
    std::vector<quint8> isKey(size_t(width + 1) * (height + 1), 0);
    for (int y = 0; y <= height; ++y) {
        QRgb* line = y < height ? reinterpret_cast<QRgb*>(copy.scanLine(y)) : nullptr;
        for (int x = 0; x <= width; ++x) {
            bool k;
            if (line && x < width) {
                k = nearKey(rgbOf(line[x]), key);
                // Pixels near the key become fully transparent.
                if (k) line[x] = qRgba(0, 0, 0, 0);  // snapped onto the key: transparent
            } else {
                k = beyondIsKey;
            }
            isKey[size_t(y) * (width + 1) + x] = k;
        }
    }
    m_prepared = copy.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!region) return;
    // The opaque area, and the same eroded by one and two pixels towards
    // every transparent pixel (the row and column beyond included).
    const int sw = this->width(), sh = this->height();
    auto keyAt = [&](int x, int y) {
        // keyAt reads false outside the recorded grid, including any widget area beyond the extra
        // row and column.
        return x >= 0 && y >= 0 && x <= width && y <= height && isKey[size_t(y) * (width + 1) + x];
    };
    std::vector<quint8> opaque(size_t(width) * height), inner(size_t(sw) * sh), inset(size_t(sw) * sh);
    // The opaque pixels cut down the region the caller passed in.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) opaque[size_t(y) * width + x] = !keyAt(x, y);
    // A pixel stays in the inner region when no key lies in its 3 x 3 neighbourhood and in the
    // inset region when none lies in its 5 x 5 one; a pixel two columns from a key pixel is inner
    // but not inset.
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            bool near1 = false, near2 = false;
            // The outer loop stops once a key within one pixel is found, since the pixel is then
            // outside both regions.
            for (int dy = -2; dy <= 2 && !near1; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (keyAt(x + dx, y + dy)) {
                        near2 = true;
                        if (std::abs(dx) <= 1 && std::abs(dy) <= 1) {
                            near1 = true;
                            break;
                        }
                    }
            inner[size_t(y) * sw + x] = !near1;
            inset[size_t(y) * sw + x] = !near2;
        }
    *region &= regionOfMask(opaque, width, height);
    m_innerRegion = regionOfMask(inner, sw, sh);
    m_insetRegion = regionOfMask(inset, sw, sh);
}

void qzButtons_H::DrawButtonPicture(PixelRect rect)
{
    // Without picture sizes or an image nothing is drawn.
    if (m_pictureWidth + m_pictureHeight == 0 || m_picture.isNull()) return;
    // A picture not yet prepared is prepared now at the rectangle's size.
    if (m_prepared.isNull() && m_pictureKind == 0) PreparePicture(rect.width(), rect.height(), nullptr);
    if (m_buttonShape >= 7) {
        // Picture shapes draw across the whole face, one pixel in on each side while held.
        rect = {0, 0, width(), height()};
        if (heldDownOver()) rect = {1, 1, width() - 1, height() - 1};
    }
    const int w = rect.width(), h = rect.height();
    if (w <= 0 || h <= 0) return;
    const QImage& source = m_pictureKind == 1 ? m_picture.image : m_prepared;
    if (source.isNull()) return;
    if (isEnabled()) {
        preparePainterClip(QRect(rect.left, rect.top, w, h));
        // Icons scale smoothly; prepared pictures are drawn without smoothing.
        const bool smooth = m_pictureKind == 1;
        m_painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        // A picture already at the rectangle's size is drawn directly.
        if (source.size() == QSize(w, h)) {
            m_painter->drawImage(QRect(rect.left, rect.top, w, h), source);
            return;
        }
        // Scaled onto a clear image first, exactly as it would be onto the
        // face, then blended unscaled.
        if (m_scaledPicture.source != source.cacheKey() || m_scaledPicture.size != QSize(w, h) ||
            m_scaledPicture.smooth != smooth) {
            // The scaled copy is made again only when the source image (known by its cache key),
            // the size or the smoothing changes.
            QImage scaled(w, h, QImage::Format_ARGB32_Premultiplied);
            scaled.fill(Qt::transparent);
            {
                QPainter sp(&scaled);
                sp.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
                sp.drawImage(QRect(0, 0, w, h), source);
            }
            m_scaledPicture = {source.cacheKey(), QSize(w, h), smooth, scaled};
        }
        // The kept copy is drawn unscaled at the rectangle's top-left.
        m_painter->drawImage(QPoint(rect.left, rect.top), m_scaledPicture.image);
        return;
    }
    // Disabled: the picture is drawn on white; where it stays white the face
    // shows through, everywhere else the face takes grey RGB(128, 128, 128):
    // a grey silhouette. Each pixel is taken whole (a coloured picture gives a
    // grey shape, not a tinted one). The silhouette is worked out once per
    // picture and size.
    if (m_silhouette.source != source.cacheKey() || m_silhouette.size != QSize(w, h)) {
        QImage scratch(w, h, QImage::Format_RGB32);
        scratch.fill(Qt::white);
        {
            QPainter sp(&scratch);
            sp.drawImage(QRect(0, 0, w, h), source);
        }
        m_silhouette = {source.cacheKey(), QSize(w, h), {}};
        for (int y = 0; y < h; ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                // A pixel counts as white when all three channels are at least 224; everything
                // darker joins the silhouette, merged into runs along each row.
                if (std::min({qRed(s[x]), qGreen(s[x]), qBlue(s[x])}) >= 224) continue;
                std::vector<QRect>& runs = m_silhouette.runs;
                if (!runs.empty() && runs.back().top() == y && runs.back().right() == x - 1)
                    runs.back().setRight(x);
                else
                    runs.emplace_back(x, y, 1, 1);
            }
        }
    }
    const QRgb grey = qRgb(128, 128, 128);
    const QRect bounds(0, 0, m_buffer.width(), m_buffer.height());
    auto fillRun = [&](const QRect& run) {
        QRgb* line = reinterpret_cast<QRgb*>(m_buffer.scanLine(run.top()));
        std::fill(line + run.left(), line + run.right() + 1, grey);
    };
    for (const QRect& rel : m_silhouette.runs) {
        // Runs are relative to the rectangle; each is moved onto the face and cut to the buffer.
        const QRect run = rel.translated(rect.left, rect.top) & bounds;
        if (run.isEmpty()) continue;
        if (!m_clipOn) {
            fillRun(run);
            continue;
        }
        // The clip region's rectangles run in bands from top to bottom.
        auto r = std::lower_bound(m_clip.begin(), m_clip.end(), run.top(),
                                  [](const QRect& band, int row) { return band.bottom() < row; });
        // A run is a single row, so only the band holding that row is searched.
        for (; r != m_clip.end() && r->top() <= run.top(); ++r)
            if (const QRect part = *r & run; !part.isEmpty()) fillRun(part);
    }
}

}  // namespace widgets
