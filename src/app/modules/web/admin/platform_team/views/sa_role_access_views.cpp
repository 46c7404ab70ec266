/*
 * Builds both access pages from the same parts: a role drop-down, expandable groups of check boxes
 * and a save button. The controller owns the state, and a check box only calls its toggle method.
 * When the controller's revision or selected role changes, the body is built again by the `cards`
 * function, which reads the controller afresh. The helpers take the controller's values by
 * reference and the page functions capture it as a raw pointer, so it has to live as long as the
 * page.
 */
#include "app/modules/web/admin/platform_team/views/sa_role_access_views.h"

#include "app/custom_widgets/cards/expansion_tile.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/selection_controls.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/modules/web/admin/platform_team/controllers/sa_role_access_controllers.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/subscription.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace sa_role_access_view {

// The role drop-down of both screens over the controller's selected role.
struct RolePicker {
    // The field and its subscription share one owner, because the drop-down row and the callback
    // both need them after `rolePicker` has returned.
    fw::FormField field;
    fw::Subscription following;
};

QWidget* rolePicker(fw::Rx<QString>& selected, const QString& name, QWidget* parent)
{
    // Held by shared pointer so that the row can keep it: a local picker would be gone before the
    // user opens the list.
    auto picker = std::make_shared<RolePicker>();
    std::vector<fw::FormField::Choice> choices;
    for (const QString& role : sa_role_access::platformRoles())
        choices.push_back({role, role});
    picker->field.setChoices(std::move(choices));
    // Set before the subscription is made, so showing the current role is not written back to
    // `selected` as if the user had picked it. From then on the flow is one way, from field to
    // `selected`; a role set elsewhere does not move the drop-down.
    picker->field.text.set(selected.value());
    // An empty text is ignored, so `selected` keeps its last role when the field is cleared.
    picker->following = picker->field.text.subscribe([&selected](const QString& role) {
        if (!role.isEmpty())
            selected.set(role);
    });
    kit::FormRow row = kit::choiceRow(picker->field, name, QString());
    // Ties the picker's life to the row, which was built over `picker->field`.
    row.keep = picker;
    row.maxWidth = 320;
    return kit::formRowWidget(std::move(row), parent);
}

// One group: its title, open or closed as it was left, over its rows.
QWidget* group(const QString& title, const QString& name, QWidget* body, const std::shared_ptr<kitcards::ExpansionMemory>& memory,
               QWidget* parent)
{
    QLabel* heading = kit::listing_card::text(title, theme::TextRole::BodyStrong, nullptr);
    // Titles come from the controller's data; plain text keeps QLabel from reading markup in them.
    heading->setTextFormat(Qt::PlainText);
    kitcards::ExpansionTileOptions options;
    options.name = name;
    // The tile is made anew at each redraw, while the memory outlives it. Since the name is also
    // the key, two groups of one page need different names or they would share one open state.
    options.memory = memory;
    options.memoryKey = name;
    options.childrenPadding = QMargins(theme::space::m, 0, theme::space::m, theme::space::m);
    auto* tile = new kitcards::CustomExpansionTile(heading, body, options, parent);
    return tile;
}

QWidget* checkRow(const QString& label, const QString& name, bool value, std::function<void()> toggle, QWidget* parent)
{
    // The box's new value is dropped: `toggle` flips the controller's own state, and the next
    // redraw passes that state back in as `value`.
    auto* box = new GenericCheckbox(label, value, [toggle = std::move(toggle)](bool) { toggle(); }, nullptr, parent);
    box->setObjectName(name);
    return box;
}

// The save button at the bottom right: while a save runs it takes no press and shows the kit's
// small spinner in place of its words.
QWidget* saveRow(const QString& text, const QString& name, fw::Rx<bool>& saving, std::function<void()> save, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, theme::space::m, 0, 0);
    row->addStretch(1);
    CustomButtonOptions look = actionButtonLook(true);
    look.expandWidth = false;
    look.buttonPadding = QMargins(20, 0, 20, 0);
    // The button gets a flag of its own, started from the present value so that a row built during
    // a save already shows the spinner. The subscription then copies each later change into it,
    // through a weak pointer so that the callback does not keep the flag alive.
    look.isLoading = std::make_shared<fw::Rx<bool>>(saving.value());
    auto follow = std::make_shared<fw::Subscription>(
        saving.subscribe([busy = std::weak_ptr(look.isLoading)](bool on) {
            if (auto b = busy.lock())
                b->set(on);
        }));
    auto* button = new CustomButtonNew(text, std::move(save), look, bar);
    button->setObjectName(name);
    // The empty lambda exists for its capture: the connection holds `follow`, so the subscription
    // lasts as long as the button and goes with it.
    QObject::connect(button, &QObject::destroyed, [follow] {});
    row->addWidget(button);
    return bar;
}

// What both pages share: the title, the role drop-down over the groups, the save button under
// them, and a redraw whenever the edits or the role change.
kit::ListingPageOptions accessPage(const QString& names, const QString& title, const QString& saveText, fw::Rx<QString>& role,
                                   fw::Rx<bool>& saving, const fw::Rx<int>& revision, std::function<void()> save)
{
    // `names` is the prefix of the object names: "roleAllocations" gives "roleAllocationsRole" for
    // the drop-down and "roleAllocationsSave" for the button.
    kit::ListingPageOptions o;
    o.names = names;
    o.title = title;
    o.searchField = false;
    o.header = [&role, names](QWidget* parent) { return rolePicker(role, names + QStringLiteral("Role"), parent); };
    o.belowBody = [names, saveText, &saving, save = std::move(save)](QWidget* parent) {
        return saveRow(saveText, names + QStringLiteral("Save"), saving, save, parent);
    };
    // Both are watched because `cards` reads plain values from the controller; without this, a new
    // role would leave the old role's boxes on screen.
    o.watchBody = [&role, &revision](fw::Region& body) { body.watch(revision).watch(role); };
    return o;
}

} // namespace sa_role_access_view

QWidget* saRoleAllocationsPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<SaRoleAllocationsController>();
    SaRoleAllocationsController* c = controller.get();
    // Made once per page, outside `cards`, so open groups stay open over redraws.
    auto memory = std::make_shared<kitcards::ExpansionMemory>();
    // `save()` is a coroutine and the button wants a plain callback, so the press starts it with
    // `fw::spawn` and returns at once.
    kit::ListingPageOptions o = sa_role_access_view::accessPage(
        QStringLiteral("roleAllocations"), QStringLiteral("Menu allocations"), QStringLiteral("Save allocations"), c->selectedRole,
        c->saving, c->revision, [c] { fw::spawn(c->save(), QStringLiteral("roleAllocations.save")); });
    o.objectName = QStringLiteral("SaRoleAllocationsView");
    o.isEmpty = [] { return false; };
    o.cards = [c, memory](QVBoxLayout* into, QWidget* holder) {
        for (const QString& key : c->sectionKeys()) {
            auto* body = new QWidget;
            auto* rows = new QVBoxLayout(body);
            rows->setContentsMargins(0, 0, 0, 0);
            // The section's own box comes first and toggles by key alone; the item boxes below
            // pass the key and the item's id.
            rows->addWidget(sa_role_access_view::checkRow(QStringLiteral("Section access"), QStringLiteral("roleAllocationsSection_") + key,
                                                          c->sectionAllocated(key), [c, key] { c->toggleAllocation(key); }, body));
            for (const auto& item : c->items(key)) {
                const QString id = item.id;
                rows->addWidget(sa_role_access_view::checkRow(item.title, QStringLiteral("roleAllocationsItem_") + id, item.allocated,
                                                              [c, key, id] { c->toggleAllocation(key, id); }, body));
            }
            into->addWidget(sa_role_access_view::group(c->sectionTitle(key), QStringLiteral("roleAllocationsGroup_") + key, body, memory,
                                                       holder));
        }
    };
    // The page is handed the controller here, since the lambdas above hold only the raw `c`.
    return kit::holding(kit::listingPage(std::move(o), nullptr), controller);
}

QWidget* saRolePermissionsPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<SaRolePermissionsController>();
    SaRolePermissionsController* c = controller.get();
    auto memory = std::make_shared<kitcards::ExpansionMemory>();
    kit::ListingPageOptions o = sa_role_access_view::accessPage(
        QStringLiteral("rolePermissions"), QStringLiteral("Feature permissions"), QStringLiteral("Save permissions"), c->selectedRole,
        c->saving, c->revision, [c] { fw::spawn(c->save(), QStringLiteral("rolePermissions.save")); });
    o.objectName = QStringLiteral("SaRolePermissionsView");
    // No feature yet is an empty list, with no text of its own.
    o.isEmpty = [] { return false; };
    // Features and tasks have no key here, only positions: the first task of the third feature is
    // "rolePermissionsTask_2_0" in the group "rolePermissionsGroup_2". The remembered open state
    // therefore goes by position too.
    o.cards = [c, memory](QVBoxLayout* into, QWidget* holder) {
        for (int f = 0; f < c->featureCount(); ++f) {
            auto* body = new QWidget;
            auto* rows = new QVBoxLayout(body);
            rows->setContentsMargins(0, 0, 0, 0);
            const auto tasks = c->tasks(f);
            for (int t = 0; t < int(tasks.size()); ++t) {
                QString label = tasks[size_t(t)].optionName;
                // A description goes on a second line of the same label; without one the label
                // stays a single line.
                if (!tasks[size_t(t)].description.isEmpty())
                    label += QStringLiteral("\n") + tasks[size_t(t)].description;
                rows->addWidget(sa_role_access_view::checkRow(label, QStringLiteral("rolePermissionsTask_%1_%2").arg(f).arg(t),
                                                              tasks[size_t(t)].allowed, [c, f, t] { c->toggleTask(f, t); }, body));
            }
            into->addWidget(sa_role_access_view::group(c->featureName(f), QStringLiteral("rolePermissionsGroup_%1").arg(f), body, memory,
                                                       holder));
        }
    };
    return kit::holding(kit::listingPage(std::move(o), nullptr), controller);
}
