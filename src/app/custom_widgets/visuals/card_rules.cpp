#include "app/custom_widgets/visuals/card_rules.h"

#include "app/theme/app_colors.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace kit {

namespace {
constexpr int kDotSpan = 6;
constexpr qreal kDot = 2;
} // namespace

DottedRule::DottedRule(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dottedRule"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(kDot) + 6);
}

int DottedRule::dotCount(int width)
{
    return std::clamp(width / kDotSpan, 12, 60);
}

QSize DottedRule::sizeHint() const
{
    return {12 * kDotSpan, int(kDot) + 6};
}

void DottedRule::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::instance().borderStrong);
    const int n = dotCount(width());
    // The dots stand at the middles of n equal steps, so the row ends as far from both edges.
    const qreal step = qreal(width()) / n;
    const qreal y = height() / 2.0;
    for (int i = 0; i < n; ++i)
        p.drawEllipse(QPointF(step * (i + 0.5), y), kDot / 2, kDot / 2);
}

} // namespace kit
