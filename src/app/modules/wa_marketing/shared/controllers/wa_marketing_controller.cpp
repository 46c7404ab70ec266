/*
 * Runs the WhatsApp marketing screen's work. The reactive values and form fields are filled from
 * `WhatsAppMarketingApi`, and the user's actions are sent back through it. A load checks the view
 * right, notes the business, waits for the reply and publishes it only while that business is
 * still in force. A change checks the manage right and its inputs, sends the write and then runs
 * the matching load, so the lists show what the back end holds rather than a local guess.
 * Conversations, messages and contacts also take a ticket for each load, because their requests
 * can overlap and be answered out of order.
 */
#include "app/modules/wa_marketing/shared/controllers/wa_marketing_controller.h"

#include "app/core/session/session.h"
#include "data/remote/v1/wa_marketing/wa_marketing_api.h"
#include "framework/feedback.h"

namespace wa_marketing_controller {

// The error toast of a failed reply; true when it failed.
template <typename Reply>
bool failed(const Reply& reply)
{
    // A failure is toasted as a side effect of the test, so each reply is tested once: a second
    // call on the same failed reply would show its toast again.
    if (!reply.isFailure())
        return false;
    // `error()` is dereferenced only after `isFailure()` has answered true.
    fw::toastError(reply.error()->userMessage());
    return true;
}

// An empty stored value leaves the field as it is: with "123" typed and nothing stored, "123"
// stays; with "456" stored, the field becomes "456".
void keepIfSet(fw::FormField& field, const QString& value)
{
    if (!value.isEmpty())
        field.text.set(value);
}

// A write, then the list it changed read again. A failed write is told and ends there; after a
// done one `emptied` are cleared before `reload` runs, and `done` (when given) is told after it.
template <typename Reply, typename Reload>
QCoro::Task<void> writeThenReload(fw::LifeToken life, QCoro::Task<Reply> request, std::vector<fw::FormField*> emptied,
                                  Reload reload, QString done = {})
{
    // The parameters are taken by value because they must outlive this wait: a coroutine keeps its
    // own copies, while a reference to a caller's temporary would dangle once the caller went on.
    auto reply = co_await fw::guarded(life, std::move(request));
    // A refused write leaves the fields untouched, so the user can correct the text and try again
    // without typing it all anew.
    if (failed(reply))
        co_return;
    // The pointers are to form fields that belong to the controller; a write without inputs passes
    // an empty list and nothing is cleared.
    for (fw::FormField* field : emptied)
        field->text.set(QString());
    // `reload` is called only now, after the write is done, so the list it reads already includes
    // the change. Its own failure does not hold back `done`, since the write itself succeeded.
    auto reloading = reload();
    co_await fw::guarded(life, std::move(reloading));
    if (!done.isEmpty())
        fw::toastSuccess(done);
}

} // namespace wa_marketing_controller

namespace wmc = wa_marketing_controller;

// An empty `signedInUser` is replaced by the session's lookup, because calling an empty
// `std::function` throws. It is kept as a function, not as a user, so `assignToMe` gets whoever is
// signed in at the time of the click.
WhatsAppMarketingController::WhatsAppMarketingController(BusinessTaskScope scope, std::function<User()> signedInUser)
    : m_scope(std::move(scope)), m_signedInUser(signedInUser ? std::move(signedInUser) : std::function<User()>(&Session::getLoggedInUser))
{
}

WhatsAppMarketingController::~WhatsAppMarketingController() = default;

// Only the bootstrap and the analytics are read at the start, which is what the first tab, the
// overview, shows. The other tabs' lists wait for `selectTab`.
void WhatsAppMarketingController::onInit()
{
    fw::spawn(refreshAll(), QStringLiteral("wa_mkt.refresh"));
}

void WhatsAppMarketingController::onClose()
{
    // The business's secret leaves memory with the screen.
    accessTokenInput.text.set(QString());
}

// Read from the scope at each call, so the answer can change during a wait. A method that needs
// the same business before and after a wait keeps a copy.
QString WhatsAppMarketingController::businessId() const
{
    return m_scope.business().id.trimmed();
}

bool WhatsAppMarketingController::canManage() const
{
    return m_scope.allowed(kManageTask);
}

// Gives no message, unlike `mayManage`: several loads start together, and each would repeat the
// same refusal. An id of blanks only is trimmed to empty and also stops the load.
bool WhatsAppMarketingController::mayView() const
{
    return !businessId().isEmpty() && m_scope.allowed(kViewTask);
}

// The first step of the methods that change something: it tells the refusal itself, so a caller
// only has to return on false.
bool WhatsAppMarketingController::mayManage()
{
    if (canManage())
        return true;
    fw::toastError(kManageRefusal);
    return false;
}

// Returns a copy, so a caller can go on using it across a wait while a reload replaces
// `conversations`. The list is searched at each call, which means that a new filter can turn the
// answer into none although the id is still set.
std::optional<WaConversation> WhatsAppMarketingController::selectedConversation() const
{
    const QString id = selectedConversationId.value();
    if (id.isEmpty())
        return std::nullopt;
    for (const WaConversation& c : conversations.value())
        if (c.id == id)
            return c;
    return std::nullopt;
}

QCoro::Task<void> WhatsAppMarketingController::refreshAll()
{
    // Tests the right alone, so a missing business gives no refusal here; the loads then end
    // quietly in `mayView`.
    if (!m_scope.allowed(kViewTask)) {
        fw::toastError(kViewRefusal);
        co_return;
    }
    // QCoro tasks start running when they are called, so both requests are under way before the
    // joint wait and neither is held up by the other.
    std::vector<QCoro::Task<void>> loads;
    loads.push_back(loadBootstrap());
    loads.push_back(loadAnalytics());
    co_await fw::guarded(lifeToken(), fw::whenAll(std::move(loads)));
}

// The tab is set before the loads start, so it opens at once with the values already held and is
// filled in as the replies come. Each load is spawned by itself, so a slow one does not delay its
// neighbours.
void WhatsAppMarketingController::selectTab(WaMarketingTab tab)
{
    currentTab.set(tab);
    auto start = [](QCoro::Task<void> load, const char* tag) { fw::spawn(std::move(load), QString::fromLatin1(tag)); };
    switch (tab) {
    case WaMarketingTab::overview:
        start(loadBootstrap(), "wa_mkt.bootstrap");
        start(loadAnalytics(), "wa_mkt.analytics");
        break;
    case WaMarketingTab::inbox:
        start(loadConversations(), "wa_mkt.conversations");
        break;
    case WaMarketingTab::contacts:
        start(loadContacts(), "wa_mkt.contacts");
        start(loadSegments(), "wa_mkt.segments");
        break;
    // The campaign form needs all three: the campaigns to list, the segments to choose from, and
    // the templates because `campaignTemplate` falls back on them when no name is typed.
    case WaMarketingTab::campaigns:
        start(loadCampaigns(), "wa_mkt.campaigns");
        start(loadSegments(), "wa_mkt.segments");
        start(loadTemplates(), "wa_mkt.templates");
        break;
    case WaMarketingTab::templates:
        start(loadTemplates(), "wa_mkt.templates");
        break;
    case WaMarketingTab::automation:
        start(loadFlows(), "wa_mkt.flows");
        break;
    case WaMarketingTab::settings:
        start(loadBootstrap(), "wa_mkt.bootstrap");
        break;
    }
}

// ---- loads ----------------------------------------------------------------------------------
// A reply for a business switched away from is dropped; a failed load keeps what is shown.

QCoro::Task<void> WhatsAppMarketingController::loadBootstrap()
{
    if (!mayView())
        co_return;
    const QString business = businessId();
    auto request = WhatsAppMarketingApi::bootstrap(business);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // The business is compared first, so a failure that belongs to a business already left is
    // dropped without a toast.
    if (businessId() != business || wmc::failed(reply))
        co_return;
    // `loaded` and `s` refer into `reply`, which lives in the coroutine's frame, so they stay
    // valid whatever the watchers of `bootstrap` do when it is set.
    const WaMarketingBootstrap& loaded = *reply.data();
    bootstrap.set(loaded);
    // The stored connection fills the form, so an update needs only the token typed again.
    const WaConnectionStatus& s = loaded.whatsappStatus;
    wmc::keepIfSet(phoneNumberIdInput, s.phoneNumberId);
    wmc::keepIfSet(wabaIdInput, s.wabaId);
    wmc::keepIfSet(displayPhoneInput, s.displayPhone);
    wmc::keepIfSet(displayNameInput, s.displayName);
    wmc::keepIfSet(defaultTemplateInput, s.defaultTemplateName);
}

// The shared path of the plain lists. `request` is called with the business id and gives the task
// to wait for. A failure is silent here, while `loadBootstrap` and `loadContacts` tell theirs.
template <typename T, typename Request>
QCoro::Task<void> WhatsAppMarketingController::loadInto(fw::Rx<T>& shown, Request request)
{
    if (!mayView())
        co_return;
    const QString business = businessId();
    auto reply = co_await fw::guarded(lifeToken(), request(business));
    if (reply.isSuccess() && businessId() == business)
        shown.set(*reply.data());
}

// Not a coroutine itself: it hands on the task of `loadInto`, which already makes the checks.
QCoro::Task<void> WhatsAppMarketingController::loadAnalytics()
{
    return loadInto(analytics, &WhatsAppMarketingApi::analyticsOverview);
}

QCoro::Task<void> WhatsAppMarketingController::loadConversations()
{
    if (!mayView())
        co_return;
    const QString business = businessId();
    // The ticket is taken before the request goes out. With "open" asked first and "all" second, a
    // late answer for "open" finds its ticket out of date and is dropped, even though the business
    // is the same.
    auto ticket = m_conversationLoads.next();
    auto request = WhatsAppMarketingApi::listConversations(business, conversationStatus.value());
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // The filter chips load one after another: the last one asked for is the one shown.
    if (ticket.isCurrent() && reply.isSuccess() && businessId() == business)
        conversations.set(*reply.data());
}

QCoro::Task<void> WhatsAppMarketingController::loadContacts()
{
    if (!mayView())
        co_return;
    const QString business = businessId();
    auto ticket = m_contactLoads.next();
    auto request = WhatsAppMarketingApi::listContacts(business, contactSearch.value());
    // The search text was read when the request was made, so typing during the wait does not alter
    // this request; it starts another load with a newer ticket.
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // Each keystroke loads; a slow answer to an earlier text never replaces a later one.
    if (!ticket.isCurrent() || businessId() != business || wmc::failed(reply))
        co_return;
    contacts.set(*reply.data());
}

QCoro::Task<void> WhatsAppMarketingController::loadSegments()
{
    return loadInto(segments, &WhatsAppMarketingApi::listSegments);
}

QCoro::Task<void> WhatsAppMarketingController::loadCampaigns()
{
    return loadInto(campaigns, &WhatsAppMarketingApi::listCampaigns);
}

// Written out rather than passed to `loadInto` because it also drives `isLoading`.
QCoro::Task<void> WhatsAppMarketingController::loadTemplates()
{
    if (!mayView())
        co_return;
    const QString business = businessId();
    isLoading.set(true);
    auto request = WhatsAppMarketingApi::listTemplates(business);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // Lowered before the reply is examined, so a failed or dropped reply ends the skeleton too.
    isLoading.set(false);
    if (reply.isSuccess() && businessId() == business)
        templates.set(*reply.data());
}

QCoro::Task<void> WhatsAppMarketingController::loadFlows()
{
    return loadInto(flows, &WhatsAppMarketingApi::listFlows);
}

// ---- inbox ----------------------------------------------------------------------------------

void WhatsAppMarketingController::showConversations(const QString& status)
{
    // Set before the load is spawned, because `loadConversations` reads the filter from this
    // value.
    conversationStatus.set(status);
    fw::spawn(loadConversations(), QStringLiteral("wa_mkt.conversations"));
}

// The conversation comes by value because setting the selected id can rebuild the row whose click
// handler held it, while this coroutine still needs the id after its wait.
QCoro::Task<void> WhatsAppMarketingController::openConversation(WaConversation conversation)
{
    const QString id = conversation.id;
    // The thread shows at once; what it held belonged to another conversation.
    if (selectedConversationId.value() != id)
        messages.set({});
    // Set after `messages` is emptied, so a view that watches the id does not draw the former
    // thread's messages under the new title. Opening the same id again, as `sendReply` does, keeps
    // the messages shown until the new ones arrive.
    selectedConversationId.set(id);
    if (!mayView())
        co_return;
    const QString business = businessId();
    auto ticket = m_messageLoads.next();
    auto request = WhatsAppMarketingApi::listMessages(business, id);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // Only the thread still open takes its messages: a slow reply for A never shows under B.
    if (ticket.isCurrent() && reply.isSuccess() && businessId() == business && selectedConversationId.value() == id)
        messages.set(*reply.data());
}

void WhatsAppMarketingController::closeConversation()
{
    // Taking a new ticket puts the load under way out of date. Comparing ids would not be enough:
    // if A is closed and opened again, a reply to the first opening would still match A.
    m_messageLoads.next();
    selectedConversationId.set(QString());
    messages.set({});
}

// Sends a message or, with `asNote`, an internal note. A note skips both checks below, so it can
// be written while the session is closed.
QCoro::Task<void> WhatsAppMarketingController::sendReply(bool asNote)
{
    const std::optional<WaConversation> conversation = selectedConversation();
    if (!conversation)
        co_return;
    if (!mayManage())
        co_return;
    const QString body = replyInput.text.value().trimmed();
    const QString templateName = replyTemplateInput.text.value().trimmed();
    if (!asNote && body.isEmpty() && templateName.isEmpty()) {
        fw::toastError(QStringLiteral("Enter a message or template name"));
        co_return;
    }
    // With the session closed, "Hi" and no template is refused here, while a template name lets
    // the message through with or without a text.
    if (!asNote && !conversation->sessionOpen && templateName.isEmpty()) {
        fw::toastError(QStringLiteral("24h session closed. Send an approved template to reopen."));
        co_return;
    }
    auto request = WhatsAppMarketingApi::sendMessage(businessId(), conversation->id, body, templateName, asNote);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (wmc::failed(reply))
        co_return;
    // Cleared only after a successful send, so a failed one keeps the draft in both fields.
    replyInput.text.set(QString());
    replyTemplateInput.text.set(QString());
    auto reopening = openConversation(*conversation);
    co_await fw::guarded(lifeToken(), std::move(reopening));
    // The thread has been read again by now; the list follows, because its rows show the last
    // message too.
    auto reloading = loadConversations();
    co_await fw::guarded(lifeToken(), std::move(reloading));
}

QCoro::Task<void> WhatsAppMarketingController::resolveSelected()
{
    const std::optional<WaConversation> conversation = selectedConversation();
    if (!conversation)
        co_return;
    if (!mayManage())
        co_return;
    auto request = WhatsAppMarketingApi::resolveConversation(businessId(), conversation->id);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (wmc::failed(reply))
        co_return;
    // Closed before the list is read again, so the resolved thread is not left open during the
    // wait, and a late reply with its messages is dropped.
    closeConversation();
    auto reloading = loadConversations();
    co_await fw::guarded(lifeToken(), std::move(reloading));
}

QCoro::Task<void> WhatsAppMarketingController::assignToMe()
{
    const std::optional<WaConversation> conversation = selectedConversation();
    if (!conversation)
        co_return;
    if (!mayManage())
        co_return;
    // Asked for at the click, so the id and the name sent belong to the same user.
    const User me = m_signedInUser();
    auto writing = wmc::writeThenReload(
        lifeToken(), WhatsAppMarketingApi::assignConversation(businessId(), conversation->id, me.id, me.name), {},
        [this] { return loadConversations(); }, QStringLiteral("Assigned to you"));
    co_await fw::guarded(lifeToken(), std::move(writing));
}

// ---- contacts and segments ------------------------------------------------------------------

void WhatsAppMarketingController::searchContacts(const QString& text)
{
    // Kept in `contactSearch` so that later loads, such as the one after `addContact`, stay
    // filtered by the same text.
    contactSearch.set(text);
    fw::spawn(loadContacts(), QStringLiteral("wa_mkt.contacts"));
}

QCoro::Task<void> WhatsAppMarketingController::addContact()
{
    if (!mayManage())
        co_return;
    // Only the phone is required; the name may go out empty. Trimming first makes a phone of
    // blanks count as missing.
    const QString phone = contactPhoneInput.text.value().trimmed();
    if (phone.isEmpty()) {
        fw::toastError(QStringLiteral("Phone is required"));
        co_return;
    }
    auto writing = wmc::writeThenReload(
        lifeToken(), WhatsAppMarketingApi::createContact(businessId(), contactNameInput.text.value().trimmed(), phone),
        {&contactPhoneInput, &contactNameInput}, [this] { return loadContacts(); }, QStringLiteral("Contact added"));
    co_await fw::guarded(lifeToken(), std::move(writing));
}

// Reads the list again after the write, under the search text in force, so the contact's new state
// comes from the back end.
QCoro::Task<void> WhatsAppMarketingController::optOut(WaContact contact)
{
    if (!mayManage())
        co_return;
    auto writing = wmc::writeThenReload(
        lifeToken(), WhatsAppMarketingApi::optOutContact(businessId(), contact.id), {}, [this] { return loadContacts(); },
        QStringLiteral("Opted out"));
    co_await fw::guarded(lifeToken(), std::move(writing));
}

QCoro::Task<void> WhatsAppMarketingController::createSegment()
{
    if (!mayManage())
        co_return;
    const QString name = segmentNameInput.text.value().trimmed();
    if (name.isEmpty()) {
        fw::toastError(QStringLiteral("Segment name required"));
        co_return;
    }
    // The tag is the segment's one rule given here and may be empty; only the name is required.
    WaSegmentRules rules{segmentTagInput.text.value().trimmed()};
    auto writing = wmc::writeThenReload(
        lifeToken(), WhatsAppMarketingApi::createSegment(businessId(), name, rules), {&segmentNameInput, &segmentTagInput},
        [this] { return loadSegments(); }, QStringLiteral("Segment created"));
    co_await fw::guarded(lifeToken(), std::move(writing));
}

// ---- campaigns ------------------------------------------------------------------------------

QString WhatsAppMarketingController::campaignTemplate() const
{
    // A typed name wins and is not compared with the list. With nothing typed and the templates a
    // (DRAFT), b (APPROVED) and c (APPROVED), the answer is b; with none approved it is empty, and
    // `createAndSendCampaign` refuses.
    const QString typed = campaignTemplateInput.text.value().trimmed();
    if (!typed.isEmpty())
        return typed;
    // Meta delivers a broadcast only with an approved template, so a draft is never taken.
    for (const WaTemplate& t : templates.value())
        if (t.status == QStringLiteral("APPROVED"))
            return t.name;
    return {};
}

QCoro::Task<void> WhatsAppMarketingController::createAndSendCampaign()
{
    if (!mayManage())
        co_return;
    const QString title = campaignTitleInput.text.value().trimmed();
    const QString segmentId = campaignSegmentId.value();
    const QString templateName = campaignTemplate();
    if (title.isEmpty() || segmentId.isEmpty() || templateName.isEmpty()) {
        fw::toastError(QStringLiteral("Title, segment, and template are required"));
        co_return;
    }
    // Noted once for both requests: the campaign must be sent in the business it was created in,
    // even if the user switches during the first wait.
    const QString business = businessId();
    auto creating = WhatsAppMarketingApi::createCampaign(business, title, segmentId, templateName);
    auto created = co_await fw::guarded(lifeToken(), std::move(creating));
    // Without a created campaign there is no id to send, so a failure ends here and leaves the
    // form as typed.
    if (wmc::failed(created))
        co_return;
    auto sending = WhatsAppMarketingApi::sendCampaign(business, created.data()->id);
    auto sent = co_await fw::guarded(lifeToken(), std::move(sending));
    // Tested once and kept, because `failed` toasts. The title is cleared only when the campaign
    // is queued; the segment and the template stay chosen for the next one.
    const bool queued = !wmc::failed(sent);
    if (queued)
        campaignTitleInput.text.set(QString());
    // Either way the list shows the campaign, sent or still a draft.
    auto reloading = loadCampaigns();
    co_await fw::guarded(lifeToken(), std::move(reloading));
    if (queued)
        fw::toastSuccess(QStringLiteral("Campaign queued"));
}

QCoro::Task<void> WhatsAppMarketingController::cancelCampaign(WaCampaign campaign)
{
    if (!mayManage())
        co_return;
    // No closing message is passed, so a success is seen only in the reloaded list, while a
    // failure is still toasted.
    auto writing = wmc::writeThenReload(lifeToken(), WhatsAppMarketingApi::cancelCampaign(businessId(), campaign.id), {},
                                        [this] { return loadCampaigns(); });
    co_await fw::guarded(lifeToken(), std::move(writing));
}

// ---- templates ------------------------------------------------------------------------------

QCoro::Task<void> WhatsAppMarketingController::createTemplate()
{
    if (!mayManage())
        co_return;
    const QString name = templateDraftNameInput.text.value().trimmed();
    const QString body = templateDraftBodyInput.text.value().trimmed();
    if (name.isEmpty() || body.isEmpty()) {
        fw::toastError(QStringLiteral("Name and body required"));
        co_return;
    }
    // The template list is what `campaignTemplate` searches too, so reading it again keeps the new
    // campaign's default in step.
    auto writing = wmc::writeThenReload(
        lifeToken(), WhatsAppMarketingApi::createTemplate(businessId(), name, body),
        {&templateDraftNameInput, &templateDraftBodyInput}, [this] { return loadTemplates(); },
        QStringLiteral("Template draft saved"));
    co_await fw::guarded(lifeToken(), std::move(writing));
}

QCoro::Task<void> WhatsAppMarketingController::submitTemplate(WaTemplate draft)
{
    if (!mayManage())
        co_return;
    auto writing = wmc::writeThenReload(
        lifeToken(), WhatsAppMarketingApi::submitTemplate(businessId(), draft.id), {}, [this] { return loadTemplates(); },
        QStringLiteral("Submitted for Meta approval"));
    co_await fw::guarded(lifeToken(), std::move(writing));
}

// ---- automation -----------------------------------------------------------------------------

QCoro::Task<void> WhatsAppMarketingController::createKeywordFlow()
{
    if (!mayManage())
        co_return;
    const QString name = flowNameInput.text.value().trimmed();
    const QString keyword = flowKeywordInput.text.value().trimmed();
    if (name.isEmpty() || keyword.isEmpty()) {
        fw::toastError(QStringLiteral("Name and keyword required"));
        co_return;
    }
    const QString business = businessId();
    auto creating = WhatsAppMarketingApi::createFlow(business, name, keyword);
    auto created = co_await fw::guarded(lifeToken(), std::move(creating));
    if (wmc::failed(created))
        co_return;
    // Creating and activating are two requests, both for the business noted above, and the second
    // needs the id that the first returned.
    auto activating = WhatsAppMarketingApi::activateFlow(business, created.data()->id, true);
    auto activated = co_await fw::guarded(lifeToken(), std::move(activating));
    // Cleared whether or not the activation worked: the flow exists by now, and the list read next
    // shows its state.
    flowNameInput.text.set(QString());
    flowKeywordInput.text.set(QString());
    auto reloading = loadFlows();
    co_await fw::guarded(lifeToken(), std::move(reloading));
    if (!wmc::failed(activated))
        fw::toastSuccess(QStringLiteral("Flow created & activated"));
}

QCoro::Task<void> WhatsAppMarketingController::toggleFlow(WaFlow flow)
{
    if (!mayManage())
        co_return;
    // Asks for the opposite of the state in the flow that was passed in: a flow shown as active is
    // sent `false`.
    auto writing = wmc::writeThenReload(lifeToken(), WhatsAppMarketingApi::activateFlow(businessId(), flow.id, !flow.active), {},
                                        [this] { return loadFlows(); });
    co_await fw::guarded(lifeToken(), std::move(writing));
}

// ---- connection -----------------------------------------------------------------------------

QCoro::Task<void> WhatsAppMarketingController::connectWhatsapp()
{
    if (!mayManage())
        co_return;
    // Filled by position, so the order here must follow the fields of `WaConnectRequest`. Only the
    // token and the phone number id are checked; the others may go out empty.
    WaConnectRequest request{accessTokenInput.text.value().trimmed(), phoneNumberIdInput.text.value().trimmed(),
                             wabaIdInput.text.value().trimmed(),      displayPhoneInput.text.value().trimmed(),
                             displayNameInput.text.value().trimmed(), defaultTemplateInput.text.value().trimmed()};
    if (request.accessToken.isEmpty() || request.phoneNumberId.isEmpty()) {
        fw::toastError(QStringLiteral("Access token and Phone Number ID are required"));
        co_return;
    }
    // The token leaves the form once it is accepted and stays after a refusal. The bootstrap load
    // then fills the other fields with the stored values.
    auto writing = wmc::writeThenReload(
        lifeToken(), WhatsAppMarketingApi::connectWhatsapp(businessId(), std::move(request)), {&accessTokenInput},
        [this] { return loadBootstrap(); }, QStringLiteral("WhatsApp connected"));
    co_await fw::guarded(lifeToken(), std::move(writing));
}

void WhatsAppMarketingController::connectWhatsappEmbeddedSignup()
{
    const WaEmbeddedSignupConfig& e = bootstrap.value().embeddedSignup;
    // All three are needed: `enabled` with an `appId` but an empty `configId` still counts as not
    // configured. Whichever message is shown, the manual form opens.
    if (e.enabled && !e.appId.isEmpty() && !e.configId.isEmpty())
        fw::toastError(QStringLiteral("Open MorVessa in a web browser to connect with Facebook, or use manual API credentials."));
    else
        fw::toastError(QStringLiteral("Embedded Signup is not configured. Ask MorVessa support to set META_APP_ID and META_WHATSAPP_CONFIG_ID, "
                                      "or use manual connect."));
    showManualConnect.set(true);
}

QCoro::Task<void> WhatsAppMarketingController::disconnectWhatsapp()
{
    if (!mayManage())
        co_return;
    // Empties a token that was typed but not sent. The other fields keep their text wherever the
    // reloaded connection has an empty value, because `keepIfSet` skips those.
    auto writing = wmc::writeThenReload(
        lifeToken(), WhatsAppMarketingApi::disconnectWhatsapp(businessId()), {&accessTokenInput},
        [this] { return loadBootstrap(); }, QStringLiteral("WhatsApp disconnected"));
    co_await fw::guarded(lifeToken(), std::move(writing));
}
