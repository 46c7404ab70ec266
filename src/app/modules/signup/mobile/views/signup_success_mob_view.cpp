/*
 * Builds the page that closes a successful sign-up from four overlapping pieces: background, logo,
 * food picture and card. They sit in no common layout; place() computes their geometry and
 * stacking, once at the end of the constructor and again at each resize. Inside the card ordinary
 * layouts take over, with a scroll area around the text and the button. The button starts a
 * coroutine that owns a share of the controller, so moving on does not depend on this page staying
 * alive.
 */
#include "app/modules/signup/mobile/views/signup_success_mob_view.h"
#include "app/custom_widgets/controls/themed_looks.h"

#include "app/core/constants/assets_constants.h"
#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/signup/mobile/controllers/signup_mob_controllers.h"
#include "app/modules/signup/mobile/views/signup_mob_view_parts.h"
#include "app/modules/signup/mobile/widgets/signup_mob_art.h"
#include "app/modules/signup/mobile/widgets/signup_mob_controls.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/route_context.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace signup_success_view {

// The shared pointer is taken by value, so it lives in the coroutine's frame and the controller
// survives until the navigation has finished, even if the page is destroyed on the way.
QCoro::Task<void> continueOn(std::shared_ptr<SignupSuccessMobController> controller)
{
    auto moving = controller->navigateToLogin();
    co_await std::move(moving);
}

// The card: the theme's card surface, rounded on its right side only.
class SignupSuccessCard final : public QWidget {
public:
    explicit SignupSuccessCard(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("signupSuccessCard"));
        kitlooks::followTheme(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        // Each right corner is a quadratic curve with the rectangle's corner as control point.
        // With a width of 360 and a scaled radius of 32, the top one runs from (328, 0) to (360,
        // 32) and is pulled towards (360, 0). The left corners stay square because place() puts
        // the card against the page's left edge.
        const qreal radius = customSizeScaler(32);
        QPainterPath shape;
        shape.moveTo(r.topLeft());
        shape.lineTo(r.right() - radius, r.top());
        shape.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
        shape.lineTo(r.right(), r.bottom() - radius);
        shape.quadTo(r.bottomRight(), QPointF(r.right() - radius, r.bottom()));
        shape.lineTo(r.bottomLeft());
        shape.closeSubpath();
        p.fillPath(shape, AppColors::instance().cardSurface);
    }

private:
};

} // namespace signup_success_view

SignupSuccessMobView::SignupSuccessMobView(std::shared_ptr<SignupSuccessMobController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("signupSuccessMobView"), parent)
{
    m_background = new SignupArtWidget(SignupArt::authScreenBg, this);
    m_background->setObjectName(QStringLiteral("signupSuccessBackground"));

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("signupSuccessLogo"));
    const int logoHeight = signupmob::px(34);
    const QPixmap picture(AssetsConstants::resourcePath(AssetsConstants::ic_dashboard_logo));
    if (!picture.isNull()) {
        const qreal dpr = devicePixelRatioF();
        // The picture is scaled in device pixels and then tagged with the ratio, so it stays
        // sharp. A logo height of 34 at ratio 2 gives 68 pixel rows that are laid out as 34.
        QPixmap scaled = picture.scaledToHeight(int(logoHeight * dpr), Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(dpr);
        logo->setPixmap(scaled);
        logo->setFixedSize(scaled.deviceIndependentSize().toSize());
    } else {
        // If the picture cannot be loaded, the label still keeps its height, because place()
        // derives the card's top from the logo's bottom edge.
        logo->setFixedHeight(logoHeight);
    }
    m_logo = logo;

    m_food = new SignupArtWidget(SignupArt::foodAuthScreen, this);
    m_food->setObjectName(QStringLiteral("signupSuccessFoodPicture"));

    auto* card = new signup_success_view::SignupSuccessCard(this);
    // The effect works from what the card paints, so the shadow follows the rounded right side.
    // The card takes ownership of the effect.
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(customSizeScaler(28));
    shadow->setOffset(0, customSizeScaler(8));
    shadow->setColor(QColor(15, 23, 42, 50));
    card->setGraphicsEffect(shadow);
    m_card = card;

    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(card);
    scroll->setObjectName(QStringLiteral("signupSuccessScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content is stretched to the viewport, which lets the two outer stretches centre a short
    // column. A column taller than the viewport scrolls instead.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area and its content must not paint a background, or they would cover the card's
    // rounded surface. The selector depends on the content's object name set below.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #signupSuccessContent { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("signupSuccessContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(signupmob::px(24), signupmob::px(24), signupmob::px(28), signupmob::px(24));
    column->setSpacing(signupmob::px(14));
    column->addStretch(1);
    auto* socials = new SignupArtWidget(SignupArt::socials, QSize(signupmob::px(176), signupmob::px(110)), content);
    socials->setObjectName(QStringLiteral("signupSuccessSocials"));
    column->addWidget(socials, 0, Qt::AlignHCenter);

    CustomTextOptions heading;
    // The style is passed as a function, so the colour is read from the theme on each call and not
    // frozen at construction.
    heading.liveStyle = [] { return TextStyle{AppColors::instance().shade900, 700, customSizeScaler(22)}; };
    heading.textAlign = Qt::AlignHCenter;
    auto* headingText = new CustomText(TranslationKeys::textRegisteredSuccess(), heading, content);
    headingText->setObjectName(QStringLiteral("signupSuccessHeading"));
    column->addWidget(headingText);
    column->addWidget(signupmob::bodyText(QStringLiteral("signupSuccessDescription"),
                                          TranslationKeys::textRegisteredSuccessDescription(), content, Qt::AlignHCenter));
    column->addSpacing(signupmob::px(8));
    auto held = m_controller;
    // The button's handler is an ordinary function and cannot await, so it hands the coroutine to
    // fw::spawn under a name.
    column->addWidget(signupmob::primaryButton(
        QStringLiteral("signupSuccessContinueButton"), TranslationKeys::textContinue(),
        [held] { fw::spawn(signup_success_view::continueOn(held), QStringLiteral("signup.success.continue")); }, content));
    column->addStretch(1);
    // The scroll area takes ownership of the content here, which is why the content was created
    // without a parent.
    scroll->setWidget(content);
    cardLayout->addWidget(scroll);

    m_logo->raise();
    // place() dereferences all four pieces, so it may only run once each of them exists.
    place();
}

QWidget* SignupSuccessMobView::page(const fw::RouteContext& ctx)
{
    return signupStepPage<SignupSuccessMobView, SignupSuccessMobController>(ctx, SignupSystemBack::refusePop);
}

void SignupSuccessMobView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void SignupSuccessMobView::place()
{
    // On a page of 400 by 800 the card is 360 by 520 and the food picture 180 by 150 with its top
    // at 650. With a margin of 20, a logo height of 34 and a gap of 18, the card starts at 71,
    // since QRect's bottom() is the last row inside, 53.
    const int w = width(), h = height();
    m_background->setGeometry(rect());
    const int margin = signupmob::px(20);
    m_logo->move(margin, margin);
    const int cardTop = m_logo->geometry().bottom() + signupmob::px(18);
    m_card->setGeometry(0, cardTop, int(w * 0.9), int(h * 0.65));
    const int foodWidth = int(w * 0.45);
    const int foodHeight = int(foodWidth / 1.2);
    m_food->setGeometry(0, h - foodHeight, foodWidth, foodHeight);
    // On a low page the card can reach into the food picture. The raises fix the order: the card
    // covers the food, and the logo stays above both.
    m_card->raise();
    m_logo->raise();
}
