/*
 * Assembles the card inside a single button: the well, a column of title and caption that takes
 * the spare width, and the chevron. The parts come from the listing card helpers, and tapTarget
 * then makes the whole a single control. The optional tint is a style sheet written anew from the
 * theme's primary colour.
 */
#include "app/custom_widgets/layout/entry_card.h"

#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

namespace kit::listing_card {

QString nameKey(const QString& id)
{
    // Each run of work is one character for one "_": "order/12 b" becomes "order_12_b". Letters
    // outside ASCII are replaced too, and different ids can give the same key, as "a/b" and "a b"
    // both give "a_b".
    static const QRegularExpression kOutside(QStringLiteral("[^A-Za-z0-9_-]"));
    return QString(id).replace(kOutside, QStringLiteral("_"));
}

void tapTarget(QAbstractButton* card, std::function<void()> onTap)
{
    passClicks(card);
    pressWithEnter(card);
    // The handler owns onTap; calling an empty std::function would throw, so a card without one
    // simply does nothing.
    QObject::connect(card, &QAbstractButton::clicked, card, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

QPushButton* entryCard(EntryCard setup, QWidget* parent)
{
    QPushButton* box = tappable(setup.objectName, parent);
    if (setup.primaryTint) {
        // Replaces the plain surface of the tappable card, in the look in force.
        kitlooks::followTheme(box, [box] {
            const QColor primary = AppColors::primary();
            // The three-string arg() fills %1 to %3 in one pass and leaves %4 for the radius, a
            // number that needs its own call. HexArgb keeps the opacity, which a plain name()
            // would drop.
            box->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:1px solid %2;border-radius:%4px;text-align:left;}"
                                              "QPushButton:pressed{border-color:%3;}")
                                   .arg(colourAtOpacity(primary, 0.08).name(QColor::HexArgb),
                                        colourAtOpacity(primary, 0.30).name(QColor::HexArgb), primary.name())
                                   .arg(theme::radius::card));
        });
    }
    auto* row = new QHBoxLayout(box);
    if (setup.margins)
        row->setContentsMargins(*setup.margins);
    row->addWidget(well(setup.glyph, box));
    auto* lines = new QVBoxLayout;
    if (setup.lineSpacing)
        lines->setSpacing(*setup.lineSpacing);
    lines->addWidget(text(setup.title, theme::TextRole::BodyStrong, box));
    lines->addWidget(muted(setup.caption, theme::TextRole::Label, box));
    row->addLayout(lines, 1);
    row->addWidget(text(QStringLiteral("›"), theme::TextRole::Chevron, box));
    // Comes last, when the labels that have to let clicks through are already in the card.
    tapTarget(box, std::move(setup.onTap));
    return box;
}

} // namespace kit::listing_card
