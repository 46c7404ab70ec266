/*
 * Lays out the onboarding page as a slider that takes the spare height, above a footer with the
 * login and signup buttons. Slides pass from the app configuration through assignImages() into the
 * controller's list, and rebuildPages() turns that list into widgets, again whenever the list
 * reports a change. The footer is built on its own, so a theme change replaces the buttons without
 * rebuilding the slides.
 */
#include "app/modules/intro/mobile/views/app_intro_onboarding_s2_view.h"
#include "app/custom_widgets/layout/flat_layout.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/session/app_config_store.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/images/intro_picture.h"
#include "app/modules/intro/mobile/widgets/onboarding_slider.h"
#include "app/modules/intro/shared/controllers/app_intro_onboarding_s2_controller.h"
#include "app/theme/app_colors.h"
#include "framework/route_context.h"

#include <QtWidgets/QVBoxLayout>

namespace {

QWidget* onboardingSlidePage(const OnboardingSlide& slide, int index)
{
    // The page is made without a parent; rebuildPages() hands it to the slider.
    auto* page = new QWidget;
    // The index keeps page names distinct, starting at "onboardingPage0". The picture and texts
    // inside have the same names on each page, so look them up from their page.
    page->setObjectName(QStringLiteral("onboardingPage%1").arg(index));
    auto* centring = new QHBoxLayout(page);
    centring->setContentsMargins(intro::units(40), 0, intro::units(40), 0);
    auto* host = new QWidget(page);
    // The margins rule on a narrow screen and this cap on a wide one: a page 360 units wide leaves
    // 360 - 2 * 40 = 280 for the content, and a wide one stops at 350.
    host->setMaximumWidth(intro::units(350));
    centring->addWidget(host);
    auto* column = kit::flatLayout<QVBoxLayout>(host, 0);
    // This stretch and the one at the end share the spare height, which centres the content
    // vertically.
    column->addStretch(1);
    auto* picture = new IntroPicture(slide.picture, host);
    picture->setObjectName(QStringLiteral("onboardingPicture"));
    picture->setMaximumSize(intro::units(350), intro::units(350));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    // The style is given as a function, so the palette is read when it is called instead of being
    // fixed here.
    column->addWidget(intro::text(
        QStringLiteral("onboardingTitle"), slide.title,
        [] {
            return TextStyle{AppColors::instance().shade900, 700, customSizeScaler(24)};
        },
        Qt::AlignHCenter, host));
    column->addSpacing(intro::units(15));
    column->addWidget(intro::text(
        QStringLiteral("onboardingDescription"), slide.description,
        [] {
            return TextStyle{AppColors::instance().shade600, 400, customSizeScaler(15)};
        },
        Qt::AlignHCenter, host));
    column->addStretch(1);
    return page;
}

} // namespace

AppIntroOnboardingS2View::AppIntroOnboardingS2View(std::shared_ptr<AppIntroOnboardingS2Controller> controller, QWidget* parent)
    : IntroPageBase(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("appIntroOnboarding"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_slider = new OnboardingSlider(this);
    outer->addWidget(m_slider, 1);

    m_footer = new QWidget(this);
    auto* footerCentring = new QHBoxLayout(m_footer);
    footerCentring->setContentsMargins(intro::units(30), 0, intro::units(30), intro::units(15));
    auto* footerHost = new QWidget(m_footer);
    footerHost->setMaximumWidth(intro::units(intro::kColumnMaxWidth));
    footerCentring->addWidget(footerHost);
    m_footerColumn = new QVBoxLayout(footerHost);
    m_footerColumn->setContentsMargins(0, 0, 0, 0);
    m_footerColumn->setSpacing(intro::units(12));
    outer->addWidget(m_footer);
    buildFooterButtons();

    // The slides are built anew each time the screen is built.
    assignImages();
    // Called by hand because the list is not watched yet. Subscribing after this first build keeps
    // assignImages() from causing a second one.
    rebuildPages();
    m_bindings += m_controller->slides.onChange([this](const auto&) { rebuildPages(); });
}

void AppIntroOnboardingS2View::assignImages()
{
    // Reads the configuration as it stands now. Nothing in this class listens for a later one, so
    // this has to be called again to pick it up.
    m_controller->assignImages(AppConfigStore::current().onBoardingData);
}

void AppIntroOnboardingS2View::rebuildPages()
{
    // The whole set is replaced on each change, and an empty list hands over no pages.
    std::vector<QWidget*> pages;
    int index = 0;
    for (const OnboardingSlide& slide : m_controller->slides)
        pages.push_back(onboardingSlidePage(slide, index++));
    m_slider->setPages(std::move(pages));
}

void AppIntroOnboardingS2View::buildFooterButtons()
{
    // takeAt() gives up the layout item without deleting anything, so the button and its item are
    // both freed here, the button first because it is reached through the item. On the first call
    // the column is empty and the loop does not run.
    while (QLayoutItem* item = m_footerColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* footerHost = m_footerColumn->parentWidget();
    // Each button's handler holds its own shared pointer to the controller and so does not depend
    // on the view's member.
    const auto controller = m_controller;
    const int height = intro::units(50);

    CustomButtonOptions login;
    login.buttonHeight = height;
    login.borderRadius = customSizeScaler(14);
    auto* loginButton = new CustomButtonNew(
        TranslationKeys::textLogin(), [controller] { controller->goToLogin(); }, std::move(login), footerHost);
    loginButton->setObjectName(QStringLiteral("loginButton"));
    m_footerColumn->addWidget(loginButton);

    // Outlined: its colours are taken from the palette at build time, so a theme change builds
    // the buttons again.
    const AppColors& colors = AppColors::instance();
    CustomButtonOptions signup;
    signup.buttonHeight = height;
    signup.borderRadius = customSizeScaler(14);
    signup.buttonColor = colors.shade100;
    signup.borderColor = colors.shade600;
    signup.textStyle = TextStyle{colors.shade900, 600, customSizeScaler(16)};
    auto* signupButton = new CustomButtonNew(
        TranslationKeys::textSignup(), [controller] { controller->navidateToSignupScreen(); }, std::move(signup), footerHost);
    signupButton->setObjectName(QStringLiteral("signupButton"));
    m_footerColumn->addWidget(signupButton);
}

void AppIntroOnboardingS2View::themeChanged()
{
    // The column is null until the constructor creates it; before that there are no buttons to
    // replace.
    if (m_footerColumn)
        buildFooterButtons();
}

QWidget* AppIntroOnboardingS2View::page(const fw::RouteContext& ctx)
{
    // The page is returned without a parent, so the caller has to place and own it.
    return new AppIntroOnboardingS2View(ctx.find<AppIntroOnboardingS2Controller>());
}
