// A restaurant's information panel and its reviews pop-up, opened over its menu.
#include "app/modules/storefront/web/views/storefront_discovery_views.h"

#include "app/core/utils/business_date_time.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/modules/storefront/shared/controllers/restaurant_more_info_view_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_reviews_popup_controller.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/shell/location/platform_map_preview.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/row_delegate.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The frame both pop-ups share: the page's look and margins and its own close bar, which goes back
// (each opens over the restaurant's page and leaves by it, or by Escape).
QVBoxLayout* popupFrame(QWidget* page, const QString& title, const QString& barName)
{
    sfui::stylePage(page);
    auto* root = new QVBoxLayout(page);
    root->setContentsMargins(20, 16, 20, 16);
    auto* bar = new CustomAppBarForPopup(
        [] {
            // The navigator is looked up at the click, not when the bar is built, and without a
            // root navigator the click does nothing. The callback captures nothing, so it holds on
            // to neither the page nor its controller.
            if (auto* navigator = fw::Navigator::root())
                navigator->back();
        },
        title, {.flatStyle = true}, page);
    bar->setObjectName(barName);
    root->addWidget(bar);
    // The bar is already the first item; callers append their own content below it, inside the
    // margins set here.
    return root;
}

} // namespace

// ---- restaurant information ----

RestaurantMoreInfoView::RestaurantMoreInfoView(std::shared_ptr<RestaurantMoreInfoViewController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("RestaurantMoreInfoView"), parent)
{
    // A local copy that the click handlers below capture by value, so they don't depend on the
    // view's own member.
    auto c = m_controller;
    auto* root = popupFrame(this, QStringLiteral("Restaurant Info"), QStringLiteral("infoBar"));
    // The name, phone number, hours, city and address are read once, while the view is being
    // built. Only the folding of the week is subscribed to below, so the controller must hold its
    // data before this constructor runs.
    root->addWidget(sfui::label(c->businessName.value(), this, 11, false, "infoName"));

    root->addWidget(sfui::label(QStringLiteral("Contact"), this, 12, true));
    auto* call = sfui::quietButton(c->phoneNo.value().isEmpty() ? QStringLiteral("No phone number") : c->phoneNo.value(), this,
                                   "infoCall");
    // A number that fails the check is still shown, but on a disabled button, so a click can reach
    // callRestaurant() only for a number that passed when the panel was built.
    call->setEnabled(RestaurantMoreInfoViewController::isDialable(c->phoneNo.value()));
    connect(call, &QPushButton::clicked, this, [c] { c->callRestaurant(); });
    root->addWidget(call);

    root->addWidget(sfui::label(QStringLiteral("Opening hours"), this, 12, true));
    auto* hours = sfui::card(this);
    auto* h = new QVBoxLayout(hours);
    h->addWidget(sfui::label(QStringLiteral("Today · ") + c->todayText.value(), hours, 10, true, "infoToday"));
    // Created without words: the subscriber at the end of the constructor gives it both text and
    // arrow.
    auto* toggle = sfui::quietButton({}, hours, "infoScheduleToggle");
    h->addWidget(toggle);
    // The seven-day table gets a widget of its own so that a single setVisible() folds all its
    // rows; a bare grid layout can't be hidden.
    auto* week = new QWidget(hours);
    auto* grid = new QGridLayout(week);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const TimeSchedule& day : c->businessTimings) {
        grid->addWidget(sfui::label(day.dayName, week, 10), row, 0);
        auto* when = sfui::label(c->scheduleText(day), week, 10);
        when->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The row number moves on only here, after both cells of a day are placed: the first day
        // fills (0, 0) and (0, 1), the next (1, 0) and (1, 1). With no timings the table stays
        // empty.
        grid->addWidget(when, row++, 1);
    }
    h->addWidget(week);
    root->addWidget(hours);

    root->addWidget(sfui::label(QStringLiteral("Location"), this, 12, true));
    // An empty city adds no label, so no blank line stands above the address.
    if (!c->cityName.value().isEmpty())
        root->addWidget(sfui::label(c->cityName.value(), this, 10, true, "infoCity"));
    root->addWidget(sfui::label(c->address.value(), this, 10, false, "infoAddress"));
    PlatformMapPreview::Config mapConfig;
    mapConfig.latitude = c->latitude;
    mapConfig.longitude = c->longitude;
    mapConfig.height = 168;
    auto* map = new PlatformMapPreview(mapConfig, this);
    map->setObjectName(QStringLiteral("infoMap"));
    root->addWidget(map);
    root->addStretch();

    // The words with an arrow after them, up while the week is shown, down while it is folded.
    toggle->setLayoutDirection(Qt::RightToLeft);
    // The subscriber holds plain pointers to two child widgets, so it must not outlive the view;
    // keeping the subscription in m_bindings ties it to the view.
    m_bindings += c->showFullSchedule.subscribe([toggle, week](bool full) {
        toggle->setText(full ? QStringLiteral("View less") : QStringLiteral("View full schedule"));
        toggle->setIcon(QIcon(materialicons::pixmap(full ? MaterialIcon::expandLess : MaterialIcon::expandMore, 18,
                                                    AppColors::primary())));
        week->setVisible(full);
    });
    // Runs the subscriber with the current value. It is needed once the widgets exist, as the
    // button has no words yet and the week has not been folded to match the controller.
    c->showFullSchedule.refresh();
    // The click changes only the controller's value; text, arrow and visibility follow through the
    // subscriber, so a change made elsewhere shows in the same way.
    connect(toggle, &QPushButton::clicked, this, [c] { c->showFullSchedule.set(!c->showFullSchedule.value()); });
}

RestaurantMoreInfoView::~RestaurantMoreInfoView() = default;

QSize RestaurantMoreInfoView::sizeHint() const
{
    // Only a wish: the dialog is bounded by the window, down to what its content needs.
    return QWidget::sizeHint().expandedTo(QSize(460, 0));
}

// ---- reviews ----

namespace {

// The stars' amber, shared by a review's stars and the bars of the star counts.
QColor reviewStarColour()
{
    return QColor(0xF5, 0x9E, 0x0B);
}

class ReviewDelegate final : public fw::RowDelegate<Reviews> {
public:
    // Tied to the offsets in paintRow(): the card is inset by 3 above and below, and its last line
    // ends at 46 + 20 = 66, so 66 + 6 fills the 72 exactly. Another line of text needs a larger
    // number here.
    ReviewDelegate() : fw::RowDelegate<Reviews>(72) {}

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const Reviews& review) const override
    {
        const AppColors& c = AppColors::instance();
        const QRect r = option.rect.adjusted(4, 3, -4, -3);
        // The view paints its rows with one painter, so the pen, brush and font changed below must
        // be put back before the next row.
        p->save();
        p->setPen(c.borderSoft);
        p->setBrush(c.cardSurface);
        p->drawRoundedRect(r, 8, 8);
        // The reviewer's first name only.
        const QString first = review.receiverName.trimmed().section(QLatin1Char(' '), 0, 0);
        QFont f = option.font;
        f.setBold(true);
        p->setFont(f);
        p->setPen(c.black);
        // The asterisks are a fixed five, whatever the length of the rest of the name, and are
        // drawn even when the name is empty.
        drawElided(p, QRect(r.left() + 12, r.top() + 6, r.width() / 2, 20), first + QStringLiteral(" *****"));
        f.setBold(false);
        p->setFont(f);
        p->setPen(reviewStarColour());
        // Rounded to whole stars, halves upwards: 3.6 gives four filled and one hollow, 4.5 gives
        // five filled. The clamp keeps the two counts adding up to five for a rating outside 0 to
        // 5.
        const int stars = std::clamp(int(std::lround(review.rating)), 0, 5);
        p->drawText(QRect(r.left() + 12, r.top() + 26, 120, 18), Qt::AlignLeft | Qt::AlignVCenter,
                    QString(stars, QChar(0x2605)) + QString(5 - stars, QChar(0x2606)));
        p->setPen(c.shade600);
        // The box starts 180 from the right edge and is 168 wide, which leaves the same 12 margin
        // as the texts on the left.
        p->drawText(QRect(r.right() - 180, r.top() + 6, 168, 20), Qt::AlignRight | Qt::AlignVCenter,
                    BusinessDateTime::formatQt(review.createdDate, QStringLiteral("dd/MM/yyyy hh:mm AP")));
        drawElided(p, QRect(r.left() + 12, r.top() + 46, r.width() - 24, 20), review.description);
        p->restore();
    }
};

} // namespace

namespace {

// The share of each star count as a bar drawn to scale on a soft track, the count's label at the
// left: drawn, so a font without block glyphs never shows black boxes.
class RatingBars final : public QWidget {
public:
    explicit RatingBars(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("reviewsBars"));
        setMinimumWidth(160);
        // The height is fixed because it depends only on the number of bars, and setBars() sets
        // it; the width takes what the layout gives.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setBars(std::vector<RatingBarData> bars)
    {
        m_bars = std::move(bars);
        // Five bars make 5 * 18 = 90; an empty list folds the widget to no height. The update()
        // after it is still needed, as new ratios with the same number of bars change no size.
        setFixedHeight(int(m_bars.size()) * kRow);
        update();
    }
    // Where the bar of row `index` is filled, in this widget.
    QRectF fillOf(size_t index) const
    {
        // `index` must be below the number of bars, as nothing checks it. The ratio is a share
        // from 0 to 1: 0.25 on a track 200 wide fills 50, and values outside the range are held at
        // its ends.
        const QRectF track = trackOf(index);
        return QRectF(track.topLeft(), QSizeF(track.width() * std::clamp(m_bars[index].ratio, 0.0, 1.0), track.height()));
    }
    QRectF trackOf(size_t index) const
    {
        // All tracks start at the same place, 8 past the widest label, so their lengths can be
        // compared.
        const qreal left = labelWidth() + 8;
        // The 8-high track is centred in its 18-high row, (18 - 8) / 2 = 5 from the top, so row 2
        // starts at 36 + 5 = 41. The lower bound of 0 stops the width from turning negative when
        // the labels need more room than there is.
        return QRectF(left, qreal(index) * kRow + (kRow - 8) / 2.0, std::max<qreal>(0, width() - left), 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColors& c = AppColors::instance();
        for (size_t i = 0; i < m_bars.size(); ++i) {
            p.setPen(c.shade600);
            p.drawText(QRectF(0, qreal(i) * kRow, labelWidth(), kRow), Qt::AlignLeft | Qt::AlignVCenter, labelOf(i));
            p.setPen(Qt::NoPen);
            p.setBrush(c.borderSoft);
            p.drawRoundedRect(trackOf(i), 4, 4);
            // A star count without reviews shows just its empty track.
            if (fillOf(i).width() > 0) {
                p.setBrush(reviewStarColour());
                p.drawRoundedRect(fillOf(i), 4, 4);
            }
        }
    }

private:
    // The height of a row, shared by setBars(), trackOf() and paintEvent(); the widget's height
    // and the drawing agree only while all three use it.
    static constexpr int kRow = 18;
    QString labelOf(size_t index) const { return m_bars[index].label + QStringLiteral(" \u2605"); }
    qreal labelWidth() const
    {
        qreal widest = 0;
        for (size_t i = 0; i < m_bars.size(); ++i)
            widest = std::max(widest, QFontMetricsF(font()).horizontalAdvance(labelOf(i)));
        // Rounded up, so the label's rectangle is never narrower than its text. Measured afresh at
        // each call, so it follows the font and the current labels.
        return std::ceil(widest);
    }
    std::vector<RatingBarData> m_bars;
};

} // namespace

// While the reviews load: grey shapes of the summary (three bars beside five rows of a short and a
// long bar), of the three sort tabs and of six review tiles.
QWidget* reviewsLoading(QWidget* parent)
{
    // Every shape is a child of this one widget, so the caller shows or hides the whole
    // placeholder at once.
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("reviewsLoading"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* summary = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    for (const auto& [w, h] : {std::pair{90, 14}, std::pair{60, 28}, std::pair{120, 14}})
        left->addWidget(new ShimmerBox(w, h, 4, holder));
    left->addStretch();
    summary->addLayout(left, 1);
    auto* right = new QVBoxLayout();
    for (int i = 0; i < 5; ++i) {
        auto* barRow = new QHBoxLayout();
        barRow->addWidget(new ShimmerBox(16, 10, 4, holder));
        // The stretch gives this box the rest of the row beside the fixed short one, so the long
        // bars grow with the pop-up.
        barRow->addWidget(new ShimmerBox(0, 10, 4, holder), 1);
        right->addLayout(barRow);
    }
    summary->addLayout(right, 1);
    column->addLayout(summary);
    auto* tabs = new QHBoxLayout();
    tabs->addStretch();
    for (const int w : {110, 140, 160})
        tabs->addWidget(new ShimmerBox(w, 32, 16, holder));
    tabs->addStretch();
    column->addLayout(tabs);
    for (int i = 0; i < 6; ++i) {
        auto* tile = new QHBoxLayout();
        // The corner value is half the side, 18 of 36, for a round picture shape; the tabs (16 of
        // 32) and chips (11 of 22) get round ends in the same way.
        tile->addWidget(new ShimmerBox(36, 36, 18, holder), 0, Qt::AlignTop);
        auto* lines = new QVBoxLayout();
        auto* head = new QHBoxLayout();
        head->addWidget(new ShimmerBox(0, 12, 4, holder), 1);
        head->addWidget(new ShimmerBox(60, 12, 4, holder));
        lines->addLayout(head);
        for (int l = 0; l < 3; ++l)
            lines->addWidget(new ShimmerBox(0, 10, 4, holder));
        auto* chips = new QHBoxLayout();
        chips->addWidget(new ShimmerBox(110, 22, 11, holder));
        chips->addWidget(new ShimmerBox(110, 22, 11, holder));
        chips->addStretch();
        lines->addLayout(chips);
        tile->addLayout(lines, 1);
        column->addLayout(tile);
    }
    // Takes up the spare height, so the shapes stay together at the top when the holder is
    // stretched.
    column->addStretch();
    return holder;
}

// The list is given the addresses of both members, so they must stay in place as long as the view
// uses them; one heap object owned by the view sees to that.
struct RestaurantReviewsPopupView::Parts {
    fw::ListModel<Reviews> model{[](const Reviews& r) { return QVariant(r.description); }};
    ReviewDelegate delegate;
};

RestaurantReviewsPopupView::RestaurantReviewsPopupView(std::shared_ptr<RestaurantReviewsPopupController> controller,
                                                       QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("RestaurantReviewsPopupView"), parent),
      m_parts(std::make_unique<Parts>())
{
    Parts& p = *m_parts;
    auto c = m_controller;
    auto* root = popupFrame(this, QStringLiteral("Reviews"), QStringLiteral("reviewsBar"));
    root->addWidget(sfui::label(c->restaurantName.value(), this, 11, false, "reviewsRestaurant"));
    auto* summary = sfui::card(this);
    auto* row = new QHBoxLayout(summary);
    auto* average = sfui::label({}, summary, 12, true, "reviewsAverage");
    row->addWidget(average, 1);
    auto* bars = new RatingBars(summary);
    row->addWidget(bars, 1);
    root->addWidget(summary);
    auto* loading = reviewsLoading(this);
    // The placeholder and the list have the same stretch and are never shown together, so each in
    // turn fills the space the other leaves.
    root->addWidget(loading, 1);
    auto* tabs = new QHBoxLayout();
    // The first of each pair is the id passed to updateSortById() and compared with
    // selectedSortId, so it must match the controller's ids; only the second is shown.
    const std::pair<const char*, const char*> kSorts[] = {
        {"newest", "Newest"}, {"highest", "Highest Rating"}, {"lowest", "Lowest Rating"}};
    std::vector<QPushButton*> sortButtons;
    for (const auto& [id, text] : kSorts) {
        auto* b = sfui::quietButton(QString::fromLatin1(text), this, "reviewsSort");
        // refresh() finds the selected tab by this name, such as "reviewsSort_newest", so the
        // prefix here and there must stay the same.
        b->setObjectName(QStringLiteral("reviewsSort_") + QString::fromLatin1(id));
        b->setCheckable(true);
        // The click handler runs long after this loop and the local array are gone, so it captures
        // a string of its own.
        const QString sort = QString::fromLatin1(id);
        connect(b, &QPushButton::clicked, this, [c, sort] { c->updateSortById(sort); });
        tabs->addWidget(b);
        sortButtons.push_back(b);
    }
    tabs->addStretch();
    root->addLayout(tabs);
    auto* list = sfui::listOnPage(QStringLiteral("reviewsList"), this);
    fw::setUpRowView(list, &p.model, &p.delegate);
    root->addWidget(list, 1);
    // Captured as a pointer, because capturing the reference `p` by value would copy the whole
    // Parts object, and the list would not see the copy's rows.
    Parts* parts = &p;
    // Brings the whole pop-up in line with the controller, whichever value changed. The
    // subscriptions below each keep a copy of it, which is why it captures plain pointers and a
    // copy of the button list.
    const auto refresh = [parts, c, summary, average, bars, loading, list, sortButtons] {
        average->setText(QStringLiteral("All Ratings\n") + QString::number(c->averageRating.value(), 'f', 1)
                         + QStringLiteral("  ·  ")
                         + storefront::countText(c->totalReviews.value(), QStringLiteral("review"), QStringLiteral("reviews")));
        bars->setBars(c->ratingBars.value());
        const bool waiting = c->isLoading.value();
        loading->setVisible(waiting);
        summary->setVisible(!waiting);
        list->setVisible(!waiting);
        // The tabs sit in a bare layout, which has no visibility of its own, so each button is
        // hidden separately.
        for (QPushButton* b : sortButtons)
            b->setVisible(!waiting);
        // Checks the tab whose name carries the selected id and unchecks the others; an id that
        // matches none leaves all of them unchecked.
        for (QPushButton* b : sortButtons)
            b->setChecked(b->objectName() == QStringLiteral("reviewsSort_") + c->selectedSortId.value());
        parts->model.assign(c->sortedAndFilteredReviews());
    };
    // Only these three values trigger a refresh. The average, the total and the reviews are read
    // along with them, so the controller must set those before it changes one of the three.
    m_bindings += c->isLoading.subscribe([refresh](bool) { refresh(); });
    m_bindings += c->selectedSortId.subscribe([refresh](const QString&) { refresh(); });
    m_bindings += c->ratingBars.subscribe([refresh](const auto&) { refresh(); });
    // The first fill, which also decides whether the placeholder or the reviews are seen when the
    // pop-up opens.
    refresh();
}

// Defined here, where Parts is a complete type, as destroying the pointer to it requires.
RestaurantReviewsPopupView::~RestaurantReviewsPopupView() = default;

QSize RestaurantReviewsPopupView::sizeHint() const
{
    // Only a wish: the dialog is bounded by the window, down to what its content needs.
    return QWidget::sizeHint().expandedTo(QSize(560, 560));
}
