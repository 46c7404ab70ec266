// Session: who is signed in, whether a sign-in holds during this run, and the two ways of ending
// it (the full sign-out and the quiet reset of start-up). The signed-in user is read from the
// encrypted box on every call, so a restart finds the same user.
#pragma once

#include "app/models/user.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class QWidget;
struct OnlineOfflineOrdersAfterPlacedUtil;

// What a sign-out reaches in subsystems that register themselves in the service registry
// (fw::Registry) when they exist. A service that is not registered is not there, and its step is
// skipped.

// The customer's and the order board's realtime listeners, and the in-app notifications they feed.
class SessionRealtimeListeners {
public:
    virtual ~SessionRealtimeListeners() = default;
    // Stops both listeners (the second one also disconnects the realtime client) and clears what
    // the in-app notifications show of the session.
    virtual QCoro::Task<void> disposeRealtimeListeners() = 0;
};

// The order holders of the point of sale and of the customer's online order.
class SessionOrderHolders {
public:
    virtual ~SessionOrderHolders() = default;
    // Clears the order in progress at the point of sale and replaces the customer's online order
    // holder with a fresh one.
    virtual void resetOrderHolders() = 0;
};

// Where a sign-out ends: the start-up registers one that opens the sign-in screen.
class SessionLoginScreen {
public:
    virtual ~SessionLoginScreen() = default;
    // Opens the sign-in screen over the given context (null: the navigator's current one).
    virtual QCoro::Task<void> goToLoginScreen(QWidget* context) = 0;
};

class Session {
public:
    Session() = delete;

    // Box keys of the signed-in user and of the device.
    static inline const QString kLoggedInUser = QStringLiteral("LoggedInUser");
    static inline const QString kDeviceId = QStringLiteral("deviceId");
    static inline const QString kFirebaseToken = QStringLiteral("firebaseToken");
    static inline const QString kLastSyncedFcmToken = QStringLiteral("lastSyncedFcmToken");
    static inline const QString kLastSyncedFcmUserId = QStringLiteral("lastSyncedFcmUserId");
    static inline const QString kSelectedCity = QStringLiteral("selectedCity");
    static inline const QString kSelectedMainArea = QStringLiteral("selectedMainArea");
    static inline const QString kSelectedSubArea = QStringLiteral("selectedSubArea");

    // True while a user is signed in during this run.
    static fw::Rx<bool>& userLoginInState();

    // The record under "LoggedInUser", or the empty record.
    static User getLoggedInUser();
    // Stores the user under "LoggedInUser" in its device form (no PIN, no push token).
    // False (logged, nothing stored) for a record too deeply nested to be read back.
    static bool storeLoggedInUser(const User& user);

    static QString getOrCreateDeviceId();

    // The orders moved to another status during this sign-in, by status: the phone board's tabs
    // count them. A sign-out starts an empty one.
    static OnlineOfflineOrdersAfterPlacedUtil& placedOrders();

    // The full sign-out. The device's push token is signed out and the user marked signed out
    // while the tokens are still valid; only then are the tokens revoked and cleared, so no call
    // of a deliberate sign-out can be refused for a missing token and end in the
    // session-expired message.
    static QCoro::Task<void> clearAllSessionAndLogout(QWidget* context = nullptr);
    static QCoro::Task<void> clearSession(QWidget* context = nullptr);
    // The start-up's quiet reset: no realtime listeners, device token, default profile or
    // navigation are touched.
    static QCoro::Task<void> clearPersistedAuthState();

    // Installs the session into the REST layer's hooks, the session-expired handler and the
    // configuration sync. Called once at start-up after the box is open.
    static void install();

    // The state after a restart of the program: nobody signed in during this run, no business
    // list in memory, the built-in configuration.
    static void resetForTests();
};
