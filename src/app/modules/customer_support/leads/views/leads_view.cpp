/*
 * Builds the leads page: a searchable, filtered table on one side and the open request on the
 * other. The widgets hold little state of their own; they read the controller and are built again
 * when the values they watch change. Clicks go back to the controller as spawned tasks, whose
 * results return through those same watched values. The raw controller pointer captured throughout
 * stays valid because the finished page holds the shared one.
 */
#include "app/modules/customer_support/leads/views/leads_view.h"
#include "app/core/utils/business_date_time.h"

#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/visuals/busy_cover.h"
#include "app/theme/app_colors.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_card_wrapped_text.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/customer_support/leads/controllers/leads_controller.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/route_context.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace leads_view {

using grid::TableDesignUtil;

QColor statusColour(const QString& status)
{
    return QColor(PartnerRequest::statusColor(status));
}

// Used by the table and the panel alike, so a request's submitted day reads the same in both.
QString dayOf(const QDateTime& at)
{
    return BusinessDateTime::formatQt(at, QStringLiteral("dd-MM-yyyy"));
}

// Turns one request into table cells. The key given to each cell matches a column key in
// leadsPage, so a column renamed or added there needs the same change here.
grid::DataGridRow leadRow(const PartnerRequest& r)
{
    // Plain texts take up to two lines; the business's name one, its address up to two under it.
    const auto text = [](const QString& column, const QString& value) {
        return TableDesignUtil::normalDataGridCell(column, value, {.alignLeft = true});
    };
    grid::DataGridRow row;
    grid::GridCell business = text(QStringLiteral("business"), r.restaurantName);
    // The content can be one of several cell kinds, so the text settings are applied only when it
    // really is a text cell. An empty address adds no detail line, leaving the name alone.
    if (auto* cell = std::get_if<grid::TextCell>(&business.content)) {
        cell->maxLines = 1;
        if (!r.resolvedBusinessAddress().isEmpty()) {
            cell->details = {r.resolvedBusinessAddress()};
            cell->detailLines = 2;
        }
    }
    row.cells.push_back(std::move(business));
    row.cells.push_back(text(QStringLiteral("type"), r.resolvedBusinessType()));
    row.cells.push_back(text(QStringLiteral("city"), r.resolvedCity()));
    row.cells.push_back(text(QStringLiteral("name"), r.userName));
    row.cells.push_back(text(QStringLiteral("contact"), r.contactNumber));
    row.cells.push_back(TableDesignUtil::statusPillDataGridCell(QStringLiteral("status"), PartnerRequest::statusLabel(r.status),
                                                                statusColour(r.status), QColor(Qt::white)));
    row.cells.push_back(text(QStringLiteral("submitted"), dayOf(r.createdDate)));
    return row;
}

using kit::listing_card::wrappedText;

// A status as a pill: its name in its colour on that colour at 15 %, with a border of it at 30 %
// when `bordered`.
QLabel* statusPill(const QString& status, bool bordered, QWidget* parent, const QString& name = {})
{
    // One colour serves as ink, fill and border, told apart by opacity alone, so a new status
    // needs just its entry in PartnerRequest.
    const QColor colour = statusColour(status);
    QLabel* pill = kit::listing_card::pill(PartnerRequest::statusLabel(status), colourAtOpacity(colour, 0.15), colour, parent,
                                           bordered ? colourAtOpacity(colour, 0.30) : QColor());
    if (!name.isEmpty())
        pill->setObjectName(name);
    return pill;
}

// One line of a section. Rows written with two values leave status null, and that is what makes
// them plain text.
struct DetailRow {
    QString label;
    QString value;
    // Set: the value is this status's pill.
    QString status;
};

// A titled card of label and value rows; a row with an empty value is left out.
QFrame* section(const QString& title, const QString& name, const std::vector<DetailRow>& rows, QWidget* parent)
{
    QFrame* card = kit::listing_card::plain(parent);
    card->setObjectName(name);
    auto* column = new QVBoxLayout(card);
    column->setSpacing(theme::space::s);
    column->addWidget(wrappedText(title, theme::TextRole::BodyStrong, card));
    for (const DetailRow& row : rows) {
        // Tested on the trimmed value, so a text of spaces is dropped as well. This lets callers
        // pass every field they have without checking it first, and it applies to pill rows too.
        if (row.value.trimmed().isEmpty())
            continue;
        auto* line = new QHBoxLayout;
        QLabel* caption = kit::listing_card::muted(row.label + QStringLiteral(":"), theme::TextRole::Label, card);
        // The same width for every caption lines the values up in one column, whatever the label's
        // length.
        caption->setFixedWidth(150);
        line->addWidget(caption, 0, Qt::AlignTop);
        // Gives each value its own object name from the section and the label: "leadBusiness" with
        // "Business Name" becomes "leadBusiness_BusinessName". Changing a label therefore changes
        // the name a lookup must use.
        const QString valueName = name + QStringLiteral("_") + QString(row.label).remove(u' ');
        // Asks for null, not empty: a status that is set but blank still counts as a pill row.
        if (!row.status.isNull()) {
            line->addWidget(statusPill(row.status, true, card, valueName), 0, Qt::AlignLeft | Qt::AlignTop);
            line->addStretch(1);
        } else {
            line->addWidget(wrappedText(row.value, theme::TextRole::Body, card, valueName), 1);
        }
        column->addLayout(line);
    }
    return card;
}

// Builds the form for moving the open request on. Both fields belong to the controller, so a
// choice or a half-written note is not lost when the panel is built again around them.
QWidget* statusChange(LeadsController* c, QWidget* parent)
{
    QFrame* card = kit::listing_card::plain(parent);
    card->setObjectName(QStringLiteral("leadStatusChange"));
    auto* column = new QVBoxLayout(card);
    column->addWidget(wrappedText(QStringLiteral("Change Status"), theme::TextRole::BodyStrong, card));
    column->addWidget(kit::formRowWidget(kit::choiceRow(c->selectedNewStatus, QStringLiteral("leadNewStatus"), QStringLiteral("New Status")), card));
    kit::FormRow notes = kit::multiLineRow(c->statusNotes, QStringLiteral("leadStatusNotes"), QStringLiteral("Extra Notes (Optional)"));
    notes.noHint = true; // the label says what goes in it
    column->addWidget(kit::formRowWidget(std::move(notes), card));
    // The wording and the enabled state are read once, at build time. They follow a save because
    // the panel watches isUpdatingStatus and is rebuilt when it turns on and again when it turns
    // off.
    QPushButton* save = kit::primaryButton(c->isUpdatingStatus.value() ? QStringLiteral("Saving...") : QStringLiteral("Save Status"),
                                           QStringLiteral("leadSaveStatus"), card);
    save->setEnabled(!c->isUpdatingStatus.value());
    // The card is the connection's context, so the handler goes away with the card on the next
    // rebuild.
    QObject::connect(save, &QPushButton::clicked, card, [c] { fw::spawn(c->saveStatusChange(), QStringLiteral("leads.saveStatus")); });
    column->addWidget(save, 0, Qt::AlignRight);
    return card;
}

// Draws the status history, one block per change: the new status with the old one and the time
// beside it, then who made the change and any notes.
QWidget* statusLogs(const PartnerRequest& r, QWidget* parent)
{
    QFrame* card = kit::listing_card::plain(parent);
    card->setObjectName(QStringLiteral("leadStatusLogs"));
    auto* column = new QVBoxLayout(card);
    column->addWidget(wrappedText(QStringLiteral("Status Change Logs"), theme::TextRole::BodyStrong, card));
    // The last change first.
    for (auto it = r.statusLogs.rbegin(); it != r.statusLogs.rend(); ++it) {
        const QString when = BusinessDateTime::formatDateTime(it->changedDate, QStringLiteral("dd-MM-yyyy HH:mm aa"));
        auto* head = new QHBoxLayout;
        head->addWidget(statusPill(it->newStatus, false, card));
        // An empty old status is not looked up as a code; the text then ends after "from".
        head->addWidget(wrappedText(QStringLiteral("from ") + (it->oldStatus.isEmpty() ? QString() : PartnerRequest::statusLabel(it->oldStatus)),
                              theme::TextRole::Label, card),
                        1);
        head->addWidget(kit::listing_card::muted(when, theme::TextRole::Label, card));
        column->addLayout(head);
        // A change without a recorded name is still listed, under "Unknown".
        column->addWidget(wrappedText(QStringLiteral("Changed by: ") + (it->changedByName.isEmpty() ? QStringLiteral("Unknown") : it->changedByName),
                                theme::TextRole::Label, card, QStringLiteral("leadLogChangedBy")));
        if (!it->notes.isEmpty())
            column->addWidget(wrappedText(QStringLiteral("Notes: ") + it->notes, theme::TextRole::Label, card));
    }
    return card;
}

// Fills the side panel afresh on every rebuild, from the controller's present state: a hint when
// nothing is open, otherwise the title with the scrolling cards, and the cover while loading.
void detail(LeadsController* c, QVBoxLayout* into, QWidget* holder)
{
    // The cover of the last build stands outside the layout: it goes with the build.
    for (QWidget* cover : holder->findChildren<QWidget*>(QStringLiteral("busyCover"), Qt::FindDirectChildrenOnly))
        cover->deleteLater();
    const auto& chosen = c->selectedRequest();
    // Both are checked because the id is set before the record: a request missing from the rows
    // has an id but no record until its fetch succeeds, and the hint is shown meanwhile.
    if (c->selectedRequestId.value().isEmpty() || !chosen) {
        into->addWidget(wrappedText(QStringLiteral("Lead Details"), theme::TextRole::SheetTitle, holder));
        QLabel* hint = kit::listing_card::note(QStringLiteral("Click 'View Detail' on any lead to see its information"), holder);
        hint->setObjectName(QStringLiteral("leadDetailHint"));
        into->addWidget(hint);
        into->addStretch(1);
        return;
    }
    // Refers to the controller's own record, which setSelected replaces. It may be read during
    // this build, but a handler that runs later must not capture it.
    const PartnerRequest& r = *chosen;
    into->addWidget(wrappedText(QStringLiteral("Lead Details"), theme::TextRole::SheetTitle, holder, QStringLiteral("leadDetailTitle")));
    // Under the title the cards scroll, each at the height its rows need.
    auto* scroll = new QScrollArea(holder);
    scroll->setObjectName(QStringLiteral("leadDetailScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent; the scroll area takes ownership when it is handed over below.
    auto* content = new QWidget;
    // As wide as the panel, however long a value: the cards wrap their values instead.
    content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* cards = new QVBoxLayout(content);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(20);
    // Needs both coordinates, giving for example "Lat: 1.5, Lng: 2.5". With either one missing the
    // text is empty, and section leaves the whole row out.
    const QString location = !r.addressInfo.latitude.isEmpty() && !r.addressInfo.longitude.isEmpty()
                                 ? QStringLiteral("Lat: %1, Lng: %2").arg(r.addressInfo.latitude, r.addressInfo.longitude)
                                 : QString();
    cards->addWidget(section(QStringLiteral("Business Details"), QStringLiteral("leadBusiness"),
                            {{QStringLiteral("Business Name"), r.restaurantName},
                             {QStringLiteral("Business Type"), r.resolvedBusinessType()},
                             {QStringLiteral("City"), r.resolvedCity()},
                             {QStringLiteral("Message"), r.resolvedMessage()},
                             {QStringLiteral("Address"), r.resolvedBusinessAddress()},
                             {QStringLiteral("Country"), r.addressInfo.countryName},
                             {QStringLiteral("Location"), location}},
                            content));
    cards->addWidget(section(QStringLiteral("Contact Details"), QStringLiteral("leadContact"),
                            {{QStringLiteral("Full Name"), r.userName},
                             {QStringLiteral("Contact Number"), r.contactNumber},
                             {QStringLiteral("Alternative Number"), r.alternativeNumber}},
                            content));
    // The status row passes the code as its third value, which turns the label into a pill. A
    // legacy inquiry note is passed as an empty text here, so no Internal Notes row appears for
    // it.
    cards->addWidget(section(QStringLiteral("Request Information"), QStringLiteral("leadRequest"),
                            {{QStringLiteral("Status"), PartnerRequest::statusLabel(r.status), r.status},
                             {QStringLiteral("Submitted Date"), dayOf(r.createdDate)},
                             {QStringLiteral("Internal Notes"), r.isLegacyInquiryNote() ? QString() : r.notes}},
                            content));
    // The form is built only for a status that can still change, so a request at the end of its
    // course shows its details and history alone.
    if (PartnerRequest::canChangeStatus(r.status))
        cards->addWidget(statusChange(c, content));
    if (!r.statusLogs.empty())
        cards->addWidget(statusLogs(r, content));
    // Takes up spare height below the cards, so a short request keeps them at the top instead of
    // stretching them.
    cards->addStretch(1);
    // Handed over once its layout is in place: a QScrollArea does not show a widget whose layout
    // is added afterwards.
    scroll->setWidget(content);
    into->addWidget(scroll, 1);
    // While the request is fetched its panel lies under a cover that takes its taps.
    if (c->isLoadingDetail.value())
        new kit::BusyCover(holder);
}

} // namespace leads_view

// Sets up the table side first, then the panel side, and joins them. Most of the work is in
// callbacks that run later, so they capture the controller pointer and none of this function's
// locals by reference.
QWidget* leadsPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<LeadsController>();
    LeadsController* c = controller.get();
    kit::ListingPageOptions o = kit::listingOptions(
        QStringLiteral("leads"), QStringLiteral("Leads"),
        [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("leads.back")); }, QStringLiteral("LeadsView"));
    // Loads through the listing itself, so a refresh keeps the search and the status filter in
    // force.
    kit::ListingAction refresh{QStringLiteral("Refresh"), QStringLiteral("leadsRefresh"),
                               [c] { fw::spawn(c->leads.reload(), QStringLiteral("leads.refresh")); }};
    refresh.icon = MaterialIcon::refresh;
    o.actions = {refresh};
    o.searchPlaceholder = QStringLiteral("Search by business, name, city, contact...");
    // The status filter beside the search: a box naming the chosen status, its menu checking it.
    o.besideSearch = [c](QWidget* parent) -> QWidget* {
        kit::FilterDropdownOptions d;
        for (const auto& option : LeadsController::statusFilterOptions())
            d.options.push_back({option.id, option.label});
        // Taken from the listing, not fixed to "all", so a filter box built later still shows the
        // status in force.
        d.selectedKey = c->leads.tab.value();
        d.onChanged = [c](const QString& id) { c->setStatusFilter(id); };
        d.width = 170;
        d.menuWidth = 200;
        d.fillColor = QColor(Qt::transparent);
        d.chosenInk = AppColors::primary();
        auto* filter = new kit::ProfessionalFilterDropdown(std::move(d), parent);
        filter->setObjectName(QStringLiteral("leadsStatusFilter"));
        // The subscription below can call back when the filter is already going, so it reaches the
        // box through a pointer that turns null by itself.
        QPointer<kit::ProfessionalFilterDropdown> shown(filter);
        // Keeps the box in step when the tab is changed from elsewhere than its own menu.
        auto follow = std::make_shared<fw::Subscription>(c->leads.tab.subscribe([shown](const QString& id) {
            if (shown)
                shown->setSelectedKey(id);
        }));
        // The empty handler is there for what it captures: it keeps the subscription alive as long
        // as the filter. When the filter is destroyed the connection goes, and the subscription
        // with it.
        QObject::connect(filter, &QObject::destroyed, [follow] {});
        return filter;
    };
    // Passes each change on as typed; the controller waits for the text to rest before it
    // searches.
    o.onSearch = [c](const QString& text) { c->filterList(text); };
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any leads at this moment");
    // Must come before the pager and error are set to null below, so that those two settings have
    // the last word.
    kit::followListing(o, c->leads);
    // The table's own pager with its rows-per-page choice stands under the rows instead.
    o.pager = nullptr;
    // A failed or refused load was told in a toast: the rows shown before stay.
    o.error = nullptr;

    kit::ListingTable table;
    table.objectName = QStringLiteral("leadsTable");
    table.columns = {{QStringLiteral("business"), QStringLiteral("Business"), 220}, {QStringLiteral("type"), QStringLiteral("Type"), 120},
                     {QStringLiteral("city"), QStringLiteral("City"), 130},         {QStringLiteral("name"), QStringLiteral("Full Name"), 150},
                     {QStringLiteral("contact"), QStringLiteral("Contact"), 140},   {QStringLiteral("status"), QStringLiteral("Status"), 120},
                     {QStringLiteral("submitted"), QStringLiteral("Submitted"), 120}};
    // The columns keep their widths (wider when the table has room) and the table scrolls
    // sideways when they do not fit; two lines of text need the higher rows.
    table.rowHeight = 58;
    // Count and rows are read from the listing at the time of the call, so the table needs no copy
    // of the records that could fall behind.
    table.rowCount = [c] { return int(c->leads.rows.value().size()); };
    table.rowAt = [c](int i) { return leads_view::leadRow(c->leads.rows.value()[size_t(i)]); };
    table.rowActions = [](int) {
        return std::vector<kit::ListingRowAction>{
            {QStringLiteral("view"), grid::ActionIcon::View, QStringLiteral("View"), false, grid::ButtonTone::Primary}};
    };
    table.actionsWorded = true;
    // The index is checked again because the rows may have been replaced since the button was
    // drawn: with 3 rows left, a click for index 5 does nothing. The id is passed by value, so the
    // task does not depend on the row staying in the list.
    table.onRowAction = [c](int i, const QString&) {
        if (i >= 0 && size_t(i) < c->leads.rows.value().size())
            fw::spawn(c->handleViewDetail(c->leads.rows.value()[size_t(i)].id), QStringLiteral("leads.view"));
    };
    table.actionsTitle = QStringLiteral("Actions");
    table.actionsWidth = 110;
    // Points into the controller, so it is valid only as long as the page holds that controller.
    table.loading = &c->leads.loading;
    table.pages = kit::listingTablePages(c->leads);
    // Watches loading besides the rows, so the table is also redrawn when a load starts or ends
    // without changing them.
    table.watch = [c](fw::Region& rows) { rows.watch(c->leads.rows).watch(c->leads.loading); };
    o.table = std::move(table);

    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("leadsSplit");
    d.list = kit::listingPage(std::move(o), nullptr);
    d.body = [c](QVBoxLayout* into, QWidget* holder) { leads_view::detail(c, into, holder); };
    // The three causes of a rebuild: another record, a fetch starting or ending, a save starting
    // or ending. A new value read in detail needs a watch here, or the panel keeps showing the old
    // one.
    d.watch = [c](fw::Region& detail) { detail.watch(c->detailRevision).watch(c->isLoadingDetail).watch(c->isUpdatingStatus); };
    kit::choiceById(d, c->selectedRequestId);
    // Nine parts to four: of 1300 pixels, about 900 go to the list and 400 to the open request.
    d.listShare = 9;
    d.detailShare = 4;
    // Ties the shared controller to the returned widget. Without it the raw pointer in the
    // callbacks above could outlive the controller.
    return kit::holding(kit::detailPanel(std::move(d), nullptr), controller);
}
