/*
 * Builds two phone screens: a picker that lists employees, and one employee's attendance with its
 * counters, table and mark buttons. Both fill in the options of the kit's listing page with
 * callbacks that read the controller's observable values, and regions watching those values redraw
 * when they change. The picker paints its rows through a delegate over a list model that is
 * refilled whenever the controller's users change. The details screen uses a table instead and
 * mirrors two controller flags into its footer buttons. Callbacks hold the controller as a raw
 * pointer, so it must outlive the page.
 */
#include "app/modules/hr/attendance_details/mobile/views/attendance_details_views.h"

#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/hr/attendance_details/shared/controllers/attendance_details_controllers.h"
#include "app/modules/hr/shared/hr_phone_cards.h"
#include "app/modules/hr/shared/hr_row_shimmers.h"
#include "app/modules/hr/shared/hr_tabs.h"
#include "framework/async.h"
#include "framework/list_model.h"
#include "framework/region.h"
#include "framework/row_delegate.h"
#include "app/core/constants/translation_keys.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/theme/status_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>

namespace attendance_details_views {

using theme::TextRole;
namespace card = kit::listing_card;

constexpr int kSideMargin = 15;

// A figure over its caption, in a card of its own.
QWidget* counter(const QString& name, const QString& glyph, int value, const QString& caption, QWidget* parent)
{
    // The name given serves three widgets: the figure bears it unchanged, the box adds "Card" and
    // the caption adds "Caption". For example "attendanceLateCount" finds the number itself.
    QFrame* box = card::plain(parent);
    box->setObjectName(name + QStringLiteral("Card"));
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    h->addWidget(card::well(glyph, box));
    auto* texts = new QVBoxLayout();
    QLabel* figure = card::text(QString::number(value), TextRole::SheetTitle, box);
    figure->setObjectName(name);
    texts->addWidget(figure);
    // A caption too long for its card is cut with an ellipsis.
    QLabel* line = card::elided(caption, TextRole::Label, box, true);
    line->setObjectName(name + QStringLiteral("Caption"));
    texts->addWidget(line);
    // The stretch gives the texts all the width the icon leaves.
    h->addLayout(texts, 1);
    return box;
}

// A member of staff the picker offers: the user's mark, the name and whether they are active,
// and under them the phone number and the role, each under its caption.
class AttendancePickRowDelegate final : public fw::RowDelegate<User> {
public:
    // The layout in paintRow() is built for this row height. Of 112 pixels the card keeps 102
    // after its margins, and the lowest text ends 93 pixels below the card's top, so larger text
    // or another line needs a higher row.
    explicit AttendancePickRowDelegate(QObject* parent) : fw::RowDelegate<User>(112, parent) {}

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const User& member) const override
    {
        // Five pixels off the top and bottom leave a gap of ten between neighbouring cards.
        const QRect card = option.rect.adjusted(0, 5, 0, -5);
        const AppColors& colors = AppColors::instance();
        const bool dark = ThemeState::instance().isDark().value();
        // The painter is shared with the other rows, so the pen, brush, font and render hint
        // changed here are put back by the restore() at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(colors.borderSoft);
        painter->setBrush(colors.cardSurface);
        painter->drawRoundedRect(card, 10, 10);

        // The user's mark in a tinted square.
        const QRect mark(card.left() + 12, card.top() + 12, 40, 40);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colourAtOpacity(AppColors::primary(), 0.12));
        painter->drawRoundedRect(mark, 8, 8);
        // Insets of 8 on each side turn the 40 pixel square into 24, the size the pixmap is asked
        // for. The device's pixel ratio is passed along so that the icon stays sharp on dense
        // screens.
        painter->drawPixmap(mark.adjusted(8, 8, -8, -8),
                            materialicons::pixmap(MaterialIcon::person, 24, AppColors::primary(), painter->device()->devicePixelRatioF()));

        // Active: a green dot and "Active"; anything else a red dot and "Not Active".
        const bool active = member.status == QLatin1String("01");
        const QString state = active ? TranslationKeys::textActive() : TranslationKeys::textNotActive();
        QFont small = option.font;
        small.setPixelSize(12);
        // Measured with the font the text is drawn in. The text's rectangle loses 19 pixels on the
        // left and 6 on the right, 25 in all, so the 28 added here leave 3 to spare and the state
        // is not cut.
        const int pillWidth = QFontMetrics(small).horizontalAdvance(state) + 28;
        // The pill is placed from the card's right edge and before the name is drawn, because the
        // name gets only the room that is left of it.
        const QRect pill(card.right() - pillWidth - 12, mark.center().y() - 11, pillWidth, 22);
        painter->setBrush(active ? colourAtOpacity(status_colors::goodText(), 0.10)
                                 : (dark ? colourAtOpacity(status_colors::badDot(), 0.20) : status_colors::badFill()));
        painter->drawRoundedRect(pill, 11, 11);
        painter->setBrush(active ? status_colors::goodDot() : status_colors::badDot());
        // A radius of 4 around a centre 11 pixels in makes the dot end at about 15, clear of the
        // text that begins at 19.
        painter->drawEllipse(QPoint(pill.left() + 11, pill.center().y() + 1), 4, 4);
        painter->setFont(small);
        painter->setPen(active ? (dark ? status_colors::goodDot() : status_colors::goodText())
                               : (dark ? status_colors::badDot() : status_colors::badText()));
        drawElided(painter, pill.adjusted(19, 0, -6, 0), state);

        QFont bold = option.font;
        bold.setPixelSize(15);
        bold.setWeight(QFont::DemiBold);
        painter->setFont(bold);
        painter->setPen(colors.shade900);
        // Keeps 12 pixels free on both sides of the name. With the mark ending at 60 and the pill
        // starting at 300, the name starts at 72 and is 216 wide, so it ends at 288; longer names
        // are elided.
        drawElided(painter, QRect(mark.right() + 12, mark.top(), pill.left() - mark.right() - 24, mark.height()), member.name);

        // The two captioned cells, side by side under the name.
        const int top = mark.bottom() + 8;
        // Halves what is left between the side insets of 12. A card 360 wide gives 168, so the
        // cells start 12 and 180 pixels in, and each text is 160 wide with 8 kept free before the
        // next cell.
        const int half = (card.width() - 24) / 2;
        const std::pair<QString, QString> cells[] = {
            {QStringLiteral("Phone Number"), member.phoneNo},
            {QStringLiteral("Role"), EmployeeListingForAttendanceController::roleLabel(member.role)}};
        int left = card.left() + 12;
        for (const auto& [caption, value] : cells) {
            painter->setFont(small);
            painter->setPen(colors.shade600);
            drawElided(painter, QRect(left, top, half - 8, 16), caption);
            // Starts from a copy of the small font, since the next cell's caption needs that one
            // unchanged.
            QFont strong = small;
            strong.setPixelSize(13);
            strong.setWeight(QFont::Medium);
            painter->setFont(strong);
            painter->setPen(colors.shade900);
            drawElided(painter, QRect(left, top + 16, half - 8, 18), value);
            left += half;
        }
        painter->restore();
    }
};

} // namespace attendance_details_views

EmployeeListingForAttendanceView::EmployeeListingForAttendanceView(
    std::shared_ptr<EmployeeListingForAttendanceController> controller, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller)),
      m_model(std::make_unique<fw::ListModel<User>>([](const User& u) { return u.name; }))
{
    // The constructor sets up the whole page; after that the view acts only through its callbacks.
    // They use the raw pointer c, which stays good because m_controller shares ownership of the
    // controller.
    setObjectName(QStringLiteral("EmployeeListingForAttendanceView"));
    EmployeeListingForAttendanceController* c = m_controller.get();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("attendancePicker"), QStringLiteral("Employees List"),
                                                    std::move(onBack), QStringLiteral("attendancePickerPanel"));
    o.onRefresh = [c] { fw::spawn(c->fetchDataFromServer(), QStringLiteral("attendance.picker.refresh")); };
    o.contentMargins = QMargins(attendance_details_views::kSideMargin, theme::space::m, attendance_details_views::kSideMargin, 0);
    // The page is given the address of the controller's own search text, not a copy, which is one
    // more reason why the page must go before the controller.
    o.searchText = &c->searchText;
    o.onSearch = [c](const QString& text) { c->filterList(text); };
    o.isLoading = [c] { return c->isLoading.value(); };
    o.skeleton = [](QWidget* parent) -> QWidget* { return new TeamRowsShimmer(parent); };
    o.skeletonOverRowView = true;
    o.isEmpty = [c] { return c->users.value().empty(); };
    o.rowView = [this, c](QWidget* parent) -> QWidget* {
        auto* list = new QListView(parent);
        list->setObjectName(QStringLiteral("attendancePickerList"));
        // The delegate has the list as its parent and is deleted with it. The model belongs to the
        // view and is only lent to the list, which the destructor has to respect.
        fw::setUpRowView(list, m_model.get(), new attendance_details_views::AttendancePickRowDelegate(list));
        QObject::connect(list, &QListView::clicked, list, [this, c](const QModelIndex& index) {
            // rowAt() answers with a pointer, so an index that no longer has a row opens nothing.
            if (const User* member = m_model->rowAt(index.row()))
                fw::spawn(c->updateUser(*member), QStringLiteral("attendance.picker.open"));
        });
        return list;
    };
    o.watchBody = [c](fw::Region& body) { body.watch(c->users).watch(c->isLoading); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kit::listingPage(std::move(o), this));
    // The parameter pack lets one lambda serve both uses: as a subscriber it is handed the new
    // value and ignores it, and the plain call below passes nothing. Either way the model is
    // refilled from the controller's current users.
    const auto fill = [this, c](auto&&...) { m_model->assign(c->users.value()); };
    m_bindings += c->users.subscribe(fill);
    // Shows the users the controller already holds, without waiting for their next change.
    fill();
}

// C++ destroys a class's members before its base, and the QWidget base is what normally deletes
// the children. Left to that order, m_model would be gone while the list still pointed at it. The
// subscriptions are dropped first, so no change to the users can refill the model during the
// teardown.
EmployeeListingForAttendanceView::~EmployeeListingForAttendanceView()
{
    // The page (its list over the model) goes before the model.
    m_bindings.clear();
    // Direct children only: each of them deletes its own descendants, and a list that held those
    // as well would delete them twice.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void buildScreen(AttendanceDetailsView& view, std::function<void()> onBack)
{
    AttendanceDetailsController* c = view.controller();
    namespace v = attendance_details_views;
    // The title is settled once, when the screen is built: the employee's name, or the general
    // title when the name is empty. A later change of the user does not alter it.
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("attendanceDetails"),
                            c->user.value().name.isEmpty() ? QStringLiteral("Attendance Details") : c->user.value().name,
                            std::move(onBack), QStringLiteral("attendanceDetailsPanel"));
    o.onRefresh = [c] { fw::spawn(c->getUserAttendance(), QStringLiteral("attendance.details.refresh")); };
    o.contentMargins = QMargins(v::kSideMargin, theme::space::m, v::kSideMargin, 0);
    o.searchField = false;
    // The counters sit in a region of their own, so a new count redraws just this row and not the
    // table.
    o.header = [c](QWidget* parent) {
        auto* region = new fw::Region([c](QVBoxLayout* into) {
            into->setContentsMargins(0, 0, 0, 0);
            auto* row = new QHBoxLayout();
            row->setSpacing(theme::space::m);
            // Created without a parent; the widgets get theirs when the row is added to the
            // region's layout. Equal stretch makes both cards the same width.
            row->addWidget(v::counter(QStringLiteral("attendanceLateCount"), QStringLiteral("⏰"), c->lateCount.value(),
                                      QStringLiteral("Late Count"), nullptr), 1);
            row->addWidget(v::counter(QStringLiteral("attendanceAbsentCount"), QStringLiteral("📋"), c->absentCount.value(),
                                      QStringLiteral("Absent Days"), nullptr), 1);
            into->addLayout(row);
        }, parent);
        region->watch(c->lateCount).watch(c->absentCount);
        return region;
    };
    hr_list::controllerTabs(o, c);
    o.isEmpty = [c] { return c->attendanceList.value().empty(); };
    kit::ListingTable table;
    table.objectName = QStringLiteral("attendanceDetailsTable");
    table.columns = {{QStringLiteral("date"), QStringLiteral("Date"), 120},
                     {QStringLiteral("checkIn"), QStringLiteral("Check In"), 110},
                     {QStringLiteral("checkOut"), QStringLiteral("Check Out"), 110},
                     {QStringLiteral("late"), QStringLiteral("Late"), 100},
                     {QStringLiteral("absent"), QStringLiteral("Absent"), 100},
                     {QStringLiteral("overTime"), QStringLiteral("Over Time"), 120}};
    table.rowCount = [c] { return int(c->attendanceList.value().size()); };
    table.rowAt = [c](int row) {
        grid::DataGridRow out;
        const auto& list = c->attendanceList.value();
        // The row number comes from the table, so it is checked against the list as it is now.
        // Outside the list the answer is a row without cells.
        if (row < 0 || row >= int(list.size()))
            return out;
        const std::map<QString, QString> values = AttendanceDetailsController::rowValues(list[size_t(row)]);
        // These keys have to agree with the column names above, in the same order, and with the
        // keys rowValues() fills in. values.at() throws std::out_of_range for a key that is
        // missing from the map, so a new column has to be added in all three places.
        for (const char* key : {"date", "checkIn", "checkOut", "late", "absent", "overTime"}) {
            const QString column = QString::fromLatin1(key);
            out.cells.push_back(grid::TableDesignUtil::normalDataGridCell(column, values.at(column)));
        }
        return out;
    };
    table.watch = [c](fw::Region& rows) { rows.watch(c->attendanceList); };
    o.table = std::move(table);
    o.watchBody = [c](fw::Region& body) { body.watch(c->attendanceList).watch(c->loads); };
    auto* layout = new QVBoxLayout(&view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kit::listingPage(std::move(o), &view), 1);

    // The footer gets flags of its own, held by shared pointers. They start with the controller's
    // present values, and the subscriptions below pass on each later change; since these belong to
    // the view's bindings, they end with them.
    auto checkIn = std::make_shared<fw::Rx<bool>>(c->canCheckIn.value());
    auto checkOut = std::make_shared<fw::Rx<bool>>(c->canCheckOut.value());
    view.bindings() += c->canCheckIn.subscribe([checkIn](const bool& on) { checkIn->set(on); });
    view.bindings() += c->canCheckOut.subscribe([checkOut](const bool& on) { checkOut->set(on); });
    // Both buttons run the same action and do not say which was pressed. The choice between
    // check-in and check-out is left to the controller, and the two flags only govern which button
    // can be used.
    const auto mark = [c] { fw::spawn(c->markAttendance(), QStringLiteral("attendance.details.mark")); };
    layout->addWidget(hr_phone_cards::footerRow({{QStringLiteral("CheckIn"), QStringLiteral("attendanceDetailsCheckIn"), checkIn, mark},
                                                 {QStringLiteral("CheckOut"), QStringLiteral("attendanceDetailsCheckOut"), checkOut, mark}},
                                                &view));
}
