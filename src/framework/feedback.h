// User feedback that services raise without a view at hand: toasts and the counted loader.
// The overlay host of the main window installs itself as the sink; until one is installed (or in
// tests that install a recording sink) calls are kept from reaching any widget.
#pragma once

#include <QtCore/QString>

#include <functional>

namespace fw {

// Plain: the plain snackbar, a title line and a message with no colour or icon of their own,
// for a message that is neither an error, a success, an information nor a warning toast.
enum class ToastKind { Error, Success, Info, Warning, Plain };

struct FeedbackSink {
    std::function<void(ToastKind, const QString& title, const QString& message)> toast;
    std::function<void()> showLoader;
    std::function<void()> hideLoader;
    std::function<void()> resetLoader;
};

// Installs the sink; an empty sink detaches. Returns the previous one.
FeedbackSink setFeedbackSink(FeedbackSink sink);

void toast(ToastKind kind, const QString& message, const QString& title = {});
void toastError(const QString& message, const QString& title = {});
void toastSuccess(const QString& message, const QString& title = {});
void toastInfo(const QString& message, const QString& title = {});
void toastWarning(const QString& message, const QString& title = {});
// The plain snackbar: the title as given (an empty one stays empty) over the message.
void snackbar(const QString& title, const QString& message);

// The counted loader without a scope, for work that starts and ends in different places: each
// showLoader() wants one hideLoader(); a hide at a count of zero takes the loader down anyway,
// and resetLoader() clears whatever count earlier work left behind. A show made before any sink
// is installed shows nothing but still counts: the next show shows the loader, and both want
// their hide.
void showLoader();
void hideLoader();
void resetLoader();

// Shows the loader for the life of the scope. Only a scope that showed the loader hides it, and
// the overlay's count never goes below zero.
class LoaderScope {
public:
    explicit LoaderScope(bool show = true);
    ~LoaderScope();
    LoaderScope(const LoaderScope&) = delete;
    LoaderScope& operator=(const LoaderScope&) = delete;
    void show();
    void hide();
    bool showing() const { return m_showing; }

private:
    bool m_showing = false;
};

} // namespace fw
