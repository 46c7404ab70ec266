#include "app/custom_widgets/controls/bottom_bar.h"
#include "app/custom_widgets/controls/button_tabs.h"
#include "app/custom_widgets/controls/hover_card.h"
#include "app/custom_widgets/controls/scrollable_tab_bar.h"
#include "app/custom_widgets/controls/selection_controls.h"
#include "app/custom_widgets/controls/shimmer_tab_loader.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "ui_kit/gallery/gallery.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QEnterEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace gallery_controls {

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeState::instance().isDark().value() ? QColor(0x94A3B8) : QColor(0x64748B));
    label->setPalette(palette);
    return label;
}

void pointerIn(QWidget* widget)
{
    QHoverEvent enter(QEvent::HoverEnter, QPointF(2, 2), QPointF(2, 2), QPointF(-1, -1));
    QCoreApplication::sendEvent(widget, &enter);
}

// A chip tab of the kit showing a label in the tab style; a flagged chip's label is red.
class SampleChip : public ChipTab {
public:
    SampleChip(QString text, bool selected, bool error, QWidget* parent) : ChipTab(parent), m_text(std::move(text))
    {
        setChipState(selected, error);
        setContentSize({QFontMetricsF(labelFont(ModernTabStyles::labelStyle(true))).horizontalAdvance(m_text) + 1,
                        customSizeScaler(18)});
    }

protected:
    void paintContent(QPainter& painter, const QRectF& content) override
    {
        const ChipLabelStyle style = ModernTabStyles::labelStyle(isChipSelected());
        painter.setFont(labelFont(style));
        painter.setPen(isChipError() ? QColor(0xEF4444) : style.text.color);
        painter.drawText(content, Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// A row of the kit's chip tabs on its track.
QWidget* chipTrackSample(QWidget* parent)
{
    auto* track = new ChipTabTrack(parent);
    const struct {
        const char* text;
        bool error, selected;
    } chips[] = {{"Details", false, true}, {"Pricing", false, false}, {"Stock", true, false}, {"Taxes", false, false}};
    for (const auto& chip : chips)
        track->row()->addWidget(new SampleChip(QLatin1String(chip.text), chip.selected, chip.error, track));
    track->row()->addStretch(1);
    track->setFixedWidth(420);
    return track;
}

std::vector<ScrollableTabItem> statusTabs(int count)
{
    static const char* names[] = {"All",       "Pending",   "Preparing", "Ready", "Out for delivery",
                                  "Delivered", "Cancelled", "Refunded"};
    std::vector<ScrollableTabItem> tabs;
    for (int i = 0; i < count; ++i)
        tabs.push_back({QLatin1String(names[i % 8]), {}});
    return tabs;
}

} // namespace gallery_controls

using namespace gallery_controls;

KIT_GALLERY_SECTION(tabs, "Tabs")
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    const struct {
        const char* title;
        Qt::Alignment alignment;
    } aligned[] = {{"Scrollable tab bar, centred", Qt::AlignCenter},
                   {"Scrollable tab bar, centre-left", Qt::AlignLeft | Qt::AlignVCenter},
                   {"Scrollable tab bar, centre-right", Qt::AlignRight | Qt::AlignVCenter}};
    for (const auto& row : aligned) {
        column->addWidget(caption(QLatin1String(row.title), box));
        column->addWidget(new ScrollableTabBar(statusTabs(3), {}, 0, 1, row.alignment, box));
    }
    column->addWidget(caption(QStringLiteral("Too many to fit: arrows at both ends"), box));
    auto* narrow = new QWidget(box);
    narrow->setFixedWidth(560);
    auto* narrowColumn = new QVBoxLayout(narrow);
    narrowColumn->setContentsMargins(0, 0, 0, 0);
    narrowColumn->addWidget(new ScrollableTabBar(statusTabs(8), {}, 0, 2, Qt::AlignCenter, narrow));
    column->addWidget(narrow);
    column->addWidget(caption(QStringLiteral("Button tabs"), box));
    auto* tabs = new DetailCustomButtonTabs(
        {QStringLiteral("Today"), QStringLiteral("This week"), QStringLiteral("This month"), QStringLiteral("Custom")}, 1, {},
        true, box);
    tabs->setObjectName(QStringLiteral("galleryButtonTabs"));
    column->addWidget(tabs);
    column->addWidget(caption(QStringLiteral("Chip track: selected, plain, error, plain"), box));
    column->addWidget(chipTrackSample(box));
    column->addWidget(caption(QStringLiteral("Tabs still loading: five expected, and the default ten in a narrow strip"), box));
    column->addWidget(buildShimmerTabLoader(5, box));
    auto* narrowLoader = new QWidget(box);
    narrowLoader->setFixedWidth(560);
    auto* loaderColumn = new QVBoxLayout(narrowLoader);
    loaderColumn->setContentsMargins(0, 0, 0, 0);
    loaderColumn->addWidget(buildShimmerTabLoader());
    column->addWidget(narrowLoader);
    return box;
}

KIT_GALLERY_SECTION(hover, "Hover cards")
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    const auto surface = [] { return AppColors::instance().cardSurface; };
    const auto cardText = [](const QString& text, QWidget* parent) {
        auto* label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, ThemeState::instance().isDark().value() ? Qt::white : QColor(0x020617));
        label->setPalette(palette);
        return label;
    };
    const QColor border = ThemeState::instance().isDark().value() ? QColor(0x475569) : QColor(0xCBD5E1);
    const struct {
        const char* title;
        bool hovered;
        bool tap;
        std::optional<BlueShadowSide> side;
        bool shadow;
    } cards[] = {{"Resting", false, false, std::nullopt, true},
                 {"Hovered, tappable", true, true, std::nullopt, true},
                 {"Side shadow below", false, false, BlueShadowSide::bottom, false}};
    int col = 0;
    for (const auto& c : cards) {
        HoverCardOptions options;
        options.padding = QMargins(16, 12, 16, 12);
        options.border = CardBorder{border, 1};
        options.width = 200;
        options.height = 90;
        options.showCardShadow = c.shadow;
        options.blueShadowSide = c.side;
        if (c.tap)
            options.onTap = [] {};
        auto* card = new CustomHoverCard(surface, CardCorners::all(12), cardText(QLatin1String(c.title), nullptr), options, box);
        if (c.hovered)
            pointerIn(card);
        grid->addWidget(card, 0, col++);
    }
    const struct {
        const char* text;
        bool hovered;
    } texts[] = {{"Underline at rest", false}, {"Underline under the pointer", true}};
    col = 0;
    for (const auto& t : texts) {
        HoverWrapperOptions options;
        options.enableHover = true;
        options.showHoverUnderline = true;
        options.onTap = [] {};
        options.padding = QMargins(4, 2, 4, 2);
        auto* wrapper = new HoverTextWrapper(cardText(QLatin1String(t.text), nullptr), options, box);
        if (t.hovered)
            pointerIn(wrapper);
        grid->addWidget(wrapper, 1, col++, Qt::AlignLeft | Qt::AlignTop);
    }
    return box;
}

KIT_GALLERY_SECTION(selection, "Selection")
{
    auto* box = new QWidget;
    box->setFixedWidth(460);
    auto* column = new QVBoxLayout(box);
    column->addWidget(new GenericCheckbox(QStringLiteral("Available"), true, {}, nullptr, box));
    column->addWidget(new GenericCheckbox(QStringLiteral("Allow children at this table, with a high chair on request"), false, {},
                                          nullptr, box));
    auto* marks = new QHBoxLayout;
    marks->addWidget(new CustomCheckboxSelection(true, box));
    marks->addWidget(new CustomCheckboxSelection(false, box));
    marks->addSpacing(24);
    marks->addWidget(new CustomRadioSelection(true, box));
    marks->addWidget(new CustomRadioSelection(false, box));
    marks->addStretch(1);
    column->addLayout(marks);
    return box;
}

KIT_GALLERY_SECTION(bottom_bar, "Bottom bar and intro button")
{
    auto* box = new QWidget;
    box->setFixedWidth(460);
    auto* column = new QVBoxLayout(box);
    column->addWidget(activeButton(QStringLiteral("Continue"), box));
    auto* row = new QWidget;
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(16, 12, 16, 12);
    buttons->addWidget(new CustomBottomButton({}, QStringLiteral("Cancel"), row));
    buttons->addWidget(new CustomBottomButton({}, QStringLiteral("Save customer"), row));
    column->addWidget(caption(QStringLiteral("Choose from contacts (mobile builds; empty on the desktop)"), box));
    column->addWidget(chooseFromContact(false, box));
    column->addSpacing(40);
    column->addWidget(new CustomBottomContainerWithShadow(row, box));
    return box;
}
