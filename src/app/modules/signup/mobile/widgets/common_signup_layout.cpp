/*
 * Adapts the general account page to sign-up: it supplies styled header texts, the sign-up object
 * names and the back action, and leaves the arrangement to the base class. Screens normally come
 * in through fill(), which creates the layout inside their view and ties the controller's lifetime
 * to the back action.
 */
#include "app/modules/signup/mobile/widgets/common_signup_layout.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/signup/mobile/widgets/signup_mob_controls.h"
#include "app/theme/app_colors.h"

#include <QtWidgets/QVBoxLayout>

namespace signup_layout {

// White text of at most `lines` lines, ending what does not fit with an ellipsis.
QWidget* headerText(const QString& text, const QString& name, int weight, qreal size, qreal opacity, int lines)
{
    CustomTextOptions options;
    // The style is a fixed value with a static white, so the header text does not change with the
    // theme.
    options.style = TextStyle{colourAtOpacity(AppColors::whiteStatic(), opacity), weight, customSizeScaler(size)};
    options.maxLines = lines;
    options.overflow = TextOverflow::Ellipsis;
    auto* label = new CustomText(text, options);
    label->setObjectName(name);
    return label;
}

MobileAccountPageLayout::Options options(const fw::Rx<bool>* showBackButton)
{
    MobileAccountPageLayout::Options o;
    // The names are matched by position, so their order must follow the base class's list.
    o.names = {QStringLiteral("commonSignupLayout"), QStringLiteral("signupHeader"),     QStringLiteral("signupLogo"),
               QStringLiteral("signupSidePicture"),  QStringLiteral("signupBackButton"), QStringLiteral("signupContentScroll"),
               QStringLiteral("signupContentHolder")};
    o.showBackButton = showBackButton;
    return o;
}

} // namespace signup_layout

// The title's limit of 1000 lines in practice never cuts it, while the description ends in an
// ellipsis after three lines.
CommonSignupLayout::CommonSignupLayout(const QString& title, const QString& description, QWidget* content,
                                       std::function<void()> onBack, const fw::Rx<bool>* showBackButton, QWidget* parent)
    : MobileAccountPageLayout(signup_layout::headerText(title, QStringLiteral("signupTitle"), 700, 28, 1.0, 1000),
                              signup_layout::headerText(description, QStringLiteral("signupDescription"), 400, 14, 1.0, 3),
                              content, std::move(onBack), signup_layout::options(showBackButton), parent)
{}

void CommonSignupLayout::fill(QWidget* view, const QString& title, const QString& description, QWidget* content,
                              std::shared_ptr<BaseController> held, const fw::Rx<bool>* showBackButton)
{
    // A Qt widget accepts one layout, so the view passed in must not have one yet.
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    // The lambda owns the controller, so a flag that belongs to this controller stays valid as
    // long as the back action exists.
    layout->addWidget(new CommonSignupLayout(
        title, description, content, [held = std::move(held)] { signupRunBack(held); }, showBackButton, view));
}
