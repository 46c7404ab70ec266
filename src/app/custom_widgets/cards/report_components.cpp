/*
 * Draws and assembles the small parts of a report from palette colours and scaled sizes. Text goes
 * through reportText(), which fixes a label's colour when it is made; surfaces, borders and bars
 * are painted in the paintEvent methods, which read their theme colours anew at each paint. The
 * summary strip and the figure row therefore listen for a change of look and recolour their labels
 * in applyColours(). The figure row can also follow an observable list, and then replaces all its
 * tiles on each change.
 */
#include "app/custom_widgets/cards/report_components.h"
#include "app/base/number_format.h"

#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/theme/report_theme.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace report_components_detail {

// A label draws plain text in its WindowText colour. The palette is copied, changed in that one
// role and set again, so the label's other colours stay as they were.
void recolour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace report_components_detail

// The layers depend on their order: the card surface first, then the see-through tint over it,
// then the border and the bar. The tint is an opacity from 0 to 1. The painter's state is not
// restored, so the caller gets it back with antialiasing on and the accent pen set.
void paintAccentFigureCard(QPainter& p, const QRect& rect, const QColor& accent, qreal tint)
{
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = accent;
    fill.setAlphaF(tint);
    const QRectF box = QRectF(rect).adjusted(0.6, 0.6, -0.6, -0.6);
    QPainterPath path;
    path.addRoundedRect(box, 10, 10);
    p.fillPath(path, AppColors::instance().cardSurface);
    p.fillPath(path, fill);
    p.setPen(QPen(accent, 1.2));
    p.drawPath(path);
    // The bar leaves out 10 at the top and at the bottom, the corner radius, so it stays on the
    // straight part of the edge. A rect 100 high gives a box of 98.8 and a bar of 78.8.
    p.fillRect(QRectF(box.left() + 1, box.top() + 10, 3, box.height() - 20), accent);
}

ReportIconTile::ReportIconTile(MaterialIcon glyph, QWidget* parent) : QWidget(parent), m_glyph(glyph)
{
    setObjectName(QStringLiteral("reportIconTile"));
    setFixedSize(sizeHint());
}

QSize ReportIconTile::sizeHint() const
{
    const int side = qRound(customSizeScaler(42));
    return {side, side};
}

void ReportIconTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = customSizeScaler(10);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    p.fillPath(path, AppColors::primary());
    const int glyph = qRound(customSizeScaler(32));
    // Centres the glyph: in a tile of 42 a glyph of 32 starts at (42 - 32) / 2 = 5. The device
    // pixel ratio is passed along so the pixmap can match the screen's density.
    p.drawPixmap(QPoint((width() - glyph) / 2, (height() - glyph) / 2),
                 materialicons::pixmap(m_glyph, glyph, Qt::white, devicePixelRatioF()));
}

ReportAccentBar::ReportAccentBar(const QColor& colour, QWidget* parent) : QWidget(parent), m_colour(colour)
{
    setObjectName(QStringLiteral("reportAccentBar"));
    setFixedSize(sizeHint());
}

QSize ReportAccentBar::sizeHint() const
{
    return {qRound(customSizeScaler(4)), qRound(customSizeScaler(48))};
}

void ReportAccentBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Corners of half the width make the ends fully round, a radius of 2 for a bar 4 wide.
    path.addRoundedRect(QRectF(rect()), width() / 2.0, width() / 2.0);
    p.fillPath(path, m_colour);
}

// The colour is stored in the label's palette once and does not follow the theme by itself; an
// owner that stays on screen through a change of look has to recolour the label.
QLabel* reportText(const QString& value, qreal size, int weight, const QColor& colour, QWidget* parent)
{
    auto* l = new QLabel(value, parent);
    // Without this a QLabel guesses the format, and a value that looks like markup would be
    // rendered instead of shown as written.
    l->setTextFormat(Qt::PlainText);
    QFont font = l->font();
    font.setPixelSize(qRound(customSizeScaler(size)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    return l;
}

ReportSectionTitle::ReportSectionTitle(const QString& title, const QString& subtitle, QWidget* parent) : QWidget(parent)
{
    
    const AppColors& colors = AppColors::instance();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, qRound(customSizeScaler(8)), 0, qRound(customSizeScaler(8)));
    column->setSpacing(qRound(customSizeScaler(4)));
    auto* heading = reportText(title, 16, QFont::DemiBold, colors.black, this);
    heading->setObjectName(QStringLiteral("reportSectionTitle"));
    column->addWidget(heading);
    // A subtitle of spaces alone counts as blank and adds neither a label nor a gap. Any other
    // subtitle is shown as given, untrimmed.
    if (!subtitle.trimmed().isEmpty()) {
        auto* sub = reportText(subtitle, 12, QFont::Normal, colors.shade600, this);
        sub->setObjectName(QStringLiteral("reportSectionSubtitle"));
        sub->setWordWrap(true);
        column->addWidget(sub);
    }
}

ReportSummaryStrip::ReportSummaryStrip(const QString& text, const QString& trailingText, QWidget* parent) : QWidget(parent)
{
    
    setObjectName(QStringLiteral("reportSummaryStrip"));
    auto* row = new QHBoxLayout(this);
    const int padH = qRound(customSizeScaler(12));
    const int padV = qRound(customSizeScaler(8));
    row->setContentsMargins(padH, padV, padH, padV);
    row->setSpacing(qRound(customSizeScaler(8)));
    m_mark = reportText(QStringLiteral("\u24D8"), 14, QFont::Normal, ReportTheme::captionText(), this);
    row->addWidget(m_mark);
    // The main line's ink is the same slate in both looks, on the strip's muted panel.
    m_text = reportText(text, 13, QFont::Medium, QColor::fromRgba(0xFF475569), this);
    m_text->setObjectName(QStringLiteral("reportSummaryStripText"));
    // The main text takes the spare width, which pushes the divider and the trailing text to the
    // right end.
    row->addWidget(m_text, 1);
    m_divider = new QWidget(this);
    m_divider->setFixedSize(1, qRound(customSizeScaler(14)));
    // A plain QWidget does not fill itself from its palette unless asked to, so the divider would
    // not be visible without this.
    m_divider->setAutoFillBackground(true);
    row->addWidget(m_divider);
    m_trailing = reportText(trailingText, 12, QFont::Medium, AppColors::instance().shade600, this);
    m_trailing->setObjectName(QStringLiteral("reportSummaryStripTrailing"));
    row->addWidget(m_trailing);
    // This first call gives the divider its colour, and the same method then serves each later
    // change of look. The callback captures this, so the connection must not outlive the strip and
    // is held in one of its members.
    applyColours();
    m_look = appLookApplied().connect([this] { applyColours(); });
    setAccessibleName(text + QStringLiteral(" | ") + trailingText);
}

void ReportSummaryStrip::applyColours()
{
    report_components_detail::recolour(m_mark, ReportTheme::captionText());
    report_components_detail::recolour(m_trailing, AppColors::instance().shade600);
    QPalette palette = m_divider->palette();
    palette.setColor(QPalette::Window, AppColors::instance().borderSoft);
    m_divider->setPalette(palette);
    // The panel's fill and border are read in paintEvent, so they need a repaint; the palettes set
    // above only reach the labels and the divider.
    update();
}

void ReportSummaryStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The inset of half a unit keeps the whole 1-unit border inside the widget, where its outer
    // half would otherwise be cut off.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(path, ReportTheme::summaryStripBg());
    p.setPen(QPen(ReportTheme::tableBorder(), 1));
    p.drawPath(path);
}

namespace {

// A tile of a figure row: the card surface with its border, clipped to its rounded corners, and
// its accent bar across the top.
class ReportKpiRowTile : public QFrame {
public:
    ReportKpiRowTile(QColor accent, QWidget* parent) : QFrame(parent), m_accent(accent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors& colors = AppColors::instance();
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.fillPath(path, colors.cardSurface);
        // The clip makes the square ends of the accent bar follow the rounded corners. It is
        // lifted before the border is drawn, since it would cut away the outer half of the line.
        p.setClipPath(path);
        p.fillRect(QRectF(0, 0, width(), 3), m_accent);
        p.setClipping(false);
        p.setPen(QPen(colors.borderSoft, 1));
        p.drawPath(path);
    }

private:
    QColor m_accent;
};

} // namespace

ReportHorizontalKpiRow::ReportHorizontalKpiRow(const std::vector<ReportKpiRowItem>& items, const QString& names, QWidget* parent)
    : QWidget(parent),
      m_names(names)
{
    setObjectName(QStringLiteral("reportKpiRow"));
    // The layout has to exist before rebuild() runs, because rebuild() fetches it through layout()
    // and fills it.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    rebuild(items);
    m_look = appLookApplied().connect([this] { applyColours(); });
}

// Shows the current value through the other constructor first, then subscribes for later changes.
// A repeated call with the same list does no harm, as rebuild() starts by clearing the row.
ReportHorizontalKpiRow::ReportHorizontalKpiRow(const fw::Rx<std::vector<ReportKpiRowItem>>& items, const QString& names,
                                               QWidget* parent)
    : ReportHorizontalKpiRow(items.value(), names, parent)
{
    m_items = items.subscribe([this](const std::vector<ReportKpiRowItem>& now) { rebuild(now); });
}

void ReportHorizontalKpiRow::rebuild(const std::vector<ReportKpiRowItem>& items)
{
    QLayout* row = layout();
    // A layout item does not own its widget, so both are deleted. Deleting a tile also deletes the
    // labels inside it, which leaves the pointers in m_titles and m_values dangling until they are
    // cleared below; nothing may use them in between.
    while (QLayoutItem* old = row->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    m_titles.clear();
    m_values.clear();
    if (items.empty()) {
        setFixedSize(0, 0);
        updateGeometry();
        return;
    }
    // Undoes the fixed size of an empty list, which sets both the minimum and the maximum to 0.
    // Without these two calls a row that was once empty would stay invisible when figures arrive.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const AppColors& colors = AppColors::instance();
    for (size_t i = 0; i < items.size(); ++i) {
        const ReportKpiRowItem& item = items[i];
        auto* tile = new ReportKpiRowTile(ReportTheme::kpiAccentAt(static_cast<int>(i)), this);
        tile->setObjectName(m_names + QStringLiteral("Kpi_") + item.key);
        auto* column = new QVBoxLayout(tile);
        const int pad = qRound(customSizeScaler(10));
        // The 3 added at the top makes room for the accent bar the tile paints there: a padding of
        // 10 gives a top margin of 13.
        column->setContentsMargins(pad, pad + 3, pad, pad);
        column->setSpacing(4);
        QLabel* title = reportText(item.title, 10, QFont::Medium, colors.shade600, tile);
        title->setWordWrap(true);
        // Caps the title at two lines, so with a line spacing of 12 it gets at most 24 and a
        // longer title is cut off there.
        title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2);
        const QString amount = number_format::withCurrency(item.value.isEmpty() ? QStringLiteral("0") : item.value);
        QLabel* value = reportText(amount, 12, QFont::Bold, colors.black, tile);
        value->setObjectName(m_names + QStringLiteral("KpiValue_") + item.key);
        // A tile never grows past its share of the row for its amount.
        value->setMinimumWidth(0);
        // With the Ignored policy the layout disregards the label's preferred width, so a long
        // amount is cut off rather than widening its tile.
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(title);
        column->addWidget(value);
        column->addStretch(1);
        tile->setAccessibleName(item.title + QStringLiteral(": ") + amount);
        // The cast relies on the constructor having installed a QHBoxLayout and is needed because
        // QLayout itself has no stretch. Equal stretches share the width: three tiles in 312 with
        // gaps of 6 get (312 - 12) / 3 = 100 each, as long as no tile needs more.
        static_cast<QHBoxLayout*>(row)->addWidget(tile, 1);
        m_titles.push_back(title);
        m_values.push_back(value);
    }
    // The row's owner lays it out again for its new room.
    updateGeometry();
}

// Recolours the existing labels instead of rebuilding the row. The tiles read their surface and
// border colours while painting, so a repaint is enough for them.
void ReportHorizontalKpiRow::applyColours()
{
    for (QLabel* title : m_titles)
        report_components_detail::recolour(title, AppColors::instance().shade600);
    for (QLabel* value : m_values)
        report_components_detail::recolour(value, AppColors::instance().black);
    update();
}

ReportSectionCard::ReportSectionCard(QWidget* child, QMargins padding, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("reportSectionCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding);
    // The card takes ownership of the child, which must not be null, and deletes it along with
    // itself.
    child->setParent(this);
    column->addWidget(child);
}

void ReportSectionCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColors& colors = AppColors::instance();
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5), 12, 12);
    // A soft shadow one step under the card.
    QPainterPath shadow;
    // The shadow is the card's shape moved down by 1. In a widget 100 high the card spans 0.5 to
    // 98.5 and the shadow 1.5 to 99.5. It is filled first, so the card covers it and only a thin
    // edge shows below.
    shadow.addRoundedRect(QRectF(rect()).adjusted(0.5, 1.5, -0.5, -0.5), 12, 12);
    p.fillPath(shadow, QColor(0, 0, 0, 10));
    p.fillPath(path, colors.cardSurface);
    p.setPen(QPen(colors.borderSoft, 1));
    p.drawPath(path);
}

ReportZeroState::ReportZeroState(const QString& title, const QString& message, const QStringList& summaryLines,
                                 const QString& glanceTitle, QWidget* parent)
    : QWidget(parent)
{
    
    const AppColors& colors = AppColors::instance();
    setObjectName(QStringLiteral("reportNoRecords"));
    auto* column = new QVBoxLayout(this);
    // Narrow sides: everything is centred, and a phone's glance card needs the width for the
    // comparison's hints on one line.
    column->setContentsMargins(8, 24, 8, 24);
    // Centred items keep their preferred width instead of being stretched across the panel, and
    // the same holds for the summary card below.
    column->addWidget(new NoRecordBody(title, message, nullptr, std::nullopt, this), 0, Qt::AlignHCenter);
    if (!summaryLines.isEmpty()) {
        auto* card = new QWidget(this);
        card->setObjectName(QStringLiteral("reportGlance"));
        card->setAutoFillBackground(true);
        QPalette palette = card->palette();
        palette.setColor(QPalette::Window, colors.cardSurface);
        card->setPalette(palette);
        card->setMaximumWidth(440);
        auto* lines = new QVBoxLayout(card);
        lines->setContentsMargins(16, 12, 16, 12);
        // An empty title adds no label, so the card then starts directly with its lines.
        if (!glanceTitle.isEmpty())
            lines->addWidget(reportText(glanceTitle, 12, QFont::DemiBold, colors.shade600, card));
        for (const QString& line : summaryLines) {
            auto* l = reportText(QStringLiteral("\u2022  ") + line, 14, QFont::Medium, colors.black, card);
            l->setObjectName(QStringLiteral("reportGlanceLine"));
            lines->addWidget(l);
        }
        column->addSpacing(20);
        column->addWidget(card, 0, Qt::AlignHCenter);
    }
    // Collects the spare height at the bottom, so the content stays at the top of a tall panel.
    column->addStretch(1);
}
