// ControllerDialogs answered by the test instead of a person: every confirmation gets `answer`,
// and what was asked is kept to check.
#pragma once

#include "app/modules/base/controller_dialogs.h"

#include <QtCore/QStringList>

namespace testsupport {

struct AnsweringDialogs final : ControllerDialogs {
    bool answer = true;
    int asked = 0;
    QStringList titles;   // the confirmations' titles, in order
    QStringList messages; // the confirmations' messages, in order
    QStringList confirms; // their confirm buttons' texts

    QCoro::Task<bool> confirm(QString title, QString message, QString confirmText) override
    {
        ++asked;
        titles << title;
        messages << message;
        confirms << confirmText;
        co_return answer;
    }
    QStringList successes; // each success dialog as "title|message|button", in order
    QCoro::Task<bool> success(QString title, QString message, QString buttonText) override
    {
        successes << title + u'|' + message + u'|' + buttonText;
        co_return true;
    }
    QStringList errors; // the error dialogs' titles, messages and details, one text each
    QCoro::Task<void> errorDetails(QString title, QString message, QStringList details) override
    {
        errors << QStringList{title, message, details.join(QLatin1Char('\n'))}.join(QLatin1Char('\n'));
        co_return;
    }
};

} // namespace testsupport
