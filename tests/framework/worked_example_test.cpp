// The worked example of src/framework/README.md: one screen made the way every screen is made,
// compiled and run here so the example cannot drift from the framework.
//
// The screen lists a restaurant's tables from the back end, filters them by a search field and
// seats guests at the selected table through a dialog that returns how many sat down.
#include "app/base/json/json_read.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/v1_api_client.h"
#include "framework/async.h"
#include "framework/controller.h"
#include "framework/form_bindings.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/request_guard.h"
#include "framework/row_delegate.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace example {

// ---- 1. The record and where it comes from ------------------------------------------------------

struct DiningTable {
    QString id;
    QString name;
    int seats = 0;
    int seated = 0;
    bool operator==(const DiningTable&) const = default;
};

// What the controller needs from the back end, declared where it is consumed; the program
// registers the real one at start-up, a test registers whatever it wants to drive.
class TableSource {
public:
    virtual ~TableSource() = default;
    // The tables, or an error text.
    virtual QCoro::Task<std::pair<std::vector<DiningTable>, QString>> list() = 0;
};

class RestTableSource : public TableSource {
public:
    QCoro::Task<std::pair<std::vector<DiningTable>, QString>> list() override
    {
        auto request = V1ApiClient::get(QStringLiteral("tables"));
        V1ApiClient::Result reply = co_await std::move(request);
        std::vector<DiningTable> tables;
        if (reply.isFailure())
            co_return std::pair{tables, reply.error()->userMessage()};
        // The lenient readers: a missing or odd field gives its default, never an exception.
        const jsonio::Value* data = reply.data() ? jsonio::find(*reply.data(), "data") : nullptr;
        const jsonio::Value* rows = data && data->is_object() ? jsonio::find(data->as_object(), "tables") : nullptr;
        if (rows && rows->is_array()) {
            for (const auto& row : rows->as_array()) {
                if (!row.is_object())
                    continue;
                const auto& o = row.as_object();
                tables.push_back({jsonio::readAnyAsText(jsonio::find(o, "id")), jsonio::readAnyAsText(jsonio::find(o, "name")),
                                  int(jsonio::coerceToInt(jsonio::find(o, "seats"))), 0});
            }
        }
        co_return std::pair{tables, QString()};
    }
};

// ---- 2. The controller: all state and logic, no widgets ---------------------------------------

class TablesController : public fw::Controller {
public:
    TablesController(std::shared_ptr<TableSource> source, fw::Navigator* navigator)
        : m_source(std::move(source)),
          m_navigator(navigator)
    {}

    fw::RxList<DiningTable> tables;
    fw::Rx<QString> error;
    fw::Rx<bool> loading{false};
    fw::FormField search;

    // Loads the tables. A newer load supersedes an older one; a closed screen is never touched.
    QCoro::Task<> load()
    {
        auto ticket = m_guard.next();
        loading.set(true);
        auto request = m_source->list();
        auto [rows, failure] = co_await fw::guarded(lifeToken(), std::move(request));
        if (!ticket.isCurrent())
            co_return;
        loading.set(false);
        error.set(failure);
        if (failure.isEmpty())
            tables.set(std::move(rows)); // a failed load keeps what was shown, and says so
    }

    // Asks how many guests sit down at `tableId` and records it.
    QCoro::Task<> seatGuests(QString tableId);

    bool matches(const DiningTable& table) const
    {
        const QString needle = search.text.value().trimmed();
        return needle.isEmpty() || table.name.contains(needle, Qt::CaseInsensitive);
    }

protected:
    void onReady() override { fw::spawn(load(), QStringLiteral("tables.load")); }

private:
    std::shared_ptr<TableSource> m_source;
    fw::Navigator* m_navigator;
    fw::RequestGuard m_guard{this};
};

// ---- 3. A dialog with a typed result -----------------------------------------------------------

// Its own small controller holds the form; the dialog closes itself by its handle.
class SeatGuestsController : public fw::Controller {
public:
    explicit SeatGuestsController(int seats) : m_seats(seats)
    {
        guests.setRequired(true, QStringLiteral("How many guests?"));
        guests.addFormatter(fw::formatters::digitsOnly());
        guests.addValidator([seats](const QString& text) {
            return text.toInt() < 1 || text.toInt() > seats ? QStringLiteral("This table seats 1 to %1").arg(seats) : QString();
        });
        form.add(guests);
    }
    fw::FormField guests;
    fw::FormGroup form;

private:
    int m_seats;
};

class SeatGuestsDialog : public QWidget {
public:
    SeatGuestsDialog(const fw::RouteContext& ctx, std::shared_ptr<SeatGuestsController> controller)
        : m_controller(std::move(controller))
    {
        setObjectName(QStringLiteral("seatGuestsDialog"));
        setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(this);
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("guestsField"));
        edit->setPlaceholderText(QStringLiteral("Guests"));
        auto* errorLabel = new QLabel;
        errorLabel->setObjectName(QStringLiteral("guestsError"));
        auto* seat = new QPushButton(QStringLiteral("Seat"));
        seat->setObjectName(QStringLiteral("seatButton"));
        seat->setDefault(true);
        layout->addWidget(new QLabel(QStringLiteral("Seat guests")));
        layout->addWidget(edit);
        layout->addWidget(errorLabel);
        layout->addWidget(seat);
        m_bindings += fw::bindText(m_controller->guests, edit, errorLabel);
        // Enter in the field and the button both submit; a valid form closes with the number.
        m_controller->form.setOnSubmit(
            [handle = ctx.dialog(), c = m_controller.get()] { handle.close(c->guests.text.value().toInt()); });
        connect(seat, &QPushButton::clicked, this, [c = m_controller.get()] { c->form.submit(); });
        setMinimumWidth(320);
    }

private:
    std::shared_ptr<SeatGuestsController> m_controller;
    fw::SubscriptionBag m_bindings;
};

QCoro::Task<> TablesController::seatGuests(QString tableId)
{
    const auto found = std::find_if(tables.begin(), tables.end(), [&](const DiningTable& t) { return t.id == tableId; });
    if (found == tables.end())
        co_return;
    const int seats = found->seats;
    fw::PopupOptions options;
    options.name = QStringLiteral("/seat-guests");
    options.bindings.push_back(
        [seats](const fw::RouteContext& ctx) { ctx.registry().put(std::make_shared<SeatGuestsController>(seats)); });
    auto opened = m_navigator->openDialog<int>(
        [](const fw::RouteContext& ctx) -> QWidget* { return new SeatGuestsDialog(ctx, ctx.find<SeatGuestsController>()); },
        std::move(options));
    fw::RouteOutcome<int> outcome = co_await fw::guarded(lifeToken(), std::move(opened));
    if (!outcome.hasValue())
        co_return; // dismissed: nothing changes
    for (int i = 0; i < int(tables.size()); ++i) {
        if (tables[i].id == tableId) {
            DiningTable updated = tables[i];
            updated.seated = *outcome.value;
            tables.replace(i, updated);
        }
    }
}

// ---- 4. The view: thin, built from widgets, bound to the controller -----------------------------

class TableRowDelegate : public fw::RowDelegate<DiningTable> {
public:
    TableRowDelegate() : fw::RowDelegate<DiningTable>(40) {}

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const DiningTable& row) const override
    {
        const QRect r = option.rect.adjusted(12, 0, -12, 0);
        drawElided(painter, r, row.name, Qt::AlignLeft | Qt::AlignVCenter);
        const QString seats = row.seated ? QStringLiteral("%1 of %2 seated").arg(row.seated).arg(row.seats)
                                         : QStringLiteral("%1 seats, free").arg(row.seats);
        drawElided(painter, r, seats, Qt::AlignRight | Qt::AlignVCenter);
    }
};

class TablesPage : public QWidget {
public:
    explicit TablesPage(std::shared_ptr<TablesController> controller) : m_controller(std::move(controller))
    {
        setObjectName(QStringLiteral("tablesPage"));
        auto* layout = new QVBoxLayout(this);
        auto* searchEdit = new QLineEdit;
        searchEdit->setObjectName(QStringLiteral("searchField"));
        searchEdit->setPlaceholderText(QStringLiteral("Search tables"));
        auto* status = new QLabel;
        status->setObjectName(QStringLiteral("statusLabel"));
        status->setTextFormat(Qt::PlainText); // texts from the back end are never rich text
        auto* list = new QListView;
        list->setObjectName(QStringLiteral("tableList"));
        auto* seat = new QPushButton(QStringLiteral("Seat guests"));
        seat->setObjectName(QStringLiteral("seatGuestsButton"));
        layout->addWidget(searchEdit);
        layout->addWidget(status);
        layout->addWidget(list, 1);
        layout->addWidget(seat);

        // The list goes through a model and a painting delegate, never a widget per row.
        m_model.follow(m_controller->tables, [](const DiningTable& t) { return t.id; });
        m_proxy.setSourceModel(&m_model);
        m_proxy.setPredicate([c = m_controller.get()](const DiningTable& t) { return c->matches(t); });
        fw::setUpRowView(list, &m_proxy, &m_delegate);

        m_bindings += fw::bindText(m_controller->search, searchEdit);
        m_bindings += m_controller->search.text.subscribe([this](const QString&) { m_proxy.refilter(); });
        auto showStatus = [this, status] {
            const QString failure = m_controller->error.value();
            status->setText(m_controller->loading.value() ? QStringLiteral("Loading tables…")
                                : failure.isEmpty()       ? QString()
                                                          : QStringLiteral("Tables could not be loaded: %1").arg(failure));
        };
        m_bindings += m_controller->error.subscribe([showStatus](const QString&) { showStatus(); });
        m_bindings += m_controller->loading.subscribe([showStatus](bool) { showStatus(); });
        showStatus();

        connect(seat, &QPushButton::clicked, this, [this, list] {
            const QModelIndex current = list->currentIndex();
            if (!current.isValid())
                return;
            const DiningTable* row = m_model.rowAt(m_proxy.mapToSource(current).row());
            if (row)
                fw::spawn(m_controller->seatGuests(row->id), QStringLiteral("tables.seat"));
        });
    }

private:
    std::shared_ptr<TablesController> m_controller;
    fw::ListModel<DiningTable> m_model{[](const DiningTable& t) { return t.name; }};
    fw::RowProxy<DiningTable> m_proxy;
    TableRowDelegate m_delegate;
    fw::SubscriptionBag m_bindings;
};

// ---- 5. The route entry: path, title, binding, page ---------------------------------------------

fw::RouteEntry tablesRoute()
{
    return {
        QStringLiteral("/tables"),
        QStringLiteral("Tables"),
        // The page finds its own route's controller, even with a second "/tables" open.
        [](const fw::RouteContext& ctx) -> QWidget* { return new TablesPage(ctx.find<TablesController>()); },
        // The binding puts the controller into the route's scope: it closes when the route goes.
        {[](const fw::RouteContext& ctx) {
            ctx.registry().put(std::make_shared<TablesController>(ctx.registry().require<TableSource>(), ctx.navigator()));
        }},
        {},
    };
}

} // namespace example

// ---- 6. Running it ------------------------------------------------------------------------------

class WorkedExample : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        m_rootBefore = UrlContants::V1_BASE();
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
        registry().put<example::TableSource>(std::make_shared<example::RestTableSource>(), {.permanent = true});
        navigator().routes().add(example::tablesRoute());
    }
    void TearDown() override
    {
        if (m_rootBefore.endsWith(QStringLiteral("/v1")))
            UrlContants::rebindFromApiRoot(m_rootBefore.chopped(3));
    }
    QString m_rootBefore;
};

TEST_F(WorkedExample, ListsFiltersAndSeatsGuestsThroughATypedDialog)
{
    backend().on("GET", "/api/v1/tables", testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"tables":[
                     {"id":"t1","name":"Window 1","seats":2},
                     {"id":"t2","name":"Window 2","seats":4},
                     {"id":"t3","name":"Terrace","seats":6}]}})"));
    navigator().toNamed(QStringLiteral("/tables"));
    auto* list = find<QListView>(QStringLiteral("tableList"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->model()->rowCount() == 3; }));

    type(QStringLiteral("searchField"), QStringLiteral("window"));
    EXPECT_EQ(list->model()->rowCount(), 2);

    list->setCurrentIndex(list->model()->index(1, 0)); // "Window 2", four seats
    click(QStringLiteral("seatGuestsButton"));
    ASSERT_NE(find<QWidget>(QStringLiteral("seatGuestsDialog")), nullptr);

    type(QStringLiteral("guestsField"), QStringLiteral("9"));
    click(QStringLiteral("seatButton"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("guestsError"))->text(), QStringLiteral("This table seats 1 to 4"));
    screenshot(QStringLiteral("worked_example_dialog"));

    find<QLineEdit>(QStringLiteral("guestsField"))->clear();
    type(QStringLiteral("guestsField"), QStringLiteral("3"));
    press(Qt::Key_Return, QStringLiteral("guestsField"));
    EXPECT_FALSE(navigator().top()->isPopup());

    auto controller = navigator().top() ? registry().find<example::TablesController>() : nullptr;
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->tables[1].seated, 3);
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("Window 2"));
    screenshot(QStringLiteral("worked_example_tables"));
}

TEST_F(WorkedExample, AFailedLoadIsShownAndAClosedScreenIsNeverTouched)
{
    backend().on("GET", "/api/v1/tables",
                 testsupport::ScriptedReply::json(503, R"({"success":false,"message":"Kitchen server is restarting"})"));
    navigator().toNamed(QStringLiteral("/tables"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        auto* status = find<QLabel>(QStringLiteral("statusLabel"));
        return status && status->text().startsWith(QStringLiteral("Tables could not be loaded"));
    }));

    // A slow reply that arrives after the screen closed lands nowhere.
    testsupport::ScriptedReply slow = testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"tables":[]}})");
    slow.delay = std::chrono::milliseconds(300);
    backend().on("GET", "/api/v1/tables", slow);
    auto controller = registry().find<example::TablesController>();
    ASSERT_NE(controller, nullptr);
    const auto before = backend().requests().size();
    fw::spawn(controller->load(), QStringLiteral("tables.reload"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend().requests().size() > before; }));
    std::weak_ptr<example::TablesController> weak = controller;
    controller.reset();
    navigator().offAllNamed(QStringLiteral("/tables"));
    testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(600));
    EXPECT_TRUE(weak.expired());
}
