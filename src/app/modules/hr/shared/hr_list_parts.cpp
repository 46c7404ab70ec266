/*
 * Turns texts and ids into the labels, cards and buttons of an HR list's rows, and adds export and
 * refresh actions to the options its page is built from. A row starts in rowCard, which names the
 * frame by the record's key and puts the who column first; the caller then adds its other columns
 * to the returned line. Widgets are owned by the parent passed in, while a returned column layout
 * has no owner until it is added to another layout. The action helpers only append to the options,
 * so they must run before fillWebPage moves those options into the page.
 */
#include "app/modules/hr/shared/hr_list_parts.h"

#include "app/custom_widgets/layout/entry_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/page_fill.h"

#include "app/custom_widgets/menus/app_bar_menu.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace hr_list {

QString rowKey(const QString& id)
{
    return kit::listing_card::nameKey(id);
}

QLabel* cell(const QString& text, QWidget* parent, theme::TextRole role)
{
    // Trimming only decides whether the text counts as empty: "   " shows the dash, while " Ann "
    // is passed on with its spaces.
    QLabel* l = kit::listing_card::text(text.trimmed().isEmpty() ? QStringLiteral("—") : text, role, parent);
    // Ignored drops the text's width from the layout's reckoning, so columns share a row by their
    // stretch factors and line up from card to card. With the label's own width counted, a long
    // name would push its neighbours aside.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

Who who(const QString& name, const QString& detail, QWidget* parent)
{
    Who parts;
    parts.column = new QVBoxLayout();
    parts.name = cell(name, parent, theme::TextRole::BodyStrong);
    parts.column->addWidget(parts.name);
    // The detail does not go through cell, so an empty one gets no dash here.
    parts.detail = kit::listing_card::muted(detail, theme::TextRole::Label, parent);
    parts.column->addWidget(parts.detail);
    return parts;
}

RowCard rowCard(QWidget* holder, const QString& namePrefix, const QString& id, const QString& name, const QString& detail)
{
    RowCard row;
    row.box = kit::listing_card::plain(holder);
    // The key is kept in the returned row so that the caller can name the row's other parts with
    // the same suffix as the card.
    row.key = rowKey(id);
    row.box->setObjectName(namePrefix + row.key);
    row.line = new QHBoxLayout(row.box);
    row.line->setContentsMargins(theme::space::xl, theme::space::m, theme::space::l, theme::space::m);
    row.line->setSpacing(theme::space::l);
    row.who = who(name, detail, row.box);
    // The stretch of 3 is weighed against the columns the caller adds: beside two columns of
    // stretch 1, this one takes 3 of 5 shares of the free width.
    row.line->addLayout(row.who.column, 3);
    return row;
}

QToolButton* rowButton(const QString& text, const QString& name, QWidget* parent, std::function<void()> onClick,
                       const QString& toolTip)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    button->setObjectName(name);
    // The button is also the connection's context object, so the callback is dropped when the
    // button is destroyed. Whatever the callback captures must live at least as long as the
    // button.
    QObject::connect(button, &QToolButton::clicked, button, std::move(onClick));
    return button;
}

// The labels belong to `parent` at once, but the column itself is loose: the caller has to add it
// to a layout, or it is neither placed nor freed.
QVBoxLayout* figure(const QString& caption, const QString& value, const QString& name, QWidget* parent)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(kit::listing_card::muted(caption, theme::TextRole::Label, parent));
    QLabel* shown = cell(value, parent, theme::TextRole::BodyStrong);
    shown->setObjectName(name);
    column->addWidget(shown);
    return column;
}

QLabel* statusPill(const QString& canonicalStatus, BadgeTone tone, QWidget* parent)
{
    QString label = canonicalStatus.toLower();
    // Indexing the first character of an empty string is out of range, so an empty status skips
    // the capital and gives a pill without text.
    if (!label.isEmpty())
        label[0] = label[0].toUpper();
    return kit::listing_card::tonePill(label, tone, parent);
}

void addExportAndRefresh(kit::ListingPageOptions& options, const QString& names, bool mayExport,
                         std::function<void(bool excel)> exportList, std::function<void()> refresh)
{
    // Without the right, the two exports are left out altogether rather than shown disabled; the
    // refresh is added either way.
    if (mayExport) {
        // Both export actions capture their own copy of exportList, which is why it is not moved
        // here, whereas refresh has a single user and is.
        options.actions.push_back({QStringLiteral("Export Excel"), names + QStringLiteral("ExportExcel"),
                                   [exportList] { exportList(true); }});
        options.actions.push_back({QStringLiteral("Export CSV"), names + QStringLiteral("ExportCsv"),
                                   [exportList] { exportList(false); }});
    }
    options.actions.push_back({QStringLiteral("⟳ Refresh"), names + QStringLiteral("Refresh"), std::move(refresh)});
}

void addIconAction(kit::ListingPageOptions& options, MaterialIcon icon, const QString& name, const QString& tooltip,
                   std::function<void()> onClick)
{
    // The label stays empty because the meaning is carried by the icon and the tooltip.
    kit::ListingAction action{QString(), name, std::move(onClick)};
    action.icon = icon;
    action.tooltip = tooltip;
    options.actions.push_back(std::move(action));
}

void addExportMenu(kit::ListingPageOptions& options, const QString& names, const QString& tooltip,
                   std::function<void(bool excel)> exportList, std::function<bool()> busy)
{
    const QString name = names + QStringLiteral("Export");
    // The action's callback receives no button, so it captures the object name and looks the
    // button up at each click. That name must therefore be the one the action was added under.
    addIconAction(options, MaterialIcon::download, name, tooltip, [name, exportList] {
        // The menu opens under the button that asked for it, wherever the page stands.
        QToolButton* button = nullptr;
        // Every top-level window is searched and hidden matches are passed over. When several
        // windows show such a button, the last one found is used.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = top->findChild<QToolButton*>(name); found && found->isVisible())
                button = found;
        // With no visible button there is nothing to anchor the menu to, so the click does
        // nothing.
        if (!button)
            return;
        kit::openIconMenu(button, name + QStringLiteral("Menu"),
                          {{static_cast<MaterialIcon>(0xe265) /* table chart */, QStringLiteral("Export Excel"), QStringLiteral("excel"), [exportList] { exportList(true); }},
                           {MaterialIcon::description, QStringLiteral("Export CSV"), QStringLiteral("csv"), [exportList] { exportList(false); }}});
    });
    // addIconAction has just appended the export action, so back() is that action; adding another
    // action in between would hang the busy state on the wrong one.
    options.actions.back().busy = std::move(busy);
}

QWidget* centredSpinner(const QString& name, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(name);
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The minimum height keeps the ring in a body-sized area even where the surrounding layout
    // would shrink the holder to its content.
    holder->setMinimumHeight(qRound(customSizeScaler(320)));
    auto* centre = new QVBoxLayout(holder);
    centre->addWidget(new KitSpinner(36, 3, AppColors::primary(), holder), 0, Qt::AlignCenter);
    return holder;
}

void fillWebPage(QWidget* page, kit::ListingPageOptions options)
{
    // The bottom margin is 0, so the list runs down to the page's lower edge.
    kit::fillPage(page, kit::listingPage(std::move(options), page),
                  QMargins(theme::space::xxl, theme::space::m, theme::space::xxl, 0));
}

} // namespace hr_list
