// The proxy each request takes, read from the environment as network programs on Linux read it.
#include "data/remote/proxy_from_environment.h"

#include <QtNetwork/QNetworkProxy>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

using namespace remote;

namespace {

constexpr const char* kProxyVariables[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "no_proxy", "NO_PROXY"};

// Sets exactly `values` among the proxy variables for one case, and puts the environment back.
class ProxyVariables {
public:
    explicit ProxyVariables(const std::vector<std::pair<const char*, const char*>>& values)
    {
        for (const char* name : kProxyVariables) {
            m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qunsetenv(name);
        }
        for (const auto& [name, value] : values)
            qputenv(name, value);
    }
    ProxyVariables(const ProxyVariables&) = delete;
    ProxyVariables& operator=(const ProxyVariables&) = delete;
    ~ProxyVariables()
    {
        for (const auto& [name, value] : m_saved)
            value ? qputenv(name, *value) : qunsetenv(name);
    }

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

struct ChoiceRow {
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;
    const char* target;
    const char* proxy;    // empty: direct
    const char* variable; // where it came from
};

class ProxyChoiceTable : public ::testing::TestWithParam<ChoiceRow> {};

TEST_P(ProxyChoiceTable, FollowsTheVariablesOfTheTargetsScheme)
{
    const ChoiceRow& row = GetParam();
    const ProxyVariables environment(row.environment);
    const ProxyChoice choice = proxyFor(QUrl(QString::fromLatin1(row.target)));
    EXPECT_EQ(choice.url.toStdString(), row.proxy);
    EXPECT_EQ(choice.variable.toStdString(), choice.direct() ? std::string() : std::string(row.variable));
}

INSTANTIATE_TEST_SUITE_P(
    , ProxyChoiceTable,
    ::testing::Values(
        ChoiceRow{"NoneSet", {}, "https://api.example.com/v1", "", ""},
        ChoiceRow{"HttpsTakesHttpsProxy", {{"https_proxy", "http://p:3128"}, {"http_proxy", "http://q:80"}},
                  "https://api.example.com/v1", "http://p:3128", "https_proxy"},
        ChoiceRow{"HttpTakesHttpProxy", {{"https_proxy", "http://p:3128"}, {"http_proxy", "http://q:80"}},
                  "http://127.0.0.1:4000/api", "http://q:80", "http_proxy"},
        ChoiceRow{"SecureSocketTakesHttpsProxy", {{"https_proxy", "http://p:3128"}}, "wss://rt.example.com/socket.io/",
                  "http://p:3128", "https_proxy"},
        ChoiceRow{"PlainSocketTakesHttpProxy", {{"http_proxy", "q:8080"}}, "ws://rt.example.com/", "http://q:8080", "http_proxy"},
        ChoiceRow{"UpperCaseForms", {{"HTTPS_PROXY", "http://P:1"}, {"HTTP_PROXY", "http://Q:2"}}, "https://a.example.com/",
                  "http://P:1", "HTTPS_PROXY"},
        ChoiceRow{"LowerCaseWins", {{"https_proxy", "http://lower:1"}, {"HTTPS_PROXY", "http://upper:2"}},
                  "https://a.example.com/", "http://lower:1", "https_proxy"},
        ChoiceRow{"HttpProxyIsNotForHttps", {{"http_proxy", "http://q:80"}}, "https://a.example.com/", "", ""},
        ChoiceRow{"NoProxyNamesTheDomain", {{"https_proxy", "http://p:1"}, {"no_proxy", "localhost, .example.com"}},
                  "https://api.example.com/", "", ""},
        ChoiceRow{"UpperCaseNoProxy", {{"https_proxy", "http://p:1"}, {"NO_PROXY", "example.com"}}, "https://example.com/", "",
                  ""},
        ChoiceRow{"NoProxyOfAnotherDomain", {{"https_proxy", "http://p:1"}, {"no_proxy", "example.com"}},
                  "https://notexample.com/", "http://p:1", "https_proxy"},
        ChoiceRow{"NoProxyStar", {{"http_proxy", "http://p:1"}, {"no_proxy", "*"}}, "http://anything/", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct BypassRow {
    const char* host;
    const char* list;
    bool bypassed;
};

TEST(NoProxyList, NamesDomainsAddressesAndRanges)
{
    const BypassRow rows[] = {
        {"example.com", "example.com", true},
        {"api.example.com", "example.com", true},
        {"api.example.com", ".example.com", true},
        {"example.com", ".example.com", true},
        {"badexample.com", "example.com", false},
        {"EXAMPLE.com", "example.COM", true},
        {"example.com.", "example.com", true},
        {"10.1.2.3", "10.0.0.0/8", true},
        {"11.1.2.3", "10.0.0.0/8", false},
        {"127.0.0.1", "localhost,127.0.0.1", true},
        {"::1", "::1", true},
        {"[::1]", "::1", true},
        {"10.1.2.3", "10.1.2", false},
        {"anything", "", false},
        {"", "*", false},
    };
    for (const BypassRow& row : rows)
        EXPECT_EQ(bypassesProxy(QString::fromLatin1(row.host), QString::fromLatin1(row.list)), row.bypassed)
            << row.host << " against \"" << row.list << '"';
}

TEST(ProxyForTheWebSocket, IsTheSameProxyWithoutItsCredentialsInMessages)
{
    const ProxyVariables environment(std::vector<std::pair<const char*, const char*>>{{"https_proxy", "http://user:secret@proxy.example:3128"}});
    const ProxyChoice choice = proxyFor(QUrl(QStringLiteral("wss://rt.example.com/socket.io/")));
    const QNetworkProxy proxy = toNetworkProxy(choice);
    EXPECT_EQ(proxy.type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(proxy.hostName(), QStringLiteral("proxy.example"));
    EXPECT_EQ(proxy.port(), 3128);
    EXPECT_EQ(proxy.user(), QStringLiteral("user"));
    EXPECT_EQ(proxy.password(), QStringLiteral("secret"));
    EXPECT_EQ(choice.shown(), QStringLiteral("http://proxy.example:3128"));
    EXPECT_EQ(toNetworkProxy(ProxyChoice{}).type(), QNetworkProxy::NoProxy);
}

} // namespace
