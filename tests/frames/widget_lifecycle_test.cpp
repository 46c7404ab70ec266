// Overlay work runs only while an overlay exists, and what it throws stays inside.
#include "app/core/ui/widget_lifecycle_manager.h"
#include "app/shell/root_window.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Checks that WidgetLifecycleManager finds the overlay host, runs an operation only when there is
// one, and turns an exception from it into a log message. The tests cover no window at all, a
// RootWindow before and after its deletion, and a host found only through the context's own
// window. WidgetLifecycleLog collects the messages through this pointer.
QStringList* g_widgetLifecycleMessages = nullptr;

// Qt takes a plain function as its handler, with no room for an object, so the list is reached
// through the global. A null pointer means the message is dropped.
void widgetLifecycleMessageHandler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (g_widgetLifecycleMessages)
        g_widgetLifecycleMessages->append(message);
}

// Captures every message logged during its life.
class WidgetLifecycleLog {
public:
    WidgetLifecycleLog() : m_previous(qInstallMessageHandler(widgetLifecycleMessageHandler))
    {
        g_widgetLifecycleMessages = &messages;
    }
    // The pointer is cleared first, so a message arriving before the previous handler is back
    // cannot reach a list about to be destroyed.
    ~WidgetLifecycleLog()
    {
        g_widgetLifecycleMessages = nullptr;
        qInstallMessageHandler(m_previous);
    }
    QStringList messages;

private:
    QtMessageHandler m_previous;
};

} // namespace

TEST(WidgetLifecycleManager, WithNoWindowTheOperationIsSkippedSilently)
{
    ASSERT_EQ(WidgetLifecycleManager::resolveOverlayState(), nullptr);
    WidgetLifecycleLog log;
    bool ran = false;
    WidgetLifecycleManager::safeOverlayOperation([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.messages.isEmpty()) << log.messages.join(QLatin1Char('\n')).toStdString();
}

TEST(WidgetLifecycleManager, FindsTheRootWindowsOverlayRunsTheOperationAndKeepsWhatItThrows)
{
    auto* root = new RootWindow;
    root->show();
    auto* page = new QWidget(&root->overlayHost());
    // The page is a descendant of the root window, so deleting the window deletes it and this
    // pointer becomes null instead of dangling.
    QPointer<QWidget> context(page);
    EXPECT_TRUE(WidgetLifecycleManager::isContextSafe(context));
    EXPECT_EQ(WidgetLifecycleManager::resolveOverlayState(context), &root->overlayHost());
    EXPECT_EQ(WidgetLifecycleManager::resolveOverlayState(), &root->overlayHost());

    bool ran = false;
    WidgetLifecycleManager::safeOverlayOperation([&] { ran = true; });
    EXPECT_TRUE(ran);
    {
        WidgetLifecycleLog log;
        EXPECT_NO_THROW(WidgetLifecycleManager::safeOverlayOperation([] { throw std::runtime_error("card failed"); }));
        // An ASSERT, because front() on an empty list would be invalid.
        ASSERT_EQ(log.messages.size(), 1);
        EXPECT_TRUE(log.messages.front().contains(QStringLiteral("card failed")));
    }

    // The window goes: its widgets are no longer safe and nothing is found.
    delete root;
    EXPECT_FALSE(WidgetLifecycleManager::isContextSafe(context));
    EXPECT_FALSE(WidgetLifecycleManager::isContextSafe(nullptr));
    EXPECT_EQ(WidgetLifecycleManager::resolveOverlayState(context), nullptr);
    ran = false;
    WidgetLifecycleManager::safeOverlayOperation([&] { ran = true; });
    EXPECT_FALSE(ran);
}

TEST(WidgetLifecycleManager, WithoutARootNavigatorTheContextsOwnWindowIsSearched)
{
    // Declared before the window, so it is destroyed after the window and the host that was given
    // its address.
    fw::Navigator navigator;
    QWidget window;
    auto* host = new fw::OverlayHost(&navigator, &window);
    auto* inner = new QWidget(host);
    window.show();
    fw::Navigator* savedRoot = fw::Navigator::root();
    fw::Navigator::setRoot(nullptr);
    // An EXPECT lets the test go on after a failure and reach the line that restores the global
    // root navigator.
    EXPECT_EQ(WidgetLifecycleManager::resolveOverlayState(QPointer<QWidget>(inner)), host);
    fw::Navigator::setRoot(savedRoot);
}
