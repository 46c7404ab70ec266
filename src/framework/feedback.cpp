#include "framework/feedback.h"

#include <algorithm>
#include <utility>

namespace fw {

namespace {
FeedbackSink& sink()
{
    static FeedbackSink s;
    return s;
}
} // namespace

std::chrono::milliseconds toastLife(ToastKind kind, const QString& title, const QString& message)
{
    using std::chrono::milliseconds;
    constexpr milliseconds notice{2000};
    constexpr milliseconds perCharacter{60};
    constexpr milliseconds cap{9000};
    const bool asksToAct = kind == ToastKind::Error || kind == ToastKind::Warning;
    const milliseconds floor = asksToAct ? notice + milliseconds(1000) : notice;
    // Spaces between words count as read text too; runs of blanks around the text do not.
    const auto characters = title.simplified().size() + message.simplified().size();
    return std::min(cap, floor + perCharacter * int64_t(characters));
}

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

void withdrawToast(ToastKind kind, const QString& message)
{
    if (sink().withdrawToast)
        sink().withdrawToast(kind, message);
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
