// The platform administrator's page on one business, in the whole program against the local back
// end, by clicks on the window: "View Details" on a row of the business listing opens it with the
// organisation's businesses; the figures shown for the period are the ones the back end counted
// from the business's own records; approving a waiting branch and saving a promotion switch land
// at the back end, and nothing else of the record changes.
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/dialogs/pop_dialog_frame.h"
#include "app/custom_widgets/visuals/growth_chip.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/modules/approval_process/business/business_detail_statistics/controllers/business_detail_statistics_controller.h"
#include "app/modules/approval_process/business/business_detail_statistics/widgets/business_detail_statistics_widgets.h"
#include "e2e/approval_journey.h"
#include "e2e/journey_seed.h"
#include "e2e/second_till.h"
#include "support/layout_check.h"

#include <QtCore/QDateTime>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace business_detail_journey {

// An organisation of an approved head office and a waiting branch, with two till sales and a review
// of the head office two days before `start`, where the journey's clocks begin.
QString seed(const QDateTime& start)
{
    return journey::seededFixture([start](boost::json::value& value) {
        boost::json::object& seed = value.as_object();
        const std::string recent = start.addDays(-2).toString(Qt::ISODateWithMs).toStdString();
        boost::json::array orders;
        orders.push_back({{"id", "jd-1"}, {"businessId", "biz-tide-001"}, {"placedAt", recent}, {"status", "completed"},
                          {"workflowState", "DELIVERED"}, {"totals", {{"total", 1850}, {"paid", 1850}}}});
        orders.push_back({{"id", "jd-2"}, {"businessId", "biz-tide-001"}, {"placedAt", recent}, {"status", "pending"},
                          {"workflowState", "PENDING"}, {"totals", {{"total", 640}}}});
        seed["posOrders"] = std::move(orders);
        seed.at("reviews").as_array().push_back(
            {{"id", "jd-rev"}, {"businessId", "biz-tide-001"}, {"featureType", "business"}, {"rating", 4}, {"createdDate", recent}});
        auto& businesses = seed.at("businesses").as_array();
        boost::json::object head = businesses.at(0).as_object();
        head["id"] = "biz-tide-001";
        head["name"] = "Tide Kitchen";
        head["orgaCode"] = "TIDE";
        head["locaCode"] = "TIDE";
        head["approvalStatus"] = "01";
        boost::json::object branch = head;
        branch["id"] = "biz-tide-002";
        branch["name"] = "Tide Kitchen Pier";
        branch["locaCode"] = "TIDE-02";
        branch["approvalStatus"] = "10";
        businesses.push_back(head);
        businesses.push_back(branch);
    });
}

class BusinessDetailJourney : public journey::ApprovalJourney {
protected:
    explicit BusinessDetailJourney(const QDateTime& start = journey::businessMorning())
        : journey::ApprovalJourney(testsupport::LocalBackend::Options{.clockAt = start, .fixture = seed(start)},
                                   QStringLiteral("businessApprovalsTable"))
    {}

    void openListing()
    {
        signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
               Routes::SYSTEM_ADMIN_DASHBOARD);
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_PLATFORM"), QStringLiteral("BUSINESS_APPROVALS"),
                                                 [&] { return rowOf(QStringLiteral("Tide Kitchen"), columnOf(QStringLiteral("Name"))) >= 0; }))
            << toastText().toStdString() << dump();
    }
    std::string dump()
    {
        std::string out;
        grid::DataTableView* t = table();
        for (int r = 0; t && r < t->model()->rowCount(); ++r) {
            for (int c = 0; c < t->model()->columnCount(); ++c)
                out += t->model()->index(r, c).data().toString().toStdString() + " | ";
            out += "\n";
        }
        return t ? out : "no table";
    }
    // "View Details" of the row showing `name`, from the row's actions menu.
    void openDetailsOf(const QString& name)
    {
        const int row = rowOf(name, columnOf(QStringLiteral("Name")));
        ASSERT_GE(row, 0) << name.toStdString();
        ASSERT_NO_FATAL_FAILURE(rowAction(row, QStringLiteral("details")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DETAIL_STATISTICS && valueShown(QStringLiteral("hero"), QStringLiteral("Products")); }))
            << route().toStdString() << " " << toastText().toStdString();
    }
    QLabel* value(const QString& section, const QString& label) { return shown<QLabel>(bds::valueName(section, label)); }
    bool valueShown(const QString& section, const QString& label) { return value(section, label) != nullptr; }
    QString valueText(const QString& section, const QString& label)
    {
        QLabel* l = value(section, label);
        return l ? l->text() : QStringLiteral("(not shown)");
    }
    // The figures the back end counts for the page's default period, the last 30 days.
    boost::json::object statisticsAtTheBackEnd(const QString& businessId)
    {
        const auto [start, end] = BusinessDetailStatisticsController::rangeFor(BusinessDetailStatisticsController::periods()[2],
                                                                               m_clock->now().toLocalTime().date());
        return atTheBackEnd(QStringLiteral("sysadmin"), QStringLiteral("system-admin-dashboard/business/") + businessId +
                                                            QStringLiteral("/statistics?startDate=") + start.toUTC().toString(Qt::ISODate) +
                                                            QStringLiteral("&endDate=") + end.toUTC().toString(Qt::ISODate));
    }
    // The status of a sign-in with a password at the back end.
    int signsInWithPassword(const QString& loginId, const QString& password)
    {
        e2e::SecondTill guest(m_backend.apiRoot());
        const boost::json::value body{{"loginId", loginId.toStdString()}, {"password", password.toStdString()}};
        return guest.call("POST", QStringLiteral("users/auth/login-with-password"), &body).first;
    }
    static qint64 figure(const boost::json::object& stats, const char* group, const char* key)
    {
        return stats.at(group).as_object().at(key).to_number<qint64>();
    }
};

TEST_F(BusinessDetailJourney, TheFiguresShownAreTheOnesTheBackEndCountedForTheBusiness)
{
    ASSERT_NO_FATAL_FAILURE(openListing());
    ASSERT_NO_FATAL_FAILURE(openDetailsOf(QStringLiteral("Tide Kitchen")));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("businessDetailName"))->text(), QStringLiteral("Tide Kitchen"));
    // The organisation's two businesses to switch between.
    EXPECT_NE(shown(QStringLiteral("bdsBranch:biz-tide-001")), nullptr);
    EXPECT_NE(shown(QStringLiteral("bdsBranch:biz-tide-002")), nullptr);

    const boost::json::object stats = statisticsAtTheBackEnd(QStringLiteral("biz-tide-001"));
    ASSERT_FALSE(stats.empty());
    // The seeded sales are in the back end's count, so the comparison below is not one of zeros:
    // the paid, delivered one is revenue; the pending one, not paid, is not a sale yet.
    ASSERT_EQ(figure(stats, "orders", "totalRevenue"), 1850);
    ASSERT_EQ(figure(stats, "orders", "pos"), 2);
    ASSERT_EQ(figure(stats, "orders", "delivered"), 1);
    ASSERT_EQ(figure(stats, "reviews", "total"), 1);

    const auto grouped = [&](const char* group, const char* key) { return AppUtils::formatIndianNumber(figure(stats, group, key)); };
    const auto plain = [&](const char* group, const char* key) { return QString::number(figure(stats, group, key)); };
    struct Row {
        const char* section;
        const char* label;
        QString expected;
    };
    const Row rows[] = {
        {"hero", "Total Revenue", grouped("orders", "totalRevenue")},
        {"hero", "Total Orders", grouped("orders", "total")},
        {"hero", "Customers", grouped("customers", "total")},
        {"hero", "Total Expenses", grouped("expenses", "total")},
        {"hero", "Products", grouped("products", "total")},
        {"sales", "POS Orders", grouped("orders", "pos")},
        {"sales", "Online Orders", grouped("orders", "online")},
        {"sales", "Delivered", grouped("orders", "delivered")},
        {"sales", "Other / Pending", QStringLiteral("1")},
        {"products", "Active", plain("products", "active")},
        {"products", "Inactive", plain("products", "inactive")},
        {"products", "Online", plain("products", "online")},
        {"customers", "Reviews", grouped("reviews", "total")},
        {"customers", "Average Rating", QStringLiteral("4.0")},
        {"customers", "Employees", grouped("employees", "total")},
        {"operations", "Promo Codes", plain("promoCodes", "total")},
        {"operations", "Vendors", plain("vendors", "total")},
        {"hr", "Shifts", plain("shifts", "total")},
    };
    for (const Row& r : rows)
        EXPECT_EQ(valueText(QString::fromLatin1(r.section), QString::fromLatin1(r.label)), r.expected) << r.section << " " << r.label;
    // The revenue's change against the month before, as the back end worked it out: the seeded
    // sales are this month's, so it grew from nothing.
    const boost::json::object& revenueGrowth = stats.at("growth").as_object().at("revenue").as_object();
    ASSERT_EQ(revenueGrowth.at("trend").as_string(), "new_growth");
    const auto* chip = shown<GrowthChip>(QStringLiteral("bdsGrowth:hero:Total Revenue"));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->text(), QString::number(revenueGrowth.at("growthPercent").to_number<qint64>()) + QStringLiteral("%"));
    EXPECT_EQ(chip->direction(), GrowthChip::Direction::rise);
    screenshot(QStringLiteral("journey_business_detail"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_business_detail_dark"));
    setDarkLook(false);

    // Another period: the page asks again and shows what the back end counts for it.
    click(QStringLiteral("filterToggle_1D"));
    ASSERT_TRUE(settleUntil([&] { return valueText(QStringLiteral("sales"), QStringLiteral("POS Orders")) == QStringLiteral("0"); }))
        << "sales of two days ago are outside the last day";

    // At a phone's width the logo stands above the details, and the details stand in the middle.
    m_window->resize(390, 844);
    settle();
    ASSERT_TRUE(settleUntil([&] {
        auto* name = shown<QLabel>(QStringLiteral("businessDetailName"));
        return name && (name->alignment() & Qt::AlignHCenter);
    }));
    screenshot(QStringLiteral("journey_business_detail_phone"));
    click(QStringLiteral("businessDetailAddUser"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("orgUserDialogName")) != nullptr; }));
    auto* form = dynamic_cast<PopDialogFrame*>(shown(QStringLiteral("orgUserFormDialog")));
    ASSERT_NE(form, nullptr);
    EXPECT_LE(form->width(), m_window->width());
    screenshot(QStringLiteral("journey_business_detail_user_form_phone"));
    click(QStringLiteral("orgUserDialogClose"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("orgUserDialogName")) == nullptr; }));
    m_window->resize(1280, 800);
    settle();
}

// The page beside the side menu in a 1280x800 window: the hero's chips, the figure tiles and the
// sections stay inside it, none cut at the right edge behind a sideways scroll that is never shown.
TEST_F(BusinessDetailJourney, TheWholePageFitsTheWindowBesideTheSideMenu)
{
    ASSERT_NO_FATAL_FAILURE(openListing());
    ASSERT_NO_FATAL_FAILURE(openDetailsOf(QStringLiteral("Tide Kitchen")));
    settle();
    QWidget* page = shown(QStringLiteral("BusinessDetailStatisticsView"));
    ASSERT_NE(page, nullptr);
    testsupport::LayoutCheckOptions options;
    // The strip of category tags scrolls sideways by design, its scroll bar under the tags.
    options.exempt = [](const QWidget* w) { return w->objectName() == QLatin1String("bdsTagCloud"); };
    EXPECT_EQ(testsupport::layoutFaults(page, page->window(), options).join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(BusinessDetailJourney, ApprovingAWaitingBranchAndSavingASwitchLandAtTheBackEnd)
{
    ASSERT_NO_FATAL_FAILURE(openListing());
    ASSERT_NO_FATAL_FAILURE(openDetailsOf(QStringLiteral("Tide Kitchen")));
    // The head office is approved: no "Approve" until the waiting branch is chosen.
    EXPECT_EQ(shown(QStringLiteral("businessDetailApprove")), nullptr);
    click(QStringLiteral("bdsBranch:biz-tide-002"));
    ASSERT_TRUE(settleUntil([&] {
        QLabel* name = shown<QLabel>(QStringLiteral("businessDetailName"));
        return name && name->text() == QStringLiteral("Tide Kitchen Pier") && shown(QStringLiteral("businessDetailApprove"));
    }));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("businessDetailApprovalChip"))->text(), QStringLiteral("Approval: Pending"));

    click(QStringLiteral("businessDetailApprove"));
    QAbstractButton* yes = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (yes = buttonWithText(QStringLiteral("Yes, Update"))) != nullptr; }));
    click(yes);
    QAbstractButton* next = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (next = buttonWithText(QStringLiteral("Continue"))) != nullptr; })) << toastText().toStdString();
    click(next);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("businessDetailApprove")) == nullptr; }));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("businessDetailApprovalChip"))->text(), QStringLiteral("Approval: Active"));
    boost::json::object branch = atTheBackEnd(QStringLiteral("sysadmin"), QStringLiteral("businesses/biz-tide-002"));
    EXPECT_EQ(branch.at("approvalStatus").as_string(), "01");
    EXPECT_EQ(atTheBackEnd(QStringLiteral("sysadmin"), QStringLiteral("businesses/biz-tide-001")).at("approvalStatus").as_string(), "01");

    // A promotion switch, saved: stored, and the status left as it was.
    auto* popular = shown<QCheckBox>(QStringLiteral("businessDetailIsPopular"));
    ASSERT_NE(popular, nullptr);
    EXPECT_FALSE(popular->isChecked());
    click(popular);
    click(QStringLiteral("businessDetailSave"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Business configuration saved successfully")); })) << toastText().toStdString();
    branch = atTheBackEnd(QStringLiteral("sysadmin"), QStringLiteral("businesses/biz-tide-002"));
    EXPECT_TRUE(branch.at("isPopular").as_bool());
    EXPECT_EQ(branch.at("status").as_string(), "01");
    EXPECT_EQ(branch.at("name").as_string(), "Tide Kitchen Pier");
    screenshot(QStringLiteral("journey_business_detail_branch_approved"));
}

TEST_F(BusinessDetailJourney, ATeamUserIsAddedChangedAndSwitchedOffAtTheBackEndWithNoSecretSentBack)
{
    ASSERT_NO_FATAL_FAILURE(openListing());
    ASSERT_NO_FATAL_FAILURE(openDetailsOf(QStringLiteral("Tide Kitchen")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("businessDetailAddUser")) != nullptr; }));
    click(QStringLiteral("businessDetailAddUser"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("orgUserDialogName")) != nullptr; }));
    // The form stands in a card at most nine tenths of the window high; a tap beside it closes it
    // with nothing made, and it opens again as new.
    {
        auto* frame = dynamic_cast<PopDialogFrame*>(shown(QStringLiteral("orgUserFormDialog")));
        ASSERT_NE(frame, nullptr);
        EXPECT_LE(frame->cardRect().height(), int(0.9 * frame->window()->height()));
        QTest::mouseClick(frame->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("orgUserDialogName")) == nullptr; }));
        EXPECT_EQ(shown(QStringLiteral("orgUserName:sara.k")), nullptr);
        click(QStringLiteral("businessDetailAddUser"));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("orgUserDialogName")) != nullptr; }));
    }
    // A new user may sign in at both businesses of the organisation until one is unticked.
    EXPECT_EQ(shown<QLabel>(QStringLiteral("orgUserDialogAllowedCount"))->text(), QStringLiteral("Select branches this user can access (2/2)"));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("orgUserDialogCountBadge"))->text(), QStringLiteral("2"));
    // The head office, first offered, is the default: its chip is the filled one.
    ASSERT_NE(shown<QPushButton>(QStringLiteral("orgUserDialogDefault:biz-tide-001")), nullptr);
    EXPECT_EQ(shown<QPushButton>(QStringLiteral("orgUserDialogDefault:biz-tide-001"))->text(), QStringLiteral("\u2605 Tide Kitchen"));
    EXPECT_EQ(shown<QPushButton>(QStringLiteral("orgUserDialogDefault:biz-tide-002"))->text(), QStringLiteral("\u2606 Tide Kitchen Pier"));
    // Each offered location is a card naming its type, ticked with a mark.
    const auto shownText = [&](const char* name) {
        auto* label = shown<QLabel>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("(not shown)");
    };
    EXPECT_EQ(shownText("orgUserDialogLocationType:biz-tide-001"), QStringLiteral("Head Office"));
    EXPECT_EQ(shownText("orgUserDialogLocationType:biz-tide-002"), QStringLiteral("Branch"));
    EXPECT_EQ(shownText("orgUserDialogLocationMark:biz-tide-001"), QStringLiteral("\u2713"));
    EXPECT_EQ(shownText("orgUserDialogLocationMark:biz-tide-002"), QStringLiteral("\u2713"));
    scrollIntoView(shown(QStringLiteral("orgUserDialogLocation:biz-tide-002")));
    settle();
    screenshot(QStringLiteral("journey_business_detail_user_form_locations"));
    scrollIntoView(shown(QStringLiteral("orgUserDialogDefaults")));
    settle();
    screenshot(QStringLiteral("journey_business_detail_user_form_defaults"));
    scrollIntoView(shown(QStringLiteral("orgUserDialogMethod_Password")));
    settle();
    // The chosen way to sign in is the highlighted chip: a tap on another moves the highlight.
    {
        auto* byPassword = shown<QPushButton>(QStringLiteral("orgUserDialogMethod_Password"));
        auto* byPin = shown<QPushButton>(QStringLiteral("orgUserDialogMethod_PIN"));
        ASSERT_NE(byPassword, nullptr);
        ASSERT_NE(byPin, nullptr);
        const auto fill = [](QWidget* chip) { return chip->grab().toImage().pixel(chip->width() / 2, 4); };
        const QRgb chosen = fill(byPassword);
        const QRgb other = fill(byPin);
        ASSERT_NE(chosen, other);
        click(byPin);
        settle();
        EXPECT_EQ(fill(byPin), chosen);
        EXPECT_EQ(fill(byPassword), other);
        EXPECT_NE(shown(QStringLiteral("orgUserDialogPinInput")), nullptr);
        EXPECT_EQ(shown(QStringLiteral("orgUserDialogPasswordInput")), nullptr);
        click(byPassword);
        settle();
        EXPECT_EQ(fill(byPassword), chosen);
        EXPECT_EQ(fill(byPin), other);
    }
    typeInto(QStringLiteral("orgUserDialogNameInput"), QStringLiteral("Sara Khan"));
    typeInto(QStringLiteral("orgUserDialogUserIdInput"), QStringLiteral("sara.k"));
    typeInto(QStringLiteral("orgUserDialogPasswordInput"), QStringLiteral("short"));
    click(QStringLiteral("compactPrimaryButton")); // "Create user"
    ASSERT_TRUE(settleUntil([&] {
        auto* error = shown<QLabel>(QStringLiteral("orgUserDialogError_password"));
        return error && error->text() == QStringLiteral("Password must be at least 8 characters in length");
    })) << "a short password is refused in the form";
    auto* password = shown<QLineEdit>(QStringLiteral("orgUserDialogPasswordInput"));
    ASSERT_NE(password, nullptr);
    password->clear();
    typeInto(QStringLiteral("orgUserDialogPasswordInput"), QStringLiteral("tide-team-2026"));
    // The password stays masked until its eye is pressed.
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    click(QStringLiteral("orgUserDialogPasswordEye"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    // The phone is typed after the country's dial code, which the field shows in front of it.
    auto* dialCode = shown<QLabel>(QStringLiteral("orgUserDialogPhonePrefix"));
    ASSERT_NE(dialCode, nullptr);
    EXPECT_EQ(dialCode->text(), QStringLiteral("(+92) "));
    typeInto(QStringLiteral("orgUserDialogPhoneInput"), QStringLiteral("3001234567"));
    screenshot(QStringLiteral("journey_business_detail_user_form"));
    click(QStringLiteral("compactPrimaryButton")); // "Create user"
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("orgUserName:sara.k")) != nullptr; })) << toastText().toStdString();

    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("sysadmin")));
    auto [status, listed] = reader.call("GET", QStringLiteral("users?orgaCode=TIDE&role=SUPER_ADMIN"));
    ASSERT_EQ(status, 200);
    const std::string body = boost::json::serialize(listed);
    EXPECT_EQ(body.find("tide-team-2026"), std::string::npos);
    EXPECT_EQ(body.find("password"), std::string::npos);
    ASSERT_EQ(listed.at("data").as_array().size(), 1u);
    const boost::json::object sara = listed.at("data").as_array().at(0).as_object();
    EXPECT_EQ(sara.at("userId").as_string(), "sara.k");
    EXPECT_EQ(sara.at("role").as_string(), "SUPER_ADMIN");
    EXPECT_EQ(sara.at("status").as_string(), "01");
    EXPECT_EQ(sara.at("allowedBusinessIds"), (boost::json::array{"biz-tide-001", "biz-tide-002"}));
    EXPECT_EQ(sara.at("defaultBusinessId").as_string(), "biz-tide-001");
    EXPECT_EQ(sara.at("phoneNo").as_string(), "+923001234567") << "the dial code and the digits typed after it";
    // The new user signs in with the password given in the form.
    EXPECT_EQ(signsInWithPassword(QStringLiteral("sara.k"), QStringLiteral("tide-team-2026")), 200);

    // Changed: another name, the branch alone; the password left blank stays as it was.
    click(QStringLiteral("orgUserEdit:sara.k"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("orgUserDialogName")) != nullptr; }));
    auto* name = shown<QLineEdit>(QStringLiteral("orgUserDialogNameInput"));
    name->clear();
    typeInto(QStringLiteral("orgUserDialogNameInput"), QStringLiteral("Sara K."));
    click(shown(QStringLiteral("orgUserDialogLocation:biz-tide-001")));
    EXPECT_EQ(shownText("orgUserDialogLocationMark:biz-tide-001"), QString()) << "unticked: an empty ring";
    // The last location left cannot be unticked: its card stays ticked.
    click(shown(QStringLiteral("orgUserDialogLocation:biz-tide-002")));
    EXPECT_EQ(shownText("orgUserDialogLocationMark:biz-tide-002"), QStringLiteral("\u2713"));
    EXPECT_TRUE(shown<QPushButton>(QStringLiteral("orgUserDialogLocation:biz-tide-002"))->isChecked());
    click(QStringLiteral("compactPrimaryButton")); // "Save changes"
    ASSERT_TRUE(settleUntil([&] {
        auto* shownName = shown<QLabel>(QStringLiteral("orgUserName:sara.k"));
        return shownName && shownName->text() == QStringLiteral("Sara K.");
    })) << toastText().toStdString();
    std::tie(status, listed) = reader.call("GET", QStringLiteral("users?orgaCode=TIDE&role=SUPER_ADMIN"));
    const boost::json::object changed = listed.at("data").as_array().at(0).as_object();
    EXPECT_EQ(changed.at("name").as_string(), "Sara K.");
    EXPECT_EQ(changed.at("allowedBusinessIds"), (boost::json::array{"biz-tide-002"}));
    EXPECT_EQ(changed.at("defaultBusinessId").as_string(), "biz-tide-002");
    EXPECT_EQ(signsInWithPassword(QStringLiteral("sara.k"), QStringLiteral("tide-team-2026")), 200);

    click(QStringLiteral("orgUserToggle:sara.k"));
    QAbstractButton* go = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (go = buttonWithText(QStringLiteral("Continue"))) != nullptr; }));
    click(go);
    ASSERT_TRUE(settleUntil([&] {
        auto* pill = shown<QLabel>(QStringLiteral("orgUserStatus:sara.k"));
        return pill && pill->text() == QStringLiteral("Inactive");
    })) << toastText().toStdString();
    std::tie(status, listed) = reader.call("GET", QStringLiteral("users?orgaCode=TIDE&role=SUPER_ADMIN"));
    EXPECT_EQ(listed.at("data").as_array().at(0).as_object().at("status").as_string(), "02");
    screenshot(QStringLiteral("journey_business_detail_users"));
    // The panels under the figures: the business's information, its users and its settings.
    auto* scroll = shown<QScrollArea>(QStringLiteral("businessDetailScroll"));
    ASSERT_NE(scroll, nullptr);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settle();
    screenshot(QStringLiteral("journey_business_detail_panels"));
}

} // namespace business_detail_journey
