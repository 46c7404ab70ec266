/*
 * Builds the emoji panel as a widget tree, opens it as a dialog on the root navigator and returns
 * the outcome through a coroutine. show() hands the navigator a builder that calls build(); the
 * chips and the cross keep copies of the dialog handle and close it with or without a value, and
 * that close resumes show(). The panel works out its own size from the head, divider and list that
 * build() stores in it, so those pointers have to be set before its size is asked for.
 */
#include "app/custom_widgets/emoji/pakistani_food_emoji_picker_dialog.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/emoji/pakistani_food_emoji_groups.h"
#include "app/custom_widgets/text/cut_lines.h"
#include "app/theme/app_colors.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace emoji_picker_detail {

using kitcards::CardText;
using kitcards::ModeColor;

// In each pair the light mode colour comes first and the dark one second; now() is read at the
// moment of drawing or styling.
const ModeColor kPanel{QColor(0xF8FAFC), QColor(0x0F172A)};
const ModeColor kStrong{QColor(0x0F172A), QColor(0xF8FAFC)};
const ModeColor kForeground{QColor(Qt::black), QColor(0xFFFFFF)};
const ModeColor kSecondary{QColor(0x334155), QColor(0xE2E8F0)};
const ModeColor kBorder{QColor(0xCBD5E1), QColor(0x475569)};
const ModeColor kMuted{QColor(0x94A3B8), QColor(0x64748B)};
const ModeColor kCardSurface{QColor(0xFFFFFF), QColor(0x1E293B)};

// Rounds to the nearest whole pixel, so a scaled length of 12.5 gives 13.
int scaled(qreal length)
{
    return int(std::lround(customSizeScaler(length)));
}

// The panel: as wide as 520 allows, as tall as its content up to 78 % of the window.
class EmojiPickerPanel : public kitcards::ThemedCard {
public:
    EmojiPickerPanel() : kitcards::ThemedCard({0, {}, customSizeScaler(16), kPanel}) {}

    // The list's scroll bar in the panel's colours, for the mode in force.
    void themeChanged() override
    {
        // The list does not exist until build() has stored it, so an earlier call has nothing to
        // style.
        if (!scroll)
            return;
        // A slim handle in the muted grey on no track; restyled only when the mode changes.
        scroll->verticalScrollBar()->setStyleSheet(
            QStringLiteral("QScrollBar:vertical { background: transparent; width: %1px; margin: 4px 2px 4px 0; }"
                           "QScrollBar::handle:vertical { background: %2; border-radius: %3px; min-height: 32px; }"
                           "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                           "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
                .arg(scaled(10))
                .arg(kMuted.now().name())
                .arg(scaled(4)));
    }

    // Set by build() and owned through Qt's parent tree. sizeHint() reads all three without a null
    // check.
    QWidget* head = nullptr;
    QWidget* divider = nullptr;
    QScrollArea* scroll = nullptr;

    // At a scale of 1, a parent 400 wide gives 400 and one 1000 wide gives 520; without a parent
    // the limit itself counts.
    int panelWidth() const
    {
        const int limit = scaled(520);
        return parentWidget() ? std::min(limit, parentWidget()->width()) : limit;
    }
    // The width is settled first because labels and chips wrap, which makes the height depend on
    // it.
    QSize sizeHint() const override
    {
        const int width = panelWidth();
        const QMargins margins = contentsMargins() + layout()->contentsMargins();
        const int inner = width - margins.left() - margins.right();
        // heightForWidth() returns a negative number for a widget whose height does not depend on
        // its width; the plain size hint serves then.
        const auto heightAt = [](const QWidget* w, int width) {
            const int h = w->heightForWidth(width);
            return h >= 0 ? h : w->sizeHint().height();
        };
        // The scroll bar's width is taken off even if no bar will show, so the list is measured at
        // its narrowest and the chips do not wrap into more rows than were counted.
        const int listHeight = heightAt(scroll->widget(), inner - scroll->verticalScrollBar()->sizeHint().width());
        // Three stacked items have two gaps between them; build() sets the spacing to 0, so this
        // term matters only if that changes.
        int height = margins.top() + margins.bottom() + heightAt(head, inner) + divider->sizeHint().height() + listHeight
            + 2 * layout()->spacing();
        // In a parent 800 high the cap is 624: content of 900 is cut to that and the list scrolls,
        // while content of 500 keeps its height.
        if (parentWidget())
            height = std::min(height, int(parentWidget()->height() * 0.78));
        return {width, height};
    }
};

} // namespace emoji_picker_detail

// Selection and size are settled here for the chip's whole life; a different current emoji needs
// new chips.
FoodEmojiChip::FoodEmojiChip(QString emoji, bool selected, std::function<void()> onTap, QWidget* parent)
    : kit::Tappable<QWidget>(parent),
      m_emoji(std::move(emoji)),
      m_selected(selected)
{
    setTapHandler(std::move(onTap));
    QFont font(colorEmojiFontFamily());
    font.setPixelSize(emoji_picker_detail::scaled(26));
    setFont(font);
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    // The emoji is painted by hand, so assistive tools would have no text to read without this
    // name.
    setAccessibleName(m_emoji);
}

QSize FoodEmojiChip::sizeHint() const
{
    const int side = emoji_picker_detail::scaled(48);
    return {side, side};
}

void FoodEmojiChip::paintEvent(QPaintEvent*)
{
    using namespace emoji_picker_detail;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal radius = customSizeScaler(10);
    const qreal border = m_selected ? customSizeScaler(2) : 1;
    // A pen is centred on its path, so the box shrinks by half the border. With a border of 2 in a
    // chip of 48 the path runs from 1 to 47 and the stroke fills 0 to 2; without the inset its
    // outer half would be clipped.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    QColor fill = kCardSurface.now();
    QColor edge = kMuted.now();
    if (m_selected) {
        // Only the fill is made translucent; the edge takes the primary colour afresh and stays
        // opaque.
        fill = AppColors::primary();
        fill.setAlphaF(0.12);
        edge = AppColors::primary();
    }
    painter.fillPath(path, fill);
    if (pressed()) // the tap ripple, clipped to the square
        painter.fillPath(path, QColor(0, 0, 0, 24));
    painter.setPen(QPen(edge, border));
    painter.drawPath(path);
    painter.setFont(font());
    painter.setPen(kForeground.now());
    painter.drawText(rect(), Qt::AlignCenter, m_emoji);
}

// Returns the panel without a parent, so the caller decides where it belongs. The current emoji is
// compared as given; trimming is done in show().
QWidget* PakistaniFoodEmojiPickerDialog::build(const fw::DialogHandle& handle, const QString& currentEmoji)
{
    using namespace emoji_picker_detail;
    auto* panel = new EmojiPickerPanel;
    panel->setObjectName(QStringLiteral("emojiPickerDialog"));
    auto* column = new QVBoxLayout(panel);
    // No side margins here, so the divider runs from edge to edge; the head and the list content
    // bring their own.
    column->setContentsMargins(0, scaled(16), 0, scaled(8));
    column->setSpacing(0);

    panel->head = new QWidget(panel);
    auto* headRow = new QHBoxLayout(panel->head);
    headRow->setContentsMargins(scaled(20), 0, scaled(12), scaled(12));
    headRow->setSpacing(scaled(8));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(scaled(4));
    auto* title = new CardText(QStringLiteral("Select food emoji"), 18, 600, kForeground, CardText::Lines::OneLineElided);
    title->setObjectName(QStringLiteral("emojiPickerTitle"));
    texts->addWidget(title);
    auto* subtitle = new CardText(QString(), 13, 400, kSecondary);
    subtitle->setObjectName(QStringLiteral("emojiPickerSubtitle"));
    kit::showCutToLines(subtitle, QStringLiteral("Desi, fast food, Chinese, rice & more"), 2);
    texts->addWidget(subtitle);
    headRow->addLayout(texts, 1);
    auto* close = new QToolButton(panel->head);
    close->setObjectName(QStringLiteral("emojiPickerClose"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setFocusPolicy(Qt::StrongFocus);
    close->setAccessibleName(QStringLiteral("Close"));
    auto* cross = new kitcards::GlyphIcon(static_cast<MaterialIcon>(0xe5cd), 22, kStrong, close);
    // Lets clicks on the glyph reach the button beneath it.
    cross->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The extra 12 leaves 6 on each side of the glyph, which is where the move below puts it.
    close->setFixedSize(cross->sizeHint() + QSize(scaled(12), scaled(12)));
    cross->move(scaled(6), scaled(6));
    // The handle is captured by copy because the reference ends with this call while the button
    // lives on. Closing without a value makes show() return nothing.
    QObject::connect(close, &QToolButton::clicked, close, [handle] { handle.close(); });
    headRow->addWidget(close, 0, Qt::AlignTop);
    column->addWidget(panel->head);

    panel->divider = new kitcards::ThemedCard({0, {}, 0, kBorder}, panel);
    panel->divider->setFixedHeight(1);
    column->addWidget(panel->divider);

    // Has no parent until setWidget() below hands it to the scroll area.
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("emojiPickerListContent"));
    auto* groups = new QVBoxLayout(list);
    groups->setContentsMargins(scaled(20), scaled(12), scaled(20), scaled(8));
    groups->setSpacing(0);
    const auto& all = pakistaniFoodEmojiGroups();
    for (size_t g = 0; g < all.size(); ++g) {
        // The gap goes before each group except the first, so none is left hanging at the top or
        // the end.
        if (g > 0)
            groups->addSpacing(scaled(16));
        auto* label = new CardText(all[g].label, 14, 600, kForeground, CardText::Lines::Wrap, list);
        label->setObjectName(QStringLiteral("emojiGroup_%1").arg(g));
        groups->addWidget(label);
        groups->addSpacing(scaled(8));
        auto* chips = new QWidget(list);
        auto* flow = new kitcards::FlowLayout(scaled(8), scaled(8), chips);
        for (int i = 0; i < all[g].emojis.size(); ++i) {
            // A copy of its own for the tap handler, which runs long after the loop has moved on.
            const QString emoji = all[g].emojis[i];
            auto* chip = new FoodEmojiChip(
                emoji, isCurrentFoodEmoji(emoji, currentEmoji), [handle, emoji] { handle.close(emoji); }, chips);
            // The third chip of the first group is "emojiChip_0_2"; the group number keeps names
            // apart when an emoji stands in several groups.
            chip->setObjectName(QStringLiteral("emojiChip_%1_%2").arg(g).arg(i));
            flow->addWidget(chip);
        }
        groups->addWidget(chips);
    }
    panel->scroll = new QScrollArea(panel);
    panel->scroll->setObjectName(QStringLiteral("emojiPickerList"));
    // The content follows the viewport's width, which is what makes the chips reflow instead of
    // running out sideways.
    panel->scroll->setWidgetResizable(true);
    panel->scroll->setFrameShape(QFrame::NoFrame);
    panel->scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panel->scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    panel->scroll->setWidget(list);
    // Needed once by hand: the scroll area has only just been stored, and the bar would otherwise
    // keep its default look until the next mode change.
    panel->themeChanged();
    // The stretch gives the list whatever height the head and divider leave when the panel is
    // capped.
    column->addWidget(panel->scroll, 1);
    return panel;
}

// The emoji is taken by value because the coroutine can outlive the caller's string. The widget
// argument is not used; the dialog always goes to the root navigator.
QCoro::Task<std::optional<QString>> PakistaniFoodEmojiPickerDialog::show(QWidget*, QString currentEmoji)
{
    QPointer<fw::Navigator> navigator(fw::Navigator::root());
    // Without a root navigator the result is the same as for a dismissed dialog, so callers cannot
    // tell the two apart.
    if (!navigator)
        co_return std::nullopt;
    fw::PopupOptions options;
    options.name = QStringLiteral("/emojiPicker");
    options.barrierDismissible = true;
    const QString current = currentEmoji.trimmed();
    // The builder owns a copy of the trimmed emoji, so it does not matter when the navigator runs
    // it.
    auto opened = navigator->openDialog<QString>(
        [current](const fw::RouteContext& ctx) -> QWidget* { return build(ctx.dialog(), current); }, std::move(options));
    // Suspends here until the dialog is closed, by whatever means.
    const fw::RouteOutcome<QString> outcome = co_await opened;
    if (!outcome.hasValue())
        co_return std::nullopt;
    co_return *outcome.value;
}
