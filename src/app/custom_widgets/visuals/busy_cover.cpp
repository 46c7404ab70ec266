/*
 * Lays a child widget over its parent, with a spinner and an optional caption centred between two
 * stretches, and swallows mouse presses and releases. An event filter on the parent keeps the
 * cover at full size and on top. The fill is worked out at each paint, so it follows the parent's
 * palette.
 */
#include "app/custom_widgets/visuals/busy_cover.h"

#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/custom_widgets/visuals/plain_looks.h"
#include "app/theme/app_colors.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace kit {

BusyCover::BusyCover(QWidget* parent, BusyCoverLook look) : QWidget(parent), m_look(std::move(look))
{
    setObjectName(QStringLiteral("busyCover"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(new KitSpinner(28, 3, AppColors::primary(), this), 0, Qt::AlignCenter);
    if (!m_look.caption.isEmpty()) {
        m_caption = new QLabel(m_look.caption, this);
        m_caption->setObjectName(QStringLiteral("busyCoverCaption"));
        m_caption->setTextFormat(Qt::PlainText);
        m_caption->setAlignment(Qt::AlignCenter);
        // White over the dark layer; the part's own text colour over its own background.
        if (m_look.dim)
            kit::inkLabel(m_caption, AppColors::whiteStatic(), false);
        layout->addSpacing(12);
        layout->addWidget(m_caption, 0, Qt::AlignCenter);
    }
    layout->addStretch();
    if (parent) {
        // The cover gets no event of its own when the parent changes size, so it has to watch the
        // parent's.
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    raise();
    show();
}

bool BusyCover::eventFilter(QObject* watched, QEvent* event)
{
    // A newly added child is stacked above its siblings, so the cover has to be raised again.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

QColor BusyCover::fill() const
{
    if (m_look.dim)
        return QColor(0, 0, 0, 138); // black at 54 %
    QColor own = parentWidget() ? parentWidget()->palette().color(parentWidget()->backgroundRole()) : palette().color(QPalette::Window);
    own.setAlphaF(0.6);
    return own;
}

void BusyCover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), fill());
}

void BusyCover::mousePressEvent(QMouseEvent* event)
{
    // An ignored press would be passed on to the parent widget; accepting it ends it here.
    event->accept();
}

void BusyCover::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

} // namespace kit
