/*
 * Runs operator_settings::load against real JSON files in a temporary directory. Each test writes
 * its files, fills a Sources with candidate paths and environment entries, and checks the
 * OperatorSettings that comes back: its values, the file it names and its list of problems.
 * Together the tests fix the precedence between environment and file, the choice of the file, and
 * the rule that a refused value is reported with its source and left out. Sources must be filled
 * before load is called, as later changes need another load.
 */
#include "app/core/config/operator_settings.h"
#include "app/base/json/json_read.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct OperatorSettingsFixture : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so files of the same name in two tests never
    // meet; the directory is deleted with the fixture.
    QTemporaryDir dir;

    // The QFile closes when it leaves scope, so the text is on disk before a caller hands the path
    // to load. WriteOnly truncates: writing the same name again replaces the earlier content.
    QString writeFile(const QString& name, const QByteArray& text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }

    // An absent values object, an absent key and an empty text all come back as an empty string,
    // so a row expecting "" accepts any of the three. The pointer is tested before it is used.
    static QString valueOf(const OperatorSettings& s, const char* key)
    {
        return s.values && s.values->contains(key) ? jsonio::readTrimmedText(&s.values->at(key)) : QString();
    }
};

} // namespace

TEST_F(OperatorSettingsFixture, EnvironmentWinsOverTheFileWhichWinsOverNothing)
{
    const QString file = writeFile(QStringLiteral("morvessa.json"), R"({
        "apiBaseUrl": "https://rest.file.example/api",
        "socketBaseUrl": "https://rt.file.example",
        "supportEmail": "help@file.example",
        "desktopUpdateManifestUrl": "https://feed.file.example/latest.json"})");
    const struct {
        const char* name;
        bool withFile;
        const char* envRoot;   // MORVESSA_API_ROOT, "" unset
        const char* envSocket; // MORVESSA_SOCKET_ROOT, "" unset
        const char* root;
        const char* socket;
        const char* email;
    } rows[] = {
        {"nothing given", false, "", "", "", "", ""},
        {"file only", true, "", "", "https://rest.file.example/api", "https://rt.file.example", "help@file.example"},
        {"environment only", false, "https://rest.env.example/api", "", "https://rest.env.example/api", "", ""},
        {"environment over file, key by key", true, "http://127.0.0.1:8123/api", "", "http://127.0.0.1:8123/api",
         "https://rt.file.example", "help@file.example"},
        {"both environment keys", true, "https://rest.env.example/api", "wss://rt.env.example", "https://rest.env.example/api",
         "wss://rt.env.example", "help@file.example"},
    };
    for (const auto& row : rows) {
        operator_settings::Sources sources;
        // The missing candidate stands first on purpose: load has to pass over it without a
        // problem and go on to the second path.
        if (row.withFile)
            sources.candidateFiles << dir.filePath(QStringLiteral("missing.json")) << file;
        // An empty text inserts nothing, so these rows test a variable that is absent, not one
        // that is set to an empty value.
        if (*row.envRoot)
            sources.environment.insert(QStringLiteral("MORVESSA_API_ROOT"), QString::fromUtf8(row.envRoot));
        if (*row.envSocket)
            sources.environment.insert(QStringLiteral("MORVESSA_SOCKET_ROOT"), QString::fromUtf8(row.envSocket));
        const OperatorSettings s = operator_settings::load(sources);
        EXPECT_TRUE(s.problems.isEmpty()) << row.name << ": " << s.problems.join('\n').toStdString();
        EXPECT_EQ(valueOf(s, "apiBaseUrl"), QString::fromUtf8(row.root)) << row.name;
        EXPECT_EQ(valueOf(s, "socketBaseUrl"), QString::fromUtf8(row.socket)) << row.name;
        EXPECT_EQ(valueOf(s, "supportEmail"), QString::fromUtf8(row.email)) << row.name;
        // The API root alone decides this: "environment only" has no socket address and still
        // counts as configured.
        EXPECT_EQ(s.backEndConfigured(), *row.root != 0) << row.name;
        EXPECT_EQ(s.file, row.withFile ? file : QString()) << row.name;
    }
}

TEST_F(OperatorSettingsFixture, TheFileNamedByTheEnvironmentIsTheOnlyOneRead)
{
    const QString named = writeFile(QStringLiteral("named.json"), R"({"apiBaseUrl": "https://named.example/api"})");
    const QString user = writeFile(QStringLiteral("user.json"), R"({"apiBaseUrl": "https://user.example/api"})");
    operator_settings::Sources sources;
    // This file is readable and holds the same key with another address, so reading it by mistake
    // would change the result.
    sources.candidateFiles << user;
    sources.environment.insert(QStringLiteral("MORVESSA_CONFIG"), named);
    EXPECT_EQ(valueOf(operator_settings::load(sources), "apiBaseUrl"), "https://named.example/api");

    // Named but missing: said so, and the other files are not used in its place.
    sources.environment.insert(QStringLiteral("MORVESSA_CONFIG"), dir.filePath(QStringLiteral("gone.json")));
    const OperatorSettings missing = operator_settings::load(sources);
    EXPECT_FALSE(missing.backEndConfigured());
    // ASSERT rather than EXPECT, because first() on an empty list is not allowed.
    ASSERT_EQ(missing.problems.size(), 1);
    EXPECT_TRUE(missing.problems.first().contains(QStringLiteral("gone.json: cannot be read")))
        << missing.problems.first().toStdString();
}

TEST_F(OperatorSettingsFixture, RefusedValuesAreNamedWithTheirSourceAndLeftOut)
{
    const QString file = writeFile(QStringLiteral("morvessa.json"), R"({
        "apiBaseUrl": "http://rest.lan.example/api",
        "socketBaseUrl": "ws://10.0.0.5:3000",
        "desktopUpdateUrl": "http://dl.example/setup.exe",
        "supportEmail": 42,
        "supportWhatsapp": "0300 1234567",
        "supportChatUrl": "http://chat.example/help",
        "socialHandles": {"instagram": "@kitchen.example", "myspace": "x", "tiktok": 5},
        "allowInsecureDevelopmentRoots": true})");
    operator_settings::Sources sources;
    sources.candidateFiles << file;
    const OperatorSettings s = operator_settings::load(sources);

    EXPECT_FALSE(s.backEndConfigured());
    // Joined into one text so that each expected line is found wherever it stands; the order of
    // the problems is not part of the test.
    const QString all = s.problems.join(u'\n');
    const char* expected[] = {
        R"(: "apiBaseUrl": "http://rest.lan.example/api" refused: plain HTTP is allowed only to this machine (127.0.0.1, ::1 or localhost); use https://)",
        R"(: "socketBaseUrl": "ws://10.0.0.5:3000" refused: plain HTTP is allowed only to this machine)",
        R"(: "desktopUpdateUrl": "http://dl.example/setup.exe" refused: only an https:// address is accepted)",
        R"(: "supportEmail": the value refused: expected a text)",
        R"(: "supportWhatsapp": "0300 1234567" refused: not an international phone number)",
        R"(: "supportChatUrl": "http://chat.example/help" refused: only an https:// address is accepted)",
        R"("myspace" is not a known handle; ignored)",
        R"(: "socialHandles".tiktok: the value refused: expected a text)",
        R"(: unknown key "allowInsecureDevelopmentRoots" ignored)",
    };
    for (const char* line : expected)
        EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line << "\n in:\n" << all.toStdString();
    // The expected lines above start after the path, so the path itself is checked here, on each
    // problem.
    for (const QString& problem : s.problems)
        EXPECT_TRUE(problem.startsWith(file)) << problem.toStdString();
    // Only the acceptable handle made it through; nothing refused reached the values.
    ASSERT_EQ(s.values->size(), 1u);
    EXPECT_EQ(jsonio::readTrimmedText(&s.values->at("socialHandles").as_object().at("instagram")), "@kitchen.example");

    // A refused environment value is named by its variable and does not fall back to the file.
    const QString good = writeFile(QStringLiteral("good.json"), R"({"apiBaseUrl": "https://rest.example/api"})");
    operator_settings::Sources both;
    both.candidateFiles << good;
    both.environment.insert(QStringLiteral("MORVESSA_API_ROOT"), QStringLiteral("ftp://rest.example/api"));
    const OperatorSettings envRefused = operator_settings::load(both);
    EXPECT_FALSE(envRefused.backEndConfigured());
    ASSERT_EQ(envRefused.problems.size(), 1);
    EXPECT_TRUE(envRefused.problems.first().startsWith(QStringLiteral("MORVESSA_API_ROOT: \"ftp://rest.example/api\" refused")))
        << envRefused.problems.first().toStdString();
}

TEST_F(OperatorSettingsFixture, AFileThatIsNotAJsonObjectIsReported)
{
    // Two ways to fail with one message: text that does not parse, and valid JSON whose top level
    // is an array. The second pass overwrites the bad.json of the first.
    for (const QByteArray& text : {QByteArray("{not json"), QByteArray("[\"https://x.example/api\"]")}) {
        operator_settings::Sources sources;
        sources.candidateFiles << writeFile(QStringLiteral("bad.json"), text);
        const OperatorSettings s = operator_settings::load(sources);
        EXPECT_FALSE(s.backEndConfigured());
        ASSERT_EQ(s.problems.size(), 1) << text.constData();
        EXPECT_TRUE(s.problems.first().endsWith(QStringLiteral("bad.json: not a JSON object")))
            << s.problems.first().toStdString();
    }
}
