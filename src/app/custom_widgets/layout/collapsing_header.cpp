#include "app/custom_widgets/layout/collapsing_header.h"

#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QAbstractScrollArea>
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
    QScrollBar* bar = list->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) { setScrolled(value); });
    setScrolled(bar->value());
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
