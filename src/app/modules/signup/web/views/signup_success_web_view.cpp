/*
 * Lays out the page shown after registration and paints its card by hand. The view picks one of
 * three bodies by width, and only the widest holds the SignupSuccessWebPanel, pushed to the right
 * edge inside the sign-in frame. The panel keeps a copy of the current theme: applyTheme colours
 * the two labels from it and paintEvent draws the shadow, fill and border from it, so the copy
 * must be refreshed before either runs. "Continue" starts a coroutine that asks the controller to
 * navigate away.
 */
#include "app/custom_widgets/layout/transparent_scroll_area.h"
#include "app/modules/login_flow/shared/widgets/auth_frame_inputs.h"
#include "app/modules/signup/web/views/signup_success_web_view.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/layout/screen_layout_widgets.h"
#include "app/modules/signup/web/controllers/signup_step0_options_web_controller.h"
#include "app/modules/signup/web/widgets/signup_web_widgets.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace signup_success_view {

// A free coroutine taking the shared pointer by value: the parameter is stored in the coroutine's
// frame, so the controller stays alive until the navigation ends, even if the page is removed on
// the way. A capturing lambda used as the coroutine would lose its captures along with the
// closure.
QCoro::Task<void> proceed(std::shared_ptr<SignupSuccessWebController> controller)
{
    auto moving = controller->navigateToLogin();
    co_await std::move(moving);
}

// Room left of the panel for its shadow.
constexpr int kShadowRoom = 28;

} // namespace signup_success_view

SignupSuccessWebView::SignupSuccessWebView(std::shared_ptr<SignupSuccessWebController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("signupSuccessWebView"), parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The builders go from the narrowest band to the widest. Each ignores the width it is given
    // and returns a widget without a parent, for the layout helper to take in.
    layout->addWidget(customLayoutBuilder([this](double) { return comingSoon(QStringLiteral("Mobile view coming soon")); },
                                          [this](double) { return comingSoon(QStringLiteral("Tablet view coming soon")); },
                                          [this](double) { return successWeb(); }));
}

QWidget* SignupSuccessWebView::page(const fw::RouteContext& ctx)
{
    return new SignupSuccessWebView(ctx.find<SignupSuccessWebController>());
}

QWidget* SignupSuccessWebView::comingSoon(const QString& text)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* label = new QLabel(text, page);
    label->setObjectName(QStringLiteral("signupSuccessComingSoon"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(TextStyle{QColor(), QFont::Medium, customSizeScaler(16)}.font());
    column->addWidget(label, 1, Qt::AlignCenter);
    return page;
}

QWidget* SignupSuccessWebView::successWeb()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("signupSuccessWeb"));
    // Lets the frame's background show through in the empty space left of the panel.
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch takes all spare width, and the row has no margins, so the panel ends exactly at
    // the right edge of the content. Its outline depends on that, having square corners on that
    // side.
    row->addStretch(1);
    auto* panel = new SignupSuccessWebPanel(m_controller, content);
    row->addWidget(panel);
    return authScreenTemplateLayout(content, authFrameInputs());
}

// ---------------------------------------------------------------------------------------------

namespace signup_success_view {

// A centred line of the card's text, wrapping, in `weight` at `size`.
QLabel* centredText(const QString& name, const QString& text, int weight, qreal size, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(TextStyle{QColor(), weight, customSizeScaler(size)}.font());
    return label;
}

} // namespace signup_success_view

SignupSuccessWebPanel::SignupSuccessWebPanel(std::shared_ptr<SignupSuccessWebController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("signupSuccessPanel"), parent),
      m_theme(authScreenTheme())
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The card's width is scaled but the shadow strip is not. If the scaler returns 560 unchanged,
    // the widget is 588 wide: 28 for the shadow, then 560 for the card.
    setFixedWidth(int(customSizeScaler(560)) + signup_success_view::kShadowRoom);
    auto* outer = new QVBoxLayout(this);
    // Keeps the scrolled content off the shadow strip; paintEvent leaves out the same 28 when it
    // places the card.
    outer->setContentsMargins(signup_success_view::kShadowRoom, 0, 0, 0);
    auto* scroll = transparentScrollArea(QStringLiteral("signupSuccessScroll"), this);
    outer->addWidget(scroll);

    auto* canvas = new QWidget;
    // The card is painted by the panel underneath, so the canvas must not fill its own background
    // over it.
    canvas->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(canvas);
    const int pad = int(customSizeScaler(44));
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(customSizeScaler(16)));
    // Pairs with the stretch at the end of the column: equal shares of spare height centre the
    // content. When the content is taller than the window both shrink to nothing and the area
    // scrolls.
    column->addStretch(1);
    column->addWidget(new SignupSocialsPicture(canvas), 0, Qt::AlignHCenter);
    column->addSpacing(int(customSizeScaler(8)));
    m_heading = signup_success_view::centredText(QStringLiteral("signupSuccessHeading"), TranslationKeys::textRegisteredSuccess(),
                                                 QFont::Bold, 26, canvas);
    column->addWidget(m_heading);
    m_description =
        signup_success_view::centredText(QStringLiteral("signupSuccessDescription"),
                                         TranslationKeys::textRegisteredSuccessDescription(), QFont::Normal, 15, canvas);
    column->addWidget(m_description);
    column->addSpacing(int(customSizeScaler(12)));

    CustomButtonOptions continueOptions;
    continueOptions.buttonColor = AppColors::primary();
    continueOptions.buttonHeight = int(customSizeScaler(50));
    continueOptions.borderRadius = customSizeScaler(12);
    // White on the primary colour serves both palettes, so applyTheme leaves the button alone.
    continueOptions.textStyle = TextStyle{Qt::white, QFont::Bold, customSizeScaler(16)};
    // This local hides the function of the same name, which is why the callback below calls it
    // with its namespace.
    auto* proceed = new CustomButtonNew(
        TranslationKeys::textContinue(),
        [controller = m_controller] {
            fw::spawn(signup_success_view::proceed(controller), QStringLiteral("signupSuccess.continue"));
        },
        continueOptions, canvas);
    proceed->setObjectName(QStringLiteral("signupSuccessContinueButton"));
    column->addWidget(proceed);
    column->addStretch(1);
    // Comes after the canvas has its layout, because QScrollArea does not show a widget whose
    // layout is added after this call. The scroll area owns the canvas from here on.
    scroll->setWidget(canvas);

    // Needs both labels to exist, as it uses their pointers without a check.
    applyTheme();
    m_darkMode = AppSettings::isDarkMode().subscribe([this](const bool&) {
        // The copy is refreshed first: applyTheme and the repaint it asks for both read m_theme,
        // not the setting.
        m_theme = authScreenTheme();
        applyTheme();
    });
}

void SignupSuccessWebPanel::applyTheme()
{
    const QColor heading = m_theme.isDark ? QColor(0xF8FAFC) : QColor(0x0F172A);
    const QColor body = m_theme.isDark ? QColor(0x94A3B8) : QColor(0x475569);
    m_heading->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(heading.name()));
    m_description->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(body.name()));
    // The style sheets recolour only the labels; the card itself changes colour on this repaint.
    update();
}

void SignupSuccessWebPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(signup_success_view::kShadowRoom, 0, 0, 0);
    const qreal radius = customSizeScaler(28);
    // Rounded on the left only: the right side runs into the window's edge.
    const auto shape = [radius](const QRectF& r) {
        QPainterPath path;
        path.moveTo(r.right(), r.top());
        path.lineTo(r.left() + radius, r.top());
        // Qt counts angles anticlockwise from three o'clock, so this arc runs from the top (90) to
        // the left (180), and the one below goes on from 180 to the bottom (270). Both boxes are
        // twice the radius wide, as arcTo takes the whole ellipse's bounds.
        path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 90, 90);
        path.lineTo(r.left(), r.bottom() - radius);
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * radius, 2 * radius, 2 * radius), 180, 90);
        path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
        return path;
    };
    // A soft shadow: widening, fading copies of the shape to the left.
    const QColor shadow = m_theme.cardShadow().front().color;
    // Runs i = 28, 25, and so on down to 4, widest copy first. The opacity factor is 0.12 * (1 - i
    // / 28): 0 at 28, about 0.05 at 16 and 0.10 at 4. The copies overlap, so the shadow darkens
    // towards the card. The widest reaches the widget's left edge, so a larger start value would
    // be clipped.
    for (int i = signup_success_view::kShadowRoom; i >= 2; i -= 3) {
        QColor c = shadow;
        c.setAlphaF(shadow.alphaF() * 0.12 * (1.0 - qreal(i) / signup_success_view::kShadowRoom));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPath(shape(box.adjusted(-i, 0, 0, 0)));
    }
    // The card colour over a solid base: the frame's side rail behind the panel must not show
    // through its text.
    const QPainterPath body = shape(box.adjusted(0.5, -1, 1, 1));
    p.fillPath(body, m_theme.isDark ? QColor(0x0F172A) : QColor(Qt::white));
    p.fillPath(body, m_theme.cardBackground());
    p.strokePath(body, QPen(m_theme.cardBorder(), 1));
}
