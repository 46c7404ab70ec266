/*
 * Builds a message box and a one-colour chip from plain Qt labels and a frame. Layout, names and
 * fonts are set once, while everything that carries a colour is set in a callback given to
 * followTheme(), so a change of theme rewrites the style sheets and the mark's picture without
 * building the widgets again.
 */
#include "app/custom_widgets/cards/tone_box.h"

#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_tokens.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

namespace kit {

QFrame* toneBox(const QString& text, ToneBox tone, const QString& objectName, QWidget* parent)
{
    auto* box = new QFrame(parent);
    box->setObjectName(objectName);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(theme::space::l, theme::space::l, theme::space::l, theme::space::l);
    row->setSpacing(theme::space::m);
    auto* mark = new QLabel(box);
    mark->setObjectName(objectName + QStringLiteral("Mark"));
    const int size = 20;
    mark->setFixedSize(size, size);
    // Aligned to the top so that the mark stays beside the first line when the text wraps.
    row->addWidget(mark, 0, Qt::AlignTop);
    QLabel* words = listing_card::text(text, theme::TextRole::Label, box);
    words->setObjectName(objectName + QStringLiteral("Text"));
    words->setWordWrap(true);
    words->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(words, 1);
    const MaterialIcon icon =
        tone == ToneBox::success ? MaterialIcon::checkCircle : tone == ToneBox::failure ? MaterialIcon::error : MaterialIcon::info;
    // The mark and the words are children of the box, so the captured pointers live as long as the
    // box the callback is registered on.
    kitlooks::followTheme(box, [box, mark, words, tone, icon, size] {
        const ToneBoxColors c = toneBoxColors(tone);
        // The leading dot limits the rule to QFrame itself. QLabel derives from QFrame, so without
        // it both labels would get the border and background too. HexArgb keeps the colours'
        // alpha.
        box->setStyleSheet(QStringLiteral(".QFrame{background:%1;border:1px solid %2;border-radius:%3px;}")
                               .arg(c.background.name(QColor::HexArgb), c.border.name(QColor::HexArgb))
                               .arg(theme::radius::small));
        words->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(c.ink.name()));
        // The ink is drawn into the pixmap, so a new one is needed at each change; the pixel ratio
        // keeps it sharp on dense screens.
        mark->setPixmap(materialicons::pixmap(icon, size, c.ink, mark->devicePixelRatioF()));
    });
    return box;
}

QLabel* colourChip(const QString& text, std::function<QColor()> colour, const QString& objectName, QWidget* parent)
{
    QLabel* chip = listing_card::text(text, theme::TextRole::Caption, parent);
    chip->setObjectName(objectName);
    QFont f = chip->font();
    f.setWeight(QFont::DemiBold);
    chip->setFont(f);
    kitlooks::followTheme(chip, [chip, colour = std::move(colour)] {
        const QColor ink = colour();
        // One ink gives all three colours. The first arg() fills %1 to %3 together, then each
        // later call fills the lowest marker left, so the radius must come before the padding.
        chip->setStyleSheet(QStringLiteral("QLabel{background:%1;color:%2;border:1px solid %3;border-radius:%4px;padding:2px %5px;}")
                                .arg(colourAtOpacity(ink, 0.10).name(QColor::HexArgb), ink.name(),
                                     colourAtOpacity(ink, 0.35).name(QColor::HexArgb))
                                .arg(theme::radius::small)
                                .arg(theme::space::m));
    });
    return chip;
}

} // namespace kit
