/*
 * Shows the tab settings as a page whose channel buttons and tab cards are drawn from the
 * controller's values. The constructor builds the fixed parts once and subscribes to the tab map
 * and the selected channel; a change to either requests a rebuild, which empties both areas and
 * fills them anew. Clicks go to the controller and touch no widget themselves. A small widget of
 * its own wraps a card's buttons over as many lines as the width needs.
 */
#include "app/modules/online_order/shared/views/change_second_level_tabs_view.h"

#include "app/base/json/json_read.h"
#include "app/custom_widgets/layout/scrolled_column.h"
#include "app/modules/online_order/shared/controllers/change_second_level_tabs_controller.h"
#include "app/modules/online_order/shared/views/board_text.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <boost/json.hpp>

namespace {

// Buttons over several lines.
class TabsFlow final : public QWidget {
public:
    using QWidget::QWidget;
    // The list serves placing only. A child must already have this widget as its parent, which
    // owns it, and must live as long as the list, since nothing is taken out again.
    void add(QWidget* child) { m_children.push_back(child); }
    bool hasHeightForWidth() const override { return true; }
    // Runs the same placement as a resize but moves nothing, so the height reported to the layout
    // matches the lines that will be drawn.
    int heightForWidth(int width) const override { return place(width, false); }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    void resizeEvent(QResizeEvent*) override { place(width(), true); }

private:
    // Fills lines greedily from the left. With a gap of 8, a width of 300 and buttons 120, 120 and
    // 100 wide and 30 high, the second starts at 128 and ends at 248; the third would end at 356,
    // so it opens a line at y = 38, and the result is 68.
    int place(int width, bool apply) const
    {
        const int gap = order_board::scaled(8);
        int x = 0, y = 0, line = 0;
        for (QWidget* child : m_children) {
            const QSize size = child->sizeHint();
            // A child wider than the room is cut to it. The test for x > 0 below keeps the first
            // child of a line from wrapping, which would leave an empty line above it.
            const int w = std::min(size.width(), width);
            if (x > 0 && x + w > width) {
                x = 0;
                y += line + gap;
                line = 0;
            }
            if (apply)
                child->setGeometry(x, y, w, size.height());
            x += w + gap;
            line = std::max(line, size.height());
        }
        // y is the top of the last line and `line` its height; without children both are 0.
        return y + line;
    }
    std::vector<QWidget*> m_children;
};

} // namespace

ChangeSecondLevelTabsView::ChangeSecondLevelTabsView(std::shared_ptr<ChangeSecondLevelTabsController> controller,
                                                     std::function<void()> onBack, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("changeSecondLevelTabsView"), parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(order_board::scaled(16), order_board::scaled(12), order_board::scaled(16),
                               order_board::scaled(12));
    column->setSpacing(order_board::scaled(12));
    auto* bar = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("\u2190"), this);
    back->setObjectName(QStringLiteral("tabsSettingBack"));
    back->setFlat(true);
    // Calling an empty std::function throws, so without a callback the button does nothing.
    QObject::connect(back, &QPushButton::clicked, this, [onBack] {
        if (onBack)
            onBack();
    });
    bar->addWidget(back);
    bar->addWidget(order_board::label(QStringLiteral("Order Tabs Setting"), 18, 700, this), 1);
    column->addLayout(bar);
    auto* intro =
        order_board::label(QStringLiteral("You can select the order statuses that match your business needs. Only the selected "
                                          "statuses will be visible in your workflow. You can update these options anytime."),
                           14, 400, this);
    intro->setWordWrap(true);
    column->addWidget(intro);
    m_channels = new QWidget(this);
    // Set once and kept: rebuild() casts this layout back to a QHBoxLayout, so another kind of
    // layout here would break it.
    new QHBoxLayout(m_channels);
    m_channels->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_channels);
    column->addWidget(kit::scrolledColumn(this, {}, order_board::scaled(10), m_list), 1);
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("tabsSettingSave"));
    save->setMinimumHeight(order_board::scaled(44));
    save->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-weight: 600; border-radius: 10px; }")
                            .arg(AppColors::primary().name()));
    QObject::connect(save, &QPushButton::clicked, this,
                     [c = m_controller] { fw::spawn(c->getUpdatedNotifications(), QStringLiteral("tabsSetting.save")); });
    column->addWidget(save);
    // A rebuild deletes the very buttons whose clicks change these values, so it is requested
    // through m_rebuild instead of being called from inside the click.
    m_bindings += m_controller->orderTabs.subscribe([this](const jsonio::JsonMap&) { m_rebuild.request(); });
    m_bindings += m_controller->selectedOrderType.subscribe([this](const QString&) { m_rebuild.request(); });
    m_controller->attachView(this);
    // The first fill is done directly, so the page has its content when the constructor ends.
    rebuild();
}

ChangeSecondLevelTabsView::~ChangeSecondLevelTabsView() = default;

QWidget* ChangeSecondLevelTabsView::page(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<ChangeSecondLevelTabsController>();
    return new ChangeSecondLevelTabsView(
        controller, [controller] { fw::spawn(controller->handleBackClicked(), QStringLiteral("tabsSetting.back")); });
}

void ChangeSecondLevelTabsView::rebuild()
{
    const QString primary = AppColors::primary().name();
    auto* channelRow = static_cast<QHBoxLayout*>(m_channels->layout());
    while (QLayoutItem* item = channelRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString current = m_controller->selectedOrderType.value();
    // The loop runs over a temporary list, which is why the click handler below takes a copy of
    // the channel.
    for (const auto& [channel, label] : std::vector<std::pair<QString, QString>>{
             {OrderChannel::offline, QStringLiteral("POS Order Tabs")},
             {OrderChannel::online, QStringLiteral("Online Order Tabs")}}) {
        auto* button = new QPushButton(label, m_channels);
        button->setObjectName(QStringLiteral("tabsChannel_") + channel);
        const bool selected = channel == current;
        button->setMinimumHeight(order_board::scaled(40));
        button->setStyleSheet(
            selected ? QStringLiteral("QPushButton { border: 2px solid %1; color: %1; font-weight: 700; border-radius: 10px; }")
                           .arg(primary)
                     : QStringLiteral("QPushButton { border: 1px solid palette(mid); border-radius: 10px; }"));
        QObject::connect(button, &QPushButton::clicked, this,
                         [c = m_controller.get(), channel = channel] { c->changeNotificationType(channel); });
        channelRow->addWidget(button, 1);
    }
    // The stretch left by the previous run has no widget; deleting a null pointer does nothing,
    // and the item itself goes next.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* host = m_list->parentWidget();
    // The selected channel is also the key of its list in the tab map. A missing key or a value
    // that is no array leaves the area without cards.
    const auto* list = jsonio::find(m_controller->orderTabs.value().get(), current.toStdString());
    if (list && list->is_array()) {
        for (const auto& top : list->get_array()) {
            if (!top.is_object())
                continue;
            const auto& topMap = top.get_object();
            const QString topId = jsonio::readTrimmedText(jsonio::find(topMap, "id"));
            auto* card = new QFrame(host);
            card->setObjectName(QStringLiteral("tabsCard_") + topId);
            // The rule names this one card because a QLabel is a QFrame too: a rule for every
            // QFrame would also put a border round the title. The name in the rule must stay equal
            // to the object name.
            card->setStyleSheet(
                QStringLiteral("QFrame#tabsCard_%1 { border: 1px solid palette(mid); border-radius: 10px; }").arg(topId));
            auto* cardColumn = new QVBoxLayout(card);
            cardColumn->addWidget(order_board::label(jsonio::readTrimmedText(jsonio::find(topMap, "title")), 15, 600, card));
            auto* flow = new TabsFlow(card);
            if (const auto* seconds = jsonio::find(topMap, "secondLevelTabs"); seconds && seconds->is_array())
                for (const auto& second : seconds->get_array()) {
                    if (!second.is_object())
                        continue;
                    const QString id = jsonio::readTrimmedText(jsonio::find(second.get_object(), "id"));
                    const bool shown = jsonio::readExactlyTrue(jsonio::find(second.get_object(), "isSelected"));
                    auto* button = new QPushButton(jsonio::readTrimmedText(jsonio::find(second.get_object(), "title")), flow);
                    button->setObjectName(QStringLiteral("tabsToggle_") + topId + u'_' + id);
                    button->setStyleSheet(
                        shown ? QStringLiteral(
                                    "QPushButton { background: %1; color: white; border-radius: 8px; padding: 6px 12px; }")
                                    .arg(primary)
                              : QStringLiteral(
                                  "QPushButton { background: #D6D6D6; color: black; border-radius: 8px; padding: 6px 12px; }"));
                    // Channel and ids are captured by value, so a tap applies to the channel the
                    // button was built for, whatever is selected by then.
                    QObject::connect(button, &QPushButton::clicked, this,
                                     [c = m_controller.get(), current, topId, id] { c->toggleTab(current, topId, id); });
                    // Being a child of the flow is not enough: only buttons added here are
                    // measured and placed.
                    flow->add(button);
                }
            cardColumn->addWidget(flow);
            m_list->addWidget(card);
        }
    }
    // Takes the spare height, so a few cards stay together at the top instead of spreading out.
    m_list->addStretch(1);
}
