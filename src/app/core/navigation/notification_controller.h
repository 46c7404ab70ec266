// The notification entry points every caller uses: the order tone, its unlock by an ordinary
// click, the local-notification set-up and creation, and the navigation when a notification is
// tapped. The tone and local notifications exist on mobile builds only, so on the desktop build
// the four sound and notification entry points return at once and the unlock flag stays false.
// The tap navigation is not tied to the kind of build.
#pragma once

#include "app/core/constants/routes.h"
#include "framework/async.h"
#include "framework/rx.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

// A notification action as the local-notification service reports a tap.
struct NotificationAction {
    std::optional<QVariantMap> payload;
};

class TonePlayer;

// What the entry points share: the one tone player of mobile builds with its ready and busy
// flags, the unlock flag and the tap navigation.
class NotificationCommon {
public:
    // Turns true after a successful unlock of the tone (once per run, never back); stays false on
    // the desktop build.
    static fw::Rx<bool>& isNotificationAudioUnlocked();
    // Creates the player when there is none and loads the tone; the ready flag says whether it
    // loaded. Never throws: a failure is logged.
    static QCoro::Task<void> initAudioPlayer();
    // Drops the player and clears the ready flag.
    static void disposeAudioPlayer();
    // Drops the player and, after a short pause, loads a new one (an output device plugged in
    // since the first load is used from then on).
    static QCoro::Task<void> reinitializeAudioPlayer();
    // Runs handleScreenNavigation with the action's payload (an empty map when it has none).
    static QCoro::Task<void> onActionReceivedMethod(NotificationAction action);
    // Opens the screen a tapped notification is about; "info" in the payload is the JSON text
    // describing the record. See the .cpp for the rules.
    static QCoro::Task<void> handleScreenNavigation(QVariantMap payload);

    static inline const QString kMyBookingsRoute = Routes::MY_BOOKINGS_LIST_MOB;
    static inline const QString kWelcomeRoute = Routes::PATH_WELCOME;

private:
    friend class NotificationController;
    friend struct NotificationCommonProbe; // a fake player in place of Qt Multimedia, and a reset
    struct Sound {
        std::function<std::shared_ptr<TonePlayer>()> makePlayer;
        std::shared_ptr<TonePlayer> player;
        bool ready = false;
        bool busy = false;
        fw::SingleFlight<void> loading;
    };
    static Sound& sound();
    static QCoro::Task<void> loadAudioPlayer();
};

class NotificationController {
public:
    // Plays the order tone once (mobile builds); returns when playback was seen to start or given
    // up.
    static QCoro::Task<void> playNotificationSound();
    // The silent play-and-stop that lets later tones play (mobile builds); started without
    // waiting from ordinary click handlers and the dashboards' alerts control.
    static QCoro::Task<void> unlockWebAudio();
    // Loads the tone and sets up local notifications (mobile builds); called once at start-up.
    static QCoro::Task<void> initializeNotifications();
    // Shows a local notification (mobile builds).
    static QCoro::Task<void> createNewNotification(QString title, QString body, QMap<QString, QString> payload);
    // The tap handler registered with the local-notification service; runs on every build.
    static QCoro::Task<void> onActionReceivedMethod(NotificationAction action);
    static QCoro::Task<void> handleScreenNavigation(QVariantMap payload);

private:
    // One try at playing: true when the player was seen playing.
    static QCoro::Task<bool> playInternal();
};
