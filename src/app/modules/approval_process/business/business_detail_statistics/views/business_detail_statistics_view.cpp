/*
 * Builds the detail page of one business from the state its controller holds: a bar on top and,
 * below it, a region that is filled anew when a watched value changes. rebuild() measures the
 * width, asks a builder method for each block and stacks the results in a scroll column. The
 * configuration and user cards hold regions of their own, so their changes leave the rest
 * standing. Clicks go to the controller, which owns the data. The scroll position, the width class
 * and the last load animated in outlive a rebuild as members of the view.
 */
#include "app/modules/approval_process/business/business_detail_statistics/views/business_detail_statistics_view.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/controls/drag_scroll.h"
#include "app/custom_widgets/controls/filter_toggle_buttons.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/layout/page_scroll_column.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/modules/approval_process/business/business_detail_statistics/controllers/business_detail_statistics_controller.h"
#include "app/modules/approval_process/business/business_detail_statistics/models/bds_palette.h"
#include "app/modules/approval_process/business/business_detail_statistics/widgets/business_detail_statistics_layout.h"
#include "app/modules/approval_process/business/business_detail_statistics/widgets/business_detail_statistics_widgets.h"
#include "app/modules/approval_process/business/business_orga_group_utils.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace business_detail_view {

using namespace bds_palette;

// The page's warning red (the note, the deactivate button), not the waste figures' shade.
constexpr QRgb kRed = 0xFFF44336;

// Gives a code its chip colour, in step with codeWord(), which gives the same codes their words,
// so a new code needs a branch in both. An empty or unknown code is no error: it gets the neutral
// slate.
QColor codeColor(const QString& code)
{
    if (code == QLatin1String("01"))
        return QColor::fromRgba(kGreen);
    if (code == QLatin1String("02"))
        return QColor::fromRgba(kOrange);
    if (code == QLatin1String("10"))
        return QColor::fromRgba(kBlue);
    return QColor::fromRgba(kSlate);
}

// An outlined chip that grows no wider than its words need, up to maxWidth, so that several can
// share a flowRow. The fill is made from the colour as given, while the border and the words use
// ink, so a dark theme changes the latter two and leaves the fill's tone alone.
QWidget* pill(const QString& value, const QColor& color, const QString& name = {}, int maxWidth = 240)
{
    // The deep greens and blues of the codes sink into the dark card; there the words and the
    // border take a lighter tone of the same colour.
    const QColor ink = resolveColor(color.lighter(165), color);
    QLabel* l = bds::text(value, 12, QFont::DemiBold, ink);
    l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    l->setMaximumWidth(maxWidth);
    l->setObjectName(name.isEmpty() ? QStringLiteral("bdsPill") : name);
    l->setAttribute(Qt::WA_StyledBackground);
    l->setStyleSheet(QStringLiteral("QLabel { color: %3; background: %1; border: 1px solid %2; border-radius: 11px; padding: 3px 10px; }")
                         .arg(colourAtOpacity(color, 0.10).name(QColor::HexArgb), colourAtOpacity(ink, 0.35).name(QColor::HexArgb),
                              ink.name()));
    return l;
}

// The filled button behind the page's actions. The handler is moved into a connection whose
// context is the button itself, so it is dropped together with the button when a rebuild replaces
// it.
QPushButton* actionButton(const QColor& color, char16_t icon, const QString& label, const QString& name, std::function<void()> onTap)
{
    auto* b = new QPushButton(label);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(QIcon(materialicons::pixmap(static_cast<MaterialIcon>(icon), 16, Qt::white, b->devicePixelRatioF())));
    // color.name() carries no alpha, so the enabled fill is opaque. The disabled fill has to be
    // written as HexArgb, or its 60 percent opacity would be lost.
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; padding: 6px 12px; "
                                    "font-weight: 600; } QPushButton:disabled { background: %2; }")
                         .arg(color.name(), colourAtOpacity(color, 0.6).name(QColor::HexArgb)));
    QObject::connect(b, &QPushButton::clicked, b, [onTap = std::move(onTap)] { onTap(); });
    return b;
}

// For rows that stay on the page even when they have nothing to show: "  " becomes a dash and " A1
// " becomes "A1".
QString displayValue(const QString& value)
{
    const QString t = value.trimmed();
    return t.isEmpty() ? QStringLiteral("\u2014") : t;
}

// The items left to right, `spacing` apart, going on to a new line (`lineGap` below) when the
// next would pass the row's end: six code chips side by side were wider than the page beside
// the side menu, and the whole page was cut at its right edge.
QWidget* flowRow(const std::vector<QWidget*>& items, int spacing, int lineGap = 6, bool centred = false)
{
    auto* row = new QWidget;
    auto* layout = new kitcards::FlowLayout(spacing, lineGap, row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setLinesCentred(centred);
    // Adding an item to the layout makes it a child of the row, so callers pass fresh widgets and
    // do not delete them.
    for (QWidget* w : items)
        layout->addWidget(w);
    return row;
}

// Runs `apply` with `view`'s width each time it is resized, for as long as `part` lives.
void followWidth(QWidget* view, QWidget* part, std::function<void(int)> apply)
{
    // An event filter lets a part deep inside the page react to the view's resizes without the
    // view knowing of it. The follower is a child of the part, so it is deleted with it, and Qt
    // then takes it off the view's list of filters. Old followers therefore do not pile up over
    // the rebuilds.
    class Follower final : public QObject {
    public:
        Follower(QWidget* view, QWidget* part, std::function<void(int)> apply) : QObject(part), m_apply(std::move(apply))
        {
            view->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // When the Resize event arrives the widget already has its new size, so width() is the
            // new width. Returning false passes the event on, so the view's own resizeEvent()
            // still runs.
            if (event->type() == QEvent::Resize)
                m_apply(static_cast<QWidget*>(watched)->width());
            return false;
        }

    private:
        std::function<void(int)> m_apply;
    };
    new Follower(view, part, std::move(apply));
}

} // namespace business_detail_view

namespace bdv = business_detail_view;

// Sets up just the bar and the region; the page's content is made in rebuild(). The handlers work
// through a bare controller pointer, while m_controller holds the share that keeps the controller
// alive for the view.
BusinessDetailStatisticsView::BusinessDetailStatisticsView(std::shared_ptr<BusinessDetailStatisticsController> controller,
                                                           QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("BusinessDetailStatisticsView"), parent)
{
    auto* layout = kit::flatLayout<QVBoxLayout>(this, 0);
    BusinessDetailStatisticsController* c = m_controller.get();
    auto* bar = new CustomAppBarCustom([c] { fw::spawn(c->handleBackClicked(), QStringLiteral("businessDetail.back")); },
                                       TranslationKeys::textBusinessDetails(), {}, this);
    bar->setObjectName(QStringLiteral("businessDetailAppBar"));
    layout->addWidget(bar);
    m_region = new fw::Region([this](QVBoxLayout* into) { rebuild(into); }, this);
    m_region->setObjectName(QStringLiteral("businessDetailBody"));
    layout->addWidget(m_region, 1);
    // These values rebuild the whole page. Anything new that rebuild() comes to depend on has to
    // be added here, or its change alone will not redraw the page. The check boxes, the status
    // choice, the saving flag and the user list are watched by the regions inside their cards
    // instead, so a tick in a box does not build everything again.
    m_region->watch(c->isLoading)
        .watch(c->isStatsLoading)
        .watch(c->refreshTick)
        .watch(c->selectedBusiness)
        .watch(c->categories)
        .watch(c->relatedBusinesses)
        .watch(ThemeState::instance().isDark());
}

BusinessDetailStatisticsView::~BusinessDetailStatisticsView() = default;

// The business in the route's arguments only decides which page is made. Its data is not handed on
// here: the view reads selectedBusiness from the controller.
QWidget* businessDetailStatisticsPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<BusinessDetailStatisticsController>();
    const std::optional<Business> given = fw::argValue<Business>(ctx.arguments, QStringLiteral("business"));
    // A business without an id still gets the page: the controller says the id is missing and
    // the page shows the empty record.
    if (given)
        return new BusinessDetailStatisticsView(std::move(controller));
    // Opened without a business (nothing in the program does; a bare open of the route): a plain
    // page with one message; the console's side menu around it leads on.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("BusinessDetailNotFound"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(bds::text(fw::text("Business not found"), 16, QFont::Medium, bds::mutedText()), 0, Qt::AlignCenter);
    layout->addStretch(1);
    // This plain page has no member to keep the controller in, so it is handed to holding() with
    // the page. The move further up happens only on the path that returns at once, so the pointer
    // is still set here.
    return kit::holding(page, controller);
}

// Gives the word for a status or approval code. An unknown code comes back as it is, so the chip
// shows the code itself, and an empty one gives an empty word.
QString BusinessDetailStatisticsView::codeWord(const QString& code)
{
    if (code == QLatin1String("01"))
        return TranslationKeys::textActive();
    if (code == QLatin1String("02"))
        return TranslationKeys::textInactive();
    if (code == QLatin1String("10"))
        return TranslationKeys::textPending();
    return code;
}

// Works on the decimal's text and does no rounding, so the digits stay as stored. "5" becomes
// "5.0%", "7.25" becomes "7.25%" and a blank becomes "0.0%".
QString BusinessDetailStatisticsView::percentText(const QString& decimalText)
{
    QString t = decimalText.trimmed();
    if (t.isEmpty())
        t = QStringLiteral("0");
    if (!t.contains(QLatin1Char('.')))
        t += QStringLiteral(".0");
    return t + QLatin1Char('%');
}

// The width left for the blocks once the page's padding and the scroll bar's 14 are taken off.
// With unscaled padding a view 1000 wide gives 1000 - 16 - 16 - 14 = 954. The floor of 1 keeps the
// later sums on a positive width while the view is still tiny or has no size.
int BusinessDetailStatisticsView::contentWidth(int viewWidth)
{
    const BdsLayout page{double(std::max(viewWidth, 1))};
    const BdsLayout::Padding pad = page.pagePadding();
    return std::max(viewWidth - pad.left - pad.right - 14, 1); // the scroll bar's room
}

// Counts the thresholds a width has reached, so two widths share a class when no threshold lies
// between them: 700 and 719 both give 3, 720 gives 4. The same numbers appear in the builders' own
// width tests, so a new one there needs an entry here too.
int BusinessDetailStatisticsView::widthClass(int w)
{
    int cls = 0;
    for (int threshold : {480, 560, 640, 720, 960, 1100})
        cls += w >= threshold ? 1 : 0;
    return cls;
}

void BusinessDetailStatisticsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Classes are compared, not widths, so dragging the window's edge does not rebuild the page at
    // every step; in between, the layouts stretch what is there. The null test covers a resize
    // that comes before the region exists.
    if (m_region && widthClass(width()) != m_builtClass)
        m_region->rebuildSoon();
}

// Fills the region from nothing on each call. The builders return new widgets and the view keeps
// no pointer to them, so whatever must last from one build to the next has to live in the
// controller or in a member such as m_scrollTop.
void BusinessDetailStatisticsView::rebuild(QVBoxLayout* into)
{
    BusinessDetailStatisticsController& c = *m_controller;
    // Recorded before the early return below, so a build that shows only the spinner also counts
    // for this class and resizeEvent() compares with the right number.
    m_builtClass = widthClass(width());
    const QPalette pal = kit::fillWithPageColour(this);
    // The lone spinner is for a page with nothing to show yet. When a business with an id is
    // already selected, a reload keeps the page on screen, and only the figures give way to
    // placeholders while isStatsLoading is set.
    if (c.isLoading.value() && c.selectedBusiness.value().id.isEmpty()) {
        into->addStretch(1);
        into->addWidget(new KitSpinner(36, 3, AppColors::primary()), 0, Qt::AlignCenter);
        into->addStretch(1);
        return;
    }
    const BdsLayout page{double(std::max(width(), 1))};
    const BdsLayout::Padding pad = page.pagePadding();
    // The builders get the width of the content, not of the view, so their column sums start from
    // the room the blocks really have. The padding itself is chosen by the view's full width.
    const int w = contentWidth(width());
    const bool animate = !c.isStatsLoading.value();
    // Each finished load brings its blocks in once; built again before the next one ends, the
    // page shows them where they stand.
    // (A build before the page is first shown is unseen and does not count.)
    const bool entering = animate && m_enteredLoad != c.refreshTick.value();
    // The optional keeps its object until the function ends, across the enter() calls below. A
    // plain local inside the if would be gone before the first block is built.
    std::optional<bds::StillEntries> still;
    // With refreshTick at 3 and m_enteredLoad at 2, a visible build brings the blocks in and
    // stores 3. A theme switch after that finds 3 equal to 3 and builds the page still.
    if (!entering)
        still.emplace();
    else if (isVisible())
        m_enteredLoad = c.refreshTick.value();
    const int gap = w >= 480 ? 16 : 12;

    const kit::PageScrollColumn laid =
        kit::pageScrollColumn(QStringLiteral("businessDetailScroll"), pal, QMargins(pad.left, pad.top, pad.right, pad.bottom), 0);
    QScrollArea* scroll = laid.area;
    // On the desktop the page is also moved by dragging it with the mouse, as by touch.
    kit::dragToScroll(scroll);
    QVBoxLayout* column = laid.column;
    // branchStrip() returns null when there are no related businesses, and the gap below it is
    // then left out as well, so the hero card starts at the top of the page.
    if (QWidget* strip = branchStrip(w)) {
        column->addWidget(bds::enter(strip, 0, animate));
        column->addSpacing(gap);
    }
    // The number handed to enter() rises down the page: 0 for the strip and the hero, 1 for the
    // filters, 2 for the key figures, from 3 for the section cards and 20 to 22 for the panels.
    // That leaves 3 to 19, so 17 section cards fit before the numbers meet.
    column->addWidget(bds::enter(hero(w), 0, animate));
    column->addSpacing(gap);
    column->addWidget(bds::enter(filterRow(w), 1, animate));
    column->addSpacing(gap);
    column->addWidget(bds::enter(kpiStrip(animate), 2, animate));
    column->addSpacing(24);
    // Not wrapped in enter() like its neighbours, because statSections() passes the flag and a
    // number to each card by itself.
    column->addWidget(statSections(w, animate));
    column->addSpacing(20);
    QWidget* info = bds::enter(infoPanel(), 20, animate);
    // Without the right to manage users the panel is not built at all, so there is no region
    // watching the user list. Both arrangements below have to test for the null.
    QWidget* users = c.canManageOrgUsers() ? bds::enter(orgUsersPanel(), 21, animate) : nullptr;
    QWidget* config = bds::enter(configPanel(), 22, animate);
    // From 720 on, the information stands on the left with the users and the configuration stacked
    // on the right; below that the same panels follow one another in one column. Each branch has
    // to place every panel made above: they have no parent until then, so one left out would never
    // be shown or deleted.
    if (w >= 720) {
        auto* right = new QWidget;
        auto* stack = kit::flatLayout<QVBoxLayout>(right, 16);
        if (users)
            stack->addWidget(users);
        stack->addWidget(config);
        // Takes up the spare height, so the right-hand cards keep their own height at the top when
        // the information panel is the taller side.
        stack->addStretch(1);
        column->addWidget(new bds::BdsResponsiveColumns({info, right}, 720, 16, w >= 1100 ? std::vector<int>{3, 2} : std::vector<int>{1, 1}));
    } else {
        column->addWidget(info);
        column->addSpacing(16);
        if (users) {
            column->addWidget(users);
            column->addSpacing(16);
        }
        column->addWidget(config);
    }
    column->addStretch(1);
    into->addWidget(scroll);
    // The place the operator scrolled to survives the rebuilds of a load.
    const int keep = m_scrollTop;
    // A new scroll area starts with no range, and a scroll bar cuts a value down to its range, so
    // the old position can be set only once the content is tall enough. With 600 to restore, a
    // range up to 400 is passed over and one up to 900 sets 600. The position is held as a copy
    // because the handler below may overwrite m_scrollTop while the new bar settles.
    QObject::connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, scroll, [scroll, keep](int, int max) {
        if (keep > 0 && keep <= max)
            scroll->verticalScrollBar()->setValue(keep);
    });
    // Here the view is the context object, since the handler writes one of its members. The value
    // stored is what the next rebuild() reads as the place to return to.
    QObject::connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { m_scrollTop = v; });
}

// Makes one fixed-size card per related business in a strip that scrolls sideways. The card
// heights 108 and 122 belong to the scroller heights 118 and 132 at the end, 10 more in each case,
// so the two pairs have to change together.
QWidget* BusinessDetailStatisticsView::branchStrip(int width)
{
    BusinessDetailStatisticsController* c = m_controller.get();
    const std::vector<Business> related = c->relatedBusinesses.value();
    if (related.empty())
        return nullptr;
    auto* strip = new QWidget;
    auto* row = kit::flatLayout<QHBoxLayout>(strip, 10);
    const QColor primary = AppColors::primary();
    for (const Business& b : related) {
        const bool selected = c->selectedBusinessId.value() == b.id;
        auto* card = new QPushButton;
        card->setObjectName(QStringLiteral("bdsBranch:") + b.id);
        card->setCursor(Qt::PointingHandCursor);
        card->setFixedSize(240, width >= 480 ? 108 : 122);
        card->setAccessibleName(b.name);
        card->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: %2px solid %3; border-radius: 12px; text-align: left; }")
                                .arg(selected ? colourAtOpacity(primary, 0.08).name(QColor::HexArgb) : bds::cardColor().name())
                                .arg(selected ? QStringLiteral("1.5") : QStringLiteral("1"))
                                .arg(selected ? primary.name() : bds::borderGrey().name()));
        // A layout on the button itself lets the card show several lines and chips while it stays
        // a real button with its click, focus and keyboard handling. The button has no text of its
        // own, which is why it was given an accessible name above.
        auto* lines = new QVBoxLayout(card);
        lines->setContentsMargins(12, 10, 12, 10);
        lines->setSpacing(4);
        lines->addWidget(bds::text(b.name, 14, QFont::DemiBold, bds::mainText()));
        lines->addWidget(bds::text(BusinessOrgaGroupUtils::officeTypeLabel(b), 12, QFont::Medium, primary));
        lines->addWidget(bds::text(BusinessOrgaGroupUtils::locationLabel(b), 12, QFont::Normal, bds::mutedText()));
        lines->addStretch(1);
        // The two chips are worked out separately, one from the approval and one from the status,
        // so an approved business can still read as inactive. On these cards a status other than
        // "01" counts as inactive.
        const bool pending = BusinessOrgaGroupUtils::isPendingApproval(b);
        const bool active = b.status == QLatin1String("01");
        lines->addWidget(bdv::flowRow(
            {bdv::pill(pending ? TranslationKeys::textPending() : TranslationKeys::textApproved(), QColor::fromRgba(pending ? bdv::kBlue : bdv::kGreen)),
             bdv::pill(active ? TranslationKeys::textActive() : TranslationKeys::textInactive(), QColor::fromRgba(active ? bdv::kGreen : bdv::kOrange))},
            6));
        // Mouse events fall through the labels and chips to the card, so hover, press and click
        // belong to the button wherever it is hit. findChildren() goes through all levels, which
        // takes in the chips inside the flow row, but it sees only what exists now: a child added
        // after this loop would be missed.
        for (QWidget* child : card->findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The business is captured by copy, because the list it comes from is a local that is gone
        // by the time of a click.
        QObject::connect(card, &QPushButton::clicked, card,
                         [c, b] { fw::spawn(c->selectBusiness(b), QStringLiteral("businessDetail.selectBusiness")); });
        row->addWidget(card);
    }
    row->addStretch(1);
    return bds::sideScroller(strip, QStringLiteral("bdsBranchStrip"), width >= 480 ? 118 : 132);
}

// The tests are independent of each other, so several buttons can stand side by side, in this
// fixed order, and Delete has no condition here. The row does not follow the state by itself: a
// business that has been approved loses its Approve button when the page is next rebuilt.
QWidget* BusinessDetailStatisticsView::heroActions()
{
    BusinessDetailStatisticsController* c = m_controller.get();
    std::vector<QWidget*> buttons;
    if (c->isSelectedPendingApproval())
        buttons.push_back(bdv::actionButton(QColor::fromRgba(bdv::kGreen), bdv::glyph::checkCircleOutline, QStringLiteral("Approve"),
                                            QStringLiteral("businessDetailApprove"),
                                            [c] { fw::spawn(c->handleApproveClick(), QStringLiteral("businessDetail.approve")); }));
    if (c->isSelectedInactive())
        buttons.push_back(bdv::actionButton(QColor::fromRgba(bdv::kGreen), bdv::glyph::power, QStringLiteral("Active"),
                                            QStringLiteral("businessDetailActivate"),
                                            [c] { fw::spawn(c->handleActivateClick(), QStringLiteral("businessDetail.activate")); }));
    if (c->canEditBusiness())
        buttons.push_back(bdv::actionButton(AppColors::primary(), bdv::glyph::edit, QStringLiteral("Edit"), QStringLiteral("businessDetailEdit"),
                                            [c] { fw::spawn(c->editBusiness(), QStringLiteral("businessDetail.edit")); }));
    buttons.push_back(bdv::actionButton(QColor::fromRgba(bdv::kRed), bdv::glyph::deleteOutline, QStringLiteral("Delete"),
                                        QStringLiteral("businessDetailDelete"),
                                        [c] { fw::spawn(c->handleDeleteClick(), QStringLiteral("businessDetail.delete")); }));
    auto* row = new QWidget;
    auto* layout = kit::flatLayout<QHBoxLayout>(row, 8);
    for (QWidget* b : buttons)
        layout->addWidget(b);
    return row;
}

// Lays out the logo beside the details from 560 on and above them below that, where the name,
// description, chips and contact lines are centred too. The direction is fixed when the card is
// built and does not change with a later resize of the same card.
QWidget* BusinessDetailStatisticsView::hero(int width)
{
    const Business b = m_controller->selectedBusiness.value();
    const bool wide = width >= 560;
    const QColor primary = AppColors::primary();
    auto* content = new QWidget;
    auto* arrangement = new QBoxLayout(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, content);
    arrangement->setContentsMargins(0, 0, 0, 0);
    arrangement->setSpacing(wide ? 16 : 14);
    const int logoSide = width >= 480 ? 88 : 72;
    auto* logo = new QWidget;
    logo->setObjectName(QStringLiteral("businessDetailLogo"));
    logo->setFixedSize(logoSide, logoSide);
    logo->setAttribute(Qt::WA_StyledBackground);
    logo->setStyleSheet(QStringLiteral("#businessDetailLogo { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2); "
                                       "border: 1px solid %3; border-radius: 16px; }")
                            .arg(colourAtOpacity(primary, 0.16).name(QColor::HexArgb), colourAtOpacity(primary, 0.05).name(QColor::HexArgb),
                                 colourAtOpacity(primary, 0.35).name(QColor::HexArgb)));
    auto* logoLayout = new QVBoxLayout(logo);
    logoLayout->setContentsMargins(1, 1, 1, 1);
    // The storefront mark stands in for a business without a picture and for one whose picture
    // cannot be loaded.
    const auto storefront = [primary](QWidget* parent) -> QWidget* {
        auto* mark = new QLabel(parent);
        mark->setObjectName(QStringLiteral("businessDetailLogoMark"));
        mark->setAlignment(Qt::AlignCenter);
        mark->setPixmap(materialicons::pixmap(static_cast<MaterialIcon>(bdv::glyph::storefront), 36, primary, mark->devicePixelRatioF()));
        return mark;
    };
    if (b.imageUrl.trimmed().isEmpty()) {
        logoLayout->addWidget(storefront(logo));
    } else {
        CachedNetworkImageCustomer::Options picture;
        // The picture sits inside the logo's border of 1 on each side, so a logo of 88 holds a
        // picture of 86. Its corner radius of 15 is the frame's 16 less that border, which keeps
        // the two curves parallel.
        picture.source = b.imageUrl.trimmed();
        picture.width = logoSide - 2;
        picture.height = logoSide - 2;
        picture.fit = ImageFit::cover;
        picture.radius = CornerRadii::all(15);
        // This builder can be called after hero() has returned, when a load fails. It therefore
        // holds its own copy of storefront, which in turn holds the colour by value; a reference
        // to either local would dangle.
        picture.errorBuilder = [storefront](const QString&, const QString&, QWidget* parent) { return storefront(parent); };
        auto* image = new CachedNetworkImageCustomer(std::move(picture));
        image->setObjectName(QStringLiteral("businessDetailLogoPicture"));
        logoLayout->addWidget(image);
    }
    arrangement->addWidget(logo, 0, wide ? Qt::AlignTop : Qt::AlignHCenter);

    auto* details = new QWidget;
    auto* lines = kit::flatLayout<QVBoxLayout>(details, 0);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    QLabel* name = bds::text(b.name, 20, QFont::Bold, bds::mainText());
    name->setObjectName(QStringLiteral("businessDetailName"));
    // Under the logo (narrow pages) the details stand in the middle of the card.
    const bool centred = !wide;
    if (centred)
        name->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The stretch gives the name all the width the action buttons leave, which pushes the buttons
    // to the right edge.
    top->addWidget(name, 1);
    top->addWidget(heroActions());
    lines->addLayout(top);
    lines->addSpacing(8);
    // An empty approval status is shown as pending, with the word and the blue of "10". The status
    // chip has no such default: an empty status shows no word and the slate colour.
    const QString approval = b.approvalStatus.isEmpty() ? QStringLiteral("10") : b.approvalStatus;
    // The status chips are narrower than the code chips: at most 200.
    lines->addWidget(bdv::flowRow({bdv::pill(TranslationKeys::textStatus() + QStringLiteral(": ") + codeWord(b.status), bdv::codeColor(b.status),
                                             QStringLiteral("businessDetailStatusChip"), 200),
                                   bdv::pill(fw::text("Approval") + QStringLiteral(": ") + codeWord(approval), bdv::codeColor(approval),
                                             QStringLiteral("businessDetailApprovalChip"), 200)},
                                  8, 6, centred));
    if (!b.description.isEmpty()) {
        lines->addSpacing(8);
        QLabel* description = bds::text(b.description, 13, QFont::Normal, bds::mutedText(), 3);
        description->setObjectName(QStringLiteral("businessDetailDescription"));
        if (centred)
            description->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        lines->addWidget(description);
    }
    lines->addSpacing(10);
    std::vector<QWidget*> codes;
    // Each label stands next to its value, and blank values are skipped. A business with nothing
    // but the organisation code "A1" gets the single chip "Orga: A1", and with no values at all
    // the row is not added.
    const std::pair<const char*, QString> codeChips[] = {
        {"Orga", b.orgaCode}, {"Loca", b.locaCode}, {"Country", b.addressInfo.countryName}, {"Province", b.addressInfo.stateName},
        {"City", b.addressInfo.cityName}, {"Timezone", b.timezone}};
    for (const auto& [label, value] : codeChips)
        if (!value.trimmed().isEmpty())
            codes.push_back(bdv::pill(QString::fromLatin1(label) + QStringLiteral(": ") + value.trimmed(), primary));
    if (!codes.empty())
        lines->addWidget(bdv::flowRow(codes, 8, 6, centred));
    lines->addSpacing(10);
    std::vector<QWidget*> meta;
    // An item with a `maxWidth` is cut with an ellipsis to it, its whole text on hover.
    const auto metaItem = [](char16_t icon, const QString& text, const QColor& color, int maxWidth = 0) {
        auto* item = new QWidget;
        auto* row = kit::flatLayout<QHBoxLayout>(item, 6);
        auto* glyph = new QLabel;
        glyph->setPixmap(materialicons::pixmap(static_cast<MaterialIcon>(icon), 16, color, glyph->devicePixelRatioF()));
        row->addWidget(glyph);
        QLabel* t = bds::text(text, 12, QFont::Normal, bds::mutedText());
        t->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // The cap covers the whole item, so the text gets what is left after the icon's 16 and the
        // gap of 6: a cap of 300 leaves 278. Only capped items receive this object name, and the
        // resize handler below finds the label by it.
        if (maxWidth > 0) {
            t->setObjectName(QStringLiteral("businessDetailAddressText"));
            item->setMaximumWidth(maxWidth);
            t->setText(t->fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, maxWidth - 16 - 6)));
        }
        row->addWidget(t);
        return item;
    };
    if (!b.addressInfo.address.isEmpty()) {
        // The address may take nine tenths of the content's width, so 600 gives a cap of 540 and
        // 518 for the text. This leaves a long address from setting the width of the whole card.
        QWidget* address = metaItem(bdv::glyph::locationOn, b.addressInfo.address, bds::mutedText(), static_cast<int>(0.9 * width));
        address->setObjectName(QStringLiteral("businessDetailAddress"));
        // The page is built again only when its width passes a threshold; in between the cap
        // follows the width the page has now.
        bdv::followWidth(this, address, [address, full = b.addressInfo.address](int viewWidth) {
            // The same sum as at build time, from the width the view has now. The text is cut from
            // the full address each time, not from the words on show, or a page made wider could
            // not bring the lost part back. The bare pointer to the item holds because the
            // follower is the item's child and goes with it.
            const int cap = static_cast<int>(0.9 * contentWidth(viewWidth));
            address->setMaximumWidth(cap);
            if (auto* t = address->findChild<QLabel*>(QStringLiteral("businessDetailAddressText")))
                t->setText(t->fontMetrics().elidedText(full, Qt::ElideRight, std::max(0, cap - 16 - 6)));
        });
        meta.push_back(address);
    }
    if (!b.phoneNo.isEmpty())
        meta.push_back(metaItem(bdv::glyph::phone, b.phoneNo, bds::mutedText()));
    // With no voters the item is left out, since an average of 0.0 would read as a poor score. A
    // rating of 4.26 from 12 voters shows as "4.3 (12)".
    if (b.rating.totalVoters > 0)
        meta.push_back(metaItem(bdv::glyph::star,
                                QString::number(b.rating.totalRating, 'f', 1) + QStringLiteral(" (") + QString::number(b.rating.totalVoters) + QLatin1Char(')'),
                                QColor::fromRgba(0xFFFFA000)));
    if (!meta.empty())
        lines->addWidget(bdv::flowRow(meta, 12, 8, centred));
    arrangement->addWidget(details, 1);
    auto* card = new bds::BdsSurfaceCard(content, std::nullopt, width >= 480 ? QMargins(18, 18, 18, 18) : QMargins(14, 14, 14, 14));
    card->setObjectName(QStringLiteral("businessDetailHero"));
    return card;
}

QWidget* BusinessDetailStatisticsView::filterRow(int width)
{
    BusinessDetailStatisticsController* c = m_controller.get();
    std::vector<kit::FilterOption> options;
    for (const TopLevelFilters& f : c->filterOptions)
        options.push_back({f.key, f.label, std::nullopt});
    // The buttons report only a key, so the handler looks up the full filter record by it, and a
    // key that matches nothing does nothing. It searches the controller's list because the local
    // options have been moved into the widget.
    auto* buttons = new kit::FilterToggleButtons(
        std::move(options),
        [c](const QString& key) {
            for (const TopLevelFilters& f : c->filterOptions)
                if (f.key == key)
                    c->handleTopLevelFilterSelection(f);
        },
        c->selectedFilter.value().key);
    buttons->setObjectName(QStringLiteral("businessDetailPeriods"));
    auto* row = new QWidget;
    // From 640 on, the heading and the period buttons share a line; below that the buttons go
    // under the heading, still against the right edge.
    auto* layout = new QBoxLayout(width >= 640 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(bds::text(fw::text("Statistics Overview"), 17, QFont::Bold, bds::mainText()), 1);
    layout->addWidget(buttons, 0, Qt::AlignRight);
    return row;
}

QWidget* BusinessDetailStatisticsView::kpiStrip(bool animate)
{
    BusinessDetailStatisticsController* c = m_controller.get();
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("businessDetailKpis"));
    auto* row = kit::flatLayout<QHBoxLayout>(strip, 8);
    // While the figures load, six equal blocks hold the row's place and buildHeroMetrics() is not
    // called, so figures of the previous period are not shown as the new ones.
    if (c->isStatsLoading.value()) {
        for (int i = 0; i < 6; ++i)
            row->addWidget(bds::shimmerBlock(90), 1);
        return strip;
    }
    const std::vector<BdsHeroMetric> heroes = c->buildHeroMetrics();
    // All tiles have the same stretch, so they share the row's width evenly. The second argument
    // grows by 35 from tile to tile: 0, 35, 70 and so on.
    for (size_t i = 0; i < heroes.size(); ++i)
        row->addWidget(bds::kpiTile(heroes[i], 35 * int(i), animate), 1);
    return strip;
}

QWidget* BusinessDetailStatisticsView::statSections(int width, bool animate)
{
    BusinessDetailStatisticsController* c = m_controller.get();
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("businessDetailSections"));
    auto* column = kit::flatLayout<QVBoxLayout>(area, 16);
    if (c->isStatsLoading.value()) {
        // The placeholders are full-width cards one under another, four on a wide page and three
        // on a narrow one, even where the real sections will stand in pairs.
        for (int i = 0; i < (width >= 960 ? 4 : 3); ++i) {
            auto* placeholder = new QWidget;
            auto* lines = kit::flatLayout<QVBoxLayout>(placeholder, 12);
            lines->addWidget(bds::shimmerBlock(18, 160));
            lines->addWidget(bds::shimmerBlock(110));
            column->addWidget(new bds::BdsSurfaceCard(placeholder));
        }
        return area;
    }
    const std::vector<BdsStatSection> sections = c->buildStatSections();
    const int columns = BdsLayout{double(width)}.statSectionColumns();
    if (columns == 1) {
        for (size_t i = 0; i < sections.size(); ++i)
            column->addWidget(bds::sectionCard(sections[i], 3 + int(i), animate, width));
        return area;
    }
    // The 16 is the spacing of the pair below, so the two must change together: a content width of
    // 1000 gives each card (1000 - 16) / 2 = 492. The card is told this width because it has not
    // been laid out yet and could not measure itself.
    const double half = (width - 16) / 2.0;
    // Takes the sections two at a time: 0 and 1 share the first row with the numbers 3 and 4, 2
    // and 3 the next with 5 and 6, the same numbers one column would give them. When the count is
    // odd, a stretch of equal weight fills the empty half, so the last card does not spread over
    // the row.
    for (size_t i = 0; i < sections.size(); i += 2) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(16);
        pair->addWidget(bds::sectionCard(sections[i], 3 + int(i), animate, half), 1, Qt::AlignTop);
        if (i + 1 < sections.size())
            pair->addWidget(bds::sectionCard(sections[i + 1], 4 + int(i), animate, half), 1, Qt::AlignTop);
        else
            pair->addStretch(1);
        column->addLayout(pair);
    }
    return area;
}

QWidget* BusinessDetailStatisticsView::infoPanel()
{
    const Business b = m_controller->selectedBusiness.value();
    const QColor primary = AppColors::primary();
    auto* content = new QWidget;
    auto* column = kit::flatLayout<QVBoxLayout>(content, 20);
    column->addWidget(bds::sectionHeader(fw::text("Business Information"), QString(), bdv::glyph::infoOutline, primary, false));
    // The rows come in two kinds. The codes, the country and the city stay and show a dash when
    // blank, while the province, the address and the timezone are left out when blank, which is
    // why the list is put together step by step.
    std::vector<bds::InfoRow> place{{QStringLiteral("Organization code"), bdv::displayValue(b.orgaCode), bdv::glyph::tag},
                                    {QStringLiteral("Location code"), bdv::displayValue(b.locaCode), bdv::glyph::pin},
                                    {QStringLiteral("Country"), bdv::displayValue(b.addressInfo.countryName), bdv::glyph::publicIcon}};
    if (!b.addressInfo.stateName.trimmed().isEmpty())
        place.push_back({QStringLiteral("Province / Territory"), b.addressInfo.stateName.trimmed(), bdv::glyph::map});
    place.push_back({QStringLiteral("City"), bdv::displayValue(b.addressInfo.cityName), bdv::glyph::locationCity});
    if (!b.addressInfo.address.trimmed().isEmpty())
        place.push_back({fw::text("Address"), b.addressInfo.address.trimmed(), bdv::glyph::homeWork});
    if (!b.timezone.trimmed().isEmpty())
        place.push_back({QStringLiteral("Timezone"), b.timezone.trimmed(), bdv::glyph::schedule});
    column->addWidget(bds::infoGroup(QStringLiteral("Location & Identity"), bdv::glyph::locationOn, QColor::fromRgba(bdv::kBlue), place));
    // These rows are fixed, whatever the values are. The tax rates go through percentText(), so a
    // rate whose text is "13" reads "13.0%" and a blank one "0.0%".
    const std::vector<bds::InfoRow> settings{
        {fw::text("Business Type"), b.businessType, bdv::glyph::storefront},
        {fw::text("Sales Tax on Cash"), percentText(b.salesTaxOnCash.toString()), bdv::glyph::payments},
        {fw::text("Tax on Card/Bank"), percentText(b.taxOnCardOrBankTransfer.toString()), bdv::glyph::creditCard},
        {TranslationKeys::textMinOrderAmount(), AppUtils::formatIndianNumber(b.minOrderAmount), bdv::glyph::shoppingCart}};
    column->addWidget(bds::infoGroup(fw::text("Business Settings"), bdv::glyph::tune, QColor::fromRgba(0xFFF59E0B), settings));
    // The grid is asked for first and its heading made only if there is one, so a null leaves out
    // the whole section and not just its content. The two tag clouds below follow the same
    // pattern.
    if (QWidget* week = bds::timingsGrid(b.businessTimings))
        column->addWidget(bds::inlineSection(TranslationKeys::textBusinessTimingDetails(), bdv::glyph::accessTime, QColor::fromRgba(bdv::kGreen), week));
    QStringList categories;
    for (const Category& category : m_controller->categories.value())
        categories << category.name;
    if (QWidget* cloud = bds::tagCloud(categories, primary, bdv::glyph::labelOutline))
        column->addWidget(bds::inlineSection(TranslationKeys::textCategories() + QStringLiteral(" (") + QString::number(categories.size()) +
                                                 QLatin1Char(')'),
                                             bdv::glyph::category, primary, cloud));
    // Each entry adds one string, whatever its name reads as, so the number in the heading is the
    // number of entries in areaInfoList.
    QStringList areas;
    for (const jsonio::JsonMap& area : b.areaInfoList)
        areas << jsonio::readAnyAsText(jsonio::find(area.get(), "name"));
    if (QWidget* cloud = bds::tagCloud(areas, bds::mutedText(), bdv::glyph::place))
        column->addWidget(bds::inlineSection(fw::text("Service Areas") + QStringLiteral(" (") + QString::number(areas.size()) + QLatin1Char(')'),
                                             bdv::glyph::map, bds::mutedText(), cloud));
    auto* card = new bds::BdsSurfaceCard(content, primary, QMargins(18, 18, 18, 18));
    card->setObjectName(QStringLiteral("businessDetailInfo"));
    return card;
}

// The card has its own region, so ticking a box or saving redraws this card alone and the scroll
// area around it stays. buildConfig() also reads selectedBusiness, which is not watched here: the
// page's region watches it and makes a new card when it changes.
QWidget* BusinessDetailStatisticsView::configPanel()
{
    BusinessDetailStatisticsController* c = m_controller.get();
    auto* region = new fw::Region([this](QVBoxLayout* into) { buildConfig(into); });
    region->watch(c->isPopular).watch(c->isTopBrand).watch(c->selectedStatus).watch(c->isSavingConfig);
    auto* card = new bds::BdsSurfaceCard(region);
    card->setObjectName(QStringLiteral("businessDetailConfig"));
    return card;
}

// The controls show the controller's working values (isPopular, isTopBrand, selectedStatus) and
// not the fields of the business record, so choices not yet saved are still there after a rebuild.
// The tiles at the top read the record itself.
void BusinessDetailStatisticsView::buildConfig(QVBoxLayout* into)
{
    BusinessDetailStatisticsController* c = m_controller.get();
    const Business b = c->selectedBusiness.value();
    const QColor primary = AppColors::primary();
    into->setSpacing(0);
    into->addWidget(bds::sectionHeader(fw::text("Business Configurations"), QString(), bdv::glyph::tune, QColor::fromRgba(bdv::kSlate), false));
    into->addSpacing(14);
    into->addWidget(bds::infoTile({fw::text("Inventory Check"), b.checkAndUpdateInventory ? fw::text("Enabled") : fw::text("Disabled"), 0}, false, false));
    // An invalid date is not sent to the formatter; the tile gets an empty value instead.
    into->addWidget(bds::infoTile(
        {fw::text("Created Date"), b.createdDate.isValid() ? BusinessDateTime::formatDateTime(b.createdDate, QStringLiteral("dd-MM-yyyy")) : QString(), 0},
        false, false));
    into->addSpacing(20);
    into->addWidget(bds::text(fw::text("System Admin Configuration"), 14, QFont::DemiBold, bds::mainText()));
    into->addSpacing(12);
    // Makes one check box in a frame. setChecked() comes before the connection, so putting in the
    // present value does not call onChange; the other way round, each build with a ticked box
    // would report a change nobody made.
    const auto check = [&](const QString& label, bool value, const QString& name, std::function<void(bool)> onChange) {
        auto* box = new QCheckBox(label);
        box->setObjectName(name);
        box->setChecked(value);
        box->setStyleSheet(QStringLiteral("QCheckBox { padding: 8px 10px; border: 1px solid %1; border-radius: 10px; }")
                               .arg(value ? colourAtOpacity(primary, 0.4).name(QColor::HexArgb) : bds::borderGrey().name()));
        QObject::connect(box, &QCheckBox::toggled, box, [onChange = std::move(onChange)](bool on) { onChange(on); });
        return box;
    };
    into->addWidget(check(fw::text("Is Popular"), c->isPopular.value(), QStringLiteral("businessDetailIsPopular"), [c](bool on) { c->setIsPopular(on); }));
    into->addSpacing(8);
    into->addWidget(check(fw::text("Is Top Brand"), c->isTopBrand.value(), QStringLiteral("businessDetailIsTopBrand"), [c](bool on) { c->setIsTopBrand(on); }));
    into->addSpacing(8);
    auto* status = new QComboBox;
    status->setObjectName(QStringLiteral("businessDetailStatus"));
    status->addItem(TranslationKeys::textActive(), QStringLiteral("01"));
    status->addItem(TranslationKeys::textInactive(), QStringLiteral("02"));
    // "02" selects the second entry and any other code the first, so the index has to follow the
    // order of the addItem() calls above.
    status->setCurrentIndex(c->selectedStatus.value() == QLatin1String("02") ? 1 : 0);
    // Qt sends activated only when the user picks an entry, not when setCurrentIndex() is called,
    // so filling the box reports nothing. What goes to the controller is the code kept as item
    // data, not the translated word.
    QObject::connect(status, &QComboBox::activated, status, [c, status](int i) { c->setBusinessStatus(status->itemData(i).toString()); });
    auto* statusLabel = bds::text(fw::text("Business Status"), 13, QFont::Medium, bds::mainText(), 2);
    into->addWidget(new bds::BdsResponsiveColumns({statusLabel, status}, 420, 8, {3, 2}));
    into->addSpacing(16);
    const bool saving = c->isSavingConfig.value();
    QPushButton* save = bdv::actionButton(primary, bdv::glyph::save, saving ? fw::text("Saving...") : fw::text("Save"),
                                          QStringLiteral("businessDetailSave"),
                                          [c] { fw::spawn(c->saveBusinessConfiguration(), QStringLiteral("businessDetail.save")); });
    // A disabled button cannot start a second save while the first one runs. isSavingConfig is
    // watched by this card's region, so its change back builds the card again with a working
    // button. The minimum height holds the button's size when its text and icon are taken away
    // below.
    save->setEnabled(!saving);
    save->setMinimumHeight(40);
    if (saving) {
        // While the request runs a white spinner stands where the icon was, beside "Saving...".
        save->setIcon(QIcon());
        // The words are copied to the accessible name and to the label before setText() empties
        // the button; read later, both would be blank. The button's own text has to go, or it
        // would be painted underneath the label.
        save->setAccessibleName(save->text());
        auto* busy = new QLabel(save->text(), save);
        busy->setObjectName(QStringLiteral("businessDetailSaveLabel"));
        // The button's own white words, on its fill.
        QPalette words = busy->palette();
        words.setColor(QPalette::WindowText, AppColors::whiteStatic());
        busy->setPalette(words);
        // The button's style rule is addressed to QPushButton, so neither its white nor its weight
        // of 600 reaches a label inside it. Both are therefore set on the label directly.
        QFont bold = busy->font();
        bold.setWeight(QFont::DemiBold);
        busy->setFont(bold);
        save->setText(QString());
        // The margins repeat the button's padding of 12 and 6, and the stretches at both ends keep
        // the spinner and the words together in the middle.
        auto* row = new QHBoxLayout(save);
        row->setContentsMargins(12, 6, 12, 6);
        row->setSpacing(8);
        row->addStretch();
        auto* spinner = new KitSpinner(18, 2, Qt::white, save);
        spinner->setObjectName(QStringLiteral("businessDetailSaveSpinner"));
        spinner->setFixedSize(18, 18);
        row->addWidget(spinner);
        row->addWidget(busy);
        row->addStretch();
    }
    into->addWidget(save);
}

// Built like configPanel(), with a region that watches only the user list and its loading flag, so
// a reload of the users leaves the rest of the page as it is. rebuild() calls this only when the
// controller allows users to be managed.
QWidget* BusinessDetailStatisticsView::orgUsersPanel()
{
    BusinessDetailStatisticsController* c = m_controller.get();
    auto* region = new fw::Region([this](QVBoxLayout* into) { buildOrgUsers(into); });
    region->watch(c->orgUsers).watch(c->isOrgUsersLoading);
    auto* card = new bds::BdsSurfaceCard(region);
    card->setObjectName(QStringLiteral("businessDetailOrgUsers"));
    return card;
}

void BusinessDetailStatisticsView::buildOrgUsers(QVBoxLayout* into)
{
    BusinessDetailStatisticsController* c = m_controller.get();
    const QColor primary = AppColors::primary();
    into->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->addWidget(bds::sectionHeader(fw::text("Organization Users"), QString(), 0xe7ef, primary, false), 1);
    top->addWidget(bdv::actionButton(primary, 0xe7fe, fw::text("Add User"), QStringLiteral("businessDetailAddUser"),
                                     [c] { fw::spawn(c->showCreateOrgUserDialog(), QStringLiteral("businessDetail.addUser")); }));
    // The heading and the Add User button go in before the tests below, so they are there while
    // the list loads and when it is empty.
    into->addLayout(top);
    // The loading flag is tested before the list, so users from an earlier load are hidden behind
    // the spinner until the new list is ready.
    if (c->isOrgUsersLoading.value()) {
        into->addWidget(new KitSpinner(24, 2, primary), 0, Qt::AlignCenter);
        return;
    }
    const std::vector<User> users = c->orgUsers.value();
    if (users.empty()) {
        into->addWidget(bds::text(fw::text("No team users yet. Create a user and assign login locations."), 13, QFont::Normal, bds::mutedText(), 2));
        return;
    }
    // One card per user. The object names of the controls end in userId, which tells the same
    // button on different cards apart. The name shown falls back to u.id, a different field from
    // userId.
    for (const User& u : users) {
        const bool active = u.status == QLatin1String("01");
        auto* lines = new QWidget;
        auto* column = kit::flatLayout<QVBoxLayout>(lines, 3);
        auto* head = new QHBoxLayout;
        QLabel* name = bds::text(u.name.isEmpty() ? u.id : u.name, 14, QFont::DemiBold, bds::mainText());
        name->setObjectName(QStringLiteral("orgUserName:") + u.userId);
        head->addWidget(name, 1);
        head->addWidget(bdv::pill(active ? TranslationKeys::textActive() : TranslationKeys::textInactive(),
                                  QColor::fromRgba(active ? bdv::kGreen : bdv::kOrange), QStringLiteral("orgUserStatus:") + u.userId));
        column->addLayout(head);
        if (!u.userId.isEmpty())
            column->addWidget(bds::text(QStringLiteral("User ID: ") + u.userId, 12, QFont::Normal, bds::mutedText()));
        if (!u.phoneNo.isEmpty())
            column->addWidget(bds::text(u.phoneNo, 12, QFont::Normal, bds::mutedText()));
        // The user holds ids only, and the controller turns each into a label. The count shown
        // below is taken from the ids, so it does not depend on what the labels look like.
        QStringList labels;
        for (const QString& id : u.allowedBusinessIds)
            labels << c->businessLabelById(id);
        column->addWidget(bds::text(QStringLiteral("Locations: ") + QString::number(u.allowedBusinessIds.size()), 12, QFont::Medium, bds::mainText()));
        column->addWidget(bds::text(labels.join(QStringLiteral(", ")), 12, QFont::Normal, bds::mutedText(), 2));
        // A user without a default keeps the line with nothing after the colon, and no lookup is
        // made for an empty id.
        column->addWidget(bds::text(QStringLiteral("Default: ") + (u.defaultBusinessId.isEmpty() ? QString() : c->businessLabelById(u.defaultBusinessId)), 12,
                                    QFont::Normal, bds::mutedText()));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        // The user is captured by copy in both handlers, since the list being looped over is local
        // to this build.
        buttons->addWidget(bdv::actionButton(primary, bdv::glyph::edit, QStringLiteral("Edit"), QStringLiteral("orgUserEdit:") + u.userId,
                                             [c, u] { fw::spawn(c->showEditOrgUserDialog(u), QStringLiteral("businessDetail.editUser")); }));
        // The button offers the opposite of what the status chip says: a user with "01" gets a red
        // Deactivate, and one with any other status a green Activate. Its word and colour come
        // from the same flag as the chip, so they cannot disagree.
        buttons->addWidget(bdv::actionButton(QColor::fromRgba(active ? bdv::kRed : bdv::kGreen), bdv::glyph::power,
                                             active ? QStringLiteral("Deactivate") : QStringLiteral("Activate"),
                                             QStringLiteral("orgUserToggle:") + u.userId,
                                             [c, u] { fw::spawn(c->toggleOrgUserActive(u), QStringLiteral("businessDetail.toggleUser")); }));
        column->addLayout(buttons);
        auto* card = new QWidget;
        card->setObjectName(QStringLiteral("orgUserCard"));
        card->setAttribute(Qt::WA_StyledBackground);
        // The selector by object name keeps the border on the card; a rule without it would also
        // draw a frame around the labels and buttons inside. It has to match the name set above,
        // or the card loses its frame.
        card->setStyleSheet(QStringLiteral("#orgUserCard { border: 1px solid %1; border-radius: 12px; }").arg(bds::borderGrey().name()));
        auto* inner = new QVBoxLayout(card);
        inner->setContentsMargins(12, 10, 12, 10);
        inner->addWidget(lines);
        into->addWidget(card);
    }
}
