// The toasts the program raises while one of these lives, caught for a test's checks and passed
// on to the sink that was there before (a screen fixture's, so they still show). That sink is put
// back however the test ends: a failed assertion leaves the test early, and a sink left pointing
// at the ended test's list would write into freed memory in the next test of the same process
// (seen as a std::bad_alloc in an unrelated journey). Make it after any screen fixture.
#pragma once

#include "framework/feedback.h"

#include <QtCore/QStringList>

#include <string>

namespace testsupport {

class CaughtToasts {
public:
    enum class Kinds { Errors, All };

    explicit CaughtToasts(Kinds kinds = Kinds::Errors) : m_shown(fw::setFeedbackSink({}))
    {
        fw::setFeedbackSink({[this, kinds](fw::ToastKind kind, const QString& title, const QString& message) {
                                 if (kinds == Kinds::All || kind == fw::ToastKind::Error)
                                     caught << message;
                                 if (m_shown.toast)
                                     m_shown.toast(kind, title, message);
                             },
                             m_shown.showLoader, m_shown.hideLoader, m_shown.resetLoader});
    }
    ~CaughtToasts() { fw::setFeedbackSink(m_shown); }
    CaughtToasts(const CaughtToasts&) = delete;
    CaughtToasts& operator=(const CaughtToasts&) = delete;

    // What was shown, for a failure's message.
    std::string said() const { return caught.join(QStringLiteral(" | ")).toStdString(); }

    QStringList caught;

private:
    fw::FeedbackSink m_shown;
};

} // namespace testsupport
