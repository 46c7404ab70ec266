/*
 * Builds the parts of a tools console as plain widget trees, each returned to the caller with its
 * parent set. Colours that depend on the look are set inside followTheme callbacks, which read the
 * palette again when they run, while sizes and texts are fixed at build time. The snapshot card
 * has a fixed width, which lets it cut its preview once with elideLines, and it leaves the copying
 * itself to the caller's onCopy.
 */
#include "app/custom_widgets/cards/json_snapshot_card.h"

#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_tokens.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>
#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace kit {

namespace snapshot_card_parts {

// Adding 0.5 before the cast rounds a positive size to the nearest pixel: 20.6 becomes 21, not 20.
int scaled(int size)
{
    return int(customSizeScaler(size) + 0.5);
}

// A Material glyph as a label, in `ink()` read again at each change of mode.
QLabel* glyph(MaterialIcon icon, int size, std::function<QColor()> ink, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFixedSize(size, size);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The callback outlives this call, so it holds copies of icon, size and ink. The pixel ratio
    // is read when the glyph is drawn, to keep it sharp on a dense screen.
    kitlooks::followTheme(l, [l, icon, size, ink] { l->setPixmap(materialicons::pixmap(icon, size, ink(), l->devicePixelRatioF())); });
    return l;
}

} // namespace snapshot_card_parts

ToolPanel toolPanel(const QString& title, const QString& objectName, QWidget* parent, int gap)
{
    QFrame* frame = listing_card::plain(parent);
    frame->setObjectName(objectName);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(theme::space::xxl, theme::space::xl, theme::space::xxl, theme::space::xxl);
    column->setSpacing(theme::space::l);
    QLabel* heading = listing_card::text(title, theme::TextRole::BodyStrong, frame);
    heading->setObjectName(objectName + QStringLiteral("Title"));
    column->addWidget(heading);
    auto* holder = new QWidget(frame);
    // Passing holder makes the flow its layout. The caller fills the panel through the returned
    // flow pointer, which stays valid only as long as the frame does.
    auto* flow = new kitcards::FlowLayout(gap, gap, holder);
    flow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(holder);
    return {frame, flow};
}

QPushButton* toolActionButton(const QString& label, MaterialIcon icon, const QString& objectName, bool busy, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    // The button has no text of its own, only child labels, so a screen reader needs the name set
    // here.
    button->setAccessibleName(label);
    kitlooks::outlinedAction(button);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(theme::space::xl, theme::space::s, theme::space::xl, theme::space::s);
    row->setSpacing(theme::space::s);
    const int iconSize = snapshot_card_parts::scaled(18);
    if (busy) {
        auto* spinner = new KitSpinner(iconSize - 4, 2, AppColors::primary(), button);
        spinner->setObjectName(objectName + QStringLiteral("Spinner"));
        // The spinner is given a size 4 pixels smaller, but its widget takes the same square as
        // the glyph, so the label starts at the same place whether busy or not.
        spinner->setFixedSize(iconSize, iconSize);
        spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(spinner);
    } else {
        QLabel* mark = snapshot_card_parts::glyph(icon, iconSize, [] { return AppColors::primary(); }, button);
        row->addWidget(mark);
    }
    QLabel* text = listing_card::text(label, theme::TextRole::BodyStrong, button);
    text->setObjectName(objectName + QStringLiteral("Label"));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    kitlooks::tintedText(text, [] { return AppColors::primary(); }, true);
    row->addWidget(text);
    // QPushButton works out its size hint from its own text and icon, both unset here, and not
    // from a layout inside it. Without this minimum the button could be smaller than its content.
    button->setMinimumSize(row->sizeHint());
    return button;
}

QLabel* infoBox(const QString& text, const QString& objectName, QWidget* parent)
{
    QLabel* box = listing_card::text(text, theme::TextRole::Body, parent);
    box->setObjectName(objectName);
    box->setWordWrap(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    kitlooks::followTheme(box, [box] {
        const ToneBoxColors c = toneBoxColors(ToneBox::info);
        // The first arg call fills %1 to %3 together; each later one fills the lowest number left,
        // so radius, vertical and horizontal padding must keep this order. HexArgb keeps the alpha
        // of ground and border.
        box->setStyleSheet(QStringLiteral("QLabel{background:%1;border:1px solid %2;color:%3;border-radius:%4px;padding:%5px %6px;}")
                               .arg(c.background.name(QColor::HexArgb), c.border.name(QColor::HexArgb), c.ink.name())
                               .arg(theme::radius::small)
                               .arg(theme::space::l)
                               .arg(theme::space::xl));
    });
    return box;
}

QString elideLines(const QString& text, const QFontMetrics& metrics, int width, int lines)
{
    const QStringList all = text.split(u'\n');
    QStringList shown;
    for (int i = 0; i < all.size() && i < lines; ++i)
        shown << metrics.elidedText(all[i], Qt::ElideRight, width);
    // A last line that was already cut for width ends in an ellipsis and needs no second one. The
    // isEmpty test covers lines being 0, when there is no last line to read.
    if (all.size() > lines && !shown.isEmpty() && !shown.last().endsWith(QChar(0x2026))) {
        QString last = shown.last();
        // Characters go until the ellipsis fits as well; in a very narrow width only the ellipsis
        // is left.
        while (!last.isEmpty() && metrics.horizontalAdvance(last + QChar(0x2026)) > width)
            last.chop(1);
        shown.last() = last + QChar(0x2026);
    }
    return shown.join(u'\n');
}

QFrame* jsonSnapshotCard(const JsonSnapshotCardSetup& setup, QWidget* parent)
{
    using snapshot_card_parts::scaled;
    auto* card = new QFrame(parent);
    card->setObjectName(setup.objectName);
    const int width = scaled(360);
    card->setFixedWidth(width);
    card->setMinimumHeight(scaled(150));
    const ToneBox tone = setup.ok ? ToneBox::success : ToneBox::failure;
    kitlooks::followTheme(card, [card, tone] {
        const ToneBoxColors c = toneBoxColors(tone);
        // The leading dot limits the rule to plain QFrame objects. QLabel derives from QFrame, so
        // without it the title, mark and preview would each get the border and ground too.
        card->setStyleSheet(QStringLiteral(".QFrame{background:%1;border:1px solid %2;border-radius:%3px;}")
                                .arg(c.background.name(QColor::HexArgb), c.border.name(QColor::HexArgb))
                                .arg(theme::radius::card));
    });
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(theme::space::xl, theme::space::l, theme::space::l, theme::space::xl);
    column->setSpacing(theme::space::m);

    auto* head = new QHBoxLayout;
    head->setSpacing(theme::space::m);
    head->addWidget(snapshot_card_parts::glyph(setup.ok ? MaterialIcon::checkCircle : MaterialIcon::error, scaled(18),
                                               [tone] { return toneBoxColors(tone).ink; }, card));
    QLabel* title = listing_card::text(setup.title, theme::TextRole::BodyStrong, card);
    title->setObjectName(setup.objectName + QStringLiteral("Title"));
    head->addWidget(title, 1);
    auto* copy = new QToolButton(card);
    copy->setObjectName(setup.objectName + QStringLiteral("Copy"));
    copy->setToolTip(QStringLiteral("Copy response"));
    copy->setAccessibleName(QStringLiteral("Copy response"));
    copy->setCursor(Qt::PointingHandCursor);
    kitlooks::bareIconButton(copy);
    const int copySize = scaled(18);
    copy->setIconSize(QSize(copySize, copySize));
    kitlooks::followTheme(copy, [copy, copySize] {
        copy->setIcon(QIcon(materialicons::pixmap(MaterialIcon::contentCopy, copySize, AppColors::instance().shade600,
                                                  copy->devicePixelRatioF())));
    });
    // Without a callback the button is still shown but does nothing. With card as context the
    // connection ends when the card is destroyed.
    if (setup.onCopy)
        QObject::connect(copy, &QToolButton::clicked, card, setup.onCopy);
    head->addWidget(copy);
    column->addLayout(head);

    auto* preview = new QLabel(card);
    preview->setObjectName(setup.objectName + QStringLiteral("Preview"));
    // The reply is shown literally; automatic detection could take markup inside a JSON string for
    // rich text.
    preview->setTextFormat(Qt::PlainText);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(scaled(12));
    preview->setFont(mono);
    preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QMargins m = column->contentsMargins();
    // The room for a line is the card's width less the column's margins and the 1 pixel border on
    // both sides. It is measured in the very font the label draws with, or lines would be cut too
    // early or too late.
    preview->setText(elideLines(setup.preview, QFontMetrics(mono), width - m.left() - m.right() - 2, setup.previewLines));
    column->addWidget(preview);
    column->addStretch(1);
    return card;
}

} // namespace kit
