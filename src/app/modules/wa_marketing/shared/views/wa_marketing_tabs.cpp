/*
 * Builds the widget trees of the marketing screen's tabs: contacts, campaigns, templates,
 * automation and settings. Each tab reads lists and flags from the controller's watched values and
 * ties its inputs to form fields that the controller or the caller holds. A click starts a
 * controller task or sets a controller value; the lists are not edited here, so a result shows
 * once a watched value changes and the region over it is built again. Contacts redraws two inner
 * regions, while the other tabs go through page() and are redrawn whole. The closures keep the
 * controller as a raw pointer, so it has to outlive these widgets.
 */
#include "app/modules/wa_marketing/shared/views/wa_marketing_tabs.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/controls/choice_chips.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/models/drop_down.h"
#include "app/modules/wa_marketing/shared/controllers/wa_marketing_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/status_colors.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/region.h"

#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace wa_marketing_view {

using C = WhatsAppMarketingController;
using theme::TextRole;
namespace card = kit::listing_card;

QColor warningInk()
{
    return status_colors::warnText();
}

// The Facebook mark of the icon font, in white on the filled buttons it leads.
QIcon facebookIcon()
{
    // No button is at hand here, so the pixel ratio is a fixed 2.0, where the send and the
    // advanced icons ask their own button for it.
    return QIcon(materialicons::pixmap(static_cast<MaterialIcon>(0xf234), 18, AppColors::whiteStatic(), 2.0));
}

// A page of sections from top to bottom, redrawn when what `watch` names changes.
QWidget* page(const QString& name, fw::Region::Build build, const std::function<void(fw::Region&)>& watch)
{
    // The name goes to the region, and the same name with "Scroll" added goes to the scroll area
    // around it: waCampaigns sits in waCampaignsScroll. The caller gets the outer widget back.
    auto* region = new fw::Region(std::move(build));
    region->setObjectName(name);
    region->body()->setContentsMargins(theme::space::xxl, theme::space::xxl, theme::space::xxl, theme::space::xxl);
    region->body()->setSpacing(theme::space::l);
    // An empty `watch` is allowed and leaves a page that no value redraws. Without the check,
    // calling an empty std::function would throw std::bad_function_call.
    if (watch)
        watch(*region);
    return scrolling(region, name + QStringLiteral("Scroll"));
}

// The field is taken by reference and must outlive the row. The tabs pass members of the
// controller, so a redraw makes new row widgets over the same field objects.
QWidget* field(fw::FormField& f, const QString& name, const QString& label)
{
    return kit::formRowWidget(kit::textRow(f, name, label));
}

// `run` makes a new task at each click; it is not a task itself. The lambdas passed in are plain
// functions that return a controller's task. Keep them so: a lambda that is itself a coroutine
// reads its captures from the closure, which goes away with the button when a redraw deletes it.
// `name` serves both as the object name and as the label of the spawned task.
QPushButton* action(const QString& text, const QString& name, bool primary, std::function<QCoro::Task<void>()> run)
{
    QPushButton* button = primary ? kit::primaryButton(text, name, nullptr) : kit::outlinedButton(text, name, nullptr);
    // The button is also the context of the connection, so the handler ends with it. The click
    // returns as soon as the task is spawned, and nothing is handed back to the caller: results
    // reach the screen through the controller's values.
    QObject::connect(button, &QPushButton::clicked, button, [run = std::move(run), name] { fw::spawn(run(), name); });
    return button;
}

// A card of a list: a title over its lines, with something at its end. Object names
// <prefix>_<index>, <prefix>Name_<index> and <prefix>Details_<index>.
QFrame* rowCard(const QString& prefix, int index, const QString& title, const QString& details, QWidget* end)
{
    QFrame* box = card::plain(nullptr);
    box->setObjectName(QStringLiteral("%1_%2").arg(prefix).arg(index));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, theme::space::l);
    auto* text = new QVBoxLayout();
    text->addWidget(wrapped(card::text(title, TextRole::BodyStrong, box), QStringLiteral("%1Name_%2").arg(prefix).arg(index)));
    text->addWidget(wrapped(card::muted(details, TextRole::Label, box), QStringLiteral("%1Details_%2").arg(prefix).arg(index)));
    // The stretch of 1 gives the text all spare width, which keeps `end` at its own width on the
    // far side of the card.
    row->addLayout(text, 1);
    // `end` may be null, and the text then has the row to itself. Otherwise the card becomes its
    // parent and deletes it along with itself at the next redraw, so callers should not keep the
    // pointer.
    if (end) {
        end->setParent(box);
        row->addWidget(end);
    }
    return box;
}

// Made without a parent, as action() makes its buttons; rowCard() gives it one when it is passed
// as `end`.
QLabel* endText(const QString& text, const QColor& ink, const QString& name)
{
    QLabel* label = card::inked(text, TextRole::BodyStrong, ink, nullptr);
    label->setObjectName(name);
    return label;
}

// Side by side on a wide window; on a narrow one each field takes the whole width, one under the
// other, so a hint is never cut to a few letters.
QBoxLayout* fieldsInRow(std::initializer_list<QWidget*> parts, bool wide = true)
{
    // The layout has no parent yet. Its widgets get theirs when the caller adds it to a layout
    // that already belongs to a widget, so the result has to be added somewhere.
    auto* row = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    row->setSpacing(wide ? theme::space::xl : theme::space::m);
    for (QWidget* part : parts) {
        // Buttons are told apart by type because they must not grow like fields. In the wide row
        // of two fields and "Add", the stretches are 1, 1 and 0: the fields share the spare width
        // and the button keeps its own, all resting on the bottom edge. In the narrow column a
        // button is held to the left, while the empty alignment lets a field fill the width.
        const bool button = qobject_cast<QPushButton*>(part) != nullptr;
        if (wide)
            row->addWidget(part, button ? 0 : 1, Qt::AlignBottom);
        else
            row->addWidget(part, 0, button ? Qt::AlignLeft : Qt::Alignment());
    }
    return row;
}

// ---- contacts -------------------------------------------------------------------------------

QWidget* contactsTab(C* c, fw::FormField& search, bool wide)
{
    // The forms and the search field stay while the lists under them are redrawn, so typing in
    // them is never interrupted by a reply.
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("waContacts"));
    auto* into = new QVBoxLayout(content);
    into->setContentsMargins(theme::space::xxl, theme::space::xxl, theme::space::xxl, theme::space::xxl);
    into->setSpacing(theme::space::l);
    into->addWidget(heading(QStringLiteral("Add contact"), content));
    // `wide` is read once, while the tab is built. Crossing the width limit later changes these
    // rows only when the caller builds the tab again.
    into->addLayout(fieldsInRow({field(c->contactPhoneInput, QStringLiteral("waContactPhone"), QStringLiteral("Phone (E.164 digits)")),
                                 field(c->contactNameInput, QStringLiteral("waContactName"), QStringLiteral("Name")),
                                 action(QStringLiteral("Add"), QStringLiteral("waContactAdd"), true, [c] { return c->addContact(); })},
                                wide));
    into->addWidget(heading(QStringLiteral("Segments"), content));
    into->addLayout(fieldsInRow({field(c->segmentNameInput, QStringLiteral("waSegmentName"), QStringLiteral("Segment name")),
                                 field(c->segmentTagInput, QStringLiteral("waSegmentTag"), QStringLiteral("Tag filter (optional)")),
                                 action(QStringLiteral("Create segment"), QStringLiteral("waSegmentCreate"), false, [c] { return c->createSegment(); })},
                                wide));
    auto* chips = new fw::Region([c](QVBoxLayout* chipsInto) {
        auto* holder = new QWidget();
        auto* flow = new kitcards::FlowLayout(theme::space::m, theme::space::m, holder);
        int index = 0;
        for (const WaSegment& s : c->segments.value()) {
            QLabel* chip = card::pill(QStringLiteral("%1 (%2)").arg(s.name).arg(s.contactCount), colourAtOpacity(AppColors::primary(), 0.12),
                                      AppColors::primary(), holder);
            // The number is the place in the list, not the segment's id, so the same segment can
            // carry another name after the list changes.
            chip->setObjectName(QStringLiteral("waSegment_%1").arg(index++));
            flow->addWidget(chip);
        }
        chipsInto->addWidget(holder);
    });
    chips->watch(c->segments);
    into->addWidget(chips);

    auto* head = new QHBoxLayout();
    head->addWidget(heading(QStringLiteral("Contacts"), content), 1);
    kit::TextInputOptions find;
    find.name = QStringLiteral("waContactSearch");
    find.hintText = QStringLiteral("Search");
    find.showLabel = false;
    // A factory and not a finished widget: the icon is made when the field asks for it, with the
    // parent the field supplies.
    find.prefixIcon = [](QWidget* parent) -> QWidget* { return new kitcards::GlyphIcon(MaterialIcon::search, 18, kit::formMutedInk(), parent); };
    // Nothing is filtered here. The text goes to the controller, and the cards below show whatever
    // `contacts` then holds.
    find.onChanged = [c](const QString& text) { c->searchContacts(text); };
    // `search` belongs to the caller and not to the controller, and the row works on that very
    // object, so it has to live longer than this tab.
    QWidget* searchBox = kit::formRowWidget(kit::inputRow(search, std::move(find)), content);
    searchBox->setFixedWidth(200);
    head->addWidget(searchBox);
    into->addLayout(head);

    auto* cards = new fw::Region([c](QVBoxLayout* cardsInto) {
        int index = 0;
        for (const WaContact& contact : c->contacts.value()) {
            QString details = contact.phone + QStringLiteral(" · ") + (contact.optIn ? QStringLiteral("opted-in") : QStringLiteral("opted-out"));
            // Tags bring their own separator, so none is left hanging. With the tags vip and new
            // the line ends "opted-in · vip, new"; without tags it ends at "opted-in".
            if (!contact.tags.isEmpty())
                details += QStringLiteral(" · ") + contact.tags.join(QStringLiteral(", "));
            QWidget* end = nullptr;
            // A contact who has opted out gets a label instead of a button, so this list offers no
            // way back in. The button's lambda holds a copy of the contact, because the list it
            // came from may be replaced before the click.
            if (!contact.optIn)
                end = endText(QStringLiteral("Stopped"), status_colors::badStrong(), QStringLiteral("waContactStopped_%1").arg(index));
            else
                end = action(QStringLiteral("Opt-out"), QStringLiteral("waContactOptOut_%1").arg(index), false, [c, contact] { return c->optOut(contact); });
            // A contact without a name has the phone as its title, and the phone then stands in
            // the details as well.
            cardsInto->addWidget(rowCard(QStringLiteral("waContact"), index, contact.name.isEmpty() ? contact.phone : contact.name, details, end));
            // Counted for both kinds of contact, so the end widget has the number of its card: if
            // the second contact is stopped, waContact_1 holds waContactStopped_1 and the next
            // card holds waContactOptOut_2.
            ++index;
        }
    });
    cards->body()->setSpacing(theme::space::l);
    cards->watch(c->contacts);
    into->addWidget(cards);
    // Takes up the height left over, so a short list stays at the top instead of being spread over
    // the window. The other tabs end with the same stretch.
    into->addStretch(1);
    return scrolling(content, QStringLiteral("waContactsScroll"));
}

// ---- campaigns ------------------------------------------------------------------------------

// The "Segment" drop-down: the segments by name; the one chosen shows, none while no id is
// chosen (or the chosen one is no longer listed).
QWidget* segmentPicker(C* c)
{
    QString shown;
    std::vector<DropDown> items;
    for (const WaSegment& s : c->segments.value()) {
        items.emplace_back(s.id, s.name);
        if (s.id == c->campaignSegmentId.value())
            shown = s.name;
    }
    // This field holds only the name on display and is made anew at each build. The choice itself
    // is the id in the controller, which is why a segment that is renamed still shows correctly.
    auto text = std::make_shared<fw::FormField>(shown);
    kit::TextInputOptions o;
    o.name = QStringLiteral("waCampaignSegment");
    o.labelText = QStringLiteral("Segment");
    o.readOnly = true;
    o.isDropDown = true;
    o.items = std::move(items);
    o.showListItemsInPopUp = true;
    // Only the id is stored. The campaigns page watches it, so setting it builds the page again,
    // and the new picker looks up the name to show.
    o.onItemSelected = [c](const DropDown& choice) { c->campaignSegmentId.set(choice.id); };
    // The row works on a reference to the field, so the shared pointer goes along to keep the
    // field alive after this function returns.
    return kit::formRowWidget(kit::inputRow(*text, std::move(o), text));
}

QWidget* campaignsTab(C* c)
{
    return page(
        QStringLiteral("waCampaigns"),
        [c](QVBoxLayout* into) {
            into->addWidget(heading(QStringLiteral("New broadcast campaign"), nullptr));
            into->addWidget(field(c->campaignTitleInput, QStringLiteral("waCampaignTitle"), QStringLiteral("Campaign title")));
            into->addWidget(segmentPicker(c));
            into->addWidget(field(c->campaignTemplateInput, QStringLiteral("waCampaignTemplate"), QStringLiteral("Approved template name")));
            // The task takes no arguments: title, segment and template reach it through the
            // controller's fields and the chosen id, not through this lambda.
            QPushButton* send = action(QStringLiteral("Create & send"), QStringLiteral("waCampaignSend"), true, [c] { return c->createAndSendCampaign(); });
            send->setIcon(QIcon(materialicons::pixmap(MaterialIcon::send, 18, AppColors::whiteStatic(), send->devicePixelRatioF())));
            into->addWidget(send, 0, Qt::AlignLeft);
            into->addWidget(heading(QStringLiteral("Campaigns"), nullptr));
            int index = 0;
            for (const WaCampaign& k : c->campaigns.value()) {
                const WaCampaignStats& s = k.stats;
                // The place marks are filled in the order of the calls, so `sent` must come before
                // `total`. With 40 sent of 50, 38 delivered, 20 read and 2 failed, the second line
                // is "sent 40/50 · delivered 38 · read 20 · failed 2".
                const QString details = QStringLiteral("%1 · %2\nsent %3/%4 · delivered %5 · read %6 · failed %7")
                                            .arg(k.status, k.templateName)
                                            .arg(s.sent)
                                            .arg(s.total)
                                            .arg(s.delivered)
                                            .arg(s.read)
                                            .arg(s.failed);
                // The campaign decides whether it can be cancelled; otherwise the card has no end
                // widget. The lambda keeps a copy of the campaign as it was drawn.
                QWidget* end = k.cancellable()
                                   ? action(QStringLiteral("Cancel"), QStringLiteral("waCampaignCancel_%1").arg(index), false,
                                            [c, k] { return c->cancelCampaign(k); })
                                   : nullptr;
                // The index goes up here, after the Cancel button has used it, so the button and
                // its card share a number. Any new use of it belongs above this line.
                into->addWidget(rowCard(QStringLiteral("waCampaign"), index++, k.title, details, end));
            }
            into->addStretch(1);
        },
        [c](fw::Region& r) { r.watch(c->campaigns).watch(c->segments).watch(c->campaignSegmentId); });
}

// ---- templates ------------------------------------------------------------------------------

// How far Meta's review has come, in the signal colours: approved good, rejected bad.
QColor statusInk(const QString& status)
{
    // The match is exact and minds the case: "approved" or any other word falls through to the
    // muted ink.
    if (status == QStringLiteral("APPROVED"))
        return status_colors::goodStrong();
    if (status == QStringLiteral("REJECTED"))
        return status_colors::badStrong();
    // now() takes the colour of this moment, so the label follows a change of look only when it is
    // built again.
    return kit::formMutedInk().now();
}

QWidget* templatesTab(C* c)
{
    return page(
        QStringLiteral("waTemplates"),
        [c](QVBoxLayout* into) {
            into->addWidget(heading(QStringLiteral("Create template draft"), nullptr));
            into->addWidget(field(c->templateDraftNameInput, QStringLiteral("waTemplateDraftName"), QStringLiteral("Template name (lowercase_underscore)")));
            kit::FormRow body = kit::multiLineRow(c->templateDraftBodyInput, QStringLiteral("waTemplateDraftBody"),
                                                  QStringLiteral("Body text (use {{1}} for variables)"));
            // Has to be set before the row is moved into formRowWidget() on the next line.
            body.lines = 3;
            into->addWidget(kit::formRowWidget(std::move(body)));
            into->addWidget(action(QStringLiteral("Save draft"), QStringLiteral("waTemplateSaveDraft"), true, [c] { return c->createTemplate(); }), 0,
                            Qt::AlignLeft);
            const auto& list = c->templates.value();
            int index = 0;
            for (const WaTemplate& t : list) {
                // A template that can be submitted gets the button, any other its status as text.
                // The cast is needed because a QPushButton pointer and a QLabel pointer have no
                // common type that the conditional operator would find by itself.
                QWidget* end = t.submittable()
                                   ? static_cast<QWidget*>(action(QStringLiteral("Submit"), QStringLiteral("waTemplateSubmit_%1").arg(index), false,
                                            [c, t] { return c->submitTemplate(t); }))
                                   : endText(t.status, statusInk(t.status), QStringLiteral("waTemplateStatus_%1").arg(index));
                // All four texts go in with one arg() call, which fills the marks in a single
                // pass. A body that contains "%1" therefore stays as written, which chained calls
                // would not ensure.
                into->addWidget(rowCard(QStringLiteral("waTemplate"), index, t.name,
                                        QStringLiteral("%1 · %2 · %3\n%4").arg(t.category, t.language, t.status, t.bodyText), end));
                ++index;
            }
            into->addStretch(1);
        },
        [c](fw::Region& r) { r.watch(c->templates); });
}

// ---- automation -----------------------------------------------------------------------------

QWidget* automationTab(C* c)
{
    return page(
        QStringLiteral("waAutomation"),
        [c](QVBoxLayout* into) {
            into->addWidget(heading(QStringLiteral("Keyword chatbot flow"), nullptr));
            into->addWidget(wrapped(card::muted(QStringLiteral("Creates a starter flow: welcome → buttons → assign agent."), TextRole::Label, nullptr)));
            into->addWidget(field(c->flowNameInput, QStringLiteral("waFlowName"), QStringLiteral("Flow name")));
            into->addWidget(field(c->flowKeywordInput, QStringLiteral("waFlowKeyword"), QStringLiteral("Trigger keyword (e.g. MENU)")));
            into->addWidget(action(QStringLiteral("Create & activate"), QStringLiteral("waFlowCreate"), true, [c] { return c->createKeywordFlow(); }), 0,
                            Qt::AlignLeft);
            int index = 0;
            for (const WaFlow& f : c->flows.value()) {
                // The switch shows the stored state; it moves once the flows are read again.
                auto* toggle = new SwitchTile(QString(), QString(), f.active,
                                              [c, f](bool) { fw::spawn(c->toggleFlow(f), QStringLiteral("wa_mkt.flows.activate")); });
                toggle->setObjectName(QStringLiteral("waFlowSwitch_%1").arg(index));
                toggle->setCompact(true);
                QWidget* end = toggle;
                // The three texts fill %1 to %3 and the node count fills %4. A flow with trigger
                // "keyword", value "MENU" and 3 nodes that is switched on reads "keyword: MENU ·
                // active · 3 nodes".
                into->addWidget(rowCard(QStringLiteral("waFlow"), index++, f.name,
                                        QStringLiteral("%1: %2 · %3 · %4 nodes")
                                            .arg(f.trigger, f.triggerValue, f.active ? QStringLiteral("active") : QStringLiteral("inactive"))
                                            .arg(f.nodes.size()),
                                        end));
            }
            into->addStretch(1);
        },
        [c](fw::Region& r) { r.watch(c->flows); });
}

// ---- settings -------------------------------------------------------------------------------

QWidget* settingsTab(C* c)
{
    return page(
        QStringLiteral("waSettings"),
        [c](QVBoxLayout* into) {
            // These references point into the controller's value and serve this build only. The
            // click handlers below capture the controller and plain flags by value, since the
            // bootstrap may be replaced before a click.
            const WaMarketingBootstrap& b = c->bootstrap.value();
            const WaConnectionStatus& s = b.whatsappStatus;
            QLabel* title = heading(s.connected ? QStringLiteral("WhatsApp Business API connected") : QStringLiteral("Connect WhatsApp"), nullptr);
            title->setObjectName(QStringLiteral("waSettingsTitle"));
            into->addWidget(title);
            into->addWidget(wrapped(card::muted(QStringLiteral("Sign in with Facebook to link your WhatsApp Business number. You do not need to paste "
                                                               "tokens. Access is encrypted on our servers."),
                                                TextRole::Label, nullptr)));
            if (s.connected) {
                into->addWidget(rowCard(QStringLiteral("waNumber"), 0, s.displayName.isEmpty() ? QStringLiteral("Business number") : s.displayName,
                                        QStringLiteral("%1\nPhone Number ID: %2\nWABA: %3").arg(s.displayPhone, s.phoneNumberId, s.wabaId), nullptr));
                if (!s.lastError.isEmpty()) {
                    QLabel* error = card::inked(QStringLiteral("Last error: ") + s.lastError, TextRole::Label, status_colors::badStrong(), nullptr);
                    error->setObjectName(QStringLiteral("waLastError"));
                    into->addWidget(wrapped(error));
                }
                auto* buttons = new QHBoxLayout();
                buttons->addWidget(action(QStringLiteral("Disconnect"), QStringLiteral("waDisconnect"), false, [c] { return c->disconnectWhatsapp(); }));
                auto* again = kit::primaryButton(QStringLiteral("Reconnect with Facebook"), QStringLiteral("waReconnectFacebook"), nullptr);
                again->setIcon(facebookIcon());
                QObject::connect(again, &QPushButton::clicked, again, [c] { c->connectWhatsappEmbeddedSignup(); });
                buttons->addWidget(again);
                buttons->addStretch(1);
                into->addLayout(buttons);
                into->addWidget(divider(Qt::Horizontal));
            } else {
                const bool oneClick = b.embeddedSignup.enabled;
                auto* connect = kit::primaryButton(QStringLiteral("Connect with Facebook"), QStringLiteral("waConnectFacebook"), nullptr);
                connect->setIcon(facebookIcon());
                // Without one-click sign-up the button still answers: it opens the manual form and
                // says why. Setting the value can redraw the tab and with it delete this button
                // and its closure, so nothing captured is read after that.
                QObject::connect(connect, &QPushButton::clicked, connect, [c, oneClick] {
                    if (oneClick) {
                        c->connectWhatsappEmbeddedSignup();
                        return;
                    }
                    c->showManualConnect.set(true);
                    fw::toastError(
                        QStringLiteral("Embedded Signup not configured on server yet. Use advanced manual connect or contact support."));
                });
                into->addWidget(connect, 0, Qt::AlignLeft);
                if (!oneClick) {
                    QLabel* note = card::inked(QStringLiteral("Server needs META_APP_ID + META_WHATSAPP_CONFIG_ID for one-click connect."), TextRole::Label,
                                               warningInk(), nullptr);
                    note->setObjectName(QStringLiteral("waServerNote"));
                    into->addWidget(wrapped(note));
                }
                into->addWidget(wrapped(card::muted(QStringLiteral("A Facebook popup will open. Log in with the business owner account, choose/create "
                                                                   "your WhatsApp Business number, and approve permissions."),
                                                    TextRole::Label, nullptr)));
            }
            // Read once per build, so caption, icon and click agree. While closed, the button
            // offers "Advanced" and a click sets true; the tab is then built again with "Hide" and
            // a click that sets false.
            const bool open = c->showManualConnect.value();
            auto* advanced = new QPushButton(open ? QStringLiteral("Hide advanced / manual connect")
                                                  : QStringLiteral("Advanced: paste API credentials (support / BSP)"));
            advanced->setObjectName(QStringLiteral("waAdvancedToggle"));
            kitlooks::linkButton(advanced);
            advanced->setIcon(QIcon(materialicons::pixmap(open ? MaterialIcon::expandLess : MaterialIcon::expandMore, 18, AppColors::primary(),
                                                          advanced->devicePixelRatioF())));
            QObject::connect(advanced, &QPushButton::clicked, advanced, [c, open] { c->showManualConnect.set(!open); });
            into->addWidget(advanced, 0, Qt::AlignLeft);
            // While closed, the credential rows are not built at all, rather than hidden. This
            // early return skips the stretch at the end, so it adds its own.
            if (!open) {
                into->addStretch(1);
                return;
            }
            // The token is typed hidden and never shown again: no eye to reveal it.
            into->addWidget(kit::formRowWidget(kit::hiddenRow(c->accessTokenInput, QStringLiteral("waAccessToken"), QStringLiteral("Access token"))));
            into->addWidget(field(c->phoneNumberIdInput, QStringLiteral("waPhoneNumberId"), QStringLiteral("Phone Number ID")));
            into->addWidget(field(c->wabaIdInput, QStringLiteral("waWabaId"), QStringLiteral("WABA ID")));
            into->addWidget(field(c->displayPhoneInput, QStringLiteral("waDisplayPhone"), QStringLiteral("Display phone")));
            into->addWidget(field(c->displayNameInput, QStringLiteral("waDisplayName"), QStringLiteral("Display name")));
            into->addWidget(field(c->defaultTemplateInput, QStringLiteral("waDefaultTemplate"), QStringLiteral("Default template name")));
            // Only the caption depends on the connection. Both cases run the same task, which
            // takes no arguments and so relies on the controller for what was typed above.
            into->addWidget(action(s.connected ? QStringLiteral("Update connection") : QStringLiteral("Connect manually"), QStringLiteral("waConnectManually"), true,
                                   [c] { return c->connectWhatsapp(); }),
                            0, Qt::AlignLeft);
            into->addStretch(1);
        },
        [c](fw::Region& r) { r.watch(c->bootstrap).watch(c->showManualConnect); });
}

} // namespace wa_marketing_view
