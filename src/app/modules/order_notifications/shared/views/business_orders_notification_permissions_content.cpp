/*
 * Draws the rules editor as a disposable widget tree: each rebuild reads the controller, replaces
 * the old body and picks a loading, empty, wide or narrow form. Clicks on chips, segments and Save
 * go to the controller, whose revision, order type and loading values then ask for another
 * rebuild. What must outlast a body is kept outside it: the picked event of the wide form and the
 * open cards of the narrow form in this widget, the role edits in the controller. Theme changes
 * and a resize across the wide limit rebuild in the same way.
 */
#include "app/modules/order_notifications/shared/views/business_orders_notification_permissions_content.h"

#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/layout/scrolled_column.h"
#include "app/custom_widgets/text/pixel_label.h"
#include "app/modules/order_notifications/shared/controllers/business_orders_notification_permissions_base_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/list_model.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"

#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using Controller = BusinessOrdersNotificationPermissionsBaseController;
using notification_rules::Event;

namespace {

// What one row of the wide event list paints, copied when the list is built. Nothing updates a
// tile in place, so a changed count or choice shows after the next rebuild.
struct RulesEventTile {
    Event event;
    int roles = 0;
    bool selected = false;
};

// Style sheets take colours as text. The #AARRGGBB form keeps the alpha, which the translucent
// header colours need; a plain #RRGGBB would turn them opaque.
QString rulesHex(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

// maxLines of 0 wraps without a limit, 1 keeps the text on one line, and a higher number wraps but
// caps the height, so further lines are cut off.
QLabel* rulesLabel(const QString& text, int pixelSize, int weight, const QColor& colour, QWidget* parent, int maxLines = 0)
{
    // Plain text: texts from the back end are never rich text.
    QLabel* label = kit::pixelLabel(text, pixelSize, weight, colour, parent);
    label->setWordWrap(maxLines != 1);
    // With a line spacing of 16 and maxLines of 2 the cap is 16 * 2 + 2 = 34 pixels. It is
    // computed from the label's own font, so the font must be set before this.
    if (maxLines > 0)
        label->setMaximumHeight(QFontMetrics(label->font()).lineSpacing() * maxLines + 2);
    return label;
}

// The style is tied to the object name because QLabel is itself a QFrame: a bare QFrame rule would
// draw the border around the labels inside the card as well. The name must therefore be usable as
// a style sheet ID.
QFrame* rulesCard(QWidget* parent, const QString& name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    const AppColors& colors = AppColors::instance();
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                             .arg(name, rulesHex(colors.cardSurface), rulesHex(colors.borderSoft)));
    return frame;
}

class RulesEventTileDelegate final : public fw::RowDelegate<RulesEventTile> {
public:
    RulesEventTileDelegate() : fw::RowDelegate<RulesEventTile>(88) {}

protected:
    // Paints from the outside in: box, count pill, title, description. The pill is measured first
    // because the title gets the width that the pill leaves.
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const RulesEventTile& tile) const override
    {
        const AppColors& colors = AppColors::instance();
        const QColor accent = AppColors::colorButton();
        // The inset leaves a gap between neighbouring rows, since the rows themselves touch.
        const QRect box = option.rect.adjusted(6, 4, -6, -4);
        // The view uses one painter for its rows, so the pen, brush, font and render hint set here
        // are put back at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(tile.selected ? accent : colors.borderSoft, tile.selected ? 1.5 : 1));
        painter->setBrush(tile.selected ? colourAtOpacity(accent, 0.10) : colors.cardSurface);
        painter->drawRoundedRect(box, 10, 10);
        const QString pill = QString::number(tile.roles) + QStringLiteral(" roles");
        QFont pillFont = option.font;
        pillFont.setPixelSize(11);
        pillFont.setWeight(QFont::DemiBold);
        // The pill grows with its text: a text 44 pixels wide gives a pill of 60, with 8 to spare
        // on each side.
        const int pillWidth = QFontMetrics(pillFont).horizontalAdvance(pill) + 16;
        const QRect pillRect(box.right() - pillWidth - 10, box.top() + 10, pillWidth, 20);
        painter->setPen(Qt::NoPen);
        painter->setBrush(tile.selected ? accent : colors.shade100);
        painter->drawRoundedRect(pillRect, 10, 10);
        painter->setFont(pillFont);
        painter->setPen(tile.selected ? AppColors::whiteStatic() : colors.shade600);
        painter->drawText(pillRect, Qt::AlignCenter, pill);
        QFont titleFont = option.font;
        titleFont.setPixelSize(14);
        titleFont.setWeight(QFont::DemiBold);
        painter->setFont(titleFont);
        painter->setPen(colors.black);
        // The title starts 12 pixels inside the box and stops 8 before the pill. With box.left()
        // at 6 and the pill at 300 the width is 300 - 6 - 20 = 274, so it covers 18 up to 292.
        const QRect titleRect(box.left() + 12, box.top() + 8, pillRect.left() - box.left() - 20, 36);
        painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, tile.event.title);
        QFont bodyFont = option.font;
        bodyFont.setPixelSize(12);
        painter->setFont(bodyFont);
        painter->setPen(colors.shade600);
        // The description takes the height left under the title, so moving or resizing the title
        // changes this area as well.
        const QRect bodyRect(box.left() + 12, titleRect.bottom() + 2, box.width() - 24, box.bottom() - titleRect.bottom() - 6);
        // elidedText measures a single line, so two lines' worth of width is allowed. The 20
        // pixels taken off make up for line ends that word wrap leaves unfilled: an area 300 wide
        // elides at 580.
        const QString body = QFontMetrics(bodyFont).elidedText(tile.event.description, Qt::ElideRight, bodyRect.width() * 2 - 20);
        painter->drawText(bodyRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, body);
        painter->restore();
    }
};

// Being checkable, the chip changes its look at the click, before the controller answers. The next
// rebuild sets it from the selection again, so a role stored twice shows as checked after the
// first tap.
QPushButton* rulesRoleChip(const QString& label, bool selected, QWidget* parent)
{
    auto* chip = new QPushButton(label, parent);
    chip->setCheckable(true);
    chip->setChecked(selected);
    chip->setCursor(Qt::PointingHandCursor);
    const AppColors& colors = AppColors::instance();
    const QString accent = rulesHex(AppColors::colorButton());
    chip->setStyleSheet(QStringLiteral("QPushButton { padding: 7px 14px; border-radius: 16px; border: 1px solid %1; "
                                       "background: transparent; color: %2; }"
                                       "QPushButton:checked { background: %3; border-color: %3; color: #FFFFFF; }")
                            .arg(rulesHex(colors.gray400), rulesHex(colors.black), accent));
    return chip;
}

// A small glyph of the icon font in a label of its own.
QLabel* rulesIcon(MaterialIcon glyph, int size, const QColor& colour, QWidget* parent, const QString& name)
{
    auto* icon = new QLabel(parent);
    icon->setObjectName(name);
    // The glyph is rendered for the screen's pixel ratio to stay sharp on dense displays; without
    // a parent to ask, a ratio of 1 is used.
    icon->setPixmap(materialicons::pixmap(glyph, size, colour, parent ? parent->devicePixelRatioF() : 1.0));
    icon->setFixedSize(size, size);
    return icon;
}

// The icon and the number get names derived from the given one, such as eventsMetricIcon and
// eventsMetricValue, so the metrics in one header stay distinguishable.
QWidget* rulesMetric(const QString& label, const QString& value, MaterialIcon glyph, const QString& name, QWidget* parent)
{
    const AppColors& colors = AppColors::instance();
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(8);
    row->addWidget(rulesIcon(glyph, 20, AppColors::colorButton(), box, name + QStringLiteral("Icon")), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    auto* number = rulesLabel(value, 20, QFont::Bold, colors.black, box, 1);
    number->setObjectName(name + QStringLiteral("Value"));
    column->addWidget(number);
    column->addWidget(rulesLabel(label, 12, QFont::Normal, colors.shade600, box, 1));
    row->addLayout(column);
    return box;
}

} // namespace

BusinessOrdersNotificationPermissionsContent::BusinessOrdersNotificationPermissionsContent(std::shared_ptr<Controller> controller,
                                                                                           bool isMobile, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller)),
      m_mobile(isMobile)
{
    // The rebuild at the end of this constructor needs m_root and the controller, so both are set
    // up before it. It draws the first body without waiting for a signal.
    setObjectName(QStringLiteral("orderNotificationRulesContent"));
    // Without this the Window colour that rebuild puts into the palette would not be painted.
    setAutoFillBackground(true);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(16, 16, 16, 16);
    // The callbacks ignore the value they are given; rebuild reads the controller's current state,
    // so several changes in a row end in the same picture.
    m_subscriptions.push_back(m_controller->revision.subscribe([this](const quint64&) { scheduleRebuild(); }));
    m_subscriptions.push_back(m_controller->isLoading.subscribe([this](const bool&) { scheduleRebuild(); }));
    // A type switch starts again from the type's first event.
    m_subscriptions.push_back(m_controller->selectedOrderType.subscribe([this](const QString&) {
        m_selectedIndex = 0;
        m_expanded.clear();
        scheduleRebuild();
    }));
    // Colours are written into style sheets and pixmaps while building, so a theme change needs
    // new widgets and not just a repaint.
    m_subscriptions.push_back(ThemeState::instance().isDark().subscribe([this](bool) { scheduleRebuild(); }));
    rebuild();
}

BusinessOrdersNotificationPermissionsContent::~BusinessOrdersNotificationPermissionsContent() = default;

// On web and desktop the content is the whole page and shows its own title. Elsewhere it is
// wrapped under an app bar and told so through isMobile, which lets the compact header drop the
// title.
QWidget* BusinessOrdersNotificationPermissionsContent::page(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<Controller>();
    if (AppPlateform::isWebOrDesktopPlateform)
        return new BusinessOrdersNotificationPermissionsContent(controller, false);
    // The phone layout: an app bar with the back action over the content, whose own title the
    // app bar then carries.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("BusinessOrdersNotificationPermissionsView"));
    auto* column = new QVBoxLayout(page);
    column->addWidget(new CustomAppBarCustom(
        [weak = std::weak_ptr<Controller>(controller)] {
            if (auto c = weak.lock())
                fw::spawn(c->handleBackClicked(), QStringLiteral("notificationRules.back"));
        },
        QStringLiteral("Order Notifications"), {}, page));
    column->addWidget(new BusinessOrdersNotificationPermissionsContent(controller, true, page), 1);
    return page;
}

void BusinessOrdersNotificationPermissionsContent::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The 32 is the left and right margin of m_root, 16 each, so a widget 1000 wide compares 968
    // with the limit. Only crossing the limit asks for a rebuild; other sizes are left to the
    // layouts. The sum must match the one in rebuild, or the two would disagree about which form
    // is shown.
    if ((width() - 32 >= kWideFrom) != m_wide)
        scheduleRebuild();
}

void BusinessOrdersNotificationPermissionsContent::scheduleRebuild()
{
    m_rebuild.request();
}

void BusinessOrdersNotificationPermissionsContent::save()
{
    m_controller->getUpdatedNotifications();
}

// Throws the whole body away and builds it anew from the controller's state. Anything a user must
// not lose on a tap has to live outside the body, because widgets and their own state do not
// survive this.
void BusinessOrdersNotificationPermissionsContent::rebuild()
{
    const AppColors& colors = AppColors::instance();
    QPalette pagePalette = palette();
    pagePalette.setColor(QPalette::Window, colors.pageBackground);
    setPalette(pagePalette);
    if (m_body) {
        // Deleting at once could destroy the button whose click led here. Until the deferred
        // deletion the old body is still in m_root, so it is hidden first: a layout gives hidden
        // widgets no space.
        m_body->hide();
        m_body->deleteLater();
    }
    // The build methods use m_body as parent, so it must point to the new body before any of them
    // is called.
    m_body = new QWidget(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    m_root->addWidget(m_body);
    // Set before the loading form returns early, because buildLoading picks its number of blocks
    // by it.
    m_wide = width() - 32 >= kWideFrom;
    if (m_controller->isLoading.value()) {
        column->addWidget(buildLoading());
        return;
    }
    const QString type = m_controller->selectedOrderType.value();
    const std::vector<Event> events = m_controller->notificationsListForType(type);
    if (events.empty()) {
        column->addWidget(buildEmpty());
        column->addStretch(1);
        return;
    }
    // A rebuild may find fewer events than before: index 4 with 3 events becomes 2. The empty list
    // has returned above, which matters because clamp needs an upper bound not below 0.
    m_selectedIndex = std::clamp(m_selectedIndex, 0, int(events.size()) - 1);
    const QWidget* window = this->window();
    // Compact goes by the window's width, wide by this widget's own, so the two are independent: a
    // narrow body can stand in a roomy window, for instance beside other content.
    const bool compact = (window ? window->width() : width()) < kCompactBelow;
    column->addWidget(buildHeader(compact, int(events.size()), m_controller->selectedRolesCount(type)));
    // A narrow body in a window that is not compact gets a second Save below its cards, in
    // addition to the one in the header.
    column->addWidget(m_wide ? buildWide(events) : buildNarrow(events, !compact), 1);
}

// The parts are created once and then placed in one of two layouts: a single row, or, when
// compact, a column of title, metrics and Save. The counts come from the caller, so the header is
// as old as the rebuild that made it.
QWidget* BusinessOrdersNotificationPermissionsContent::buildHeader(bool compact, int events, int roles)
{
    const AppColors& colors = AppColors::instance();
    const QColor accent = AppColors::colorButton();
    auto* header = new QFrame(m_body);
    header->setObjectName(QStringLiteral("rulesHeader"));
    header->setStyleSheet(
        QStringLiteral("QFrame#rulesHeader { border-radius: 16px; border: 1px solid %1; "
                       "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %2, stop:1 %3); }")
            .arg(rulesHex(colourAtOpacity(accent, 0.25)), rulesHex(colourAtOpacity(accent, 0.12)), rulesHex(colors.cardSurface)));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    // On a compact phone page the app bar already carries this title; in the other cases it would
    // be missing without this label.
    if (!(compact && m_mobile)) {
        auto* title = rulesLabel(QStringLiteral("Order Notifications"), compact ? 18 : 22, QFont::Bold, colors.black, header, 1);
        title->setObjectName(QStringLiteral("rulesTitle"));
        texts->addWidget(title);
    }
    texts->addWidget(rulesLabel(QStringLiteral("Configure role alerts for online and POS order updates."), 13, QFont::Normal,
                                colors.shade600, header, 3));
    CustomButtonOptions saveLook = actionButtonLook(true);
    // The icon is drawn at this widget's pixel ratio and in white, so it must be made again when
    // the header is.
    saveLook.icon = QIcon(materialicons::pixmap(MaterialIcon::save, 18, AppColors::whiteStatic(), devicePixelRatioF()));
    saveLook.iconSize = 18;
    saveLook.iconPadding = QMargins(0, 0, 6, 0);
    auto* saveButton = new CustomButtonNew(
        QStringLiteral("Save Changes"), [this] { save(); }, std::move(saveLook), header);
    saveButton->setObjectName(QStringLiteral("rulesHeaderSave"));
    auto* eventsMetric = rulesMetric(QStringLiteral("Events"), QString::number(events), MaterialIcon::route,
                                     QStringLiteral("eventsMetric"), header);
    auto* rolesMetric = rulesMetric(compact ? QStringLiteral("Roles") : QStringLiteral("Assigned roles"), QString::number(roles),
                                    MaterialIcon::group, QStringLiteral("rolesMetric"), header);
    auto* icon = rulesLabel(QStringLiteral("🔔"), compact ? 20 : 26, QFont::Normal, AppColors::whiteStatic(), header, 1);
    icon->setAlignment(Qt::AlignCenter);
    // Comes after rulesLabel because a fixed size replaces the one-line height cap set there; in
    // the other order the cap would squash the square.
    icon->setFixedSize(compact ? 40 : 52, compact ? 40 : 52);
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(rulesHex(accent)));
    if (!compact) {
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(18, 16, 18, 16);
        row->setSpacing(16);
        row->addWidget(icon);
        row->addLayout(texts, 1);
        row->addWidget(eventsMetric);
        row->addWidget(rolesMetric);
        // The fixed width keeps the button from competing with the texts, which take the stretch
        // of the row. The compact column leaves it free to fill the line.
        saveButton->setFixedWidth(170);
        row->addWidget(saveButton);
        return header;
    }
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(14, 12, 14, 12);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(texts, 1);
    column->addLayout(top);
    auto* metrics = new QHBoxLayout;
    metrics->addWidget(eventsMetric, 1);
    metrics->addWidget(rolesMetric, 1);
    column->addLayout(metrics);
    column->addWidget(saveButton);
    return header;
}

// The segments hold no state of their own beyond a build: which one is checked is read from the
// controller here, and a click goes back there.
QWidget* BusinessOrdersNotificationPermissionsContent::buildTypeSwitcher()
{
    const AppColors& colors = AppColors::instance();
    auto* switcher = new QFrame(m_body);
    switcher->setObjectName(QStringLiteral("typeSwitcher"));
    switcher->setStyleSheet(
        QStringLiteral("QFrame#typeSwitcher { background: %1; border-radius: 12px; }").arg(rulesHex(colors.shade100)));
    auto* row = new QHBoxLayout(switcher);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    const QString selected = m_controller->selectedOrderType.value();
    const std::pair<QString, QString> segments[] = {{QStringLiteral("Online Orders"), OrderChannel::online},
                                                    {QStringLiteral("POS Orders"), OrderChannel::offline}};
    for (const auto& [label, type] : segments) {
        auto* segment = new QPushButton(label, switcher);
        segment->setObjectName(type == OrderChannel::online ? QStringLiteral("onlineSegment") : QStringLiteral("posSegment"));
        segment->setCheckable(true);
        segment->setChecked(type == selected);
        segment->setCursor(Qt::PointingHandCursor);
        segment->setStyleSheet(
            QStringLiteral("QPushButton { padding: 8px; border: none; border-radius: 9px; background: transparent; "
                           "color: %1; font-weight: 600; }"
                           "QPushButton:checked { background: %2; color: #FFFFFF; }")
                .arg(rulesHex(colors.black), rulesHex(AppColors::colorButton())));
        // The init-capture gives each button its own copy of the type, since the loop's reference
        // ends with the pass. The controller is captured as a shared pointer, so it lives at least
        // as long as the connection.
        connect(segment, &QPushButton::clicked, this, [c = m_controller, t = type] { c->changeNotificationType(t); });
        row->addWidget(segment, 1);
    }
    return switcher;
}

// Shared by both forms. Chips show a role's label but store its code, and the code is what the
// selection and the rules compare.
QWidget* BusinessOrdersNotificationPermissionsContent::buildRoleChips(const QString& type, const QString& status, QWidget* parent)
{
    auto* chips = new QWidget(parent);
    chips->setObjectName(QStringLiteral("roleChips"));
    auto* flow = new kitcards::FlowLayout(8, 8, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const auto& role : notification_rules::editableRoles()) {
        auto* chip = rulesRoleChip(role.label, m_controller->isRoleSelected(type, status, role.code), chips);
        chip->setObjectName(QStringLiteral("roleChip_") + role.code);
        // The lambda copies type, status and code because the arguments end long before a click.
        // toggleRole raises revision, so the rebuild that follows also refreshes the counts in the
        // header and the event list.
        connect(chip, &QPushButton::clicked, this,
                [c = m_controller, type, status, code = role.code] { c->toggleRole(type, status, code); });
        flow->addWidget(chip);
    }
    return chips;
}

// Puts the switcher and the event list in a left card and the roles of the picked event in a right
// one. It needs a non-empty list and an m_selectedIndex already clamped to it, as rebuild
// provides.
QWidget* BusinessOrdersNotificationPermissionsContent::buildWide(const std::vector<Event>& events)
{
    const AppColors& colors = AppColors::instance();
    const QString type = m_controller->selectedOrderType.value();
    auto* split = new QWidget(m_body);
    auto* row = new QHBoxLayout(split);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);

    auto* left = rulesCard(split, QStringLiteral("eventsCard"));
    const int windowWidth = window() ? window()->width() : width();
    // The left card takes 34 percent of the window up to a limit: 1000 pixels give 340, while 1400
    // would give 476 and is held at 420. The right card gets the rest.
    left->setFixedWidth(std::min(int(0.34 * windowWidth), 420));
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(12, 14, 12, 12);
    auto* channelTitle = new QHBoxLayout;
    channelTitle->setSpacing(8);
    channelTitle->addWidget(rulesIcon(MaterialIcon::tune, 18, AppColors::colorButton(), left, QStringLiteral("channelIcon")));
    channelTitle->addWidget(rulesLabel(QStringLiteral("Notification Channel"), 15, QFont::DemiBold, colors.black, left, 1), 1);
    leftColumn->addLayout(channelTitle);
    leftColumn->addWidget(
        rulesLabel(QStringLiteral("Switch between online and counter orders"), 12, QFont::Normal, colors.shade600, left, 1));
    leftColumn->addWidget(buildTypeSwitcher());
    std::vector<RulesEventTile> tiles;
    // Counts and the selected mark are fixed into the tiles here; the list does not ask the
    // controller again while it is shown.
    for (size_t i = 0; i < events.size(); ++i)
        tiles.push_back({events[i], m_controller->rolesOfEvent(type, events[i].status), int(i) == m_selectedIndex});
    auto* list = new QListView(left);
    list->setObjectName(QStringLiteral("eventList"));
    list->setFrameShape(QFrame::NoFrame);
    auto* model = new fw::ListModel<RulesEventTile>([](const RulesEventTile& t) { return QVariant(t.event.title); }, list);
    model->assign(std::move(tiles));
    auto* delegate = new RulesEventTileDelegate;
    // A view does not take ownership of its delegate, so without a parent it would leak at each
    // rebuild. The model is tied to the list in the same way through its constructor.
    delegate->setParent(list);
    fw::setUpRowView(list, model, delegate);
    list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // The picked event is a matter of this view alone, so the controller is not told and no
    // revision follows; the rebuild has to be asked for here.
    connect(list, &QListView::clicked, this, [this](const QModelIndex& index) {
        m_selectedIndex = index.row();
        scheduleRebuild();
    });
    leftColumn->addWidget(list, 1);
    row->addWidget(left);

    // A reference is enough: the caller's vector outlives this call, and the labels and chip
    // handlers keep copies of what they need.
    const Event& event = events[size_t(m_selectedIndex)];
    auto* right = rulesCard(split, QStringLiteral("roleEditorCard"));
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(20, 18, 20, 18);
    rightColumn->setSpacing(8);
    auto* title = rulesLabel(event.title, 20, QFont::Bold, colors.black, right, 2);
    title->setObjectName(QStringLiteral("roleEditorTitle"));
    rightColumn->addWidget(title);
    rightColumn->addWidget(rulesLabel(event.description, 13, QFont::Normal, colors.shade600, right));
    rightColumn->addSpacing(8);
    rightColumn->addWidget(rulesLabel(QStringLiteral("👥  Notify these roles"), 15, QFont::DemiBold, colors.black, right, 1));
    rightColumn->addWidget(rulesLabel(QStringLiteral("Tap a role to include or exclude it for this event."), 12, QFont::Normal,
                                      colors.shade600, right, 2));
    rightColumn->addWidget(buildRoleChips(type, event.status, right));
    rightColumn->addStretch(1);
    row->addWidget(right, 1);
    return split;
}

// One scrolling column of event cards that open in place. Several cards can be open at once,
// unlike the single picked event of the wide form.
QWidget* BusinessOrdersNotificationPermissionsContent::buildNarrow(const std::vector<Event>& events, bool bottomSave)
{
    const AppColors& colors = AppColors::instance();
    const QString type = m_controller->selectedOrderType.value();
    QVBoxLayout* column = nullptr;
    // The call fills in column with the layout of the scrolled widget, so it must come before
    // anything is added. Cards are parented to that inner widget, not to the scroll area.
    QScrollArea* scroll = kit::scrolledColumn(m_body, {}, 10, column);
    QWidget* inner = scroll->widget();
    column->addWidget(buildTypeSwitcher());
    for (const Event& event : events) {
        // Open cards are remembered by status and not by position, so they stay open when a
        // rebuild brings the events in another order.
        const bool open = std::find(m_expanded.begin(), m_expanded.end(), event.status) != m_expanded.end();
        auto* eventCard = rulesCard(inner, QStringLiteral("eventCard_") + event.status);
        // The highlight replaces a piece of the style text that rulesCard wrote. That piece must
        // match exactly, width and colour included: if the border in rulesCard changes and this
        // does not, the replacement finds nothing and open cards look like closed ones.
        if (open)
            eventCard->setStyleSheet(
                eventCard->styleSheet().replace(QStringLiteral("1px solid ") + rulesHex(colors.borderSoft),
                                                QStringLiteral("2px solid ") + rulesHex(AppColors::colorButton())));
        auto* cardColumn = new QVBoxLayout(eventCard);
        cardColumn->setContentsMargins(14, 12, 14, 12);
        auto* headerButton = new QPushButton(eventCard);
        headerButton->setObjectName(QStringLiteral("eventCardHeader_") + event.status);
        headerButton->setFlat(true);
        headerButton->setCursor(Qt::PointingHandCursor);
        headerButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
        auto* headerRow = new QHBoxLayout(headerButton);
        headerRow->setContentsMargins(0, 0, 0, 0);
        auto* headerTexts = new QVBoxLayout;
        headerTexts->addWidget(rulesLabel(event.title, 15, QFont::DemiBold, colors.black, headerButton, 2));
        headerTexts->addWidget(rulesLabel(event.description, 12, QFont::Normal, colors.shade600, headerButton, 2));
        headerRow->addLayout(headerTexts, 1);
        headerRow->addWidget(
            rulesLabel(open ? QStringLiteral("▲") : QStringLiteral("▼"), 14, QFont::Normal, colors.shade600, headerButton, 1));
        // A push button sizes itself by its text and icon and ignores a layout placed in it. This
        // one has no text, so without the minimum its labels would be squeezed. The labels must be
        // in the row before its hint is read.
        headerButton->setMinimumHeight(headerRow->sizeHint().height());
        // The key is copied, since the events end with the rebuild. The first click adds it and
        // the next one removes it; the card itself changes through the rebuild.
        connect(headerButton, &QPushButton::clicked, this, [this, key = event.status] {
            auto found = std::find(m_expanded.begin(), m_expanded.end(), key);
            if (found == m_expanded.end())
                m_expanded.push_back(key);
            else
                m_expanded.erase(found);
            scheduleRebuild();
        });
        cardColumn->addWidget(headerButton);
        // Closed cards have no chips at all, so opening one depends on the rebuild to create them.
        if (open)
            cardColumn->addWidget(buildRoleChips(type, event.status, eventCard));
        column->addWidget(eventCard);
    }
    if (bottomSave) {
        auto* saveButton = new CustomButtonNew(
            QStringLiteral("Save Changes"), [this] { save(); }, {}, inner);
        saveButton->setObjectName(QStringLiteral("rulesBottomSave"));
        column->addWidget(saveButton);
    }
    // Takes up the spare height, so that a few cards stay at the top and are not stretched apart.
    column->addStretch(1);
    // A scroll area turns on background filling for the widget it is given, so both are switched
    // off after that to let the page colour show through.
    scroll->viewport()->setAutoFillBackground(false);
    inner->setAutoFillBackground(false);
    return scroll;
}

QWidget* BusinessOrdersNotificationPermissionsContent::buildLoading()
{
    const AppColors& colors = AppColors::instance();
    auto* placeholder = new QWidget(m_body);
    placeholder->setObjectName(QStringLiteral("rulesLoading"));
    auto* column = new QVBoxLayout(placeholder);
    column->setSpacing(12);
    // Six blocks make 96 + 5 * 64 + 5 * 12 = 476 pixels, four make 96 + 3 * 64 + 3 * 12 = 324,
    // each without the layout's margins.
    const int blocks = m_wide ? 6 : 4;
    for (int i = 0; i < blocks; ++i) {
        auto* block = new QFrame(placeholder);
        block->setFixedHeight(i == 0 ? 96 : 64);
        block->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(rulesHex(colors.shimmerBase)));
        column->addWidget(block);
    }
    column->addStretch(1);
    return placeholder;
}

// Built when the chosen order type has no events, so nothing here reads the selection or the
// picked index. The texts may wrap freely, because the card has no fixed height.
QWidget* BusinessOrdersNotificationPermissionsContent::buildEmpty()
{
    const AppColors& colors = AppColors::instance();
    auto* empty = rulesCard(m_body, QStringLiteral("rulesEmpty"));
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(8);
    auto* icon = rulesLabel(QStringLiteral("🔕"), 32, QFont::Normal, colors.shade600, empty, 1);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = rulesLabel(QStringLiteral("No notification events configured"), 17, QFont::DemiBold, colors.black, empty);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* body = rulesLabel(QStringLiteral("This channel does not have any order updates available yet."), 13, QFont::Normal,
                            colors.shade600, empty);
    body->setAlignment(Qt::AlignCenter);
    column->addWidget(body);
    return empty;
}
