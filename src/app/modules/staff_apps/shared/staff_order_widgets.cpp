/*
 * Builds the cards, tiles, rows and figures that the kitchen's and the riders' screens are put
 * together from. Each builder takes finished values and callbacks, makes a widget under the given
 * parent and either returns it or adds it to the caller's layout. The widgets are snapshots: they
 * do not follow later changes of the order, so a screen builds them again to show new data. Larger
 * blocks are made from smaller ones here, such as the pipeline card from a section card and figure
 * pills. Object names are derived from the caller's name or prefix in many of them, so that parts
 * of a widget can be looked up.
 */
#include "app/modules/staff_apps/shared/staff_order_widgets.h"
#include "app/custom_widgets/text/cut_lines.h"

#include "app/core/constants/app_enums.h"
#include "app/core/session/session.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/modules/staff_apps/shared/staff_order_rules.h"
#include "app/models/user.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"

#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace staff_widgets {

using namespace kit::listing_card;

namespace {

QColor tintOf(const QColor& colour, qreal opacity)
{
    return colourAtOpacity(colour, opacity);
}

// Changes one colour role in a copy of the label's palette, so the other roles keep what the label
// already had.
void colourLabel(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

QString orderNumber(const Order& order)
{
    return AppUtils::formatOrderNumberDisplay(order.serialNo, order.id);
}

QString orderDate(const Order& order)
{
    // An order without a creation time gives an empty text, so the card shows a blank line where
    // the date would be.
    if (!order.createdDate.isValid())
        return QString();
    return BusinessDateTime::formatDateTime(order.createdDate, QStringLiteral("MMM dd, yyyy • hh:mm a"));
}

// Makes a card with a heading and an empty body, and hands the body layout back through `into`,
// which must not be null. The caller fills that layout after the call. Since the layout belongs to
// the card, widgets added to it become the card's children, even if they were made under another
// parent.
QFrame* sectionCard(const QString& name, const QString& title, const QString& subtitle, std::function<void()> onViewAll,
                    QVBoxLayout** into, QWidget* parent)
{
    QFrame* card = plain(parent);
    card->setObjectName(name);
    auto* v = new QVBoxLayout(card);
    v->setSpacing(theme::space::l);
    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(theme::space::xxs);
    titles->addWidget(text(title, theme::TextRole::SheetTitle, card));
    if (!subtitle.isEmpty())
        titles->addWidget(muted(subtitle, theme::TextRole::Caption, card));
    head->addLayout(titles, 1);
    // An empty callback means no button at all, so the click handler below can call it without a
    // test.
    if (onViewAll) {
        auto* all = new QPushButton(QStringLiteral("View all"), card);
        all->setObjectName(name + QStringLiteral("ViewAll"));
        all->setFlat(true);
        all->setCursor(Qt::PointingHandCursor);
        // The card is the context of the connection, so the handler goes away together with the
        // card.
        QObject::connect(all, &QPushButton::clicked, card, [onViewAll] { onViewAll(); });
        head->addWidget(all, 0, Qt::AlignTop);
    }
    v->addLayout(head);
    // The rows get a layout of their own below the heading, so a caller can add to it without
    // touching the heading.
    auto* body = new QVBoxLayout;
    body->setSpacing(theme::space::l);
    v->addLayout(body);
    *into = body;
    return card;
}

// Lays out a button as a tile: picture, number with a second line, then badge, amount and arrow.
// `onTap` must hold a function, as it is called without a test. The amount label can be found
// under the tile's name followed by "Amount".
QWidget* orderTile(const Order& order, const QString& objectName, const QString& secondLine, const QString& badge,
                   const QColor& badgeColour, std::function<void()> onTap, QWidget* parent)
{
    QPushButton* tile = tappable(objectName, parent);
    auto* h = new QHBoxLayout(tile);
    h->setSpacing(theme::space::l);
    h->addWidget(well(QStringLiteral("🛍"), tile));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(theme::space::xxs);
    texts->addWidget(text(QStringLiteral("Order ") + orderNumber(order), theme::TextRole::BodyStrong, tile));
    QLabel* second = muted(secondLine, theme::TextRole::Label, tile);
    second->setWordWrap(true);
    texts->addWidget(second);
    h->addLayout(texts, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(theme::space::xxs);
    // Without a badge text the pill is left out, and the amount moves to the top of the right
    // column.
    if (!badge.isEmpty())
        right->addWidget(pill(badge, tintOf(badgeColour, 0.12), badgeColour, tile), 0, Qt::AlignRight);
    QLabel* amount = text(AppUtils::getAmountWithCurrency(AppUtils::formatIndianNumber(order.cart.cartGrandTotalAmount)),
                          theme::TextRole::Figure, tile);
    amount->setObjectName(objectName + QStringLiteral("Amount"));
    right->addWidget(amount, 0, Qt::AlignRight);
    h->addLayout(right);
    h->addWidget(text(QStringLiteral("›"), theme::TextRole::Chevron, tile));
    passClicks(tile);
    pressWithEnter(tile);
    QObject::connect(tile, &QPushButton::clicked, tile, [onTap] { onTap(); });
    return tile;
}

// Stacks the number and date, customer, contact, amount and an optional last row on one button.
// `withPhone` has an effect only together with `withContact`, because the phone is part of the
// contact block. `lastRow` is given the card to use as parent and must return a widget. `onTap`
// must hold a function.
QWidget* orderCard(const Order& order, const QString& objectName, const QString& badge, const QColor& badgeColour,
                   bool withContact, bool withPhone, std::function<void()> onTap, QWidget* parent,
                   const std::function<QWidget*(QWidget* card)>& lastRow, const OrderCardLook& look)
{
    // A border is passed on only when the look has one; otherwise tappable() uses its own default.
    QPushButton* box = look.border ? tappable(objectName, parent, look.border) : tappable(objectName, parent);
    auto* v = new QVBoxLayout(box);
    v->setSpacing(theme::space::s);
    auto* top = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->addWidget(text(orderNumber(order), theme::TextRole::BodyStrong, box));
    titles->addWidget(muted(orderDate(order), theme::TextRole::Label, box));
    top->addLayout(titles, 1);
    top->addWidget(pill(badge, tintOf(badgeColour, 0.12), badgeColour, box), 0, Qt::AlignTop);
    v->addLayout(top);
    // Trimmed first, so a name made of spaces also shows as "Customer".
    const QString name = order.receiverInfo.name.trimmed();
    QLabel* who = muted(QStringLiteral("👤 ") + (name.isEmpty() ? QStringLiteral("Customer") : name), theme::TextRole::Body, box);
    who->setObjectName(objectName + QStringLiteral("Customer"));
    if (look.cutTexts) {
        who->setWordWrap(true);
        // The label's full text is handed over to be shown within one line; the address further
        // down gets two.
        kit::showCutToLines(who, who->text(), 1);
    }
    v->addWidget(who);
    if (withContact) {
        if (withPhone) {
            const QString phone = order.receiverInfo.phoneNo.trimmed();
            v->addWidget(
                muted(QStringLiteral("📞 ") + (phone.isEmpty() ? QStringLiteral("N/A") : phone), theme::TextRole::Body, box));
        }
        // The cut look takes the bare address, the other look the address's full display line. The
        // replacement text below is used when whichever was taken is empty.
        const QString address =
            look.cutTexts ? order.shippingAddress.address.trimmed() : order.shippingAddress.displayLine();
        QLabel* where = muted(QStringLiteral("📍 ") + (address.isEmpty() ? QStringLiteral("Address not available") : address),
                              theme::TextRole::Body, box);
        where->setObjectName(objectName + QStringLiteral("Address"));
        where->setWordWrap(true);
        if (look.cutTexts)
            kit::showCutToLines(where, where->text(), 2);
        v->addWidget(where);
    }
    auto* foot = new QHBoxLayout;
    QLabel* amount = text(QStringLiteral("Amount: ") + AppUtils::formatIndianNumber(order.cart.cartGrandTotalAmount),
                          theme::TextRole::Figure, box);
    amount->setObjectName(objectName + QStringLiteral("Amount"));
    foot->addWidget(amount, 1);
    v->addLayout(foot);
    // `foot` is pointed at a new row here, so that the arrow added below ends up beside the last
    // row. Without a last row it stays on the amount's row. The first row is already owned by `v`,
    // so letting go of the pointer loses nothing.
    if (lastRow) {
        foot = new QHBoxLayout;
        foot->addWidget(lastRow(box), 1);
        v->addLayout(foot);
    }
    foot->addWidget(text(QStringLiteral("›"), theme::TextRole::Chevron, box));
    // Measured after the last row is in the layout; any row added later would be missing from the
    // height. The card is never lower than the theme's card height and grows when its rows need
    // more.
    box->setMinimumHeight(std::max(theme::height::card, v->sizeHint().height()));
    passClicks(box);
    pressWithEnter(box);
    QObject::connect(box, &QPushButton::clicked, box, [onTap] { onTap(); });
    return box;
}

// Shows a figure above its caption, both centred. The figure's label is named after the pill with
// "Figure" added, so it can be found apart from the caption.
QWidget* figurePill(const QString& objectName, const QString& label, const QString& figure, const QColor& colour, QWidget* parent)
{
    QFrame* box = plain(parent);
    box->setObjectName(objectName);
    auto* v = new QVBoxLayout(box);
    v->setSpacing(theme::space::xxs);
    QLabel* value = text(figure, theme::TextRole::PageTitle, box);
    value->setObjectName(objectName + QStringLiteral("Figure"));
    value->setAlignment(Qt::AlignCenter);
    // A long figure never widens the page past the phone's width; the whole of it is the tip.
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Together with the ignored width policy this lets the layout make the label narrower than its
    // text, which is why the tip carries the whole figure.
    value->setMinimumWidth(0);
    value->setToolTip(figure);
    colourLabel(value, colour);
    v->addWidget(value);
    QLabel* caption = muted(label, theme::TextRole::Caption, box, 600);
    caption->setAlignment(Qt::AlignCenter);
    v->addWidget(caption);
    return box;
}

// `value` is the text to show and `fraction` sets the length of the bar. Neither is worked out
// from the other, so the caller must keep them in step.
QWidget* proportionBar(const QString& objectName, const QString& label, const QString& value, double fraction,
                       const QColor& colour, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(objectName);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(theme::space::xs);
    auto* row = new QHBoxLayout;
    row->addWidget(text(label, theme::TextRole::Body, holder), 1);
    row->addWidget(text(value, theme::TextRole::Figure, holder));
    v->addLayout(row);
    auto* bar = new QProgressBar(holder);
    bar->setObjectName(objectName + QStringLiteral("Bar"));
    bar->setRange(0, 1000);
    // The bar counts in thousandths, and the added 0.5 makes the cast round to the nearest step:
    // 0.6666 becomes 667.1 and then 667. A fraction outside 0 to 1 is held at the nearer end, so
    // 1.2 fills the bar at 1000.
    bar->setValue(int(std::clamp(fraction, 0.0, 1.0) * 1000 + 0.5));
    bar->setTextVisible(false);
    bar->setMaximumHeight(theme::space::s);
    QPalette p = bar->palette();
    // The part's colour and the soft ground are set on a copy of the bar's palette, so its other
    // colours stay as they were.
    p.setColor(QPalette::Highlight, colour);
    p.setColor(QPalette::Base, AppColors::instance().borderSoft);
    bar->setPalette(p);
    v->addWidget(bar);
    return holder;
}

// Adds a card that shows each positive part as a share of the sum. Parts of 30, 10 and 0 make a
// whole of 40 and give bars of 0.75 and 0.25, with no bar for the third.
void addShareCard(QVBoxLayout* into, const QString& name, const QString& title, const QString& subtitle,
                  const std::vector<SharePart>& parts, QWidget* parent)
{
    int64_t whole = 0;
    for (const SharePart& part : parts)
        whole += part.amount;
    // Leaves before the card is made, so no empty card appears and the division below cannot be by
    // zero.
    if (whole < 1)
        return;
    QVBoxLayout* body = nullptr;
    into->addWidget(sectionCard(name, title, subtitle, {}, &body, parent));
    // Both amounts are turned into doubles before dividing, as whole-number division would make
    // any share below the whole 0. Adding the bar to `body` moves it from `parent` into the card.
    for (const SharePart& part : parts)
        if (part.amount > 0)
            body->addWidget(proportionBar(part.name, part.label, part.shown, double(part.amount) / double(whole), part.colour,
                                          parent));
}

// Label and value share the width equally, and a long value wraps at the right edge. Emphasis,
// used for the total, changes the text role of both sides and takes the label out of the muted
// style.
QWidget* infoRow(const QString& label, const QString& value, QWidget* parent, bool emphasised)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    const theme::TextRole role = emphasised ? theme::TextRole::BodyStrong : theme::TextRole::Body;
    h->addWidget(emphasised ? text(label, role, row) : muted(label, role, row, 600), 1);
    QLabel* shown = text(value, role, row);
    // The name comes from the label with its spaces removed: "Total Amount" gives
    // "infoValue_TotalAmount". Rewording a label therefore renames its value. The copy is needed
    // because remove() changes the string it works on.
    shown->setObjectName(QStringLiteral("infoValue_") + QString(label).remove(u' '));
    shown->setWordWrap(true);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    h->addWidget(shown, 1);
    return row;
}

// The stacked form suits long values: the value has the whole width below its label and wraps
// there. Unlike infoRow, it gives the value no object name.
QWidget* infoRowKeyOnTop(const QString& label, const QString& value, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* v = new QVBoxLayout(row);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(theme::space::xxs);
    v->addWidget(muted(label, theme::TextRole::Label, row, 600));
    QLabel* shown = text(value, theme::TextRole::BodyStrong, row);
    shown->setWordWrap(true);
    v->addWidget(shown);
    return row;
}

QWidget* infoRowWithAction(const QString& label, const QString& value, const QString& actionGlyph, const QString& objectName,
                           std::function<void()> onAction, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(infoRowKeyOnTop(label, value, row), 1);
    auto* action = new QPushButton(actionGlyph, row);
    action->setObjectName(objectName);
    // The button's visible text is just a glyph, so the row's label serves as its accessible name.
    action->setAccessibleName(label);
    action->setCursor(Qt::PointingHandCursor);
    // The handler is tied to the row and calls `onAction` without a test, so the caller must pass
    // a real function.
    QObject::connect(action, &QPushButton::clicked, row, [onAction] { onAction(); });
    h->addWidget(action);
    return row;
}

// Makes a tappable tile with a glyph, a title and a fixed map hint, all centred. It does not open
// a map itself: `onTap` does the work and must hold a function.
QWidget* placeTile(const QString& objectName, const QString& glyph, const QColor& colour, const QString& title,
                   std::function<void()> onTap, QWidget* parent)
{
    QPushButton* tile = tappable(objectName, parent);
    auto* v = new QVBoxLayout(tile);
    v->setSpacing(theme::space::xxs);
    QLabel* icon = pill(glyph, tintOf(colour, 0.15), colour, tile);
    v->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* name = text(title, theme::TextRole::BodyStrong, tile);
    name->setAlignment(Qt::AlignCenter);
    v->addWidget(name);
    QLabel* hint = muted(QStringLiteral("View on Map"), theme::TextRole::Label, tile);
    hint->setAlignment(Qt::AlignCenter);
    v->addWidget(hint);
    passClicks(tile);
    pressWithEnter(tile);
    QObject::connect(tile, &QPushButton::clicked, tile, [onTap] { onTap(); });
    return tile;
}

// The label, colour and icon come from the caller, so the card does no status lookup. Its object
// names are fixed and not built from a prefix, so two of these cards on one screen would share
// them.
QWidget* statusCard(const QString& label, const QColor& colour, MaterialIcon icon, QWidget* parent)
{
    QFrame* card = tinted(colour, parent);
    card->setObjectName(QStringLiteral("orderStatusCard"));
    auto* h = new QHBoxLayout(card);
    h->addWidget(iconWell(icon, colour, card));
    auto* v = new QVBoxLayout;
    v->addWidget(muted(QStringLiteral("Order Status"), theme::TextRole::Label, card, 600));
    QLabel* state = inked(label, theme::TextRole::BodyStrong, colour, card);
    state->setObjectName(QStringLiteral("orderStatusText"));
    v->addWidget(state);
    h->addLayout(v, 1);
    return card;
}

QWidget* orderItems(const Order& order, QWidget* parent)
{
    auto* list = new QWidget(parent);
    list->setObjectName(QStringLiteral("orderItemsList"));
    auto* v = new QVBoxLayout(list);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    int n = 0;
    // The order detail's own line tiles, so the cook and the rider read every chosen option and
    // note as the ticket and the till show them, not the name alone.
    const auto add = [&](QWidget* tile) {
        tile->setObjectName(QStringLiteral("orderItem_%1").arg(n++));
        v->addWidget(tile);
    };
    for (const Product& p : order.cart.productsList)
        add(orderDetailProductLine(p, list));
    for (const Deal& d : order.cart.dealsList)
        add(orderDetailDealLine(d, list));
    // The counter is still 0 only when the cart had neither products nor deals, so the list is
    // never blank.
    if (n == 0)
        v->addWidget(muted(QStringLiteral("No items"), theme::TextRole::Label, list));
    return list;
}

// Adds the rows straight to the caller's layout, in reading order from the payment method to the
// total. The amounts are the cart's stored ones; nothing is added up here, so the total does not
// depend on which rows are shown.
void addPaymentRows(const Order& order, QVBoxLayout* into, QWidget* parent)
{
    const Cart& cart = order.cart;
    const auto amount = [](int64_t v) { return AppUtils::formatIndianNumber(v); };
    into->addWidget(infoRow(QStringLiteral("Payment Method"), order.getPaymentMethodDesc(), parent));
    into->addWidget(infoRow(QStringLiteral("Subtotal"), amount(cart.productsTotalAmount), parent));
    // The discount is stored as a positive amount, and the minus sign is only part of the text. A
    // discount or tax of zero gets no row.
    if (cart.discount > 0)
        into->addWidget(infoRow(QStringLiteral("Discount"), QStringLiteral("-") + amount(cart.discount), parent));
    if (cart.taxCalculatedAmount > 0)
        into->addWidget(infoRow(QStringLiteral("Tax"), amount(cart.taxCalculatedAmount), parent));
    // Decided by the delivery type and not by the amount, so a home delivery with a charge of 0
    // still shows its row.
    if (order.deliveryType.trimmed() == QLatin1String("HOME_DELIVERY"))
        into->addWidget(infoRow(QStringLiteral("Delivery Charges"), amount(cart.deliveryCharges), parent));
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    into->addWidget(rule);
    into->addWidget(infoRow(QStringLiteral("Total Amount"), amount(cart.cartGrandTotalAmount), parent, true));
}

// Builds the greeting block at the top of a home screen. The prefix goes in front of each object
// name, which keeps the kitchen's and the rider's apart.
QWidget* homeHero(const QString& prefix, const QString& fallbackName, const QString& workspace, std::function<void()> onRefresh,
                  QWidget* parent)
{
    QFrame* hero = plain(parent);
    hero->setObjectName(prefix + QStringLiteral("Hero"));
    auto* h = new QHBoxLayout(hero);
    // The name is read from the session when the block is built. A blank one gives way to the
    // fallback, whose first letter then also fills the picture: "cook" would show "C".
    QString name = Session::getLoggedInUser().name.trimmed();
    if (name.isEmpty())
        name = fallbackName;
    h->addWidget(well(name.left(1).toUpper(), hero));
    auto* v = new QVBoxLayout;
    // The greeting is worked out once, here, so it changes with the hour only when the block is
    // built again.
    QLabel* greeting = muted(staff_orders::greetingNow() + QStringLiteral(","), theme::TextRole::Label, hero);
    greeting->setObjectName(prefix + QStringLiteral("HeroGreeting"));
    v->addWidget(greeting);
    QLabel* who = text(name, theme::TextRole::PageTitle, hero);
    who->setObjectName(prefix + QStringLiteral("HeroName"));
    v->addWidget(who);
    v->addWidget(muted(workspace, theme::TextRole::Label, hero));
    h->addLayout(v, 1);
    // The refresh glyph in the brand colour on a round tap area of the kit, as the top bars have it.
    auto* refresh = new AppBarIconButton(
        static_cast<MaterialIcon>(0xe5d5), customSizeScaler(22), customSizeScaler(8), [] { return AppColors::primary(); }, hero);
    refresh->setObjectName(prefix + QStringLiteral("Refresh"));
    refresh->setAccessibleName(QStringLiteral("Refresh"));
    refresh->setToolTip(QStringLiteral("Refresh"));
    QObject::connect(refresh, &QAbstractButton::clicked, hero, [onRefresh] {
        // The callback may be empty; the button is still shown, and a click then does nothing.
        if (onRefresh)
            onRefresh();
    });
    h->addWidget(refresh, 0, Qt::AlignTop);
    return hero;
}

// Makes the whole card one button whose glyph and title follow `checkedIn`. The card does not
// change the attendance itself; a tap is handed to the caller, who builds the card anew with the
// new state.
QWidget* shiftCard(const QString& prefix, bool checkedIn, const QString& checkInTime, std::function<void()> onTap,
                   QWidget* parent)
{
    QPushButton* shift = tappable(prefix + QStringLiteral("ShiftCard"), parent);
    auto* h = new QHBoxLayout(shift);
    h->addWidget(well(checkedIn ? QStringLiteral("✔") : QStringLiteral("⏻"), shift));
    auto* v = new QVBoxLayout;
    v->addWidget(
        text(checkedIn ? QStringLiteral("On shift") : QStringLiteral("Start your shift"), theme::TextRole::BodyStrong, shift));
    v->addWidget(muted(checkedIn && !checkInTime.isEmpty()
                           ? QStringLiteral("Checked in at ") + checkInTime + QStringLiteral(" · Tap to check out")
                           : QStringLiteral("Tap to check in and record attendance"),
                       theme::TextRole::Label, shift));
    h->addLayout(v, 1);
    h->addWidget(text(QStringLiteral("›"), theme::TextRole::Chevron, shift));
    passClicks(shift);
    pressWithEnter(shift);
    QObject::connect(shift, &QPushButton::clicked, shift, [onTap] {
        // An empty callback is allowed here, unlike on the order tiles, and leaves the tap without
        // effect.
        if (onTap)
            onTap();
    });
    return shift;
}

// The box, the figure and the chip each get a name from the caller, so a screen can find any of
// them. The chip is made even when its text is empty.
QWidget* heroFigure(const QString& name, const QString& caption, const QString& figure, const QString& figureName,
                    const QString& chip, const QString& chipName, QWidget* parent)
{
    QFrame* box = plain(parent);
    box->setObjectName(name);
    auto* v = new QVBoxLayout(box);
    v->addWidget(muted(caption, theme::TextRole::Label, box, 600));
    QLabel* shown = text(figure, theme::TextRole::PageTitle, box);
    shown->setObjectName(figureName);
    v->addWidget(shown);
    QLabel* under = pill(chip, colourAtOpacity(AppColors::primary(), 0.12), AppColors::primary(), box);
    under->setObjectName(chipName);
    // Aligned to the left so that the pill keeps its own width and is not stretched across the
    // box.
    v->addWidget(under, 0, Qt::AlignLeft);
    return box;
}

// The figures arrive as finished texts, so the caller does the counting and formatting. With the
// prefix "x" the first pill is named "xKpiWeek" and its number "xKpiWeekFigure".
QWidget* kpiRow(const QString& prefix, const QString& week, const QString& month, const QString& allTime, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(theme::space::m);
    const QColor accent = AppColors::primary();
    h->addWidget(figurePill(prefix + QStringLiteral("KpiWeek"), QStringLiteral("This week"), week, accent, row));
    h->addWidget(figurePill(prefix + QStringLiteral("KpiMonth"), QStringLiteral("This month"), month, accent, row));
    h->addWidget(figurePill(prefix + QStringLiteral("KpiAll"), QStringLiteral("All time"), allTime, accent, row));
    return row;
}

// Adds a section card with one pill for each entry, in the order given. The label becomes part of
// the pill's object name, so two entries with the same label would share a name.
void pipelineCard(const QString& prefix, const QString& subtitle, const std::vector<PipelinePill>& pills, QVBoxLayout* into,
                  QWidget* parent)
{
    QVBoxLayout* body = nullptr;
    into->addWidget(
        sectionCard(prefix + QStringLiteral("Pipeline"), QStringLiteral("Today's pipeline"), subtitle, {}, &body, parent));
    auto* row = new QHBoxLayout;
    row->setSpacing(theme::space::m);
    for (const PipelinePill& p : pills)
        row->addWidget(
            figurePill(prefix + QStringLiteral("Pipeline") + p.label, p.label, QString::number(p.count), p.colour, parent));
    // The pills were made under `parent`; adding their row to the card's body makes them children
    // of the card.
    body->addLayout(row);
}

// Takes the dot colour from the app's shared status table, so a status has the same colour here as
// wherever that table is used.
QColor statusColour(const QString& status)
{
    return AppEnums::getStatusConfigByCurrentState(status).stateDotColor;
}

// An empty card of fixed height that holds a place in the layout. Its name is the same for every
// block, so a search by name finds them all.
QWidget* skeletonBlock(int height, QWidget* parent)
{
    QFrame* block = plain(parent);
    block->setObjectName(QStringLiteral("skeletonBlock"));
    block->setFixedHeight(height);
    return block;
}

// The divider takes all the width it is offered and keeps one height. The flag is stored because
// it decides both where the line lies and how the last dash ends when painting.
DottedDivider::DottedDivider(bool cutAtWidth, QWidget* parent) : QWidget(parent), m_cutAtWidth(cutAtWidth)
{
    setObjectName(QStringLiteral("dottedDivider"));
    setFixedHeight(17);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DottedDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(AppColors::instance().borderStrong, 1));
    // At the fixed height of 17 the cut form lies at 8.5, the exact middle, and the other at 8.0.
    // The two forms differ by half a unit.
    const double y = m_cutAtWidth ? height() / 2.0 : 8.0;
    // The dashes are worked out again on each paint, so they follow the current width. At a width
    // of 26 they start at 0, 8, 16 and 24, and the last ends at 26 when cut and at 28 otherwise.
    for (const staff_orders::Dash& d : staff_orders::dottedDashes(width(), 4, 4, m_cutAtWidth))
        painter.drawLine(QPointF(d.from, y), QPointF(d.to, y));
}

} // namespace staff_widgets
