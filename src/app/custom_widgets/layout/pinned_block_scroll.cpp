#include "app/custom_widgets/layout/pinned_block_scroll.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kit {

// The block's holder over the view: the caller's ground under the block, across its whole height.
class PinnedBlockScroll::Ground final : public QWidget {
public:
    explicit Ground(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("pinnedBlockGround"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    }
    std::function<QColor()> colour;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!colour)
            return;
        QPainter p(this);
        p.fillRect(rect(), colour());
    }
};

PinnedBlockScroll::PinnedBlockScroll(QWidget* parent)
    : QScrollArea(parent),
      m_content(new QWidget(this)),
      m_above(new QVBoxLayout()),
      m_slot(new QWidget(m_content)),
      m_below(new QVBoxLayout()),
      m_ground(new Ground(viewport()))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    m_content->setObjectName(QStringLiteral("pinnedBlockContent"));
    m_content->setAutoFillBackground(false);
    m_slot->setObjectName(QStringLiteral("pinnedBlockSlot"));
    m_slot->setFixedHeight(0);
    m_ground->hide();
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_above->setContentsMargins(0, 0, 0, 0);
    m_below->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_above);
    column->addWidget(m_slot);
    column->addLayout(m_below, 1);
    setWidget(m_content);
    // The block follows its place in the column whenever the column is laid out again (a part
    // above it shown, hidden or grown) and whenever the view changes size.
    m_content->installEventFilter(this);
    m_slot->installEventFilter(this);
}

PinnedBlockScroll::~PinnedBlockScroll() = default;

void PinnedBlockScroll::setPinned(QWidget* block, int height, std::function<QColor()> ground)
{
    if (m_block && m_block != block) {
        // Out of the ground's column at once: it would share the height until it is deleted.
        m_ground->layout()->removeWidget(m_block);
        m_block->hide();
        m_block->deleteLater();
    }
    m_block = block;
    m_ground->colour = std::move(ground);
    m_slot->setFixedHeight(std::max(0, height));
    if (m_block) {
        m_block->setParent(m_ground);
        m_ground->layout()->addWidget(m_block);
        m_block->show();
    }
    m_ground->setVisible(m_block != nullptr);
    m_ground->update();
    place();
}

int PinnedBlockScroll::pinnedTop() const
{
    // The content moves up by the scrolled distance; the block stops at the view's top.
    return std::max(0, m_content->y() + m_slot->y());
}

void PinnedBlockScroll::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    place();
}

void PinnedBlockScroll::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    place();
}

bool PinnedBlockScroll::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_content || watched == m_slot)
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        place();
    return QScrollArea::eventFilter(watched, event);
}

void PinnedBlockScroll::place()
{
    m_ground->setGeometry(0, pinnedTop(), viewport()->width(), m_slot->height());
    m_ground->raise();
}

} // namespace kit
