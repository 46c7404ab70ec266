// What the deletion progress dialogs show alike: a band tinted by the run's state with its
// heading and what is being deleted, the status line, the time-stamped log (its newest line in
// view) and the outcome line once the run has ended. Object names are the dialog's `names`
// followed by "Band", "Heading", "Status", "Log" and "Outcome".
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QRgb>

class QVBoxLayout;

namespace deletion_progress_parts {

// The band's tint and ink in the light look, then in the dark one, and its heading.
struct Look {
    QRgb tint;
    QRgb ink;
    QRgb darkTint;
    QRgb darkInk;
    QString heading;
};

// The looks of a run that deletes, has deleted, or has failed.
Look deleting(QString heading);
Look succeeded();
Look failed();

void addBandStatusAndLog(QVBoxLayout* into, const QString& names, const Look& look, const QString& subject, const QString& status,
                         const QStringList& lines);
// "✔ " and the text in green, or "✖ " and the text in red.
void addOutcome(QVBoxLayout* into, const QString& names, bool ok, const QString& text);

} // namespace deletion_progress_parts
