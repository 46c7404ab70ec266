// The new-order tone: the desktop build plays none and unlocks none; a mobile build's unlock by a
// click, its playing with the checks and the retry on a new player, and the real player with the
// bundled chime.
#include "app/core/navigation/notification_controller.h"
#include "app/core/navigation/tone_player.h"
#include "app/core/utils/app_plateform.h"
#include "support/async.h"
#include "support/program_probes.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QSoundEffect>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace notification_tone_test {

using std::chrono::milliseconds;

// A player that answers as told and records what it was asked. `silentChecks` is how many looks
// after a play find it not yet sounding (-1: it never sounds).
struct FakeTone final : TonePlayer {
    QString loadError;
    bool throwOnPlay = false;
    // The fifth look is the first to succeed with 4 here: looks 0 to 3 are below 4, and the one
    // that finds the counter at 4 returns true. With 5, five looks all fail.
    int silentChecks = 0;
    int loads = 0;
    int plays = 0;
    int stops = 0;
    bool playing = false;
    std::vector<double> volumes;
    // Virtual-clock milliseconds, one entry for each play that did not throw, so a test can tell
    // when a tone began and not just that it did.
    std::vector<qint64> playedAt;
    std::function<qint64()> now;
    // Mutable because isSounding() is const yet has to count its own calls; play() sets it back to
    // 0, so silentChecks applies afresh to each play.
    mutable int looks = 0;

    QCoro::Task<QString> load() override
    {
        ++loads;
        // A copy: the task's result must not take the text away from the next load.
        QString error = loadError;
        co_return error;
    }
    void setVolume(double volume) override { volumes.push_back(volume); }
    void play() override
    {
        // Thrown before anything is counted, so a failed play leaves plays at 0 and playing false.
        // The PlayingThrows row relies on that when it expects {0, 0}.
        if (throwOnPlay)
            throw std::runtime_error("the output device went away");
        ++plays;
        playing = true;
        looks = 0;
        if (now)
            playedAt.push_back(now());
    }
    void stop() override
    {
        ++stops;
        playing = false;
    }
    bool isSounding() const override
    {
        if (!playing)
            return false;
        // A negative silentChecks ends the expression before the increment. Otherwise the counter
        // goes up on each look, so merely asking changes what the next look answers.
        return silentChecks >= 0 && looks++ >= silentChecks;
    }
};

QStringList& lines()
{
    // Qt's message handler is a plain function pointer and can carry no state, so the captured
    // lines live in a static that both the handler and the tests reach. SetUp() has to empty it,
    // or one test would see the lines of the one before.
    static QStringList captured;
    return captured;
}

void capture(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    // Compares the text of the category, not its address. Messages of other categories are dropped
    // rather than passed on, so while a test of this fixture runs they do not reach the usual
    // output.
    if (QLatin1String(context.category) == QLatin1String("morvessa.platform"))
        lines() << message;
}

// Gives each test a mobile build, a factory that hands out FakeTone players and a captured log.
// The state behind NotificationCommon is static and outlives a test, so it is reset both before
// and after.
class Tone : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before setBuild() overwrites them, in the order desktop, mobile that TearDown()
        // hands back to setBuild().
        m_flags = {AppPlateform::isDesktopPlateform, AppPlateform::isMobilePlateform};
        setBuild(false, true);
        NotificationCommonProbe::reset();
        // Runs when a player is made, not here. A test must therefore set the next... fields
        // before the call that makes the player; afterwards only the fake itself, through
        // player(), can be changed.
        NotificationCommonProbe::setPlayerFactory([this] {
            auto fake = std::make_shared<FakeTone>();
            fake->loadError = nextLoadError;
            fake->throwOnPlay = nextThrowsOnPlay;
            const size_t i = made.size();
            // Players beyond the list take its last entry: {-1, 2} gives the first player -1 and
            // the second and any later one 2. The empty check matters because size() - 1 is
            // unsigned and would wrap around; with no list the fake keeps its default of 0.
            if (!silentChecksPerPlayer.empty())
                fake->silentChecks = silentChecksPerPlayer[std::min(i, silentChecksPerPlayer.size() - 1)];
            fake->now = [this] { return qint64(clock->elapsed().count()); };
            made.push_back(fake);
            return fake;
        });
        lines().clear();
        m_previous = qInstallMessageHandler(capture);
    }
    void TearDown() override
    {
        // Put back first, so whatever the reset below logs goes to the previous handler and not
        // into the captured lines.
        qInstallMessageHandler(m_previous);
        NotificationCommonProbe::reset();
        // The factory's lambda holds this fixture's address, so it must be gone before the fixture
        // is destroyed.
        NotificationCommonProbe::setPlayerFactory(nullptr);
        setBuild(m_flags.first, m_flags.second);
    }
    static void setBuild(bool desktop, bool mobile)
    {
        AppPlateform::isDesktopPlateform = desktop;
        AppPlateform::isMobilePlateform = mobile;
    }
    // Runs `task` on the virtual clock, `step` at a time, until it ends.
    template <typename T>
    bool run(QCoro::Task<T>& task, milliseconds step = milliseconds(10))
    {
        // The limit of 2000 steps bounds a task that hangs: 20 seconds of virtual time at the
        // default step. Time moves in whole steps, so a duration measured around run() is exact
        // only when it is a multiple of the step. A task that is already done moves the clock not
        // at all.
        for (int i = 0; i < 2000 && !task.isReady(); ++i)
            clock->advance(step);
        return task.isReady();
    }
    qint64 now() { return qint64(clock->elapsed().count()); }
    bool unlocked() const { return NotificationCommon::isNotificationAudioUnlocked().value(); }
    // at() throws when no such player was made, so tests check made.size() with an ASSERT before
    // they rely on it.
    FakeTone& player(size_t i = 0) { return *made.at(i); }

    // Declared before made, so it is destroyed after that list lets go of the fakes, whose now
    // reads this clock.
    fw::ScopedVirtualClock clock;
    std::vector<std::shared_ptr<FakeTone>> made;
    QString nextLoadError;
    bool nextThrowsOnPlay = false;
    std::vector<int> silentChecksPerPlayer;

private:
    std::pair<bool, bool> m_flags;
    QtMessageHandler m_previous = nullptr;
};

// ---- which builds run the entry points ---------------------------------------------------------

enum class Entry { Play, Unlock, Initialize, Create };

// Not a coroutine itself: it hands back the entry point's own task, so isReady() right after the
// call tells whether that entry point finished without waiting.
QCoro::Task<void> call(Entry entry)
{
    switch (entry) {
    case Entry::Play:
        return NotificationController::playNotificationSound();
    case Entry::Unlock:
        return NotificationController::unlockWebAudio();
    case Entry::Initialize:
        return NotificationController::initializeNotifications();
    case Entry::Create:
        return NotificationController::createNewNotification(QStringLiteral("New order"), QStringLiteral("Order #12"),
                                                             {{QStringLiteral("info"), QStringLiteral("{}")}});
    }
    // Reached only for a value outside the enumerators; it gives the function a return on every
    // path.
    return NotificationController::playNotificationSound();
}

struct GateCase {
    const char* name;
    bool desktop;
    bool mobile;
    Entry entry;
    bool runs;
};

class Gate : public Tone, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Gate, AnEntryPointThatDoesNotRunOnTheBuildReturnsAtOnceAndTouchesNothing)
{
    const GateCase& c = GetParam();
    // Overrides the mobile build SetUp() chose, and must come before call(), since the entry point
    // starts with the flags it finds.
    setBuild(c.desktop, c.mobile);
    auto task = call(c.entry);
    // The clock is not advanced on this path, so a task that waited even briefly would not be
    // ready and the case would fail.
    if (!c.runs) {
        EXPECT_TRUE(task.isReady()) << "returns at once, before any time passes";
        EXPECT_TRUE(made.empty()) << "no player";
        EXPECT_TRUE(lines().isEmpty()) << lines().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(unlocked());
        EXPECT_FALSE(NotificationCommonProbe::ready());
        EXPECT_FALSE(NotificationCommonProbe::busy());
        return;
    }
    ASSERT_TRUE(run(task));
    if (c.entry == Entry::Create) {
        // The local-notification service is the only thing creating one reaches.
        EXPECT_TRUE(made.empty());
        ASSERT_EQ(lines().size(), 1);
        EXPECT_TRUE(lines().front().contains(QLatin1String("createNewNotification")));
    } else {
        // One player is enough even for Play: the fake's default silentChecks of 0 makes it sound
        // at the first check, so no retry makes a second.
        EXPECT_EQ(made.size(), 1u) << "the tone's player was made and loaded";
        EXPECT_TRUE(NotificationCommonProbe::ready());
    }
    // Playing, setting up and creating a notification must all leave the flag false; only the
    // unlock entry may turn it.
    EXPECT_EQ(unlocked(), c.entry == Entry::Unlock);
}

// Four builds times four entries, sixteen rows. The three tone entries run only with mobile set
// and desktop clear; creating a notification needs just the mobile flag, which is why the two
// kinds differ in the Both rows.
INSTANTIATE_TEST_SUITE_P(
    Tone, Gate,
    ::testing::Values(GateCase{"DesktopPlay", true, false, Entry::Play, false},
                      GateCase{"DesktopUnlock", true, false, Entry::Unlock, false},
                      GateCase{"DesktopInitialize", true, false, Entry::Initialize, false},
                      GateCase{"DesktopCreate", true, false, Entry::Create, false},
                      // Both flags set: the desktop flag keeps the tone off, but a notification is made.
                      GateCase{"BothPlay", true, true, Entry::Play, false},
                      GateCase{"BothUnlock", true, true, Entry::Unlock, false},
                      GateCase{"BothInitialize", true, true, Entry::Initialize, false},
                      GateCase{"BothCreate", true, true, Entry::Create, true},
                      GateCase{"NeitherPlay", false, false, Entry::Play, false},
                      GateCase{"NeitherUnlock", false, false, Entry::Unlock, false},
                      GateCase{"NeitherInitialize", false, false, Entry::Initialize, false},
                      GateCase{"NeitherCreate", false, false, Entry::Create, false},
                      GateCase{"MobilePlay", false, true, Entry::Play, true},
                      GateCase{"MobileUnlock", false, true, Entry::Unlock, true},
                      GateCase{"MobileInitialize", false, true, Entry::Initialize, true},
                      GateCase{"MobileCreate", false, true, Entry::Create, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tone, OnTheDesktopBuildTheFlagStaysFalseWhateverIsPressedOrArrives)
{
    // Every click handler's unlock and every new order's tone: the dashboards keep their alerts
    // control for the whole run.
    setBuild(true, false);
    int changes = 0;
    // Counts notifications of the flag, not its value, so a brief change to true and back would
    // show too. Expecting 0 at the end also means that subscribing does not report the current
    // value.
    auto watch = NotificationCommon::isNotificationAudioUnlocked().subscribe([&](const bool&) { ++changes; });
    for (int i = 0; i < 3; ++i) {
        auto unlock = NotificationController::unlockWebAudio();
        auto play = NotificationController::playNotificationSound();
        ASSERT_TRUE(unlock.isReady());
        ASSERT_TRUE(play.isReady());
    }
    auto init = NotificationController::initializeNotifications();
    ASSERT_TRUE(init.isReady());
    EXPECT_FALSE(unlocked());
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(made.empty());
    // run() is not used in this test, so a timer started by any of the calls would still be
    // pending here.
    EXPECT_EQ(clock->pendingTimers(), 0u) << "nothing waits to play later";
}

// ---- a mobile build ----------------------------------------------------------------------------

struct UnlockCase {
    const char* name;
    bool alreadyUnlocked;
    const char* loadError;
    bool throwsOnPlay;
    bool unlockedAfter;
    int playersMade;
    QStringList logged;
};

class Unlock : public Tone, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlock, TheFlagTurnsTrueOnlyWhenTheSilentPlayWentThrough)
{
    const UnlockCase& c = GetParam();
    // Set directly, after SetUp() has reset the state, so the already-unlocked row starts without
    // a player having been made.
    NotificationCommon::isNotificationAudioUnlocked().set(c.alreadyUnlocked);
    nextLoadError = QString::fromUtf8(c.loadError);
    nextThrowsOnPlay = c.throwsOnPlay;
    auto task = NotificationController::unlockWebAudio();
    ASSERT_TRUE(run(task));
    EXPECT_EQ(unlocked(), c.unlockedAfter);
    EXPECT_EQ(made.size(), size_t(c.playersMade));
    EXPECT_EQ(lines(), c.logged);
    // The already-unlocked row is left out because it makes no player, and player() would throw.
    if (c.unlockedAfter && !c.alreadyUnlocked) {
        // Silent, then back to full loudness, and left stopped at the start: the unlock itself
        // makes no sound.
        EXPECT_EQ(player().volumes, (std::vector<double>{0.0, 1.0}));
        EXPECT_EQ(player().plays, 1);
        EXPECT_EQ(player().stops, 1);
        EXPECT_FALSE(player().playing);
    }
}

// Log lines are compared by exact text and order. When playing throws, the exception's text ends
// up after the colon and one player is made: unlike a tone, an unlock does not try again on a new
// player.
INSTANTIATE_TEST_SUITE_P(
    Tone, Unlock,
    ::testing::Values(
        UnlockCase{"LockedAndTheToneLoads", false, "", false, true, 1,
                   {QStringLiteral("✅ Audio player initialized successfully"), QStringLiteral("✅ Mobile audio unlocked")}},
        UnlockCase{"AlreadyUnlockedDoesNothing", true, "", false, true, 0, {}},
        UnlockCase{"TheToneDoesNotLoad", false, "the tone could not be decoded", false, false, 1,
                   {QStringLiteral("❌ Failed to initialize audio player: the tone could not be decoded")}},
        UnlockCase{"ThePlayerFailsToPlay", false, "", true, false, 1,
                   {QStringLiteral("✅ Audio player initialized successfully"),
                    QStringLiteral("❌ Mobile unlock failed: the output device went away")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tone, AFailedUnlockLeavesTheFlagAndTheNextClickTriesAgainOnTheSamePlayer)
{
    // The alerts control's page rebuilds on the flag: a failed unlock must not move it.
    int changes = 0;
    auto watch = NotificationCommon::isNotificationAudioUnlocked().subscribe([&](const bool&) { ++changes; });
    nextLoadError = QStringLiteral("no decoder");
    auto failed = NotificationController::unlockWebAudio();
    ASSERT_TRUE(run(failed));
    EXPECT_EQ(changes, 0);
    ASSERT_EQ(made.size(), 1u);
    // Changes the fake already made. nextLoadError still holds the error, so an unlock that made a
    // new player would fail again; success here shows the first one was kept.
    player().loadError.clear();
    auto second = NotificationController::unlockWebAudio();
    ASSERT_TRUE(run(second));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(unlocked());
    EXPECT_EQ(made.size(), 1u) << "the player is kept and loaded again, not made anew";
    EXPECT_EQ(player().loads, 2);
}

TEST_F(Tone, TwoQuickClicksLoadTheToneOnce)
{
    auto first = NotificationController::unlockWebAudio();
    // Called before the clock moves or either task is run to its end. A second click that started
    // a load of its own would bring loads to 2.
    auto second = NotificationController::unlockWebAudio();
    ASSERT_TRUE(run(first));
    ASSERT_TRUE(run(second));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(player().loads, 1);
    EXPECT_TRUE(unlocked());
}

TEST_F(Tone, SettingUpLoadsTheToneSoTheFirstClickUnlocksWithoutLoadingAgain)
{
    auto init = NotificationController::initializeNotifications();
    ASSERT_TRUE(run(init));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(NotificationCommonProbe::ready());
    EXPECT_FALSE(unlocked()) << "setting up is no unlock";
    auto unlock = NotificationController::unlockWebAudio();
    ASSERT_TRUE(run(unlock));
    EXPECT_TRUE(unlocked());
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(player().loads, 1);
}

struct PlayCase {
    const char* name;
    std::vector<int> silentChecks; // per player made, the last for any further one
    const char* loadError;
    bool throwsOnPlay;
    int playersMade;
    // Indexed by player with at(), so it needs at least playersMade entries.
    std::vector<int> playsPerPlayer;
    qint64 takesMs; // on the virtual clock
    QStringList logged;
};

class Play : public Tone, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(Play, TheToneIsStartedCheckedFiveTimesAndRetriedOnceOnANewPlayer)
{
    const PlayCase& c = GetParam();
    silentChecksPerPlayer = c.silentChecks;
    nextLoadError = QString::fromUtf8(c.loadError);
    nextThrowsOnPlay = c.throwsOnPlay;
    // Durations are taken as a difference from here. The expected values are all multiples of
    // run()'s 10 ms step, so they can be compared for equality.
    const qint64 start = now();
    // A mobile build plays without an unlock first: the flag only steers the dashboards.
    ASSERT_FALSE(unlocked());
    auto task = NotificationController::playNotificationSound();
    ASSERT_TRUE(run(task));
    EXPECT_EQ(now() - start, c.takesMs);
    ASSERT_EQ(made.size(), size_t(c.playersMade));
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i]->plays, c.playsPerPlayer.at(i)) << "player " << i;
    EXPECT_EQ(lines(), c.logged) << lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(NotificationCommonProbe::busy());
    EXPECT_FALSE(unlocked()) << "playing is no unlock";
}

const QString kLoaded = QStringLiteral("✅ Audio player initialized successfully");
const QString kPlayed = QStringLiteral("🔊 Notification sound played successfully (mobile)");
const QString kSilent = QStringLiteral("⚠️ Mobile: playback did not start (the player did not start playing)");
const QString kDisposed = QStringLiteral("🔇 Audio player disposed successfully");

// The time follows from the checks: sounding at the first costs 80 ms, at the fifth 5 × 80 = 400.
// With {-1, 2} the first player uses up 400, the change of player 100, and the second sounds at
// its third check, 240, which makes 740. A load or play that fails outright reaches no check, so
// only the 100 ms between the two attempts remain.
INSTANTIATE_TEST_SUITE_P(
    Tone, Play,
    ::testing::Values(
        PlayCase{"ItSoundsAtTheFirstCheck", {0}, "", false, 1, {1}, 80, {kLoaded, kPlayed}},
        PlayCase{"ItSoundsAtTheFifthCheck", {4}, "", false, 1, {1}, 400, {kLoaded, kPlayed}},
        // Five checks 80 ms apart, 100 ms for the new player, five more checks; then it gives up
        // (a machine without a sound card).
        PlayCase{"ItNeverSounds", {-1}, "", false, 2, {1, 1}, 900, {kLoaded, kSilent, kDisposed, kLoaded, kSilent}},
        PlayCase{"ItSoundsOnlyAfterTheFifthCheck", {5}, "", false, 2, {1, 1}, 900, {kLoaded, kSilent, kDisposed, kLoaded, kSilent}},
        PlayCase{"TheNewPlayerSounds", {-1, 2}, "", false, 2, {1, 1}, 400 + 100 + 240,
                 {kLoaded, kSilent, kDisposed, kLoaded, kPlayed}},
        PlayCase{"TheToneDoesNotLoad",
                 {0},
                 "no decoder",
                 false,
                 2,
                 {0, 0},
                 100,
                 // The new player's load, then the second attempt's own try at loading it.
                 {QStringLiteral("❌ Failed to initialize audio player: no decoder"), QStringLiteral("⚠️ Mobile: audio not initialized"),
                  kDisposed, QStringLiteral("❌ Failed to initialize audio player: no decoder"),
                  QStringLiteral("❌ Failed to initialize audio player: no decoder"), QStringLiteral("⚠️ Mobile: audio not initialized")}},
        PlayCase{"PlayingThrows",
                 {0},
                 "",
                 true,
                 2,
                 {0, 0},
                 100,
                 {kLoaded, QStringLiteral("❌ Mobile play error: the output device went away"), kDisposed, kLoaded,
                  QStringLiteral("❌ Mobile play error: the output device went away")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tone, ALoadedPlayerIsReusedByTheNextTone)
{
    // Each tone is confirmed at its first check, so none falls into the retry, which would dispose
    // of the player and make another.
    silentChecksPerPlayer = {0};
    for (int i = 0; i < 3; ++i) {
        auto task = NotificationController::playNotificationSound();
        ASSERT_TRUE(run(task));
    }
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(player().loads, 1);
    EXPECT_EQ(player().plays, 3);
}

TEST_F(Tone, APlayWaitsWhileAnotherToneIsPlayingAndGoesOnAfterTwoSeconds)
{
    auto unlock = NotificationController::unlockWebAudio();
    ASSERT_TRUE(run(unlock));
    // The unlock's silent play already counts as one, so later counts are taken relative to it.
    const int before = player().plays;

    // Two orders at once: the second tone starts only once the first has been confirmed.
    player().silentChecks = -1; // the first keeps checking for its whole 400 ms
    auto first = NotificationController::playNotificationSound();
    auto second = NotificationController::playNotificationSound();
    // Short of the first check at 80 ms, so the first tone is started but not yet confirmed and
    // still holds the second back.
    clock->advance(milliseconds(10));
    EXPECT_EQ(player().plays, before + 1) << "the second waited";
    // Must happen before the first tone's checks run out. Left at -1, it would be retried on a new
    // player, and the counts read from this one would no longer fit.
    player().silentChecks = 0;
    ASSERT_TRUE(run(first));
    ASSERT_TRUE(run(second));
    EXPECT_EQ(player().plays, before + 2);

    // A busy flag that never clears holds a tone for two seconds exactly: twenty looks 100 ms
    // apart, then it plays anyway.
    NotificationCommonProbe::setBusy(true);
    auto held = NotificationController::playNotificationSound();
    // No tone is running here that could clear the flag, so only the waiting limit can release
    // this one. The looks at 100 to 1900 ms all find it busy, and the last falls 1 ms after this
    // step.
    clock->advance(milliseconds(1999));
    EXPECT_EQ(player().plays, before + 2) << "still waiting";
    clock->advance(milliseconds(1));
    EXPECT_EQ(player().plays, before + 3) << "played once the two seconds were up";
    // The play has started but its check is still to come; the busy flag is expected clear only
    // once the task has ended.
    ASSERT_TRUE(run(held));
    EXPECT_EQ(player().plays, before + 3);
    EXPECT_FALSE(NotificationCommonProbe::busy());
}

TEST_F(Tone, ThreeTonesAtOnceFollowOneAnotherAndNoneWaitsMoreThanTwoSeconds)
{
    silentChecksPerPlayer = {4}; // each tone is confirmed at its fifth check, 400 ms after its start
    // Loads the tone beforehand without playing it, so the timed part contains no load and
    // playedAt starts empty.
    auto warm = NotificationController::initializeNotifications();
    ASSERT_TRUE(run(warm));
    ASSERT_EQ(made.size(), 1u);
    const qint64 start = now();
    auto first = NotificationController::playNotificationSound();
    auto second = NotificationController::playNotificationSound();
    auto third = NotificationController::playNotificationSound();
    ASSERT_TRUE(run(first));
    ASSERT_TRUE(run(second));
    ASSERT_TRUE(run(third));
    ASSERT_EQ(made.size(), 1u);
    const std::vector<qint64>& at = player().playedAt;
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0], start) << "the first plays at once";
    // A lower bound rather than an exact time: at 400 ms the first tone's fifth check and the
    // second's look fall due together, and their order decides whether the second starts at 400 or
    // 500.
    EXPECT_GE(at[1], start + 400) << "the second waits for the first to be confirmed";
    EXPECT_GE(at[2], at[1] + 400) << "the third waits for the second";
    EXPECT_EQ((at[1] - start) % 100, 0) << "a waiting tone looks again every 100 ms";
    EXPECT_EQ((at[2] - start) % 100, 0);
    EXPECT_LE(at[2] - start, 2000) << "no tone waits more than two seconds";
    EXPECT_FALSE(NotificationCommonProbe::busy());
}

// ---- the program's player ----------------------------------------------------------------------

quint32 le32(const QByteArray& b, int at)
{
    // Each byte passes through quint8 because char may be signed: 0xAC would become -84 and its
    // sign bits would spoil the higher bytes. The bytes 44 AC 00 00 give 0xAC44, which is 44100.
    // Widening before the shift keeps the top byte out of an int's sign bit. The caller must make
    // sure that at + 3 is inside the array.
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
        | quint32(quint8(b[at + 3])) << 24;
}
quint16 le16(const QByteArray& b, int at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

// How strongly `frequency` sounds in samples [from, to) (Goertzel), relative to their energy.
double strength(const std::vector<double>& s, int from, int to, double frequency, int rate)
{
    const double k = 2 * std::cos(2 * M_PI * frequency / rate);
    double a = 0, b = 0, energy = 0;
    for (int i = from; i < to; ++i) {
        // A resonator tuned by k: a and b hold the last two outputs, and they build up only when
        // the samples swing at the wanted frequency.
        const double c = s[size_t(i)] + k * a - b;
        b = a;
        a = c;
        energy += s[size_t(i)] * s[size_t(i)];
    }
    // The numerator is the squared magnitude at that frequency; dividing by energy and length
    // cancels loudness and duration, so a pure tone gives about 0.5 and an absent one almost 0.
    // Silence or an empty range gives 0/0, a NaN, with which any greater-than test fails.
    return (a * a + b * b - k * a * b) / (energy * (to - from));
}

TEST(ToneResource, TheBundledChimeIsAShortTwoNotePcmWave)
{
    QFile file(QStringLiteral(":/assets/audio/notification_tone.wav"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the tone is not in the resources";
    const QByteArray wav = file.readAll();
    // The header fields below are read at fixed offsets, the last ending at byte 43, so a shorter
    // file must stop the test here.
    ASSERT_GE(wav.size(), 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(wav, 20), 1) << "PCM";
    EXPECT_EQ(le16(wav, 22), 1) << "mono";
    const quint32 rate = le32(wav, 24);
    EXPECT_EQ(rate, 44100u);
    EXPECT_EQ(le16(wav, 34), 16) << "bits per sample";
    // The fixed offsets hold only if the data chunk follows a 16-byte format chunk directly; a
    // file with another chunk in between fails here.
    EXPECT_EQ(wav.mid(36, 4), "data");
    const quint32 bytes = le32(wav, 40);
    // The samples must fill the rest of the file, so the loop below, which runs to its end, reads
    // nothing but sound.
    ASSERT_EQ(qsizetype(bytes) + 44, wav.size());
    // Two bytes per mono sample: 88200 bytes at 44100 Hz last one second.
    const double seconds = double(bytes) / 2 / rate;
    EXPECT_GT(seconds, 0.4);
    EXPECT_LT(seconds, 1.5) << "an alert, not a tune";

    std::vector<double> samples;
    int peak = 0;
    for (int at = 44; at + 1 < wav.size(); at += 2) {
        // Turns the unsigned pair back into a signed sample: 0xFFFF becomes -1.
        const auto v = qint16(le16(wav, at));
        samples.push_back(v / 32768.0);
        // Taken as int because the lowest sample, -32768, has no positive counterpart in 16 bits.
        peak = std::max(peak, std::abs(int(v)));
    }
    EXPECT_LT(peak, 32000) << "never clips";
    EXPECT_GT(peak, 8000) << "audible";
    EXPECT_EQ(samples.back(), 0.0) << "ends in silence, without a click";
    // Two notes: G5 leads, C6 follows.
    const int r = int(rate);
    // At 44100 Hz these are 4410 and 17640 samples, so the windows compared are 0 to 0.1 s and 0.4
    // to 0.5 s. A window of 0.1 s separates frequencies about 10 Hz apart, ample for two notes
    // some 260 Hz from each other.
    const int early = r / 10, late = r * 4 / 10;
    // strength() measures power, so a factor of 10 means the leading note has a little over three
    // times the other's amplitude.
    EXPECT_GT(strength(samples, 0, early, 783.99, r), 10 * strength(samples, 0, early, 1046.50, r));
    EXPECT_GT(strength(samples, late, late + early, 1046.50, r), 10 * strength(samples, late, late + early, 783.99, r));
}

TEST(ToneResource, TheProgramsPlayerLoadsTheChimeAndIsAskedToPlayIt)
{
    // Qt decodes the file whether or not the machine has an audio output.
    QSoundEffect effect;
    effect.setSource(QUrl(QtTonePlayer::toneUrl()));
    // Loading goes on in the background. The wait ends on failure as well as on success, so the
    // status is checked separately afterwards.
    ASSERT_TRUE(testsupport::waitUntil([&] { return effect.status() != QSoundEffect::Loading; }));
    EXPECT_EQ(effect.status(), QSoundEffect::Ready);

    QtTonePlayer player;
    const std::optional<QString> loaded = testsupport::await(player.load());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, QString()) << loaded->toStdString();
    // Compared as a difference, so plays requested before this point do not matter.
    const int before = QtTonePlayerProbe::playsRequested();
    player.play();
    EXPECT_EQ(QtTonePlayerProbe::playsRequested(), before + 1);
    // A machine without an audio output (a headless test machine) plays nothing, and the player
    // must not claim it does; one with an output reports the tone as playing.
    EXPECT_EQ(player.isSounding(), !QMediaDevices::defaultAudioOutput().isNull());
    player.stop();
    EXPECT_FALSE(player.isSounding());
}

} // namespace notification_tone_test
