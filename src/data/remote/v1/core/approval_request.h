// A platform approval as one request naming the records by id ({"<idsKey>": [...]}, with
// "activate": true to make them active instead): the server sets the field itself, so the client
// never writes whole records back to approve them.
#pragma once

#include "data/remote/v1/core/v1_api_invoker.h"

#include <QtCore/QStringList>

namespace remote::approval {

// Trimmed, blank and repeated ids dropped; none left is refused without a request, with
// `noneMessage` for the person.
ApiOperation<bool> namedApproval(QString name, QString path, const char* idsKey, const QStringList& ids, bool activate,
                                 const char* noneMessage);

} // namespace remote::approval
