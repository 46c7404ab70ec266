/*
 * Draws the start-up screen and hands over to the controller once the logo is at full opacity. The
 * constructor builds one of two widget trees, chosen by platform, and then asks for a callback
 * after the first frame. That callback either shows the logo at once or starts a repeating timer
 * that raises its opacity from the elapsed time. Both paths end in triggerInitialCheckOnce, whose
 * flag keeps the controller's run single. The background is painted by hand from colours looked up
 * at each paint, so a theme change needs only a repaint there.
 */
#include "app/modules/splash/shared/views/splash_screen_view.h"
#include "app/modules/splash/shared/views/splash_logo.h"

#include "app/core/constants/assets_constants.h"
#include "app/theme/custom_font_style.h"
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/images/bundled_picture.h"
#include "app/custom_widgets/layout/screen_layout_widgets.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/modules/splash/shared/controllers/splash_screen_controller.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "app/theme/theme_state.h"
#include "framework/log.h"

#include <QtCore/QEasingCurve>
#include <QtGui/QPainter>
#include <QtGui/QImage>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace splash_view_detail {

SplashLogo::SplashLogo(const QString& picturePath, QSize size, QWidget* parent)
    : QWidget(parent),
      m_picture(bundled_picture::image(picturePath))
{
    setObjectName(QStringLiteral("splashLogo"));
    setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A missing picture is logged and nothing more: the widget keeps its fixed size, so the layout
    // around it does not shift, and paintEvent leaves the box empty.
    if (m_picture.isNull())
        qCWarning(lcStartup).noquote() << QStringLiteral("SplashScreenView: the logo picture is missing: ") + picturePath;
}

void SplashLogo::setOpacity(qreal opacity)
{
    // Clamped because the painter expects an opacity between 0 and 1; a caller may pass a value
    // slightly outside.
    m_opacity = std::clamp(opacity, 0.0, 1.0);
    update();
}

void SplashLogo::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(m_opacity);
    // The picture is fitted inside the box and the spare room is split evenly: a 400 by 100
    // picture in a 280 by 120 box becomes 280 by 70 and starts 25 below the top.
    QSizeF fitted = m_picture.size();
    fitted.scale(size(), Qt::KeepAspectRatio);
    const QRectF box(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.drawImage(box, m_picture);
}

CustomText* splashText(const QString& text, const char* name, std::function<TextStyle()> style, QWidget* parent)
{
    CustomTextOptions options;
    options.liveStyle = std::move(style);
    options.textAlign = Qt::AlignHCenter;
    auto* label = new CustomText(text, options, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// A style of the set in a colour of the palette, both read anew at each theme change.
std::function<TextStyle()> styleIn(TextStyle CustomFontStyle::*base, QColor AppColors::*colour)
{
    return [base, colour] {
        // A copy, so putting the palette colour into it leaves the shared style set unchanged.
        TextStyle style = CustomFontStyle::instance().*base;
        style.color = AppColors::instance().*colour;
        return style;
    };
}

} // namespace splash_view_detail

namespace svd = splash_view_detail;

fw::Millis SplashScreenView::splashDuration()
{
    return AppPlateform::isWebOrDesktopPlateform || AppPlateform::isAndroidPlateform ? fw::Millis(0) : kPhoneFadeDuration;
}

qreal SplashScreenView::startOpacity()
{
    return AppPlateform::isWebOrDesktopPlateform ? 1.0 : 0.0;
}

QString SplashScreenView::logoPicture(bool largeScreen)
{
    return AssetsConstants::resourcePath(largeScreen ? AssetsConstants::ic_app_logo : AssetsConstants::ic_dashboard_logo);
}

SplashScreenView::SplashScreenView(std::shared_ptr<SplashScreenController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller)),
      m_largeScreen(AppPlateform::isWebOrDesktopPlateform)
{
    qCDebug(lcStartup).noquote() << QStringLiteral("[MORVESSA_TRACE] SplashScreenView initState started");
    qCDebug(lcStartup).noquote() << QStringLiteral("[MORVESSA_TRACE] SplashScreenView controller put");
    setObjectName(QStringLiteral("splashScreenView"));
    if (m_largeScreen)
        buildWebDesktopSplash();
    else
        buildMobileSplash();
    // paintEvent looks the background colour up itself, so a repaint is enough here; the texts
    // carry their own live styles.
    m_bindings += ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
    startAfterFirstFrame();
}

SplashScreenView::~SplashScreenView()
{
    // The page after the splash has been built: a sign-in wordmark it did not take is not needed.
    bundled_picture::dropDecodedAhead(AuthCardHeader::wordmarkPicture());
}

void SplashScreenView::buildWebDesktopSplash()
{
    auto* column = new QVBoxLayout(this);
    const int side = int(customSizeScaler(24));
    column->setContentsMargins(side, 0, side, 0);
    column->setSpacing(0);
    // This stretch and the equal one at the end share the spare height, which keeps the group in
    // the vertical middle.
    column->addStretch(1);
    const int logoSide = int(customSizeScaler(88));
    m_logo = new svd::SplashLogo(logoPicture(true), QSize(logoSide, logoSide), this);
    m_logo->setOpacity(startOpacity());
    column->addWidget(m_logo, 0, Qt::AlignHCenter);
    column->addSpacing(int(customSizeScaler(20)));
    column->addWidget(svd::splashText(QStringLiteral("MorVessa"), "splashProductName",
                                      svd::styleIn(&CustomFontStyle::s24w700P2, &AppColors::black), this));
    column->addSpacing(int(customSizeScaler(10)));
    column->addWidget(svd::splashText(QStringLiteral("Initializing..."), "splashStatusText",
                                      svd::styleIn(&CustomFontStyle::s14w400P2, &AppColors::shade500), this));
    column->addSpacing(int(customSizeScaler(28)));
    // Always turning: the large-screen look does not follow the controller's loading flag.
    m_spinner = new KitSpinner(customSizeScaler(40), 3, AppColors::primary(), this);
    m_spinner->setObjectName(QStringLiteral("splashSpinner"));
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void SplashScreenView::buildMobileSplash()
{
    // The logo sits near the top of a centred column; the spinner is centred on the screen and
    // moved 200 down, both independent of each other, as in a stack.
    auto* column = new QVBoxLayout(this);
    const int side = int(customSizeScaler(20));
    column->setContentsMargins(side, int(customSizeScaler(15)), side, 0);
    column->setSpacing(0);
    column->addStretch(1);
    m_logo = new svd::SplashLogo(logoPicture(false), QSize(int(customSizeScaler(280)), int(customSizeScaler(120))), this);
    m_logo->setOpacity(startOpacity());
    column->addWidget(m_logo, 0, Qt::AlignHCenter);
    column->addStretch(1);

    const qreal diameter = customSizeScaler(45);
    // The spinner is a child of the view but belongs to no layout, so resizeEvent has to place it.
    m_spinner = new KitSpinner(diameter, 3, AppColors::primary(), this);
    m_spinner->setObjectName(QStringLiteral("splashSpinner"));
    // The flag's present value is applied by hand, and the subscription below carries the later
    // changes. Without a controller the spinner stays hidden.
    m_spinner->setVisible(m_controller && m_controller->isLoading.value());
    if (m_controller)
        m_bindings += m_controller->isLoading.subscribe([this](const bool& loading) { m_spinner->setVisible(loading); });
}

void SplashScreenView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_largeScreen ? AppColors::instance().shade50 : AppColors::splashBg());
}

void SplashScreenView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // On large screens the column layout owns the spinner's position, and setting a geometry here
    // would work against it.
    if (m_largeScreen || !m_spinner)
        return;
    // Centred, 200 below the middle.
    const QSize hint = m_spinner->sizeHint();
    // With a 45 by 45 hint in a 400 by 800 view, and a scaler that leaves 200 as it is, the
    // spinner lands at x 177 and y 377 + 200 = 577.
    m_spinner->setGeometry((width() - hint.width()) / 2, (height() - hint.height()) / 2 + int(customSizeScaler(200)),
                           hint.width(), hint.height());
}

void SplashScreenView::startAfterFirstFrame()
{
    fw::afterFrame(this, [this] {
        if (splashDuration() == fw::Millis(0)) {
            // Needed on Android, where startOpacity is 0 although there is no fade: without this
            // step the logo would stay invisible. On large screens it is at 1 already.
            if (m_logo)
                m_logo->setOpacity(1.0);
            triggerInitialCheckOnce();
            return;
        }
        // Taken after the first frame, so the time spent on building the screen does not eat into
        // the fade.
        m_fadeStart = fw::Clock::instance().elapsed();
        m_fadeTicks = fw::Clock::instance().every(fw::Millis(16), this, [this] { advanceFade(); });
    });
}

void SplashScreenView::advanceFade()
{
    const auto done = fw::Clock::instance().elapsed() - m_fadeStart;
    // Progress comes from the clock and not from counting ticks, so late ticks make the fade
    // coarser but barely longer. The divisor cannot be zero, because the timer is started only for
    // a duration other than 0. At 500 of 2000 ms t is 0.25 and the easing gives 4 * 0.25 * 0.25 *
    // 0.25 = 0.0625; at 1000 ms it gives 0.5.
    const qreal t = std::clamp(qreal(done.count()) / qreal(splashDuration().count()), 0.0, 1.0);
    const qreal from = startOpacity();
    if (m_logo)
        m_logo->setOpacity(from + (1.0 - from) * QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(t));
    if (t < 1.0)
        return;
    // The timer repeats, so it is stopped before the controller starts; otherwise each further
    // tick would come back to this point.
    m_fadeTicks.cancel();
    if (!AppPlateform::isAndroidPlateform) {
        qCDebug(lcStartup).noquote() << QStringLiteral(
            "[MORVESSA_TRACE] SplashScreenView animation completed, calling checkAppVersionAndProceed");
        triggerInitialCheckOnce();
    }
}

void SplashScreenView::triggerInitialCheckOnce()
{
    if (m_initialCheckTriggered || !m_controller)
        return;
    // Set before the run is spawned, so a second call finds it even while the first run is still
    // starting. With no controller the flag stays false.
    m_initialCheckTriggered = true;
    fw::spawn(m_controller->checkAppVersionAndProceed(), QStringLiteral("splash.checkAppVersionAndProceed"));
}
