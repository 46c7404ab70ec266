// The pieces a listing's cards are made of (listing_card::), their caption row, and the kit's
// filled and outlined buttons.
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_captions.h"
#include "app/custom_widgets/layout/listing_page_looks.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/pointer_states.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/text/widget_text.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace kit {

using theme::TextRole;
namespace space = theme::space;
namespace radius = theme::radius;

using listing_looks::colourName;
using listing_looks::setRole;

namespace listing_card {

// Plain text is forced, so a value such as "<b>x</b>" is shown as typed instead of being read as
// markup. Most of the labels below start here, and so share this rule.
QLabel* text(const QString& text, TextRole role, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    setRole(l, role);
    return l;
}

// Declared ahead of its body so that both overloads of tappable can hand over to it.
static QPushButton* borderedTappable(const QString& objectName, QWidget* parent, int chosenBorder,
                                     std::function<QColor()> border);

// The empty function passed on means "no border colour of its own": the card then takes the
// palette's borderSoft. chosenBorder is the width in pixels of the border a checked card gets.
QPushButton* tappable(const QString& objectName, QWidget* parent, int chosenBorder)
{
    return borderedTappable(objectName, parent, chosenBorder, {});
}

// The border colour comes as a function because it is asked again each time the card is restyled.
// What it captures must therefore live as long as the card does.
QPushButton* tappable(const QString& objectName, QWidget* parent, std::function<QColor()> border)
{
    return borderedTappable(objectName, parent, 1, std::move(border));
}

// The card is not made checkable here. The ":checked" look appears only when the caller does that.
static QPushButton* borderedTappable(const QString& objectName, QWidget* parent, int chosenBorder,
                                     std::function<QColor()> border)
{
    auto* card = new QPushButton(parent);
    card->setObjectName(objectName);
    card->setCursor(Qt::PointingHandCursor);
    card->setMinimumHeight(theme::height::card);
    // The surface follows the light or dark look while the card is on screen. A checkable card
    // that is the choice (a picker's row) shows it: the primary border on a light primary tint.
    kitlooks::followTheme(card, [card, chosenBorder, border] {
        const QColor surface = AppColors::instance().cardSurface;
        const QColor primary = AppColors::primary();
        // Blends one colour channel as 92% surface and 8% primary, cut down to a whole number: a
        // surface of 255 with a primary of 0 gives 234.6, so 234. The result is opaque, so name()
        // without alpha is enough for it below.
        const auto mix = [&](int a, int b) { return int(a * 0.92 + b * 0.08); };
        const QColor tint(mix(surface.red(), primary.red()), mix(surface.green(), primary.green()),
                          mix(surface.blue(), primary.blue()));
        // Each arg() fills the lowest marker still open, so the calls follow the markers' numbers
        // and not their place in the text: three colours, the radius for %4, the tint for %5, the
        // chosen border for %6. The whole sheet is replaced at each change of look, so a sheet set
        // on the card from outside would be lost then.
        card->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:1px solid %2;border-radius:%4px;text-align:left;}"
                                           "QPushButton:pressed{border-color:%3;}"
                                           "QPushButton:checked{border:%6px solid %3;background:%5;}")
                                .arg(surface.name(), (border ? border() : AppColors::instance().borderSoft).name(),
                                     primary.name())
                                .arg(radius::card)
                                .arg(tint.name())
                                .arg(chosenBorder));
    });
    return card;
}

// The sheet names the pressed, hover and focus states too, so the row draws no surface or border
// in any of them and only its content shows. It holds no palette colour, hence no followTheme.
QPushButton* plainTappable(const QString& objectName, QWidget* parent)
{
    auto* row = new QPushButton(parent);
    row->setObjectName(objectName);
    row->setCursor(Qt::PointingHandCursor);
    row->setFlat(true);
    row->setStyleSheet(QStringLiteral("QPushButton,QPushButton:pressed,QPushButton:hover,QPushButton:focus"
                                      "{background:transparent;border:none;text-align:left;}"));
    return row;
}

namespace {

// A plain widget rather than a push button: under a button the card's texts lose the colours they
// set on themselves and are drawn in the button's black.
class InkTapArea final : public kit::KeyActivated<kit::Tappable<QWidget>> {
public:
    InkTapArea(qreal radius, std::function<void()> onTap, QWidget* parent) : KeyActivated(parent), m_radius(radius)
    {
        // The handler is copied for taps first and moved for the keys after. In the other order
        // the tap handler would receive an emptied function.
        setTapHandler(onTap);
        setKeyAction(std::move(onTap));
        // Strong focus lets both Tab and a click give the area the keyboard, which the key action
        // needs.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // At rest nothing is painted, so what lies behind shows through. While pressed, the ink is
        // drawn under the child widgets, since Qt paints children after their parent.
        if (!pressed())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Read from the palette at each paint, so no theme callback is needed. The ink is a copy,
        // and making it translucent leaves the palette as it was.
        QColor ink = AppColors::instance().shade900;
        ink.setAlphaF(0.08);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    qreal m_radius;
};

} // namespace

// One callback serves both a tap and the keyboard. The parent given here owns the area, as with
// any Qt widget.
QWidget* tapArea(const QString& objectName, qreal radius, std::function<void()> onTap, QWidget* parent)
{
    auto* area = new InkTapArea(radius, std::move(onTap), parent);
    area->setObjectName(objectName);
    area->setCursor(Qt::PointingHandCursor);
    return area;
}

namespace {

// A bordered card filled with the palette's colour `fill` picks, following the theme.
QFrame* borderedCard(QWidget* parent, QColor AppColors::*fill)
{
    auto* card = new QFrame(parent);
    // ".QFrame": the card itself, not the labels on it (a QLabel is a QFrame too), whatever
    // object name the screen gives it.
    kitlooks::followTheme(card, [card, fill] {
        // fill is a pointer to a palette member, not a colour, so the current palette's value is
        // read at each restyle. A colour captured here would stay that of the look the card was
        // made in.
        card->setStyleSheet(QStringLiteral(".QFrame{background:%1;border:1px solid %2;border-radius:%3px;}")
                                .arg((AppColors::instance().*fill).name(), AppColors::instance().borderSoft.name())
                                .arg(radius::card));
    });
    return card;
}

} // namespace

QFrame* plain(QWidget* parent)
{
    return borderedCard(parent, &AppColors::cardSurface);
}

QFrame* subtle(QWidget* parent)
{
    return borderedCard(parent, &AppColors::shade100);
}

// Only the lower corners are rounded, at twice a card's radius, and the one value fills both %2
// markers. The fill is written with its alpha, so a translucent colour stays so. It is fixed at
// creation and does not follow the theme.
QFrame* topBand(const QColor& fill, QWidget* parent)
{
    auto* band = new QFrame(parent);
    band->setStyleSheet(QStringLiteral(".QFrame{background:%1;border:none;border-bottom-left-radius:%2px;"
                                       "border-bottom-right-radius:%2px;}")
                            .arg(fill.name(QColor::HexArgb))
                            .arg(radius::card * 2));
    return band;
}

namespace {
// Painted rather than styled: a style sheet's border is whole pixels, and a marked card's line
// is one and a half.
class OutlinedCard final : public QFrame {
public:
    OutlinedCard(bool marked, QWidget* parent) : QFrame(parent), m_marked(marked)
    {
        // Also kept as a dynamic property, so the mark can be read from outside this private
        // class. Painting goes by m_marked, so changing the property later does not alter the
        // look.
        setProperty("marked", marked);
        // A repaint is enough, because paintEvent reads its colours from the palette each time.
        kitlooks::followTheme(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal width = m_marked ? 1.5 : 1.0;
        // A pen is centred on its path, so the path is drawn in by half the line's width: 0.75 for
        // a marked card, 0.5 for the others. Without this the outer half of the line would be
        // clipped at the widget's edge.
        const QRectF edge = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
        p.setPen(QPen(m_marked ? AppColors::primary() : AppColors::instance().borderSoft, width));
        p.setBrush(AppColors::instance().cardSurface);
        p.drawRoundedRect(edge, radius::card, radius::card);
    }

private:
    bool m_marked;
};
} // namespace

QFrame* outlined(bool marked, QWidget* parent)
{
    return new OutlinedCard(marked, parent);
}

// The fill is the primary colour at 0.12 opacity, written as HexArgb because name() alone drops
// the alpha and would paint it solid. It is worked out once, when the well is made.
QLabel* well(const QString& glyph, QWidget* parent)
{
    QLabel* w = text(glyph, TextRole::Glyph, parent);
    w->setFixedSize(theme::height::well, theme::height::well);
    w->setAlignment(Qt::AlignCenter);
    w->setStyleSheet(QStringLiteral("background:%1;border-radius:%2px;")
                         .arg(colourAtOpacity(AppColors::primary(), 0.12).name(QColor::HexArgb))
                         .arg(radius::well));
    return w;
}

// Fill and border come from the same colour at 0.10 and 0.30 opacity, so the edge stands out from
// the wash. The ".QFrame" selector keeps both off the labels placed on the card.
QFrame* tinted(const QColor& colour, QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setStyleSheet(
        QStringLiteral(".QFrame{background:%1;border:2px solid %2;border-radius:%3px;}")
            .arg(colourAtOpacity(colour, 0.10).name(QColor::HexArgb), colourAtOpacity(colour, 0.30).name(QColor::HexArgb))
            .arg(radius::card));
    return card;
}

QLabel* iconWell(MaterialIcon icon, const QColor& fill, QWidget* parent)
{
    auto* w = new QLabel(parent);
    w->setFixedSize(theme::height::well, theme::height::well);
    w->setAlignment(Qt::AlignCenter);
    const int size = theme::height::well / 2;
    // The icon is half the well's side and always white, so fill has to contrast with white. The
    // pixmap is made for the label's pixel ratio at this moment.
    w->setPixmap(materialicons::pixmap(icon, size, Qt::white, w->devicePixelRatioF()));
    w->setStyleSheet(QStringLiteral("background:%1;border-radius:%2px;").arg(fill.name(QColor::HexArgb)).arg(radius::well));
    return w;
}

// The reverse of iconWell: the icon takes the colour itself, and the well a 0.10 wash of it.
QLabel* tintedIconWell(MaterialIcon icon, const QColor& colour, QWidget* parent)
{
    auto* w = new QLabel(parent);
    w->setFixedSize(theme::height::well, theme::height::well);
    w->setAlignment(Qt::AlignCenter);
    w->setPixmap(materialicons::pixmap(icon, theme::height::well / 2, colour, w->devicePixelRatioF()));
    w->setStyleSheet(QStringLiteral("background:%1;border-radius:%2px;")
                         .arg(colourAtOpacity(colour, 0.10).name(QColor::HexArgb))
                         .arg(radius::well));
    return w;
}

// The label is exactly as large as its icon. The colour is drawn into the pixmap, so a change of
// look needs a new pixmap, not a style sheet.
QLabel* icon(MaterialIcon glyph, const QColor& colour, int size, QWidget* parent)
{
    auto* w = new QLabel(parent);
    w->setFixedSize(size, size);
    w->setAlignment(Qt::AlignCenter);
    w->setPixmap(materialicons::pixmap(glyph, size, colour, w->devicePixelRatioF()));
    return w;
}

// The layout is returned without a parent, and the caller must add it to another layout or set it
// on a widget. The two labels already belong to parent.
QVBoxLayout* captionOver(const QString& caption, const QString& value, QWidget* parent)
{
    auto* v = new QVBoxLayout;
    v->setSpacing(space::hairline);
    v->addWidget(muted(caption, TextRole::Caption, parent));
    v->addWidget(text(value, TextRole::Figure, parent));
    return v;
}

QLabel* pill(const QString& label, const QColor& background, const QColor& foreground, QWidget* parent, const QColor& border)
{
    QLabel* p = text(label, TextRole::Caption, parent);
    // The font is copied and only its weight changed, after the role was set, so the role's family
    // and size are kept.
    QFont f = p->font();
    f.setWeight(QFont::DemiBold);
    p->setFont(f);
    // Each piece ends in a semicolon because iconPill appends a further declaration to this sheet.
    // An invalid border colour, such as a default QColor, adds no border at all. Colours are those
    // given at creation; tonePill is the one that follows the theme.
    p->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:%3px;padding:2px %4px;")
                         .arg(colourName(background), foreground.name())
                         .arg(radius::pill)
                         .arg(space::m)
                     + (border.isValid() ? QStringLiteral("border:1px solid %1;").arg(colourName(border)) : QString()));
    return p;
}

namespace {

// Keeps a pill's icon centred on its height at the start of its padding.
class PillIconPlacer final : public QObject {
public:
    // The pill owns the placer, and the icon is the pill's child too, so neither pointer outlives
    // its widget while events still arrive.
    PillIconPlacer(QLabel* pill, QLabel* icon) : QObject(pill), m_pill(pill), m_icon(icon) { pill->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The icon is in no layout, so it is placed by hand whenever the pill is resized or shown.
        // A pill 24 high with an icon of 16 puts it at y = 4.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            m_icon->move(space::m, (m_pill->height() - m_icon->height()) / 2);
        // The event is only observed; the pill still handles it.
        return false;
    }

private:
    QLabel* m_pill;
    QLabel* m_icon;
};

} // namespace

QLabel* iconPill(const QString& label, MaterialIcon glyph, const QColor& background, const QColor& foreground,
                 QWidget* parent, const QColor& border)
{
    QLabel* p = pill(label, background, foreground, parent, border);
    // The icon is slightly larger than the caption's text size. The same number sets the padding
    // below, so the room left for the icon always fits it.
    const int side = theme::text(TextRole::Caption).px + space::xxs;
    // The words move over by the icon and a gap; the icon stands in the room this leaves.
    p->setStyleSheet(p->styleSheet() + QStringLiteral("padding-left:%1px;").arg(space::m + side + space::xs));
    QLabel* mark = icon(glyph, foreground, side, p);
    mark->setObjectName(QStringLiteral("pillIcon"));
    // The pill's own sheet has no selector and would frame and pad the icon too.
    mark->setStyleSheet(QStringLiteral("background:transparent;border:none;padding:0;"));
    // Presses on the icon fall through to the pill, as if it were part of the label.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Made after the icon it moves, and owned by the pill, so no pointer to it is kept.
    new PillIconPlacer(p, mark);
    return p;
}

QLabel* tonePill(const QString& label, BadgeTone tone, QWidget* parent)
{
    QLabel* p = text(label, TextRole::Caption, parent);
    QFont f = p->font();
    f.setWeight(QFont::DemiBold);
    p->setFont(f);
    // The ink is asked again at each change of look, and the fill is derived from that same ink,
    // so the two always match.
    kitlooks::followTheme(p, [p, tone] {
        const QColor ink = badgeToneColour(tone);
        p->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:%3px;padding:2px %4px;")
                             .arg(colourName(colourAtOpacity(ink, kBadgeToneFillOpacity)), ink.name())
                             .arg(radius::pill)
                             .arg(space::m));
    });
    return p;
}

QLabel* muted(const QString& label, TextRole role, QWidget* parent, int strength)
{
    QLabel* l = text(label, role, parent);
    kitlooks::followTheme(l, [l, strength] {
        // strength is a threshold, not an exact shade: 600 and above give shade600, anything lower
        // gives shade500, so 700 and 600 look alike, and so do 500 and 400.
        const QColor colour = strength >= 600 ? AppColors::instance().shade600 : AppColors::instance().shade500;
        // This replaces the label's whole sheet at each change of look. Further styling set on a
        // muted label does not last beyond the next one.
        l->setStyleSheet(QStringLiteral("color:%1").arg(colour.name()));
    });
    return l;
}

// Wrapping is what sets it apart from muted, which stays on one line unless the text has breaks of
// its own. The strength is left to muted's default.
QLabel* note(const QString& text, QWidget* parent)
{
    QLabel* l = muted(text, TextRole::Body, parent);
    l->setWordWrap(true);
    return l;
}

QLabel* elided(const QString& text, TextRole role, QWidget* parent, bool muted)
{
    // CardText takes a pair of colours here instead of one from the palette, the greyer pair when
    // muted is true. Within this function that name is the flag, not the muted() above.
    const kitcards::ModeColor ink = muted ? kitcards::ModeColor{QColor(0x64, 0x74, 0x8B), QColor(0x94, 0xA3, 0xB8)}
                                          : kitcards::ModeColor{QColor(0x0F, 0x17, 0x2A), QColor(0xF1, 0xF5, 0xF9)};
    auto* l = new kitcards::CardText(text, 14, 400, ink, kitcards::CardText::Lines::OneLineElided, parent);
    setRole(l, role);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The label itself picks its colour again at each change of look, so no style sheet is written
    // here.
    kitlooks::followTheme(l, [l] { l->applyThemeColor(); });
    return l;
}

// Reaches labels at any depth, and subclasses of QLabel as well, but only those that exist now:
// call it once the card is filled. A label so marked no longer gets mouse events, so a link or
// tooltip on it stops working.
void passClicks(QWidget* card)
{
    for (QLabel* l : card->findChildren<QLabel*>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
}

namespace {
class EnterPresses final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return is the main key and Enter the keypad's; Qt reports them as different keys.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
                    // click() acts as a press by mouse would: it toggles a checkable card, emits
                    // clicked, and does nothing on a disabled one.
                    button->click();
                    // The key is used up here, so it reaches neither the button's own handling nor
                    // a default button of a dialog around it.
                    return true;
                }
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

// By itself a Qt button answers to Space, and to Enter only as a dialog's default, hence the
// filter. The card owns it, so it goes when the card does.
void pressWithEnter(QAbstractButton* card)
{
    card->setFocusPolicy(Qt::StrongFocus);
    card->installEventFilter(new EnterPresses(card));
}

} // namespace listing_card

QPushButton* primaryButton(const QString& text, const QString& objectName, QWidget* parent)
{
    // A '&' of the text ("Pick date & time", a group's name) is shown, not made a shortcut.
    auto* b = new QPushButton(asWrittenInWidget(text), parent);
    b->setObjectName(objectName);
    // The primary colour is read once, when the button is made. outlinedButton below restyles
    // itself instead.
    b->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:%2px;padding:%3px %4px;}")
                         .arg(AppColors::primary().name())
                         .arg(theme::radius::small)
                         .arg(space::s)
                         .arg(space::xxl));
    return b;
}

namespace listing_card {
QLabel* inked(const QString& text, theme::TextRole role, const QColor& ink, QWidget* parent)
{
    // The qualified name is needed: the parameter called text hides the function within this body.
    QLabel* label = listing_card::text(text, role, parent);
    label->setWordWrap(true);
    // The ink keeps its alpha and stays as given; the label does not follow the theme.
    label->setStyleSheet(QStringLiteral("color:%1;").arg(ink.name(QColor::HexArgb)));
    return label;
}
} // namespace listing_card

QPushButton* outlinedButton(const QString& text, const QString& objectName, QWidget* parent)
{
    // A '&' of the text ("Pick date & time", a group's name) is shown, not made a shortcut.
    auto* b = new QPushButton(asWrittenInWidget(text), parent);
    b->setObjectName(objectName);
    // The inks of the mode in force, again at each switch: a button made in the light mode
    // would otherwise keep its dark text on the dark ground.
    kitlooks::followTheme(b, [b] {
        // The colours are asked anew inside the callback, which is what makes them those of the
        // current mode. When disabled, only the text changes colour; the border stays.
        b->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %2;border-radius:%3px;padding:%4px %5px;}"
                                        "QPushButton:disabled{color:%6;}")
                             .arg(formInk().now().name(), formBorder().now().name())
                             .arg(theme::radius::small)
                             .arg(space::s)
                             .arg(space::xxl)
                             .arg(formMutedInk().now().name()));
    });
    return b;
}

// ---- the caption row over table-like cards ----

namespace listing_card {

// The width is fixed whatever the text, so cells of one column line up from row to row. A text
// wider than that is cut off, as the label does not wrap.
QLabel* fixedCell(const QString& text, int width, QWidget* parent, theme::TextRole role)
{
    QLabel* label = listing_card::text(text, role, parent);
    label->setFixedWidth(width);
    return label;
}

// The labels belong to the row and the row to holder, but the caller still has to place the row in
// a layout. With no captions it is an empty row.
QWidget* captionRow(const QString& objectName, const std::vector<ColumnCaption>& captions, QWidget* holder, bool trailingStretch)
{
    auto* row = new QWidget(holder);
    row->setObjectName(objectName);
    auto* h = new QHBoxLayout(row);
    // The cards' own inset and gaps (a card's border is the extra pixel).
    h->setContentsMargins(space::xl + 1, 0, space::l, 0);
    h->setSpacing(space::l);
    // The captions stand in the order given. Widths and stretches must match those of the cards'
    // cells, or the captions drift off their columns.
    for (const ColumnCaption& caption : captions)
        h->addWidget(fixedCell(caption.text, caption.width, row, theme::TextRole::Label), caption.stretch);
    // With captions of stretch 0 this spacer takes all the spare width. Captions with a stretch of
    // their own would share it.
    if (trailingStretch)
        h->addStretch(1);
    return row;
}

} // namespace listing_card

} // namespace kit
