#include "app/modules/intro/mobile/views/app_intro_splash_screen_s1_view.h"

#include "app/core/constants/assets_constants.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/images/intro_picture.h"
#include "app/modules/intro/shared/controllers/app_intro_splash_screen_s1_controller.h"
#include "app/theme/app_colors.h"
#include "framework/route_context.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

AppIntroSplashScreenS1View::AppIntroSplashScreenS1View(std::shared_ptr<AppIntroSplashScreenS1Controller> controller,
                                                       QWidget* parent)
    : IntroPageBase(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("appIntroSplashScreen"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(intro::units(20), 0, intro::units(20), 0);
    column->setSpacing(0);
    column->addStretch(1);
    column->addSpacing(intro::units(15));
    auto* logo = new IntroPicture(AssetsConstants::ic_logo_dark, content);
    logo->setObjectName(QStringLiteral("introSplashLogo"));
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addWidget(intro::text(
        QStringLiteral("introSplashText"), TranslationKeys::textSplashScreen(),
        [] {
            return TextStyle{AppColors::instance().shade600, 500, customSizeScaler(16)};
        },
        Qt::AlignHCenter, content));
    column->addStretch(1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(intro::scroller(content, this));
}

QWidget* AppIntroSplashScreenS1View::page(const fw::RouteContext& ctx)
{
    return new AppIntroSplashScreenS1View(ctx.find<AppIntroSplashScreenS1Controller>());
}
