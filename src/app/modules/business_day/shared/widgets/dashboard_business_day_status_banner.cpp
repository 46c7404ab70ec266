/*
 * Keeps a dashboard card in step with the business-day gate by throwing the old card away and
 * building a new one at each change. Subscriptions call rebuild, which copies the gate's values
 * into a GateView, lets chooseCard decide, and then lays out icon, texts and buttons. A click
 * starts navigation and does not touch the card; the card changes when the gate's values do. The
 * slot wraps a banner and controls its own visibility separately, so suppression by the gate and
 * an empty card do not overwrite each other.
 */
#include "app/modules/business_day/shared/widgets/dashboard_business_day_status_banner.h"

#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/services/business_day_gate_service.h"
#include "app/custom_widgets/layout/width_direction.h"
#include "app/theme/material_icon.h"
#include "app/modules/business_day/shared/widgets/business_day_widgets.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/lifecycle.h"
#include "framework/registry.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using business_day_banner::Action;
using business_day_banner::Card;
using business_day_banner::Destination;

namespace {

// The play and sun glyphs of the icon font; the kit's list names only the icons it draws itself.
constexpr auto kPlayCircleOutline = MaterialIcon(0xe039);
constexpr auto kSunny = MaterialIcon(0xe430);

// The start card takes the sun glyph by falling out of the switch. Card::none does too, but
// rebuild returns before asking for its icon.
MaterialIcon bannerIcon(Card card)
{
    switch (card) {
    case Card::inProgress: return MaterialIcon::hourglassEmpty;
    case Card::schedule: return MaterialIcon::schedule;
    case Card::active: return kPlayCircleOutline;
    case Card::start:
    case Card::none: break;
    }
    return kSunny;
}

// The navigation task is handed to fw::spawn with a label naming the action, and the click handler
// returns without using a result.
void openDestination(Destination destination)
{
    // Each opens the screen of the layout in use and then has the gate refresh its state.
    switch (destination) {
    case Destination::endOfDay:
        fw::spawn(NavHandlingUtils::goToEndOfBusinessDay(), QStringLiteral("businessDayBanner.end"));
        return;
    case Destination::manage:
        fw::spawn(NavHandlingUtils::goToManageBusinessDay(), QStringLiteral("businessDayBanner.manage"));
        return;
    case Destination::startOfDay:
        fw::spawn(NavHandlingUtils::goToStartOfBusinessDay(), QStringLiteral("businessDayBanner.start"));
        return;
    }
}

QPushButton* actionButton(const Action& action, const QString& name, const QColor& accent, bool filled, QWidget* parent)
{
    auto* button = new QPushButton(action.label, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(filled ? QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 8px; "
                                                  "padding: 8px 16px; font-weight: 600; }")
                                       .arg(accent.name())
                                 : QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                                                  "padding: 8px 12px; font-weight: 600; }")
                                       .arg(accent.name()));
    // The destination is captured by value because the action belongs to m_content, which the next
    // rebuild replaces. With the button as context object, the connection ends when the button is
    // destroyed.
    QObject::connect(button, &QPushButton::clicked, button, [destination = action.destination] { openDestination(destination); });
    return button;
}

// A widget without a parent yet is left to whoever places it: showing it would open a window.
void showWhen(QWidget* widget, bool on)
{
    if (!on)
        widget->hide();
    else if (widget->parentWidget())
        widget->show();
}

// `then` after every change of where the day stands: open or not, the day itself, an end of day
// still to complete, the warning.
void onDayChange(const BusinessDayGateService& gate, std::vector<fw::Subscription>& into, const std::function<void()>& then)
{
    // The generic parameter lets one callback serve values of different types; the value itself is
    // ignored, since the receiver reads the gate afresh. The caller's vector keeps the
    // subscriptions.
    const auto call = [then](const auto&) { then(); };
    into.push_back(gate.isDayOpen.subscribe(call));
    into.push_back(gate.activeDay.subscribe(call));
    into.push_back(gate.pendingEodCompletion.subscribe(call));
    into.push_back(gate.showEodWarning.subscribe(call));
}

} // namespace

DashboardBusinessDayStatusBanner::DashboardBusinessDayStatusBanner(bool showActions, QWidget* parent)
    : QWidget(parent),
      m_showActions(showActions)
{
    setObjectName(QStringLiteral("dashboardBusinessDayStatusBanner"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_gate = fw::Registry::instance().find<BusinessDayGateService>();
    // Returning here leaves no subscription behind, so rebuild, which uses m_gate unchecked, is
    // reached only with a gate present.
    if (!m_gate) {
        hide();
        return;
    }
    const auto rebuildOn = [this](const auto&) { rebuild(); };
    onDayChange(*m_gate, m_subscriptions, [this] { rebuild(); });
    // The message and the theme affect the card's look but not whether the slot shows it, so they
    // are subscribed here and not in onDayChange.
    m_subscriptions.push_back(m_gate->gateMessage.subscribe(rebuildOn));
    m_subscriptions.push_back(ThemeState::instance().isDark().subscribe(rebuildOn));
    m_subscriptions.push_back(fw::AppLifecycle::instance().state().subscribe([this](fw::AppLifecycleState state) {
        if (state == fw::AppLifecycleState::Resumed)
            refreshIfStale();
    }));
    // Draws the first card from what the gate holds already, without waiting for a change.
    rebuild();
    // Asked from the first frame on, shown or not: a banner hidden while the state is unknown
    // must still ask, or it would wait for an answer nobody requested.
    fw::afterFrame(this, [this] { refreshIfStale(); });
}

// Members are destroyed in reverse order, so the subscriptions, declared last, go first, while the
// gate and the card content still exist.
DashboardBusinessDayStatusBanner::~DashboardBusinessDayStatusBanner() = default;

void DashboardBusinessDayStatusBanner::refreshIfStale()
{
    if (m_gate)
        fw::spawn(m_gate->refreshIfStale(), QStringLiteral("businessDayBanner.refresh"));
}

void DashboardBusinessDayStatusBanner::rebuild()
{
    business_day_banner::GateView view{.isDayOpen = m_gate->isDayOpen(),
                                       .pendingEodCompletion = m_gate->pendingEodCompletion(),
                                       .showEodWarning = m_gate->showEodWarning(),
                                       .gateMessage = m_gate->gateMessage(),
                                       .activeDay = m_gate->activeDay()};
    // The minutes in the text are worked out at this moment and stand until the next rebuild.
    m_content = business_day_banner::chooseCard(view, fw::Clock::instance().now());
    if (m_card) {
        // Later: the change may come from inside a click on one of its buttons.
        m_card->hide();
        // Until the event loop deletes it, the old card is still a child and still in the layout;
        // being hidden, it takes no room beside its successor.
        m_card->deleteLater();
    }
    // Cleared before the early return below, so that a later rebuild does not reach for a card
    // already deleted.
    m_card = nullptr;
    m_body = nullptr;
    showWhen(this, m_content.card != Card::none);
    if (m_content.card == Card::none)
        return;

    const AppColors& colors = AppColors::instance();
    const QColor accent = m_content.accent;
    const bool dark = ThemeState::instance().isDark()();
    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("businessDayBannerCard"));
    // Selecting by object name keeps the border off the labels inside, which are QFrames too. Both
    // tints are stronger in the dark theme, 0.16 against 0.07 for the fill.
    m_card->setStyleSheet(
        QStringLiteral("QFrame#businessDayBannerCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(colourAtOpacity(accent, dark ? 0.16 : 0.07).name(QColor::HexArgb),
                 colourAtOpacity(accent, dark ? 0.45 : 0.30).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(m_card);
    // No left margin, so the stripe touches the card's edge; its rounded left corners repeat the
    // card's 12px radius.
    row->setContentsMargins(0, 0, 14, 0);
    row->setSpacing(12);
    auto* stripe = new QWidget(m_card);
    stripe->setFixedWidth(5);
    stripe->setAttribute(Qt::WA_StyledBackground);
    stripe->setStyleSheet(
        QStringLiteral("background: %1; border-top-left-radius: 12px; border-bottom-left-radius: 12px;").arg(accent.name()));
    row->addWidget(stripe);

    m_body = new QBoxLayout(QBoxLayout::LeftToRight);
    m_body->setContentsMargins(0, 12, 0, 12);
    m_body->setSpacing(10);
    auto* head = new QHBoxLayout();
    head->setSpacing(12);
    auto* icon = new QLabel(m_card);
    icon->setObjectName(QStringLiteral("businessDayBannerIcon"));
    // Passing the device pixel ratio lets the icon be drawn for the screen's real resolution.
    icon->setPixmap(materialicons::pixmap(bannerIcon(m_content.card), 28, accent, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignTop);
    head->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(3);
    auto* title = business_day_ui::label(m_content.title, 15, QFont::Bold, colors.black, m_card);
    title->setObjectName(QStringLiteral("businessDayBannerTitle"));
    texts->addWidget(title);
    auto* subtitle = business_day_ui::label(m_content.subtitle, 13, QFont::Normal, colors.shade600, m_card);
    subtitle->setObjectName(QStringLiteral("businessDayBannerSubtitle"));
    texts->addWidget(subtitle);
    head->addLayout(texts, 1);
    // The texts take the spare width, leaving the buttons at their natural size when they sit in
    // the same row.
    m_body->addLayout(head, 1);

    // Without actions the content still holds them, but no button is made. The stretch pushes the
    // buttons to the right, with the filled primary one last.
    if (m_showActions) {
        auto* buttons = new QHBoxLayout();
        buttons->setSpacing(8);
        buttons->addStretch(1);
        if (m_content.secondary)
            buttons->addWidget(
                actionButton(*m_content.secondary, QStringLiteral("businessDayBannerSecondary"), accent, false, m_card));
        if (m_content.primary)
            buttons->addWidget(
                actionButton(*m_content.primary, QStringLiteral("businessDayBannerPrimary"), accent, true, m_card));
        m_body->addLayout(buttons);
    }
    row->addLayout(m_body, 1);
    layout()->addWidget(m_card);
    // Repeated at each rebuild because m_body is a new layout every time; it comes after the body
    // has been filled and placed.
    kit::followWidth(this, m_body, kWideFrom);
}

DashboardBusinessDayStatusBannerSlot::DashboardBusinessDayStatusBannerSlot(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboardBusinessDayStatusBannerSlot"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The banner shows and hides itself in rebuild. The slot therefore never hides the banner
    // directly: the next rebuild could show it again. It hides itself as the parent instead.
    m_banner = new DashboardBusinessDayStatusBanner(true, this);
    column->addWidget(m_banner);
    m_gate = fw::Registry::instance().find<BusinessDayGateService>();
    if (!m_gate)
        return;
    // The suppression answer is not subscribed to as such; it is asked for again whenever one of
    // the four day values changes, and once now for the starting state.
    onDayChange(*m_gate, m_subscriptions, [this] { follow(); });
    follow();
}

DashboardBusinessDayStatusBannerSlot::~DashboardBusinessDayStatusBannerSlot() = default;

bool DashboardBusinessDayStatusBannerSlot::suppressed() const
{
    // Without a gate this is false, and the banner inside has already hidden itself.
    return m_gate && m_gate->suppressDashboardBusinessDayBanner();
}

void DashboardBusinessDayStatusBannerSlot::follow()
{
    showWhen(this, !suppressed());
}
