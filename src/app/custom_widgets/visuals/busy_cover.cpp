#include "app/custom_widgets/visuals/busy_cover.h"

#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/app_colors.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>

namespace kit {

BusyCover::BusyCover(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("busyCover"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new KitSpinner(28, 3, AppColors::primary(), this), 0, Qt::AlignCenter);
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    raise();
    show();
}

bool BusyCover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void BusyCover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor fill = parentWidget() ? parentWidget()->palette().color(parentWidget()->backgroundRole()) : palette().color(QPalette::Window);
    fill.setAlphaF(0.6);
    painter.fillRect(rect(), fill);
}

void BusyCover::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void BusyCover::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

} // namespace kit
