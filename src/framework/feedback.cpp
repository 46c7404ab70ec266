#include "framework/feedback.h"

#include <utility>

namespace fw {

namespace {
FeedbackSink& sink()
{
    static FeedbackSink s;
    return s;
}
} // namespace

FeedbackSink setFeedbackSink(FeedbackSink s)
{
    return std::exchange(sink(), std::move(s));
}

void toast(ToastKind kind, const QString& message, const QString& title)
{
    if (sink().toast)
        sink().toast(kind, title, message);
}

void toastError(const QString& message, const QString& title)
{
    toast(ToastKind::Error, message, title);
}

void toastSuccess(const QString& message, const QString& title)
{
    toast(ToastKind::Success, message, title);
}

void toastInfo(const QString& message, const QString& title)
{
    toast(ToastKind::Info, message, title);
}

void toastWarning(const QString& message, const QString& title)
{
    toast(ToastKind::Warning, message, title);
}

void snackbar(const QString& title, const QString& message)
{
    toast(ToastKind::Plain, message, title);
}

namespace {
// Loader requests made while no sink could show them (before the window's overlay exists). They
// still count: the next show after a sink arrives shows the loader, and each wants its hide.
int& unshownLoaderRequests()
{
    static int count = 0;
    return count;
}
} // namespace

void showLoader()
{
    if (!sink().showLoader) {
        ++unshownLoaderRequests();
        return;
    }
    for (; unshownLoaderRequests() > 0; --unshownLoaderRequests())
        sink().showLoader();
    sink().showLoader();
}

void hideLoader()
{
    // Requests that never reached a sink are taken down first; the sink hears the hide that
    // brings them to none (a hide at none takes the loader down, whatever is shown).
    if (unshownLoaderRequests() > 0 && --unshownLoaderRequests() > 0)
        return;
    if (sink().hideLoader)
        sink().hideLoader();
}

void resetLoader()
{
    unshownLoaderRequests() = 0;
    if (sink().resetLoader)
        sink().resetLoader();
}

LoaderScope::LoaderScope(bool showNow)
{
    if (showNow)
        show();
}

LoaderScope::~LoaderScope()
{
    hide();
}

void LoaderScope::show()
{
    if (m_showing)
        return;
    m_showing = true;
    showLoader();
}

void LoaderScope::hide()
{
    if (!m_showing)
        return;
    m_showing = false;
    hideLoader();
}

} // namespace fw
