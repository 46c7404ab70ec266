/*
 * Builds the small texts and widgets that the refund screens are put together from. The widget
 * makers create their control under the given parent, which owns it through Qt, and set its object
 * name. They keep no state of their own: a press goes to the callback that was handed in, and the
 * caller decides what changes.
 */
#include "app/modules/refund/shared/widgets/refund_step_parts.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/forms/region_part.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/theme/theme_tokens.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace refund_parts {

QString qtyText(Decimal q)
{
    // Cuts the fraction off instead of rounding it: 2.75 is written "2".
    return QString::number(q.truncated());
}

QString amountText(Decimal a)
{
    // The refund screens write money as bare figures with two decimals; the currency is the
    // business's own and stands nowhere in these forms.
    return a.toFixed(2);
}

QString momentText(const std::optional<QDateTime>& at, const QString& none)
{
    // A present QDateTime can still be invalid, for instance after a text that did not parse, so
    // both are tested before formatting.
    if (!at || !at->isValid())
        return none;
    return BusinessDateTime::formatDateTime(at, QStringLiteral("dd MMM yyyy, hh:mm aa"));
}

QToolButton* stepButton(const QString& glyph, const QString& name, QWidget* parent, std::function<void()> press)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(glyph);
    b->setAccessibleName(name);
    kitlooks::roundIconButton(b);
    // The button is also the connection's context object, so the callback goes with the button and
    // cannot run after it.
    QObject::connect(b, &QToolButton::clicked, b, std::move(press));
    return b;
}

// Both buttons work from the quantity given here, not from a live value: with 3 they hand over 2
// and 4 at every press, so they have to be built again once the quantity changes. No limit is
// applied here: 0 hands over -1, and bounds are left to `set`.
void addQtySteps(QBoxLayout* into, const QString& name, Decimal qty, QWidget* parent, std::function<void(Decimal)> set)
{
    into->addWidget(stepButton(QStringLiteral("\u2212"), name + QStringLiteral("Minus"), parent,
                               [set, qty] { set(qty - Decimal::fromInt(1)); }));
    into->addWidget(stepButton(QStringLiteral("+"), name + QStringLiteral("Plus"), parent,
                               [set, qty] { set(qty + Decimal::fromInt(1)); }));
}

QPushButton* chip(const QString& label, const QString& name, bool chosen, QWidget* parent, std::function<void()> press)
{
    auto* c = new QPushButton(label, parent);
    c->setObjectName(name);
    kitlooks::filterChip(c, chosen);
    QObject::connect(c, &QPushButton::clicked, c, std::move(press));
    return c;
}

void addInterruptedNotice(QVBoxLayout* into, const QString& told, const QString& name, QWidget* parent)
{
    if (told.isEmpty())
        return;
    // A card of its own, apart from the controls under it, with the well of the order cards.
    QFrame* card = kit::listing_card::plain(parent);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    row->setSpacing(theme::space::m);
    row->addWidget(kit::listing_card::well(QStringLiteral("ℹ"), card), 0, Qt::AlignTop);
    QLabel* notice = kit::listing_card::text(told, theme::TextRole::Body, card);
    notice->setObjectName(name);
    notice->setWordWrap(true);
    // The stretch gives the text all the width beside the well, which it needs to wrap.
    row->addWidget(notice, 1);
    into->addWidget(card);
    into->addSpacing(theme::space::m);
}

QLabel* centredNote(QVBoxLayout* into, const QString& text, const QString& name, QWidget* parent)
{
    QLabel* note = kit::listing_card::muted(text, theme::TextRole::Body, parent);
    note->setObjectName(name);
    note->setAlignment(Qt::AlignCenter);
    into->addWidget(note);
    return note;
}

std::function<QWidget*(QWidget* parent)> amountBar(QString caption, QString name, std::function<QString()> amount,
                                                   std::function<void(fw::Region&)> watch)
{
    // The figure is asked for inside the part, at each rebuild; a text worked out outside would
    // stay at its first value.
    return kit::regionPart(
        [caption = std::move(caption), name = std::move(name), amount = std::move(amount)](QVBoxLayout* into, QWidget* parent) {
            auto* row = new QHBoxLayout;
            row->addWidget(kit::listing_card::muted(caption, theme::TextRole::Body, parent, 600), 1);
            QLabel* figure = kit::listing_card::text(amount(), theme::TextRole::Figure, parent);
            figure->setObjectName(name);
            row->addWidget(figure);
            into->addLayout(row);
        },
        std::move(watch));
}

} // namespace refund_parts
