#include "app/custom_widgets/layout/collapsing_header.h"

#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace {

// A plain fill of one colour: the veil laid over the header's picture.
class Veil final : public QWidget {
public:
    using QWidget::QWidget;
    QColor colour;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (colour.alpha() == 0)
            return;
        QPainter p(this);
        p.fillRect(rect(), colour);
    }
};

} // namespace

CollapsingHeader::CollapsingHeader(int expanded, int collapsed, QWidget* parent)
    : QWidget(parent),
      m_expanded(std::max(expanded, collapsed)),
      m_collapsed(collapsed),
      m_toolbar(new QWidget(this)),
      m_ground(new QWidget(this)),
      m_veil(new Veil(this))
{
    m_toolbar->setObjectName(QStringLiteral("collapsingHeaderToolbar"));
    m_ground->setObjectName(QStringLiteral("collapsingHeaderGround"));
    m_veil->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(m_expanded);
    m_veil->stackUnder(m_ground);
    m_toolbar->raise();
    place();
}

void CollapsingHeader::setPicture(QWidget* picture)
{
    if (m_picture == picture)
        return;
    if (m_picture)
        m_picture->deleteLater();
    m_picture = picture;
    if (m_picture) {
        m_picture->setParent(this);
        m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_picture->stackUnder(m_veil);
        m_picture->show();
    }
    place();
}

void CollapsingHeader::setColours(const QColor& ground, const QColor& veil)
{
    m_groundColour = ground;
    static_cast<Veil*>(m_veil)->colour = veil;
    m_veil->update();
    update();
}

void CollapsingHeader::follow(QAbstractScrollArea* list)
{
    m_list = list;
    QScrollBar* bar = list->verticalScrollBar();
    m_listValue = bar->value();
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) { listScrolled(value); });
    list->viewport()->installEventFilter(this);
    setScrolled(0);
}

void CollapsingHeader::scrollBy(int pixels)
{
    if (!m_list || pixels == 0)
        return;
    QScrollBar* bar = m_list->verticalScrollBar();
    const int room = m_expanded - m_collapsed;
    const int before = folded() + bar->value();
    const int after = std::clamp(before + pixels, 0, room + bar->maximum());
    const int fold = std::min(after, room);
    m_moving = true;
    setScrolled(fold);
    bar->setValue(after - fold);
    m_listValue = bar->value();
    m_moving = false;
}

// The list scrolled down by other means than the wheel (the keys, a drag, a row brought into
// view): the head takes that scroll first, as it does the wheel's. A scroll up is the list's own:
// the head opens only once the list is back at its top.
void CollapsingHeader::listScrolled(int value)
{
    const int moved = value - m_listValue;
    m_listValue = value;
    if (m_moving || moved <= 0)
        return;
    const int take = std::min(moved, m_expanded - m_collapsed - folded());
    if (take <= 0)
        return;
    m_moving = true;
    setScrolled(folded() + take);
    m_list->verticalScrollBar()->setValue(value - take);
    m_listValue = m_list->verticalScrollBar()->value();
    m_moving = false;
}

bool CollapsingHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel || !m_list || watched != m_list->viewport())
        return QWidget::eventFilter(watched, event);
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() != Qt::NoModifier)
        return false;
    // A touchpad says how far in pixels; a wheel's notch scrolls as many lines as the desktop
    // asks, a line being the list's step (never more than a page at once).
    int pixels = -wheel->pixelDelta().y();
    if (pixels == 0 && wheel->angleDelta().y() != 0) {
        const QScrollBar* bar = m_list->verticalScrollBar();
        const int notch = std::min(QApplication::wheelScrollLines() * bar->singleStep(), std::max(bar->pageStep(), 1));
        pixels = -wheel->angleDelta().y() * notch / 120;
    }
    if (pixels == 0)
        return false; // a sideways turn is the list's own
    scrollBy(pixels);
    return true;
}

void CollapsingHeader::setScrolled(int scrolled)
{
    const int height = std::clamp(m_expanded - std::max(scrolled, 0), m_collapsed, m_expanded);
    if (height != this->height() || height != minimumHeight())
        setFixedHeight(height);
    place();
}

void CollapsingHeader::paintEvent(QPaintEvent*)
{
    if (m_groundColour.alpha() == 0)
        return;
    QPainter p(this);
    p.fillRect(rect(), m_groundColour);
}

void CollapsingHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void CollapsingHeader::place()
{
    // The ground keeps its expanded height and moves up as the header folds, so what lies at its
    // foot leaves first and the toolbar covers the rest.
    const int shift = height() - m_expanded;
    const QRect ground(0, shift, width(), m_expanded);
    m_ground->setGeometry(ground);
    // What is laid on the ground slides under the toolbar and is cut there; the picture and its
    // veil go on behind the toolbar.
    m_ground->setMask(QRegion(0, m_collapsed - shift, width(), m_expanded));
    m_veil->setGeometry(ground);
    if (m_picture)
        m_picture->setGeometry(ground);
    m_toolbar->setGeometry(0, 0, width(), m_collapsed);
    m_toolbar->raise();
}
