#include "app/custom_widgets/visuals/backdrop_blur.h"

#include "framework/async.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace backdrop {

namespace {

// Draws the part of `widget` that the image covers, `origin` being the image's top-left corner
// in the widget's coordinates.
void renderPart(QPainter& p, QWidget* widget, const QPoint& origin, const QSize& size, QWidget::RenderFlags flags)
{
    const QRect area(origin, size);
    const QRect wanted = area & widget->rect();
    if (wanted.isEmpty())
        return;
    widget->render(&p, wanted.topLeft() - origin, QRegion(wanted), flags);
}

// The box widths whose three passes make a Gaussian of `sigma` (the usual approximation).
std::array<int, 3> boxesFor(qreal sigma)
{
    const qreal ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const qreal m = std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4.0 * lower - 4));
    std::array<int, 3> sizes{};
    for (int i = 0; i < 3; ++i)
        sizes[size_t(i)] = i < m ? lower : upper;
    return sizes;
}

// One box pass along a line of `count` pixels, read in a row from `in` and written `outStride`
// apart into `out`; the edges are extended.
void boxLine(const QRgb* in, QRgb* out, int count, int outStride, int radius)
{
    const int width = 2 * radius + 1;
    std::array<long, 4> sum{};
    auto at = [&](int i) { return in[std::clamp(i, 0, count - 1)]; };
    auto add = [&](QRgb c, int sign) {
        sum[0] += sign * qAlpha(c);
        sum[1] += sign * qRed(c);
        sum[2] += sign * qGreen(c);
        sum[3] += sign * qBlue(c);
    };
    for (int i = -radius; i <= radius; ++i)
        add(at(i), 1);
    for (int i = 0; i < count; ++i) {
        // Rounded to the nearest, so three passes do not darken the picture step by step.
        const auto mean = [&](long total) { return int((total + width / 2) / width); };
        out[i * outStride] = qRgba(mean(sum[1]), mean(sum[2]), mean(sum[3]), mean(sum[0]));
        add(at(i + radius + 1), 1);
        add(at(i - radius), -1);
    }
}

} // namespace

QImage backdropBehind(const QWidget* w, const QRect& area)
{
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!w || area.isEmpty())
        return image;
    std::vector<QWidget*> chain; // the window first, `w` last
    for (QWidget* a = const_cast<QWidget*>(w); a; a = a->isWindow() ? nullptr : a->parentWidget())
        chain.push_back(a);
    std::reverse(chain.begin(), chain.end());
    QPainter p(&image);
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        QWidget* ancestor = chain[i];
        const QPoint origin = w->mapTo(ancestor, area.topLeft()); // the image's corner in the ancestor
        // The ancestor's own painting (the window's background too), none of its children.
        renderPart(p, ancestor, origin, area.size(), i == 0 ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
        // Then what it stacks below the next one down the chain.
        for (QObject* child : ancestor->children()) {
            if (child == chain[i + 1])
                break;
            auto* sibling = qobject_cast<QWidget*>(child);
            if (sibling && !sibling->isWindow() && sibling->isVisible())
                renderPart(p, sibling, origin - sibling->pos(), area.size(), QWidget::DrawChildren);
        }
    }
    return image;
}

QImage gaussianBlurred(const QImage& source, qreal sigma)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (sigma <= 0 || image.isNull())
        return image;
    const int width = image.width(), height = image.height();
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    const int stride = int(image.bytesPerLine() / sizeof(QRgb));
    std::vector<QRgb> scratch(size_t(std::max(width, height)));
    for (const int box : boxesFor(sigma)) {
        const int radius = (box - 1) / 2;
        for (int y = 0; y < height; ++y) {
            QRgb* row = pixels + y * stride;
            std::copy(row, row + width, scratch.begin());
            boxLine(scratch.data(), row, width, 1, radius);
        }
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y)
                scratch[size_t(y)] = pixels[y * stride + x];
            boxLine(scratch.data(), pixels + x, height, stride, radius);
        }
    }
    return image;
}

// ---------------------------------------------------------------------------------------------

FrostedBackdrop::FrostedBackdrop(QWidget* owner, std::function<qreal()> sigma)
    : QObject(owner),
      m_owner(owner),
      m_sigma(std::move(sigma))
{
    owner->installEventFilter(this);
    if (owner->isVisible())
        refreshSoon();
}

bool FrostedBackdrop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_owner) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::Move: refreshSoon(); break;
        default: break;
        }
    }
    return false;
}

void FrostedBackdrop::refreshSoon()
{
    if (m_queued)
        return;
    m_queued = true;
    // After the frame: what lies behind has laid itself out and painted by then.
    fw::afterFrame(this, [this] {
        m_queued = false;
        refresh();
    });
}

void FrostedBackdrop::refresh()
{
    if (!m_owner->isVisible())
        return;
    const qreal sigma = m_sigma ? m_sigma() : 0;
    // Three deviations around the widget: the blur at its edges reads what lies just outside it.
    m_reach = int(std::ceil(3 * sigma));
    const QRect area = m_owner->rect().adjusted(-m_reach, -m_reach, m_reach, m_reach);
    m_image = gaussianBlurred(backdropBehind(m_owner, area), sigma);
    m_takenAt = m_owner->mapTo(m_owner->window(), QPoint());
    m_owner->update();
}

void FrostedBackdrop::paint(QPainter& painter, const QPainterPath& shape)
{
    if (m_owner->mapTo(m_owner->window(), QPoint()) != m_takenAt)
        refreshSoon();
    if (m_image.isNull())
        return;
    painter.save();
    painter.setClipPath(shape);
    painter.drawImage(origin(), m_image);
    painter.restore();
}

} // namespace backdrop
