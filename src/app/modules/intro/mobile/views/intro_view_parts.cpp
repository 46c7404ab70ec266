#include "app/modules/intro/mobile/views/intro_view_parts.h"

#include "app/custom_widgets/text/custom_text.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>

#include <cmath>

IntroPageBase::IntroPageBase(QWidget* parent) : QWidget(parent)
{
    m_themeSub = ThemeState::instance().isDark().subscribe([this](bool) {
        update();
        themeChanged();
    });
}

void IntroPageBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::instance().pageBackground);
}

namespace intro {

int units(qreal size)
{
    return int(std::lround(customSizeScaler(size)));
}

CustomText* text(const QString& objectName, const QString& value, std::function<TextStyle()> style, Qt::Alignment align,
                 QWidget* parent)
{
    CustomTextOptions options;
    options.liveStyle = std::move(style);
    options.textAlign = align;
    auto* label = new CustomText(value, std::move(options), parent);
    label->setObjectName(objectName);
    return label;
}

QScrollArea* scroller(QWidget* content, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(content);
    // setWidget() turns the content's own fill on; the page behind paints the background.
    content->setAutoFillBackground(false);
    return area;
}

} // namespace intro
