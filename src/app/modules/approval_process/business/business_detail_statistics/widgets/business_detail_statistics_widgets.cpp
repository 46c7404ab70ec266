/*
 * Turns the plain records of the business detail page into parentless widgets, which belong to the
 * caller until a layout takes them in. A section goes through sectionCard: its key and the width
 * passed in pick one of three forms, the form's builder lays out the metrics, and the finished
 * card gets its entry motion. Hero tiles and information rows are built outside that path from the
 * same text, badge and colour helpers. The width is read once, while building, so a section has to
 * be built again to change its form, whereas an information row rearranges itself when it is
 * resized.
 */
#include "app/modules/approval_process/business/business_detail_statistics/widgets/business_detail_statistics_widgets.h"

#include "app/core/constants/translation_keys.h"
#include "app/models/reviews.h"
#include "app/modules/approval_process/business/business_detail_statistics/widgets/business_detail_statistics_layout.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/visuals/growth_chip.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/ui_text.h"

#include <QtCore/QEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace bds {

namespace {
// Serves both as the grid's spacing and in the tile width worked out in tileGrid, so the computed
// tile height stays in step with the real gaps.
constexpr int kMetricTileGap = 10;
}

// The key is compared exactly, case included, and an unknown or empty key falls through to the
// tile grid. The width matters for the three tabular keys alone: "sales" gives a table at 480 and
// a card list at 479, while any other key gives tiles at both.
SectionForm sectionForm(const QString& key, double width)
{
    const bool tabular = key == QLatin1String("sales") || key == QLatin1String("finance") || key == QLatin1String("customers");
    if (!tabular)
        return SectionForm::TileGrid;
    return width >= 480 ? SectionForm::Table : SectionForm::CardList;
}

double minimumTileWidth(double width)
{
    return width >= 480 ? 140 : 120;
}

// The name is built from the label as it is shown, so two figures with the same label in one
// section get the same name, and a changed label changes the name a lookup has to use.
QString valueName(const QString& sectionKey, const QString& label)
{
    return QStringLiteral("bdsValue:") + sectionKey + QLatin1Char(':') + label;
}

namespace {

// The growth chip of a figure when it has both a percent and a trend; nothing otherwise, and for
// a trend without data.
GrowthChip* bdsGrowthChip(const std::optional<QString>& growthPercent, const std::optional<QString>& trend)
{
    // Both values are needed, since the chip is made from the pair. Callers have to test the
    // result before naming or placing the chip.
    if (!growthPercent || !trend)
        return nullptr;
    return GrowthChip::forGrowth(*growthPercent, *trend);
}

QLabel* valueLabel(const QString& key, const BdsMetric& m, qreal size, const QColor& color)
{
    QLabel* v = text(m.value, size, QFont::Bold, color);
    v->setObjectName(valueName(key, m.label));
    return v;
}

// Takes `content` into a tinted, bordered box. The id selector keeps the border and background off
// the widgets inside, which would otherwise inherit the rule, and WA_StyledBackground is what
// makes a plain QWidget paint a style sheet background at all. HexArgb carries the opacity into
// the sheet; the default name() would drop the alpha.
QWidget* tinted(const QColor& color, QWidget* content, int radius = 12)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("bdsTinted"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#bdsTinted { background: %1; border: 1px solid %2; border-radius: %3px; }")
                           .arg(colourAtOpacity(color, 0.06).name(QColor::HexArgb), colourAtOpacity(color, 0.25).name(QColor::HexArgb))
                           .arg(radius));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(content);
    return box;
}

// Row or card i of a table or card list comes in 25 ms after the one before it.
int listEntryDelayMs(size_t i)
{
    // The first row waits 35 ms, the second 60 and the third 85. The table and the card list share
    // this, so both forms come in at the same pace.
    return 35 + 25 * int(i);
}

// Lays the metrics out in one grid, so the three columns line up over all rows. The name and value
// columns share the spare width 3 to 2, and the change column keeps at least 72 so that it does
// not collapse when the rows hold nothing but dashes.
QWidget* metricsTable(const QString& key, const std::vector<BdsMetric>& metrics, bool animate)
{
    auto* table = new QWidget;
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnMinimumWidth(2, 72);
    const QStringList heads{fw::text("Metric"), fw::text("Value"), fw::text("Change")};
    for (int c = 0; c < 3; ++c) {
        QLabel* h = text(heads[c], 12, QFont::DemiBold, mutedText());
        if (c > 0)
            h->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(h, 0, c);
    }
    for (size_t i = 0; i < metrics.size(); ++i) {
        const BdsMetric& m = metrics[i];
        // Grid row 0 holds the headings, so metric 0 goes to row 1.
        const int r = int(i) + 1;
        // Rows fade in even without the page's motion, only without their stagger then.
        const FadeSlide entry{animate ? listEntryDelayMs(i) : 0, 340, 8, 0.98};
        // The three cells of a row are separate widgets in the grid, so each is given the same
        // entry; with equal delays and durations they move as one row.
        auto* first = new QWidget;
        auto* row = kit::flatLayout<QHBoxLayout>(first, 10);
        row->addWidget(iconBadge(m.color, m.icon, 16, 34));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(text(m.label, 13, QFont::DemiBold, mainText()));
        if (m.subtitle && !m.subtitle->isEmpty())
            texts->addWidget(text(*m.subtitle, 11, QFont::Normal, mutedText()));
        row->addLayout(texts, 1);
        grid->addWidget(fadeSlide(first, entry), r, 0);
        QLabel* v = valueLabel(key, m, 15, mainText());
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(fadeSlide(v, entry), r, 1);
        // There are three outcomes here: a missing percent or trend shows a dash, a pair that
        // yields a chip shows the chip, and a pair for which no chip is made leaves the cell
        // empty.
        if (!m.growthPercent || !m.trend) {
            QLabel* change = text(QStringLiteral("\u2014"), 13, QFont::Normal, mutedText());
            change->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(fadeSlide(change, entry), r, 2);
        } else if (GrowthChip* chip = bdsGrowthChip(m.growthPercent, m.trend)) {
            chip->setObjectName(QStringLiteral("bdsGrowth:") + key + QLatin1Char(':') + m.label);
            grid->addWidget(fadeSlide(chip, entry), r, 2, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    return table;
}

// The narrow counterpart of metricsTable: the same figures under the same object names, one tinted
// card per metric. A metric without a chip simply has none here, with no dash in its place, and
// the value takes the metric's own colour.
QWidget* metricsCardList(const QString& key, const std::vector<BdsMetric>& metrics, bool animate)
{
    auto* list = new QWidget;
    auto* column = kit::flatLayout<QVBoxLayout>(list, 10);
    for (size_t i = 0; i < metrics.size(); ++i) {
        const BdsMetric& m = metrics[i];
        auto* content = new QWidget;
        auto* layout = kit::flatLayout<QVBoxLayout>(content, 4);
        auto* top = new QHBoxLayout;
        top->setSpacing(10);
        top->addWidget(iconBadge(m.color, m.icon, 16, 34));
        top->addWidget(text(m.label, 13, QFont::DemiBold, mainText()), 1);
        if (GrowthChip* chip = bdsGrowthChip(m.growthPercent, m.trend)) {
            chip->setObjectName(QStringLiteral("bdsGrowth:") + key + QLatin1Char(':') + m.label);
            top->addWidget(chip, 0, Qt::AlignVCenter);
        }
        layout->addLayout(top);
        if (m.subtitle && !m.subtitle->isEmpty())
            layout->addWidget(text(*m.subtitle, 11, QFont::Normal, mutedText()));
        layout->addWidget(valueLabel(key, m, 20, m.color));
        QWidget* card = tinted(m.color, content);
        // Unlike the table's rows, a card gets no motion at all without `animate`. fadeSlide
        // returns the block it was given, so the same card lands in the column either way.
        column->addWidget(animate ? fadeSlide(card, FadeSlide{listEntryDelayMs(i), 340, 8, 0.98}) : card);
    }
    return list;
}

// The smallest form of a metric: badge, value and label. The subtitle and the growth are not shown
// here, even when the record has them.
QWidget* miniTile(const QString& key, const BdsMetric& m)
{
    auto* content = new QWidget;
    auto* row = kit::flatLayout<QHBoxLayout>(content, 10);
    row->addWidget(iconBadge(m.color, m.icon, 15, 32));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(valueLabel(key, m, 15, mainText()));
    // Two lines for a long label ("Shipping Addresses") in a tile of a narrow column, not a cut one.
    texts->addWidget(text(m.label, 11, QFont::Normal, mutedText(), 2));
    row->addLayout(texts, 1);
    return tinted(m.color, content);
}

// Gives all tiles one height, derived from the width the card is given rather than from their
// contents. The column count comes from BdsLayout and must be at least 1, because it is used as a
// divisor.
QWidget* tileGrid(const QString& key, const std::vector<BdsMetric>& metrics, double width, bool animate)
{
    auto* grid = new QWidget;
    auto* layout = kit::flatLayout<QGridLayout>(grid, kMetricTileGap);
    const int columns = BdsLayout{width}.metricGridColumns(minimumTileWidth(width));
    // The tiles' shape: wider for fewer columns. The grid has the card's width less its padding.
    const double ratio = columns == 1 ? 2.5 : columns == 2 ? 2.25 : 1.95;
    // The 36 is the left and right padding of 18 that sectionCard gives its card, so the two must
    // change together. With a width of 320 and two columns a tile is (284 - 10) / 2 = 137 wide and
    // int(137 / 2.25) = 60 high. The clamp to 0 keeps a card narrower than its padding from
    // yielding a negative inner width, and the floor of 52 below holds the height up for narrow
    // tiles.
    const double tileWidth = (std::max(0.0, width - 36) - kMetricTileGap * (columns - 1)) / columns;
    const int tileHeight = std::max(52, int(tileWidth / ratio));
    for (size_t i = 0; i < metrics.size(); ++i) {
        QWidget* tile = miniTile(key, metrics[i]);
        tile->setFixedHeight(tileHeight);
        // The tiles start 20 ms apart in reading order, the first at once. The returned pointer
        // can be ignored because it is the tile itself.
        if (animate)
            fadeSlide(tile, FadeSlide{20 * int(i), 340, 8, 0.97});
        // Fills row by row: with three columns, tile 4 goes to row 1, column 1.
        layout->addWidget(tile, int(i) / columns, int(i) % columns);
    }
    // Columns without a tile get their share too, so a single metric in a three-column grid stays
    // about a third wide instead of filling the row.
    for (int c = 0; c < columns; ++c)
        layout->setColumnStretch(c, 1);
    return grid;
}

} // namespace

// `width` is the full outer width of the card, padding included; tileGrid takes the padding off
// itself. With `animate` two motions overlap: the card enters by its `index` on the page while its
// rows or tiles come in on their own delays.
QWidget* sectionCard(const BdsStatSection& section, int index, bool animate, double width)
{
    auto* content = new QWidget;
    auto* column = kit::flatLayout<QVBoxLayout>(content, 14);
    column->addWidget(sectionHeader(section.title, section.subtitle.value_or(QString()), section.icon, section.color, true));
    // The form follows the width the card is given, as its tiles do.
    switch (sectionForm(section.key, width)) {
    case SectionForm::Table:
        column->addWidget(metricsTable(section.key, section.metrics, animate));
        break;
    case SectionForm::CardList:
        column->addWidget(metricsCardList(section.key, section.metrics, animate));
        break;
    case SectionForm::TileGrid:
        column->addWidget(tileGrid(section.key, section.metrics, width, animate));
        break;
    }
    // The side margins of 18 are counted in tileGrid's tile width.
    auto* card = new BdsSurfaceCard(content, section.color, QMargins(18, 16, 18, 16));
    card->setObjectName(QStringLiteral("bdsSection:") + section.key);
    return enter(card, index, animate);
}

QWidget* kpiTile(const BdsHeroMetric& m, int delayMs, bool animate)
{
    auto* tile = new QWidget;
    tile->setObjectName(QStringLiteral("bdsKpiTile"));
    tile->setAttribute(Qt::WA_StyledBackground);
    // The border-top rule has to come after the border shorthand, which would otherwise reset the
    // thick stripe to the thin tinted line.
    tile->setStyleSheet(QStringLiteral("#bdsKpiTile { background: %1; border: 1px solid %2; border-top: 3px solid %3; border-radius: 12px; }")
                            .arg(colourAtOpacity(m.color, 0.06).name(QColor::HexArgb), colourAtOpacity(m.color, 0.25).name(QColor::HexArgb),
                                 m.color.name()));
    tile->setMinimumHeight(90);
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(2);
    auto* top = kit::flatLayout<QHBoxLayout>(nullptr, 6);
    top->addWidget(iconBadge(m.color, m.icon, 13, 26), 0, Qt::AlignLeft);
    top->addStretch(1);
    if (GrowthChip* chip = bdsGrowthChip(m.growthPercent, m.trend)) {
        chip->setObjectName(QStringLiteral("bdsGrowth:hero:") + m.label);
        top->addWidget(chip, 0, Qt::AlignVCenter);
    }
    layout->addLayout(top);
    // The stretch takes up spare height, so the value and label sit at the bottom and line up
    // across tiles of equal height, with or without a chip.
    layout->addStretch(1);
    QLabel* value = text(m.value, 17, QFont::Bold, mainText());
    value->setObjectName(valueName(QStringLiteral("hero"), m.label));
    // The figure and its tile get the same delay, so the number rises inside a tile that is itself
    // still coming in.
    layout->addWidget(animatedValue(value, animate, delayMs));
    layout->addWidget(text(m.label, 10, QFont::Medium, mutedText()));
    return animate ? fadeSlide(tile, FadeSlide{delayMs, 420, 10, 0.94}) : tile;
}

namespace {

// Keeps an information row's value at the end of its line while it stands beside its label, and
// at the start once it stands under it.
class ValueAlignment final : public QObject {
public:
    // Being a child of `columns`, the filter goes when the row does and needs no other owner. The
    // label is held as a plain pointer and so has to live as long as `columns` can still be
    // resized.
    ValueAlignment(QWidget* columns, QLabel* value) : QObject(columns), m_value(value) { columns->installEventFilter(this); }

protected:
    // The 420 and the count of 2 must match what infoTile passes to BdsResponsiveColumns, or the
    // alignment would switch at another width than the arrangement. At 500 wide the value is set
    // to the right, at 400 to the left. The widget already has its new width when the event
    // arrives, and returning false lets the event go on to `columns`, which does its own
    // rearranging.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const bool beside = BdsResponsiveColumns::sideBySide(static_cast<QWidget*>(watched)->width(), 420, 2);
            m_value->setAlignment((beside ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        return false;
    }

private:
    QLabel* m_value;
};

} // namespace

QWidget* infoTile(const InfoRow& row, bool shaded, bool isLast)
{
    auto* label = new QWidget;
    auto* labelRow = kit::flatLayout<QHBoxLayout>(label, 6);
    // An icon of 0, the default in InfoRow, means none, and the label then starts at the left
    // edge.
    if (row.icon) {
        auto* icon = new QLabel;
        icon->setPixmap(materialicons::pixmap(static_cast<MaterialIcon>(row.icon), 14, colourAtOpacity(AppColors::primary(), 0.75), icon->devicePixelRatioF()));
        labelRow->addWidget(icon);
    }
    labelRow->addWidget(text(row.label, 12, QFont::Medium, mutedText(), 2), 1);
    QLabel* value = text(row.value, 13, QFont::DemiBold, mainText(), 3);
    value->setObjectName(QStringLiteral("bdsInfo:") + row.label);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Side by side, label and value share the width 5 to 6: at 420, less the gap of 12, that is
    // about 185 and 223.
    auto* columns = new BdsResponsiveColumns({label, value}, 420, 12, {5, 6});
    new ValueAlignment(columns, value);
    auto* tile = new QWidget;
    tile->setObjectName(QStringLiteral("bdsInfoTile"));
    tile->setAttribute(Qt::WA_StyledBackground);
    // The last row has no line under it, because the border of infoGroup's box already closes the
    // list there.
    tile->setStyleSheet(QStringLiteral("#bdsInfoTile { background: %1; %2 }")
                            .arg(shaded ? colourAtOpacity(lightSurface(), 0.7).name(QColor::HexArgb) : cardColor().name(),
                                 isLast ? QString() : QStringLiteral("border-bottom: 1px solid %1;").arg(borderGrey().name())));
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(columns);
    return tile;
}

QWidget* infoGroup(const QString& title, char16_t icon, const QColor& color, const std::vector<InfoRow>& rows)
{
    if (rows.empty())
        return nullptr;
    auto* group = new QWidget;
    auto* column = kit::flatLayout<QVBoxLayout>(group, 10);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(iconBadge(color, icon, 15, 28));
    heading->addWidget(text(title, 14, QFont::DemiBold, mainText()), 1);
    column->addLayout(heading);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("bdsInfoBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#bdsInfoBox { border: 1px solid %1; border-radius: 12px; }").arg(borderGrey().name()));
    auto* list = new QVBoxLayout(box);
    // The one-pixel margin keeps the rows' own backgrounds from painting over the box's border.
    list->setContentsMargins(1, 1, 1, 1);
    list->setSpacing(0);
    // Shading starts with the second row: of three rows the middle one is shaded, and the third
    // goes without its bottom line.
    for (size_t i = 0; i < rows.size(); ++i)
        list->addWidget(infoTile(rows[i], i % 2 == 1, i + 1 == rows.size()));
    column->addWidget(box);
    return group;
}

// `content` may be null, which leaves the heading alone. The null that tagCloud and timingsGrid
// return for no data can therefore be passed straight in.
QWidget* inlineSection(const QString& title, char16_t icon, const QColor& color, QWidget* content)
{
    auto* section = new QWidget;
    auto* column = kit::flatLayout<QVBoxLayout>(section, 6);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(iconBadge(color, icon, 13, 22));
    QLabel* t = text(title, 13, QFont::DemiBold, mainText());
    t->setObjectName(QStringLiteral("bdsInlineTitle"));
    heading->addWidget(t, 1);
    column->addLayout(heading);
    if (content)
        column->addWidget(content);
    return section;
}

QWidget* tagCloud(const QStringList& tags, const QColor& color, char16_t icon)
{
    if (tags.isEmpty())
        return nullptr;
    auto* strip = new QWidget;
    auto* row = kit::flatLayout<QHBoxLayout>(strip, 6);
    // Tags past the limit are dropped without any mark: of 15 tags the first 12 are shown, in the
    // order given.
    for (int i = 0; i < std::min<int>(int(tags.size()), kMaxTags); ++i) {
        auto* tag = new QWidget;
        tag->setObjectName(QStringLiteral("bdsTag"));
        tag->setAttribute(Qt::WA_StyledBackground);
        tag->setStyleSheet(QStringLiteral("#bdsTag { background: %1; border: 1px solid %2; border-radius: 12px; }")
                               .arg(colourAtOpacity(color, 0.08).name(QColor::HexArgb), colourAtOpacity(color, 0.22).name(QColor::HexArgb)));
        auto* inside = new QHBoxLayout(tag);
        inside->setContentsMargins(8, 3, 10, 3);
        inside->setSpacing(4);
        auto* glyph = new QLabel;
        glyph->setPixmap(materialicons::pixmap(static_cast<MaterialIcon>(icon), 11, color, glyph->devicePixelRatioF()));
        inside->addWidget(glyph);
        QLabel* name = text(tags[i], 11, QFont::Medium, color);
        name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        inside->addWidget(name);
        row->addWidget(tag);
    }
    // Keeps a few tags together at the left instead of spreading them over a wide box.
    row->addStretch(1);
    return sideScroller(strip, QStringLiteral("bdsTagCloud"), 38);
}

// A plain cut to three characters; a shorter name comes back whole and an empty one stays empty.
QString dayShortName(const QString& dayName)
{
    return dayName.left(3);
}

// The times are joined as the strings they are, neither parsed nor reformatted, and a closed day's
// times are ignored.
QString timingText(const TimeSchedule& day)
{
    if (!day.isOpen)
        return TranslationKeys::textStatusClosed();
    return day.openingTime + QChar(0x2013) + day.closingTime;
}

// Draws the days in the order given: nothing is sorted, and a day not in the list gets no cell.
QWidget* timingsGrid(const std::vector<TimeSchedule>& timings)
{
    if (timings.empty())
        return nullptr;
    auto* grid = new QWidget;
    auto* row = kit::flatLayout<QHBoxLayout>(grid, 6);
    for (const TimeSchedule& day : timings) {
        // This one colour drives the cell's text, side borders and top stripe, so open and closed
        // days differ throughout; only the closed day's background comes from the neutral surface
        // instead.
        const QColor color = day.isOpen ? QColor::fromRgba(0xFF15803D) : QColor::fromRgba(0xFF64748B);
        auto* cell = new QWidget;
        cell->setObjectName(QStringLiteral("bdsDay"));
        cell->setAttribute(Qt::WA_StyledBackground);
        cell->setStyleSheet(QStringLiteral("#bdsDay { background: %1; border: 1px solid %2; border-top: 2px solid %3; border-radius: 8px; }")
                                .arg(day.isOpen ? colourAtOpacity(color, 0.06).name(QColor::HexArgb) : lightSurface().name(),
                                     colourAtOpacity(color, 0.22).name(QColor::HexArgb), color.name()));
        // A fixed height keeps the row even when some days' hours wrap to a second line and others
        // do not.
        cell->setFixedHeight(52);
        auto* lines = new QVBoxLayout(cell);
        lines->setContentsMargins(6, 4, 6, 4);
        lines->setSpacing(2);
        lines->addWidget(text(dayShortName(day.dayName), 12, QFont::Bold, color));
        // Seven days share the row at every width: in a narrow panel the hours go on under the
        // dash rather than lose their closing time.
        QLabel* hours = text(timingText(day), 9, QFont::Medium, color, 2);
        hours->setObjectName(QStringLiteral("bdsDayHours"));
        lines->addWidget(hours);
        row->addWidget(cell, 1);
    }
    return grid;
}

} // namespace bds
