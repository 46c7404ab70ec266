// The new-order tone: its unlock by a click, its playing once unlocked, and the real player with
// the bundled chime.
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
#include <stdexcept>

namespace notification_tone_test {

using std::chrono::milliseconds;

// A player that answers as told and records what it was asked.
struct FakeTone final : TonePlayer {
    QString loadError;
    bool throwOnPlay = false;
    bool sounds = true;
    int loads = 0;
    int plays = 0;
    int stops = 0;
    bool playing = false;
    std::vector<double> volumes;

    QCoro::Task<QString> load() override
    {
        ++loads;
        co_return loadError;
    }
    void setVolume(double volume) override { volumes.push_back(volume); }
    void play() override
    {
        if (throwOnPlay)
            throw std::runtime_error("the output device went away");
        ++plays;
        playing = true;
    }
    void stop() override
    {
        ++stops;
        playing = false;
    }
    bool isSounding() const override { return sounds && playing; }
};

QStringList& lines()
{
    static QStringList captured;
    return captured;
}

void capture(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("morvessa.platform"))
        lines() << message;
}

class Tone : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_flags = {AppPlateform::isDesktopPlateform, AppPlateform::isMobilePlateform};
        AppPlateform::isDesktopPlateform = true;
        AppPlateform::isMobilePlateform = false;
        NotificationCommonProbe::reset();
        NotificationCommonProbe::setPlayerFactory([this] {
            auto fake = std::make_shared<FakeTone>();
            fake->loadError = nextLoadError;
            fake->throwOnPlay = nextThrowsOnPlay;
            fake->sounds = nextSounds;
            made.push_back(fake);
            return fake;
        });
        lines().clear();
        m_previous = qInstallMessageHandler(capture);
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_previous);
        NotificationCommonProbe::reset();
        NotificationCommonProbe::setPlayerFactory(nullptr);
        AppPlateform::isDesktopPlateform = m_flags.first;
        AppPlateform::isMobilePlateform = m_flags.second;
    }
    // Runs `task` on the virtual clock, `step` at a time, until it ends.
    template <typename T>
    bool run(QCoro::Task<T>& task, milliseconds step = milliseconds(10))
    {
        for (int i = 0; i < 2000 && !task.isReady(); ++i)
            clock->advance(step);
        return task.isReady();
    }
    bool unlocked() const { return NotificationCommon::isNotificationAudioUnlocked().value(); }
    FakeTone& player(size_t i = 0) { return *made.at(i); }

    fw::ScopedVirtualClock clock;
    std::vector<std::shared_ptr<FakeTone>> made;
    QString nextLoadError;
    bool nextThrowsOnPlay = false;
    bool nextSounds = true;

private:
    std::pair<bool, bool> m_flags;
    QtMessageHandler m_previous = nullptr;
};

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
    NotificationCommon::isNotificationAudioUnlocked().set(c.alreadyUnlocked);
    nextLoadError = QString::fromUtf8(c.loadError);
    nextThrowsOnPlay = c.throwsOnPlay;
    auto task = NotificationController::unlockWebAudio();
    ASSERT_TRUE(run(task));
    EXPECT_EQ(unlocked(), c.unlockedAfter);
    EXPECT_EQ(made.size(), size_t(c.playersMade));
    EXPECT_EQ(lines(), c.logged);
    if (c.unlockedAfter && !c.alreadyUnlocked) {
        // Silent, then back to full loudness, and left stopped: the unlock itself makes no sound.
        EXPECT_EQ(player().volumes, (std::vector<double>{0.0, 1.0}));
        EXPECT_EQ(player().plays, 1);
        EXPECT_FALSE(player().playing);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tone, Unlock,
    ::testing::Values(
        UnlockCase{"LockedAndTheToneLoads", false, "", false, true, 1,
                   {QStringLiteral("✅ Audio player initialized successfully"), QStringLiteral("✅ Desktop audio unlocked")}},
        UnlockCase{"AlreadyUnlockedDoesNothing", true, "", false, true, 0, {}},
        UnlockCase{"TheToneDoesNotLoad", false, "the tone could not be decoded", false, false, 1,
                   {QStringLiteral("❌ Failed to initialize audio player: the tone could not be decoded"),
                    QStringLiteral("❌ Desktop unlock failed: audio not initialized")}},
        UnlockCase{"ThePlayerFailsToPlay", false, "", true, false, 1,
                   {QStringLiteral("✅ Audio player initialized successfully"),
                    QStringLiteral("❌ Desktop unlock failed: the output device went away")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tone, TheDashboardsBellGoesOnceTheUnlockWentThroughAndStaysAfterAFailure)
{
    // The bell's page rebuilds on the flag: a failed unlock must not move it.
    int changes = 0;
    auto watch = NotificationCommon::isNotificationAudioUnlocked().subscribe([&](const bool&) { ++changes; });
    nextLoadError = QStringLiteral("no decoder");
    auto failed = NotificationController::unlockWebAudio();
    ASSERT_TRUE(run(failed));
    EXPECT_EQ(changes, 0);
    nextLoadError.clear();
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
    auto second = NotificationController::unlockWebAudio();
    ASSERT_TRUE(run(first));
    ASSERT_TRUE(run(second));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(player().loads, 1);
    EXPECT_TRUE(unlocked());
}

TEST_F(Tone, NothingPlaysBeforeTheUnlock)
{
    auto task = NotificationController::playNotificationSound();
    ASSERT_TRUE(run(task));
    EXPECT_TRUE(made.empty()) << "no player, no sound";
    EXPECT_TRUE(lines().isEmpty());
}

struct PlayCase {
    const char* name;
    bool sounds;
    int playersMade;
    int playsOnLast;
    QStringList logged;
};

class Play : public Tone, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(Play, OnceUnlockedTheToneIsStartedAndCheckedAndRetriedOnANewPlayer)
{
    const PlayCase& c = GetParam();
    auto unlock = NotificationController::unlockWebAudio();
    ASSERT_TRUE(run(unlock));
    ASSERT_TRUE(unlocked());
    player().sounds = c.sounds;
    nextSounds = c.sounds;
    lines().clear();
    auto task = NotificationController::playNotificationSound();
    ASSERT_TRUE(run(task));
    EXPECT_EQ(made.size(), size_t(c.playersMade));
    EXPECT_EQ(made.back()->plays, c.playsOnLast);
    EXPECT_EQ(lines(), c.logged);
    EXPECT_FALSE(NotificationCommonProbe::busy());
}

INSTANTIATE_TEST_SUITE_P(
    Tone, Play,
    ::testing::Values(
        PlayCase{"ItSounds", true, 1, 2, {QStringLiteral("🔊 Notification sound played successfully (desktop)")}},
        // No audio output (a machine without a sound card): two tries, then it gives up quietly.
        PlayCase{"ItNeverSounds",
                 false,
                 2,
                 1,
                 {QStringLiteral("⚠️ Desktop: playback did not start (the player did not start playing)"),
                  QStringLiteral("🔇 Audio player disposed successfully"), QStringLiteral("✅ Audio player initialized successfully"),
                  QStringLiteral("⚠️ Desktop: playback did not start (the player did not start playing)")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tone, APlayWaitsWhileAnotherToneIsPlayingAndGoesOnAfterTwoSeconds)
{
    auto unlock = NotificationController::unlockWebAudio();
    ASSERT_TRUE(run(unlock));
    const int before = player().plays;

    // Two orders at once: the second tone starts only once the first has been confirmed.
    player().sounds = false; // the first keeps checking for its whole 400 ms
    auto first = NotificationController::playNotificationSound();
    auto second = NotificationController::playNotificationSound();
    clock->advance(milliseconds(10));
    EXPECT_EQ(player().plays, before + 1) << "the second waited";
    player().sounds = true;
    ASSERT_TRUE(run(first));
    ASSERT_TRUE(run(second));
    EXPECT_EQ(player().plays, before + 2);

    // A busy flag that never clears holds a tone for two seconds at most.
    NotificationCommonProbe::setBusy(true);
    auto held = NotificationController::playNotificationSound();
    clock->advance(milliseconds(1900));
    EXPECT_EQ(player().plays, before + 2) << "still waiting";
    ASSERT_TRUE(run(held));
    EXPECT_EQ(player().plays, before + 3);
    EXPECT_FALSE(NotificationCommonProbe::busy());
}

// ---- the program's player ----------------------------------------------------------------------

quint32 le32(const QByteArray& b, int at)
{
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
        const double c = s[size_t(i)] + k * a - b;
        b = a;
        a = c;
        energy += s[size_t(i)] * s[size_t(i)];
    }
    return (a * a + b * b - k * a * b) / (energy * (to - from));
}

TEST(ToneResource, TheBundledChimeIsAShortTwoNotePcmWave)
{
    QFile file(QStringLiteral(":/assets/audio/notification_tone.wav"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the tone is not in the resources";
    const QByteArray wav = file.readAll();
    ASSERT_GE(wav.size(), 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(wav, 20), 1) << "PCM";
    EXPECT_EQ(le16(wav, 22), 1) << "mono";
    const quint32 rate = le32(wav, 24);
    EXPECT_EQ(rate, 44100u);
    EXPECT_EQ(le16(wav, 34), 16) << "bits per sample";
    EXPECT_EQ(wav.mid(36, 4), "data");
    const quint32 bytes = le32(wav, 40);
    ASSERT_EQ(qsizetype(bytes) + 44, wav.size());
    const double seconds = double(bytes) / 2 / rate;
    EXPECT_GT(seconds, 0.4);
    EXPECT_LT(seconds, 1.5) << "an alert, not a tune";

    std::vector<double> samples;
    int peak = 0;
    for (int at = 44; at + 1 < wav.size(); at += 2) {
        const auto v = qint16(le16(wav, at));
        samples.push_back(v / 32768.0);
        peak = std::max(peak, std::abs(int(v)));
    }
    EXPECT_LT(peak, 32000) << "never clips";
    EXPECT_GT(peak, 8000) << "audible";
    EXPECT_EQ(samples.back(), 0.0) << "ends in silence, without a click";
    // Two notes: G5 leads, C6 follows.
    const int r = int(rate);
    const int early = r / 10, late = r * 4 / 10;
    EXPECT_GT(strength(samples, 0, early, 783.99, r), 10 * strength(samples, 0, early, 1046.50, r));
    EXPECT_GT(strength(samples, late, late + early, 1046.50, r), 10 * strength(samples, late, late + early, 783.99, r));
}

TEST(ToneResource, TheProgramsPlayerLoadsTheChimeAndIsAskedToPlayIt)
{
    // Qt decodes the file whether or not the machine has an audio output.
    QSoundEffect effect;
    effect.setSource(QUrl(QtTonePlayer::toneUrl()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return effect.status() != QSoundEffect::Loading; }));
    EXPECT_EQ(effect.status(), QSoundEffect::Ready);

    QtTonePlayer player;
    const std::optional<QString> loaded = testsupport::await(player.load());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, QString()) << loaded->toStdString();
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
