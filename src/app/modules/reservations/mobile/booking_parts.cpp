/*
 * Builds the Qt widgets and layouts that reservation screens are put together from, and keeps no
 * state between calls. The two frame builders wrap a view in a page and hand back the empty body
 * and footer for the caller to fill. The booking cards open a card through infoCard, take its
 * column through the `body` out-parameter and append infoRow rows to it. Widgets belong to the
 * parent passed in, while a returned row layout has no owner until the caller adds it to another
 * layout. Object names are the caller's prefix or name plus a fixed suffix, so changing a suffix
 * changes what a findChild lookup must ask for.
 */
#include "app/modules/reservations/mobile/booking_parts.h"

#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/order_status/reservation_status_pill.h"
#include "app/custom_widgets/layout/filled_shapes.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/models/reservation.h"
#include "app/theme/app_colors.h"
#include "app/modules/reservations/shared/booking_rules.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace booking_parts {

using theme::TextRole;
namespace card = kit::listing_card;

// The amount goes to the formatter as a plain whole number, with no scaling here, so unit prices,
// products and totals must all be in the same unit.
QString money(int64_t amount)
{
    return AppUtils::getAmountWithCurrency(QString::number(amount));
}

// Trimming is for the test alone: three spaces give the dash, while " 5 " comes back with its
// spaces.
QString orDash(const QString& text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("\u2014") : text;
}

CustomButtonNew* callButton(const QString& text, std::function<void()> onCall, const QString& name, QWidget* parent,
                            std::optional<MaterialIcon> icon)
{
    CustomButtonOptions look;
    look.buttonColor = kit::acceptColour();
    look.expandWidth = false;
    // The size is set before the pixmap is drawn because the drawing reads it back from `look`;
    // swapped, the picture would be drawn at the default size.
    if (icon) {
        look.iconSize = theme::space::xxl;
        look.icon = QIcon(materialicons::pixmap(*icon, look.iconSize, QColor(Qt::white), 2.0));
    }
    auto* button = new CustomButtonNew(text, std::move(onCall), look, parent);
    button->setObjectName(name);
    return button;
}

QHBoxLayout* phoneCallRow(const QString& number, const QString& numberName, const QString& callText, const QString& callName,
                          std::function<void()> onCall, QWidget* parent)
{
    QLabel* shown = card::text(number, TextRole::Body, parent);
    // The name has to be set before iconLine runs, since iconLine derives the icon's own name from
    // it.
    if (!numberName.isEmpty())
        shown->setObjectName(numberName);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // iconLine gives the number all the spare width, so the button added after it ends up at the
    // right edge.
    QHBoxLayout* row = iconLine(MaterialIcon::phone, shown, parent);
    row->addWidget(callButton(callText, std::move(onCall), callName, parent, MaterialIcon::call));
    return row;
}

// The icon is named after the text at the moment of the call: a label named "phone" gives
// "phoneIcon", an unnamed one leaves the icon unnamed, and renaming the label later does not reach
// the icon.
QHBoxLayout* iconLine(MaterialIcon icon, QLabel* text, QWidget* parent, int size)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(theme::space::s);
    QLabel* mark = card::icon(icon, AppColors::instance().shade500, size, parent);
    mark->setObjectName(text->objectName().isEmpty() ? QString() : text->objectName() + QStringLiteral("Icon"));
    // Top alignment keeps the icon beside the first line when the text wraps.
    row->addWidget(mark, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    return row;
}

// The link runs one way: setting the copy never writes to `source`. This function does not read
// the source's value itself, so a caller that wants both equal from the start passes that value as
// `initial`.
std::shared_ptr<fw::Rx<bool>> following(const fw::Rx<bool>& source, bool initial, fw::SubscriptionBag& bindings)
{
    auto copy = std::make_shared<fw::Rx<bool>>(initial);
    // The lambda holds a shared pointer, so the copy outlives the caller's handle for as long as
    // the subscription keeps the lambda.
    bindings += source.subscribe([copy](const bool& on) { copy->set(on); });
    return copy;
}

// Only empty or blank text becomes a dash; a count of zero arrives as "0" and is shown as such.
// `name` goes to the value's label, and a subtitle's label takes it with "Subtitle" added.
QHBoxLayout* infoRow(const QString& label, const QString& value, QWidget* parent, const QString& name, const QString& subtitle)
{
    auto* h = new QHBoxLayout;
    // The label keeps its line (the labels are short) and the value takes the rest of the row,
    // wrapping when it is long: a label never breaks inside a narrow column.
    QLabel* l = card::muted(label, TextRole::Label, parent);
    if (subtitle.isEmpty()) {
        h->addWidget(l, 0);
    } else {
        auto* labels = new QVBoxLayout;
        labels->setSpacing(0);
        labels->addWidget(l);
        QLabel* under = card::muted(subtitle, TextRole::Caption, parent);
        if (!name.isEmpty())
            under->setObjectName(name + QStringLiteral("Subtitle"));
        labels->addWidget(under);
        h->addLayout(labels, 0);
    }
    QLabel* v = card::text(orDash(value), TextRole::Body, parent);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->setWordWrap(true);
    if (!name.isEmpty())
        v->setObjectName(name);
    h->addWidget(v, 1);
    return h;
}

// `body` is written without a check and must not be null, whereas `head` may be. The icon lives in
// the title's row, so an empty title drops the icon as well.
QFrame* infoCard(const QString& title, QWidget* parent, QVBoxLayout** body, const QString& name,
                 std::optional<MaterialIcon> icon, QHBoxLayout** head, bool subtle)
{
    QFrame* box = subtle ? card::subtle(parent) : card::plain(parent);
    box->setObjectName(name);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(theme::space::xxl, theme::space::xl, theme::space::xxl, theme::space::xl);
    if (head)
        *head = nullptr;
    if (!title.isEmpty()) {
        QLabel* heading = card::text(title, TextRole::BodyStrong, box);
        heading->setWordWrap(true);
        auto* row = new QHBoxLayout;
        if (icon)
            row->addWidget(card::tintedIconWell(*icon, AppColors::primary(), box), 0, Qt::AlignVCenter);
        // The heading takes the stretch, which pushes a control added through `head` to the far
        // right.
        row->addWidget(heading, 1, Qt::AlignVCenter);
        v->addLayout(row);
        if (head)
            *head = row;
    }
    *body = v;
    return box;
}

// A default-constructed QColor is invalid and selects the plain card. The tinted branch adds its
// heading row even when the title is empty, unlike infoCard.
QFrame* noticeCard(const QString& title, std::optional<MaterialIcon> icon, const QColor& tint, QWidget* parent,
                   QVBoxLayout** body, const QString& name)
{
    if (!tint.isValid())
        return infoCard(title, parent, body, name, icon);
    QFrame* box = card::tinted(tint, parent);
    box->setObjectName(name);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(theme::space::xxl, theme::space::xl, theme::space::xxl, theme::space::xl);
    auto* row = new QHBoxLayout;
    if (icon)
        row->addWidget(card::icon(*icon, tint, theme::height::well / 2, box), 0, Qt::AlignVCenter);
    QLabel* heading = card::inked(title, TextRole::BodyStrong, tint, box);
    heading->setWordWrap(true);
    row->addWidget(heading, 1, Qt::AlignVCenter);
    v->addLayout(row);
    *body = v;
    return box;
}

QHBoxLayout* captionColumns(const std::vector<CaptionedValue>& columns, QWidget* parent)
{
    auto* h = new QHBoxLayout;
    for (const CaptionedValue& column : columns) {
        auto* v = new QVBoxLayout;
        v->setSpacing(2);
        v->addWidget(card::muted(column.caption, TextRole::Caption, parent, 600));
        QLabel* value = card::text(orDash(column.value), TextRole::BodyStrong, parent);
        value->setWordWrap(true);
        if (!column.name.isEmpty())
            value->setObjectName(column.name);
        v->addWidget(value);
        // The same stretch for each column is what shares the width evenly, whatever the length of
        // the values.
        h->addLayout(v, 1);
    }
    return h;
}

// infoCard fills `*body` before the rows are added through it, so `body` must not be null. Rows
// the caller adds afterwards land below the guests.
QFrame* bookingDetailsCard(const Reservation& r, QWidget* parent, QVBoxLayout** body, const QString& prefix)
{
    QFrame* box =
        infoCard(QStringLiteral("Booking details"), parent, body, prefix + QStringLiteral("Booking"), MaterialIcon::calendarToday);
    (*body)->addLayout(
        infoRow(QStringLiteral("Date"), booking::formatDateDisplay(r.reservationDate), box, prefix + QStringLiteral("Date")));
    (*body)->addLayout(
        infoRow(QStringLiteral("Time"), booking::formatTimeDisplay(r.reservationTime), box, prefix + QStringLiteral("Time")));
    (*body)->addLayout(
        infoRow(QStringLiteral("Total guests"), QString::number(r.partySize), box, prefix + QStringLiteral("Guests")));
    return box;
}

// The card is created on the first group with a positive count, so a booking without any creates
// no widget and callers must handle nullptr. With 2 adults, 0 older and 1 younger child, the card
// opens at the adults, the middle group is skipped and the last adds a second row.
QFrame* guestBreakdownCard(const Reservation& r, QWidget* parent, const QString& prefix, Wording wording)
{
    const bool pane = wording == Wording::boardPane;
    const std::pair<QString, int64_t> groups[] = {
        {pane ? QStringLiteral("Adults") : QStringLiteral("Adults (18+)"), r.adultsCount},
        {pane ? QStringLiteral("Children (10-18)") : QStringLiteral("Children (10-18 yrs)"), r.children10To18},
        {pane ? QStringLiteral("Children (<10)") : QStringLiteral("Children (under 10 yrs)"), r.childrenBelow10}};
    QFrame* box = nullptr;
    QVBoxLayout* body = nullptr;
    for (const auto& [label, count] : groups) {
        if (count <= 0)
            continue;
        if (!box)
            box = infoCard(pane ? QStringLiteral("Guest Breakdown") : QStringLiteral("Guest breakdown"), parent, &body,
                           prefix + QStringLiteral("GuestBreakdown"), pane ? MaterialIcon::peopleOutline : MaterialIcon::group);
        body->addLayout(infoRow(label, QString::number(count), box));
    }
    return box;
}

// The total is the booking's stored amount, not the sum of the rows above it, so the two agree
// only if the booking's figures do.
QFrame* priceBreakdownCard(const Reservation& r, QWidget* parent, const QString& prefix, PriceRows rows, Wording wording)
{
    const bool pane = wording == Wording::boardPane;
    QVBoxLayout* body = nullptr;
    QFrame* box = infoCard(pane ? QStringLiteral("Price Breakdown") : QStringLiteral("Price breakdown"), parent, &body,
                           prefix + QStringLiteral("Price"), pane ? MaterialIcon::receiptLong : MaterialIcon::payments);
    const std::tuple<QString, int64_t, int64_t> groups[] = {
        {QStringLiteral("Adults (18+)"), r.adultsCount, r.adultPrice},
        {QStringLiteral("Children (10-18 yrs)"), r.children10To18, r.childPrice10To18},
        {QStringLiteral("Children (under 10)"), r.childrenBelow10, r.childPriceBelow10}};
    // With `booked`, 2 adults at 500 and no children give one row, 2 × 500 against 1000; `every`
    // also lists the empty groups, as 0 × their price. The arg calls act on the literal alone,
    // before the label is joined, so the label's text is never searched for placeholders.
    for (const auto& [label, count, unit] : groups)
        if (rows == PriceRows::every || (rows == PriceRows::booked && count > 0))
            body->addLayout(infoRow(label + QStringLiteral(": %1 × %2").arg(count).arg(money(unit)), money(count * unit), box));
    const QString totalLabel = pane ? QStringLiteral("Total Amount") : QStringLiteral("Total amount");
    // Without items there is no rule to draw, and the total is an ordinary row. Both paths give
    // the amount's label the same name, so a lookup works for each value of `rows`.
    if (rows == PriceRows::none) {
        body->addLayout(infoRow(totalLabel, money(r.totalAmount), box, prefix + QStringLiteral("Total")));
        return box;
    }
    // Itemised, the total stands under a rule, in the primary colour.
    QFrame* rule = kit::hairline(AppColors::instance().borderSoft, box);
    rule->setObjectName(prefix + QStringLiteral("TotalRule"));
    body->addWidget(rule);
    auto* total = new QHBoxLayout;
    // Laid out by hand like infoRow, which has no parameter for the value's colour.
    total->addWidget(card::muted(totalLabel, TextRole::Label, box), 0);
    QLabel* amount = card::inked(money(r.totalAmount), TextRole::BodyStrong, AppColors::primary(), box);
    amount->setObjectName(prefix + QStringLiteral("Total"));
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->addWidget(amount, 1);
    body->addLayout(total);
    return box;
}

// `view` must not have a layout yet, because Qt refuses a second one on the same widget. The
// pointers in the result do not own anything and die with the page. An empty `onBack` leaves out
// the back button.
Frame frame(const QString& objectName, const QString& title, const QString& subtitle, std::function<void()> onBack,
            QWidget* view)
{
    Frame f;
    f.page = new QWidget(view);
    auto* fill = new QVBoxLayout(view);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(f.page);
    f.page->setObjectName(objectName);
    auto* root = new QVBoxLayout(f.page);
    root->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    auto* bar = new QHBoxLayout;
    if (onBack) {
        auto* back = new QPushButton(QStringLiteral("‹"), f.page);
        back->setObjectName(objectName + QStringLiteral("Back"));
        back->setFlat(true);
        // With the page as context, the connection ends when the page is destroyed.
        QObject::connect(back, &QPushButton::clicked, f.page, std::move(onBack));
        bar->addWidget(back);
    }
    auto* titles = new QVBoxLayout;
    QLabel* t = card::text(title, TextRole::PageTitle, f.page);
    t->setObjectName(objectName + QStringLiteral("Title"));
    titles->addWidget(t);
    if (!subtitle.isEmpty())
        titles->addWidget(card::muted(subtitle, TextRole::Label, f.page));
    bar->addLayout(titles, 1);
    f.bar = bar;
    root->addLayout(bar);
    auto* content = new QWidget(f.page);
    // The layout is installed before the scroll area takes the widget, as QScrollArea requires;
    // the resizable setting then lets the content grow as rows are added to the body later.
    f.body = new QVBoxLayout(content);
    f.body->setSpacing(theme::space::xl);
    auto* scroll = new QScrollArea(f.page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    // The stretch gives the scroll area the height left over, and the footer stays outside it so
    // that it does not scroll away.
    root->addWidget(scroll, 1);
    f.footer = new QVBoxLayout;
    root->addLayout(f.footer);
    return f;
}

// `bar` stays null here, so code that handles both kinds of frame must check it before adding an
// action. `header` must not be null, and the page becomes its owner.
Frame pictureFrame(const QString& objectName, QWidget* header, QWidget* view)
{
    Frame f;
    f.page = new QWidget(view);
    auto* fill = new QVBoxLayout(view);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(f.page);
    f.page->setObjectName(objectName);
    auto* root = new QVBoxLayout(f.page);
    // Zero margins let the header reach the edges; the insets that frame() puts on the whole page
    // are set on the body and footer instead.
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    header->setParent(f.page);
    root->addWidget(header);
    auto* content = new QWidget(f.page);
    f.body = new QVBoxLayout(content);
    f.body->setSpacing(theme::space::xl);
    f.body->setContentsMargins(theme::space::xl, theme::space::xl, theme::space::xl, theme::space::xxl);
    auto* scroll = new QScrollArea(f.page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    root->addWidget(scroll, 1);
    f.footer = new QVBoxLayout;
    f.footer->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    root->addLayout(f.footer);
    return f;
}

} // namespace booking_parts
