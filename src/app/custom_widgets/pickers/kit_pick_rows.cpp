/*
 * Lays out and paints a picker's choices in two forms: full-width rows, and cards that wrap up to
 * four across under group headings. Both delegates read one shared PickState at paint time, so
 * what is chosen and how many is not stored here. For rows, zonesOf and titleLayoutOf settle the
 * rectangles first and paintRow then draws into them, moving a left and a right edge inwards as
 * each part takes its room. For cards, sizeHint and paint work out the same column width
 * separately, and the two must agree. Mouse movement over the card view feeds a lift value per
 * key, which paint turns into a raised card with a deeper shadow.
 */
#include "app/custom_widgets/pickers/kit_pick_rows.h"
#include "app/custom_widgets/pickers/kit_pick_view.h"

#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"

#include "framework/animation.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace kit {

namespace {

// A row card 10 from the next, room under the texts for a line of 25-high pills.
constexpr int kRowHeight = 86;
// Half of this gap is taken off the top and half off the bottom of each item, so an 86-high row
// paints a card 76 high. The fixed offsets in titleLayoutOf and paintRow are measured from that
// card's top: pills start at 46 and end at 71.
constexpr int kRowGap = 10;
constexpr int kPillHeight = 25;
constexpr int kPillPadding = 10;
constexpr int kPillRadius = 2;
constexpr int kPillGap = 5;
constexpr int kQtyBox = 28;         // one of the "−" and "+" squares of a quantity row
constexpr int kTypedBoxWidth = 120; // the box a typed quantity is written in
constexpr int kActionWidth = 64;    // a row's own action button
constexpr int kActionIconWidth = 32; // the same drawn as its icon alone
constexpr int kActionIcon = 20;
// Less the gap this leaves a card 48 high, too low for the subtitle and pill offsets, which is why
// such rows paint their title and then stop.
constexpr int kOneLineRowHeight = 58; // a row of one line, with its gap
constexpr int kLeadingSize = 22;      // a row's leading text (an emoji)

constexpr int kCardGap = 10;
// The narrowest a card may get before pickCardColumns drops a column.
constexpr int kCardMinWidth = 82;
// The card's parts are stacked by fixed offsets in ChoiceCardDelegate::paint: the strip to 3, the
// header to 69, the figures from 75 to 107, the footer from 111. A change here goes into the
// footer, which takes what is left.
constexpr int kCardHeight = 149;
constexpr int kHeadingHeight = 30;
constexpr int kHeadingGapAbove = 14; // between one group's last cards and the next heading

} // namespace

namespace pickview {

// Gives out the row's right side from the outer edge inwards: first the mode's control, then the
// row's own action. `right` is the edge still free, and each part leaves 10 before the next. Zones
// that do not apply keep their default value. In a 400 by 86 row at the origin `right` starts at
// 383; with a mark the text ends at 353.
RowZones zonesOf(const QRect& rect, const PickState& state, const ChoiceRow& row)
{
    RowZones z;
    const QRect card = rect.adjusted(2, kRowGap / 2, -2, -kRowGap / 2);
    const int middle = card.center().y();
    int right = card.right() - 14;
    // The typed box is given to disabled rows as well; the mark further down is for enabled rows.
    if (state.mode == PickMode::TypedQuantity) {
        z.box = QRect(right - kTypedBoxWidth, middle - 16, kTypedBoxWidth, 32);
        right = z.box.left() - 10;
    } else if (state.mode == PickMode::ManyWithQuantity && state.isChosen(row.key)) {
        // The squares are placed from the whole item's edge, not the card's, with 40 between them
        // for the figure. In a 400-wide row at x 0, plus starts at 357, minus at 289, and the text
        // ends at 279.
        const int y = rect.center().y() - kQtyBox / 2;
        z.plus = QRect(rect.right() - 14 - kQtyBox, y, kQtyBox, kQtyBox);
        z.minus = QRect(z.plus.left() - 40 - kQtyBox, y, kQtyBox, kQtyBox);
        right = z.minus.left() - 10;
    } else if (row.enabled) {
        z.mark = QRect(right - 20, middle - 10, 20, 20);
        right = z.mark.left() - 10;
    }
    // The action sits left of whichever control was placed, so it shifts inwards when a row is
    // chosen and its mark gives way to the wider quantity squares.
    if (row.hasAction) {
        const int width = state.actionIcon ? kActionIconWidth : kActionWidth;
        z.action = QRect(right - width, middle - 14, width, 28);
        right = z.action.left() - 10;
    }
    // With neither control nor action, as for a disabled row outside the typed mode, the text runs
    // to 14 short of the card's edge.
    z.textRight = right;
    return z;
}

namespace {

constexpr int kSubtitleHeight = 18;
constexpr int kSubtitleGap = 2; // under a title of two lines

// `text` on at most two lines of `width`, cut with an ellipsis at the end of the second; and the
// lines it takes.
std::pair<QString, int> onTwoLines(const QFontMetrics& metrics, int width, const QString& text)
{
    // Wrapping anywhere lets a long word without spaces break too. paintRow draws two-line titles
    // with the same flags; if they differed, the text could wrap at other places than were
    // measured here.
    const int flags = Qt::TextWordWrap | Qt::TextWrapAnywhere;
    // The 10000-high box leaves the wrapped text room to grow, so the height returned is that of
    // all its lines.
    const auto height = [&](const QString& t) { return metrics.boundingRect(QRect(0, 0, width, 10000), flags, t).height(); };
    const int twoLines = 2 * metrics.lineSpacing();
    QString shown = text;
    if (height(shown) > twoLines) {
        // Takes one character off at a time and measures again with the ellipsis added, so the cut
        // lands where the second line is full. It stops at one character, which ends the loop even
        // when the width is too small for anything to fit.
        while (shown.size() > 1 && height(shown + QStringLiteral("…")) > twoLines)
            shown.chop(1);
        // Trimming keeps a space at the cut from standing before the ellipsis.
        shown = shown.trimmed() + QStringLiteral("…");
    }
    return {shown, height(shown) > metrics.lineSpacing() ? 2 : 1};
}

} // namespace

// Decides where the title and subtitle go and whether the title takes two lines; `title` must be
// the metrics of the font it will be drawn in. A one-line title is returned whole, as the painter
// shortens it. An empty subtitle rectangle tells paintRow to draw none.
TitleLayout titleLayoutOf(const QRect& card, int left, int right, const QFontMetrics& title, const ChoiceRow& row,
                          bool oneLineRows)
{
    TitleLayout out;
    out.shown = row.title;
    // Kept at 1 or more, because the controls and leading parts can use up the whole row and the
    // texts are wrapped to this width.
    const int width = std::max(1, right - left);
    if (oneLineRows) {
        out.title = QRect(left, card.top(), width, card.height());
        return out;
    }
    // Pills and notes keep the line under the subtitle, so a title beside them stays on one line.
    const bool twoLines = row.twoLineTitle && row.note.isEmpty() && row.badges.isEmpty();
    // One line gets the full card height and is centred by the painter's alignment. Two lines get
    // a box exactly two lines high, starting one line above the middle.
    if (twoLines && row.subtitle.isEmpty()) {
        // Up to two lines in the middle of the row.
        std::tie(out.shown, out.lines) = onTwoLines(title, width, row.title);
        out.title = out.lines == 2 ? QRect(left, card.center().y() - title.lineSpacing(), width, 2 * title.lineSpacing())
                                   : QRect(left, card.top(), width, card.height());
        return out;
    }
    if (twoLines) {
        // The title's one or two lines with the subtitle under them, the two together in the middle.
        std::tie(out.shown, out.lines) = onTwoLines(title, width, row.title);
        // With a line spacing of 17, a two-line title is 34 high and the block is 34 + 2 + 18 =
        // 54, so in a 76-high card it starts 11 below the top. A one-line title makes the block 37
        // high and it starts at 19.
        const int titleHeight = out.lines * title.lineSpacing();
        const int total = titleHeight + kSubtitleGap + kSubtitleHeight;
        const int top = card.top() + (card.height() - total) / 2;
        out.title = QRect(left, top, width, titleHeight);
        out.subtitle = QRect(left, top + titleHeight + kSubtitleGap, width, kSubtitleHeight);
        return out;
    }
    // The fixed layout: the title from 8 to 28 and the subtitle from 28 to 46, where the notes and
    // pills begin. The title keeps its place when there is no subtitle.
    out.title = QRect(left, card.top() + 8, width, 20);
    if (!row.subtitle.isEmpty())
        out.subtitle = QRect(left, card.top() + 28, width, kSubtitleHeight);
    return out;
}

// The base class is initialised before the members, so `state` is still whole when oneLineRows is
// read and is moved from afterwards. The row height is passed on once, here, while paintRow reads
// oneLineRows again at each paint; the flag therefore has to be settled before the delegate is
// built.
ChoiceRowDelegate::ChoiceRowDelegate(std::shared_ptr<const PickState> state, QString actionText, QObject* parent)
    : fw::RowDelegate<ChoiceRow>(state->oneLineRows ? kOneLineRowHeight : kRowHeight, parent),
      m_state(std::move(state)),
      m_actionText(std::move(actionText))
{}

// Draws from the outside in: the card, the control and action at the right, the trailing text,
// then the leading text, icon and picture at the left. The title, subtitle, note and pills share
// what remains between `left` and `right`, so each part must move its edge before the next is
// placed.
void ChoiceRowDelegate::paintRow(QPainter* p, const QStyleOptionViewItem& option, const ChoiceRow& row) const
{
    const AppColors& c = AppColors::instance();
    const bool chosen = m_state->isChosen(row.key);
    const QRect card = option.rect.adjusted(2, kRowGap / 2, -2, -kRowGap / 2);
    p->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(card), 12, 12);
    // Being chosen wins over being disabled, so a chosen row that is no longer available keeps its
    // tint; its texts still turn muted, as they depend on `enabled` alone.
    const QColor fill = chosen ? colourAtOpacity(AppColors::primary(), 0.08)
                               : (!row.enabled ? c.gray200 : (m_state->unfilledRows ? QColor(Qt::transparent) : c.cardSurface));
    p->fillPath(path, fill);
    p->setPen(QPen(chosen ? AppColors::primary() : c.borderSoft, 2));
    p->drawPath(path);

    const QColor text = row.enabled ? c.shade900 : c.shade500;
    const RowZones z = zonesOf(option.rect, *m_state, row);
    int right = z.textRight;
    // The mark: a radio for one choice, a box for many.
    const QRect mark = z.mark;
    if (m_state->mode == PickMode::TypedQuantity) {
        QPainterPath box;
        box.addRoundedRect(QRectF(z.box), 8, 8);
        p->fillPath(box, c.cardSurface);
        // A row counts as typed once it has an entry in `quantities`, even if that entry is 0;
        // without one the box shows the hint in the muted colour. The border follows isChosen
        // instead.
        const bool typed = m_state->quantities.contains(row.key);
        p->setPen(QPen(chosen ? AppColors::primary() : c.gray400, chosen ? 2 : 1));
        p->drawPath(box);
        p->setPen(typed ? text : c.shade500);
        p->drawText(z.box, Qt::AlignCenter, typed ? QString::number(m_state->quantities.value(row.key)) : m_state->quantityHint);
    } else if (m_state->mode == PickMode::ManyWithQuantity && chosen) {
        const QRect minus = z.minus;
        const QRect plus = z.plus;
        p->setPen(QPen(AppColors::primary(), 1.5));
        p->drawRoundedRect(minus, 6, 6);
        p->drawRoundedRect(plus, 6, 6);
        p->drawText(minus, Qt::AlignCenter, QStringLiteral("−"));
        p->drawText(plus, Qt::AlignCenter, QStringLiteral("+"));
        // The squares are drawn in primary and the figure between them in the row's text colour. A
        // chosen row with no entry in `quantities` shows 1.
        p->setPen(text);
        p->drawText(QRect(minus.right(), minus.top(), plus.left() - minus.right(), kQtyBox), Qt::AlignCenter,
                    QString::number(m_state->quantities.value(row.key, 1)));
    } else if (row.enabled) {
        p->setPen(QPen(chosen ? AppColors::primary() : c.gray400, 2));
        if (m_state->mode == PickMode::Single) {
            p->drawEllipse(mark);
            if (chosen) {
                p->setBrush(AppColors::primary());
                p->drawEllipse(mark.adjusted(5, 5, -5, -5));
                p->setBrush(Qt::NoBrush);
            }
        } else {
            p->drawRoundedRect(mark, 4, 4);
            if (chosen)
                p->fillRect(mark.adjusted(5, 5, -4, -4), AppColors::primary());
        }
    }
    if (row.hasAction && m_state->actionIcon) {
        // The icon is rendered at the screen's pixel ratio to stay sharp on high-density displays;
        // a painter without a device counts as 1.
        const qreal ratio = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        const QRect icon(z.action.center().x() - kActionIcon / 2, z.action.center().y() - kActionIcon / 2, kActionIcon, kActionIcon);
        p->drawPixmap(icon, materialicons::pixmap(*m_state->actionIcon, kActionIcon, AppColors::primary(), ratio));
    } else if (row.hasAction) {
        QPainterPath pill;
        pill.addRoundedRect(QRectF(z.action), 8, 8);
        p->fillPath(pill, colourAtOpacity(AppColors::primary(), 0.10));
        p->setPen(AppColors::primary());
        QFont f = option.font;
        f.setWeight(QFont::DemiBold);
        f.setPixelSize(12);
        p->setFont(f);
        p->drawText(z.action, Qt::AlignCenter, m_actionText);
    }
    if (!row.trailing.isEmpty()) {
        QFont f = option.font;
        f.setWeight(QFont::DemiBold);
        p->setFont(f);
        // At most 140 wide, so a long text here is cut rather than pushing out the title. An
        // advance of 60 gives w = 64 and moves the right edge in by 74.
        const int w = std::min(140, QFontMetrics(f).horizontalAdvance(row.trailing) + 4);
        p->setPen(row.enabled ? AppColors::primary() : c.shade600);
        drawElided(p, QRect(right - w, card.top(), w, card.height()), row.trailing, Qt::AlignRight | Qt::AlignVCenter);
        right -= w + 10;
    }
    int left = card.left() + 16;
    if (!row.leading.isEmpty()) {
        QFont big = option.font;
        big.setPixelSize(kLeadingSize);
        p->setFont(big);
        p->setPen(text);
        const int w = QFontMetrics(big).horizontalAdvance(row.leading) + 2;
        p->drawText(QRect(left, card.top(), w, card.height()), Qt::AlignLeft | Qt::AlignVCenter, row.leading);
        left += w + 10;
    }
    if (row.icon && row.iconSize > 0) {
        const QRect place(left, card.center().y() - row.iconSize / 2, row.iconSize, row.iconSize);
        const qreal ratio = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        const QColor ink = row.accent.isValid() ? row.accent : text;
        p->drawPixmap(place, materialicons::pixmap(*row.icon, row.iconSize, ink, ratio));
        // QRect::right() is the last pixel inside, left + width - 1, hence the + 1 before the gap.
        // A 20-wide icon at 18 ends at 37 and the next part starts at 48.
        left = place.right() + 1 + 10;
    } else if (row.icon) {
        // The row's icon in a 40 by 40 place before the texts.
        constexpr int kIconPlace = 40;
        const QRect place(left, card.center().y() - kIconPlace / 2, kIconPlace, kIconPlace);
        const qreal ratio = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        const QColor ink = row.accent.isValid() ? row.accent : text;
        p->drawPixmap(place.adjusted(2, 2, -2, -2), materialicons::pixmap(*row.icon, kIconPlace - 4, ink, ratio));
        left = place.right() + 1 + 12;
    }
    if (row.picture) {
        // The thumbnail: a square as tall as the card leaves, before the texts.
        const int side = std::max(0, card.height() - 20);
        const QRect place(left, card.center().y() - side / 2, side, side);
        auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        // The image painter is bound to a view, which is known only once a paint names it, so it
        // is made on the first picture and made again if the delegate paints for another view. The
        // cast is needed because the style option hands out a const widget.
        if (view && (!m_images || m_imageView != view)) {
            m_images = std::make_unique<RowImagePainter>(const_cast<QAbstractItemView*>(view), QSize(2 * side, 2 * side));
            m_imageView = view;
        }
        // A blank address skips the painter and goes straight to the fallback tile, as does a
        // paint with no image painter to use.
        const RowImagePainter::Drawn drawn = m_images && !row.picture->trimmed().isEmpty()
            ? m_images->paint(*p, QRectF(place), *row.picture, 8)
            : RowImagePainter::Drawn::error;
        // The grey tile stands for an error alone; after any other result the place is left as the
        // image painter drew it.
        if (drawn == RowImagePainter::Drawn::error) {
            const qreal ratio = p->device() ? p->device()->devicePixelRatioF() : 1.0;
            p->setPen(Qt::NoPen);
            p->setBrush(c.gray200);
            p->drawRoundedRect(QRectF(place), 8, 8);
            p->setBrush(Qt::NoBrush);
            const int mark = side / 2;
            p->drawPixmap(QRect(place.center().x() - mark / 2, place.center().y() - mark / 2, mark, mark),
                          materialicons::pixmap(MaterialIcon::imageNotSupported, mark, c.shade500, ratio));
        }
        left = place.right() + 1 + 12;
    }
    // The title font has to be on the painter before titleLayoutOf is called, since the metrics
    // passed to it are the painter's current ones.
    QFont title = option.font;
    title.setWeight(QFont::DemiBold);
    title.setPixelSize(14);
    p->setFont(title);
    p->setPen(text);
    const TitleLayout place = titleLayoutOf(card, left, right, p->fontMetrics(), row, m_state->oneLineRows);
    // A two-line title was already cut to fit, so it is drawn as it stands; a single line is
    // shortened here.
    if (place.lines == 2)
        p->drawText(place.title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere, place.shown);
    else
        drawElided(p, place.title, place.shown, Qt::AlignLeft | Qt::AlignVCenter);
    // A title of one line in a lower row, or of two with nothing under it, is all the row says.
    const bool titleAlone =
        m_state->oneLineRows || (row.twoLineTitle && row.subtitle.isEmpty() && row.note.isEmpty() && row.badges.isEmpty());
    // A row in the one-line form ends here even if it has a subtitle, note or pills.
    if (titleAlone)
        return;
    QFont small = option.font;
    small.setPixelSize(12);
    p->setFont(small);
    p->setPen(c.shade600);
    if (!place.subtitle.isEmpty()) {
        QFont subtitle = small;
        subtitle.setItalic(row.italicSubtitle);
        p->setFont(subtitle);
        drawElided(p, place.subtitle, row.subtitle);
        // Back to the upright font, because the note and pills below are measured and drawn with
        // whatever font the painter holds.
        p->setFont(small);
    }
    if (!row.note.isEmpty()) {
        // Two lines at most: a longer note is cut at the end of the second.
        const QFontMetrics metrics = p->fontMetrics();
        const int width = std::max(1, right - left);
        QString shown = row.note;
        const QRect twoLines(left, card.top() + 46, width, 2 * metrics.lineSpacing());
        // Measured with no limit on height, then shortened a character at a time as in onTwoLines.
        // Here the text wraps between words only, and the drawing call uses the same wrapping.
        if (metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, shown).height() > twoLines.height()) {
            while (shown.size() > 1
                   && metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, shown + QStringLiteral("…")).height()
                          > twoLines.height())
                shown.chop(1);
            shown = shown.trimmed() + QStringLiteral("…");
        }
        p->setPen(AppColors::primary());
        p->drawText(twoLines, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
    }
    // The pills: 25 high, 10 either side of the text, corners of 2, 5 apart, cut with an ellipsis
    // where the row runs out.
    int x = left;
    for (int i = 0; i < row.badges.size(); ++i) {
        const QString& badge = row.badges.at(i);
        // Measured as the painter draws it (its device's resolution), a pixel spare for rounding.
        const int w = std::min(std::max(0, right - x), p->fontMetrics().horizontalAdvance(badge) + 1 + 2 * kPillPadding);
        // A width of 20 or less is all padding with no room for a letter. The loop ends rather
        // than skipping, since later pills would start at this same x. A text 40 wide gives a
        // 61-wide pill, and the next starts 66 further on.
        if (w <= 2 * kPillPadding)
            break;
        const QRect pill(x, card.top() + 46, w, kPillHeight);
        // The tone and colour lists run parallel to `badges` but may be shorter: a badge past the
        // end of the tones is primary. A valid colour of its own overrides the tone's colour and
        // also drops the outline.
        BadgeTone tone = size_t(i) < row.badgeTones.size() ? row.badgeTones[size_t(i)] : BadgeTone::primary;
        QColor colour = badgeToneColour(tone);
        if (size_t(i) < row.badgeColours.size() && row.badgeColours[size_t(i)].isValid()) {
            colour = row.badgeColours[size_t(i)];
            tone = BadgeTone::neutral; // a state badge: no outline
        }
        if (tone == BadgeTone::primary) {
            p->setPen(QPen(colourAtOpacity(colour, 0.35), 1));
            p->setBrush(colourAtOpacity(colour, 0.10));
        } else {
            // A state badge: its colour at the tone's opacity behind its text, no outline.
            p->setPen(Qt::NoPen);
            p->setBrush(colourAtOpacity(colour, kBadgeToneFillOpacity));
        }
        p->drawRoundedRect(pill, kPillRadius, kPillRadius);
        p->setBrush(Qt::NoBrush);
        p->setPen(colour);
        drawElided(p, pill.adjusted(kPillPadding, 0, -kPillPadding, 0), badge, Qt::AlignCenter);
        x += w + kPillGap;
    }
}

// The view is the delegate's parent, so m_view stays valid for the delegate's life. Mouse tracking
// makes move events arrive with no button held, and the filter goes on the viewport because that
// is the widget an item view receives them on.
ChoiceCardDelegate::ChoiceCardDelegate(std::shared_ptr<const PickState> state, QListView* view)
    : QStyledItemDelegate(view),
      m_state(std::move(state)),
      m_view(view)
{
    view->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
}

// How far a card is raised, from 0 at rest to 1 when fully hovered. A key with no entry is at
// rest.
qreal ChoiceCardDelegate::lift(const QString& key) const
{
    return m_lift.value(key, 0.0);
}

// Turns mouse movement into a cursor shape and a hovered key. It returns false throughout, so the
// view still handles each event itself.
bool ChoiceCardDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view->viewport())
        return false;
    if (event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = m_view->indexAt(at);
        const ChoiceRow* row = index.isValid() ? rowOf(index) : nullptr;
        // The click cursor over a card that can be taken, "forbidden" over any other card.
        if (row && !row->heading)
            m_view->viewport()->setCursor(row->enabled ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
        else
            m_view->viewport()->unsetCursor();
        // Headings, blank space and disabled cards all give an empty key, which lowers the card
        // that was raised.
        hover(row && !row->heading && row->enabled ? row->key : QString());
    } else if (event->type() == QEvent::Leave) {
        // No move event follows once the mouse is outside, so without this the last card would
        // stay raised.
        m_view->viewport()->unsetCursor();
        hover(QString());
    }
    return false;
}

// Keeps one hovered key, an empty one meaning none, and starts the old card down and the new one
// up together. The early return matters: moves within one card would otherwise restart its
// animation each time.
void ChoiceCardDelegate::hover(const QString& key)
{
    if (key == m_hovered)
        return;
    const QString left = m_hovered;
    m_hovered = key;
    if (!left.isEmpty())
        animateLift(left, 0.0);
    if (!key.isEmpty())
        animateLift(key, 1.0);
}

void ChoiceCardDelegate::animateLift(const QString& key, qreal to)
{
    // Stopped first so two animations do not write the same key. The new one starts from the lift
    // reached so far: a card left at 0.4 goes down from 0.4, without jumping to 1.
    if (QVariantAnimation* running = m_lifting.value(key))
        running->stop();
    const fw::Millis duration = fw::animationDuration(fw::Millis(200));
    const qreal from = m_lift.value(key, 0.0);
    // With animation times reduced to zero, or nothing to travel, the end value is set at once.
    if (duration.count() <= 0 || from == to) {
        setLift(key, to);
        return;
    }
    auto* anim = new QVariantAnimation(this);
    anim->setStartValue(from);
    anim->setEndValue(to);
    anim->setDuration(int(duration.count()));
    anim->setEasingCurve(QEasingCurve::OutCubic);
    connect(anim, &QVariantAnimation::valueChanged, this, [this, key](const QVariant& v) { setLift(key, v.toReal()); });
    m_lifting.insert(key, anim);
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

// A value of 0 removes the entry, so the map holds just the cards that are off their rest
// position. The whole viewport is repainted, as the lift is stored by key and not by place.
void ChoiceCardDelegate::setLift(const QString& key, qreal value)
{
    if (value <= 0)
        m_lift.remove(key);
    else
        m_lift.insert(key, value);
    m_view->viewport()->update();
}

// The width the cards are laid out in: the same whether or not the vertical scroll bar shows, so
// a bar that comes and goes as the cards wrap never changes how many fit on a row.
int ChoiceCardDelegate::rowWidth() const
{
    const QScrollBar* bar = m_view->verticalScrollBar();
    // A visible bar has already narrowed the viewport; a hidden one has its width taken off here.
    // With a 14-wide bar, a 400 viewport without it and a 386 one with it both give 385, one pixel
    // being kept spare.
    const int room = m_view->viewport()->width() - (bar && bar->isVisible() ? 0 : m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view));
    return std::max(1, room - 1);
}

// The gaps are part of the item sizes: each card but the last of its row is 10 wider than what is
// drawn, and each is 10 taller. At a width of 385 there are four columns of 88, so a row takes 3 ×
// 98 + 88 = 382 and fits. Headings ask for the full width and so stand on a line of their own.
QSize ChoiceCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int width = rowWidth();
    const ChoiceRow* row = rowOf(index);
    if (!row)
        return {};
    // The first heading has no gap above it; later ones are 44 high instead of 30.
    if (row->heading)
        return {width, kHeadingHeight + (index.row() > 0 ? kHeadingGapAbove : 0)};
    const int columns = pickCardColumns(width);
    const int cardWidth = (width - (columns - 1) * kCardGap) / columns;
    const bool last = columnOf(index) % columns == columns - 1;
    return {cardWidth + (last ? 0 : kCardGap), kCardHeight + kCardGap};
}

namespace {

// A soft shadow under `shape`: layers of the colour spread over `blur`, so it fades outwards.
void drawShadow(QPainter* p, const QRectF& shape, qreal radius, QColor colour, qreal blur, qreal dy, qreal spread = 0)
{
    constexpr int kLayers = 6;
    // The opacity is shared among the six layers, which overlap most near the shape and add up
    // there to about the colour asked for. With a blur of 12 and a spread of 1 the layers reach 7,
    // 6, 5, 4, 3 and 2 beyond the shape.
    const qreal alpha = colour.alphaF() / kLayers;
    colour.setAlphaF(alpha);
    for (int i = 0; i < kLayers; ++i) {
        const qreal grow = spread + blur / 2 * (qreal(kLayers - i) / kLayers);
        QPainterPath layer;
        layer.addRoundedRect(shape.adjusted(-grow, -grow + dy, grow, grow + dy), radius + grow, radius + grow);
        p->fillPath(layer, colour);
    }
}

// The look of a card that brings none of its own, derived from one accent. The values are given by
// position, so their order must follow the fields of ChoiceCardLook.
ChoiceCardLook lookFrom(const QColor& accent)
{
    const AppColors& c = AppColors::instance();
    return {accent,         colourAtOpacity(accent, 0.12), colourAtOpacity(accent, 0.14), c.shade400,
            colourAtOpacity(AppColors::primary(), 0.12), accent, colourAtOpacity(accent, kBadgeToneFillOpacity)};
}

} // namespace

// Paints a heading or a card, from the shadow up to the tick. The state saved at the start must be
// restored on both ways out, the heading's early return included.
void ChoiceCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ChoiceRow* row = rowOf(index);
    if (!row)
        return;
    const AppColors& c = AppColors::instance();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (row->heading) {
        QFont f = option.font;
        f.setPixelSize(18);
        f.setWeight(QFont::DemiBold);
        f.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
        p->setFont(f);
        p->setPen(c.shade800); // the heading text colour
        // Uses the bottom 30 of the item less 6, so the extra space of a later heading stays blank
        // above its text.
        const QRect text = option.rect.adjusted(0, option.rect.height() - kHeadingHeight, 0, -6);
        fw::RowDelegateBase::drawElided(p, text, row->title, Qt::AlignLeft | Qt::AlignBottom);
        p->restore();
        return;
    }
    // The same sums as in sizeHint. The item's own rectangle includes the gap in all but the last
    // column, so the card is drawn at the computed width instead.
    const int width = rowWidth();
    const int columns = pickCardColumns(width);
    const int cardWidth = (width - (columns - 1) * kCardGap) / columns;
    const bool chosen = m_state->isChosen(row->key);
    const bool blocked = !row->enabled;
    // A chosen card takes its chosen look and does not fall back on its ordinary one; without it
    // the look is derived from primary. An unchosen card without a look uses its own accent, or
    // primary if that is not valid.
    const std::optional<ChoiceCardLook>& given = chosen ? row->chosenCardLook : row->cardLook;
    const ChoiceCardLook look =
        given ? *given : lookFrom(chosen || !row->accent.isValid() ? AppColors::primary() : row->accent);
    const QColor accent = look.accent;
    // A hovered card that can be taken rises by 2 and its shadow deepens.
    const qreal lifted = blocked ? 0.0 : lift(row->key);
    // The half pixel puts a one-wide border on whole pixels, and the lift moves the card up by as
    // much as 2. All later parts are placed from this rectangle, so they rise with it.
    const QRectF card(option.rect.left() + 0.5, option.rect.top() + 0.5 - 2 * lifted, cardWidth - 1, kCardHeight - 1);
    QPainterPath frame;
    frame.addRoundedRect(card, 14, 14);
    if (!blocked) {
        // From rest to fully raised the shadow goes from opacity 0.05, blur 8 and offset 3 to
        // 0.10, 14 and 6. A blocked card has none.
        drawShadow(p, card, 14, colourAtOpacity(c.shade950, 0.05 + 0.05 * lifted), 8 + 6 * lifted, 3 + 3 * lifted);
        if (chosen && look.glow.alpha() > 0)
            drawShadow(p, card, 14, look.glow, 12, 0, 1);
    }
    p->fillPath(frame, c.cardSurface);
    // The strip and header are plain rectangles, clipped to the frame so they follow its rounded
    // corners. The restore after them drops the clip before the rest is drawn.
    p->save();
    p->setClipPath(frame);
    // The strip, then the header in the card's colour.
    p->fillRect(QRectF(card.left(), card.top(), card.width(), 3), accent);
    const QRectF header(card.left(), card.top() + 3, card.width(), 66);
    p->fillRect(header, look.headerBg);
    p->restore();
    const QRectF tile(header.left() + 10, header.top() + 10, 28, 28);
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, 8, 8);
    p->fillPath(tilePath, look.accentSoft);
    p->setPen(QPen(colourAtOpacity(accent, 0.20), 1));
    p->drawPath(tilePath);
    p->setPen(QPen(accent, 2));
    p->drawRect(tile.adjusted(8, 10, -8, -12)); // a table top on its legs
    p->drawLine(QPointF(tile.left() + 10, tile.bottom() - 12), QPointF(tile.left() + 10, tile.bottom() - 7));
    p->drawLine(QPointF(tile.right() - 10, tile.bottom() - 12), QPointF(tile.right() - 10, tile.bottom() - 7));
    QFont name = option.font;
    name.setPixelSize(14);
    name.setWeight(QFont::DemiBold);
    p->setFont(name);
    p->setPen(blocked ? c.shade700 : c.shade950); // the secondary or the strong text colour
    const int textLeft = int(tile.right()) + 8;
    // Leaves 30 free for the tick, which starts 28 from the card's right edge.
    const int textRight = int(card.right()) - (chosen && row->enabled ? 30 : 8);
    fw::RowDelegateBase::drawElided(p, QRect(textLeft, int(header.top()) + 8, textRight - textLeft, 20), row->title);
    QFont small = option.font;
    small.setPixelSize(11);
    p->setFont(small);
    int x = textLeft;
    constexpr int kDot = 6;
    constexpr int kTagMaxWidth = 56;
    for (int i = 0; i < row->badges.size(); ++i) {
        const QString& badge = row->badges.at(i);
        // The pills may run on to 8 from the edge even on a chosen card, as they start 37 below
        // the card's top and the tick ends at 28. With under 20 left the remaining ones are
        // dropped.
        const int room = int(card.right()) - 8 - x;
        if (room < 20)
            break;
        // Measured as the painter draws it, a pixel spare for rounding.
        const int textWidth = p->fontMetrics().horizontalAdvance(badge) + 1;
        if (i == 0) {
            // The state: a dot and its label, fully rounded.
            const int w = std::min(room, 6 + kDot + 3 + textWidth + 6);
            const QRect pill(x, int(header.top()) + 34, w, 18);
            p->setPen(Qt::NoPen);
            p->setBrush(look.pillBackground);
            p->drawRoundedRect(pill, 9, 9);
            p->setBrush(look.pillForeground);
            p->drawEllipse(QRectF(pill.left() + 6, pill.center().y() + 0.5 - kDot / 2.0, kDot, kDot));
            p->setBrush(Qt::NoBrush);
            p->setPen(look.pillForeground);
            fw::RowDelegateBase::drawElided(p, pill.adjusted(6 + kDot + 3, 0, -6, 0), badge, Qt::AlignLeft | Qt::AlignVCenter);
            x += w + 4;
        } else {
            // A tag: in the accent on its faint tint, outlined, its text centred, never wider than 56.
            const int w = std::min({room, kTagMaxWidth, textWidth + 10});
            const QRect pill(x, int(header.top()) + 34, w, 18);
            p->setPen(QPen(colourAtOpacity(accent, 0.25), 1));
            p->setBrush(colourAtOpacity(accent, 0.10));
            p->drawRoundedRect(QRectF(pill).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
            p->setBrush(Qt::NoBrush);
            p->setPen(accent);
            fw::RowDelegateBase::drawElided(p, pill.adjusted(5, 0, -5, 0), badge, Qt::AlignCenter);
            x += w + 4;
        }
    }
    // The body: two figures in a soft box, a thin line between them.
    const QRectF body(card.left() + 10, header.bottom() + 6, card.width() - 20, 44 - 12);
    QPainterPath bodyPath;
    bodyPath.addRoundedRect(body, 8, 8);
    const QColor bodyFill = resolveColor(colourAtOpacity(accent, 0.10), colourAtOpacity(look.accentSoft, 0.35));
    p->fillPath(bodyPath, bodyFill);
    p->setPen(QPen(colourAtOpacity(accent, 0.12), 1));
    p->drawPath(bodyPath);
    p->drawLine(QPointF(body.center().x(), body.top() + 6), QPointF(body.center().x(), body.bottom() - 6));
    QFont stat = option.font;
    stat.setPixelSize(13);
    stat.setWeight(QFont::DemiBold);
    p->setFont(stat);
    // Both figures get the same width, half of the box less 14, so a long left figure is shortened
    // before it reaches the dividing line.
    const int half = int(body.width() / 2);
    // Each figure after its icon: the left one from the box's start, the right one ending at its end.
    const auto statIcon = [&](int i) -> std::optional<MaterialIcon> {
        return size_t(i) < row->statIcons.size() ? std::optional<MaterialIcon>(row->statIcons[size_t(i)]) : std::nullopt;
    };
    // The icon and colour lists may be shorter than the figures: a missing icon draws none, and a
    // missing or invalid colour falls back to the accent.
    const auto statColour = [&](int i) {
        return size_t(i) < row->statColours.size() && row->statColours[size_t(i)].isValid() ? row->statColours[size_t(i)] : accent;
    };
    constexpr int kStatIcon = 16;
    const int iconTop = int(body.center().y()) - kStatIcon / 2;
    const qreal ratio = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    if (!row->stats.isEmpty()) {
        const QColor ink = statColour(0);
        p->setPen(ink);
        QRect figure(int(body.left()) + 10, int(body.top()), half - 14, int(body.height()));
        if (const auto icon = statIcon(0)) {
            p->drawPixmap(QRect(figure.left(), iconTop, kStatIcon, kStatIcon), materialicons::pixmap(*icon, kStatIcon, ink, ratio));
            figure.setLeft(figure.left() + kStatIcon + 4);
        }
        fw::RowDelegateBase::drawElided(p, figure, row->stats.at(0));
    }
    if (row->stats.size() > 1) {
        const QColor ink = statColour(1);
        p->setPen(ink);
        QRect figure(int(body.center().x()) + 4, int(body.top()), half - 14, int(body.height()));
        if (const auto icon = statIcon(1)) {
            // The text ends at the right, so its width must be known to set the icon just before
            // it. In a figure 60 wide with a text of 22, the icon starts at 18 and the text at 38,
            // filling the last 22.
            const int textWidth = std::min(figure.width() - kStatIcon - 4, p->fontMetrics().horizontalAdvance(row->stats.at(1)));
            const int iconLeft = figure.right() + 1 - textWidth - 4 - kStatIcon;
            p->drawPixmap(QRect(iconLeft, iconTop, kStatIcon, kStatIcon), materialicons::pixmap(*icon, kStatIcon, ink, ratio));
            figure.setLeft(iconLeft + kStatIcon + 4);
        }
        fw::RowDelegateBase::drawElided(p, figure, row->stats.at(1), Qt::AlignRight | Qt::AlignVCenter);
    }
    // The footer: up to two lines.
    QFont foot = option.font;
    foot.setPixelSize(12);
    p->setFont(foot);
    p->setPen(blocked ? QColor(0xC4, 0x33, 0x08) : c.shade700);
    const QRect footer(int(card.left()) + 10, int(body.bottom()) + 4, int(card.width()) - 20,
                       int(card.bottom() - body.bottom()) - 6);
    // Cuts the text to the length of two lines before it is wrapped. The 8 allows for space lost
    // at the end of the first line: a footer 200 wide keeps up to 392 of text.
    const QString footerText = QFontMetrics(foot).elidedText(row->subtitle, Qt::ElideRight, footer.width() * 2 - 8);
    p->drawText(footer, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, footerText);
    // A table in use by someone else: under a veil.
    if (blocked)
        p->fillPath(frame, colourAtOpacity(c.shade200, 0.45));
    // Drawn after the veil, so the border of a blocked card keeps its full colour.
    p->setPen(QPen(chosen ? accent : look.border, chosen ? 2 : 1));
    p->drawPath(frame);
    // A chosen card that is blocked keeps the thicker border but gets no tick, matching the text
    // width set aside earlier.
    if (chosen && row->enabled) {
        const QRectF badge(card.right() - 28, card.top() + 6, 22, 22);
        p->setPen(QPen(Qt::white, 2));
        p->setBrush(AppColors::primary());
        p->drawEllipse(badge);
        p->setBrush(Qt::NoBrush);
        p->drawPolyline(QPolygonF({QPointF(badge.left() + 6, badge.center().y()), QPointF(badge.left() + 10, badge.bottom() - 7),
                                   QPointF(badge.right() - 5, badge.top() + 7)}));
    }
    p->restore();
}

const ChoiceRow* ChoiceCardDelegate::rowOf(const QModelIndex& index) const
{
    // The row comes from the model itself, so the view's model must be a RowSource of ChoiceRow.
    // Another model, or an invalid index, gives null, and the callers check for that.
    const auto* rows = dynamic_cast<const fw::RowSource<ChoiceRow>*>(index.model());
    return rows ? rows->rowAt(index.row()) : nullptr;
}

// The card's position within its group, counted back to the heading before it, since each group
// starts on a new line. With a heading at row 0, the card at row 6 gets 5; in four columns 5 % 4 =
// 1, the second column. The walk grows with the size of the group.
int ChoiceCardDelegate::columnOf(const QModelIndex& index) const
{
    int n = 0;
    for (int r = index.row() - 1; r >= 0; --r) {
        const ChoiceRow* before = rowOf(index.model()->index(r, 0));
        if (!before || before->heading)
            break;
        ++n;
    }
    return n;
}

} // namespace pickview

// The most columns, four at the most, whose cards stay at least 82 wide with gaps of 10 between
// them. Four need a width of 358, three 266 and two 174; anything less gives one, so callers can
// divide by the result. At 357 there are three cards of 112.
int pickCardColumns(int width)
{
    for (int n = 4; n > 1; --n)
        if (width - (n - 1) * kCardGap >= n * kCardMinWidth)
            return n;
    return 1;
}

} // namespace kit
