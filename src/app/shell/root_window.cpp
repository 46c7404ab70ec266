#include "app/shell/root_window.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/fcm_token_sync.h"
#include "app/custom_widgets/dialogs/dialog_observers.h"
#include "app/custom_widgets/dialogs/loader_overlay.h"
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/shell/app_lifecycle_handler.h"
#include "app/shell/app_page_frame.h"
#include "app/shell/breakpoints.h"
#include "app/shell/build_error_view.h"
#include "app/shell/first_frame.h"
#include "app/shell/service_wiring.h"
#include "app/theme/app_colors.h"
#include "framework/lifecycle.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "framework/window_size.h"
#include "l10n/english.h"

#include <QtCore/QLocale>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QWindowStateChangeEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

RootWindow::RootWindow(QWidget* parent) : QWidget(parent), m_navigator(std::make_unique<fw::Navigator>())
{
    setObjectName(QStringLiteral("rootWindow"));
    setWindowTitle(QStringLiteral("morvessa"));
    setWindowIcon(programIcon());
    setMinimumSize(800, 560);
    // The size it opens at before it is maximised, and goes back to when it is restored. Qt
    // scales these logical units to the monitor itself.
    move(10, 10);
    resize(1280, 720);
    m_openingGeometry = geometry();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_host = new fw::OverlayHost(m_navigator.get(), this);
    layout->addWidget(m_host);
    installToastCard(*m_host, [] { return AppPlateform::isWebOrDesktopPlateform; });
    installAppPageFrame(*m_host);
    m_host->installFeedbackSink();
    installLoaderOverlay(*m_host);
    fw::Navigator::setRoot(m_navigator.get());
    m_navigationObserver = std::make_unique<NavigationObserver>(*m_navigator, *m_host);
    DialogObserver::forRoot(); // from the first route on, so it has seen every pop-up open
    m_pushTokenObserver = std::make_unique<FcmTokenRouteObserver>(*m_navigator);
    fw::windowSize().watch(this);
    BreakpointProvider::root().watch(this);
}

QIcon RootWindow::programIcon()
{
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/assets/morvessa/images/app_icon_%1.png").arg(side), QSize(side, side));
    return icon;
}

namespace {
const QSize kPhoneSize(412, 860);
const QSize kPhoneMinimum(320, 560);
} // namespace

void RootWindow::usePhoneFrame()
{
    m_phoneFrame = true;
    setMinimumSize(kPhoneMinimum);
    resize(kPhoneSize);
}

QRect RootWindow::phoneFrameGeometry(const QRect& available)
{
    const QSize size = kPhoneSize.boundedTo(available.size());
    return {available.x() + (available.width() - size.width()) / 2, available.y() + (available.height() - size.height()) / 2,
            size.width(), size.height()};
}

void RootWindow::showAsOpened()
{
    if (m_phoneFrame) {
        // The phone's size where the screen has room for it, else as much of it as the screen
        // holds: a window taller than its screen hides its bottom (the till's Proceed bar), and
        // without a window manager nothing lets the user move it up.
        if (const QScreen* on = screen()) {
            const QRect fit = phoneFrameGeometry(on->availableGeometry());
            setMinimumSize(kPhoneMinimum.boundedTo(fit.size()));
            setGeometry(fit);
        }
        showNormal();
        return;
    }
    // Maximising is the window manager's work: on a display without one the window would stay at
    // its opening size, so it is first given the screen's whole working area itself (un-maximising
    // still gives back the opening size, see changeEvent).
    m_openingGeometry = geometry();
    if (const QScreen* on = screen())
        setGeometry(on->availableGeometry());
    showMaximized();
}

void RootWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        // The system's preferred languages changed: the lookup follows the device's locale (the
        // English table still answers every locale) and the window is drawn again.
        l10n::followSystemLocale(QLocale::system().name());
        update();
        return;
    }
    if (event->type() != QEvent::WindowStateChange || m_phoneFrame)
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMaximised = change->oldState() & Qt::WindowMaximized;
    if (wasMaximised && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        setGeometry(m_openingGeometry);
}

RootWindow::~RootWindow()
{
    m_lifecycle.reset();
    m_busyTracker.reset();
    m_pushTokenObserver.reset();
    m_navigationObserver.reset();
    // The host goes first, while the navigator it watches still exists; then the routes close.
    delete m_host;
    m_host = nullptr;
}

void RootWindow::start(const std::function<void(fw::RouteTable&)>& installRoutes, const QString& initialRoute)
{
    if (m_started)
        return;
    m_started = true;
    m_lifecycle = std::make_unique<AppLifecycleHandler>(fw::AppLifecycle::instance().state());
    m_busyTracker = std::make_unique<UiBusyCursorTracker>();
    m_busyTracker->attach(this);
    qCDebug(lcStartup).noquote() << "[MORVESSA_TRACE] Morvessa initState";
    runAfterFirstFrame(this, [] { qCDebug(lcStartup).noquote() << "[MORVESSA_TRACE] Morvessa first frame built"; });

    l10n::installTranslations();
    installRoutesWithErrorViews(m_navigator->routes(), installRoutes);
    registerInitialBindings();
    m_navigator->offAllNamed(initialRoute.isEmpty() ? Routes::PATH_WELCOME : initialRoute);
}

namespace {

// The start-up notice: a strip at the bottom of the window, over whatever page is open, in the
// theme's strong colour with the page colour as ink (read at each paint, so it follows the theme).
class StartupNoticeStrip final : public QLabel {
public:
    StartupNoticeStrip()
    {
        setObjectName(QStringLiteral("startupNotice"));
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setContentsMargins(24, 14, 24, 14);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(resolveColor(QColor::fromRgb(0xF8FAFC), QColor::fromRgb(0x0F172A)));
        p.drawRoundedRect(rect(), 10, 10);
        p.setPen(resolveColor(QColor::fromRgb(0x0F172A), QColor::fromRgb(0xF8FAFC)));
        p.setFont(font());
        p.drawText(contentsRect(), int(alignment()) | Qt::TextWordWrap, text());
    }
};

} // namespace

void RootWindow::setNotice(const QString& text)
{
    if (text.isEmpty()) {
        delete m_noticeLayer;
        m_noticeLayer = nullptr;
        m_notice = nullptr;
        return;
    }
    if (!m_notice) {
        // A layer over the whole window that takes no input; the strip sits at its bottom.
        m_noticeLayer = new QWidget;
        auto* column = new QVBoxLayout(m_noticeLayer);
        column->setContentsMargins(32, 32, 32, 32);
        column->addStretch(1);
        m_notice = new StartupNoticeStrip;
        column->addWidget(m_notice);
        m_host->addPassThroughLayer(m_noticeLayer);
    }
    m_notice->setText(text);
}
