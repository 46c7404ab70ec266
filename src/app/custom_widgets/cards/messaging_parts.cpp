/*
 * Builds the pieces of a messaging screen, each a widget tree made from values passed in once. The
 * pieces hold no state that can be updated: a new selection, count or status means building the
 * piece again. Grounds and most text colours are set in followTheme callbacks through the small
 * helpers at the top, which read the current palette at each call. Presses leave only through the
 * onSelect callback of the side navigation.
 */
#include "app/custom_widgets/cards/messaging_parts.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/theme/app_colors.h"
#include "app/theme/status_colors.h"
#include "app/theme/theme_tokens.h"

#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace kit {

namespace messaging_parts {

bool dark()
{
    return AppColors::instance().builtDark;
}

// The ground of a bubble: the chat tints in the light look, their deep forms in the dark one.
QColor bubbleGround(BubbleKind kind)
{
    // A received message takes the card surface, and so would a kind added to the enum without a
    // case here.
    switch (kind) {
    case BubbleKind::note: return dark() ? QColor::fromRgb(0x4A, 0x3F, 0x1C) : QColor::fromRgb(0xFF, 0xF8, 0xE1);
    case BubbleKind::sent: return dark() ? QColor::fromRgb(0x1F, 0x4D, 0x2B) : QColor::fromRgb(0xDC, 0xF8, 0xC6);
    case BubbleKind::received: break;
    }
    return AppColors::instance().cardSurface;
}

QString navStyle(bool selected)
{
    // The tint is stronger in the dark look, 0.22 against 0.08, as a faint one would hardly show
    // there. An entry that isn't selected has a fully transparent ground, which is why the style
    // below writes it with HexArgb: without the alpha it would come out as solid black.
    const QColor ground = selected ? colourAtOpacity(AppColors::primary(), dark() ? 0.22 : 0.08) : QColor(Qt::transparent);
    const QColor ink = selected ? AppColors::primary() : formInk().now();
    return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px; padding: %4px %5px; text-align: left; "
                          "font-size: 14px; font-weight: %6; }")
        .arg(ground.name(QColor::HexArgb), ink.name(QColor::HexArgb))
        .arg(theme::radius::small)
        .arg(theme::space::m)
        .arg(theme::space::xl)
        .arg(selected ? 600 : 500);
}

} // namespace messaging_parts

namespace mp = messaging_parts;

// The selected entry is found by comparing keys, so a key that matches no entry leaves the column
// with none marked. Keys also end the object names and should be unique.
QWidget* sideNav(const std::vector<SideNavEntry>& entries, const QString& selected, std::function<void(const QString& key)> onSelect,
                 const QString& names, int width, QWidget* parent)
{
    auto* column = new QFrame(parent);
    column->setObjectName(names);
    column->setFixedWidth(width);
    kitlooks::followTheme(column, [column] {
        column->setStyleSheet(QStringLiteral(".QFrame{background:%1;}").arg(AppColors::instance().cardSurface.name()));
    });
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(theme::space::m, theme::space::xl, theme::space::m, theme::space::xl);
    layout->setSpacing(theme::space::xs);
    for (const SideNavEntry& entry : entries) {
        auto* button = new QPushButton(entry.label, column);
        button->setObjectName(names + QLatin1Char('_') + entry.key);
        button->setCursor(Qt::PointingHandCursor);
        button->setCheckable(true);
        button->setChecked(entry.key == selected);
        button->setIconSize(QSize(20, 20));
        const bool isSelected = entry.key == selected;
        // The style depends on the copied isSelected and not on the button's checked state, so the
        // tint can't move by itself. The icon is drawn again here because a pixmap keeps the
        // colour it was made with.
        kitlooks::followTheme(button, [button, isSelected, icon = entry.icon] {
            button->setStyleSheet(mp::navStyle(isSelected));
            const QColor ink = isSelected ? AppColors::primary() : formInk().now();
            button->setIcon(QIcon(materialicons::pixmap(icon, 20, ink, button->devicePixelRatioF())));
        });
        // A checkable button has already flipped itself when clicked arrives. Pressing "b" while
        // "a" is selected checks "b"; the handler unchecks it again and then reports "b". The
        // report comes last, as the owner may redraw the column in answer to it.
        QObject::connect(button, &QPushButton::clicked, button, [button, key = entry.key, onSelect, isSelected] {
            // The column is drawn from the owner's state; the owner's redraw shows the choice.
            button->setChecked(isSelected);
            if (onSelect)
                onSelect(key);
        });
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return column;
}

QFrame* statCard(const QString& label, const QString& value, MaterialIcon icon, const QString& name, int width, QWidget* parent)
{
    QFrame* card = listing_card::plain(parent);
    card->setObjectName(name);
    card->setFixedWidth(width);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(theme::space::xl, theme::space::xl, theme::space::xl, theme::space::xl);
    column->setSpacing(theme::space::xs);
    // GlyphIcon takes a light and a dark colour; giving the primary colour for both keeps the mark
    // the same in either mode.
    auto* mark = new kitcards::GlyphIcon(icon, 24, {AppColors::primary(), AppColors::primary()}, card);
    mark->setObjectName(name + QStringLiteral("Icon"));
    column->addWidget(mark);
    QLabel* figure = listing_card::text(value, theme::TextRole::PageTitle, card);
    figure->setObjectName(name + QStringLiteral("Value"));
    column->addWidget(figure);
    column->addWidget(listing_card::muted(label, theme::TextRole::Label, card));
    return card;
}

// The row fills the width it is given and carries the name; the bubble inside is pushed to one
// side by a stretch and limited to maxWidth. Wrapping lets a long text grow downwards within that
// limit.
QWidget* chatBubble(const QString& text, const QString& meta, BubbleKind kind, const QString& name, int maxWidth, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* bubble = new QFrame(row);
    bubble->setMaximumWidth(maxWidth);
    kitlooks::followTheme(bubble, [bubble, kind] {
        bubble->setStyleSheet(QStringLiteral(".QFrame{background:%1;border:1px solid %2;border-radius:%3px;}")
                                  .arg(mp::bubbleGround(kind).name(), AppColors::instance().borderSoft.name())
                                  .arg(theme::radius::well));
    });
    auto* column = new QVBoxLayout(bubble);
    column->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    column->setSpacing(theme::space::xxs);
    QLabel* body = listing_card::text(text, theme::TextRole::Body, bubble);
    body->setObjectName(name + QStringLiteral("Text"));
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(body);
    QLabel* small = listing_card::muted(meta, theme::TextRole::Caption, bubble);
    small->setObjectName(name + QStringLiteral("Meta"));
    column->addWidget(small);
    // A note is written on our side too, so it stands on the right like a sent message; only
    // received ones go left.
    const bool right = kind != BubbleKind::received;
    if (right)
        line->addStretch(1);
    line->addWidget(bubble);
    if (!right)
        line->addStretch(1);
    return row;
}

QLabel* countBadge(int count, const QString& name, QWidget* parent)
{
    QLabel* badge = listing_card::text(QString::number(count), theme::TextRole::Caption, parent);
    badge->setObjectName(name);
    badge->setAlignment(Qt::AlignCenter);
    // With a radius of 10, a 20 by 20 badge is a full circle. One digit fits in it, while a longer
    // number widens the label and gives a pill. A count of 0 is drawn as "0", so leaving the badge
    // out is up to the caller.
    badge->setMinimumSize(20, 20);
    kitlooks::followTheme(badge, [badge] {
        badge->setStyleSheet(QStringLiteral("QLabel{background:%1;color:%2;border-radius:10px;padding:0 5px;}")
                                 .arg(AppColors::primary().name(), AppColors::whiteStatic().name()));
    });
    return badge;
}

QFrame* stateChip(bool good, const QString& text, const QString& name, QWidget* parent)
{
    auto* chip = new QFrame(parent);
    chip->setObjectName(name);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(theme::space::l, theme::space::xs, theme::space::l, theme::space::xs);
    row->setSpacing(theme::space::xs);
    // Green for a good state; orange for a warning.
    const QColor mark = good ? QColor::fromRgb(0x22, 0xC5, 0x5E) : QColor::fromRgb(0xF9, 0x73, 0x16);
    auto* icon = new kitcards::GlyphIcon(good ? MaterialIcon::checkCircle : MaterialIcon::error, 16, {mark, mark}, chip);
    icon->setObjectName(name + QStringLiteral("Icon"));
    row->addWidget(icon);
    QLabel* label = listing_card::text(text, theme::TextRole::Label, chip);
    label->setObjectName(name + QStringLiteral("Text"));
    row->addWidget(label);
    // One callback styles both chip and label, so ground and text change together. The label needs
    // its own sheet, since the chip's .QFrame rule doesn't reach a QLabel.
    kitlooks::followTheme(chip, [chip, label, good] {
        const QColor ink = good ? status_colors::goodText() : QColor::fromRgb(0xC2, 0x41, 0x0C);
        const QColor ground = colourAtOpacity(good ? status_colors::goodDot() : QColor::fromRgb(0xF9, 0x73, 0x16), mp::dark() ? 0.25 : 0.12);
        chip->setStyleSheet(QStringLiteral(".QFrame{background:%1;border-radius:%2px;}").arg(ground.name(QColor::HexArgb)).arg(theme::radius::chip));
        // lighter(170) makes the ink 1.7 times as bright in the dark look, where the deep green or
        // orange would be hard to read on the tinted ground.
        label->setStyleSheet(QStringLiteral("QLabel{color:%1;background:transparent;}").arg((mp::dark() ? ink.lighter(170) : ink).name()));
    });
    return chip;
}

} // namespace kit
