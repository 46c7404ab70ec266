// App links of the table QR codes, WhatsApp chat links with their cost estimate, and the
// contact e-mail link, through a recording URL launcher.
#include "app/core/services/app_link_service.h"
#include "app/core/services/outside_launchers.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/url_utils.h"
#include "support/program_probes.h"

#include <QtCore/QUrl>
#include <gtest/gtest.h>

namespace {

// One row of the app link table. The name becomes the last part of the test's name, so it must be
// unique within the table and hold letters, digits and underscores only.
struct LinkCase {
    const char* name;
    const char* link;
    const char* route; // empty: nothing opens
};

class AppLinks : public ::testing::TestWithParam<LinkCase> {
protected:
    // Links are compared with the host of this address, so it has to be in place before onLink
    // runs. Nothing clears it after a row; a test that needs another address sets its own, as the
    // one without a host does.
    void SetUp() override { AppLinkServiceProbe::setAppWebAddress(QStringLiteral("https://order.example.com/")); }
};

TEST_P(AppLinks, OpenOnlyTableLinksOfTheAppHost)
{
    const LinkCase& c = GetParam();
    QStringList opened;
    // The opener holds a reference to the local list. It is taken out again straight after onLink,
    // before the expectations, so that no later link can reach a list that is gone.
    AppLinkServiceProbe::setRouteOpener([&](const QString& path) { opened.append(path); });
    AppLinkService::instance().onLink(QUrl(QString::fromUtf8(c.link)));
    AppLinkServiceProbe::setRouteOpener({});
    // An empty route demands no call of the opener at all. Otherwise the whole list is compared,
    // so a second call would fail as well as a wrong path.
    if (*c.route == '\0')
        EXPECT_TRUE(opened.isEmpty()) << opened.join(u',').toStdString();
    else
        EXPECT_EQ(opened, QStringList{QString::fromUtf8(c.route)});
}

// The slug is judged after percent-decoding: "a%2F..%2Fadmin" becomes "a/../admin", which would
// lead out of "/t/", and "%20%20" is two blanks and counts as empty. Scheme, host and the "t"
// segment decide whether a link is taken; the query and fragment are dropped, so "/T/Abc12?x=1#f"
// opens "/t/Abc12".
INSTANTIATE_TEST_SUITE_P(
    , AppLinks,
    ::testing::Values(LinkCase{"TableLink", "https://order.example.com/t/abc_12-X", "/t/abc_12-X"},
                      LinkCase{"HostIgnoresCaseSlugKeepsIt", "https://ORDER.example.com/T/Abc12?x=1#f", "/t/Abc12"},
                      LinkCase{"TrailingSegmentsIgnored", "https://order.example.com/t/abc/menu", "/t/abc"},
                      LinkCase{"PlainHttpRefused", "http://order.example.com/t/abc", ""},
                      LinkCase{"OtherHostRefused", "https://order.example.com.evil.test/t/abc", ""},
                      LinkCase{"OpenOnlyBringsTheProgramUp", "https://order.example.com/OPEN/", ""},
                      LinkCase{"OtherPathIgnored", "https://order.example.com/menu/abc", ""},
                      LinkCase{"BlankSlug", "https://order.example.com/t/%20%20", ""},
                      LinkCase{"EmptySlug", "https://order.example.com/t/", ""},
                      LinkCase{"SlugWithEncodedSlashRefused", "https://order.example.com/t/a%2F..%2Fadmin", ""},
                      LinkCase{"SlugWithEncodedQueryRefused", "https://order.example.com/t/a%3Fbusiness%3Dx", ""},
                      LinkCase{"SlugWithEncodedFragmentRefused", "https://order.example.com/t/a%23b", ""},
                      LinkCase{"SlugWithControlCharacterRefused", "https://order.example.com/t/a%0Ab", ""},
                      LinkCase{"SlugWithADotAndLettersBeyondAsciiKept", "https://order.example.com/t/tisch.1-caf%C3%A9",
                               "/t/tisch.1-caf\xC3\xA9"},
                      LinkCase{"LongSlugKept",
                               "https://order.example.com/t/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                               "/t/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppLinksWithoutHost, NoLinkIsOursUntilTheAddressIsSet)
{
    AppLinkServiceProbe::setAppWebAddress(QString());
    // This link has the form the table above accepts, so the unset address is what turns it down.
    EXPECT_FALSE(AppLinkService::instance().routeFor(QUrl(QStringLiteral("https://order.example.com/t/abc"))).has_value());
}

struct ChatCase {
    const char* name;
    const char* phone;
    const char* message;
    // Chooses between the web send page (true) and the short chat link (false).
    bool largeScreen;
    const char* link; // empty: no link
};

class WhatsAppLinks : public ::testing::TestWithParam<ChatCase> {};

TEST_P(WhatsAppLinks, KeepDigitsAndEncodeTheTextAsOneComponent)
{
    const ChatCase& c = GetParam();
    const auto link = WhatsAppLauncherService::chatLink(QString::fromUtf8(c.phone), QString::fromUtf8(c.message), c.largeScreen);
    // A phone without digits gives no link. The return keeps the lines below from reading an empty
    // optional.
    if (*c.link == '\0') {
        EXPECT_FALSE(link.has_value());
        return;
    }
    ASSERT_TRUE(link.has_value());
    // The encoded form is compared because toString() would show some escapes decoded, such as %20
    // as a blank, and hide a wrong encoding.
    EXPECT_EQ(link->toEncoded().toStdString(), c.link);
}

// Left unencoded, the text "a&phone=2#x+y=z?" would add a second phone parameter at "&" and start
// a fragment at "#". The digits are kept as typed: "0300 1234567" keeps its leading zero and gets
// no country code.
INSTANTIATE_TEST_SUITE_P(
    , WhatsAppLinks,
    ::testing::Values(ChatCase{"WebSendPage", "+92 300-123", "Hi there", true,
                               "https://web.whatsapp.com/send?phone=92300123&text=Hi%20there"},
                      ChatCase{"ShortChatLink", "0300 1234567", "Hi", false, "https://wa.me/03001234567?text=Hi"},
                      ChatCase{"SeparatorsOfTheQueryStayInTheText", "1", "a&phone=2#x+y=z?", true,
                               "https://web.whatsapp.com/send?phone=1&text=a%26phone%3D2%23x%2By%3Dz%3F"},
                      ChatCase{"TextOutsideAscii", "1", "Caf\xC3\xA9", false, "https://wa.me/1?text=Caf%C3%A9"},
                      ChatCase{"NoDigits", "+ -", "Hi", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WhatsAppCost, NearestWholeRupee)
{
    // The total is rounded, not the price of one message: 125 messages at 1655.5 make 13.244 each,
    // so 100 give 1324.4 and "1324", where a price rounded first would give 1300.
    const std::pair<int64_t, const char*> rows[] = {
        {0, "~PKR 0"}, {1, "~PKR 13"}, {10, "~PKR 132"}, {100, "~PKR 1324"}, {125, "~PKR 1656"}}; // 1655.5 rounds up
    for (const auto& [count, text] : rows)
        EXPECT_EQ(WhatsAppLauncherService::estimateCostPkr(count), QString::fromLatin1(text)) << count;
}

struct RecordingLauncher final : UrlLauncher {
    QList<QUrl> opened;
    // What open() returns. A url is recorded whatever the answer is, so refused openings count
    // too.
    bool answer = true;
    bool canOpen(const QUrl&) override { return true; }
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return answer;
    }
    // Goes through open(), so both ways of opening fill one list in call order.
    bool openInWebView(const QUrl& url) override { return open(url); }
};

TEST(Launchers, OpenThroughTheUrlLauncherAndReportItsAnswer)
{
    auto launcher = std::make_shared<RecordingLauncher>();
    UrlUtilsProbe::setLauncher(launcher);
    // Both settings are shared by the whole program, so their values are kept here and put back at
    // the end.
    const bool wasLarge = AppPlateform::isWebOrDesktopPlateform;
    const QString previousEmail = AppSettings::supportEmail;
    AppPlateform::isWebOrDesktopPlateform = true;

    EXPECT_TRUE(WhatsAppLauncherService::openChat(QStringLiteral("+92 300"), QStringLiteral("Hi")));
    // "none" holds no digits, so no link is built and the launcher is not called. The count of
    // three below relies on that.
    EXPECT_FALSE(WhatsAppLauncherService::openChat(QStringLiteral("none"), QStringLiteral("Hi")));

    AppSettings::supportEmail = QString();
    EXPECT_FALSE(EmailLauncherService::openEmailCompose());
    AppSettings::supportEmail = QStringLiteral(" help@example.com ");
    EXPECT_TRUE(EmailLauncherService::openEmailCompose());
    launcher->answer = false;
    EXPECT_FALSE(EmailLauncherService::openEmailCompose());

    // One chat and two mail openings, the refused one included. The assertion stops the test
    // before the list is indexed beyond its end.
    ASSERT_EQ(launcher->opened.size(), 3);
    EXPECT_EQ(launcher->opened[0].toEncoded(), QByteArrayLiteral("https://web.whatsapp.com/send?phone=92300&text=Hi"));
    EXPECT_EQ(launcher->opened[1].toString(), QStringLiteral("mailto:help@example.com"));

    AppSettings::supportEmail = previousEmail;
    AppPlateform::isWebOrDesktopPlateform = wasLarge;
    UrlUtilsProbe::setLauncher(nullptr);
}

} // namespace
