/*
 * Opens a card under an anchor widget where the user picks a delivery type, goes to the tab
 * settings or changes the time period. The card's body has three sections, each cleared and built
 * again on its own when the controller values it shows change, and the popup is then fitted to the
 * new height. Taps go straight to the controller. Choosing a delivery type or the settings also
 * closes the popup, while choosing a period leaves it open. Rows can be replaced while their own
 * tap is running, so removed widgets are hidden at once and deleted later.
 */
#include "app/modules/online_order/web/widgets/order_workflow_options_dialog.h"

#include "app/custom_widgets/cards/tap_row.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/menus/popup_menu_parts.h"
#include "app/custom_widgets/visuals/notification_badge.h"
#include "app/modules/online_order/mobile/controllers/order_workflow_listing_mob_controller.h"
#include "app/modules/online_order/shared/views/board_text.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// Handed to openUnder() as it stands, without order_board::scaled().
constexpr qreal kCardWidth = 420;

// The labels lie on top of tappable tiles, so they let mouse events through; otherwise a press on
// the text would not reach the tile.
QLabel* optionsLabel(const QString& text, int px, int weight, QWidget* parent)
{
    auto* label = order_board::label(text, px, weight, parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QFrame* optionsDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// "-1" reads as -1 and a text that is no number as no unread.
int optionsUnread(const QString& badge)
{
    // A text such as "9+" fails to convert and gives 0. The callers draw a badge only above zero,
    // so -1 and 0 look the same on a tile.
    bool ok = false;
    const int value = badge.toInt(&ok);
    return ok ? value : 0;
}

// A selectable tile: the primary border at 55 % and a 7 % tint while selected, the soft border
// otherwise.
kitcards::TapRow* optionsTile(const QString& name, bool selected, std::function<void()> tapped, QWidget* parent)
{
    auto* tile = new kitcards::TapRow(std::move(tapped), parent);
    tile->setObjectName(name);
    tile->setCursor(Qt::PointingHandCursor);
    tile->radius = 12;
    tile->borderWidth = 1;
    // The border is a colour fixed when the tile is built, whereas the fill below is a function
    // that reads the primary colour when it is called. An unselected tile leaves its fill as
    // TapRow sets it.
    tile->border = selected ? dialog_parts::withOpacity(AppColors::primary(), 0.55) : AppColors::instance().borderSoft;
    if (selected)
        tile->fill = [] { return dialog_parts::withOpacity(AppColors::primary(), 0.07); };
    return tile;
}

QString deliveryIcon(const QString& value)
{
    if (value == QLatin1String("TAKE_AWAY"))
        return QStringLiteral("\U0001F6CD");
    if (value == QLatin1String("IN_STORE"))
        return QStringLiteral("\U0001F3EA");
    if (value == QLatin1String("HOME_DELIVERY"))
        return QStringLiteral("\U0001F6F5");
    // Any other delivery type gets a neutral glyph, so its tile keeps the icon column and its
    // title lines up with the rest.
    return QStringLiteral("\u25A6");
}

// The card's body: rebuilt in parts as the controller's values change, for as long as it lives.
class OptionsBody final : public QWidget {
public:
    // Lays out the fixed parts, subscribes, then builds each section once. The section layouts
    // have to exist first, because every rebuild starts by clearing its own.
    OptionsBody(std::shared_ptr<OrderWorkflowWebController> controller, popup_menus::AnchoredPopup* popup)
        : m_controller(std::move(controller)),
          m_popup(popup)
    {
        setObjectName(QStringLiteral("orderWorkflowOptionsBody"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(order_board::scaled(8));
        // Each changing section has a nested layout of its own, so it can be emptied without
        // disturbing the divider, the caption or the other sections.
        m_deliveries = new QVBoxLayout;
        m_deliveries->setSpacing(order_board::scaled(8));
        column->addLayout(m_deliveries);
        m_settings = new QVBoxLayout;
        m_settings->setSpacing(order_board::scaled(8));
        column->addLayout(m_settings);
        column->addWidget(optionsDivider(this));
        column->addWidget(optionsLabel(QStringLiteral("Time period"), 14, 600, this));
        m_period = new QVBoxLayout;
        m_period->setSpacing(0);
        column->addLayout(m_period);
        auto* c = m_controller.get();
        // The parameter is generic because this one handler serves an integer, a list and a
        // string; it ignores the value and reads the controller again.
        const auto deliveries = [this](const auto&) { rebuildDeliveries(); };
        m_bindings += c->unreadRevision.subscribe(deliveries);
        // The tiles show the number of listed orders, so a new listing changes their titles even
        // when the unread counts stay the same.
        m_bindings += c->workflowFilteredViewItems.subscribe(deliveries);
        m_bindings += c->selectedOrderType.subscribe(deliveries);
        // The flag may change while the card is open, and the settings row then appears or
        // disappears in place.
        m_bindings += c->isAdminLevelUser.subscribe([this](const bool&) { rebuildSettings(); });
        m_bindings += c->selectedDateFilter.subscribe([this](const QString&) { rebuildPeriod(); });
        rebuildDeliveries();
        rebuildSettings();
        rebuildPeriod();
    }

    bool periodListOpen() const { return m_periodOpen; }

private:
    // Empties one section. Deleting a layout item does not delete its widget, so the widget is
    // dealt with first; a tile's labels and inner layouts go with the tile.
    static void clear(QVBoxLayout* layout)
    {
        while (QLayoutItem* item = layout->takeAt(0)) {
            // Hidden at once: a row may be rebuilt from its own tap.
            if (QWidget* widget = item->widget()) {
                widget->hide();
                widget->deleteLater();
            }
            delete item;
        }
    }

    // Once shown; the first measure is the opener's.
    void refit()
    {
        // The popup pointer reads null once the popup is deleted. While the card is still being
        // put together the popup may not be visible, and measuring is then left to
        // showNearAnchor().
        if (m_popup && m_popup->isVisible())
            m_popup->fit();
    }

    // Builds one tile for each top tab of the shown channel, with its listed count, unread badge
    // and selection mark. All tiles are made again on every change rather than updated in place.
    void rebuildDeliveries()
    {
        clear(m_deliveries);
        auto* c = m_controller.get();
        const std::vector<TabStatus> tops = c->topTabs();
        // With no tabs the message is the only row: the loop below has nothing to do, and the
        // popup is still refitted at the end.
        if (tops.empty()) {
            auto* none = optionsLabel(QStringLiteral("No order types available"), 14, 500, this);
            none->setObjectName(QStringLiteral("deliveryOptionsNone"));
            none->setAlignment(Qt::AlignCenter);
            m_deliveries->addWidget(none);
        }
        const std::optional<TabStatus> selected = c->selectedTopTab();
        for (const TabStatus& tab : tops) {
            const int unread = optionsUnread(c->workflowTabUnreadBadgeForTopDelivery(tab.value));
            const int count = c->workflowListedOrdersCountForTopDelivery(tab.value);
            // A count of 4 turns "Pickup" into "Pickup (4)"; a count of 0 leaves the bare name.
            const QString title = count == 0 ? tab.resId : tab.resId + QStringLiteral(" (") + QString::number(count) + u')';
            const bool chosen = selected && selected->value == tab.value;
            const QString name = QStringLiteral("deliveryOption_") + tab.value;
            auto* tile = optionsTile(
                name, chosen,
                [controller = m_controller, popup = QPointer<popup_menus::AnchoredPopup>(m_popup), value = tab.value] {
                    // Selecting the tab can rebuild these tiles through the subscriptions while
                    // this tap is still running. The old tile is only marked for later deletion,
                    // so the handler's captures remain usable for the closing step.
                    controller->clickTopValue(value);
                    if (popup)
                        popup->close();
                },
                this);
            auto* row = new QHBoxLayout(tile);
            row->setContentsMargins(order_board::scaled(10), order_board::scaled(8), order_board::scaled(10),
                                    order_board::scaled(8));
            row->setSpacing(order_board::scaled(10));
            auto* icon = optionsLabel(deliveryIcon(tab.value), 18, 400, tile);
            // The fixed square gives every glyph the same width, so the titles start at the same
            // place.
            icon->setFixedSize(order_board::scaled(36), order_board::scaled(36));
            icon->setAlignment(Qt::AlignCenter);
            row->addWidget(icon);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(order_board::scaled(2));
            auto* titleRow = new QHBoxLayout;
            auto* titleLabel = optionsLabel(title, 14, chosen ? 600 : 500, tile);
            titleLabel->setObjectName(name + QStringLiteral("Title"));
            titleRow->addWidget(titleLabel);
            // The unread number appears twice when there is one: as a badge beside the title and
            // as a line of text under it. Without unread orders the tile has its title only.
            if (unread > 0) {
                auto* badge = customNotificationIcon(unread, tile);
                badge->setObjectName(name + QStringLiteral("Badge"));
                badge->setAttribute(Qt::WA_TransparentForMouseEvents);
                titleRow->addWidget(badge);
            }
            // The stretch takes up the spare width, which keeps the badge next to the title
            // instead of at the far edge.
            titleRow->addStretch(1);
            texts->addLayout(titleRow);
            if (unread >= 1) {
                auto* subtitle = optionsLabel(QString::number(unread) + QStringLiteral(" unread"), 12, 400, tile);
                subtitle->setObjectName(name + QStringLiteral("Subtitle"));
                texts->addWidget(subtitle);
            }
            row->addLayout(texts, 1);
            m_deliveries->addWidget(tile);
        }
        refit();
    }

    // Shows the way to the tab settings to admin-level users only. For others the section is
    // empty, and its divider goes too because it belongs to the section.
    void rebuildSettings()
    {
        clear(m_settings);
        if (m_controller->isAdminLevelUser.value()) {
            m_settings->addWidget(optionsDivider(this));
            auto* row = optionsTile(
                QStringLiteral("tabsSettingRow"), false,
                [controller = m_controller, popup = QPointer<popup_menus::AnchoredPopup>(m_popup)] {
                    // The popup is closed before the navigation starts, so the card is not left
                    // open over the page that follows.
                    if (popup)
                        popup->close();
                    fw::spawn(controller->navigateToTabSettings(), QStringLiteral("orderWorkflowWeb.tabSettings"));
                },
                this);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(order_board::scaled(10), order_board::scaled(8), order_board::scaled(10),
                                     order_board::scaled(8));
            auto* gear = optionsLabel(QStringLiteral("\u2699"), 18, 400, row);
            gear->setFixedSize(order_board::scaled(36), order_board::scaled(36));
            gear->setAlignment(Qt::AlignCenter);
            line->addWidget(gear);
            line->addWidget(optionsLabel(QStringLiteral("Tabs Setting"), 14, 500, row), 1);
            line->addWidget(optionsLabel(QStringLiteral("\u203a"), 18, 500, row));
            m_settings->addWidget(row);
        }
        refit();
    }

    // Draws the selector with the current period and, while the list is open, one row for each
    // option under it.
    void rebuildPeriod()
    {
        clear(m_period);
        const QString current = m_controller->selectedDateFilter.value();
        const auto& options = OrderWorkflowListingMobController::workflowDateFilterOptions();
        // The key itself is the fallback: if no option matches the selected filter, the selector
        // shows the raw key rather than nothing.
        QString shown = current;
        for (const auto& [key, label] : options)
            if (key == current)
                shown = label;
        auto* selector = optionsTile(
            QStringLiteral("periodSelector"), false,
            [this] {
                // The flag is flipped before the rebuild, which reads it to pick the arrow and to
                // decide whether to add the options. This replaces the very selector being tapped,
                // which is why clear() defers the deletion.
                m_periodOpen = !m_periodOpen;
                rebuildPeriod();
            },
            this);
        auto* line = new QHBoxLayout(selector);
        line->setContentsMargins(order_board::scaled(12), order_board::scaled(10), order_board::scaled(12),
                                 order_board::scaled(10));
        auto* value = optionsLabel(shown, 14, 500, selector);
        value->setObjectName(QStringLiteral("periodSelectorValue"));
        line->addWidget(value, 1);
        line->addWidget(optionsLabel(m_periodOpen ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"), 14, 500, selector));
        m_period->addWidget(selector);
        if (m_periodOpen) {
            for (const auto& [key, label] : options) {
                const bool chosen = key == current;
                // The key is copied into the handler, so it does not depend on the loop's binding.
                // Capturing `this` works because the row is a child of the body and cannot outlive
                // it.
                auto* option = new kitcards::TapRow(
                    [this, key = key] {
                        // The period list closes; the card stays, and its counts follow the new load.
                        m_periodOpen = false;
                        // The list is already marked closed at this point, so a rebuild set off by
                        // the new filter value draws it closed as well.
                        m_controller->workflowOnDateFilterSelected(key);
                        // Picking the period already in use need not change the filter value, so
                        // the list is redrawn here instead of relying on the subscription.
                        rebuildPeriod();
                    },
                    this);
                option->setObjectName(QStringLiteral("period_") + key);
                option->setCursor(Qt::PointingHandCursor);
                // Square corners suit rows that touch one another, as this section's layout has no
                // spacing.
                option->radius = 0;
                option->borderWidth = 1;
                option->border = AppColors::instance().borderSoft;
                if (chosen)
                    option->fill = [] { return dialog_parts::withOpacity(AppColors::primary(), 0.10); };
                auto* row = new QHBoxLayout(option);
                row->setContentsMargins(order_board::scaled(12), order_board::scaled(8), order_board::scaled(12),
                                        order_board::scaled(8));
                row->addWidget(optionsLabel(label, 14, chosen ? 600 : 400, option), 1);
                if (chosen)
                    row->addWidget(optionsLabel(QStringLiteral("\u2713"), 14, 600, option));
                m_period->addWidget(option);
            }
        }
        refit();
    }

    // Shared ownership keeps the controller alive for as long as the card exists, even if the
    // board behind it goes first.
    std::shared_ptr<OrderWorkflowWebController> m_controller;
    QPointer<popup_menus::AnchoredPopup> m_popup;
    QVBoxLayout* m_deliveries = nullptr;
    QVBoxLayout* m_settings = nullptr;
    QVBoxLayout* m_period = nullptr;
    // Kept outside the widgets so that it survives their rebuilds. It belongs to this body, so
    // each newly opened card starts with the list closed.
    bool m_periodOpen = false;
    // Declared last and therefore destroyed first, so the subscriptions end before the controller
    // and the other members are released.
    fw::SubscriptionBag m_bindings;
};

} // namespace

// Opens the card and returns the popup, or null when there is no controller or the popup could not
// be opened. Callers that use the result have to check it.
popup_menus::AnchoredPopup* OrderWorkflowOptionsDialog::showNearAnchor(QWidget* anchor,
                                                                       std::shared_ptr<OrderWorkflowWebController> controller)
{
    if (!controller)
        return nullptr;
    // The controller is checked before this call, so a missing one never leaves an empty card on
    // the screen.
    auto* popup = popup_menus::AnchoredPopup::openUnder(anchor, kCardWidth);
    if (!popup)
        return nullptr;
    popup->setObjectName(QStringLiteral("orderWorkflowOptionsBarrier"));
    popup->card()->setObjectName(QStringLiteral("orderWorkflowOptionsDialog"));
    auto* header = new QHBoxLayout;
    header->addWidget(optionsLabel(QStringLiteral("Options"), 18, 700, popup->card()), 1);
    auto* close = new QToolButton(popup->card());
    close->setObjectName(QStringLiteral("optionsClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setCursor(Qt::PointingHandCursor);
    kitlooks::bareIconButton(close);
    // The popup is the connection's context object, so the handler is dropped together with the
    // popup it points to.
    QObject::connect(close, &QToolButton::clicked, popup, [popup] { popup->close(); });
    header->addWidget(close);
    // The header goes into the popup's top area and the body into the scrolled one, so the title
    // and close button stay in place while a long list scrolls.
    popup->top()->addLayout(header);
    popup->top()->addWidget(optionsDivider(popup->card()));
    // The body is made without a parent; adding it to the layout gives it one, and from then on it
    // is deleted with the card.
    popup->scrolled()->addWidget(new OptionsBody(std::move(controller), popup));
    popup->scrolled()->addStretch(1);
    // The first measurement comes after the header and all three sections are in, so it covers the
    // full content. Later changes of height go through the body's refit().
    popup->fit();
    return popup;
}
