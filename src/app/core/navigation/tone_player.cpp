#include "app/core/navigation/tone_player.h"

#include "framework/async.h"
#include "framework/completer.h"

#include <QtCore/QUrl>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QSoundEffect>

#include <chrono>

namespace {

// Decoding the short chime takes milliseconds; a source that never finishes (a damaged file
// stays "loading" for good) must not hold the unlock or the tone forever.
constexpr std::chrono::milliseconds kLoadLimit{10'000};

QCoro::Task<bool> awaitLoaded(fw::Completion<bool> loaded)
{
    co_return co_await loaded;
}

} // namespace

QtTonePlayer::QtTonePlayer() = default;
QtTonePlayer::~QtTonePlayer() = default;

QString QtTonePlayer::toneUrl()
{
    return QStringLiteral("qrc:/assets/audio/notification_tone.wav");
}

int& QtTonePlayer::playCount()
{
    static int count = 0;
    return count;
}

QCoro::Task<QString> QtTonePlayer::load()
{
    m_effect = std::make_unique<QSoundEffect>();
    QSoundEffect* effect = m_effect.get();
    // The completer lives with the connection: a player dropped while loading destroys both, and
    // the wait ends with "not loaded".
    auto loaded = std::make_shared<fw::Completer<bool>>();
    fw::Completion<bool> completion = loaded->completion();
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, loaded] {
        if (effect->status() == QSoundEffect::Ready)
            loaded->complete(true);
        else if (effect->status() == QSoundEffect::Error)
            loaded->complete(false);
    });
    effect->setSource(QUrl(toneUrl()));
    if (effect->status() == QSoundEffect::Ready)
        loaded->complete(true);
    else if (effect->status() == QSoundEffect::Error)
        loaded->complete(false);
    loaded.reset();
    const std::optional<bool> ready = co_await fw::withTimeout(awaitLoaded(completion), kLoadLimit, QStringLiteral("tone.load"));
    if (!ready)
        co_return QStringLiteral("the tone did not load in time");
    if (!*ready)
        co_return QStringLiteral("the tone could not be decoded");
    co_return QString();
}

void QtTonePlayer::setVolume(double volume)
{
    if (m_effect)
        m_effect->setVolume(float(volume));
}

void QtTonePlayer::play()
{
    if (!m_effect)
        return;
    m_effect->stop();
    m_effect->play();
    ++playCount();
}

void QtTonePlayer::stop()
{
    if (m_effect)
        m_effect->stop();
}

bool QtTonePlayer::isSounding() const
{
    // Without an output device Qt still reports the effect as playing, although nothing sounds.
    return m_effect && m_effect->isPlaying() && !m_effect->audioDevice().isNull();
}
