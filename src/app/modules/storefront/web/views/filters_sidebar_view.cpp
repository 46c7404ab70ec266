/*
 * Draws filter groups with their options and passes the customer's choices on through two
 * callbacks. The selections, folds and search texts live in the controller; the group widgets only
 * mirror them and are thrown away on each `rebuild`. A click or a typed letter in a group changes
 * the controller first and then rebuilds, so the drawing follows what the controller accepted. The
 * header, the scroll area and the sheet's apply button are made once in the constructor and stay.
 */
#include "app/modules/storefront/web/views/filters_sidebar_view.h"

#include "app/modules/storefront/shared/controllers/filters_sidebar_controller.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/theme/app_colors.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

// The form is kept because the option handlers decide by it, at click time, whether a choice is
// reported at once. The pointers are to widgets `rebuild` changes; their Qt parents own them.
struct FiltersSidebarView::Parts {
    std::shared_ptr<FiltersSidebarController> controller;
    Form form = Form::sheet;
    Actions actions;
    QPushButton* clear = nullptr;
    QWidget* groups = nullptr;
    QVBoxLayout* groupsLayout = nullptr;
};

FiltersSidebarView::FiltersSidebarView(std::shared_ptr<FiltersSidebarController> controller, Form form, Actions actions,
                                       QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(form == Form::sheet ? QStringLiteral("filtersSheet") : QStringLiteral("filtersColumn"));
    Parts& p = *m_parts;
    p.controller = std::move(controller);
    p.form = form;
    p.actions = std::move(actions);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    auto* header = sfui::card(this);
    header->setFixedHeight(56);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->addWidget(sfui::label(QStringLiteral("Filters"), header, 14, true, "filtersTitle"));
    headerRow->addStretch();
    p.clear = sfui::quietButton(QStringLiteral("Clear Filters"), header, "filtersClear");
    headerRow->addWidget(p.clear);
    root->addWidget(header);

    // Only the groups scroll. The header and the apply button sit outside this area, so they stay
    // in sight however long the groups are.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    p.groups = new QWidget(scroll);
    p.groups->setObjectName(QStringLiteral("filtersGroups"));
    p.groupsLayout = new QVBoxLayout(p.groups);
    p.groupsLayout->setContentsMargins(4, 4, 4, 4);
    scroll->setWidget(p.groups);
    root->addWidget(scroll, 1);

    if (form == Form::sheet) {
        auto* apply = sfui::primaryButton(QStringLiteral("Apply Filters"), this, "filtersApply");
        root->addWidget(apply);
        // The choices are read from the controller when the button is pressed, so they include the
        // changes made since the sheet was drawn. The callback is optional, and calling an empty
        // `std::function` would throw.
        connect(apply, &QPushButton::clicked, this, [this] {
            Parts& q = *m_parts;
            if (q.actions.onChoices)
                q.actions.onChoices(q.controller->allSelectedRadios(), q.controller->allSelectedCheckboxes());
        });
    }
    // Clearing has its own callback in both forms and does not go through `onChoices`. The
    // controller is cleared before the rebuild, which would otherwise draw the old selections
    // again.
    connect(p.clear, &QPushButton::clicked, this, [this] {
        Parts& q = *m_parts;
        q.controller->clearAllAppliedFilters();
        rebuild();
        if (q.actions.onClearFilters)
            q.actions.onClearFilters();
    });
    rebuild();
}

FiltersSidebarView::~FiltersSidebarView() = default;

void FiltersSidebarView::rebuild()
{
    Parts& p = *m_parts;
    // The button shows only while there is something to clear, and is judged again on each
    // rebuild.
    p.clear->setVisible(p.controller->hasActiveFilters());
    // Takes the first item until none is left. The closing stretch is an item without a widget,
    // hence the test before the deletion.
    while (QLayoutItem* item = p.groupsLayout->takeAt(0)) {
        // Rebuilds are started by the signals of these very widgets, so the sender is still
        // running its click or edit. Deleting it at once would destroy it under its own signal;
        // `deleteLater` waits for the event loop.
        if (QWidget* w = item->widget())
            w->deleteLater();
        // `takeAt` hands the item to the caller, and deleting the item does not delete its widget,
        // so both are dealt with separately.
        delete item;
    }
    const QString primary = AppColors::primaryHex();
    for (const FilterGroup& group : p.controller->filterGroups()) {
        auto* box = new QWidget(p.groups);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 4, 0, 8);
        const bool open = p.controller->isExpanded(group.id);
        auto* title = new QPushButton(group.label, box);
        title->setObjectName(QStringLiteral("filterGroup_") + group.id);
        title->setFlat(true);
        title->setStyleSheet(
            QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; font-weight: bold; }"));
        if (group.expandCollapse) {
            // The fold mark at the title's end, pointing up while the options show, down when
            // folded; clicks on it are the title's.
            auto* mark = sfui::iconMark(open ? MaterialIcon::expandLess : MaterialIcon::expandMore, 20,
                                        AppColors::instance().black, title, nullptr);
            mark->setObjectName(QStringLiteral("filterGroupMark_") + group.id);
            mark->setProperty("pointsUp", open);
            mark->setAttribute(Qt::WA_TransparentForMouseEvents);
            auto* inside = new QHBoxLayout(title);
            inside->setContentsMargins(0, 0, 0, 0);
            inside->addStretch(1);
            inside->addWidget(mark, 0, Qt::AlignVCenter);
        }
        column->addWidget(title);
        // The handlers keep the id by value, because `group` is a reference that ends with the
        // loop.
        const QString groupId = group.id;
        connect(title, &QPushButton::clicked, this, [this, groupId] {
            m_parts->controller->toggleExpanded(groupId);
            rebuild();
        });
        if (open) {
            if (group.showSearch) {
                auto* search = new QLineEdit(box);
                search->setObjectName(QStringLiteral("filterSearch_") + group.id);
                search->setPlaceholderText(QStringLiteral("Search"));
                search->setText(p.controller->searchQuery(group.id));
                column->addWidget(search);
                // `textEdited` answers typing but not `setText`, so putting the stored query back
                // into a new field does not set off another rebuild.
                connect(search, &QLineEdit::textEdited, this, [this, groupId](const QString& text) {
                    m_parts->controller->setSearchQuery(groupId, text);
                    rebuild();
                });
            }
            // Asked for after the search text has been stored, so an edit and the list it leads to
            // belong to the same rebuild.
            const std::vector<FilterOption> shown = p.controller->shownOptions(group);
            if (shown.empty())
                column->addWidget(sfui::label(QStringLiteral("No options found."), box, 10));
            for (const FilterOption& option : shown) {
                const QString optionId = option.id;
                // The exact text "checkBox" gives tick boxes; a group of another type is drawn
                // with radio buttons.
                if (group.type == QLatin1String("checkBox")) {
                    auto* tick = new QCheckBox(option.label, box);
                    tick->setObjectName(QStringLiteral("filterOption_") + option.id);
                    tick->setChecked(p.controller->allSelectedCheckboxes().contains(option.id));
                    column->addWidget(tick);
                    connect(tick, &QCheckBox::clicked, this, [this, groupId, optionId] {
                        Parts& q = *m_parts;
                        q.controller->toggleCheckbox(groupId, optionId);
                        // In the column form the full selection is passed on, not just this
                        // option; in the sheet form the change waits in the controller for the
                        // apply button.
                        if (q.form == Form::column && q.actions.onChoices)
                            q.actions.onChoices(q.controller->allSelectedRadios(), q.controller->allSelectedCheckboxes());
                        rebuild();
                    });
                    continue;
                }
                auto* radio = new QRadioButton(option.label, box);
                radio->setObjectName(QStringLiteral("filterOption_") + option.id);
                // Qt would otherwise make the buttons in one box exclude each other by themselves.
                // With that off, the controller's single choice per group decides which one is
                // marked, through the rebuild.
                radio->setAutoExclusive(false);
                const bool chosen = p.controller->selectedRadio(group.id) == option.id;
                radio->setChecked(chosen);
                if (chosen)
                    radio->setStyleSheet(QStringLiteral("QRadioButton { color: %1; font-weight: bold; }").arg(primary));
                column->addWidget(radio);
                connect(radio, &QRadioButton::clicked, this, [this, groupId, optionId] {
                    Parts& q = *m_parts;
                    // Only a real change is reported, but the rebuild runs either way. If a click
                    // on the chosen option changes nothing in the controller, Qt has still
                    // unticked the button, and the redraw marks it again.
                    const bool changed = q.controller->chooseRadio(groupId, optionId);
                    if (changed && q.form == Form::column && q.actions.onChoices)
                        q.actions.onChoices(q.controller->allSelectedRadios(), q.controller->allSelectedCheckboxes());
                    rebuild();
                });
            }
        }
        p.groupsLayout->addWidget(box);
    }
    // Takes up the spare height so that a few folded groups stay at the top instead of spreading
    // out; the next rebuild removes it with the rest.
    p.groupsLayout->addStretch();
}
