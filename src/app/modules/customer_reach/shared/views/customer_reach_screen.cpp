/*
 * Builds the whole customer reach interface: groups, the group editor, campaign composition,
 * progress, the manual send wizard and the WhatsApp connection. CustomerReachController holds the
 * state and does the work; the functions here read its observable values and turn clicks into
 * calls on it. The screen's outer region picks a page from currentPage, and regions within the
 * pages redraw smaller parts when the values they watch change. A click therefore changes the
 * controller first, and the widgets follow from that change. The groups page alone uses the leave
 * callback; the back action of each other page returns to the groups. Small adapters at the top
 * give the controller the real file dialog, date and time pickers and chat launcher behind
 * interfaces.
 */
#include "app/modules/customer_reach/shared/views/customer_reach_screen.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/services/outside_launchers.h"
#include "app/base/date_pattern.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/dialogs/file_choice.h"
#include "app/custom_widgets/controls/choice_chips.h"
#include "app/custom_widgets/fields/simple_rich_text_editor.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/customer_reach/shared/controllers/customer_reach_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/status_colors.h"
#include "app/theme/theme_state.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace customer_reach_view {

using C = CustomerReachController;
using theme::TextRole;
namespace card = kit::listing_card;

// The real file dialog, for one picture.
class ImagePicker final : public CustomerReachImagePicker {
public:
    // Offers the four listed image extensions and hands the kit's answer on unchanged, so an empty
    // optional means that there is no picture to work with. No file is opened or decoded here.
    QCoro::Task<std::optional<QString>> pickImage() override
    {
        auto choosing = kit::chooseExistingFile(
            {QStringLiteral("Select Image"), QStringLiteral("customerReachImageDialog"), QStringLiteral("Images (*.png *.jpg *.jpeg *.webp)")});
        co_return co_await std::move(choosing);
    }
};

// The real pickers: the kit's calendar from today to a year ahead, then the time picker.
class SchedulePicker final : public CustomerReachSchedulePicker {
public:
    // Asks for the day first and the time second, and joins them only when both are given. Giving
    // up at either step yields nullopt, so the caller never receives a day without a chosen time.
    QCoro::Task<std::optional<QDateTime>> pickSchedule(QDate first, QDate last, QDate initial, QTime time) override
    {
        fw::Navigator* navigator = fw::Navigator::root();
        // Without a root navigator there is nowhere to open the dialog, and the answer is the same
        // nullopt as for a cancelled choice.
        if (!navigator)
            co_return std::nullopt;
        fw::PopupOptions popup;
        popup.name = QStringLiteral("/date-picker");
        // The first selectable day also serves as the dialog's today, so a caller that passes
        // another day as first moves that mark too.
        const QDate today = first;
        // The dates are captured by value, so the factory does not depend on this coroutine's
        // frame, whenever the navigator calls it.
        fw::PageFactory content = [first, last, initial, today](const fw::RouteContext& ctx) -> QWidget* {
            return new kit::DatePickerDialog(ctx.dialog(), first, last, initial, today, QStringLiteral("Send on"));
        };
        const fw::TypedRouteResult<QDate> opened = navigator->openDialog<QDate>(std::move(content), std::move(popup));
        const fw::RouteOutcome<QDate> day = co_await opened;
        // A dialog closed without a day ends the choice here, before the time picker opens.
        if (!day.hasValue())
            co_return std::nullopt;
        const QDate chosenDay = *day.value;
        auto timing = BaseController::showThemedTimePicker(time);
        const std::optional<QTime> at = co_await std::move(timing);
        if (!at)
            co_return std::nullopt;
        // Built from a date and a time alone, a QDateTime is in local time: a pick of 09:30 means
        // 09:30 on this machine's clock.
        co_return QDateTime(chosenDay, *at);
    }
};

// A thin adapter over the launcher service. The launcher's own bool goes back unchanged, so true
// means no more than the launcher means by it, and says nothing about the customer having received
// a message.
class ChatOpener final : public CustomerReachChatOpener {
public:
    bool openChat(const QString& phone, const QString& message) override { return WhatsAppLauncherService::openChat(phone, message); }
};

// Makes a wrapping label, so long names and messages grow downward instead of widening the page.
// The object name is set only when one is given; labels without one keep Qt's empty name.
QLabel* line(const QString& text, TextRole role, QWidget* parent, const QString& name = {})
{
    QLabel* l = card::text(text, role, parent);
    l->setWordWrap(true);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// The muted counterpart of line(), with the same wrapping and the same optional name, for
// secondary text such as phone numbers and hints.
QLabel* caption(const QString& text, QWidget* parent, const QString& name = {})
{
    QLabel* l = card::muted(text, TextRole::Label, parent);
    l->setWordWrap(true);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// Maps a delivery's status to its ink. The comparison is exact and case-sensitive: "sent" gets the
// good colour, while "Sent" would fall through to the primary one.
QColor statusColor(const QString& status)
{
    if (status == QStringLiteral("sent") || status == QStringLiteral("delivered"))
        return status_colors::goodDot();
    if (status == QStringLiteral("failed"))
        return status_colors::badDot();
    if (status == QStringLiteral("skipped"))
        return kit::formMutedInk().now();
    // An empty status, or one not named above, such as a delivery still waiting, takes the primary
    // colour and does not pass for a success or a failure.
    return AppColors::primary();
}

// ---- groups -----------------------------------------------------------------------------------

// Glyphs of the icon font that the shared list does not name.
constexpr auto kPersonAddIcon = static_cast<MaterialIcon>(0xe7fe);
constexpr auto kRemoveCircleIcon = static_cast<MaterialIcon>(0xe15d);
constexpr auto kCampaignIcon = static_cast<MaterialIcon>(0xef49);

// A tap on the card composes a campaign for its group; its three dots hold the group's actions.
QWidget* groupCard(C* c, const CustomerReachGroup& g, int index, QWidget* holder)
{
    QFrame* box = card::plain(holder);
    // The index is the card's position in the list and not the group's identity. When the first
    // group is deleted, the next one is drawn as customerReachGroup_0.
    box->setObjectName(QStringLiteral("customerReachGroup_%1").arg(index));
    auto* row = new QHBoxLayout(box);
    auto* open = card::tappable(QStringLiteral("customerReachGroupOpen_%1").arg(index), box);
    auto* text = new QVBoxLayout(open);
    text->addWidget(line(g.name, TextRole::BodyStrong, open, QStringLiteral("customerReachGroupName_%1").arg(index)));
    text->addWidget(caption(C::groupSummary(g), open, QStringLiteral("customerReachGroupSummary_%1").arg(index)));
    card::passClicks(open);
    // The group is copied into the handler, because the reference comes from the controller's
    // list, which may be replaced while the card still stands. The controller is borrowed as a raw
    // pointer, and the button as context object ends the connection with itself.
    QObject::connect(open, &QPushButton::clicked, open, [c, g] { c->openCampaignCompose(g); });
    row->addWidget(open, 1);
    // Editing and deleting are coroutines, so they are spawned under a label of their own, while
    // composing is a plain call. The "New campaign" entry does the same as a tap on the card.
    QToolButton* more = kit::cardMenuButton(
        kit::formMutedInk().now(), QString(), QStringLiteral("customerReachGroupMore_%1").arg(index),
        {{QStringLiteral("Edit / Members"), QStringLiteral("customerReachGroupEdit_%1").arg(index),
          [c, g] { fw::spawn(c->openEditGroup(g), QStringLiteral("customer_reach.edit")); }},
         {QStringLiteral("New campaign"), QStringLiteral("customerReachGroupCampaign_%1").arg(index), [c, g] { c->openCampaignCompose(g); }},
         {QStringLiteral("Delete"), QStringLiteral("customerReachGroupDelete_%1").arg(index),
          [c, g] { fw::spawn(c->deleteGroup(g), QStringLiteral("customer_reach.delete")); }}},
        box);
    row->addWidget(more, 0, Qt::AlignVCenter);
    return box;
}

// The phone route has no shell around it: its listing pages keep their own room from the
// screen's edges.
QMargins phoneListingMargins(bool phone)
{
    // In the desktop shell the page's title keeps the room under the top bar that the screen's
    // form pages keep; flush against the bar it read as part of it.
    return phone ? QMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m)
                 : QMargins(0, theme::space::xxl, 0, 0);
}

// One callback decides two things: a non-empty leave gives the page its back action and also marks
// the phone route, which needs its own side margins. An empty one leaves onBack empty and takes
// the desktop margins.
QWidget* groupsPage(C* c, const std::function<void()>& leave, QWidget* parent)
{
    kit::ListingPageOptions o;
    o.onBack = leave;
    o.contentMargins = phoneListingMargins(static_cast<bool>(leave));
    o.objectName = QStringLiteral("customerReachGroupsPage");
    o.names = QStringLiteral("customerReachGroups");
    o.title = QStringLiteral("Customer Reach");
    o.searchField = false;
    kit::ListingAction settings{QString(), QStringLiteral("customerReachWhatsappSettings"), [c] { c->openWhatsappSettings(); }};
    settings.icon = MaterialIcon::settings;
    settings.tooltip = QStringLiteral("WhatsApp Business");
    kit::ListingAction add{QString(), QStringLiteral("customerReachNewGroup"), [c] { c->startCreateGroup(); }};
    add.icon = MaterialIcon::add;
    o.actions = {settings, add};
    // The channels stand over the groups: with none listed (or while they load) there is nothing
    // to stand over.
    o.header = [c](QWidget* p) -> QWidget* {
        // The banner is a region of its own, so a change in the channels' capabilities redraws
        // this strip without rebuilding the cards under it.
        auto* banner = new fw::Region(
            [c](QVBoxLayout* into) {
                // Returning before anything is added leaves the region empty, so no blank card
                // stands over a loading or empty list.
                if (c->isLoading.value() || c->groupList.value().empty())
                    return;
                // Made without a parent on purpose: adding it to the region's layout below gives
                // it one, and with that its owner.
                QFrame* box = card::plain(nullptr);
                box->setObjectName(QStringLiteral("customerReachChannelBanner"));
                auto* row = new QHBoxLayout(box);
                row->addWidget(new kitcards::GlyphIcon(kCampaignIcon, 22, {AppColors::primary(), AppColors::primary()}, box));
                row->addWidget(caption(C::bannerText(c->capabilities.value()), box, QStringLiteral("customerReachChannelBannerText")), 1);
                into->addWidget(box);
            },
            p);
        // These are the three values the builder reads. A value that is read there but not watched
        // here would leave the banner showing its old state.
        banner->watch(c->capabilities).watch(c->groupList).watch(c->isLoading);
        return banner;
    };
    // Loading and emptiness are handed over as functions and not as values, so the listing can ask
    // again each time its body is redrawn.
    o.isLoading = [c] { return c->isLoading.value(); };
    o.isEmpty = [c] { return c->groupList.value().empty(); };
    o.emptyView = [c](QWidget* p) -> QWidget* {
        auto* box = new QWidget(p);
        auto* column = new QVBoxLayout(box);
        // This stretch and the equal one at the end share the spare height, which keeps the text
        // and the button in the middle.
        column->addStretch(1);
        QLabel* text = line(QStringLiteral("No customer groups yet"), TextRole::Body, box, QStringLiteral("customerReachNoGroups"));
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        auto* create = kit::primaryButton(QStringLiteral("Create group"), QStringLiteral("customerReachCreateGroup"), box);
        QObject::connect(create, &QPushButton::clicked, create, [c] { c->startCreateGroup(); });
        column->addWidget(create, 0, Qt::AlignHCenter);
        column->addStretch(1);
        return box;
    };
    // Cards follow the order of the controller's list. The counter starts at 0 for each rebuild,
    // so the object names stay gapless after a group is added or removed.
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        int index = 0;
        for (const CustomerReachGroup& g : c->groupList.value())
            into->addWidget(groupCard(c, g, index++, holder));
    };
    // The body has to watch the same values that isLoading, isEmpty and the card builder read, or
    // it would keep showing a finished load or a deleted group.
    o.watchBody = [c](fw::Region& body) { body.watch(c->groupList).watch(c->isLoading); };
    return kit::listingPage(std::move(o), parent);
}

// ---- the group editor -------------------------------------------------------------------------

// What the picker shows with no customer listed: the search that found none, or how to get some.
QString pickerEmptyLine(const QString& search)
{
    // An empty search with no result means the business has no customers, so the text says where
    // to add them. With a search, the text quotes it, so the user can see that the words typed are
    // what excluded everyone.
    return search.isEmpty() ? QStringLiteral("No customers found for this business.\nAdd customers from Manage Customers first.")
                            : QStringLiteral("No customers match ") + fw::quoted(search) + QLatin1Char('.');
}

// Lets the user pick customers and hands their ids to the controller. The shared pointer is taken
// by value, so the coroutine's frame owns a reference and the raw pointer below stays valid across
// the waits.
QCoro::Task<void> pickCustomers(std::shared_ptr<C> owner)
{
    C* c = owner.get();
    kit::Pick<CustomerInfo> p;
    p.setup.title = QStringLiteral("Add customers");
    p.setup.name = QStringLiteral("customerReachPicker");
    p.setup.mode = kit::PickMode::Many;
    // The typed words go to the load callback, so the search covers the customers the controller
    // can fetch and not just the rows already in the list.
    p.setup.searchOnServer = true;
    p.setup.searchSubmits = true;
    p.setup.bareSearchBox = true; // its search is the button at its end
    p.setup.quietTypedSearch = true;
    p.setup.refresh = false;
    p.setup.cancelBesideSelect = true;
    p.setup.contentSize = QSizeF(420, 420);
    p.setup.countChosen = false;
    // The select button works with nothing ticked, so an empty choice is an ordinary answer and
    // has to be handled after the picker closes.
    p.setup.selectWithoutChoice = true;
    p.setup.searchHint = QStringLiteral("Search by name, phone, or email");
    p.setup.emptyLine = pickerEmptyLine;
    p.setup.loadingRows = false; // a spinner while the customers load
    p.setup.selectText = QStringLiteral("Add selected");
    std::weak_ptr<C> weak = owner;
    // The picker holds the controller only weakly through this callback. A lambda's captures live
    // in the lambda object and not in the coroutine's frame, so the weak pointer is used before
    // the first wait and not after it.
    p.load = [weak](QString search, QString, QString* error) -> QCoro::Task<std::optional<std::vector<CustomerInfo>>> {
        // This strong reference lives in the coroutine's frame and keeps the controller in being
        // until the load has finished. If the controller is already gone, nullopt stands for a
        // load that gave no list.
        auto self = weak.lock();
        if (!self)
            co_return std::nullopt;
        auto loading = self->loadCustomersForPicker(search, error);
        co_return co_await std::move(loading);
    };
    p.row = [](const CustomerInfo& customer) {
        kit::ChoiceRow row;
        row.key = customer.id;
        row.title = customer.name;
        // The second line helps to tell customers with the same name apart: the phone number when
        // there is one, else the e-mail. With neither, it is blank.
        row.subtitle = customer.phoneNo.isEmpty() ? customer.email : customer.phoneNo;
        return row;
    };
    auto picking = kit::pick<CustomerInfo>(fw::Navigator::root(), std::move(p));
    const auto picked = co_await fw::guarded(c->lifeToken(), std::move(picking));
    // A picker closed without an answer and one confirmed with nothing ticked end alike: the
    // group's members are left as they are.
    if (!picked || picked->empty())
        co_return;
    QStringList ids;
    for (const auto& one : *picked)
        ids << one.value.id;
    // Both waits run under the controller's life token, which ties what follows them to the
    // controller's life as well as to this frame.
    auto adding = c->confirmCustomerPicker(ids);
    co_await fw::guarded(c->lifeToken(), std::move(adding));
}

// Builds the editor for a new and for an existing group alike; what differs on the page is the
// title, chosen by whether a group is selected. It takes the shared pointer, because the customer
// picker needs a reference it can hold while it is open.
QWidget* groupEditPage(const std::shared_ptr<C>& owner, QWidget* parent)
{
    C* c = owner.get();
    kit::FormSetup f;
    f.names = QStringLiteral("customerReachGroupForm");
    f.title = c->selectedGroup.value() ? QStringLiteral("Edit group") : QStringLiteral("New group");
    f.back = [c] { c->openGroups(); };
    kit::FormRow name = kit::textRow(c->groupNameInput, QStringLiteral("customerReachGroupName"), QStringLiteral("Group name"));
    name.noHint = true;
    kit::FormRow description = kit::multiLineRow(c->groupDescriptionInput, QStringLiteral("customerReachGroupDescription"), QStringLiteral("Description"));
    description.lines = 2;
    description.noHint = true;
    kit::FormSection details;
    details.rows = {name, description};
    kit::FormSection members;
    members.name = QStringLiteral("customerReachMembers");
    // The button's handler keeps a weak pointer. A shared one stored in a widget would tie the
    // controller's life to that widget.
    std::weak_ptr<C> weak = owner;
    members.rows = {kit::customRow(QStringLiteral("customerReachMemberRows"), [c, weak](QWidget* p) -> QWidget* {
        auto* part = new QWidget(p);
        auto* column = new QVBoxLayout(part);
        column->setContentsMargins(0, 0, 0, 0);
        auto* head = new QHBoxLayout;
        head->addWidget(line(QStringLiteral("Members"), TextRole::BodyStrong, part, QStringLiteral("customerReachMembersTitle")), 1);
        auto* add = kit::primaryButton(QStringLiteral("Add customers"), QStringLiteral("customerReachAddCustomers"), part);
        add->setIcon(QIcon(materialicons::pixmap(kPersonAddIcon, 18, AppColors::whiteStatic(), add->devicePixelRatioF())));
        QObject::connect(add, &QPushButton::clicked, add, [weak] {
            // The lock at the moment of the click gives the spawned coroutine its own strong
            // reference. If the controller has gone, the click does nothing.
            if (auto self = weak.lock())
                fw::spawn(pickCustomers(self), QStringLiteral("customer_reach.picker"));
        });
        head->addWidget(add, 0, Qt::AlignVCenter);
        column->addLayout(head);
        // Only the member rows sit in a region. The name and description fields stand outside it,
        // so adding or removing a member does not rebuild a field the user is typing in.
        auto* list = new fw::Region(
            [c](QVBoxLayout* into) {
                int index = 0;
                for (const CustomerReachMember& m : c->groupMembers.value()) {
                    // A plain row on the editor's card: name, number and its remove button.
                    auto* box = new QWidget;
                    box->setObjectName(QStringLiteral("customerReachMember_%1").arg(index));
                    auto* row = new QHBoxLayout(box);
                    auto* text = new QVBoxLayout;
                    text->addWidget(line(m.name, TextRole::Body, box));
                    text->addWidget(caption(m.phoneNo, box));
                    row->addLayout(text, 1);
                    QToolButton* remove = kit::cardIconButton(kRemoveCircleIcon, status_colors::badDot(), QString(),
                                                              QStringLiteral("customerReachRemoveMember_%1").arg(index), box);
                    // The member is copied into the handler, since the loop's reference points
                    // into the list that the removal itself is meant to change.
                    QObject::connect(remove, &QToolButton::clicked, remove,
                                     [c, m] { fw::spawn(c->removeMember(m), QStringLiteral("customer_reach.remove_member")); });
                    row->addWidget(remove, 0, Qt::AlignVCenter);
                    into->addWidget(box);
                    ++index;
                }
            },
            part);
        // Picking and removing both reach the page through this value; neither handler touches the
        // rows itself.
        list->watch(c->groupMembers);
        column->addWidget(list);
        return part;
    })};
    f.sections = {details, members};
    f.primary = kit::FormAction{QStringLiteral("Save group"), QStringLiteral("customerReachSaveGroup"),
                                [c] { fw::spawn(c->saveGroup(), QStringLiteral("customer_reach.save_group")); }};
    f.actionsInColumn = true; // the last thing of the column, under the members

    return kit::form(std::move(f), parent);
}

// ---- composition ------------------------------------------------------------------------------

QWidget* channelPart(C* c, QWidget* parent)
{
    // Draws the channel chips, the text about the chosen channel and, for the WhatsApp API, its
    // template fields and cost. All of it hangs on the selected channel, so it is one region that
    // is rebuilt as a whole.
    auto* region = new fw::Region(
        [c](QVBoxLayout* into) {
            into->setSpacing(theme::space::m);
            const QString channel = c->selectedChannel.value();
            std::vector<kit::ChipChoice> chips;
            // The keys are the values the controller works with and the labels are only for
            // display. "whatsapp_api" is compared again below and "whatsapp_free" on the progress
            // page, so a renamed key has to change in those places too.
            for (const auto& [key, label] : std::vector<std::pair<QString, QString>>{{QStringLiteral("sms"), QStringLiteral("SMS (auto)")},
                                                                                     {QStringLiteral("email"), QStringLiteral("Email (auto)")},
                                                                                     {QStringLiteral("whatsapp_api"), QStringLiteral("WhatsApp API (auto)")},
                                                                                     {QStringLiteral("whatsapp_free"), QStringLiteral("WhatsApp Manual")}})
                chips.push_back({key, label, c->channelEnabled(key)});
            into->addWidget(kit::choiceChips(std::move(chips), channel, [c](const QString& key) { c->selectChannel(key); },
                                             QStringLiteral("customerReachChannel")));
            into->addWidget(caption(C::channelDescription(channel), nullptr, QStringLiteral("customerReachChannelDescription")));
            // Only this channel sends through a template, so the other three show no template
            // fields and no estimate.
            if (channel == QStringLiteral("whatsapp_api")) {
                // The inputs belong to the controller and not to these rows, which are destroyed
                // and made again as the channel changes.
                into->addWidget(kit::formRowWidget(kit::textRow(c->templateNameInput, QStringLiteral("customerReachTemplateName"),
                                                                QStringLiteral("WhatsApp template name (Meta approved)"))));
                into->addWidget(kit::formRowWidget(kit::textRow(c->templateLanguageInput, QStringLiteral("customerReachTemplateLanguage"),
                                                                QStringLiteral("Template language (e.g. en)"))));
                // The estimate is worked out from the group's member count. With no group selected
                // it is asked for 0 customers and does not read through an empty optional.
                const auto group = c->selectedGroup.value();
                QLabel* cost = card::inked(QStringLiteral("Est. cost: ") + WhatsAppLauncherService::estimateCostPkr(group ? group->memberCount : 0),
                                           TextRole::Label, AppColors::primary(), nullptr);
                cost->setObjectName(QStringLiteral("customerReachCost"));
                into->addWidget(cost);
            }
        },
        parent);
    // The builder does not read capabilities or the WhatsApp status by name, but whether a chip is
    // enabled is asked anew on each rebuild. Watching both lets the chips follow a channel that
    // becomes available while the page is open.
    region->watch(c->selectedChannel).watch(c->capabilities).watch(c->whatsappStatus);
    return region;
}

// Draws the choice between sending now and later, with the button that submits. The mode decides
// whether the date button exists and what the submit button is called; the submit call is the same
// for both, so the controller has to look at the mode itself.
QWidget* whenPart(C* c, QWidget* parent)
{
    auto* region = new fw::Region(
        [c](QVBoxLayout* into) {
            // The chips, the schedule and the send button each on a line of their own, apart.
            into->setSpacing(theme::space::xl);
            const QString mode = c->sendMode.value();
            into->addWidget(kit::choiceChips({{QStringLiteral("now"), QStringLiteral("Send now")}, {QStringLiteral("schedule"), QStringLiteral("Schedule")}},
                                             mode, [c](const QString& key) { c->setSendMode(key); }, QStringLiteral("customerReachSendMode")));
            if (mode == QStringLiteral("schedule")) {
                const auto at = c->scheduledAt.value();
                // Until a moment is chosen the button invites a pick; afterwards it shows that
                // moment and can be pressed again to change it. The pattern goes down to
                // milliseconds, so a moment at 09:30 reads 09:30:00.000.
                auto* pick = kit::outlinedButton(
                    at ? BusinessDateTime::formatDateTime(at, QStringLiteral("yyyy-MM-dd HH:mm:ss.SSS")) : QStringLiteral("Pick date & time"),
                    QStringLiteral("customerReachSchedule"), nullptr);
                pick->setIcon(QIcon(materialicons::pixmap(MaterialIcon::calendarToday, 18, AppColors::primary(), pick->devicePixelRatioF())));
                QObject::connect(pick, &QPushButton::clicked, pick, [c] { fw::spawn(c->pickSchedule(), QStringLiteral("customer_reach.schedule")); });
                into->addWidget(pick, 0, Qt::AlignLeft);
            }
            // Held while a campaign is being created, so a second press makes no second one.
            auto* send = kit::primaryButton(mode == QStringLiteral("schedule") ? QStringLiteral("Schedule campaign") : QStringLiteral("Send campaign"),
                                            QStringLiteral("customerReachSubmit"), nullptr);
            send->setEnabled(!c->isSubmitting.value());
            QObject::connect(send, &QPushButton::clicked, send, [c] { fw::spawn(c->submitCampaign(), QStringLiteral("customer_reach.submit")); });
            into->addWidget(send);
        },
        parent);
    // Watching isSubmitting is what makes the hold on the send button work: the button is drawn
    // anew, disabled at the start of a submission and enabled again at its end.
    region->watch(c->sendMode).watch(c->scheduledAt).watch(c->isSubmitting);
    return region;
}

// "Add image", with a green mark once a picture is stored.
QWidget* imagePart(C* c, QWidget* parent)
{
    auto* region = new fw::Region(
        [c](QVBoxLayout* into) {
            auto* row = new QHBoxLayout();
            auto* add = kit::outlinedButton(QStringLiteral("Add image"), QStringLiteral("customerReachAddImage"), nullptr);
            add->setIcon(QIcon(materialicons::pixmap(MaterialIcon::image, 18, AppColors::primary(), add->devicePixelRatioF())));
            QObject::connect(add, &QPushButton::clicked, add, [c] { fw::spawn(c->pickCampaignImage(), QStringLiteral("customer_reach.image")); });
            row->addWidget(add);
            // The mark depends on the stored address and not on the press of the button, so a
            // cancelled or failed pick does not show it. The button stays usable, and another
            // picture can be picked.
            if (!c->campaignImageUrl.value().isEmpty()) {
                auto* added = new kitcards::GlyphIcon(MaterialIcon::checkCircle, 22, {status_colors::goodDot(), status_colors::goodDot()});
                added->setObjectName(QStringLiteral("customerReachImageAdded"));
                row->addWidget(added);
            }
            // Takes up the spare width, so the button and its mark stay together on the left.
            row->addStretch(1);
            into->addLayout(row);
        },
        parent);
    region->watch(c->campaignImageUrl);
    return region;
}

// Lays out the campaign form in the order in which it is filled: title, message, channel, time.
// The submit button lives in the last part and not in the form's own action, because its label and
// its enabled state change with the send mode.
QWidget* composePage(C* c, QWidget* parent)
{
    kit::FormSetup f;
    f.names = QStringLiteral("customerReachCompose");
    // Read once while the page is built. With no group selected, the title ends after the dot and
    // the optional is not dereferenced.
    const auto group = c->selectedGroup.value();
    f.title = QStringLiteral("Campaign · ") + (group ? group->name : QString());
    f.back = [c] { c->openGroups(); };
    f.columnWidth = 560;
    kit::FormSection title;
    title.rows = {kit::textRow(c->campaignTitleInput, QStringLiteral("customerReachCampaignTitle"), QStringLiteral("Campaign title"))};
    kit::FormSection message;
    message.title = QStringLiteral("Message");
    message.subtitle = QStringLiteral("Use {{name}} for customer name");
    message.rows = {kit::customRow(QStringLiteral("customerReachMessageRow"), [c](QWidget* p) -> QWidget* {
        return new kit::SimpleRichTextEditor(c->campaignMessageInput, 6,
                                             QStringLiteral("Write your offer… Use {{name}} for customer name. Select text and use toolbar for bold/italic."),
                                             QStringLiteral("customerReachMessage"), p);
    })};
    // Asked once, when the page is built: without a way to pick pictures the row is left out
    // entirely. It is appended after the editor, so it stands under the message.
    if (c->canPickImage())
        message.rows.push_back(kit::customRow(QStringLiteral("customerReachImageRow"), [c](QWidget* p) { return imagePart(c, p); }));
    // The channel, time and image parts are separate regions inside the form. A tap on a chip
    // redraws only its own part and leaves the title and message editors, with their cursor and
    // selection, alone.
    kit::FormSection channel;
    channel.title = QStringLiteral("Channel");
    channel.rows = {kit::customRow(QStringLiteral("customerReachChannelRow"), [c](QWidget* p) { return channelPart(c, p); })};
    kit::FormSection when;
    when.title = QStringLiteral("When to send");
    when.rows = {kit::customRow(QStringLiteral("customerReachWhenRow"), [c](QWidget* p) { return whenPart(c, p); })};
    f.sections = {title, message, channel, when};
    return kit::form(std::move(f), parent);
}

// ---- progress ---------------------------------------------------------------------------------

QWidget* progressPage(C* c, bool phone, QWidget* parent)
{
    // Shows the active campaign: its summary in the header and one row for each delivery below.
    // Both read the same activeCampaign value, so after a refresh the counts and the rows come
    // from the same data.
    kit::ListingPageOptions o;
    o.contentMargins = phoneListingMargins(phone);
    o.objectName = QStringLiteral("customerReachProgressPage");
    o.names = QStringLiteral("customerReachProgress");
    o.title = QStringLiteral("Campaign progress");
    o.onBack = [c] { c->openGroups(); };
    o.searchField = false;
    kit::ListingAction refresh{QString(), QStringLiteral("customerReachProgressRefresh"),
                               [c] { fw::spawn(c->refreshProgress(), QStringLiteral("customer_reach.refresh")); }};
    refresh.icon = MaterialIcon::refresh;
    refresh.tooltip = QStringLiteral("Refresh");
    o.actions = {refresh};
    o.header = [c](QWidget* p) -> QWidget* {
        auto* head = new fw::Region(
            [c](QVBoxLayout* into) {
                const auto campaign = c->activeCampaign.value();
                // Until a campaign is there the header stays empty, and the listing's loading
                // state speaks for the page.
                if (!campaign)
                    return;
                // The spinner follows the controller's isSending and not the campaign's status
                // text, so the two lines can differ for a moment.
                if (c->isSending.value()) {
                    auto* sending = new QHBoxLayout;
                    auto* spinner = new KitSpinner(16, 2, AppColors::primary());
                    spinner->setObjectName(QStringLiteral("customerReachSendingSpinner"));
                    sending->addWidget(spinner);
                    sending->addWidget(caption(QStringLiteral("Sending in progress…"), nullptr, QStringLiteral("customerReachSending")), 1);
                    into->addLayout(sending);
                }
                into->addWidget(line(campaign->title, TextRole::BodyStrong, nullptr, QStringLiteral("customerReachProgressCampaign")));
                into->addWidget(line(QStringLiteral("Status: ") + campaign->status, TextRole::Body, nullptr, QStringLiteral("customerReachProgressStatus")));
                into->addWidget(caption(QStringLiteral("Channel: ") + C::channelLabel(campaign->channel), nullptr));
                // The manual channel needs this note because its count grows only as the user
                // confirms each message, which would otherwise look like a stalled campaign.
                if (campaign->channel == QStringLiteral("whatsapp_free"))
                    into->addWidget(caption(QStringLiteral("Manual WhatsApp: only confirmed after you tap Send in WhatsApp. For automated bulk "
                                                           "messaging, use the SMS or WhatsApp API channel."),
                                            nullptr));
                // Each arg() fills the lowest placeholder left, so the order of the calls matters.
                // With 10 deliveries, 7 sent and 2 failed, the line reads "Confirmed: 7 / 10 ·
                // Failed: 2", and the one left over is neither.
                into->addWidget(caption(QStringLiteral("Confirmed: %1 / %2 · Failed: %3").arg(campaign->sentCount()).arg(campaign->total()).arg(campaign->failedCount()),
                                        nullptr, QStringLiteral("customerReachProgressCounts")));
            },
            p);
        head->watch(c->activeCampaign).watch(c->isSending);
        return head;
    };
    // A missing campaign counts as still loading, so the page waits for its data and does not
    // claim that there is none.
    o.isLoading = [c] { return !c->activeCampaign.value().has_value(); };
    // No delivery yet: the campaign's lines alone, with no rows under them.
    o.isEmpty = [] { return false; };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        const auto campaign = c->activeCampaign.value();
        if (!campaign)
            return;
        int index = 0;
        for (const CustomerReachDelivery& d : campaign->deliveries) {
            QFrame* box = card::plain(holder);
            box->setObjectName(QStringLiteral("customerReachDelivery_%1").arg(index++));
            auto* row = new QHBoxLayout(box);
            auto* text = new QVBoxLayout;
            text->addWidget(line(d.customerName, TextRole::Body, box));
            text->addWidget(caption(d.phone.isEmpty() ? d.email : d.phone, box));
            // An error made of blanks alone adds no line to the row. The trimming is only for this
            // test; the message itself is shown as it is stored.
            if (!d.errorMessage.trimmed().isEmpty()) {
                text->addWidget(card::inked(d.errorMessage, TextRole::Label, status_colors::badDot(), box));
            }
            row->addLayout(text, 1);
            row->addWidget(card::inked(d.status, TextRole::Label, statusColor(d.status), box));
            into->addWidget(box);
        }
    };
    // The rows do not depend on isSending, so only the header watches it, and a change there
    // leaves the list standing.
    o.watchBody = [c](fw::Region& body) { body.watch(c->activeCampaign); };
    return kit::listingPage(std::move(o), parent);
}

// ---- the manual send wizard -------------------------------------------------------------------

QWidget* wizardPage(C* c, QWidget* parent)
{
    // Walks the user through a manual campaign one customer at a time. The page keeps no position
    // of its own: the controller says who is current, the buttons ask it to act, and the watched
    // values bring the next customer into view.
    kit::FormSetup f;
    f.names = QStringLiteral("customerReachWizard");
    f.title = QStringLiteral("WhatsApp Manual send");
    f.back = [c] { c->openGroups(); };
    f.backCloses = true;
    f.columnWidth = 520;
    kit::FormSection body;
    body.rows = {kit::customRow(QStringLiteral("customerReachWizardBody"), [c](QWidget* p) -> QWidget* {
        auto* region = new fw::Region(
            [c](QVBoxLayout* into) {
                const int64_t total = c->wizardTotal();
                const int64_t done = c->wizardDone();
                auto* bar = new QProgressBar;
                bar->setObjectName(QStringLiteral("customerReachWizardBar"));
                bar->setRange(0, 1000);
                // Progress in thousandths, for a smoother bar than whole percents. Multiplying
                // before the integer division keeps the fraction: 3 of 8 gives 3000 / 8 = 375,
                // while 3 / 8 alone would be 0. A total below 1 gives 0 and avoids a division by
                // zero, and the cap holds the value within the bar's range.
                bar->setValue(total < 1 ? 0 : int(std::min<int64_t>(1000, done * 1000 / total)));
                bar->setTextVisible(false);
                into->addWidget(bar);
                into->addWidget(line(QStringLiteral("Customer %1 / %2 done").arg(done).arg(total), TextRole::Body, nullptr,
                                     QStringLiteral("customerReachWizardCount")));
                const bool opening = c->wizardOpening.value();
                QFrame* info = card::plain(nullptr);
                auto* infoText = new QVBoxLayout(info);
                infoText->addWidget(caption(opening ? QStringLiteral("Opening WhatsApp… Tap Send, return here, tap ") + fw::quoted(QStringLiteral("Done, next"))
                                                          + QStringLiteral(" — the next customer will open automatically.")
                                                    : QStringLiteral("In WhatsApp, tap Send → here tap \"Done, next\" → the next chat opens automatically.\n"
                                                                     "The full list is NOT sent automatically by the backend. For bulk auto-send, use the SMS or WhatsApp API channel in your campaign."),
                                            info));
                into->addWidget(info);
                const auto current = c->currentWizardDelivery();
                // With no delivery left the page ends here. The buttons are not drawn, so there is
                // nothing to press for a customer who does not exist.
                if (!current) {
                    QLabel* all = line(QStringLiteral("All done!"), TextRole::BodyStrong, nullptr, QStringLiteral("customerReachWizardAllDone"));
                    all->setAlignment(Qt::AlignCenter);
                    into->addWidget(all);
                    return;
                }
                into->addWidget(line(current->customerName, TextRole::BodyStrong, nullptr, QStringLiteral("customerReachWizardName")));
                into->addWidget(caption(current->phone, nullptr));
                into->addWidget(line(current->personalizedMessage, TextRole::Body, nullptr, QStringLiteral("customerReachWizardMessage")));
                // All three buttons are held while a chat is opening or an answer is being stored.
                // Otherwise a quick second press could act on the same customer twice, or on the
                // next one before the user has seen the name.
                const bool busy = opening || c->wizardActing.value();
                auto* again = kit::primaryButton(opening ? QStringLiteral("Opening…") : QStringLiteral("Open WhatsApp again"),
                                                 QStringLiteral("customerReachWizardOpen"), nullptr);
                again->setIcon(QIcon(materialicons::pixmap(MaterialIcon::chat, 18, AppColors::whiteStatic(), again->devicePixelRatioF())));
                again->setEnabled(!busy);
                // This handler, like those of the two buttons below, passes no delivery. The
                // controller acts on whoever is current at the moment of the click, so the page
                // and the controller must agree, which the watched values see to.
                QObject::connect(again, &QPushButton::clicked, again, [c] { fw::spawn(c->openWhatsAppForCurrent(), QStringLiteral("customer_reach.open")); });
                into->addWidget(again);
                auto* row = new QHBoxLayout;
                auto* skip = kit::outlinedButton(QStringLiteral("Skip"), QStringLiteral("customerReachWizardSkip"), nullptr);
                skip->setEnabled(!busy);
                QObject::connect(skip, &QPushButton::clicked, skip, [c] { fw::spawn(c->skipWizardCurrent(), QStringLiteral("customer_reach.skip")); });
                auto* next = kit::primaryButton(QStringLiteral("Done, next →"), QStringLiteral("customerReachWizardDone"), nullptr);
                next->setEnabled(!busy);
                QObject::connect(next, &QPushButton::clicked, next, [c] { fw::spawn(c->markWizardSent(), QStringLiteral("customer_reach.sent")); });
                row->addWidget(skip, 1);
                row->addWidget(next, 1);
                into->addLayout(row);
            },
            p);
        // The totals and the current delivery come through methods of the controller, which a
        // region cannot watch. The values listed here stand in for them: a change in the campaign
        // or in the index redraws the bar, the count and the customer.
        region->watch(c->activeCampaign).watch(c->wizardIndex).watch(c->wizardOpening).watch(c->wizardActing);
        return region;
    })};
    f.sections = {body};
    return kit::form(std::move(f), parent);
}

// ---- the WhatsApp Business connection ---------------------------------------------------------

QWidget* whatsappSettingsPage(C* c, QWidget* parent)
{
    // Shows one of two views in the same region: the connected number with a way to disconnect, or
    // the form for the credentials. The status alone decides between them.
    kit::FormSetup f;
    f.names = QStringLiteral("customerReachWhatsapp");
    f.title = QStringLiteral("WhatsApp Business API");
    f.back = [c] { c->openGroups(); };
    kit::FormSection body;
    body.rows = {kit::customRow(QStringLiteral("customerReachWhatsappBody"), [c](QWidget* p) -> QWidget* {
        auto* region = new fw::Region(
            [c](QVBoxLayout* into) {
                const WhatsAppBusinessStatus status = c->whatsappStatus.value();
                if (status.connected) {
                    auto* mark = new kitcards::GlyphIcon(MaterialIcon::checkCircle, 48, {status_colors::goodDot(), status_colors::goodDot()});
                    mark->setObjectName(QStringLiteral("customerReachWhatsappConnectedMark"));
                    into->addWidget(mark, 0, Qt::AlignHCenter);
                    into->addWidget(line(QStringLiteral("Connected"), TextRole::BodyStrong, nullptr, QStringLiteral("customerReachWhatsappConnected")),
                                    0, Qt::AlignHCenter);
                    // The display number is optional in the form below, so a connection without
                    // one is shown by its phone number id.
                    into->addWidget(line(status.displayPhone.isEmpty() ? status.phoneNumberId : status.displayPhone, TextRole::Body, nullptr,
                                         QStringLiteral("customerReachWhatsappPhone")),
                                    0, Qt::AlignHCenter);
                    auto* off = kit::outlinedButton(QStringLiteral("Disconnect"), QStringLiteral("customerReachWhatsappDisconnect"), nullptr);
                    QObject::connect(off, &QPushButton::clicked, off, [c] { fw::spawn(c->disconnectWhatsapp(), QStringLiteral("customer_reach.disconnect")); });
                    into->addWidget(off, 0, Qt::AlignHCenter);
                    // Stops before the form, so a connected business has to disconnect before it
                    // can enter other credentials.
                    return;
                }
                into->addWidget(line(QStringLiteral("Connect your WhatsApp Business Cloud API credentials from Meta Business Suite or your BSP."),
                                     TextRole::Body, nullptr));
                // Each input under its label alone, no placeholder of its own.
                const auto bare = [](kit::FormRow row) {
                    row.noHint = true;
                    return kit::formRowWidget(std::move(row));
                };
                into->addWidget(bare(kit::textRow(c->waPhoneNumberIdInput, QStringLiteral("customerReachWaPhoneNumberId"), QStringLiteral("Phone Number ID"))));
                into->addWidget(bare(kit::textRow(c->waWabaIdInput, QStringLiteral("customerReachWaWabaId"), QStringLiteral("WABA ID"))));
                // The token is a secret, so its row shows mask characters in place of the text,
                // unlike the other fields. The row is moved on below and must not be used after
                // that.
                kit::FormRow token = kit::hiddenRow(c->waAccessTokenInput, QStringLiteral("customerReachWaToken"), QStringLiteral("Permanent access token"));
                token.maskCharacter = QChar(0x2022);
                into->addWidget(bare(std::move(token)));
                into->addWidget(bare(kit::textRow(c->waDisplayPhoneInput, QStringLiteral("customerReachWaDisplayPhone"), QStringLiteral("Display phone (optional)"))));
                into->addWidget(bare(kit::textRow(c->waDefaultTemplateInput, QStringLiteral("customerReachWaTemplate"), QStringLiteral("Default template name"))));
                auto* connect = kit::primaryButton(QStringLiteral("Connect WhatsApp Business"), QStringLiteral("customerReachWhatsappConnect"), nullptr);
                QObject::connect(connect, &QPushButton::clicked, connect, [c] { fw::spawn(c->connectWhatsapp(), QStringLiteral("customer_reach.connect")); });
                into->addWidget(connect);
            },
            p);
        // Connecting and disconnecting change this value, and the redraw swaps the two views
        // without a change of page. Typing in the fields does not change it, so the form is not
        // rebuilt under the user.
        region->watch(c->whatsappStatus);
        return region;
    })};
    f.sections = {body};
    return kit::form(std::move(f), parent);
}

// Turns the controller's current page into a widget. The group editor gets the shared pointer for
// its picker; the others make do with a raw one. The progress page needs to know only whether
// leave exists, since its back action goes to the groups.
QWidget* pageFor(const std::shared_ptr<C>& owner, const std::function<void()>& leave, QWidget* parent)
{
    C* c = owner.get();
    // There is no default case, so a compiler that checks enum switches can point out a page added
    // to the enum but not handled here.
    switch (c->currentPage.value()) {
    case CustomerReachPage::groups: return groupsPage(c, leave, parent);
    case CustomerReachPage::groupEdit: return groupEditPage(owner, parent);
    case CustomerReachPage::campaignCompose: return composePage(c, parent);
    case CustomerReachPage::sendWizard: return wizardPage(c, parent);
    case CustomerReachPage::progress: return progressPage(c, static_cast<bool>(leave), parent);
    case CustomerReachPage::whatsappSettings: return whatsappSettingsPage(c, parent);
    }
    // Reached only when the value matches none of the cases; the groups page is the fallback, so
    // the screen is not left blank.
    return groupsPage(c, leave, parent);
}

} // namespace customer_reach_view

// The argument is moved into the member before the body runs, so the body must use m_controller;
// the parameter is empty by then.
CustomerReachScreen::CustomerReachScreen(std::shared_ptr<CustomerReachController> controller, std::function<void()> leave,
                                         QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("CustomerReachScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The region's builder holds the controller weakly, so the screen's own member is the
    // reference that keeps it, and a redraw after the controller has gone draws nothing.
    std::weak_ptr<CustomerReachController> weak = m_controller;
    // The page and every colour are drawn anew when the page or the look changes.
    auto* page = new fw::Region(
        [weak, leave](QVBoxLayout* into) {
            if (auto c = weak.lock())
                into->addWidget(customer_reach_view::pageFor(c, leave, nullptr));
        },
        this);
    page->setObjectName(QStringLiteral("customerReachPage"));
    // The pages take their colours as plain values while they are built, so a switch between light
    // and dark reaches them only through a full rebuild. Since that remakes the input widgets too,
    // anything that has to outlast it belongs in the controller.
    page->watch(m_controller->currentPage).watch(ThemeState::instance().isDark());
    layout->addWidget(page);
}

CustomerReachScreen::~CustomerReachScreen() = default;

// Makes a new picker at each call. It has no members, so callers share no state, and they see only
// the interface, which lets the controller work with another implementation.
std::shared_ptr<CustomerReachSchedulePicker> CustomerReachScreen::schedulePicker()
{
    return std::make_shared<customer_reach_view::SchedulePicker>();
}

// As with the schedule picker, the caller receives a fresh object and owns it through the shared
// pointer.
std::shared_ptr<CustomerReachImagePicker> CustomerReachScreen::imagePicker()
{
    return std::make_shared<customer_reach_view::ImagePicker>();
}

// Gives the controller its way out to WhatsApp. The controller calls openChat on the interface and
// so needs no knowledge of the launcher behind it.
std::shared_ptr<CustomerReachChatOpener> CustomerReachScreen::chatOpener()
{
    return std::make_shared<customer_reach_view::ChatOpener>();
}
