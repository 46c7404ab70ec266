// The player of the order tone, behind a port: a mobile build plays through Qt Multimedia, the
// unit tests through a fake that answers as told. One player holds the one tone. The desktop
// build never makes one.
#pragma once

#include <QtCore/QString>

#include <memory>

#include <qcoro/qcorotask.h>

class QSoundEffect;

class TonePlayer {
public:
    virtual ~TonePlayer() = default;
    // Loads the tone: an empty text once it can be played, otherwise what went wrong.
    virtual QCoro::Task<QString> load() = 0;
    // 0 is silent, 1 full loudness.
    virtual void setVolume(double volume) = 0;
    // Starts the tone from its beginning.
    virtual void play() = 0;
    // Stops the tone and rewinds it to its beginning.
    virtual void stop() = 0;
    // True while the tone is playing on an audio output.
    virtual bool isSounding() const = 0;
};

// The program's player: a QSoundEffect on the system's default audio output, with the chime
// bundled in the program's resources. A machine without an audio output still loads the tone;
// playing there never sounds, which the caller reads as a failed play.
class QtTonePlayer final : public TonePlayer {
public:
    QtTonePlayer();
    ~QtTonePlayer() override;

    QCoro::Task<QString> load() override;
    void setVolume(double volume) override;
    void play() override;
    void stop() override;
    bool isSounding() const override;

    // The bundled chime (16-bit PCM WAV).
    static QString toneUrl();

private:
    friend struct QtTonePlayerProbe; // reads the count below
    // How many times the program's players have asked Qt Multimedia to play the tone, unlock
    // included; the count survives the players themselves.
    static int& playCount();
    std::unique_ptr<QSoundEffect> m_effect;
};
