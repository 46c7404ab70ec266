// The demo customer on the phone layout of the real program against the local back end, by
// clicks on the window: from the restaurant list, by the Settings of its header's account menu,
// to the account, the profile and the adding of a phone number. The code is the one the back end
// itself issued (a back end started for tests prints it); a wrong code is refused and said so,
// and leaves the record alone; the right one puts the number on the customer's record on the
// back end and on the profile.
#include "app/theme/material_icon.h"
#include "app/shell/theme_applier.h"
#include "e2e/account_menu_clicks.h"
#include "e2e/program_journey.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

using namespace std::chrono_literals;

const QString kCustomer = QStringLiteral("usr-customer-004");
const QString kNewPhone = QStringLiteral("+923001234567");

// The demo seed with the customer's phone number taken off, so the profile offers to add one.
QString seedWithoutCustomerPhone()
{
    static QTemporaryDir folder;
    QFile in(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!folder.isValid() || !in.open(QIODevice::ReadOnly))
        return {};
    boost::json::value seed = boost::json::parse(in.readAll().toStdString());
    for (auto& user : seed.at("users").as_array())
        if (user.at("id").as_string() == kCustomer.toStdString())
            user.as_object()["phoneNo"] = "";
    const QString path = folder.path() + QStringLiteral("/seed.json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QByteArray::fromStdString(boost::json::serialize(seed)));
    return path;
}

class CustomerPhoneJourney : public journey::ProgramJourney {
protected:
    CustomerPhoneJourney()
        : journey::ProgramJourney(testsupport::LocalBackend::Options{.testControls = true, .fixture = seedWithoutCustomerPhone()})
    {
        // The account and its profile pages are the phone's.
        m_phoneLayout = true;
    }

    // The code the back end issued for the number, from its own console.
    QString issuedCode(const QString& phone, int nth)
    {
        const QStringList lines = m_backend.waitForLines(QStringLiteral("OTP ") + phone, nth);
        if (lines.size() < nth)
            return {};
        const auto match = QRegularExpression(QStringLiteral(": (\\d{6}) ")).match(lines.at(nth - 1));
        return match.hasMatch() ? match.captured(1) : QString();
    }

    // The number on the customer's record, as the back end hands it out at their sign-in.
    QString recordedPhone()
    {
        e2e::SecondTill customer(m_backend.apiRoot());
        const boost::json::value body{{"loginId", "customer"},
                                      {"pinCode", testsupport::LocalBackend::demoPin(QStringLiteral("customer")).toStdString()}};
        const auto [status, reply] = customer.call("POST", QStringLiteral("users/auth/login-with-pin"), &body);
        if (status != 200)
            return QStringLiteral("<status %1>").arg(status);
        return QString::fromStdString(std::string(reply.at("data").at("phoneNo").as_string()));
    }

    QString shownText(const QString& name)
    {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : QStringLiteral("<not shown>");
    }

    void bothThemes(const QString& name)
    {
        screenshot(name + QStringLiteral("_light"));
        AppSettings::isDarkMode().set(true);
        applyAppTheme(true, true);
        settle(100ms);
        screenshot(name + QStringLiteral("_dark"));
        AppSettings::isDarkMode().set(false);
        applyAppTheme(true, false);
        settle(100ms);
    }
};

TEST_F(CustomerPhoneJourney, TheCustomerAddsAPhoneNumberVerifiedByTheCodeSentToIt)
{
    m_backend.expectRefusal({"POST", "integrations/sms/otp/verify", 401, "the wrong code the journey types first"});

    ASSERT_EQ(recordedPhone().toStdString(), "") << "the seed holds no number for the customer";

    // Signed in as the demo customer, on the restaurants of their city.
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersPhoneSignIn());
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB && shown<QWidget>(QStringLiteral("profileMenuTrigger"));
    })) << route().toStdString()
        << " " << toastText().toStdString();

    // The account (the Settings of the header's account menu), then the profile: no number yet,
    // and the offer to add one.
    ASSERT_EQ(e2e::chooseInAccountMenu(m_window.get(), QStringLiteral("ID_CDSM_SETTINGS"),
                                       [this](auto done) { return settleUntil(done); }),
              "")
        << route().toStdString();
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CUSTOMER_ACCOUNT_MOB && shown<QWidget>(QStringLiteral("accountViewProfile"));
    })) << route().toStdString();
    EXPECT_EQ(shownText(QStringLiteral("accountUserName")), QStringLiteral("Demo Customer"));
    bothThemes(QStringLiteral("journey_customer_account"));
    click(QStringLiteral("accountViewProfile"));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CUSTOMER_VIEW_PROFILE_MOB && shown<QWidget>(QStringLiteral("profileAddPhoneButton"));
    })) << route().toStdString();
    EXPECT_EQ(shownText(QStringLiteral("profilePhoneValue")), QStringLiteral("---"));
    EXPECT_EQ(shownText(QStringLiteral("profileEmailValue")), QStringLiteral("customer@demo.invalid"));
    bothThemes(QStringLiteral("journey_customer_profile_no_phone"));
    click(QStringLiteral("profileAddPhoneButton"));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CUSTOMER_ADD_PHONE_NUMBER_MOB && shown<QWidget>(QStringLiteral("addPhoneFieldInput"));
    })) << route().toStdString();

    // Typed with its leading 0, as people write it here; the code goes to the number in its
    // international form.
    typeInto(QStringLiteral("addPhoneFieldInput"), QStringLiteral("03001234567"));
    bothThemes(QStringLiteral("journey_customer_add_phone"));
    click(QStringLiteral("addPhoneSendButton"));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CUSTOMER_ADD_PHONE_OTP_VERIFICATION_MOB
            && shown<QWidget>(QStringLiteral("addPhoneOtpFieldInput"));
    })) << route().toStdString()
        << " " << toastText().toStdString();
    const QString code = issuedCode(kNewPhone, 1);
    ASSERT_EQ(code.size(), 6) << m_backend.lines().join(u'\n').toStdString();
    EXPECT_EQ(shownText(QStringLiteral("addPhoneOtpCountdown")), QStringLiteral("1 : 0"));
    EXPECT_EQ(shownText(QStringLiteral("addPhoneOtpClock")), QString(QChar(char16_t(MaterialIcon::accessTime))));
    // RESEND is faded while the first code is fresh, and a tap on it then asks for nothing.
    auto* resend = shown<QPushButton>(QStringLiteral("addPhoneOtpResend"));
    ASSERT_NE(resend, nullptr);
    EXPECT_EQ(resend->text(), QStringLiteral("RESEND"));
    auto* faded = dynamic_cast<QGraphicsOpacityEffect*>(resend->graphicsEffect());
    ASSERT_NE(faded, nullptr);
    EXPECT_LT(faded->opacity(), 1.0);
    click(QStringLiteral("addPhoneOtpResend"));
    settle(200ms);
    EXPECT_EQ(m_backend.lines().filter(QStringLiteral("OTP ") + kNewPhone).size(), 1) << "no second code while the first is fresh";

    // A wrong code: refused by the back end and said so; the record keeps no number.
    const QString wrong = code == QStringLiteral("111111") ? QStringLiteral("222222") : QStringLiteral("111111");
    typeInto(QStringLiteral("addPhoneOtpFieldInput"), wrong);
    click(QStringLiteral("addPhoneOtpVerifyButton"));
    QStringList toasts;
    ASSERT_TRUE(settleUntil([&] {
        if (!toastText().isEmpty() && !toasts.contains(toastText()))
            toasts << toastText();
        return toastText().contains(QStringLiteral("The code is not correct."));
    })) << toasts.join(QStringLiteral(" | ")).toStdString()
        << m_backend.lines().filter(QStringLiteral("otp")).join(u' ').toStdString();
    EXPECT_EQ(route(), Routes::CUSTOMER_ADD_PHONE_OTP_VERIFICATION_MOB);
    EXPECT_EQ(recordedPhone().toStdString(), "");
    bothThemes(QStringLiteral("journey_customer_otp_refused"));

    // The right code: both steps close, the profile and the back end hold the number.
    typeInto(QStringLiteral("addPhoneOtpFieldInput"), code);
    click(QStringLiteral("addPhoneOtpVerifyButton"));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CUSTOMER_VIEW_PROFILE_MOB && shownText(QStringLiteral("profilePhoneValue")) == kNewPhone;
    })) << route().toStdString()
        << " " << toastText().toStdString();
    EXPECT_EQ(shown<QWidget>(QStringLiteral("profileAddPhoneButton")), nullptr) << "a number held is not offered again";
    EXPECT_EQ(recordedPhone().toStdString(), kNewPhone.toStdString());
    EXPECT_EQ(Session::getLoggedInUser().phoneNo, kNewPhone);
    bothThemes(QStringLiteral("journey_customer_profile_with_phone"));
}

} // namespace
