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

void showLoader()
{
    if (sink().showLoader)
        sink().showLoader();
}

void hideLoader()
{
    if (sink().hideLoader)
        sink().hideLoader();
}

void resetLoader()
{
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
    if (sink().showLoader)
        sink().showLoader();
}

void LoaderScope::hide()
{
    if (!m_showing)
        return;
    m_showing = false;
    if (sink().hideLoader)
        sink().hideLoader();
}

} // namespace fw
