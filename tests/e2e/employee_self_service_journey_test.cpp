// In the phone layout the owner opens their own profile from the HR dashboard's "My Profile",
// finds it filled from the back end, changes the e-mail, address and emergency contact and saves.
// The back end then holds those texts and nothing else changed (role, status, phone, businesses);
// Continue returns to the dashboard. The back end refuses a write to another person's record.
#include "app/core/constants/routes.h"
#include "e2e/customers_journey.h"
#include "e2e/second_till.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QPushButton>
#include "app/custom_widgets/visuals/ring_avatar.h"
#include "app/theme/app_colors.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace employee_self_service_journey {

// Two ways into the same back end meet here: the window, driven by the inherited helpers, and a
// second till's direct calls, which show what was really stored whatever the window displays.
class EmployeeSelfServiceJourney : public journey::CustomersJourney {
protected:
    // Set in the constructor because GoogleTest builds the fixture before it calls SetUp, so the
    // flag already holds when the set-up and the test body run.
    EmployeeSelfServiceJourney() { m_phoneLayout = true; }

    // The first picture is taken in whatever look is current, so the light look must be on at
    // entry. It is put back at the end, so the steps that follow run in light.
    void bothThemes(const QString& name)
    {
        screenshot(name + QStringLiteral("_light"));
        setDarkLook(true);
        settle(std::chrono::milliseconds(100));
        screenshot(name + QStringLiteral("_dark"));
        setDarkLook(false);
        settle(std::chrono::milliseconds(100));
    }
    QString lineText(const QString& name)
    {
        auto* edit = shown<QLineEdit>(name + QStringLiteral("Input"));
        return edit ? edit->text() : QStringLiteral("<none>");
    }
    // A multi-line row, typed as a person types.
    void typeLines(const QString& name, const QString& text)
    {
        QWidget* w = shown(name + QStringLiteral("Input"));
        // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_NE(w, nullptr) << name.toStdString();
        w->setFocus(Qt::OtherFocusReason);
        // Select all and Backspace come first, as keyClicks types into the text already there and
        // the old address would otherwise stay mixed with the new one.
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Backspace);
        QTest::keyClicks(w, text);
        settle();
    }
    // Returns a copy, so a record read earlier keeps its values after later writes. Any status but
    // 200 marks the test failed and gives an empty object, on which a later at() throws.
    boost::json::object record(e2e::SecondTill& as, const QString& id)
    {
        const auto [status, reply] = as.call("GET", QStringLiteral("users/") + id);
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        return status == 200 ? reply.at("data").as_object() : boost::json::object{};
    }
};

TEST_F(EmployeeSelfServiceJourney, TheOwnerKeepsTheirOwnContactTextsAndNothingElse)
{
    // Announced before anything runs; the call it describes is the cashier's PUT at the very end.
    m_backend.expectRefusal({"PUT", "users/*", 403, "the cashier writes the owner's record, asked directly"});
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    // Read before the window changes anything: it supplies the name the form must show and the
    // values that must survive the save.
    const boost::json::object before = record(owner, QStringLiteral("usr-owner-001"));

    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_HR_DASHBOARD")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::HR_DASHBOARD_MOB && shown(QStringLiteral("hrQuickProfile")); }))
        << route().toStdString() << " " << toastText().toStdString();
    bothThemes(QStringLiteral("journey_phone_hr_quick_actions"));
    clickThroughWindow(shown(QStringLiteral("hrQuickProfile")));
    // The route alone could match before the form is filled, so the wait also needs the name field
    // to equal the back end's name.
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::EMPLOYEE_SELF_SERVICE_MOB
            && lineText(QStringLiteral("selfServiceName")) == QString::fromStdString(std::string(before.at("name").as_string()));
    })) << route().toStdString() << " " << toastText().toStdString();
    // The picture's round camera badge (no ring turning), and Upload Document led by its plus.
    {
        auto* badge = shown<QToolButton>(QStringLiteral("selfServicePhotoBadge"));
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(badge->text().isEmpty() && !badge->icon().isNull());
        EXPECT_EQ(shown(QStringLiteral("selfServicePhotoBusy")), nullptr);
        // The cast gives null both for a missing widget and for one of another type, so the next
        // check covers both.
        auto* avatar = dynamic_cast<RingAvatar*>(shown(QStringLiteral("selfServiceAvatar")));
        ASSERT_NE(avatar, nullptr) << "the round picture in its ring";
        EXPECT_EQ(avatar->ringColour(), AppColors::primary());
        EXPECT_EQ(avatar->width(), avatar->height());
        auto* upload = shown<QPushButton>(QStringLiteral("selfServiceUploadDocument"));
        ASSERT_NE(upload, nullptr);
        EXPECT_EQ(upload->text(), QStringLiteral("Upload Document"));
        EXPECT_FALSE(upload->icon().isNull());
    }
    bothThemes(QStringLiteral("journey_phone_self_service"));

    // typeInto is given the field's full name, while typeLines adds "Input" itself.
    ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("selfServiceEmailInput"), QStringLiteral("owner.new@demo.invalid")));
    ASSERT_NO_FATAL_FAILURE(typeLines(QStringLiteral("selfServiceAddress"), QStringLiteral("House 4, Street 9")));
    ASSERT_NO_FATAL_FAILURE(typeInto(QStringLiteral("selfServiceEmergencyContactInput"), QStringLiteral("Sana 03001234567")));
    clickThroughWindow(shown(QStringLiteral("selfServiceSave")));
    ASSERT_NO_FATAL_FAILURE(pressDialogPrimary());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::HR_DASHBOARD_MOB; })) << route().toStdString() << " "
                                                                                 << toastText().toStdString();

    // Read again only once the dashboard is back, through the same direct session as the first
    // reading, so the two records can be compared key by key.
    const boost::json::object after = record(owner, QStringLiteral("usr-owner-001"));
    EXPECT_EQ(after.at("email").as_string(), "owner.new@demo.invalid");
    EXPECT_EQ(after.at("address").as_string(), "House 4, Street 9");
    EXPECT_EQ(after.at("emergencyContact").as_string(), "Sana 03001234567");
    // Compared as serialized JSON, so plain texts and lists go through one check; a list whose
    // order changed would count as different.
    for (const char* key : {"name", "role", "status", "phoneNo", "allowedBusinessIds", "defaultBusinessId"})
        EXPECT_EQ(boost::json::serialize(after.at(key)), boost::json::serialize(before.at(key))) << key;

    // Another person's record is not the owner's to write, nor the cashier's.
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    const boost::json::value body{{"email", "taken@demo.invalid"}};
    auto [status, reply] = cashier.call("PUT", QStringLiteral("users/usr-owner-001"), &body);
    EXPECT_EQ(status, 403) << boost::json::serialize(reply);
    EXPECT_EQ(record(owner, QStringLiteral("usr-owner-001")).at("email").as_string(), "owner.new@demo.invalid");
}

} // namespace employee_self_service_journey
