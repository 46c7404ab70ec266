// The geography lists and the integrations calls over real HTTP: what each sends and what its
// caller gets back.
#include "area_test_support.h"

#include "data/remote/v1/geography/geography_api.h"
#include "data/remote/v1/integrations/integrations_api.h"

using namespace areatest;
using namespace remote;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// Adds nothing to AreaTest; it only gives these tests a suite name of their own.
class GeographyIntegrationsTest : public AreaTest {};

// Joins the records as id:iso2:label, with ":states" added only when hasSubdivisions is set. The
// defaults show up this way too: the reply's PK record has no id and reads
// "PK:PK:Province:states", while the AE record has no label or flag and reads "c2:AE:State".
QString describeCountries(const QList<GeoCountry>& list)
{
    QStringList out;
    // The conditional needs its parentheses: without them everything before the question mark
    // would become its condition.
    for (const auto& c : list)
        out << c.id + QLatin1Char(':') + c.iso2 + QLatin1Char(':') + c.subdivisionLabel
                + (c.hasSubdivisions ? QStringLiteral(":states") : QString());
    // An empty list joins to an empty string, so an expected "" means a call that succeeded with
    // no records; a failure reads "ERR:" and its code.
    return out.join(QLatin1Char('|'));
}
QString describeSubdivisions(const QList<GeoSubdivision>& list)
{
    QStringList out;
    for (const auto& s : list)
        out << s.code + QLatin1Char(':') + s.name;
    return out.join(QLatin1Char('|'));
}
// The colon is written even when there is no timezone, so "SD/KHI:" shows a city kept with that
// field empty. The city's name is left out and so is not checked here.
QString describeCities(const QList<GeoCity>& list)
{
    QStringList out;
    for (const auto& c : list)
        out << c.subdivisionCode + QLatin1Char('/') + c.code + QLatin1Char(':') + c.timezone;
    return out.join(QLatin1Char('|'));
}

// "ok:" and the payload a caller reads ("ok:-" when there is none), or "ERR:<code>".
QString describeResponse(const std::optional<IntegrationsApi::Result>& r)
{
    // An empty optional holds no result to read, so this test comes before any use of r. No row
    // expects "TIMEOUT", so a call that never ends fails its case.
    if (!r)
        return QStringLiteral("TIMEOUT");
    if (r->isFailure())
        return QStringLiteral("ERR:") + r->error()->code();
    // A success may still have no payload: the reply [1] is not an object and reads "ok:-". An
    // object is serialized without spaces and in its own key order, which the expected texts must
    // match exactly.
    const auto payload = IntegrationsApi::payload(*r);
    return QStringLiteral("ok:") + (payload ? QString::fromStdString(boost::json::serialize(*payload)) : QStringLiteral("-"));
}

TEST_F(GeographyIntegrationsTest, GeographyListsSendTheirCodesAndSkipWhatIsNotARecord)
{
    // Each row gives a name, the method and path to script, the reply, the call, then the expected
    // target with its query, the expected body and the expected outcome. Elements that are not
    // objects, such as 5 and "x", are dropped without losing the records around them.
    std::vector<OperationCase> cases = {
        {"countries: a number in the list is skipped", "GET", "/api/v1/geography/countries",
         R"([{"iso2":"PK","name":"Pakistan","subdivisionLabel":"Province","hasSubdivisions":true},5,{"id":"c2","iso2":"AE"}])",
         [] { return describeResult(await(GeographyApi::listCountries()), describeCountries); }, "/api/v1/geography/countries",
         "", "PK:PK:Province:states|c2:AE:State"},
        {"subdivisions: trimmed code; an object reply is an empty list", "GET", "/api/v1/geography/subdivisions",
         R"({"items":[{"code":"PB","name":"Punjab"}]})",
         [] { return describeResult(await(GeographyApi::listSubdivisions(QStringLiteral(" PK "))), describeSubdivisions); },
         "/api/v1/geography/subdivisions?countryCode=PK", "", ""},
        {"subdivisions: list read", "GET", "/api/v1/geography/subdivisions",
         R"([{"code":"PB","name":"Punjab"},{"code":"SD","name":"Sindh"}])",
         [] { return describeResult(await(GeographyApi::listSubdivisions(QStringLiteral("PK"))), describeSubdivisions); },
         "/api/v1/geography/subdivisions?countryCode=PK", "", "PB:Punjab|SD:Sindh"},
        {"cities: a blank state is not sent", "GET", "/api/v1/geography/cities",
         R"([{"code":"LHE","subdivisionCode":"PB","timezone":"Asia/Karachi"},"x",{"code":"KHI","subdivisionCode":"SD"}])",
         [] {
             return describeResult(await(GeographyApi::listCities(QStringLiteral("PK"), QStringLiteral("   "))), describeCities);
         },
         "/api/v1/geography/cities?countryCode=PK", "", "PB/LHE:Asia/Karachi|SD/KHI:"},
        {"cities: empty country still sent, state and search trimmed", "GET", "/api/v1/geography/cities", "[]",
         [] {
             // The country is required and goes out even when empty, unlike a blank state. The
             // search is trimmed first and then encoded; a bare & would end its value and begin
             // another parameter.
             return describeResult(
                 await(GeographyApi::listCities(QString(), QStringLiteral(" PB "), QStringLiteral(" Lah & co "))),
                 describeCities);
         },
         "/api/v1/geography/cities?countryCode=&subdivisionCode=PB&search=Lah%20%26%20co", "", ""},
        {"cities: a percent sign in the codes and search is sent as typed", "GET", "/api/v1/geography/cities", "[]",
         [] {
             // These texts look encoded already, but each % must itself become %25. Sent as it
             // stands, "P%4B" would be decoded by the server as "PK", a different code from the
             // one typed.
             return describeResult(
                 await(GeographyApi::listCities(QStringLiteral("P%4B"), QStringLiteral("P%42"), QStringLiteral("50%41 +"))),
                 describeCities);
         },
         "/api/v1/geography/cities?countryCode=P%254B&subdivisionCode=P%2542&search=50%2541%20%2B", "", ""},
        {"subdivisions: a percent sign in the country is sent as typed", "GET", "/api/v1/geography/subdivisions", "[]",
         [] { return describeResult(await(GeographyApi::listSubdivisions(QStringLiteral("P%4B"))), describeSubdivisions); },
         "/api/v1/geography/subdivisions?countryCode=P%254B", "", ""},
    };
    // The calls sit in lambdas, so no request is made until the runner invokes them.
    runOperationCases(*this, backend, cases);

    // This comes after the table because it puts a failure on the same path that the first row
    // expects to succeed.
    backend.on("GET", "/api/v1/geography/countries", ScriptedReply::json(500, refusal("INTERNAL_ERROR")));
    EXPECT_EQ(describeResult(await(GeographyApi::listCountries()), describeCountries), "ERR:INTERNAL_ERROR");
}

TEST_F(GeographyIntegrationsTest, IntegrationCallsSendTheirBodiesAndQueries)
{
    // In the map rows whole numbers go out without a decimal point, so 3 is sent as "3".
    // staticMapUrl takes the centre, the marker and then the zoom, though the query puts the zoom
    // before the marker.
    std::vector<OperationCase> cases = {
        {"send otp: app name trimmed, flag always sent", "POST", "/api/v1/integrations/sms/otp/send",
         R"({"sessionId":"s1","message":"sent"})",
         [] {
             // The phone number and role are both strings, so swapping them would still compile;
             // the expected body is what catches it.
             return describeResponse(await(IntegrationsApi::sendOtp(
                 QStringLiteral(" Morvessa "), true, QStringLiteral("+923001234567"), QStringLiteral("CUSTOMER"))));
         },
         "/api/v1/integrations/sms/otp/send",
         R"({"phoneNumber":"+923001234567","role":"CUSTOMER","otpRequired":true,"appName":"Morvessa"})",
         R"(ok:{"sessionId":"s1","message":"sent"})"},
        {"send otp: blank app name left out", "POST", "/api/v1/integrations/sms/otp/send", R"({"sessionId":"s2"})",
         [] {
             // A false flag is still written as otpRequired:false, whereas a blank name drops its
             // key altogether.
             return describeResponse(await(
                 IntegrationsApi::sendOtp(QStringLiteral("   "), false, QStringLiteral("0300"), QStringLiteral("SUPER_ADMIN"))));
         },
         "/api/v1/integrations/sms/otp/send", R"({"phoneNumber":"0300","role":"SUPER_ADMIN","otpRequired":false})",
         R"(ok:{"sessionId":"s2"})"},
        {"verify otp", "POST", "/api/v1/integrations/sms/otp/verify", R"({"verified":true})",
         [] { return describeResponse(await(IntegrationsApi::verifyOtp(QStringLiteral("123456"), QStringLiteral("s1")))); },
         "/api/v1/integrations/sms/otp/verify", R"({"sessionId":"s1","otp":"123456"})", R"(ok:{"verified":true})"},
        {"directions: driving; a list reply is no payload", "GET", "/api/v1/integrations/maps/directions", "[1]",
         [] { return describeResponse(await(IntegrationsApi::directions(24.86, 67.01, 24.9, -67.1))); },
         "/api/v1/integrations/maps/directions?originLat=24.86&originLng=67.01&destLat=24.9&destLng=-67.1&mode=driving", "",
         "ok:-"},
        {"geocode", "GET", "/api/v1/integrations/maps/geocode", R"({"results":[]})",
         [] { return describeResponse(await(IntegrationsApi::geocodeAddress(QStringLiteral("Main Blvd & 5th")))); },
         "/api/v1/integrations/maps/geocode?address=Main%20Blvd%20%26%205th", "", R"(ok:{"results":[]})"},
        {"reverse geocode", "GET", "/api/v1/integrations/maps/reverse-geocode", R"({"status":"OK","results":[]})",
         [] { return describeResponse(await(IntegrationsApi::reverseGeocode(31.5204, -0.5))); },
         "/api/v1/integrations/maps/reverse-geocode?lat=31.5204&lng=-0.5", "", R"(ok:{"status":"OK","results":[]})"},
        {"static map: always 600 by 180", "GET", "/api/v1/integrations/maps/static-map", R"({"url":"https://maps/x.png"})",
         [] { return describeResponse(await(IntegrationsApi::staticMapUrl(1.5, 2.25, 3, 4, 12))); },
         "/api/v1/integrations/maps/static-map?centerLat=1.5&centerLng=2.25&zoom=12&width=600&height=180&markerLat=3&markerLng=4",
         "", R"(ok:{"url":"https://maps/x.png"})"},
    };
    runOperationCases(*this, backend, cases);

    // A refusal is a failed result, never a throw, and gives the caller no payload.
    backend.on("POST", "/api/v1/integrations/sms/otp/verify", ScriptedReply::json(400, refusal("OTP_INVALID", "wrong code")));
    // Kept in a variable so that both checks below read one result from one request.
    const auto refused = await(IntegrationsApi::verifyOtp(QStringLiteral("000000"), QStringLiteral("s1")));
    EXPECT_EQ(describeResponse(refused), "ERR:OTP_INVALID");
    // ASSERT ends the test here if there is no result, which keeps the next line from
    // dereferencing an empty optional.
    ASSERT_TRUE(refused.has_value());
    // payload accepts a failed result and gives an empty optional, just as it does for a success
    // without an object, so the caller must look at the result itself to tell them apart.
    EXPECT_FALSE(IntegrationsApi::payload(*refused).has_value());
}

} // namespace
