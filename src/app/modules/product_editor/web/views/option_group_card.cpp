/*
 * Draws one option group as a tinted card with edit and delete buttons. The small functions at the
 * top turn a group or item into texts, colours and table cells; the constructor builds the frame,
 * buttons and table once, and redraw() refills the texts and rows. Changes in the controller's
 * lists reach the card through subscriptions that call redraw(), which looks the group up again by
 * its indexes in shownGroup(). Edit and delete go back to the controller as spawned coroutines
 * that carry the same indexes; a variation index of -1 stands for the product's own groups.
 */
#include "app/modules/product_editor/web/views/option_group_card.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/component_table.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/visuals/slide_fade.h"
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <array>

namespace option_group_card {

QString titleOf(const OptionGroup& group)
{
    return group.title.isEmpty() ? QStringLiteral("Untitled Group") : group.title;
}

QString selectionText(const OptionGroup& group)
{
    // Anything but exactly "multiple", an empty type included, reads as single selection;
    // limitsText() makes the same test, so the two pills agree.
    return group.selectionType == QLatin1String("multiple") ? QStringLiteral("Multi Selection")
                                                             : QStringLiteral("Single Selection");
}

// Empty for a single-selection group, which tells redraw() to leave the limits pill out.
std::optional<QString> limitsText(const OptionGroup& group)
{
    if (group.selectionType != QLatin1String("multiple"))
        return std::nullopt;
    // A maximum below 1 means no upper limit: min 1 and max 3 give "Min: 1 | Max: 3", while min 0
    // and max 0 give "Min: 0 | Max: Unlimited".
    const QString most = group.maxSelection < 1 ? QStringLiteral("Unlimited") : QString::number(group.maxSelection);
    return QStringLiteral("Min: %1 | Max: %2").arg(group.minSelection).arg(most);
}

QString itemTitle(const OptionItem& item)
{
    // Trimming serves only the test. A display name of blanks gives way to the item's name, but "
    // Large " is returned with its blanks; "Unnamed" appears when the chosen text is empty.
    const QString title = item.displayName.trimmed().isEmpty() ? item.name : item.displayName;
    return title.isEmpty() ? QStringLiteral("Unnamed") : title;
}

QColor tint(int groupIndex, bool dark)
{
    // Soft, opaque: the text and the table read the same on every one of them.
    static constexpr std::array<QRgb, 10> light = {0xFFF0F7FF, 0xFFF0FDF4, 0xFFFFFBEB, 0xFFFDF2F8, 0xFFF5F3FF,
                                                   0xFFECFEFF, 0xFFFFF7ED, 0xFFF7FEE7, 0xFFFEF2F2, 0xFFF8FAFC};
    // Both tables are read with the same position, so they need equal length, and that length is
    // the 10 used in the modulo below.
    static constexpr std::array<QRgb, 10> darkTints = {0xFF1E293B, 0xFF1A2E25, 0xFF2E2A1A, 0xFF2E1A27, 0xFF241F36,
                                                       0xFF16303A, 0xFF33241A, 0xFF24301A, 0xFF331C1C, 0xFF222831};
    // The remainder is taken twice because C++ keeps the sign of the dividend: 12 gives 2, and -1
    // gives -1, then 9, then 9. A single modulo would turn -1 into a huge size_t and read outside
    // the table.
    const size_t at = size_t(((groupIndex % 10) + 10) % 10);
    return QColor::fromRgba(dark ? darkTints[at] : light[at]);
}

} // namespace option_group_card

namespace {

using namespace option_group_card;

CustomText* cardText(const QString& text, std::function<TextStyle()> style, int maxLines, QWidget* parent)
{
    CustomTextOptions options;
    options.liveStyle = std::move(style);
    options.maxLines = maxLines;
    options.overflow = TextOverflow::Ellipsis;
    return new CustomText(text, options, parent);
}

// `column` is one of the keys the constructor lists in setup.columns.
grid::GridCell textCell(const QString& column, const QString& text)
{
    grid::TextCell cell;
    cell.text = text;
    cell.maxLines = 2;
    return {column, cell};
}

grid::GridCell markCell(const QString& column, bool yes)
{
    return {column, grid::CheckCell{.checked = yes, .label = yes ? QStringLiteral("Yes") : QStringLiteral("No"), .mark = true}};
}

kitcards::CardFrameLook lookFor(int groupIndex)
{
    kitcards::CardFrameLook look;
    look.borderWidth = 1;
    look.border = kit::formBorder();
    look.radius = customSizeScaler(12);
    // Both tints are handed over, so the look does not depend on which mode is on when the card is
    // built.
    look.fill = kitcards::ModeColor{tint(groupIndex, false), tint(groupIndex, true)};
    return look;
}

} // namespace

OptionGroupCard::OptionGroupCard(std::shared_ptr<CreateUpdateProductWebController> controller, int variationIndex,
                                 int groupIndex, OptionGroup group, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller)),
      m_variationIndex(variationIndex),
      m_groupIndex(groupIndex),
      m_group(std::move(group))
{
    // Set before anything else because the buttons, the table and redraw() build their names from
    // it: the first product group is "optionGroupCard_-1_0" and its edit button
    // "optionGroupCard_-1_0Edit".
    setObjectName(QStringLiteral("optionGroupCard_%1_%2").arg(variationIndex).arg(groupIndex));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new kitcards::ThemedCard(lookFor(groupIndex), this);
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);

    // The header's buttons stay; the texts and the items are drawn again from the group.
    auto* header = new QHBoxLayout();
    m_content = new QWidget(frame);
    auto* buttons = new QHBoxLayout();
    auto* c = m_controller.get();
    const int vi = variationIndex;
    const int gi = groupIndex;
    auto* edit = kit::iconToolButton(MaterialIcon::edit, 18, AppColors::primary(), objectName() + QStringLiteral("Edit"),
                                     QStringLiteral("Edit option group"), [c, vi, gi] {
                                         fw::spawn(c->openOptionGroupPopup(vi, gi), QStringLiteral("product.optionGroup"));
                                     },
                                     frame);
    auto* drop = kit::iconToolButton(MaterialIcon::deleteOutline, 18, AppColors::instance().danger,
                                     objectName() + QStringLiteral("Delete"), QStringLiteral("Delete option group"),
                                     [this] { deleteGroup(); }, frame);
    buttons->addWidget(edit);
    buttons->addWidget(drop);
    header->addWidget(m_content, 1);
    header->addLayout(buttons);
    // Keeps the buttons level with the title when the description or the badges make the text side
    // taller.
    header->setAlignment(buttons, Qt::AlignTop);
    column->addLayout(header);
    // Has to stay a QVBoxLayout: redraw() fetches it with an unchecked static_cast.
    auto* contentColumn = new QVBoxLayout(m_content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(8);

    // The items' table keeps its widget; its rows follow the group.
    kit::ComponentTableSetup setup;
    setup.name = objectName() + QStringLiteral("Items");
    // The first string of each column is the key that redraw() puts on its cells, so the two lists
    // change together.
    setup.columns = {{QStringLiteral("name"), QStringLiteral("Name"), 0, 2},
                     {QStringLiteral("description"), QStringLiteral("Description"), 0, 2},
                     {QStringLiteral("qty"), QStringLiteral("Qty")},
                     {QStringLiteral("available"), QStringLiteral("Available")},
                     {QStringLiteral("free"), QStringLiteral("Is Free")}};
    m_items = new kit::ComponentTable(std::move(setup), frame);
    column->addWidget(m_items);

    // The closures capture the card itself, so their subscriptions are gathered in a member of the
    // card.
    m_follow += c->productOptionGroups.subscribe([this](const auto&) { redraw(); });
    m_follow += c->variationWidgets.subscribe([this](const auto&) { redraw(); });
    // The sign is tested before the cast, since size_t(-1) would be a huge index. A product-level
    // card skips this block and follows the two lists above.
    if (variationIndex >= 0 && size_t(variationIndex) < c->variationWidgets.size()) {
        m_variation = c->variationWidgets.at(size_t(variationIndex));
        m_follow += m_variation->optionGroups.subscribe([this](const auto&) { redraw(); });
    }
    // The first fill comes last because it needs both the content layout and the table.
    redraw();
}

// m_self is a cell shared with any deletion still running; clearing it tells that run the card is
// gone.
OptionGroupCard::~OptionGroupCard()
{
    *m_self = nullptr;
}

void OptionGroupCard::deleteGroup()
{
    // The flag goes up only when `leave` runs, not on the click, so answering no leaves the button
    // working.
    if (m_deleting)
        return;
    // The controller asks; on a yes the card marks itself and leaves, and the controller takes
    // the group off once it has. The card may be gone by then (the form rebuilt): the run holds
    // the controller, never the card.
    fw::spawn(
        [controller = m_controller, self = m_self, vi = m_variationIndex, gi = m_groupIndex]() -> QCoro::Task<void> {
            // A named local, not a closure inside the co_await: g++ 12 destroys such a closure
            // twice, and with it the card's handle.
            std::function<fw::Completion<bool>()> leave = [self]() -> fw::Completion<bool> {
                // The cell is read when the controller calls `leave`, not when the closure is
                // made, so a card destroyed while the question was open shows up here as null.
                OptionGroupCard* card = *self;
                if (card)
                    card->m_deleting = true;
                return kit::slideFadeOut(card);
            };
            auto deleting = controller->deleteOptionGroup(vi, gi, std::move(leave));
            co_await std::move(deleting);
        },
        QStringLiteral("product.optionGroup"));
}

// Finds the group by index in the controller's current lists and falls back to the constructor's
// copy when the index no longer fits, for example group 2 after the list has shrunk to two. The
// reference may point into the controller's list, so use it at once and do not keep it.
const OptionGroup& OptionGroupCard::shownGroup() const
{
    const auto* c = m_controller.get();
    // Rules out negative indexes before the size_t casts below.
    if (m_groupIndex >= 0) {
        if (m_variationIndex == -1 && size_t(m_groupIndex) < c->productOptionGroups.size())
            return c->productOptionGroups.at(size_t(m_groupIndex));
        if (m_variationIndex >= 0 && size_t(m_variationIndex) < c->variationWidgets.size()) {
            const auto& groups = c->variationWidgets.at(size_t(m_variationIndex))->optionGroups;
            if (size_t(m_groupIndex) < groups.size())
                return groups.at(size_t(m_groupIndex));
        }
    }
    return m_group;
}

// Runs at construction and on each list change. The texts and pills are made anew, while the table
// widget stays and only gets new rows.
void OptionGroupCard::redraw()
{
    const OptionGroup& group = shownGroup();
    auto* column = static_cast<QVBoxLayout*>(m_content->layout());
    // Without this, each call would add another set of texts below the last.
    kit_layout::clearLayout(column);

    auto* titleRow = new QHBoxLayout();
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* title = cardText(titleOf(group), [] { return CustomFontStyle::instance().s14w600P12; }, 2, m_content);
    title->setObjectName(objectName() + QStringLiteral("Title"));
    texts->addWidget(title);
    if (!group.description.isEmpty()) {
        auto* description = cardText(group.description, [] { return CustomFontStyle::instance().s12w400P9; }, 2, m_content);
        description->setObjectName(objectName() + QStringLiteral("Description"));
        texts->addWidget(description);
    }
    titleRow->addLayout(texts, 1);
    QLabel* need = kit::listing_card::tonePill(group.isRequired ? QStringLiteral("Required") : QStringLiteral("Optional"),
                                               group.isRequired ? BadgeTone::danger : BadgeTone::neutral, m_content);
    // The endings "Need", "Selection" and "Limits" are what the loop further down matches to fix
    // the pills' size, so a renamed pill would lose its fixed height.
    need->setObjectName(objectName() + QStringLiteral("Need"));
    titleRow->addWidget(need, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    auto* badges = new QHBoxLayout();
    // The leading stretch pushes the pills to the right edge.
    badges->addStretch(1);
    QLabel* selection = kit::listing_card::tonePill(selectionText(group), BadgeTone::primary, m_content);
    selection->setObjectName(objectName() + QStringLiteral("Selection"));
    badges->addWidget(selection);
    if (const auto limits = limitsText(group)) {
        QLabel* range = kit::listing_card::tonePill(*limits, BadgeTone::neutral, m_content);
        range->setObjectName(objectName() + QStringLiteral("Limits"));
        badges->addWidget(range);
    }
    column->addLayout(badges);

    // This hint and the table take turns: with no options the hint is added here and the table is
    // hidden at the end.
    if (group.options.empty()) {
        auto* none = cardText(QStringLiteral("No option items added. Click 'Update' to add items."),
                              [] { return CustomFontStyle::instance().s12w400P9; }, 3, m_content);
        none->setObjectName(objectName() + QStringLiteral("NoItems"));
        column->addWidget(none);
    }
    // The badges keep their own height; room the card gives beyond its texts stays below them.
    for (QLabel* pill : m_content->findChildren<QLabel*>())
        if (pill->objectName().endsWith(QLatin1String("Need")) || pill->objectName().endsWith(QLatin1String("Selection"))
            || pill->objectName().endsWith(QLatin1String("Limits")))
            pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    column->addStretch(1);

    // The whole row set is rebuilt in the order of group.options, and an empty description shows
    // as a dash.
    std::vector<std::vector<grid::GridCell>> rows;
    for (const OptionItem& item : group.options)
        rows.push_back({textCell(QStringLiteral("name"), itemTitle(item)),
                        textCell(QStringLiteral("description"), item.description.isEmpty() ? QStringLiteral("-") : item.description),
                        textCell(QStringLiteral("qty"), QString::number(item.quantity)),
                        markCell(QStringLiteral("available"), item.isAvailable), markCell(QStringLiteral("free"), item.isFree)});
    m_items->setRows(std::move(rows));
    m_items->setVisible(!group.options.empty());
}
