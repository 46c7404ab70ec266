// Which addresses taken from records may be handed to the system to open. Addresses of
// documents, attachments and payslips come from the back end and from other users; only
// https links with a host are opened, never a local path, a script or another scheme.
#pragma once

#include <QtCore/QString>

namespace links {

// True for an absolute "https://host/..." address (scheme compared ignoring case).
bool isOpenableRecordLink(const QString& address);
// The trimmed address when it may be opened, else the empty text.
QString openableOrEmpty(const QString& address);

} // namespace links
