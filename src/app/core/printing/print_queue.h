// Sending a finished document to a printer queue chosen by name. A receipt counts as printed
// when the queue accepted the job; a queue that refuses it, is stopped or is gone is reported
// to the caller, which tells the cashier instead of trying another printer.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// A finished PDF and the name its print job carries ("kitchen_receipt_42").
struct PrintDocument {
    QByteArray pdf;
    QString title;
};

struct PrintJobOutcome {
    enum class Status {
        Accepted,  // the queue took the job; `jobId` is its number
        Refused,   // the queue answered the job with an error
        Stopped,   // the queue is stopped or not taking jobs: nothing was sent
        Gone,      // no queue of that name
        NoService, // no print service answers
    };
    Status status = Status::NoService;
    int jobId = 0;
    QString detail; // the print service's own words, when it gave any

    bool accepted() const { return status == Status::Accepted; }
};

// Submitting may wait on the print service: call it off the UI thread.
class PrintQueue {
public:
    virtual ~PrintQueue() = default;
    virtual PrintJobOutcome submit(const QString& queue, const PrintDocument& document) const = 0;
};
