/*
 * Builds two wrapping QLabels for the header and a set of object names and sizes, then hands them
 * with the body and the back callback to the base layout, which does the arranging. This class
 * holds no state of its own: its accessors fetch the labels back from the base as QLabel.
 */
#include "app/modules/login/mobile/widgets/common_login_layout.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/app_colors.h"

#include <QtWidgets/QLabel>

namespace common_login_layout {

// A white plain-text label that wraps and is never elided; the header stays dark in both modes.
QLabel* headerText(const QString& text, const QString& name, int weight, qreal size, qreal opacity)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(TextStyle{QColor(), weight, customSizeScaler(size)}.font());
    // The colour is set here because the TextStyle above carries only an invalid QColor. HexArgb
    // writes the alpha too, so an opacity of 0.78 survives in the style sheet.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colourAtOpacity(Qt::white, opacity).name(QColor::HexArgb)));
    return label;
}

MobileAccountPageLayout::Options options()
{
    MobileAccountPageLayout::Options o;
    o.names = {QStringLiteral("commonLoginLayout"),
               QStringLiteral("commonLoginHeader"),
               QStringLiteral("commonLoginLogo"),
               QStringLiteral("commonLoginSidePicture"),
               QStringLiteral("commonLoginBackButton"),
               QStringLiteral("commonLoginBody"),
               QString()};
    o.headerHeight = CommonLoginLayout::kHeaderHeight;
    return o;
}

} // namespace common_login_layout

CommonLoginLayout::CommonLoginLayout(const QString& title, const QString& subtitle, QWidget* body, std::function<void()> onBack,
                                     QWidget* parent)
    : MobileAccountPageLayout(
        common_login_layout::headerText(title, QStringLiteral("commonLoginTitle"), QFont::Bold, 26, 1.0),
        common_login_layout::headerText(subtitle, QStringLiteral("commonLoginSubtitle"), QFont::Normal, 14, 0.78), body,
        std::move(onBack), common_login_layout::options(), parent)
{
    // MinimumExpanding takes the size hint as a minimum, so the layout may give the wrapped
    // subtitle more height but not squeeze it below its hint.
    subtitleLabel()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
}

QLabel* CommonLoginLayout::titleLabel() const
{
    // The unchecked cast holds only because the constructor passes a QLabel as the title; change
    // both together.
    return static_cast<QLabel*>(title());
}

QLabel* CommonLoginLayout::subtitleLabel() const
{
    return static_cast<QLabel*>(description());
}
