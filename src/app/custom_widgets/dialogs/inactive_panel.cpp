/*
 * Builds and paints the inactive-business panel. The constructor stacks the pieces once, top to
 * bottom, in a layout without spacing of its own, so each gap is an explicit spacer; afterwards
 * only the note and the margins change. Those margins hold the shadow room plus an inset that
 * follows the window's width, and paintEvent leaves the same shadow room around the card, so the
 * two must agree. Lengths are mostly given in design units and pass through panelPx, while the
 * small widgets draw their own backgrounds beneath their content.
 */
#include "app/base/date_pattern.h"
#include "app/custom_widgets/dialogs/inactive_panel.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"

#include <QtCore/QLocale>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace inactive_panel {

// Scales a design length and rounds it to whole pixels. Each length is rounded on its own, so a
// sum of scaled parts can differ by a pixel from the scaled sum; code that must match a size
// should add up the same parts.
int panelPx(qreal design)
{
    return qRound(customSizeScaler(design));
}

// Glyphs of the icon font the kit's list does not name.
constexpr char16_t kGlyphBlock = 0xe14b;
constexpr char16_t kGlyphReport = 0xe160;

// Room around the card for its shadow.
int shadowRoom()
{
    return panelPx(14);
}

// `size` is in design units, which dialogFont scales, but `letterSpacing` goes to the font as
// unscaled pixels, and 0 leaves the font's own spacing. The label has no parent here: it belongs
// to the caller until a layout with a parent widget takes it.
QLabel* text(const QString& value, const QString& name, qreal size, int weight, QColor color, Qt::Alignment align,
             qreal letterSpacing = 0)
{
    auto* label = new QLabel(value);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // names and reasons come from the server
    label->setWordWrap(true);
    label->setAlignment(align);
    QFont font = dialog_parts::dialogFont(size, weight);
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// A wrapped text of the panel whose lines stand `lineHeight` times its size apart.
dialog_parts::TextBlock* spacedText(const QString& value, const QString& name, qreal size, int weight, QColor color,
                                    Qt::Alignment align, qreal lineHeight, qreal letterSpacing = 0)
{
    QFont font = dialog_parts::dialogFont(size, weight);
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    // Names and reasons come from the server: the block draws them as plain text.
    auto* block = new dialog_parts::TextBlock(value, font, color.rgba(), color.rgba(), lineHeight, 0);
    block->setObjectName(name);
    block->setAlignment(align);
    return block;
}

// `size` is in pixels already scaled, unlike the font sizes above, so callers pass panelPx(...)
// and it must not be scaled again.
QLabel* glyph(char16_t code, int size, const QColor& color)
{
    auto* label = new QLabel;
    label->setPixmap(materialicons::pixmap(static_cast<MaterialIcon>(code), size, color));
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The red circle holding the "block" icon, with its glow.
class Badge : public QWidget {
public:
    Badge()
    {
        setObjectName(QStringLiteral("inactiveBadge"));
        // At a scale of 1 the widget is 88 + 2 × 12 = 112 pixels square. The circle is drawn 12 in
        // from each edge, which leaves the space the glow is painted in.
        setFixedSize(panelPx(88) + 2 * panelPx(12), panelPx(88) + 2 * panelPx(12));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(panelPx(12), panelPx(12), panelPx(88), panelPx(88));
        // The largest ring comes first and the smaller ones are laid over it, so the tint builds
        // up towards the circle. The alpha rises as well: 17 for i = 4, then 22, 29 and 44 for i =
        // 1. The added 3 shifts the glow downwards.
        for (int i = 4; i >= 1; --i) { // the glow: rings fading outwards
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xEF, 0x44, 0x44, int(255 * 0.35 / (i + 1))));
            p.drawEllipse(circle.adjusted(-i * 2.5, -i * 2.5 + 3, i * 2.5, i * 2.5 + 3));
        }
        QLinearGradient fill(circle.topLeft(), circle.bottomRight());
        fill.setColorAt(0, QColor(0xEF4444));
        fill.setColorAt(1, QColor(0xB91C1C));
        // The pen is still Qt::NoPen from the loop, so the circle gets no outline. Its opaque fill
        // hides the middle of the rings.
        p.setBrush(fill);
        p.drawEllipse(circle);
        const QPixmap icon = materialicons::pixmap(static_cast<MaterialIcon>(kGlyphBlock), panelPx(44), Qt::white, devicePixelRatioF());
        p.drawPixmap(QPointF(circle.center().x() - panelPx(44) / 2.0, circle.center().y() - panelPx(44) / 2.0), icon);
    }
};

// The "INACTIVE" pill.
class Pill : public QLabel {
public:
    Pill() : QLabel(QStringLiteral("INACTIVE"))
    {
        setObjectName(QStringLiteral("inactivePill"));
        QFont font = dialog_parts::dialogFont(12, QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
        setFont(font);
        setAlignment(Qt::AlignCenter);
        // The margins belong to the label's size hint, so the pill grows around its text; without
        // them the rounded ends would touch the letters.
        setContentsMargins(panelPx(14), panelPx(6), panelPx(14), panelPx(6));
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, QColor(0xFCA5A5));
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards puts the centre of the 1-pixel pen on pixel centres, so the border
        // stays sharp and inside the widget. A radius of half the height makes the ends round.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(dialog_parts::withOpacity(QColor(0xEF4444), 0.35), 1));
        p.setBrush(dialog_parts::withOpacity(QColor(0xEF4444), 0.16));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        // QLabel::paintEvent opens its own painter on this widget, and a widget can have only one
        // active painter at a time. The background must also come first, or it would cover the
        // text.
        p.end();
        QLabel::paintEvent(event);
    }
};

// A rounded box drawn in white at low opacity (the tiles and the note box).
class SoftBox : public QWidget {
public:
    // `radius` is kept in design units and scaled on each paint; passing a value already scaled
    // would scale it twice. `fillOpacity` runs from 0 to 1: 0.04 becomes an alpha of int(10.2) =
    // 10.
    SoftBox(const QString& name, qreal fillOpacity, qreal radius) : m_fill(fillOpacity), m_radius(radius)
    {
        setObjectName(name);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(QColor(255, 255, 255, int(255 * 0.08)), 1));
        p.setBrush(QColor(255, 255, 255, int(255 * m_fill)));
        p.drawRoundedRect(r, panelPx(m_radius), panelPx(m_radius));
    }

private:
    qreal m_fill;
    qreal m_radius;
};

// The 44 × 44 tinted square holding a tile's icon.
class TileIcon : public QWidget {
public:
    TileIcon(char16_t code, QColor iconColor, QColor tint) : m_code(code), m_icon(iconColor), m_tint(tint)
    {
        setFixedSize(panelPx(44), panelPx(44));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_tint);
        p.drawRoundedRect(QRectF(rect()), panelPx(12), panelPx(12));
        // The pixmap is requested for the screen's pixel ratio, while its position is worked out
        // in logical pixels: at a scale of 1, (44 - 22) / 2 = 11 from each edge.
        const QPixmap icon = materialicons::pixmap(static_cast<MaterialIcon>(m_code), panelPx(22), m_icon, devicePixelRatioF());
        p.drawPixmap(QPointF((width() - panelPx(22)) / 2.0, (height() - panelPx(22)) / 2.0), icon);
    }

private:
    char16_t m_code;
    QColor m_icon;
    QColor m_tint;
};

// The object names of the two texts derive from `name`: "noticeReason" gives "noticeReasonLabel"
// and "noticeReasonValue", so renaming a tile renames them too. The text column has the stretch,
// so it takes the width the icon leaves and the value wraps within it.
QWidget* tile(const QString& name, char16_t icon, QColor iconColor, QColor tint, const QString& label, const QString& value)
{
    auto* box = new SoftBox(name, 0.04, 16);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(panelPx(16), panelPx(16), panelPx(16), panelPx(16));
    row->setSpacing(panelPx(14));
    row->addWidget(new TileIcon(icon, iconColor, tint), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(panelPx(6));
    column->addWidget(text(label, name + QStringLiteral("Label"), 13, QFont::DemiBold, QColor(0xCBD5E1), Qt::AlignLeft, 0.2));
    column->addWidget(spacedText(value, name + QStringLiteral("Value"), 16, QFont::Medium, QColor(0xF1F5F9), Qt::AlignLeft, 1.45));
    row->addLayout(column, 1);
    return box;
}

QString markedAtText(const QDateTime& when)
{
    return date_pattern::qt(when, QStringLiteral("dd MMM yyyy, hh:mm AP"));
}

ActionButton::ActionButton(const QString& text, QChar glyph, bool filled, QWidget* parent)
    : QPushButton(text, parent),
      m_glyph(glyph),
      m_filled(filled)
{
    setCursor(Qt::PointingHandCursor);
    setFont(dialog_parts::dialogFont(16, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A text 100 pixels wide asks for 100 + 20 + 10 + 48 = 178 at a scale of 1. The 48 is more than
// the 24 that paintEvent holds back, so a button at its hinted width shows its label whole.
QSize ActionButton::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    return {textWidth + panelPx(20) + panelPx(10) + panelPx(48), panelPx(54)};
}

// Lower than the hint on purpose of layout: a narrow panel may squeeze the button below its text
// width, and paintEvent then shortens the label.
QSize ActionButton::minimumSizeHint() const
{
    return {panelPx(120), panelPx(54)};
}

void ActionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool hovered = underMouse();
    QColor content;
    if (m_filled) {
        // Read on each paint, so a changed primary colour shows at the next repaint.
        QColor fill = AppColors::primary();
        // Pressed wins over hovered (118 against 108, higher being darker). isDown() is tested
        // separately because the keyboard can press a button the pointer is not over.
        if (hovered || isDown())
            fill = fill.darker(isDown() ? 118 : 108);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        content = Qt::white;
    } else {
        p.setPen(QPen(QColor(255, 255, 255, int(255 * 0.22)), 1));
        p.setBrush(hovered ? QColor(255, 255, 255, 14) : QColor(Qt::transparent));
        content = QColor(0xF8FAFC);
    }
    p.drawRoundedRect(r, panelPx(14), panelPx(14));
    if (hasFocus()) {
        p.setPen(QPen(QColor(255, 255, 255, 140), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), panelPx(12), panelPx(12));
    }
    const int icon = panelPx(20);
    const int gap = panelPx(10);
    // The label is cut before the group is measured, so icon, gap and text are centred by what is
    // really shown. With a width of 120 at a scale of 1, the label gets at most 120 - 20 - 10 - 24
    // = 66, which leaves at least 12 free on either side.
    const QString label = fontMetrics().elidedText(text(), Qt::ElideRight, width() - icon - gap - panelPx(24));
    const int total = icon + gap + fontMetrics().horizontalAdvance(label);
    const qreal left = (width() - total) / 2.0;
    p.drawPixmap(QPointF(left, (height() - icon) / 2.0),
                 materialicons::pixmap(static_cast<MaterialIcon>(m_glyph.unicode()), icon, content, devicePixelRatioF()));
    p.setPen(content);
    p.setFont(font());
    p.drawText(QRectF(left + icon + gap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}

} // namespace inactive_panel

// `content` has been moved into m_content before the body runs, so everything below must read the
// member. Widgets are created without a parent and become children of the panel when they enter
// its layout.
InactivePanel::InactivePanel(InactivePanelContent content, QWidget* parent) : QWidget(parent), m_content(std::move(content))
{
    using namespace inactive_panel;
    setObjectName(QStringLiteral("inactivePanel"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);

    m_layout->addWidget(new Badge, 0, Qt::AlignHCenter);
    // At a scale of 1 this adds 22 - 12 = 10; with the 12 inside the badge, the circle stands 22
    // above the pill.
    m_layout->addSpacing(panelPx(22) - panelPx(12)); // the badge's glow room counts towards the gap
    m_layout->addWidget(new Pill, 0, Qt::AlignHCenter);
    m_layout->addSpacing(panelPx(16));
    m_layout->addWidget(spacedText(m_content.title, QStringLiteral("noticeTitle"), 28, QFont::Bold, QColor(0xF8FAFC),
                                   Qt::AlignHCenter, 1.25, -0.3));
    m_layout->addSpacing(panelPx(10));
    m_layout->addWidget(spacedText(m_content.businessName, QStringLiteral("noticeBusinessName"), 20, QFont::DemiBold,
                                   AppColors::primary(), Qt::AlignHCenter, 1.3));
    m_layout->addSpacing(panelPx(28));

    // Trimmed first, so a reason made only of spaces gets no tile. The spacer between the tiles is
    // added only when both exist; with one or neither, the fixed gaps around them are all that
    // remains.
    const QString reason = m_content.reason.trimmed();
    if (!reason.isEmpty())
        m_layout->addWidget(tile(QStringLiteral("noticeReason"), kGlyphReport, QColor(0xFCA5A5),
                                 dialog_parts::withOpacity(QColor(0xEF4444), 0.2), TranslationKeys::textBusinessInactiveReasonLabel(), reason));
    if (!reason.isEmpty() && m_content.markedAt)
        m_layout->addSpacing(panelPx(14));
    if (m_content.markedAt)
        m_layout->addWidget(tile(QStringLiteral("noticeMarkedAt"), char16_t(MaterialIcon::schedule), QColor(0x93C5FD),
                                 dialog_parts::withOpacity(QColor(0x2563EB), 0.2), TranslationKeys::textBusinessInactiveMarkedAt(),
                                 markedAtText(*m_content.markedAt)));

    m_layout->addSpacing(panelPx(24));
    auto* noteBox = new SoftBox(QStringLiteral("inactiveNoteBox"), 0.05, 14);
    auto* noteRow = new QHBoxLayout(noteBox);
    noteRow->setContentsMargins(panelPx(16), panelPx(14), panelPx(16), panelPx(14));
    noteRow->setSpacing(panelPx(12));
    noteRow->addWidget(glyph(char16_t(MaterialIcon::infoOutline), panelPx(20), QColor(0x94A3B8)), 0, Qt::AlignTop);
    m_note = spacedText(m_content.note, QStringLiteral("inactiveNote"), 15, QFont::Medium, QColor(0x94A3B8), Qt::AlignLeft, 1.5);
    noteRow->addWidget(m_note, 1);
    m_layout->addWidget(noteBox);

    m_layout->addSpacing(panelPx(28));
    auto* primary = new ActionButton(m_content.primaryLabel, QChar(char16_t(MaterialIcon::logout)), true);
    primary->setObjectName(QStringLiteral("noticeLogoutButton"));
    // The action is looked up at the click, and the test is needed because calling an empty
    // std::function throws. The primary button appears even without an action and then does
    // nothing.
    connect(primary, &QPushButton::clicked, this, [this] {
        if (m_content.primaryAction)
            m_content.primaryAction();
    });
    m_layout->addWidget(primary);
    // Decided once, here: the button needs permission, an action and a label together, and a panel
    // built without it does not gain one later.
    if (m_content.switchAllowed && m_content.secondaryAction && !m_content.secondaryLabel.isEmpty()) {
        m_layout->addSpacing(panelPx(12));
        auto* secondary = new ActionButton(m_content.secondaryLabel, QChar(char16_t(MaterialIcon::swapHoriz)), false);
        secondary->setObjectName(QStringLiteral("noticeSwitchButton"));
        connect(secondary, &QPushButton::clicked, this, [this] {
            if (m_content.secondaryAction)
                m_content.secondaryAction();
        });
        m_layout->addWidget(secondary);
    }
    // Must follow the creation of m_layout, which it writes to.
    applyInset();
}

// Updates the stored content along with the text block, so content() keeps matching what is shown.
// Nothing is rebuilt, which suits a note that changes repeatedly.
void InactivePanel::setNote(const QString& note)
{
    m_content.note = note;
    m_note->setText(note);
}

// The threshold is compared with the unscaled window width, and only the resulting inset is
// scaled.
int InactivePanel::contentInset(int windowWidth)
{
    return inactive_panel::panelPx(windowWidth >= 640 ? 40 : 28);
}

int InactivePanel::shadowRoom()
{
    return inactive_panel::shadowRoom();
}

void InactivePanel::applyInset()
{
    // The width of the surrounding window decides, not that of the panel; a panel that is its own
    // window uses its own width.
    const int inset = contentInset(window() && window() != this ? window()->width() : width());
    // Changing the margins invalidates the layout, so an unchanged inset returns early rather than
    // causing that on every resize. m_inset starts at -1, which no inset equals, so the first call
    // gets through.
    if (inset == m_inset)
        return;
    m_inset = inset;
    const int room = inactive_panel::shadowRoom();
    // At a scale of 1, a window 800 wide gives 14 + 40 = 54 on each side, and one 500 wide gives
    // 14 + 28 = 42.
    m_layout->setContentsMargins(room + inset, room + inset, room + inset, room + inset);
}

// Both the given width and the result include the margins, and so the shadow room. It uses the
// inset last applied, not one worked out for `width`.
int InactivePanel::heightForWidth(int width) const
{
    return m_layout->totalHeightForWidth(width);
}

QSize InactivePanel::sizeHint() const
{
    // The 560 covers the shadow room too: at a scale of 1 the card itself is 560 - 2 × 14 = 532
    // wide.
    const int w = qRound(customSizeScaler(560));
    return {w, heightForWidth(w)};
}

void InactivePanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyInset();
}

void InactivePanel::paintEvent(QPaintEvent*)
{
    using namespace inactive_panel;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int room = shadowRoom();
    const QRectF card = QRectF(rect()).adjusted(room, room, -room, -room);
    const qreal radius = panelPx(24);
    // A deep shadow: rounded rings darkening towards the card, a little lower than it.
    p.setPen(Qt::NoPen);
    // With a room of 14 this draws seven rings, from i = 14 with an alpha of 1 to i = 2 with 19.
    // Dividing by room + 1 keeps the outermost factor above zero. Adding i to the radius keeps the
    // corners parallel to the card's, and room / 3 moves the shadow down by about 4.7.
    for (int i = room; i >= 1; i -= 2) {
        p.setBrush(QColor(0, 0, 0, int(255 * 0.45 * (1.0 - qreal(i) / (room + 1)) / 5)));
        p.drawRoundedRect(card.adjusted(-i, -i + room / 3.0, i, i + room / 3.0), radius + i, radius + i);
    }
    // Painted after the rings because its opaque fill has to cover their overlapping middle.
    QLinearGradient fill(card.topLeft(), card.bottomRight());
    fill.setColorAt(0, QColor(0x243044));
    fill.setColorAt(1, QColor(0x1A2332));
    p.setBrush(fill);
    p.setPen(QPen(QColor(255, 255, 255, int(255 * 0.2)), 1));
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
