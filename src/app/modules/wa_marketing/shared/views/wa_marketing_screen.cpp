/*
 * Builds the WhatsApp marketing screen: a header, a way to move between tabs and the body of the
 * chosen tab. One outer region rebuilds the whole page when the look, the wide flag or the current
 * tab changes, and smaller regions inside it redraw only the parts that depend on loaded data.
 * Clicks go to the controller, whose reactive values then bring the regions up to date, so the
 * widgets keep no results of their own. A wide window gets side navigation and a split inbox; a
 * narrow one gets a row of chips and one inbox panel at a time.
 */
#include "app/modules/wa_marketing/shared/views/wa_marketing_screen.h"

#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/cards/messaging_parts.h"
#include "app/custom_widgets/controls/choice_chips.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/controls/sideways_scroll.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/layout/filled_shapes.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/transparent_scroll_area.h"
#include "app/custom_widgets/layout/web_shell_spacing.h"
#include "app/modules/wa_marketing/shared/controllers/wa_marketing_controller.h"
#include "app/modules/wa_marketing/shared/views/wa_marketing_tabs.h"
#include "app/theme/app_colors.h"
#include "app/theme/outside_brand_colors.h"
#include "app/theme/status_colors.h"
#include "app/theme/theme_state.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtGui/QIcon>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

namespace wa_marketing_view {

using C = WhatsAppMarketingController;
using theme::TextRole;
namespace card = kit::listing_card;

// Glyphs of the icon font that the shared list does not name.
constexpr auto kCampaignIcon = static_cast<MaterialIcon>(0xef49);
constexpr auto kPeopleIcon = static_cast<MaterialIcon>(0xe7fb);
constexpr auto kTreeIcon = static_cast<MaterialIcon>(0xe97a);
constexpr auto kVerifiedUserIcon = static_cast<MaterialIcon>(0xe8e8);
constexpr auto kBoltIcon = static_cast<MaterialIcon>(0xea0b);

// Ties a tab to its navigation entry. `key` travels through the navigation's callbacks and is part
// of the chips' object names, so it must differ from row to row; a new tab also needs a case in
// `tabBody`.
struct TabRow {
    WaMarketingTab tab;
    const char* key;
    const char* label;
    MaterialIcon icon;
};

// In the order of the tabs.
constexpr TabRow kTabs[] = {
    {WaMarketingTab::overview, "overview", "Overview", MaterialIcon::dashboard},
    {WaMarketingTab::inbox, "inbox", "Inbox", MaterialIcon::inbox},
    {WaMarketingTab::contacts, "contacts", "Contacts", kPeopleIcon},
    {WaMarketingTab::campaigns, "campaigns", "Campaigns", kCampaignIcon},
    {WaMarketingTab::templates, "templates", "Templates", MaterialIcon::description},
    {WaMarketingTab::automation, "automation", "Automation", kTreeIcon},
    {WaMarketingTab::settings, "settings", "Settings", MaterialIcon::settings},
};

// A flat icon button in `ink`, its meaning in its tip.
QToolButton* iconButton(MaterialIcon icon, const QColor& ink, const QString& tip, const QString& name, QWidget* parent)
{
    QToolButton* button = kit::cardIconButton(icon, ink, tip, name, parent);
    button->setIconSize(QSize(22, 22));
    return button;
}

// The inverse of `selectByKey`; a tab without a row gives an empty key, which matches no entry.
QString keyOf(WaMarketingTab tab)
{
    for (const TabRow& row : kTabs)
        if (row.tab == tab)
            return QString::fromLatin1(row.key);
    return {};
}

// Goes through `selectTab`, so choosing an entry loads its data as well as showing it. A key that
// is in no row does nothing.
void selectByKey(C* c, const QString& key)
{
    for (const TabRow& row : kTabs)
        if (key == QLatin1String(row.key))
            c->selectTab(row.tab);
}

// Returns the label it was given, so it can wrap a creating call inside `addWidget`. An empty name
// leaves the object name alone.
QLabel* wrapped(QLabel* label, const QString& name)
{
    label->setWordWrap(true);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    return card::text(text, TextRole::SheetTitle, parent);
}

QWidget* scrolling(QWidget* content, const QString& name)
{
    QScrollArea* area = transparentScrollArea(name);
    // Content can only be scrolled up and down, so what is put in here has to fit the width; long
    // texts are word-wrapped for that reason.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of `content`.
    area->setWidget(content);
    return area;
}

// ---- header ---------------------------------------------------------------------------------

// On a narrow window the connection and Refresh go on a line of their own under the title, so
// neither the title nor the buttons are cut.
QWidget* header(C* c, const std::function<void()>& leave, bool wide)
{
    // Made without a parent; the layout that the caller adds it to gives it one. The same holds
    // for the other panels built here.
    auto* bar = new QWidget();
    bar->setObjectName(QStringLiteral("waMarketingHeader"));
    auto* lines = new QVBoxLayout(bar);
    const int side = wide ? theme::space::xxl : theme::space::l;
    lines->setContentsMargins(side, wide ? theme::space::xl : theme::space::m, side, wide ? theme::space::xl : theme::space::m);
    lines->setSpacing(theme::space::s);
    auto* row = new QHBoxLayout();
    row->setSpacing(wide ? theme::space::xl : theme::space::m);
    lines->addLayout(row);
    // An empty `leave` means there is nowhere to go back to, so no button is made.
    if (leave) {
        auto* back = new QPushButton(QStringLiteral("‹"), bar);
        back->setObjectName(QStringLiteral("waMarketingBack"));
        back->setToolTip(QStringLiteral("Back"));
        kitlooks::linkButton(back);
        QObject::connect(back, &QPushButton::clicked, back, leave);
        row->addWidget(back);
    }
    const QColor whatsappGreen = outside_brand_colors::whatsappGreen();
    auto* mark = new kitcards::GlyphIcon(MaterialIcon::chat, 28, {whatsappGreen, whatsappGreen}, bar);
    mark->setObjectName(QStringLiteral("waMarketingMark"));
    row->addWidget(mark);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(0);
    titles->addWidget(card::text(QStringLiteral("WhatsApp Marketing"), TextRole::PageTitle, bar));
    titles->addWidget(wrapped(card::muted(QStringLiteral("Inbox · Campaigns · Templates · Automation"), TextRole::Caption, bar),
                              QStringLiteral("waMarketingSubtitle")));
    // The titles take the spare width, which pushes what follows in a wide header to the right
    // edge.
    row->addLayout(titles, 1);
    // On a wide window `tools` is the title's own row; on a narrow one it is pointed at a second
    // line, so the code below adds the chip and Refresh without caring which it is.
    QHBoxLayout* tools = row;
    if (!wide) {
        tools = new QHBoxLayout();
        tools->setSpacing(theme::space::m);
        lines->addLayout(tools);
    }
    // A region of its own, so a new bootstrap redraws just this chip and not the header around it.
    auto* chip = new fw::Region(
        [c](QVBoxLayout* into) {
            const WaConnectionStatus& s = c->bootstrap.value().whatsappStatus;
            // Connected with a number shows the number, connected without one shows "Connected",
            // and not connected says so even when a number is still stored.
            const QString text = s.connected ? (s.displayPhone.isEmpty() ? QStringLiteral("Connected") : s.displayPhone) : QStringLiteral("Not connected");
            into->addWidget(kit::stateChip(s.connected, text, QStringLiteral("waConnectionChip")));
        },
        bar);
    chip->watch(c->bootstrap);
    tools->addWidget(chip);
    // Only the narrow line needs a stretch to send Refresh to the right edge, since no titles
    // stand there to fill the width.
    if (!wide)
        tools->addStretch(1);
    QToolButton* refresh =
        kit::withToolTip(iconButton(MaterialIcon::refresh, kit::formInk().now(), QStringLiteral("Refresh"), QStringLiteral("waMarketingRefresh"), bar));
    // The button is the connection's context object, so the handler goes away with the button when
    // the page is rebuilt.
    QObject::connect(refresh, &QToolButton::clicked, refresh, [c] { fw::spawn(c->refreshAll(), QStringLiteral("wa_mkt.refresh")); });
    tools->addWidget(refresh);
    return bar;
}

// ---- navigation -----------------------------------------------------------------------------

QWidget* sideNavigation(C* c)
{
    // The chosen entry is worked out once, while building. It stays right because the page watches
    // `currentTab` and makes the navigation anew when it changes.
    std::vector<kit::SideNavEntry> entries;
    for (const TabRow& row : kTabs)
        entries.push_back({QString::fromLatin1(row.key), row.icon, QString::fromLatin1(row.label)});
    return kit::sideNav(entries, keyOf(c->currentTab.value()), [c](const QString& key) { selectByKey(c, key); }, QStringLiteral("waNav"), 220);
}

// The narrow window's counterpart of `sideNavigation`, under the same object name `waNav`; only
// one of the two is on the page at a time.
QWidget* tabBar(C* c)
{
    // One row of chips that scrolls sideways; a tap on the chosen chip loads its tab again.
    auto* strip = new QWidget();
    strip->setObjectName(QStringLiteral("waNav"));
    auto* row = kit::flatLayout<QHBoxLayout>(strip, theme::space::m);
    row->setContentsMargins(theme::space::xxl, theme::space::s, theme::space::xxl, theme::space::m);
    const QString chosen = keyOf(c->currentTab.value());
    // Remembered while the chips are made, for scrolling to it below. The table has a row for each
    // tab, so a chip is found.
    QPushButton* chosenChip = nullptr;
    for (const TabRow& tab : kTabs) {
        const QString key = QString::fromLatin1(tab.key);
        QPushButton* chip = kit::choiceChip(QString::fromLatin1(tab.label), key == chosen, QStringLiteral("waNav_") + key, strip);
        QObject::connect(chip, &QPushButton::clicked, chip, [c, key] { selectByKey(c, key); });
        row->addWidget(chip);
        if (key == chosen)
            chosenChip = chip;
    }
    // Keeps the chips together at the left when the window is wider than they are.
    row->addStretch(1);
    auto* bar = new SidewaysScrollArea();
    bar->setObjectName(QStringLiteral("waNavScroll"));
    bar->setRow(strip);
    // Taken after the chips are in, because the strip's size hint counts only what it already
    // holds.
    bar->setFixedHeight(strip->sizeHint().height());
    // The row is made anew on every tab change: the chosen chip comes back into view rather than
    // the row starting again at Overview.
    bar->keepInView(chosenChip, theme::space::xxl);
    return bar;
}

// `wide` matters to the inbox and the contacts alone. `search` is the screen's own field, handed
// on to the contacts tab.
QWidget* tabBody(C* c, bool wide, fw::FormField& search)
{
    switch (c->currentTab.value()) {
    case WaMarketingTab::overview: return overviewTab(c);
    case WaMarketingTab::inbox: return inboxTab(c, wide);
    case WaMarketingTab::contacts: return contactsTab(c, search, wide);
    case WaMarketingTab::campaigns: return campaignsTab(c);
    case WaMarketingTab::templates: return templatesTab(c);
    case WaMarketingTab::automation: return automationTab(c);
    case WaMarketingTab::settings: return settingsTab(c);
    }
    // Reached only by a value outside the enumeration; the compiler does not rule one out, so a
    // widget is still returned.
    return overviewTab(c);
}

// The shell's soft rule in the colour of the look in force: a plain frame line would be drawn in
// the text's full ink, black on the light page and white on the dark one.
QWidget* divider(Qt::Orientation orientation)
{
    auto* line = new WebShellRule();
    line->setObjectName(orientation == Qt::Vertical ? QStringLiteral("waRuleVertical") : QStringLiteral("waRuleHorizontal"));
    // The thickness is fixed at one pixel and the other direction expands, so the line follows the
    // length of the panel beside it.
    if (orientation == Qt::Vertical) {
        line->setFixedWidth(1);
        line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else {
        line->setFixedHeight(1);
        line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    return line;
}

// ---- overview -------------------------------------------------------------------------------

QWidget* overviewTab(C* c)
{
    auto* page = new fw::Region([c](QVBoxLayout* into) {
        const WaMarketingCounts& n = c->bootstrap.value().counts;
        struct Figure {
            const char* name;
            const char* label;
            int64_t value;
            MaterialIcon icon;
        };
        // Five figures come from the bootstrap's counts and the last from the analytics. These are
        // separate requests, so the cards can be drawn with one answered and the other still to
        // come.
        const Figure figures[] = {
            {"waStatContacts", "Contacts", n.contacts, kPeopleIcon},
            {"waStatOptedIn", "Opted in", n.optedIn, kVerifiedUserIcon},
            {"waStatOpenChats", "Open chats", n.openConversations, MaterialIcon::chat},
            {"waStatCampaigns", "Campaigns", n.campaigns, kCampaignIcon},
            {"waStatTemplates", "Templates", n.templates, MaterialIcon::description},
            {"waStatMessagesToday", "Msgs today", c->analytics.value().messagesToday, kBoltIcon},
        };
        auto* cards = new QWidget();
        auto* flow = new kitcards::FlowLayout(theme::space::xl, theme::space::xl, cards);
        for (const Figure& f : figures)
            flow->addWidget(kit::statCard(QString::fromLatin1(f.label), QString::number(f.value), f.icon, QString::fromLatin1(f.name), 160, cards));
        into->addWidget(cards);
        into->addSpacing(theme::space::xxl);
        into->addWidget(heading(QStringLiteral("Quick start"), nullptr));
        const char* steps[] = {"1. Settings → Connect with Facebook (client self-serve)", "2. Import or add Contacts (with opt-in)",
                               "3. Create Templates and submit for Meta approval",         "4. Build a Segment, then launch a Campaign",
                               "5. Reply to customers in Inbox (24h session window)",     "6. Activate keyword Automation flows"};
        // Read as UTF-8 because the first step contains an arrow; `fromLatin1`, which serves for
        // the plain labels above, would garble it.
        for (const char* step : steps)
            into->addWidget(wrapped(card::text(QString::fromUtf8(step), TextRole::Body, nullptr)));
        into->addStretch(1);
    });
    page->setObjectName(QStringLiteral("waOverview"));
    page->body()->setContentsMargins(theme::space::xxl, theme::space::xxl, theme::space::xxl, theme::space::xxl);
    // Both sources are watched, since a figure would otherwise keep its old value when its own
    // reply came last.
    page->watch(c->bootstrap).watch(c->analytics);
    return scrolling(page, QStringLiteral("waOverviewScroll"));
}

// ---- inbox ----------------------------------------------------------------------------------

QWidget* conversationRow(C* c, const WaConversation& conversation, int index)
{
    QPushButton* row = card::tappable(QStringLiteral("waConversation_%1").arg(index), nullptr);
    row->setCheckable(true);
    // Marks the open conversation. The list's region also watches the selected id, so the mark is
    // set anew from the controller after a click.
    row->setChecked(conversation.id == c->selectedConversationId.value());
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    auto* text = new QVBoxLayout();
    text->setSpacing(theme::space::xxs);
    using Lines = kitcards::CardText::Lines;
    auto* title = new kitcards::CardText(conversation.title(), theme::text(TextRole::BodyStrong).px, theme::text(TextRole::BodyStrong).weight,
                                         kit::formInk(), Lines::OneLineElided, row);
    title->setObjectName(QStringLiteral("waConversationTitle_%1").arg(index));
    text->addWidget(title);
    auto* preview = new kitcards::CardText(conversation.lastMessagePreview, theme::text(TextRole::Label).px, theme::text(TextRole::Label).weight,
                                           kit::formMutedInk(), Lines::OneLineElided, row);
    preview->setObjectName(QStringLiteral("waConversationPreview_%1").arg(index));
    text->addWidget(preview);
    line->addLayout(text, 1);
    // Nothing unread means no badge at all rather than a badge with a zero.
    if (conversation.unreadCount >= 1)
        line->addWidget(kit::countBadge(int(conversation.unreadCount), QStringLiteral("waConversationUnread_%1").arg(index), row));
    card::passClicks(row);
    // The handler holds its own copy of the conversation, so it does not depend on the list, which
    // a reload may replace while the row is still shown.
    QObject::connect(row, &QPushButton::clicked, row, [c, conversation] { fw::spawn(c->openConversation(conversation), QStringLiteral("wa_mkt.messages")); });
    return row;
}

// A positive `width` fixes the panel, as in the split inbox; 0 leaves it free to fill the narrow
// window.
QWidget* conversationList(C* c, int width)
{
    auto* panel = new QWidget();
    panel->setObjectName(QStringLiteral("waConversationList"));
    if (width > 0)
        panel->setFixedWidth(width);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(theme::space::xl, theme::space::xl, theme::space::xl, theme::space::xl);
    auto* filters = new fw::Region([c](QVBoxLayout* into) {
        auto* row = new QHBoxLayout();
        // The controller stands for every conversation with an empty status, while the chips need
        // a key, so the two are translated both ways. Choosing All gives the key "all",
        // `showConversations` gets an empty text, and the next build turns that back into "all".
        const QString selected = c->conversationStatus.value().isEmpty() ? QStringLiteral("all") : c->conversationStatus.value();
        row->addWidget(kit::choiceChips({{QStringLiteral("open"), QStringLiteral("Open")}, {QStringLiteral("all"), QStringLiteral("All")}}, selected,
                                        [c](const QString& key) { c->showConversations(key == QStringLiteral("open") ? key : QString()); },
                                        QStringLiteral("waInboxFilter")),
                       1);
        QToolButton* refresh = iconButton(MaterialIcon::refresh, kit::formInk().now(), QStringLiteral("Refresh"), QStringLiteral("waInboxRefresh"), nullptr);
        QObject::connect(refresh, &QToolButton::clicked, refresh, [c] { fw::spawn(c->loadConversations(), QStringLiteral("wa_mkt.conversations")); });
        row->addWidget(refresh);
        into->addLayout(row);
    });
    // The filters have a region apart from the rows, so a reloaded list does not rebuild the chips
    // and Refresh.
    filters->watch(c->conversationStatus);
    column->addWidget(filters);
    auto* rows = new fw::Region([c](QVBoxLayout* into) {
        const auto& list = c->conversations.value();
        // Also true before the first reply, so the message shows while the list is still loading.
        if (list.empty()) {
            QLabel* none = card::muted(QStringLiteral("No conversations yet"), TextRole::Body, nullptr);
            none->setObjectName(QStringLiteral("waNoConversations"));
            none->setAlignment(Qt::AlignCenter);
            into->addWidget(none);
        }
        int index = 0;
        for (const WaConversation& conversation : list)
            into->addWidget(conversationRow(c, conversation, index++));
        into->addStretch(1);
    });
    // The list changes the rows and the selected id changes which one is marked, so both are
    // watched.
    rows->watch(c->conversations).watch(c->selectedConversationId);
    column->addWidget(scrolling(rows, QStringLiteral("waConversationScroll")), 1);
    return panel;
}

// Both inputs are bound to the controller's form fields. The box is built again with the thread,
// and the draft can outlast it because the text does not live in the widgets.
QWidget* composer(C* c, const WaConversation& conversation)
{
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("waComposer"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    // Offered only when the session is closed, which is when `sendReply` insists on a template
    // name.
    if (!conversation.sessionOpen)
        column->addWidget(kit::formRowWidget(kit::textRow(c->replyTemplateInput, QStringLiteral("waReplyTemplate"),
                                                          QStringLiteral("Template name (required outside 24h)")),
                                             box));
    auto* row = new QHBoxLayout();
    kit::TextInputOptions reply;
    reply.name = QStringLiteral("waReply");
    reply.hintText = QStringLiteral("Type a reply…");
    reply.showLabel = false;
    // Enter does the same as the Send button: an ordinary reply, subject to the session check.
    reply.onSubmitted = [c](const QString&) { fw::spawn(c->sendReply(), QStringLiteral("wa_mkt.messages.send")); };
    row->addWidget(kit::formRowWidget(kit::inputRow(c->replyInput, std::move(reply)), box), 1);
    QToolButton* note =
        kit::withToolTip(iconButton(MaterialIcon::notes, kit::formInk().now(), QStringLiteral("Internal note"), QStringLiteral("waReplyNote"), box));
    // Passes `true` for a note, which `sendReply` lets through even while the session is closed.
    QObject::connect(note, &QToolButton::clicked, note, [c] { fw::spawn(c->sendReply(true), QStringLiteral("wa_mkt.messages.note")); });
    row->addWidget(note);
    QToolButton* send = iconButton(MaterialIcon::send, AppColors::primary(), QStringLiteral("Send"), QStringLiteral("waReplySend"), box);
    QObject::connect(send, &QToolButton::clicked, send, [c] { fw::spawn(c->sendReply(), QStringLiteral("wa_mkt.messages.send")); });
    row->addWidget(send);
    column->addLayout(row);
    return box;
}

// The right-hand panel of the split inbox and, in a narrow window, the whole inbox under the Back
// button.
QWidget* thread(C* c)
{
    auto* region = new fw::Region([c](QVBoxLayout* into) {
        // Looked up in the list at each build, so the panel falls back to the hint when nothing is
        // selected and also when a new filter drops the open conversation.
        const std::optional<WaConversation> open = c->selectedConversation();
        if (!open) {
            QLabel* none = card::muted(QStringLiteral("Select a conversation"), TextRole::Body, nullptr);
            none->setObjectName(QStringLiteral("waNoThread"));
            none->setAlignment(Qt::AlignCenter);
            into->addStretch(1);
            into->addWidget(none);
            into->addStretch(1);
            return;
        }
        auto* head = new QHBoxLayout();
        auto* titles = new QVBoxLayout();
        titles->addWidget(wrapped(card::text(open->title(), TextRole::BodyStrong, nullptr), QStringLiteral("waThreadTitle")));
        // The same `sessionOpen` decides the line here and the template field in the composer, so
        // the two agree.
        QLabel* session = open->sessionOpen
                              ? card::inked(QStringLiteral("Session open — free-form replies OK"), TextRole::Label, status_colors::goodText(), nullptr)
                              : card::inked(QStringLiteral("Session closed — template required"), TextRole::Label, status_colors::warnText(), nullptr);
        session->setObjectName(QStringLiteral("waThreadSession"));
        titles->addWidget(session);
        head->addLayout(titles, 1);
        auto* assign = new QPushButton(QStringLiteral("Assign me"));
        assign->setObjectName(QStringLiteral("waAssignMe"));
        kitlooks::linkButton(assign);
        QObject::connect(assign, &QPushButton::clicked, assign, [c] { fw::spawn(c->assignToMe(), QStringLiteral("wa_mkt.assign")); });
        head->addWidget(assign);
        auto* resolve = new QPushButton(QStringLiteral("Resolve"));
        resolve->setObjectName(QStringLiteral("waResolve"));
        kitlooks::linkButton(resolve);
        QObject::connect(resolve, &QPushButton::clicked, resolve, [c] { fw::spawn(c->resolveSelected(), QStringLiteral("wa_mkt.resolve")); });
        head->addWidget(resolve);
        into->addLayout(head);
        into->addWidget(divider(Qt::Horizontal));
        auto* bubbles = new QWidget();
        auto* list = new QVBoxLayout(bubbles);
        list->setSpacing(theme::space::m);
        int index = 0;
        for (const WaMessage& m : c->messages.value()) {
            // A note is tested first, so an outbound note is drawn as a note and not as a sent
            // message. The caption follows the same test: the status "sent" becomes "sent · note"
            // for a note and stays "sent" otherwise.
            const kit::BubbleKind kind = m.isNote ? kit::BubbleKind::note : m.outbound() ? kit::BubbleKind::sent : kit::BubbleKind::received;
            list->addWidget(kit::chatBubble(m.shownText(), m.isNote ? m.status + QStringLiteral(" · note") : m.status, kind,
                                            QStringLiteral("waMessage_%1").arg(index++), 420));
        }
        list->addStretch(1);
        QWidget* scroll = scrolling(bubbles, QStringLiteral("waMessagesScroll"));
        // The messages take the spare height and scroll by themselves, so the heading and the
        // composer stay in view in a long thread.
        into->addWidget(scroll, 1);
        into->addWidget(composer(c, *open));
    });
    region->setObjectName(QStringLiteral("waThread"));
    region->body()->setContentsMargins(theme::space::xxl, theme::space::xl, theme::space::xxl, theme::space::xl);
    // The messages fill the bubbles, the id picks the thread, and the list supplies the title and
    // the session state; a change in any of them needs a new build.
    region->watch(c->messages).watch(c->selectedConversationId).watch(c->conversations);
    return region;
}

// Lays out the list and the thread. Both redraw themselves from the controller, so the wide split
// needs no region around it.
QWidget* inboxTab(C* c, bool wide)
{
    if (wide) {
        auto* split = new QWidget();
        split->setObjectName(QStringLiteral("waInbox"));
        auto* row = kit::flatLayout<QHBoxLayout>(split, 0);
        row->addWidget(conversationList(c, 320));
        row->addWidget(divider(Qt::Vertical));
        QWidget* open = thread(c);
        kit::fillBackground(open, resolveColor(AppColors::instance().pageBackground, outside_brand_colors::whatsappThread()));
        row->addWidget(open, 1);
        return split;
    }
    // One panel at a time: the list, or the open thread with a way back to it.
    auto* region = new fw::Region([c](QVBoxLayout* into) {
        // Decided by the found conversation and not by the id alone, so the list comes back when a
        // filter drops the open one, instead of an empty thread.
        if (!c->selectedConversation()) {
            into->addWidget(conversationList(c, 0), 1);
            return;
        }
        auto* back = kit::outlinedButton(QStringLiteral("Back"), QStringLiteral("waThreadBack"), nullptr);
        // Drawn at the button's pixel ratio, so the arrow stays sharp on a dense display.
        back->setIcon(QIcon(materialicons::pixmap(MaterialIcon::arrowBack, 18, AppColors::primary(), back->devicePixelRatioF())));
        // Clears the selected id, which this region watches, and so the list takes the thread's
        // place.
        QObject::connect(back, &QPushButton::clicked, back, [c] { c->closeConversation(); });
        auto* holder = new QHBoxLayout();
        holder->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, 0);
        holder->addWidget(back);
        holder->addStretch(1);
        into->addLayout(holder);
        into->addWidget(thread(c), 1);
    });
    region->setObjectName(QStringLiteral("waInbox"));
    // The list is watched as well as the id, because `selectedConversation` depends on both.
    region->watch(c->selectedConversationId).watch(c->conversations);
    return region;
}

} // namespace wa_marketing_view

namespace wmv = wa_marketing_view;

// Sets up a single region that holds the page. The screen shares ownership of the controller
// through `m_controller`, which keeps the plain pointers handed to the tabs valid while the screen
// is in use.
WhatsAppMarketingScreen::WhatsAppMarketingScreen(std::shared_ptr<WhatsAppMarketingController> controller, std::function<void()> leave,
                                                 QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("WhatsAppMarketingScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The builder holds the controller weakly, so the region does not prolong its life. Members
    // are destroyed before QWidget deletes the child widgets, so the region can briefly outlive
    // `m_controller`, and `lock()` then gives null.
    std::weak_ptr<WhatsAppMarketingController> weak = m_controller;
    // Every colour is drawn anew when the look changes.
    auto* page = new fw::Region(
        [this, weak, leave](QVBoxLayout* into) {
            auto c = weak.lock();
            if (!c)
                return;
            into->setSpacing(0);
            // Painted inside the builder, so the background is worked out again together with the
            // rest when the look changes.
            kit::fillBackground(into->parentWidget(),
                                resolveColor(AppColors::instance().pageBackground, outside_brand_colors::whatsappPage()));
            into->addWidget(wmv::header(c.get(), leave, m_wide.value()));
            into->addWidget(wmv::divider(Qt::Horizontal));
            if (m_wide.value()) {
                auto* row = new QHBoxLayout();
                row->setSpacing(0);
                row->addWidget(wmv::sideNavigation(c.get()));
                row->addWidget(wmv::divider(Qt::Vertical));
                // The search field belongs to the screen and not to the page, so the typed text is
                // still there after a change of tab, look or width has rebuilt everything around
                // it.
                row->addWidget(wmv::tabBody(c.get(), true, m_contactSearch), 1);
                into->addLayout(row, 1);
            } else {
                into->addWidget(wmv::tabBar(c.get()));
                into->addWidget(wmv::tabBody(c.get(), false, m_contactSearch), 1);
            }
        },
        this);
    page->setObjectName(QStringLiteral("waMarketingPage"));
    // These three decide the page's frame. Loaded data is left to the inner regions, so a reply
    // does not rebuild the header and the navigation.
    page->watch(ThemeState::instance().isDark()).watch(m_wide).watch(m_controller->currentTab);
    layout->addWidget(page);
}

WhatsAppMarketingScreen::~WhatsAppMarketingScreen() = default;

// Keeps `m_wide` in step with the window; the page's region watches it and changes layout by
// itself.
void WhatsAppMarketingScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The window's width picks the layout, as the shell's own breakpoints do.
    m_wide.set(window()->width() >= kWideFrom);
}
