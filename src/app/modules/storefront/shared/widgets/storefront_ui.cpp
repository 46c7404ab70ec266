/*
 * Builds the widgets that storefront pages are put together from: labels, buttons, cards, headers,
 * bars, bands and lists. Most of the look is not set on the widgets themselves: the builders mark
 * them with properties such as sfCard, sfPrimary or sfLink, and the style sheet that stylePage
 * puts on the page selects on those marks. The functions that change a state, setDimmed and
 * setHighlighted, keep it in a property on the widget too, so nothing is stored elsewhere. Looks
 * registered through followTheme read their colours anew when the theme changes. The lists, bars
 * and elided labels fit themselves again as their width or contents change.
 */
#include "app/modules/storefront/shared/widgets/storefront_ui.h"

#include "app/custom_widgets/controls/hover_card.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/visuals/plain_looks.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "framework/async.h"
#include "framework/navigator.h"

#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QResizeEvent>
#include <QtGui/QTextCursor>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>

namespace sfui {

// Word wrap is on by default; callers that need a single line switch it off afterwards. A null
// `objectName` leaves the label unnamed.
QLabel* label(const QString& text, QWidget* parent, int pointSize, bool bold, const char* objectName)
{
    auto* l = new QLabel(text, parent);
    // Plain text is set explicitly because QLabel otherwise guesses the format, and a name or note
    // containing tags would be rendered as markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    l->setFont(f);
    if (objectName)
        l->setObjectName(QString::fromLatin1(objectName));
    return l;
}

QPushButton* primaryButton(const QString& text, QWidget* parent, const char* objectName)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    // The mark that stylePage's sheet matches for the filled look; on a page without that sheet
    // the button looks like any other.
    b->setProperty("sfPrimary", true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(40);
    return b;
}

// Carries no mark of its own, so it takes the sheet's general rule for push buttons. backButton
// and roundButton start from it.
QPushButton* quietButton(const QString& text, QWidget* parent, const char* objectName)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(34);
    return b;
}

// Solid colours from the page's style sheet rather than an opacity effect: a page shown in a
// pop-up is drawn through the effect that rounds its corners, and a button with an effect of its
// own inside it was painted out at its next change, leaving a blank spot that still took taps.
void setDimmed(QPushButton* button, bool dimmed)
{
    // A property that was never set reads as false, so a new button counts as not dimmed and
    // calling with the present state costs nothing. Only the look changes: a dimmed button stays
    // enabled and still sends clicks.
    if (button->property("sfDimmed").toBool() == dimmed)
        return;
    button->setProperty("sfDimmed", dimmed);
    // Qt does not match style sheet selectors again when a dynamic property changes. Taking the
    // style off and putting it on makes the sfDimmed rules apply.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

QPushButton* roundButton(const QString& text, QWidget* parent, const char* objectName)
{
    auto* b = quietButton(text, parent, objectName);
    b->setProperty("sfRound", true);
    // The sheet rounds sfRound buttons by half of kRoundButton, which makes a circle of a square
    // of this size.
    b->setFixedSize(kRoundButton, kRoundButton);
    return b;
}

// `ink` is a function, not a colour, so that the icon can be drawn again in the new look's colour
// when the theme changes; a stored colour would keep the old one. The size is in logical pixels,
// and the pixmap is made at the button's pixel ratio.
void buttonIcon(QPushButton* button, MaterialIcon icon, int size, std::function<QColor()> ink)
{
    button->setIconSize(QSize(size, size));
    kitlooks::followTheme(button, [button, icon, size, ink = std::move(ink)] {
        button->setIcon(QIcon(materialicons::pixmap(icon, size, ink(), button->devicePixelRatioF())));
    });
}

// The mark is drawn once in the given colour and does not follow the theme, unlike buttonIcon.
// Without a parent it is made for a pixel ratio of 1.
QLabel* iconMark(MaterialIcon icon, int size, const QColor& colour, QWidget* parent, const char* objectName)
{
    auto* mark = new QLabel(parent);
    if (objectName)
        mark->setObjectName(QString::fromLatin1(objectName));
    mark->setPixmap(materialicons::pixmap(icon, size, colour, parent ? parent->devicePixelRatioF() : 1.0));
    return mark;
}

QPushButton* backButton(QWidget* parent, const char* objectName)
{
    auto* b = quietButton({}, parent, objectName);
    buttonIcon(b, MaterialIcon::arrowBack, 20, [] { return AppColors::instance().black; });
    b->setToolTip(QStringLiteral("Back"));
    // The button shows no text, so a screen reader gets its name from here.
    b->setAccessibleName(QStringLiteral("Back"));
    b->setFixedWidth(44);
    // The navigator is looked up at the click rather than when the button is built, so the button
    // may be made before there is one. With none, the click does nothing.
    QObject::connect(b, &QPushButton::clicked, b, [] {
        if (auto* navigator = fw::Navigator::root())
            fw::spawn(navigator->maybeBack(), QStringLiteral("storefront.back"));
    });
    return b;
}

// The returned struct gives the caller the frame to place and the two labels whose text may change
// later. The title and the close button are reached only through their object names.
OrderHeader orderHeader(QWidget* parent, const QString& title, const QString& subtitle, const QString& trailing,
                        const char* objectName, const char* closeName)
{
    OrderHeader h;
    // Made without a parent because the card that will hold it is built last, from the finished
    // contents.
    auto* inside = new QWidget();
    auto* row = new QHBoxLayout(inside);
    row->setContentsMargins(0, 0, 0, 0);
    // The cross is the kit's close icon at 15, in the title's colour, 12 clear of the round tap
    // area's edge on every side, and 15 clear of what stands beside it.
    auto* close = roundButton({}, inside, closeName);
    buttonIcon(close, MaterialIcon::close, 15, [] { return AppColors::instance().black; });
    // 39 by 39: the icon's 15 and 12 on either side. This replaces the fixed size that roundButton
    // gave.
    close->setFixedSize(15 + 2 * 12, 15 + 2 * 12);
    row->setSpacing(15);
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    QObject::connect(close, &QPushButton::clicked, close, [] {
        if (auto* navigator = fw::Navigator::root())
            fw::spawn(navigator->maybeBack(), QStringLiteral("storefront.close"));
    });
    row->addWidget(close);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(label(title, inside, 15, true, "orderHeaderTitle"));
    h.subtitle = label(subtitle, inside, 11, false, "orderHeaderSubtitle");
    texts->addWidget(h.subtitle);
    row->addLayout(texts, 1);
    h.trailing = label(trailing, inside, 11, false, "orderHeaderTrailing");
    h.trailing->setWordWrap(false);
    // An empty trailing text is hidden so that it takes neither room nor spacing in the row. A
    // caller that fills it later has to show it as well.
    h.trailing->setVisible(!trailing.isEmpty());
    row->addWidget(h.trailing);
    // The head answers the pointer: its fill and its border change while the pointer is over it.
    // It casts no shadow and keeps its size.
    HoverCardOptions look;
    look.padding = QMargins(12, 8, 12, 8);
    look.border = CardBorder{AppColors::instance().borderSoft, 1};
    look.hoverBorder = CardBorder{AppColors::primary(), 1};
    look.hoverScale = 1.0;
    look.showCardShadow = false;
    h.frame = new CustomHoverCard([] { return AppColors::instance().cardSurface; }, CardCorners::all(10), inside,
                                  std::move(look), parent);
    h.frame->setObjectName(QString::fromLatin1(objectName));
    h.frame->setMinimumHeight(80);
    return h;
}

// `reached` is a count of steps, not an index. With 2, Menu and Cart are dark with the bar between
// them, while Checkout and the bar before it are grey. With 0 no step is dark, and from 3 on all
// are.
QWidget* orderSteps(QWidget* parent, int reached, const char* objectName)
{
    auto* steps = new QWidget(parent);
    steps->setObjectName(QString::fromLatin1(objectName));
    auto* row = new QHBoxLayout(steps);
    row->setContentsMargins(0, 4, 0, 4);
    row->addStretch();
    const AppColors& c = AppColors::instance();
    const QString names[] = {QStringLiteral("Menu"), QStringLiteral("Cart"), QStringLiteral("Checkout")};
    for (int i = 0; i < 3; ++i) {
        const bool on = i < reached;
        // A bar stands before each step but the first and takes the colour of the step it leads
        // to.
        if (i > 0) {
            auto* bar = new QFrame(steps);
            bar->setFixedSize(24, 2);
            kit::paintRule(bar, on ? c.black : c.gray400);
            row->addWidget(bar);
        }
        auto* circle = label(QString::number(i + 1), steps, 10, true);
        circle->setObjectName(QStringLiteral("orderStep%1").arg(i + 1));
        circle->setProperty("reached", on);
        circle->setAlignment(Qt::AlignCenter);
        circle->setFixedSize(24, 24);
        // A radius of 12 on a label 24 by 24 makes the circle.
        kit::roundLabel(circle, on ? c.black : c.gray200, on ? AppColors::whiteStatic() : c.gray400, 12);
        row->addWidget(circle);
        auto* name = label(names[i], steps, 10, on);
        name->setWordWrap(false);
        // A reached name is left to the page's own label colour; only the others are inked here.
        if (!on)
            kit::inkLabel(name, c.gray400, false);
        row->addWidget(name);
    }
    row->addStretch();
    return steps;
}

QPushButton* linkButton(const QString& text, QWidget* parent, const char* objectName)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    // The sheet's sfLink rule takes away ground, border and padding and underlines the text.
    // Without that sheet the flat setting alone keeps the button's face from being drawn.
    b->setProperty("sfLink", true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFlat(true);
    return b;
}

QString totalName(bool taxApplied)
{
    return taxApplied ? QStringLiteral("Total (incl. tax)") : QStringLiteral("Total");
}

// `prefix` starts the object names of the bar and its parts, so that two bars can be told apart:
// "cart" gives cartTotalBar, cartTotalName, cartSeeSummary and cartTotal. The action button is the
// exception and is named by `actionName`.
TotalBar totalBar(QWidget* parent, const QString& actionText, const char* actionName, const char* prefix)
{
    TotalBar t;
    const QString name = QString::fromLatin1(prefix);
    t.frame = card(parent);
    t.frame->setObjectName(name + QStringLiteral("TotalBar"));
    auto* column = new QVBoxLayout(t.frame);
    auto* row = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    left->setSpacing(0);
    // Starts with the wording that includes tax; the caller sets it again with totalName once it
    // knows whether tax applies.
    t.totalName = label(totalName(true), t.frame, 11, false);
    t.totalName->setObjectName(name + QStringLiteral("TotalName"));
    left->addWidget(t.totalName);
    t.seeSummary = linkButton(QStringLiteral("See summary"), t.frame, "");
    t.seeSummary->setObjectName(name + QStringLiteral("SeeSummary"));
    left->addWidget(t.seeSummary, 0, Qt::AlignLeft);
    row->addLayout(left, 1);
    // Empty until the caller writes the amount, which is kept on one line.
    t.total = label({}, t.frame, 14, true);
    t.total->setObjectName(name + QStringLiteral("Total"));
    t.total->setWordWrap(false);
    row->addWidget(t.total);
    column->addLayout(row);
    t.action = primaryButton(actionText, t.frame, actionName);
    column->addWidget(t.action);
    return t;
}

namespace {

// Declared ahead because the veil below uses it, while the definition stands further down with the
// other colour helper. Both unnamed namespace blocks are the same namespace within one source
// file.
QColor halfWayTo(const QColor& from, const QColor& to, double share);

// The tint laid over a card's ground, under its contents: the card at a tenth of the way to red,
// faded in and out through its opacity.
class HighlightVeil final : public QWidget {
public:
    // The veil is a child of the card but in no layout, so it sizes itself: once here from the
    // card's present size, then through the event filter at each resize.
    explicit HighlightVeil(QFrame* card) : QWidget(card), m_fade(new QGraphicsOpacityEffect(this))
    {
        setObjectName(QStringLiteral("sfHighlightVeil"));
        // Lets clicks through to the card and what lies on it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_fade->setOpacity(0.0);
        setGraphicsEffect(m_fade);
        setGeometry(card->rect());
        card->installEventFilter(this);
        // Put beneath its siblings so that the card's contents are painted over the tint.
        lower();
        // Needed because a child made after its parent is already visible stays hidden until it is
        // shown.
        show();
    }
    QGraphicsOpacityEffect* fade() const { return m_fade; }

protected:
    // Installed on the card alone, so `watched` can be cast to a widget. It only looks on: the
    // event goes on to the card.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(static_cast<QWidget*>(watched)->rect());
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override
    {
        const AppColors& c = AppColors::instance();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(halfWayTo(c.cardSurface, c.danger, 0.1));
        // Drawn 1 inside the card with corners of 9, so the card's own 1 pixel border with corners
        // of 10 stays visible around the tint.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 9, 9);
    }

private:
    QGraphicsOpacityEffect* m_fade;
};

} // namespace

// Repeating the present state returns at once and so does not start the fade again. A card that
// was never highlighted gets no veil from a call with false, as the unset property already reads
// false.
void setHighlighted(QFrame* card, bool highlighted)
{
    if (card->property("sfHighlighted").toBool() == highlighted)
        return;
    card->setProperty("sfHighlighted", highlighted);
    // Looked up by name: the veil has no meta-object of its own for findChild to tell it by.
    auto* veil = dynamic_cast<HighlightVeil*>(
        card->findChild<QWidget*>(QStringLiteral("sfHighlightVeil"), Qt::FindDirectChildrenOnly));
    // The veil is made at the first highlight and kept afterwards at opacity 0, to be found and
    // used again next time. Only direct children are searched, so the veil of a card nested inside
    // this one is not taken for its own.
    if (!veil)
        veil = new HighlightVeil(card);
    // The tint comes and goes over 300 ms rather than at once.
    fw::tween(veil->fade(), "opacity", highlighted ? 1.0 : 0.0, fw::animationDuration(fw::Millis(300)));
}

// Just a marked frame: ground, border and rounded corners come from the page's style sheet.
QFrame* card(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setProperty("sfCard", true);
    return f;
}

namespace {

// A card that puts its action to the right of the leading widgets while everything fits on one
// row, and below them when it does not. The leading widgets stay in the grid's first cell; only
// the action moves.
class ActionBar final : public QFrame {
public:
    ActionBar(QWidget* parent, const std::vector<QWidget*>& leading, QWidget* action) : QFrame(parent), m_action(action)
    {
        setProperty("sfCard", true);
        m_grid = new QGridLayout(this);
        m_leading = new QHBoxLayout();
        m_leading->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : leading)
            m_leading->addWidget(w);
        // The stretch keeps the leading widgets together at the left when the cell is wider than
        // they need.
        m_leading->addStretch();
        m_grid->addLayout(m_leading, 0, 0);
        action->setParent(this);
        place(false);
    }

protected:
    bool event(QEvent* e) override
    {
        // A new label asks for a new size: the choice of rows is made again for it.
        const bool handled = QFrame::event(e);
        if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Resize)
            place(width() < oneRowWidth());
        return handled;
    }

private:
    // Adds up preferred sizes rather than present ones, so the answer does not depend on the
    // arrangement in force and the bar cannot flip back and forth. Margins of 11 on both sides,
    // leading widgets of 200, spacing of 6 and an action of 120 need 348; at a width of 340 the
    // action goes below.
    int oneRowWidth() const
    {
        const QMargins m = m_grid->contentsMargins();
        return m.left() + m.right() + m_leading->sizeHint().width() + m_grid->horizontalSpacing()
            + m_action->sizeHint().width();
    }
    void place(bool under)
    {
        // Moving the action asks for a new layout, which comes back through event(). Without this
        // return every request would cause another. m_placed lets the very first call through
        // although m_under already equals its argument.
        if (m_placed && m_under == under)
            return;
        m_placed = true;
        m_under = under;
        // Only takes the action out of the grid; the widget itself and its parent are untouched.
        // On the first call it is not in the grid yet, and nothing happens.
        m_grid->removeWidget(m_action);
        if (under)
            m_grid->addWidget(m_action, 1, 0);
        else
            m_grid->addWidget(m_action, 0, 1);
    }

    QGridLayout* m_grid = nullptr;
    QHBoxLayout* m_leading = nullptr;
    QWidget* m_action = nullptr;
    bool m_placed = false;
    bool m_under = false;
};

} // namespace

QFrame* actionBar(QWidget* parent, const std::vector<QWidget*>& leading, QWidget* action)
{
    return new ActionBar(parent, leading, action);
}

// `changed` gets the text after each edit, already cut to `limit` characters. A limit of 0 or less
// means no limit.
QPlainTextEdit* instructionsBox(const char* objectName, const QString& placeholder, int height, const QString& initial,
                                std::function<void(const QString&)> changed, QWidget* parent, int limit)
{
    auto* notes = new QPlainTextEdit(parent);
    notes->setObjectName(QLatin1String(objectName));
    notes->setPlaceholderText(placeholder);
    notes->setFixedHeight(height);
    // Filled in before the signal is connected, so `changed` is not called for the initial text.
    if (!initial.isEmpty())
        notes->setPlainText(initial);
    QObject::connect(notes, &QPlainTextEdit::textChanged, notes, [notes, limit, changed = std::move(changed)] {
        QString text = notes->toPlainText();
        if (limit > 0 && text.size() > limit) {
            // Setting the text puts the cursor at the start: put it back, so typing goes on in order.
            const int at = std::min(notes->textCursor().position(), limit);
            // The cursor position noted above is no greater than the limit. With a limit of 200,
            // pasting 10 characters after 195 leaves the cursor at 200; a character typed in the
            // middle of a full text goes in there, and the last one drops off the end.
            text.truncate(limit);
            {
                // setPlainText would send textChanged again and run this handler inside itself,
                // calling `changed` twice for one edit.
                const QSignalBlocker quiet(notes);
                notes->setPlainText(text);
            }
            QTextCursor cursor = notes->textCursor();
            cursor.setPosition(at);
            notes->setTextCursor(cursor);
        }
        changed(text);
    });
    return notes;
}

namespace {

class PrimaryBand final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::primary());
        // Square at the top, where the band meets the window's edge; rounded below.
        constexpr qreal kRadius = 20;
        QPainterPath band;
        // The rounded shape and the square strip overlap at the top. Under the default odd-even
        // rule the overlap would be a hole; winding fill counts it as inside.
        band.setFillRule(Qt::WindingFill);
        band.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        band.addRect(QRectF(0, 0, width(), kRadius));
        // Merges both shapes into one outline, so no edge shows where they meet.
        p.drawPath(band.simplified());
    }
};

// An icon in white on a see-through white box, which grows more solid while pressed. It is a
// rounded square by default and a circle when `round` is set.
class BandIconButton final : public QAbstractButton {
public:
    BandIconButton(MaterialIcon icon, QWidget* parent, int side = 44, bool round = false)
        : QAbstractButton(parent),
          m_icon(icon),
          m_round(round)
    {
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor box(Qt::white);
        box.setAlphaF(isDown() ? 0.32 : 0.2);
        p.setBrush(box);
        if (m_round)
            p.drawEllipse(QRectF(rect()));
        else
            p.drawRoundedRect(QRectF(rect()), 12, 12);
        // The icon is half the button's width but at most 22: a side of 44 gives 22, 36 gives 18
        // and 60 still gives 22.
        const QPixmap mark = materialicons::pixmap(m_icon, std::min(22, width() / 2), Qt::white, devicePixelRatioF());
        // On a dense screen the pixmap holds more pixels than it covers, so its logical size is
        // used for centring: 44 pixels at a ratio of 2 take up 22.
        const QSize drawn = mark.deviceIndependentSize().toSize();
        p.drawPixmap(QRect(rect().center() - QPoint(drawn.width() / 2, drawn.height() / 2), drawn), mark);
    }

private:
    MaterialIcon m_icon;
    bool m_round;
};

// A part of the band that is tapped as a whole: its own children draw it; a press tints it.
class BandBlock final : public QAbstractButton {
public:
    explicit BandBlock(QWidget* parent) : QAbstractButton(parent) { setCursor(Qt::PointingHandCursor); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // At rest nothing is painted and the band shows through. The tint lies under the children,
        // as Qt paints a parent before them.
        if (!isDown())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor tint(Qt::white);
        tint.setAlphaF(0.12);
        p.setBrush(tint);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

// Keeps the whole text beside the shown one and cuts it anew at each change of size. text()
// therefore returns what is shown, possibly with an ellipsis, and a text given through plain
// setText is replaced at the next resize.
class ElidedLabel final : public QLabel {
public:
    using QLabel::QLabel;
    void setWhole(const QString& text)
    {
        m_whole = text;
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    void fit()
    {
        const QString shown = fontMetrics().elidedText(m_whole, Qt::ElideRight, std::max(0, contentsRect().width()));
        // The tooltip carries the whole text only while it is cut; once it fits, the tooltip is
        // cleared.
        setToolTip(shown == m_whole ? QString() : m_whole);
        // Setting a label's text asks for a new layout, which may resize the label and lead back
        // here, so an unchanged text is not set again.
        if (shown != text())
            setText(shown);
    }
    QString m_whole;
};

} // namespace

// Comes back empty and as a plain QLabel; its text goes in through setElidedText.
QLabel* elidedLabel(QWidget* parent, int pointSize, bool bold, const char* objectName)
{
    auto* l = new ElidedLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(false);
    // Its width is the layout's to give: the text follows it, never the other way round.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont f = l->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    l->setFont(f);
    if (objectName)
        l->setObjectName(QString::fromLatin1(objectName));
    return l;
}

void setElidedText(QLabel* label, const QString& text)
{
    // QLabel::setText is not virtual, so the kind of label has to be found out here. Any other
    // label gets the text as it is.
    if (auto* elided = dynamic_cast<ElidedLabel*>(label))
        elided->setWhole(text);
    else
        label->setText(text);
}

QWidget* primaryBand(QWidget* parent, const char* objectName)
{
    auto* band = new PrimaryBand(parent);
    band->setObjectName(QString::fromLatin1(objectName));
    return band;
}

QAbstractButton* bandBlock(QWidget* parent, const char* objectName)
{
    auto* block = new BandBlock(parent);
    block->setObjectName(QString::fromLatin1(objectName));
    return block;
}

QAbstractButton* bandIconButton(MaterialIcon icon, QWidget* parent, const char* objectName)
{
    auto* button = new BandIconButton(icon, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

// The same class as bandIconButton makes, with a side chosen by the caller and a circle as its
// box.
QAbstractButton* bandRoundButton(MaterialIcon icon, int side, QWidget* parent, const char* objectName)
{
    auto* button = new BandIconButton(icon, parent, side, true);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

QVBoxLayout* pageColumn(QWidget* holder)
{
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(16, 12, 16, 12);
    return column;
}

namespace {

// The mean of each channel in whole numbers, rounded down: 255 and 0 give 127. Alpha is not
// carried over, so the result is opaque, as setDimmed's solid colours require.
QColor halfWay(const QColor& from, const QColor& to)
{
    return QColor((from.red() + to.red()) / 2, (from.green() + to.green()) / 2, (from.blue() + to.blue()) / 2);
}

// `from` moved a `share` of the way to `to`.
QColor halfWayTo(const QColor& from, const QColor& to, double share)
{
    // Works in either direction and drops the fraction: from 100 to 200 at a share of 0.1 gives
    // 110, and from 200 to 101 at 0.5 gives 150. A share of 0 returns `from`, and 1 returns `to`.
    const auto mix = [share](int a, int b) { return int(a + (b - a) * share); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

} // namespace

// The sheet applies to the page and everything inside it, widgets added later included. Its first
// rule addresses the page by object name, so the page needs its name before this is called.
void stylePage(QWidget* page)
{
    page->setAutoFillBackground(true);
    // Read again at each switch of the light or dark look: a page kept under another (the home
    // under Account, where the look is chosen) shows the new look when it comes back.
    kitlooks::followTheme(page, [page] {
        const AppColors& c = AppColors::instance();
        // A main button that cannot go on yet is the button at half strength over its card,
        // its white label likewise: solid colours, the same wherever the button is drawn.
        const QColor dimmedPrimary = halfWay(QColor(AppColors::primaryHex()), c.cardSurface);
        // Mixed with the dimmed ground, not with the card, because that ground is what the label
        // stands on.
        const QColor dimmedLabel = halfWay(Qt::white, dimmedPrimary);
        // Any other button at half strength: its label and outline halfway to the card.
        const QColor dimmedText = halfWay(c.black, c.cardSurface);
        const QColor dimmedBorder = halfWay(c.borderSoft, c.cardSurface);
        // The rules depend on weight and order. A rule with a property outweighs the bare
        // QPushButton rule wherever it stands, and the one naming both sfPrimary and sfDimmed
        // outweighs each alone. Disabled weighs the same as sfPrimary, so it wins only by coming
        // later; moved up, a disabled main button would keep its full colour. The last arg call
        // fills the one marker left, %14.
        page->setStyleSheet(
            QStringLiteral("QWidget#%1 { background: %2; }"
                           "QFrame[sfCard=\"true\"] { background: %3; border: 1px solid %4; border-radius: 10px; }"
                           "QPushButton[sfLink=\"true\"] { background: transparent; border: none; padding: 0;"
                           " color: %6; text-decoration: underline; }"
                           "QPushButton { background: %3; color: %6; border: 1px solid %4; border-radius: 8px;"
                           " padding: 6px 14px; }"
                           "QPushButton:checked { border: 2px solid %5; color: %5; font-weight: bold; }"
                           "QPushButton[sfDimmed=\"true\"] { color: %12; border-color: %13; }"
                           "QPushButton[sfPrimary=\"true\"] { background: %5; color: white; border: none;"
                           " font-weight: bold; }"
                           "QPushButton[sfPrimary=\"true\"][sfDimmed=\"true\"] { background: %10; color: %11; }"
                           "QPushButton:disabled { background: %7; color: %8; }"
                           "QPushButton[sfRound=\"true\"] { border-radius: %14px; padding: 0; }"
                           "QLineEdit, QPlainTextEdit { background: %3; color: %6; border: 1px solid %4;"
                           " border-radius: 8px; padding: 6px; }"
                           "QLabel { color: %6; background: transparent; border: none; }"
                           "QLabel[sfNotice=\"true\"] { color: %9; }")
                .arg(page->objectName(), c.pageBackground.name(), c.cardSurface.name(), c.borderSoft.name(),
                     AppColors::primaryHex(), c.black.name(), c.gray200.name(), c.gray400.name(), c.danger.name(),
                     dimmedPrimary.name(), dimmedLabel.name(), dimmedText.name(), dimmedBorder.name())
                .arg(kRoundButton / 2));
    });
}

void plainList(QListView* list)
{
    list->setFrameShape(QFrame::NoFrame);
    // The viewport is given the ground too: once the page's style sheet has polished it, it no
    // longer takes a new ground from the list.
    kitlooks::followTheme(list, [list] {
        for (QWidget* w : {static_cast<QWidget*>(list), list->viewport()}) {
            // The palette is copied, changed and set back, so that its other colours stay as they
            // were.
            QPalette palette = w->palette();
            palette.setColor(QPalette::Base, AppColors::instance().pageBackground);
            w->setPalette(palette);
        }
    });
}

QListView* listOnPage(const QString& objectName, QWidget* parent)
{
    auto* list = new QListView(parent);
    list->setObjectName(objectName);
    plainList(list);
    return list;
}

namespace {

// Runs `fit` each time the list is given another width (its rows' heights depend on it).
class RefitOnResize final : public QObject {
public:
    // The list is the parent, so this object lives and dies with it and nobody needs to keep a
    // pointer.
    RefitOnResize(QListView* list, std::function<void()> fit) : QObject(list), m_fit(std::move(fit))
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            auto* resize = static_cast<QResizeEvent*>(event);
            // Only the width counts. `fit` sets the list's height, which is itself a resize;
            // answering that as well would make it call itself.
            if (resize->size().width() != resize->oldSize().width())
                m_fit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_fit;
};

} // namespace

// Gives the list the full height of its rows so that the surrounding page does the scrolling.
// Every row is measured at each change, so this suits short lists.
void fitListToRows(QListView* list)
{
    // Rows may differ in height; with uniform sizes the view would take one row's size for all.
    list->setUniformItemSizes(false);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const auto fit = [list] {
        // The frame on both sides, then each row's hint with the spacing above and below it.
        // Without a frame, three rows of 50 at a spacing of 4 make 3 * (50 + 8) = 174. An empty
        // model leaves just the frame.
        int height = 2 * list->frameWidth();
        if (QAbstractItemModel* model = list->model())
            for (int row = 0; row < model->rowCount(); ++row)
                height += list->sizeHintForRow(row) + 2 * list->spacing();
        list->setFixedHeight(height);
        // Lays the rows out at once for the new height instead of waiting for the view's delayed
        // layout.
        list->doItemsLayout();
    };
    // The model has to be set before this call. Without one, nothing is connected and the height
    // is not fitted, and a model set later is not followed.
    QAbstractItemModel* model = list->model();
    if (!model)
        return;
    // The list is the context of each connection, so it ends when either the list or the model is
    // destroyed. The view connected its own slots when the model was set, so it has taken in a
    // change before `fit` measures.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, list, fit);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, fit);
    QObject::connect(model, &QAbstractItemModel::modelReset, list, fit);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, list, fit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, list, fit);
    new RefitOnResize(list, fit);
    // The rows already in the model send no signal, so the first fit is made here.
    fit();
}

} // namespace sfui
