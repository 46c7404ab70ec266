// The first-run option selection and the partner request form: the choice opens its screen with
// the choice still beneath it; the form refuses what is incomplete before sending, sends the
// owner's texts as typed with the numbers in international form and the picked place, sends one
// request however often the button is tapped, and keeps what was typed when the back end refuses.
#include "app/core/utils/app_plateform.h"
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/typed_phone_digits.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/modules/option_selection/option_selection_feature.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/modules/partner_with_us/partner_with_us_feature.h"
#include "app/modules/partner_with_us/shared/controllers/partner_with_us_form_mob_controller.h"
#include "app/shell/feature.h"
#include "app/shell/location/address_suggestion_list.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/overlay_host_probe.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <boost/json.hpp>

#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

namespace partner_request_test {

using namespace std::chrono_literals;

// A picked place whose city and country are always Islamabad and Pakistan, whatever the text and
// coordinates are. Only long names and types are set on the components, no codes.
PickResult placeAt(const QString& text, double lat, double lng)
{
    PickResult p;
    p.formattedAddress = text;
    p.location = GeoCoordinates{lat, lng};
    PlaceAddressComponent city;
    city.longName = QStringLiteral("Islamabad");
    city.types = {QStringLiteral("locality")};
    PlaceAddressComponent country;
    country.longName = QStringLiteral("Pakistan");
    country.types = {QStringLiteral("country")};
    p.addressComponents = {city, country};
    return p;
}

// Serves two kinds of test. controller() gives a form controller with a recording sender and a
// scripted map pick, for rules that need no screen; the registered routes and the fake back end
// let the last test go through the real screens.
class PartnerForm : public testsupport::ScreenTest {
protected:
    PartnerForm()
    {
        // toastText() can read a message only from a ToastCardView, so the card is installed
        // before any test runs. The platform flag sits in a lambda and is read when asked for, not
        // once here.
        installToastCard(host(), [] { return AppPlateform::isWebOrDesktopPlateform; });
        boxOpen = testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata"));
        // Nobody is signed in: the form and the place search reach the fake back end as a guest.
        m_root = UrlContants::V1_BASE();
        // The && skips the rebind when the store did not open, and leaves boxOpen false if either
        // step fails.
        boxOpen = boxOpen && UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api"));
        remote::V1DioClient::instance().reset();
        for (const Feature& feature : {optionSelectionFeature(), partnerWithUsFeature()})
            for (const AppPages::PageRow& row : feature.routes())
                navigator().routes().add({row.path, row.title, row.page, row.bindings, {}, {}});
    }
    ~PartnerForm() override
    {
        // Turns the versioned base back into the root that the rebind expects by dropping three
        // characters, the length of "/v1".
        UrlContants::rebindFromApiRoot(m_root.chopped(3));
        remote::V1DioClient::instance().reset();
        HiveServiceProbe::reset();
    }
    // Empty when no toast is showing, and also when the widget is not a ToastCardView, as the cast
    // then gives null. An empty result therefore does not prove that nothing was ever said.
    QString toastText()
    {
        auto* card = dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(host()));
        return fw::OverlayHostProbe::toastVisible(host()) && card ? card->message() : QString();
    }
    // A controller whose requests are recorded (and refused with `refusal` when given) and whose
    // map pick gives `pick`.
    std::shared_ptr<PartnerWithUsFormMobController> controller(std::optional<remote::ApiError> refusal = std::nullopt)
    {
        auto c = std::make_shared<PartnerWithUsFormMobController>(
            [this, refusal](PartnerRequest r) -> QCoro::Task<remote::ApiResult<PartnerRequest>> {
                // Recorded before the refusal is looked at, so sent counts every request that
                // reached the sender, refused ones included.
                sent.push_back(r);
                if (refusal)
                    co_return remote::ApiResult<PartnerRequest>::failure(*refusal);
                // Hands the request back as the back end's answer, unchanged and without an id.
                co_return remote::ApiResult<PartnerRequest>::success(r);
            },
            [this](QWidget*) -> QCoro::Task<std::optional<PickResult>> {
                std::optional<PickResult> copy = pick; // co_return of a member would move it out
                co_return copy;
            });
        // A fixed clock, so that the creation time in the request can be compared exactly.
        c->now = [] { return QDateTime(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC); };
        return c;
    }
    // Fills what can be typed and must be there. The address is left out because only a map pick
    // fills it, and the alternative number because it may stay empty. The spaces around the name
    // and the leading 0 of the number are what later checks look for in the request.
    static void fill(PartnerWithUsFormMobController& c)
    {
        c.userNameField.input(QStringLiteral(" Sana Malik "));
        c.contactNumberField.input(QStringLiteral("03001234567"));
        c.restaurantNameField.input(QStringLiteral("Sana's Kitchen"));
        c.restaurantDescField.input(QStringLiteral("Home-style karahi."));
    }
    InMemorySecureStore keys;
    QTemporaryDir dir;
    QString m_root;
    bool boxOpen = false;
    std::vector<PartnerRequest> sent;
    // Read anew at each map pick, so a test can change it between two picks, or empty it to stand
    // for leaving the picker without choosing.
    std::optional<PickResult> pick = placeAt(QStringLiteral("F-7 Markaz, Islamabad"), 33.721, 73.056);
};

// Both phone fields keep the national number, typed with or without its leading 0.
TEST(PartnerPhoneDigits, KeepTheNationalNumberWithOrWithoutItsLeadingZero)
{
    // Ten characters are kept, or eleven when the first is 0. So "30012345678" loses its last
    // digit and becomes "3001234567", while "030012345678" is cut from twelve to "03001234567".
    // Dashes, spaces and letters are dropped before the length counts.
    const struct {
        const char* typed;
        const char* kept;
    } rows[] = {
        {"3001234567", "3001234567"},    {"03001234567", "03001234567"}, // the 0 takes one digit more
        {"300-123 4567", "3001234567"},  {"30012345678", "3001234567"},  // cut at the national length
        {"030012345678", "03001234567"}, {"abc", ""},
        {"300.1234567", "300.123456"},   // the point is taken, and counts towards the length
    };
    PartnerWithUsFormMobController form;
    for (const auto& row : rows) {
        const QString typed = QString::fromLatin1(row.typed);
        // The same row goes through the shared function and both fields, so a field that stopped
        // using that rule would show up here. input() returns the text that was kept.
        EXPECT_EQ(keepTypedPhoneNumber(typed), QString::fromLatin1(row.kept)) << row.typed;
        EXPECT_EQ(form.contactNumberField.input(typed), QString::fromLatin1(row.kept)) << "contact: " << row.typed;
        EXPECT_EQ(form.alternativeNumberField.input(typed), QString::fromLatin1(row.kept)) << "alternative: " << row.typed;
    }
}

// Whatever is missing is said before anything is sent.
TEST_F(PartnerForm, AnIncompleteFormIsRefusedBeforeSending)
{
    struct Row {
        const char* name;
        std::function<void(PartnerWithUsFormMobController&)> change;
        bool picked;
        const char* toast;
    };
    // Each change is made on a completely filled form, so one thing at a time is missing. The
    // first row shows that a name of spaces alone counts as missing, though it is not empty.
    const Row rows[] = {
        {"a blank name", [](auto& c) { c.userNameField.input(QStringLiteral("   ")); }, true, "Please input and then proceed"},
        {"no phone number", [](auto& c) { c.contactNumberField.input(QString()); }, true, "Please input and then proceed"},
        {"no description", [](auto& c) { c.restaurantDescField.input(QString()); }, true, "Please input and then proceed"},
        {"no place picked", [](auto&) {}, false, "Please input and then proceed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto c = controller();
        fill(*c);
        row.change(*c);
        // The null parent is fine here because the fixture's pick function ignores its argument.
        if (row.picked)
            testsupport::await(c->selectLocationFromMap(nullptr));
        // await gives an optional. An absent result is read as true and so fails this check, which
        // means that a submit that never finished cannot pass for a refusal. Where success is
        // expected, value_or(false) does the same the other way round.
        EXPECT_FALSE(testsupport::await(c->handleSubmit()).value_or(true));
        settle();
        EXPECT_TRUE(toastText().contains(QString::fromLatin1(row.toast))) << toastText().toStdString();
        // A refused submit must leave the flag down, or the button would go on showing a request
        // under way.
        EXPECT_FALSE(c->submitting->value());
        EXPECT_TRUE(sent.empty());
    }
    // A place without a position: said on its own, as a line after it would hide it.
    auto c = controller();
    fill(*c);
    // Only the coordinates go. The pick still has its text, so the address field can look filled
    // while there is nothing to send as a position.
    pick->location.reset();
    testsupport::await(c->selectLocationFromMap(nullptr));
    EXPECT_FALSE(testsupport::await(c->handleSubmit()).value_or(true));
    settle();
    // Compared whole, not with contains as above, so a general line shown in its place, or joined
    // to it, would fail.
    EXPECT_EQ(toastText(), QStringLiteral("Please select restaurant location from Map, and then proceed"));
    EXPECT_TRUE(sent.empty());
}

TEST_F(PartnerForm, TheRequestCarriesTheTextsAsTypedTheNumbersInInternationalFormAndThePlace)
{
    auto c = controller();
    fill(*c);
    testsupport::await(c->selectLocationFromMap(nullptr));
    // A second pick replaces the first, coordinates and all.
    pick = placeAt(QStringLiteral("G-9 Markaz, Islamabad"), 33.6917, 73.0297);
    testsupport::await(c->selectLocationFromMap(nullptr));
    // The field follows the latest pick. The coordinates are checked further down in the request,
    // since a new text with the old position would be easy to miss on the screen.
    EXPECT_EQ(c->restaurantAddressField.text.value(), QStringLiteral("G-9 Markaz, Islamabad"));
    EXPECT_FALSE(c->restaurantAddressField.enabled.value()) << "only a pick fills the address";
    // Leaving the picker without a pick changes nothing.
    pick.reset();
    // The request below must still carry the G-9 place, which shows that an empty pick does not
    // clear the earlier one.
    testsupport::await(c->selectLocationFromMap(nullptr));
    ASSERT_TRUE(testsupport::await(c->handleSubmit()).value_or(false));
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_EQ(sent.size(), 1u);
    const PartnerRequest& r = sent.front();
    // The outer spaces survive: the blank-name rule judges the text, but does not trim what is
    // sent.
    EXPECT_EQ(r.userName, QStringLiteral(" Sana Malik "));
    EXPECT_EQ(r.contactNumber, QStringLiteral("+923001234567")) << "typed with its leading 0";
    // A number left empty stays empty; it must not turn into a bare "+92".
    EXPECT_EQ(r.alternativeNumber, QString());
    EXPECT_EQ(r.restaurantName, QStringLiteral("Sana's Kitchen"));
    EXPECT_EQ(r.status, QStringLiteral("new"));
    EXPECT_TRUE(r.notes.isEmpty());
    EXPECT_TRUE(r.businessType.isEmpty());
    EXPECT_TRUE(r.statusLogs.empty());
    // Equal to the controller's fixed clock, so the time comes from now and not from the system.
    EXPECT_EQ(r.createdDate, QDateTime(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(r.addressInfo.address, QStringLiteral("G-9 Markaz, Islamabad"));
    // The position travels as text with just its own digits: 33.6917 becomes "33.6917", without
    // padding zeros.
    EXPECT_EQ(r.addressInfo.latitude, QStringLiteral("33.6917"));
    EXPECT_EQ(r.addressInfo.longitude, QStringLiteral("73.0297"));
    EXPECT_EQ(r.addressInfo.cityName, QStringLiteral("Islamabad"));
    EXPECT_EQ(r.addressInfo.countryName, QStringLiteral("Pakistan"));
    // placeAt sets no codes, so "PK" does not come from the pick's components. The two fields
    // below hold the literal word "none" where no value is known, not an empty text.
    EXPECT_EQ(r.addressInfo.countryCode, QStringLiteral("PK"));
    EXPECT_EQ(r.addressInfo.cityCode, QStringLiteral("none"));
    EXPECT_EQ(r.addressInfo.transCityName, QStringLiteral("none"));
}

TEST_F(PartnerForm, ANumberThatFailsThePhoneRulesSendsNothing)
{
    // fill() gives a valid contact number and no alternative one. The second turn thus shows that
    // the optional number is checked as soon as something is typed in it. "12345" is short enough
    // for the typing rule to keep whole, so it is the submit that has to refuse it.
    for (const char* field : {"contact", "alternative"}) {
        SCOPED_TRACE(field);
        auto c = controller();
        fill(*c);
        (std::string_view(field) == "contact" ? c->contactNumberField : c->alternativeNumberField).input(QStringLiteral("12345"));
        // With the place picked as well, the number is the only thing left that can stop the
        // request.
        testsupport::await(c->selectLocationFromMap(nullptr));
        EXPECT_FALSE(testsupport::await(c->handleSubmit()).value_or(true));
        EXPECT_TRUE(sent.empty());
        EXPECT_FALSE(c->submitting->value()) << "the button reads Submit again";
    }
}

TEST_F(PartnerForm, ARefusalIsShownAndWhatWasTypedStays)
{
    // The code and the message are separate arguments, and the toast is expected to show the
    // message.
    const remote::ApiError refused =
        remote::ApiError::local(QStringLiteral("LEAD_RATE_LIMIT_EXCEEDED"), QString(),
                                QStringLiteral("Too many requests were sent. Please try again later."));
    auto c = controller(refused);
    fill(*c);
    testsupport::await(c->selectLocationFromMap(nullptr));
    // This time the form is complete and the sender is reached. The false comes from the sender's
    // refusal, not from a check made before sending.
    EXPECT_FALSE(testsupport::await(c->handleSubmit()).value_or(true));
    settle();
    EXPECT_TRUE(toastText().contains(QStringLiteral("Too many requests"))) << toastText().toStdString();
    EXPECT_EQ(c->userNameField.text.value(), QStringLiteral(" Sana Malik "));
    EXPECT_EQ(c->restaurantAddressField.text.value(), QStringLiteral("F-7 Markaz, Islamabad"));
    EXPECT_FALSE(c->submitting->value());
}

// Through the screens: the choice opens the form over itself; the form goes to the back end once
// under a double tap, and its confirmation leaves the form for the choice again.
TEST_F(PartnerForm, TheChoiceOpensTheFormWhichSendsOnceAndReturnsToTheChoice)
{
    testsupport::ScriptedReply took =
        testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"Lead":{"id":"lead-1","status":"new"}}})");
    // Holds the reply back long enough for the checks on "Submitting..." and the second tap to
    // fall while the first request is still open. With an instant answer they would race it.
    took.delay = 300ms;
    backend().on("POST", "/api/v1/leads", took);
    ASSERT_TRUE(boxOpen);
    for (const bool dark : {false, true}) {
        applyAppTheme(true, dark);
        const QString mode = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        navigator().offAllNamed(Routes::OPTION_SELECTION_MOB);
        settle();
        ASSERT_EQ(navigator().currentRoute(), Routes::OPTION_SELECTION_MOB);
        screenshot(QStringLiteral("option_selection") + mode);
        click(QStringLiteral("optionPartnerWithUs"));
        ASSERT_EQ(navigator().currentRoute(), Routes::PARTNER_WITH_US_FORM_MOB);
        ASSERT_EQ(navigator().stack().size(), 2u) << "the choice stays beneath the form";
        screenshot(QStringLiteral("partner_form_empty") + mode);
        click(QStringLiteral("partnerFormBackButton"));
        // Each turn ends on the choice with the form closed, so the next theme starts clean, and
        // after the loop the choice is still there to open the form from.
        ASSERT_EQ(navigator().currentRoute(), Routes::OPTION_SELECTION_MOB);
    }
    applyAppTheme(true, false);
    click(QStringLiteral("optionPartnerWithUs"));
    // The three replies serve the picker's steps: the search gives one prediction, its details
    // give the address and the coordinates 33.721 and 73.056, and the static map answers for the
    // preview. That latitude is looked for again in the request's body.
    backend().on("GET", "/api/v1/geo/autocomplete",
                 testsupport::ScriptedReply::json(200,
                                                  R"({"success":true,"data":{"status":"OK","predictions":[)"
                                                  R"({"description":"F-7 Markaz, Islamabad","place_id":"plc-1"}]}})"));
    backend().on("GET", "/api/v1/geo/place-details",
                 testsupport::ScriptedReply::json(200,
                                                  R"({"success":true,"data":{"status":"OK","result":{)"
                                                  R"("formatted_address":"F-7 Markaz, Islamabad",)"
                                                  R"("geometry":{"location":{"lat":33.721,"lng":73.056}}}}})"));
    backend().on("GET", "/api/v1/integrations/maps/static-map",
                 testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"url":""}})"));
    type(QStringLiteral("partnerNameInput"), QStringLiteral("Sana Malik"));
    // Typed without the leading 0, while the controller tests type it with one. Both must end as
    // +923001234567.
    type(QStringLiteral("partnerPhoneInput"), QStringLiteral("3001234567"));
    type(QStringLiteral("partnerBusinessNameInput"), QStringLiteral("Sana's Kitchen"));
    type(QStringLiteral("partnerBusinessDescriptionInput"), QStringLiteral("Home-style karahi."));
    click(QStringLiteral("partnerLocationButton"));
    // The place picker's new place comes from its desktop address picker.
    QWidget* picker = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        // Looked up again at every poll, as the picker does not exist right after the click. Its
        // input must be there too, since the next steps type into it.
        picker = window()->findChild<QWidget*>(QStringLiteral("desktopAddressPicker"));
        return picker && picker->isVisible() && picker->findChild<QLineEdit*>(QStringLiteral("addressFieldInput"));
    }));
    // The picker first resolves its starting point (and writes its address into the bar).
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        auto* start = picker->findChild<QLabel*>(QStringLiteral("desktopPickerAddress"));
        return start && start->isVisible() && !start->text().isEmpty();
    }));
    auto* input = picker->findChild<QLineEdit*>(QStringLiteral("addressFieldInput"));
    // Safe to clear only after the wait above: the starting address written into the bar later
    // would mix with the typed search.
    input->clear();
    input->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(input, QStringLiteral("F-7 Markaz"));
    // Lets a little over half a second go by after the last key, so a search that waits for a
    // pause in typing has begun before the list is looked for.
    settle(std::chrono::milliseconds(501));
    kit::AddressSuggestionList* suggestions = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        suggestions = nullptr;
        // Goes through all of the application's widgets, because the list need not be a child of
        // the picker. The pointer is cleared at each poll so that a list which has since gone is
        // not used.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* list = dynamic_cast<kit::AddressSuggestionList*>(w);
                list && list->objectName() == QLatin1String("addressSuggestionList") && list->isVisible())
                suggestions = list;
        return suggestions && suggestions->model()->rowCount() == 1;
    })) << backend().requestsTo("GET", "/api/v1/geo/autocomplete").size() << " place searches, focus in the bar: "
        << input->hasFocus() << ", text: " << input->text().toStdString();
    // Sent to the viewport, since that is the widget which receives the mouse in a scrolling view
    // and whose coordinates the row's rectangle is taken in.
    QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, {}, suggestions->rowRect(0).center());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        auto* place = picker->findChild<QLabel*>(QStringLiteral("desktopPickerAddress"));
        // The label held the starting point until now. Confirming before it shows the chosen place
        // would give the form the wrong address.
        return place && place->text() == QLatin1String("F-7 Markaz, Islamabad");
    }));
    click(QStringLiteral("desktopPickerConfirm"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("partnerBusinessAddressInput"))->text(), QStringLiteral("F-7 Markaz, Islamabad"));
    screenshot(QStringLiteral("partner_form_filled"));
    // The cast gives null both when the button is missing and when it is of another type, and the
    // check below covers both.
    auto* submit = dynamic_cast<CustomButtonNew*>(window()->findChild<QWidget*>(QStringLiteral("partnerSubmitButton")));
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->shownLabel(), QStringLiteral("Submit"));
    click(QStringLiteral("partnerSubmitButton"));
    // On its way the button says so, and takes no second tap.
    EXPECT_EQ(submit->shownLabel(), QStringLiteral("Submitting..."));
    EXPECT_FALSE(submit->isActive());
    screenshot(QStringLiteral("partner_form_submitting"));
    // Falls within the 300 ms in which the first request is unanswered. The count of requests
    // below shows whether it was ignored.
    click(QStringLiteral("partnerSubmitButton"));
    // The dialog appears only once the delayed reply is in. If it never does, the toast's text is
    // printed, as it may hold the reason.
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return window()->findChild<QWidget*>(QStringLiteral("dialogPrimaryButton")) != nullptr;
    })) << toastText().toStdString();
    const auto requests = backend().requestsTo("POST", "/api/v1/leads");
    ASSERT_EQ(requests.size(), 1u) << "a double tap is one request";
    const auto body = boost::json::parse(requests.front().body).as_object();
    // The form sends no id of its own; in this exchange "lead-1" first appears in the back end's
    // reply.
    EXPECT_FALSE(body.contains("id"));
    EXPECT_EQ(body.at("contactNumber").as_string(), "+923001234567");
    EXPECT_EQ(body.at("addressInfo").at("latitude").as_string(), "33.721");
    auto* thanks = window()->findChild<dialog_parts::TextBlock*>(QStringLiteral("dialogMessage"));
    ASSERT_NE(thanks, nullptr);
    // The success dialog's message keeps its four lines; the rest is cut with an ellipsis.
    const QStringList lines = thanks->shownLines();
    EXPECT_EQ(lines.size(), 4) << lines.join(u'|').toStdString();
    // The lines are joined with spaces before comparing, so the check does not depend on where the
    // width happens to break the opening sentence.
    EXPECT_TRUE(lines.join(u' ').startsWith(QStringLiteral("Thank you for your interest in partnering with us.")));
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.join(u'|').toStdString();
    screenshot(QStringLiteral("partner_form_sent"));
    click(QStringLiteral("dialogPrimaryButton"));
    // Confirming closes more than the dialog: the form is left too, and the choice that lay
    // beneath it is on top again.
    EXPECT_EQ(navigator().currentRoute(), Routes::OPTION_SELECTION_MOB);
}

} // namespace partner_request_test
