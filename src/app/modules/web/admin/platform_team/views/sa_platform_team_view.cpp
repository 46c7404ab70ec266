/*
 * Draws the platform team page and the sheets that create members and roles or change a member's
 * role. The page puts a card of roles beside a card of members; each follows the controller's
 * lists by itself, and its buttons start controller coroutines. The sheets work the other way: the
 * controller awaits a PlatformTeamSheets method, which opens a sheet over a shared form and
 * answers the result, or nothing when there is none. Forms are held by shared pointer because the
 * sheet's body, its primary action and the waiting coroutine all use them.
 */
#include "app/modules/web/admin/platform_team/views/sa_platform_team_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/controls/segment_chip.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/sheet_body_form.h"
#include "app/custom_widgets/layout/listing_card_wrapped_text.h"
#include "app/custom_widgets/layout/filled_shapes.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/modules/web/admin/platform_team/controllers/sa_platform_team_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_tokens.h"
#include "framework/region.h"
#include "framework/subscription.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <functional>

namespace sa_platform_team_view {

using kit::listing_card::wrappedText;

// `parent` may be null: the cards' empty texts are made without one and are adopted later by
// card().
QLabel* mutedText(const QString& text, QWidget* parent, const QString& name)
{
    QLabel* label = kit::listing_card::muted(text, theme::TextRole::Body, parent);
    // Role descriptions pass through here. By default a label guesses the format, so a text that
    // looks like markup would be rendered instead of shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setObjectName(name);
    return label;
}

constexpr auto kPersonAdd = MaterialIcon(0xe7fe);   // person_add
constexpr auto kPauseCircle = MaterialIcon(0xe1a2); // pause_circle_outline

// One row of a card's list: its title, its subtitle under it, and what stands at its end.
QWidget* listRow(const QString& name, const QString& title, const QString& subtitle, std::vector<QWidget*> trailing, QWidget* parent)
{
    // The title and subtitle labels are named after the row, so "platformTeamRole_SA_CTO" has
    // "platformTeamRole_SA_CTOTitle" inside it.
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(theme::space::s, theme::space::m, theme::space::s, theme::space::m);
    line->setSpacing(theme::space::m);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(theme::space::xxs);
    texts->addWidget(wrappedText(title, theme::TextRole::BodyStrong, row, name + QStringLiteral("Title")));
    // An empty subtitle gets no label at all, so it leaves no blank line under the title.
    if (!subtitle.isEmpty())
        texts->addWidget(mutedText(subtitle, row, name + QStringLiteral("Subtitle")));
    // The texts take the spare width, which pushes the trailing widgets to the row's end.
    line->addLayout(texts, 1);
    // Callers build these against the list's holder; from here on they belong to the row and go
    // with it.
    for (QWidget* w : trailing) {
        w->setParent(row);
        line->addWidget(w, 0, Qt::AlignVCenter);
    }
    return row;
}

QFrame* divider(QWidget* parent)
{
    return kit::hairline(AppColors::instance().shade200, parent);
}

// A list of rows in a scrolling area filling its card, drawn again when `watch` says so.
QWidget* rowList(const QString& name, std::function<std::vector<QWidget*>(QWidget*)> rows, std::function<void(fw::Region&)> watch)
{
    // The region keeps `rows` and calls it for each redraw, so what that function captures must
    // outlive the region.
    auto* region = new fw::Region([rows](QVBoxLayout* into) {
        // The layout's own widget is the parent for the rows and the dividers.
        QWidget* holder = into->parentWidget();
        const std::vector<QWidget*> built = rows(holder);
        for (size_t i = 0; i < built.size(); ++i) {
            // Dividers stand between rows only: three rows get two, a single row none.
            if (i > 0)
                into->addWidget(divider(holder));
            into->addWidget(built[i]);
        }
        // Keeps a short list at the top instead of spreading its rows over the card's height.
        into->addStretch(1);
    });
    watch(*region);
    // Made without a parent; card() adopts it.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(name);
    // Lets the region follow the width of the visible area, so long texts wrap instead of running
    // out sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the region.
    scroll->setWidget(region);
    return scroll;
}

// One of the two cards: its title over its list, or over its empty text.
QFrame* card(const QString& title, const QString& name, QWidget* body, QLabel* empty, QWidget* parent)
{
    QFrame* frame = kit::listing_card::plain(parent);
    frame->setObjectName(name);
    auto* column = new QVBoxLayout(frame);
    column->setSpacing(theme::space::s);
    QLabel* heading = wrappedText(title, theme::TextRole::BodyStrong, frame, name + QStringLiteral("Title"));
    // The title and the empty text keep their own height at the top; the list, or the room
    // left when it is hidden, takes the rest.
    heading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    empty->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(heading);
    // Both come in without a parent, and the frame owns them from here. listCard() shows one of
    // the two at a time.
    body->setParent(frame);
    empty->setParent(frame);
    column->addWidget(empty);
    column->addWidget(body, 1);
    // While the list is visible its stretch of 1 wins all the spare height over this 0. With the
    // list hidden, this spacer takes the height, and the title and empty text stay at the top.
    column->addStretch(0);
    return frame;
}

// A card whose list shows while `list` holds rows and whose empty text shows otherwise.
template <typename Row>
QFrame* listCard(const QString& title, const QString& name, QWidget* table, QLabel* empty, const fw::Rx<QList<Row>>& list,
                 QWidget* parent)
{
    QFrame* frame = card(title, name, table, empty, parent);
    // Holds the address of the list, not a copy, so the list must outlive the card. Here it is a
    // member of the controller, which the page keeps alive.
    auto show = [rows = &list, table, empty] {
        const bool none = rows->value().isEmpty();
        table->setVisible(!none);
        empty->setVisible(none);
    };
    // Sets the state for what the list holds now; the subscription below follows later changes.
    show();
    // A child of the frame that ties the subscription to the card: the lambda connected to it owns
    // the subscription, and that lambda is released when the frame destroys its children.
    auto* keep = new QObject(frame);
    auto sub = std::make_shared<fw::Subscription>(list.subscribe([show](const QList<Row>&) { show(); }));
    QObject::connect(keep, &QObject::destroyed, [sub] {});
    return frame;
}

// The raw controller pointer captured here and in membersCard() stays valid because the page holds
// the controller.
QWidget* rolesCard(SaPlatformTeamController* c, QWidget* parent)
{
    QWidget* list = rowList(
        QStringLiteral("platformTeamRolesTable"),
        [c](QWidget* holder) {
            std::vector<QWidget*> rows;
            for (const PlatformTeamRole& r : c->roles.value()) {
                // The code comes first, then the mark for a system role, then the description on a
                // line of its own. A system role SA_CTO described as "Leads engineering" reads
                // "SA_CTO · system" with "Leads engineering" below it.
                QString subtitle = r.code;
                if (r.isSystem)
                    subtitle += QStringLiteral(" · system");
                if (!r.description.isEmpty())
                    subtitle += QStringLiteral("\n") + r.description;
                // Active: a filled check in the primary colour; inactive: a muted pause mark.
                auto* state = r.isActive ? new kitcards::GlyphIcon(MaterialIcon::checkCircle, 22,
                                                                   {AppColors::primary(), AppColors::primary()}, holder)
                                         : new kitcards::GlyphIcon(kPauseCircle, 22, kit::formMutedInk(), holder);
                // The code is part of the names of the mark and the row, which tells the rows
                // apart.
                state->setObjectName(QStringLiteral("platformTeamRoleState_") + r.code);
                state->setToolTip(r.isActive ? QStringLiteral("Active") : QStringLiteral("Inactive"));
                rows.push_back(listRow(QStringLiteral("platformTeamRole_") + r.code, r.name, subtitle, {state}, holder));
            }
            return rows;
        },
        [c](fw::Region& r) { r.watch(c->roles); });
    QLabel* empty = mutedText(QStringLiteral("No roles yet. Seed defaults to get started."), nullptr, QStringLiteral("platformTeamRolesEmpty"));
    return listCard(QStringLiteral("Roles"), QStringLiteral("platformTeamRolesCard"), list, empty, c->roles, parent);
}

QWidget* membersCard(SaPlatformTeamController* c, QWidget* parent)
{
    // Redrawn when the roles change as well as the members, because a row also shows the label the
    // controller gives for the member's role code.
    QWidget* list = rowList(
        QStringLiteral("platformTeamMembersTable"),
        [c](QWidget* holder) {
            std::vector<QWidget*> rows;
            for (const PlatformTeamMember& m : c->members.value()) {
                // The user ID is preferred, and the email stands in when there is none.
                const QString reach = !m.userId.isEmpty() ? m.userId : m.email;
                const QString status = c->statusLabel(m.status);
                std::vector<QWidget*> trailing;
                // The tone is chosen by the label's text, not by the stored status. If
                // statusLabel() words the active state differently, the pill turns neutral.
                QLabel* chip = kit::listing_card::tonePill(
                    status, status == QLatin1String("Active") ? BadgeTone::success : BadgeTone::neutral, holder);
                chip->setObjectName(QStringLiteral("platformTeamMemberStatus_") + m.id);
                trailing.push_back(chip);
                // The controller decides row by row; a member it declines gets the status pill
                // alone.
                if (c->offersRoleChange(m)) {
                    // The button needs its own copy: `m` refers to an element of the list, which
                    // may have been replaced by the time of the click.
                    const PlatformTeamMember member = m;
                    trailing.push_back(kit::withToolTip(kit::iconToolButton(
                        MaterialIcon::manageAccounts, 20, AppColors::primary(), QStringLiteral("platformTeamChangeRole_") + m.id,
                        QStringLiteral("Change role"),
                        [c, member] { fw::spawn(c->changeRoleOf(member), QStringLiteral("platformTeam.changeRole")); }, holder)));
                }
                rows.push_back(listRow(QStringLiteral("platformTeamMember_") + m.id, m.name,
                                       c->roleLabel(m.role) + QStringLiteral(" · ") + reach, trailing, holder));
            }
            return rows;
        },
        [c](fw::Region& r) { r.watch(c->members).watch(c->roles); });
    // The wording is chosen once, when the card is built. Only the system administrator is pointed
    // to the button, as nobody else has it.
    QLabel* empty = mutedText(SaPlatformTeamController::isSystemAdmin()
                                  ? QStringLiteral("No platform team members yet. Click Add member to invite someone.")
                                  : QStringLiteral("No platform team members yet."),
                              nullptr, QStringLiteral("platformTeamMembersEmpty"));
    return listCard(QStringLiteral("Team members"), QStringLiteral("platformTeamMembersCard"), list, empty, c->members, parent);
}

} // namespace sa_platform_team_view

QWidget* saPlatformTeamPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<SaPlatformTeamController>();
    // The lambdas below capture this plain pointer; the shared one is handed to kit::holding at
    // the end, so the controller lives as long as the page they belong to.
    SaPlatformTeamController* c = controller.get();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("platformTeam"), QStringLiteral("Platform Team"), {},
                                                    QStringLiteral("SaPlatformTeamView"));
    o.searchField = false;
    // Only the system administrator manages the team; anyone else sees the title alone.
    if (SaPlatformTeamController::isSystemAdmin())
        o.actions = {{QStringLiteral("Seed default roles"), QStringLiteral("platformTeamSeedDefaults"),
                      [c] { fw::spawn(c->seedDefaults(), QStringLiteral("platformTeam.seed")); }},
                     {QStringLiteral("Add role"), QStringLiteral("platformTeamAddRole"),
                      [c] { fw::spawn(c->showCreateRoleDialog(), QStringLiteral("platformTeam.addRole")); }},
                     {QStringLiteral("Add member"), QStringLiteral("platformTeamAddMember"),
                      [c] { fw::spawn(c->showCreateMemberDialog(), QStringLiteral("platformTeam.addMember")); }, true}};
    // For anyone but the system administrator the list is empty, and back() on an empty list is
    // undefined. The icon goes to the last action, so "Add member" has to stay last.
    if (!o.actions.empty())
        o.actions.back().icon = sa_platform_team_view::kPersonAdd;
    o.header = [](QWidget* parent) {
        return sa_platform_team_view::mutedText(
            QStringLiteral("Create CTO, Co-Founder, Sales, Support and other internal roles. Assign them when inviting team members."),
            parent, QStringLiteral("platformTeamIntro"));
    };
    o.isLoading = [c] { return c->loading.value(); };
    // The page itself never counts as empty: each card shows its own empty text, and one may be
    // empty while the other is not.
    o.isEmpty = [] { return false; };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        // The two cards side by side, equally wide.
        auto* cards = new QWidget(holder);
        auto* row = new QHBoxLayout(cards);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(theme::space::l);
        row->addWidget(sa_platform_team_view::rolesCard(c, cards), 1);
        row->addWidget(sa_platform_team_view::membersCard(c, cards), 1);
        into->addWidget(cards, 1);
    };
    // The body follows `loading` alone. Changes of roles and members are followed inside the
    // cards, so they need no rebuild of the whole body.
    o.watchBody = [c](fw::Region& body) { body.watch(c->loading); };
    return kit::holding(kit::listingPage(std::move(o), nullptr), controller);
}

// ---- the forms ----------------------------------------------------------------------------------

namespace sa_platform_team_view {

// Builds the rows over the form's own fields, so what is typed lands in the form that
// submitMember() reads later.
QWidget* memberFormBody(const std::shared_ptr<PlatformTeamMemberForm>& form, QWidget* parent)
{
    PlatformTeamMemberForm* f = form.get();
    kit::FormSetup setup = kit::sheetBodyForm(QStringLiteral("platformTeamMember"), &f->group);
    setup.instruction =
        QStringLiteral("Create an internal user with a platform role. They can sign in with user ID + password or PIN.");
    kit::FormSection main;
    // The password and PIN rows are both part of the form, with opposite conditions on
    // `usePassword`, so exactly one is meant to be seen at a time.
    kit::FormRow password = kit::secretRow(f->password, QStringLiteral("platformTeamMemberPassword"), QStringLiteral("Password"));
    password.hint = QStringLiteral("Minimum 8 characters");
    password.visibleWhen = [f] { return f->usePassword.value(); };
    kit::FormRow pin = kit::secretRow(f->pin, QStringLiteral("platformTeamMemberPin"), QStringLiteral("Pin Code"), 6);
    pin.hint = QStringLiteral("Enter 6-digit PIN");
    pin.visibleWhen = [f] { return !f->usePassword.value(); };
    main.rows = {
        kit::textRow(f->name, QStringLiteral("platformTeamMemberName"), QStringLiteral("Full name"),
                     QStringLiteral("Enter team member name")),
        kit::textRow(f->userId, QStringLiteral("platformTeamMemberUserId"), QStringLiteral("User ID"),
                     QStringLiteral("e.g. ayesha.k or support.lead")),
        kit::textRow(f->email, QStringLiteral("platformTeamMemberEmail"), QStringLiteral("Email (optional)"),
                     QStringLiteral("name@example.com")),
        kit::phoneRow(f->phone, QStringLiteral("platformTeamMemberPhone"),
                      TranslationKeys::textLabelPhone() + QStringLiteral(" (optional)")),
        kit::choiceRow(f->role, QStringLiteral("platformTeamMemberRole"), QStringLiteral("Platform role")),
        kit::customRow(QStringLiteral("platformTeamMemberLoginMethod"),
                       [form](QWidget* p) {
                           // Two equally wide chips; the one of the method in use is outlined and
                           // written in the primary colour on its faint tint.
                           PlatformTeamMemberForm* m = form.get();
                           auto* strip = new QWidget(p);
                           auto* row = new QHBoxLayout(strip);
                           row->setContentsMargins(0, 0, 0, 0);
                           row->setSpacing(theme::space::m);
                           // Each chip gets the same stretch, which keeps the two equally wide
                           // whatever their texts.
                           const auto chip = [strip, row](const QString& id, const QString& text) {
                               auto* button = new SegmentChip(text, QStringLiteral("platformTeamMemberMethod_") + id, strip);
                               row->addWidget(button, 1);
                               return button;
                           };
                           SegmentChip* password = chip(QStringLiteral("password"), QStringLiteral("Password"));
                           SegmentChip* pin = chip(QStringLiteral("pin"), QStringLiteral("PIN"));
                           // A click only sets the value; the chips are repainted by the
                           // subscription below. The chips and the two secret rows thus follow one
                           // value and cannot disagree.
                           QObject::connect(password, &QPushButton::clicked, strip, [m] { m->usePassword.set(true); });
                           QObject::connect(pin, &QPushButton::clicked, strip, [m] { m->usePassword.set(false); });
                           const auto paint = [password, pin](bool usePassword) {
                               password->setChosen(usePassword);
                               pin->setChosen(!usePassword);
                           };
                           // The chips' first state is set directly, for the method the form holds
                           // when the strip is built.
                           password->setChosen(m->usePassword.value(), false);
                           pin->setChosen(!m->usePassword.value(), false);
                           auto follow = std::make_shared<fw::Subscription>(m->usePassword.subscribe(paint));
                           // Keeps both the form and the subscription for as long as the strip
                           // exists. The click handlers and `paint` use plain pointers, which
                           // would dangle if the form went first.
                           QObject::connect(strip, &QObject::destroyed, [form, follow] {});
                           return strip;
                       }),
        password,
        pin,
    };
    setup.sections = {main};
    // The rows' visibility conditions read `usePassword`, so the form has to watch it to swap the
    // rows.
    setup.watch = {kit::watching(f->usePassword)};
    return kit::form(std::move(setup), parent);
}

QWidget* roleFormBody(const std::shared_ptr<PlatformTeamRoleForm>& form, QWidget* parent)
{
    PlatformTeamRoleForm* f = form.get();
    kit::FormSetup setup = kit::sheetBodyForm(QStringLiteral("platformTeamRole"), &f->group);
    kit::FormSection main;
    main.rows = {kit::textRow(f->code, QStringLiteral("platformTeamRoleCode"), QStringLiteral("Role code"), QStringLiteral("SA_CUSTOM_ROLE")),
                 kit::textRow(f->name, QStringLiteral("platformTeamRoleName"), QStringLiteral("Display name"),
                              QStringLiteral("e.g. Regional Sales Lead")),
                 kit::multiLineRow(f->description, QStringLiteral("platformTeamRoleDescription"),
                                   QStringLiteral("Description (optional)"), QStringLiteral("What this role can do"))};
    setup.sections = {main};
    return kit::form(std::move(setup), parent);
}

// What the role change sheet works on. The group is declared after the field it is given, so it is
// destroyed before it.
struct ChooseRoleState {
    fw::FormField role;
    fw::FormGroup group;
};

// Shows the single field that chooseRole() has already filled with its choices and its starting
// value; both must be set before the sheet opens.
QWidget* chooseRoleBody(const std::shared_ptr<ChooseRoleState>& state, QWidget* parent)
{
    kit::FormSetup setup = kit::sheetBodyForm(QStringLiteral("platformTeamChangeRole"), &state->group);
    kit::FormSection main;
    main.rows = {kit::choiceRow(state->role, QStringLiteral("platformTeamChangeRoleChoice"), QStringLiteral("Platform role"))};
    setup.sections = {main};
    return kit::form(std::move(setup), parent);
}

// The sheets' primary actions; each holds its form by value while it runs.
QCoro::Task<std::optional<PlatformTeamMemberFormResult>> submitMember(std::shared_ptr<PlatformTeamMemberForm> form)
{
    co_return form->submit();
}

QCoro::Task<std::optional<PlatformTeamRoleFormResult>> submitRole(std::shared_ptr<PlatformTeamRoleForm> form)
{
    co_return form->submit();
}

QCoro::Task<std::optional<QString>> submitChoice(std::shared_ptr<ChooseRoleState> state)
{
    // A choice that does not validate gives no result, so no role code reaches the caller.
    if (!state->group.validateAll())
        co_return std::nullopt;
    // The field's text is the role's code, since chooseRole() uses the code as the value of each
    // choice.
    co_return state->role.text.value();
}

// A creation form in a sheet only its buttons close: the answer, or nothing when it was cancelled.
// `closed` runs once the sheet is gone, whichever way it went.
template <typename Result, typename Form>
QCoro::Task<std::optional<Result>> creationSheet(std::shared_ptr<Form> form, QString title, QString names, QString primaryText,
                                                 QWidget* (*body)(const std::shared_ptr<Form>&, QWidget*),
                                                 QCoro::Task<std::optional<Result>> (*submit)(std::shared_ptr<Form>),
                                                 std::function<void()> closed = {})
{
    // Shared by the member and the role form: `Result` is named by the caller, `Form` follows from
    // the pointer, and `body` and `submit` are the plain functions that draw and submit it. Both
    // lambdas below hold the form, so it lives while the sheet can still call them.
    kit::SheetSetup<Result> sheet;
    sheet.title = std::move(title);
    sheet.names = std::move(names);
    // A click beside the sheet must not throw away a half-filled form.
    sheet.dismissible = false;
    sheet.primaryText = std::move(primaryText);
    sheet.busyText = QStringLiteral("Creating…");
    sheet.secondaryText = QStringLiteral("Cancel");
    sheet.body = [form, body](const fw::RouteContext&, QWidget* parent) { return body(form, parent); };
    sheet.primary = [form, submit] { return submit(form); };
    auto opened = kit::openSheet<Result>(std::move(sheet));
    // Waits here until the sheet has been answered or cancelled.
    fw::RouteOutcome<Result> outcome = co_await std::move(opened);
    // Run before the outcome is looked at, so that a cancelled sheet is cleaned up like an
    // answered one. The role form passes no function, and calling an empty one would throw.
    if (closed)
        closed();
    if (!outcome.hasValue())
        co_return std::nullopt;
    co_return std::move(*outcome.value);
}

} // namespace sa_platform_team_view

QCoro::Task<std::optional<PlatformTeamMemberFormResult>> PlatformTeamSheets::memberForm(QList<PlatformTeamRole> roles)
{
    // The form takes over the role list, which it needs for the role choice. The lambda passed as
    // `closed` holds the form too, so the form still exists when it is wiped, and the wipe happens
    // after a cancel as well as after a submit.
    auto form = std::make_shared<PlatformTeamMemberForm>(std::move(roles));
    return sa_platform_team_view::creationSheet<PlatformTeamMemberFormResult>(
        form, QStringLiteral("Add platform team member"), QStringLiteral("platformTeamMemberSheet"),
        QStringLiteral("Create member"), &sa_platform_team_view::memberFormBody, &sa_platform_team_view::submitMember,
        [form] { form->wipe(); });
}

// The role form has no password or PIN row, and no clean-up function is passed.
QCoro::Task<std::optional<PlatformTeamRoleFormResult>> PlatformTeamSheets::roleForm()
{
    return sa_platform_team_view::creationSheet<PlatformTeamRoleFormResult>(
        std::make_shared<PlatformTeamRoleForm>(), QStringLiteral("Create platform role"), QStringLiteral("platformTeamRoleSheet"),
        QStringLiteral("Create role"), &sa_platform_team_view::roleFormBody, &sa_platform_team_view::submitRole);
}

QCoro::Task<std::optional<QString>> PlatformTeamSheets::chooseRole(QString memberName, QList<PlatformTeamRole> assignable,
                                                                    QString current)
{
    auto state = std::make_shared<sa_platform_team_view::ChooseRoleState>();
    std::vector<fw::FormField::Choice> choices;
    bool currentOffered = false;
    for (const PlatformTeamRole& r : assignable) {
        // The code is the value and the text shows both, as in "Sales Lead (SA_SALES)". Both
        // arguments are given to one arg() call, so a "%2" inside a role's name is left as it is
        // instead of being replaced by the code.
        choices.push_back({r.code, QStringLiteral("%1 (%2)").arg(r.name, r.code)});
        // Stays true once a match is found. With SA_CTO and SA_SUPPORT on offer and SA_SUPPORT as
        // `current`, the sheet opens on SA_SUPPORT.
        currentOffered = currentOffered || r.code == current;
    }
    state->role.setChoices(std::move(choices));
    // The member's own role when it is offered, else the first assignable one (the list is never
    // empty here: the controller opens no dialog without one).
    state->role.text.set(currentOffered || assignable.isEmpty() ? current : assignable.front().code);
    // validateAll() in submitChoice() goes through the group, so the field has to be in it before
    // the sheet can be submitted.
    state->group.add(state->role);
    // Unlike the creation sheets, this one leaves `dismissible` and the busy text at their
    // defaults.
    kit::SheetSetup<QString> sheet;
    sheet.title = QStringLiteral("Change role for ") + memberName;
    sheet.names = QStringLiteral("platformTeamChangeRoleSheet");
    sheet.primaryText = QStringLiteral("Save");
    sheet.secondaryText = QStringLiteral("Cancel");
    sheet.body = [state](const fw::RouteContext&, QWidget* parent) { return sa_platform_team_view::chooseRoleBody(state, parent); };
    sheet.primary = [state] { return sa_platform_team_view::submitChoice(state); };
    auto opened = kit::openSheet<QString>(std::move(sheet));
    fw::RouteOutcome<QString> outcome = co_await std::move(opened);
    // Closing without an answer gives nothing, which the caller can tell apart from a chosen code.
    if (!outcome.hasValue())
        co_return std::nullopt;
    co_return *outcome.value;
}
