/*
 * Shows a dashboard card that warns of low or missing stock, and hides itself when there is
 * nothing to warn about. The constructor decides once, from the signed-in user's role and the
 * default business, whether the banner takes part; if so it subscribes to the alert service's
 * counts and to the theme, and each change replaces the card as a whole. Separately, a return of
 * the application to the foreground asks the service for a refresh, whose results come back
 * through the same counts.
 */
#include "app/modules/inventory/widgets/low_stock_alert_banner.h"

#include "app/core/services/low_stock_alert_service.h"
#include "app/core/session/session_view.h"
#include "app/custom_widgets/text/pixel_label.h"
#include "app/theme/material_icon.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/inventory/widgets/low_stock_alert_detail_sheet.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "app/theme/status_colors.h"
#include "framework/async.h"
#include "framework/lifecycle.h"
#include "framework/registry.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// The outlined inventory box of the icon font.
constexpr auto kLowStockBoxIcon = MaterialIcon(0xe1a1);

// The background is transparent so that the card's own colour shows behind the text, and wrapping
// lets long messages grow downwards in a narrow dashboard.
QLabel* lowStockBannerLabel(const QString& text, int px, QFont::Weight weight, const QColor& colour, QWidget* parent)
{
    QLabel* label = kit::pixelLabel(text, px, weight, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    return label;
}

} // namespace

namespace low_stock_alert {

// The heading widens once anything has run out: 0 gives "Low stock alert", 1 or more gives
// "Inventory stock alert".
QString title(int64_t outOfStockCount)
{
    return outOfStockCount < 1 ? QStringLiteral("Low stock alert") : QStringLiteral("Inventory stock alert");
}

// Background, border and accent, in that order. Only the first two depend on the theme; the accent
// is the same in both.
CardColours cardColours(bool dark)
{
    const QColor accent = status_colors::badStrong();
    if (dark)
        return {QColor(QStringLiteral("#2D0A0A")), QColor(QStringLiteral("#5C1010")), accent};
    return {QColor(QStringLiteral("#FEF2F2")), QColor(QStringLiteral("#FECACA")), accent};
}

} // namespace low_stock_alert

DashboardLowStockAlertBanner::DashboardLowStockAlertBanner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboardLowStockAlertBanner"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Observed for the banner's whole life, whatever it shows: the service decides itself
    // whether a refresh is due.
    m_lifecycle = fw::AppLifecycle::instance().state().subscribe([this](fw::AppLifecycleState state) {
        if (state == fw::AppLifecycleState::Resumed)
            refreshIfEligible();
    });

    auto service = fw::Registry::instance().find<LowStockAlertService>();
    const User* user = session_view::signedInUser();
    const Business* business = session_view::defaultBusiness();
    // The order protects the dereferences: user is tested before its role is read, and business
    // before it is passed on. Failing any test leaves the banner hidden for good, with m_service
    // unset and no subscription that could call rebuild().
    if (!service || !user || !LowStockAlertService::isDashboardRoleEligible(user->role) || !business
        || !LowStockAlertService::isFeatureEnabledForBusiness(*business)) {
        hide();
        return;
    }
    m_service = std::move(service);
    // One handler serves all the sources, so a refresh that changes several counts may rebuild the
    // card several times; each pass reads the current values and the last one stands. The theme is
    // among them because the colours are written into the style sheets when the card is built.
    const auto rebuildOn = [this](const auto&) { rebuild(); };
    m_subscriptions.push_back(m_service->hasSummary.subscribe(rebuildOn));
    m_subscriptions.push_back(m_service->totalAlertCount.subscribe(rebuildOn));
    m_subscriptions.push_back(m_service->lowStockCount.subscribe(rebuildOn));
    m_subscriptions.push_back(m_service->outOfStockCount.subscribe(rebuildOn));
    m_subscriptions.push_back(ThemeState::instance().isDark().subscribe(rebuildOn));
    // Draws the state the service already holds, without waiting for a first change.
    rebuild();
}

DashboardLowStockAlertBanner::~DashboardLowStockAlertBanner() = default;

// Looks the service up afresh instead of using m_service, which is unset when the constructor
// turned the banner away. The refresh runs on its own and nothing here waits for it.
void DashboardLowStockAlertBanner::refreshIfEligible()
{
    if (auto service = fw::Registry::instance().find<LowStockAlertService>())
        fw::spawn(service->refreshIfEligible(), QStringLiteral("lowStockBanner.resume"));
}

// Replaces the card with one made from the service's present values. It needs m_service to be set,
// which holds because the constructor subscribes and calls it only after that assignment.
void DashboardLowStockAlertBanner::rebuild()
{
    if (m_card) {
        // Later: the change may come while its button is being clicked.
        m_card->hide();
        // Leaving the parent also takes the old card out of the layout at once, so it holds no
        // space beside the new one until the deferred delete runs.
        m_card->setParent(nullptr);
        m_card->deleteLater();
        m_card = nullptr;
    }
    // At this point the old card is gone and m_card is null, so a hidden banner keeps no stale
    // card, and a later alert starts from a clean build.
    if (!m_service->shouldShowAlerts()) {
        hide();
        return;
    }
    // A banner not yet placed is left to whoever places it: showing it would open a window.
    if (parentWidget())
        show();

    const bool dark = ThemeState::instance().isDark()();
    const auto colours = low_stock_alert::cardColours(dark);
    const AppColors& app = AppColors::instance();
    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("lowStockAlertCard"));
    // The selector names this one object because QLabel is itself a QFrame: a bare QFrame rule
    // would draw the border and rounded corners around each label in the card too.
    m_card->setStyleSheet(
        QStringLiteral("QFrame#lowStockAlertCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(colours.background.name(), colours.border.name()));
    auto* row = new QHBoxLayout(m_card);
    // No left margin, so the accent stripe sits right at the card's edge; the stripe's left
    // corners repeat the card's 12px radius to follow its outline.
    row->setContentsMargins(0, 0, 10, 0);
    row->setSpacing(12);
    auto* stripe = new QWidget(m_card);
    stripe->setFixedWidth(4);
    stripe->setAttribute(Qt::WA_StyledBackground);
    stripe->setStyleSheet(QStringLiteral("background: %1; border-top-left-radius: 12px; border-bottom-left-radius: 12px;")
                              .arg(colours.accent.name()));
    row->addWidget(stripe);

    auto* icon = new QLabel(m_card);
    icon->setObjectName(QStringLiteral("lowStockAlertIcon"));
    icon->setStyleSheet(QStringLiteral("background: transparent;"));
    // Rendered for the screen's pixel ratio, so that the icon stays sharp on high-density
    // displays.
    icon->setPixmap(materialicons::pixmap(kLowStockBoxIcon, 26, colours.accent, devicePixelRatioF()));
    row->addWidget(icon, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout();
    texts->setContentsMargins(0, 12, 0, 12);
    texts->setSpacing(3);
    auto* title = lowStockBannerLabel(low_stock_alert::title(m_service->outOfStockCount.value()), 15, QFont::Bold,
                                      dark ? QColor(QStringLiteral("#FCA5A5")) : QColor(QStringLiteral("#991B1B")), m_card);
    title->setObjectName(QStringLiteral("lowStockAlertTitle"));
    texts->addWidget(title);
    auto* message = lowStockBannerLabel(m_service->summaryMessage(), 13, QFont::Normal,
                                        dark ? QColor(QStringLiteral("#E5E7EB")) : app.shade600, m_card);
    message->setObjectName(QStringLiteral("lowStockAlertMessage"));
    texts->addWidget(message);
    row->addLayout(texts, 1);

    auto* details = new QPushButton(QStringLiteral("View details"), m_card);
    details->setObjectName(QStringLiteral("lowStockAlertViewDetails"));
    details->setCursor(Qt::PointingHandCursor);
    details->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 8px 12px; "
                                          "font-weight: 600; }")
                               .arg(colours.accent.name()));
    // The handler captures nothing from the banner or the card, so the detail sheet does not
    // depend on a card that the next change of a count may replace.
    connect(details, &QPushButton::clicked, this,
            [] { fw::spawn(LowStockAlertDetailSheet::show(), QStringLiteral("lowStockBanner.details")); });
    row->addWidget(details, 0, Qt::AlignVCenter);
    // The layout is the column made in the constructor, which holds one card at most.
    layout()->addWidget(m_card);
}
