// The back end restarts in the middle of a shift. The cook stays signed in on the kitchen's home
// (the server kept the session in its state file), an order sold to the kitchen right after the
// restart reaches nobody live, and when the program's realtime retry reconnects to the new process
// the home and the kitchen's dashboard read again and show it. No request of the program's session
// is refused by the new process.
#include "e2e/kitchen_catch_up.h"

#include <QtCore/QDir>
#include <QtCore/QUuid>

// Named, as the journeys compile together in one unit.
namespace backend_restart {

using namespace std::chrono_literals;

// A state file of the run's own, so that the restarted server starts where the first one stopped.
QString stateFileOfRun()
{
    return QDir::temp().filePath(QStringLiteral("morvessa-restart-%1.json").arg(QUuid::createUuid().toString(QUuid::Id128)));
}

class BackendRestartJourney : public journey::KitchenCatchUpJourney {
protected:
    BackendRestartJourney() : KitchenCatchUpJourney(testsupport::LocalBackend::Options{.stateFile = kStateFile}) {}
    ~BackendRestartJourney() override { QFile::remove(kStateFile); }
    static inline const QString kStateFile = stateFileOfRun();
};

TEST_F(BackendRestartJourney, TheCookStaysSignedInAndTheKitchenCatchesUpAfterTheBackEndRestarts)
{
    ASSERT_NO_FATAL_FAILURE(openTheKitchensScreens());
    const QString homeRoute = route();

    // The server goes away and comes back on the same port; the program's channel drops.
    ASSERT_TRUE(m_backend.restart()) << m_backend.error().toStdString();
    const qsizetype restartedAt = m_backend.lines().size();
    ASSERT_TRUE(settleUntil([&] { return !channel->isConnected(); })) << "the channel did not notice the restart";

    // An order sold to the cook on the new process, before the program has reconnected.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    int64_t number = 0;
    int64_t total = 0;
    ASSERT_NO_FATAL_FAILURE(sellToTheCook(owner, number, total));
    settle(200ms);
    EXPECT_EQ(withNumber(home->figures.value().newAssigned, number), nullptr);

    // The channel's own retry (15 s and up to a fifth more) reaches the new process with the
    // session the old one issued, and both screens read again.
    m_clock->advance(18001ms);
    ASSERT_TRUE(settleUntil([&] { return channel->isConnected(); })) << "the channel did not come back";
    ASSERT_NO_FATAL_FAILURE(expectBothScreensShow(number, total));

    // Still the cook's home, never the sign-in page; the new process refused nothing of the session.
    EXPECT_EQ(route(), homeRoute);
    const QStringList lines = m_backend.lines();
    for (qsizetype i = restartedAt; i < lines.size(); ++i)
        EXPECT_FALSE(lines.at(i).startsWith(QStringLiteral("REQ ")) && lines.at(i).contains(QStringLiteral(" 401 ")))
            << lines.at(i).toStdString();
    screenshot(QStringLiteral("journey_kitchen_after_backend_restart"));
    dashboard->close();
}

} // namespace backend_restart
