/*
 * Runs the customer reach screen: it loads groups and channel abilities, edits groups and their
 * members, composes a campaign, then either polls the back end's sending or leads the user through
 * one chat at a time. State is held in reactive values; currentPage picks the page, and
 * activeCampaign is shared by submission, polling and the wizard. Requests are coroutines awaited
 * with the controller's life token. The user can move on while one runs, so the loads compare the
 * business, group or campaign they asked for with the one now selected before storing a reply.
 */
#include "app/modules/customer_reach/shared/controllers/customer_reach_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/navigation/role_based_permissions.h"
#include "app/core/services/image_storage_service.h"
#include "app/core/services/outside_launchers.h"
#include "app/core/session/business_context.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/customer_reach/shared/controllers/customer_reach_message.h"
#include "data/remote/v1/customer_reach/customer_reach_api.h"
#include "data/remote/v1/customers/customer_api.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/ui_text.h"

#include <boost/json.hpp>

#include <QtCore/QFile>

#include <algorithm>

namespace customer_reach_controller {

// Two separate rights: the loads of groups, channels and campaigns ask for the first, while
// changes and submissions ask for the second. Holding one does not imply the other here.
const QString kViewTask = QStringLiteral("CUSTOMER_REACH_VIEW");
const QString kManageTask = QStringLiteral("CUSTOMER_REACH_MANAGE");

QString userMessageOf(const std::optional<remote::ApiError>& error)
{
    return error ? error->userMessage() : QString();
}

// A counter of the stats map when it is a whole number; 0 otherwise.
int64_t statOf(const boost::json::object& stats, const char* key)
{
    // Boost.JSON keeps signed and unsigned integers as different kinds, so both are tried. A
    // missing key, a string or a double such as 3.0 counts as 0.
    const auto* v = stats.if_contains(key);
    if (v && v->is_int64())
        return v->get_int64();
    if (v && v->is_uint64())
        return int64_t(v->get_uint64());
    return 0;
}

// Lowers a busy flag when the step that raised it ends, however it ends, unless the controller
// has closed meanwhile.
struct Lowered {
    // Points into the controller, hence the token beside it: the destructor can run when the
    // controller is already gone, and writing through this pointer would then touch freed memory.
    fw::Rx<bool>* flag;
    fw::LifeToken life;
    ~Lowered()
    {
        if (life.alive())
            flag->set(false);
    }
};

} // namespace customer_reach_controller

namespace crc = customer_reach_controller;

QString CustomerReachController::groupSummary(const CustomerReachGroup& group)
{
    // One plural for every count: one member reads "1 members".
    const QString description = group.description.isEmpty() ? QStringLiteral("No description") : group.description;
    // The count is filled in before the description is appended, so a description that itself
    // contains "%1" is kept as typed.
    return QStringLiteral("%1 members · ").arg(group.memberCount) + description;
}

// Stores what it is given and loads nothing; the requests start in onInit. The image picker may be
// null, as pickCampaignImage tests for it, but the schedule picker and the chat opener are used
// without a test and must be set.
CustomerReachController::CustomerReachController(std::shared_ptr<ControllerDialogs> dialogs,
                                                 std::shared_ptr<CustomerReachSchedulePicker> schedule,
                                                 std::shared_ptr<CustomerReachChatOpener> chats, CustomerReachScope scope,
                                                 std::shared_ptr<CustomerReachImagePicker> images)
    : m_dialogs(std::move(dialogs)), m_schedule(std::move(schedule)), m_images(std::move(images)), m_chats(std::move(chats)),
      m_scope(std::move(scope))
{
}

CustomerReachController::~CustomerReachController() = default;

void CustomerReachController::onInit()
{
    // The two loads run side by side and may end in either order. A composition can therefore be
    // opened before the channels are known, which takeCapabilities allows for.
    fw::spawn(loadGroups(), QStringLiteral("customer_reach.groups"));
    fw::spawn(loadBootstrap(), QStringLiteral("customer_reach.bootstrap"));
}

void CustomerReachController::onClose()
{
    // The business's access token lives no longer than the screen.
    waAccessTokenInput.text.set(QString());
}

// Read afresh on every call. That lets a load compare the id it started with against the one after
// its await and notice that the business changed. An id made only of blanks becomes empty, which
// the loads treat as no business.
QString CustomerReachController::businessId() const
{
    return m_scope.business().id.trimmed();
}

bool CustomerReachController::mayView() const
{
    return m_scope.allowed(crc::kViewTask);
}

bool CustomerReachController::canManage() const
{
    return m_scope.allowed(crc::kManageTask);
}

// The form of canManage that speaks: it shows the refusal itself, so callers just return on false.
// Use canManage where only the answer is wanted, or each query would raise a toast.
bool CustomerReachController::mayManage()
{
    if (canManage())
        return true;
    fw::toastError(kManageRefusal);
    return false;
}

// ---- start-up loads ---------------------------------------------------------------------------

QCoro::Task<void> CustomerReachController::loadBootstrap()
{
    const QString business = businessId();
    // Leaves without a word; loadGroups, started beside it, already shows the refusal when the
    // right to view is lacking.
    if (business.isEmpty() || !mayView())
        co_return;
    auto request = CustomerReachApi::bootstrap(business);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // One reply fills both the channels and the WhatsApp status. A failure falls through to the
    // two separate loads, and so does a success for a business that is no longer selected; those
    // loads then ask for the business selected now.
    if (reply.isSuccess() && businessId() == business) {
        takeCapabilities(reply.data()->capabilities);
        whatsappStatus.set(reply.data()->whatsappStatus);
        waDefaultTemplateInput.text.set(reply.data()->whatsappStatus.defaultTemplateName);
        co_return;
    }
    // QCoro tasks start when they are created, so both requests are under way before the first
    // await and the waits overlap. Awaiting both keeps this task open until the slower one ends.
    auto caps = loadChannelCapabilities();
    auto status = loadWhatsappStatus();
    co_await std::move(caps);
    co_await std::move(status);
}

QCoro::Task<void> CustomerReachController::loadWhatsappStatus()
{
    const QString business = businessId();
    if (business.isEmpty() || !mayView())
        co_return;
    auto request = CustomerReachApi::whatsappStatus(business);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // A failure is silent and leaves the last known status in place, and a reply for another
    // business is dropped.
    if (reply.isFailure() || businessId() != business)
        co_return;
    whatsappStatus.set(*reply.data());
    waDefaultTemplateInput.text.set(reply.data()->defaultTemplateName);
}

QCoro::Task<void> CustomerReachController::loadChannelCapabilities()
{
    const QString business = businessId();
    if (business.isEmpty() || !mayView())
        co_return;
    auto request = CustomerReachApi::channelCapabilities(business);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isSuccess() && businessId() == business)
        takeCapabilities(*reply.data());
}

QCoro::Task<void> CustomerReachController::loadGroups()
{
    const QString business = businessId();
    if (business.isEmpty())
        co_return;
    if (!mayView()) {
        fw::toastError(kViewRefusal);
        co_return;
    }
    isLoading.set(true);
    auto request = CustomerReachApi::listGroups(business);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // Lowered ahead of the checks below, so that none of their early returns leaves the page
    // marked as loading.
    isLoading.set(false);
    if (businessId() != business)
        co_return;
    if (reply.isFailure()) {
        fw::toastError(crc::userMessageOf(reply.error()));
        co_return;
    }
    groupList.set(*reply.data());
}

// ---- groups and members -----------------------------------------------------------------------

CustomerReachPage CustomerReachController::openGroups()
{
    currentPage.set(CustomerReachPage::groups);
    return CustomerReachPage::groups;
}

void CustomerReachController::startCreateGroup()
{
    // An empty selection is what marks the group as new: saveGroup then creates instead of
    // updating, and member changes stay in groupMembers until that save.
    selectedGroup.set(std::nullopt);
    groupNameInput.text.set(QString());
    groupDescriptionInput.text.set(QString());
    groupMembers.set({});
    currentPage.set(CustomerReachPage::groupEdit);
}

// The group is taken by value because a reference parameter of a coroutine could dangle after the
// first suspension. Name and description are shown at once from this copy; the members follow when
// getGroup answers.
QCoro::Task<void> CustomerReachController::openEditGroup(CustomerReachGroup group)
{
    selectedGroup.set(group);
    groupNameInput.text.set(group.name);
    groupDescriptionInput.text.set(group.description);
    currentPage.set(CustomerReachPage::groupEdit);
    const QString business = businessId();
    if (business.isEmpty() || !mayView())
        co_return;
    isLoading.set(true);
    auto request = CustomerReachApi::getGroup(business, group.id);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    isLoading.set(false);
    // Another group opened meanwhile: this reply is not about the editor's group any more.
    if (reply.isFailure() || !selectedGroup.value() || selectedGroup.value()->id != group.id)
        co_return;
    groupMembers.set(reply.data()->members);
}

QCoro::Task<void> CustomerReachController::saveGroup()
{
    if (!mayManage())
        co_return;
    const QString name = groupNameInput.text.value().trimmed();
    if (name.isEmpty()) {
        fw::toastError(QStringLiteral("Group name is required"));
        co_return;
    }
    const QString business = businessId();
    const QString description = groupDescriptionInput.text.value().trimmed();
    std::optional<remote::ApiError> failure;
    // An existing group sends only its name and description, since its members were already added
    // or removed one request at a time. A new group has no id to do that with, so its member ids
    // go along with the create call.
    if (const auto group = selectedGroup.value()) {
        auto request = CustomerReachApi::updateGroup(business, group->id, name, description);
        auto reply = co_await fw::guarded(lifeToken(), std::move(request));
        failure = reply.error();
    } else {
        QStringList ids;
        for (const CustomerReachMember& m : groupMembers.value())
            ids << m.id;
        auto request = CustomerReachApi::createGroup(business, name, description, ids);
        auto reply = co_await fw::guarded(lifeToken(), std::move(request));
        failure = reply.error();
    }
    // On a refusal the editor stays open with what was typed, so the user can correct it and save
    // again.
    if (failure) {
        fw::toastError(failure->userMessage());
        co_return;
    }
    // The list is loaded again before the page changes, so that the groups page opens with the
    // saved group in it.
    auto reload = loadGroups();
    co_await fw::guarded(lifeToken(), std::move(reload));
    openGroups();
}

QCoro::Task<void> CustomerReachController::deleteGroup(CustomerReachGroup group)
{
    if (!mayManage())
        co_return;
    auto request = CustomerReachApi::deleteGroup(businessId(), group.id);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isFailure()) {
        fw::toastError(crc::userMessageOf(reply.error()));
        co_return;
    }
    // No row is taken out locally: it goes when the reloaded list arrives, so a refused delete
    // leaves the list as it was.
    auto reload = loadGroups();
    co_await fw::guarded(lifeToken(), std::move(reload));
}

QCoro::Task<void> CustomerReachController::removeMember(CustomerReachMember member)
{
    if (!mayManage())
        co_return;
    std::vector<CustomerReachMember> kept;
    for (const CustomerReachMember& m : groupMembers.value())
        if (m.id != member.id)
            kept.push_back(m);
    // The row goes at once, before the back end has agreed; the failure branch below undoes this
    // by loading the group again.
    groupMembers.set(std::move(kept));
    const auto group = selectedGroup.value();
    // A group not saved yet is changed only locally; createGroup will send the members that are
    // left.
    if (!group || group->id.isEmpty())
        co_return;
    auto request = CustomerReachApi::removeMembers(businessId(), group->id, {member.id});
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isFailure()) {
        // The screen showed the member gone; the back end still holds it: show what it holds.
        fw::toastError(crc::userMessageOf(reply.error()));
        auto reload = openEditGroup(*group);
        co_await fw::guarded(lifeToken(), std::move(reload));
    }
}

// An empty vector means that the search found nobody, while nullopt means that it could not be
// done. `error` may be null; otherwise it is written after the await as well, so what it points to
// must outlive the whole task.
QCoro::Task<std::optional<std::vector<CustomerInfo>>> CustomerReachController::loadCustomersForPicker(QString search, QString* error)
{
    const QString business = businessId();
    if (business.isEmpty()) {
        pickerCustomers.set({});
        if (error)
            *error = QStringLiteral("Please select a business first.");
        co_return std::nullopt;
    }
    pickerLoading.set(true);
    auto request = CustomerApi::listAll(business, 500, search.trimmed(), QStringLiteral("summary"));
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    pickerLoading.set(false);
    if (reply.isFailure()) {
        pickerCustomers.set({});
        if (error)
            *error = crc::userMessageOf(reply.error());
        co_return std::nullopt;
    }
    std::vector<CustomerInfo> rows(reply.data()->items.begin(), reply.data()->items.end());
    // Kept as well as returned, because confirmCustomerPicker later looks the picked ids up here
    // to get names and phone numbers.
    pickerCustomers.set(rows);
    co_return rows;
}

QCoro::Task<void> CustomerReachController::confirmCustomerPicker(QStringList pickedIds)
{
    if (!mayManage())
        co_return;
    std::vector<CustomerReachMember> members = groupMembers.value();
    for (const CustomerInfo& customer : pickerCustomers.value()) {
        if (!pickedIds.contains(customer.id))
            continue;
        // Members already in the group are not added twice: with a in the group and a and b
        // picked, the result is a and b.
        const bool known = std::any_of(members.begin(), members.end(), [&](const CustomerReachMember& m) { return m.id == customer.id; });
        if (!known)
            members.push_back({customer.id, customer.name, customer.phoneNo});
    }
    groupMembers.set(std::move(members));
    const auto group = selectedGroup.value();
    // Stops here for an unsaved group, whose members go with createGroup, and for an empty pick,
    // which gives nothing to send.
    if (!group || group->id.isEmpty() || pickedIds.isEmpty())
        co_return;
    auto request = CustomerReachApi::addMembers(businessId(), group->id, pickedIds);
    // Whatever the answer, the reload shows the members the back end holds (a refused add shows
    // none of the picked ones); it puts the group's stored name and description back too.
    co_await fw::guarded(lifeToken(), std::move(request));
    auto reload = openEditGroup(*group);
    co_await fw::guarded(lifeToken(), std::move(reload));
}

// ---- composition ------------------------------------------------------------------------------

namespace {
// The channel a new composition starts on: the first the business can send by.
QString firstChannelOf(const CustomerReachChannelCapabilities& caps)
{
    // The order is the preference: with both SMS and e-mail on, SMS wins. The manual channel needs
    // no capability, so it is the fallback when all three flags are off.
    return caps.smsEnabled             ? QStringLiteral("sms")
           : caps.emailEnabled         ? QStringLiteral("email")
           : caps.whatsappApiConnected ? QStringLiteral("whatsapp_api")
                                       : QStringLiteral("whatsapp_free");
}
} // namespace

void CustomerReachController::takeCapabilities(const CustomerReachChannelCapabilities& caps)
{
    capabilities.set(caps);
    // Opened before the channels were known, the composition stood on the manual WhatsApp
    // channel only because nothing else was known yet: it starts on the business's first channel.
    if (currentPage.value() == CustomerReachPage::campaignCompose && !m_channelChosen)
        selectedChannel.set(firstChannelOf(caps));
}

void CustomerReachController::openCampaignCompose(CustomerReachGroup group)
{
    selectedGroup.set(group);
    campaignTitleInput.text.set(QString());
    campaignMessageInput.text.set(QString());
    campaignImageUrl.set(QString());
    campaignImageKey.set(QString());
    // Cleared for each composition, so that capabilities arriving late may still move the starting
    // channel. selectChannel raises it, and from then on the user's choice stands.
    m_channelChosen = false;
    selectedChannel.set(firstChannelOf(capabilities.value()));
    sendMode.set(QStringLiteral("now"));
    scheduledAt.set(std::nullopt);
    // The template fields start from the business's stored defaults and can be changed for this
    // campaign alone.
    templateNameInput.text.set(whatsappStatus.value().defaultTemplateName);
    templateLanguageInput.text.set(whatsappStatus.value().defaultTemplateLanguage);
    currentPage.set(CustomerReachPage::campaignCompose);
}

bool CustomerReachController::channelEnabled(const QString& channel) const
{
    if (channel == QStringLiteral("sms"))
        return capabilities.value().smsEnabled;
    if (channel == QStringLiteral("email"))
        return capabilities.value().emailEnabled;
    // Follows whatsappStatus rather than the capability flag, because connecting and disconnecting
    // update that status at once without loading the capabilities again.
    if (channel == QStringLiteral("whatsapp_api"))
        return whatsappStatus.value().connected;
    // The manual channel is always open; any code not known here is refused.
    return channel == QStringLiteral("whatsapp_free");
}

void CustomerReachController::selectChannel(const QString& channel)
{
    // A channel that is off is ignored and does not count as a choice, so later capabilities can
    // still set the default.
    if (channelEnabled(channel)) {
        m_channelChosen = true;
        selectedChannel.set(channel);
    }
}

void CustomerReachController::setSendMode(const QString& mode)
{
    // Any other word is dropped, which keeps sendMode to the two values submitCampaign tells
    // apart.
    if (mode == QStringLiteral("now") || mode == QStringLiteral("schedule"))
        sendMode.set(mode);
}

QCoro::Task<void> CustomerReachController::pickSchedule()
{
    // The picker shows the business's calendar and clock; the picked wall-clock time is kept as
    // the moment it names.
    const QDateTime now = BusinessDateTime::now();
    const QDateTime tomorrow = now.addSecs(24 * 3600);
    // Passes today, the day 365 days on, tomorrow's date and the present time cut to the minute.
    // At 14:37:25 the time handed over is 14:37.
    auto picking = m_schedule->pickSchedule(now.date(), now.addDays(365).date(), tomorrow.date(), QTime(now.time().hour(), now.time().minute()));
    const std::optional<QDateTime> chosen = co_await fw::guarded(lifeToken(), std::move(picking));
    // A cancelled or invalid pick leaves the earlier schedule alone. Seconds are cut here too, so
    // the stored moment falls on a whole minute.
    if (chosen && chosen->isValid())
        scheduledAt.set(
            BusinessDateTime::fromBusinessLocal(chosen->date(), QTime(chosen->time().hour(), chosen->time().minute())));
}

QCoro::Task<void> CustomerReachController::pickCampaignImage()
{
    if (!m_images || !mayManage())
        co_return;
    auto picking = m_images->pickImage();
    const std::optional<QString> path = co_await fw::guarded(lifeToken(), std::move(picking));
    if (!path || path->isEmpty())
        co_return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        co_return; // nothing read, nothing sent: the picture stays as it was
    // One byte past the most the image store takes is enough for it to refuse a larger file; the
    // rest of a huge file is never read into memory.
    const QByteArray bytes = file.read(ImageStorageService::kMaxImageBytes + 1);
    file.close();
    // Created only after the file has been picked and read, so the loader's scope covers the
    // upload and not the time the user spends choosing.
    fw::LoaderScope loader;
    auto uploading = ImageStorageService::instance().uploadImage(bytes, businessId() + QStringLiteral("/customerReachImages"));
    const QString address = (co_await fw::guarded(lifeToken(), std::move(uploading))).first;
    // A failed upload says nothing and keeps the previous picture.
    if (address.isEmpty())
        co_return;
    campaignImageUrl.set(address);
}

QString CustomerReachController::htmlFromEditor() const
{
    // The editor's trimmed text becomes HTML first, and plainFromEditor derives the plain message
    // from that result. Both forms in a request therefore come from the same input.
    return customer_reach_message::plainToSimpleHtml(campaignMessageInput.text.value().trimmed());
}

QString CustomerReachController::plainFromEditor() const
{
    // Read from the escaped form, so a "<" the user typed is kept as text.
    return customer_reach_message::htmlToPlainMessage(htmlFromEditor());
}

QString CustomerReachController::channelDescription(const QString& channel)
{
    if (channel == QStringLiteral("whatsapp_free"))
        return QStringLiteral("WhatsApp Manual: Without the Business API, Meta's policy does not allow the backend to send messages "
                              "automatically. WhatsApp will open in the app — you tap Send, then \"Done, next\". For automated bulk "
                              "messaging, choose SMS or WhatsApp API.");
    if (channel == QStringLiteral("whatsapp_api"))
        return QStringLiteral("The backend will automatically send WhatsApp messages to all customers (requires Meta Business API + "
                              "an approved template).");
    if (channel == QStringLiteral("sms"))
        return QStringLiteral("The backend will automatically send SMS to everyone — recommended for bulk offers.");
    // E-mail has no test of its own, so any other code gets this text as well.
    return QStringLiteral("The backend will automatically send email to everyone.");
}

QString CustomerReachController::channelLabel(const QString& channel)
{
    return fw::codeName(channel,
                        {{"whatsapp_free", "WhatsApp Manual (you tap Send)"},
                         {"whatsapp_api", "WhatsApp Business API (backend auto-send)"},
                         {"sms", "SMS (backend auto-send)"},
                         {"email", "Email (backend auto-send)"}});
}

QString CustomerReachController::bannerText(const CustomerReachChannelCapabilities& caps)
{
    // Names the automatic channels that are on. With SMS and the WhatsApp API on, the result is
    // "Auto bulk: SMS · WhatsApp API · WhatsApp Manual always available".
    QStringList names;
    if (caps.smsEnabled)
        names << QStringLiteral("SMS");
    if (caps.emailEnabled)
        names << QStringLiteral("Email");
    if (caps.whatsappApiConnected)
        names << QStringLiteral("WhatsApp API");
    if (names.isEmpty())
        return QStringLiteral("Auto bulk off — set SMS/Email in backend .env, or use WhatsApp Manual");
    return QStringLiteral("Auto bulk: ") + names.join(QStringLiteral(" · ")) + QStringLiteral(" · WhatsApp Manual always available");
}

// ---- submission and progress -------------------------------------------------------------------

QCoro::Task<void> CustomerReachController::submitCampaign()
{
    if (!mayManage())
        co_return;
    const auto group = selectedGroup.value();
    // A press while the last one is still being sent would make a second campaign.
    if (!group || isSubmitting.value())
        co_return;
    // The form is copied before the request, so the branches after the reply follow the channel
    // and mode that were sent, even if the user has changed them meanwhile.
    const QString title = campaignTitleInput.text.value().trimmed();
    const QString plain = plainFromEditor();
    const QString channel = selectedChannel.value();
    const QString mode = sendMode.value();
    const CustomerReachChannelCapabilities caps = capabilities.value();
    // The chain stops at the first problem, so one press shows one toast. A group passes with
    // either a positive stored count or loaded members. The channel is tested again although
    // selectChannel refuses closed ones, because its state may have changed since; the manual
    // channel needs no test.
    QString refusal;
    if (title.isEmpty() || plain.isEmpty())
        refusal = QStringLiteral("Title and message are required");
    else if (group->memberCount <= 0 && groupMembers.value().empty())
        refusal = QStringLiteral("Add at least one customer to the group first");
    else if (mode == QStringLiteral("schedule") && !scheduledAt.value())
        refusal = QStringLiteral("Pick a schedule date & time");
    else if (channel == QStringLiteral("sms") && !caps.smsEnabled)
        refusal = caps.smsConfigured ? QStringLiteral("SMS is disabled on server. Enable NOTIFICATION_CHANNEL_SMS_ENABLED in backend .env")
                                     : QStringLiteral("SMS not configured. Set SMS_TELVARO_EMAIL and SMS_TELVARO_API_KEY in backend .env");
    else if (channel == QStringLiteral("email") && !caps.emailEnabled)
        refusal = QStringLiteral("Email disabled on server. Set EMAIL_ENABLED=true and SMTP in .env");
    else if (channel == QStringLiteral("whatsapp_api") && !whatsappStatus.value().connected)
        refusal = QStringLiteral("Connect WhatsApp Business API first (Settings)");
    if (!refusal.isEmpty()) {
        fw::toastError(refusal);
        co_return;
    }

    CustomerReachCampaignRequest body;
    body.businessId = businessId();
    body.groupId = group->id;
    body.title = title;
    body.messageHtml = htmlFromEditor();
    body.messagePlain = plain;
    body.imageUrl = campaignImageUrl.value();
    body.imageRelativeKey = campaignImageKey.value();
    body.channel = channel;
    body.sendMode = mode;
    // A time picked before the user went back to "now" is still in scheduledAt; this test keeps it
    // out of an immediate campaign.
    if (mode == QStringLiteral("schedule"))
        body.scheduledAt = scheduledAt.value();
    body.whatsappTemplateName = templateNameInput.text.value().trimmed();
    body.whatsappTemplateLanguage = templateLanguageInput.text.value().trimmed();

    // Nothing is awaited between the test of this flag above and this line, so a second press
    // cannot slip in between. It is lowered as soon as the reply is in, before the long polling
    // starts.
    isSubmitting.set(true);
    auto request = CustomerReachApi::createCampaign(std::move(body));
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    isSubmitting.set(false);
    if (reply.isFailure()) {
        fw::toastError(crc::userMessageOf(reply.error()));
        co_return;
    }
    // Must be set before the branches below: both the wizard and the poll take their campaign from
    // here.
    activeCampaign.set(*reply.data());
    // Only a manual campaign sent now enters the wizard. A scheduled one, manual included, returns
    // to the groups page, and the rest go to the progress page and are polled.
    if (channel == QStringLiteral("whatsapp_free") && mode == QStringLiteral("now")) {
        auto wizard = enterSendWizard();
        co_await fw::guarded(lifeToken(), std::move(wizard));
    } else if (mode == QStringLiteral("schedule")) {
        fw::toastSuccess(QStringLiteral("Campaign scheduled"));
        openGroups();
    } else {
        currentPage.set(CustomerReachPage::progress);
        if (channel == QStringLiteral("sms"))
            fw::toastSuccess(QStringLiteral("Sending SMS to all customers…"));
        else if (channel == QStringLiteral("email"))
            fw::toastSuccess(QStringLiteral("Sending email to all customers…"));
        // The page shows its own spinner while the poll runs; no overlay covers its Back.
        auto load = loadCampaign(reply.data()->id, QStringLiteral("summary"));
        co_await fw::guarded(lifeToken(), std::move(load));
        auto poll = pollProgress();
        co_await fw::guarded(lifeToken(), std::move(poll));
    }
}

QCoro::Task<void> CustomerReachController::loadCampaign(QString id, QString view)
{
    if (!mayView())
        co_return;
    auto request = CustomerReachApi::getCampaign(businessId(), id, view);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isFailure())
        co_return;
    // A reply about another campaign than the one asked for, or one that is no longer the one
    // shown (a newer submission took the page), is dropped.
    if (!reply.data()->id.isEmpty() && reply.data()->id != id)
        co_return;
    // With no campaign shown, the reply is accepted and becomes the active one; only a different
    // active campaign makes it stale.
    const auto current = activeCampaign.value();
    if (current && current->id != id)
        co_return;
    // A status reply is merged because its empty fields must not wipe what is known; a reply to
    // any other view replaces the campaign whole.
    if (view == QStringLiteral("status"))
        mergeCampaignStatus(*reply.data());
    else
        activeCampaign.set(*reply.data());
}

void CustomerReachController::mergeCampaignStatus(const CustomerReachCampaign& incoming)
{
    const auto current = activeCampaign.value();
    if (!current) {
        activeCampaign.set(incoming);
        return;
    }
    // Only filled fields are taken over. With the title "Sale" held, a reply with an empty title
    // and the status "completed" changes the status and keeps "Sale". Deliveries are not merged:
    // they stay as they are until a full load or upsertDelivery changes them.
    CustomerReachCampaign merged = *current;
    const auto take = [](QString& into, const QString& from) {
        if (!from.isEmpty())
            into = from;
    };
    take(merged.id, incoming.id);
    take(merged.businessId, incoming.businessId);
    take(merged.groupId, incoming.groupId);
    take(merged.title, incoming.title);
    take(merged.messageHtml, incoming.messageHtml);
    take(merged.messagePlain, incoming.messagePlain);
    take(merged.imageUrl, incoming.imageUrl);
    take(merged.channel, incoming.channel);
    take(merged.sendMode, incoming.sendMode);
    take(merged.status, incoming.status);
    take(merged.whatsappTemplateName, incoming.whatsappTemplateName);
    take(merged.whatsappTemplateLanguage, incoming.whatsappTemplateLanguage);
    if (incoming.scheduledAt)
        merged.scheduledAt = incoming.scheduledAt;
    if (!incoming.stats.empty())
        merged.stats = incoming.stats;
    activeCampaign.set(std::move(merged));
}

void CustomerReachController::upsertDelivery(const CustomerReachDelivery& delivery)
{
    auto current = activeCampaign.value();
    if (!current)
        return;
    // Replaces the delivery with the same id in its place, or appends it when the id is new, so
    // repeated replies about one delivery do not add rows.
    auto found = std::find_if(current->deliveries.begin(), current->deliveries.end(),
                              [&](const CustomerReachDelivery& d) { return d.id == delivery.id; });
    if (found != current->deliveries.end())
        *found = delivery;
    else
        current->deliveries.push_back(delivery);
    // `current` is a copy, so the edit reaches the page only through this set.
    activeCampaign.set(std::move(current));
}

QCoro::Task<void> CustomerReachController::refreshProgress()
{
    if (const auto current = activeCampaign.value()) {
        auto load = loadCampaign(current->id, QStringLiteral("summary"));
        co_await fw::guarded(lifeToken(), std::move(load));
    }
}

QCoro::Task<void> CustomerReachController::pollProgress()
{
    const auto current = activeCampaign.value();
    if (!current)
        co_return;
    // The id is fixed at the start, so that each pass can tell whether a newer campaign has taken
    // over and stop polling for the old one.
    const QString id = current->id;
    isSending.set(true);
    // Lowers isSending on every way out, including the early return in the loop and the end of the
    // last pass.
    const crc::Lowered lowered{&isSending, lifeToken()};
    // The number of passes is bounded. If the campaign is still not finished after the last one,
    // polling ends without a toast and the page keeps the latest status it received.
    for (int pass = 0; pass < kPollPasses; ++pass) {
        auto load = loadCampaign(id, QStringLiteral("status"));
        co_await fw::guarded(lifeToken(), std::move(load));
        const auto now = activeCampaign.value();
        if (!now || now->id != id)
            co_return; // another campaign took the page
        // A failed load leaves the old status in place, so it lands here too and simply uses up
        // one pass before the next try.
        if (!now->isFinished()) {
            co_await fw::guarded(lifeToken(), fw::sleepFor(kPollPause));
            continue;
        }
        // Copied before the reload, which may replace the campaign, so the toast speaks of the
        // finish that ended the poll. The reload comes first so that the details are on the page
        // when the toast refers to them.
        const QString status = now->status;
        auto reload = refreshProgress();
        co_await fw::guarded(lifeToken(), std::move(reload));
        if (status == QStringLiteral("completed"))
            fw::toastSuccess(QStringLiteral("Campaign completed"));
        else if (status == QStringLiteral("partial_failed"))
            fw::toastError(QStringLiteral("Some messages failed — see details below"));
        else if (status == QStringLiteral("failed"))
            fw::toastError(QStringLiteral("Campaign failed"));
        co_return;
    }
}

// ---- the manual send wizard --------------------------------------------------------------------

std::optional<CustomerReachDelivery> CustomerReachController::currentWizardDelivery() const
{
    const auto campaign = activeCampaign.value();
    if (!campaign)
        return std::nullopt;
    std::vector<CustomerReachDelivery> waiting;
    for (const CustomerReachDelivery& d : campaign->deliveries)
        if (d.isWaiting())
            waiting.push_back(d);
    // Ordered by sortOrder, with equal values keeping their list order: waiting deliveries
    // numbered 3, 1 and 2 are taken as 1, 2 and 3.
    std::stable_sort(waiting.begin(), waiting.end(),
                     [](const CustomerReachDelivery& a, const CustomerReachDelivery& b) { return a.sortOrder < b.sortOrder; });
    if (waiting.empty())
        return std::nullopt;
    // An index out of range falls back to the first waiting delivery. enterSendWizard sets it to
    // 0, and deliveries no longer waiting drop out of the list, so the next one moves up without
    // the index changing.
    const int index = wizardIndex.value();
    return index >= 0 && size_t(index) < waiting.size() ? waiting[size_t(index)] : waiting.front();
}

int64_t CustomerReachController::wizardTotal() const
{
    const auto campaign = activeCampaign.value();
    if (!campaign)
        return 0;
    const auto* total = campaign->stats.if_contains("total");
    // A stored total is used even when it is 0; only a missing or non-integer one falls back to
    // counting the deliveries held here.
    if (total && (total->is_int64() || total->is_uint64()))
        return crc::statOf(campaign->stats, "total");
    return int64_t(campaign->deliveries.size());
}

int64_t CustomerReachController::wizardDone() const
{
    const auto campaign = activeCampaign.value();
    if (!campaign)
        return 0;
    // With stats present the counters alone decide: 3 sent, 1 delivered, 2 skipped and 0 failed
    // give 6. The sum is right only if a delivery is counted under one key. Without stats, the
    // deliveries are counted by the same four statuses.
    if (!campaign->stats.empty()) {
        int64_t sum = 0;
        for (const char* key : {"sent", "delivered", "skipped", "failed"})
            sum += crc::statOf(campaign->stats, key);
        return sum;
    }
    return std::count_if(campaign->deliveries.begin(), campaign->deliveries.end(), [](const CustomerReachDelivery& d) {
        return d.status == QStringLiteral("sent") || d.status == QStringLiteral("skipped") || d.status == QStringLiteral("failed")
            || d.status == QStringLiteral("delivered");
    });
}

QCoro::Task<void> CustomerReachController::enterSendWizard()
{
    wizardIndex.set(0);
    // Switched before the pause, so the wizard page has 400 milliseconds to show before the chat
    // is opened over it.
    currentPage.set(CustomerReachPage::sendWizard);
    co_await fw::guarded(lifeToken(), fw::sleepFor(std::chrono::milliseconds(400)));
    auto open = openWhatsAppForCurrent();
    co_await fw::guarded(lifeToken(), std::move(open));
}

QCoro::Task<void> CustomerReachController::openWhatsAppForCurrent()
{
    const auto campaign = activeCampaign.value();
    if (!campaign || campaign->id.isEmpty())
        co_return;
    const QString business = businessId();
    auto asking = CustomerReachApi::getNextPendingDelivery(business, campaign->id);
    auto next = co_await fw::guarded(lifeToken(), std::move(asking));
    // The back end chooses the next delivery. A successful reply may hold none, and then, as after
    // a failure, the choice falls to the waiting deliveries held here.
    std::optional<CustomerReachDelivery> delivery = next.isSuccess() ? *next.data() : std::nullopt;
    if (!delivery)
        delivery = currentWizardDelivery();
    if (!delivery)
        co_return;
    // Stored before it is marked, so the campaign already contains this delivery while the request
    // runs, even if it was not in the loaded list.
    upsertDelivery(*delivery);
    wizardOpening.set(true);
    const crc::Lowered lowered{&wizardOpening, lifeToken()};
    // Reporting "opened" is what lets the user go on, since markWizardSent refuses a delivery that
    // is still "pending". If the report fails, the chat opens all the same with the delivery as it
    // was.
    auto marking = CustomerReachApi::deliveryAction(business, campaign->id, delivery->id, QStringLiteral("opened"));
    auto marked = co_await fw::guarded(lifeToken(), std::move(marking));
    if (marked.isSuccess())
        delivery = *marked.data();
    upsertDelivery(*delivery);
    // Read again because two requests have been awaited since the first read; the message text and
    // picture come from the campaign as it stands now.
    const auto shown = activeCampaign.value();
    const QString message = customer_reach_message::wizardMessage(delivery->personalizedMessage, shown ? shown->messagePlain : QString(),
                                                                  delivery->customerName, shown ? shown->imageUrl : QString());
    m_chats->openChat(delivery->phone, message);
}

QCoro::Task<void> CustomerReachController::markWizardSent()
{
    const auto delivery = currentWizardDelivery();
    if (!delivery)
        co_return;
    // Still "pending" means that no opening has been recorded, so the press is turned down with a
    // hint instead of counting a message as sent.
    if (delivery->status == QStringLiteral("pending")) {
        fw::toastError(QStringLiteral("Open WhatsApp, tap Send, then mark ") + fw::quoted(QStringLiteral("Done, next")) + QLatin1Char('.'));
        co_return;
    }
    auto step = wizardStep(QStringLiteral("sent"));
    co_await fw::guarded(lifeToken(), std::move(step));
}

QCoro::Task<void> CustomerReachController::skipWizardCurrent()
{
    // Unlike markWizardSent, this has no test for "pending": a customer can be skipped without the
    // chat ever being opened.
    auto step = wizardStep(QStringLiteral("skipped"));
    co_await fw::guarded(lifeToken(), std::move(step));
}

QCoro::Task<void> CustomerReachController::wizardStep(QString action)
{
    if (!mayManage())
        co_return;
    const auto delivery = currentWizardDelivery();
    const auto campaign = activeCampaign.value();
    // One press per delivery: the buttons take none while the last step still runs.
    if (!delivery || !campaign || wizardActing.value())
        co_return;
    wizardActing.set(true);
    // Held until the whole step ends, including the wait and the opening of the next chat in
    // advanceWizardAfterAction, so a second press cannot act on a delivery in between.
    const crc::Lowered lowered{&wizardActing, lifeToken()};
    auto acting = CustomerReachApi::deliveryAction(businessId(), campaign->id, delivery->id, action);
    auto acted = co_await fw::guarded(lifeToken(), std::move(acting));
    if (acted.isSuccess())
        upsertDelivery(*acted.data());
    // Asked for whether or not the action went through, so the wizard's counters and its next
    // delivery follow what the back end holds.
    auto counts = loadCampaign(campaign->id, QStringLiteral("status"));
    co_await fw::guarded(lifeToken(), std::move(counts));
    auto advance = advanceWizardAfterAction();
    co_await fw::guarded(lifeToken(), std::move(advance));
}

QCoro::Task<void> CustomerReachController::advanceWizardAfterAction()
{
    const auto campaign = activeCampaign.value();
    if (!campaign || campaign->id.isEmpty())
        co_return;
    auto asking = CustomerReachApi::getNextPendingDelivery(businessId(), campaign->id);
    auto next = co_await fw::guarded(lifeToken(), std::move(asking));
    // A reply can succeed and still hold no delivery, so both are tested before the double
    // dereference below. Either case ends the wizard: the progress page opens first and the full
    // campaign is loaded into it.
    if (next.isFailure() || !*next.data()) {
        currentPage.set(CustomerReachPage::progress);
        auto refresh = refreshProgress();
        co_await fw::guarded(lifeToken(), std::move(refresh));
        co_return;
    }
    // Stored before the half-second pause, so the campaign already holds the next delivery while
    // the user waits. openWhatsAppForCurrent then asks the back end again and opens a single chat;
    // the one after that needs another press.
    upsertDelivery(**next.data());
    co_await fw::guarded(lifeToken(), fw::sleepFor(std::chrono::milliseconds(500)));
    auto open = openWhatsAppForCurrent();
    co_await fw::guarded(lifeToken(), std::move(open));
}

// ---- the WhatsApp Business connection ----------------------------------------------------------

CustomerReachPage CustomerReachController::openWhatsappSettings()
{
    currentPage.set(CustomerReachPage::whatsappSettings);
    return CustomerReachPage::whatsappSettings;
}

QCoro::Task<void> CustomerReachController::connectWhatsapp()
{
    if (!mayManage())
        co_return;
    WhatsAppConnectRequest body;
    body.businessId = businessId();
    body.accessToken = waAccessTokenInput.text.value().trimmed();
    body.phoneNumberId = waPhoneNumberIdInput.text.value().trimmed();
    body.wabaId = waWabaIdInput.text.value().trimmed();
    body.displayPhone = waDisplayPhoneInput.text.value().trimmed();
    body.displayName = waDisplayNameInput.text.value().trimmed();
    body.defaultTemplateName = waDefaultTemplateInput.text.value().trimmed();
    // This input is shared with the composition page, where it holds the campaign's template
    // language. Left empty, it is sent as "en".
    const QString language = templateLanguageInput.text.value().trimmed();
    body.defaultTemplateLanguage = language.isEmpty() ? QStringLiteral("en") : language;
    auto request = CustomerReachApi::whatsappConnect(std::move(body));
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // A refusal keeps the settings page open with its inputs, so they can be corrected and sent
    // again.
    if (reply.isFailure()) {
        fw::toastError(crc::userMessageOf(reply.error()));
        co_return;
    }
    // The inputs keep what was typed; the token stays hidden in its field until the screen closes.
    whatsappStatus.set(*reply.data());
    fw::toastSuccess(QStringLiteral("WhatsApp Business connected"));
    openGroups();
}

QCoro::Task<void> CustomerReachController::disconnectWhatsapp()
{
    if (!mayManage())
        co_return;
    auto request = CustomerReachApi::whatsappDisconnect(businessId());
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // Refused, the page still says "Connected", which is what holds.
    if (reply.isFailure())
        co_return;
    // From here channelEnabled and submitCampaign refuse the API channel at once, as both look at
    // this status and wait for no reload.
    whatsappStatus.set(WhatsAppBusinessStatus::disconnected());
    fw::toastSuccess(QStringLiteral("Disconnected"));
}
