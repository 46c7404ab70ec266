/*
 * Turns a list of record ids into a POST operation for the caller to run; nothing is sent here.
 */
#include "data/remote/v1/core/approval_request.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"

#include <boost/json.hpp>

namespace remote::approval {

ApiOperation<bool> namedApproval(QString name, QString path, const char* idsKey, const QStringList& ids, bool activate,
                                 const char* noneMessage)
{
    boost::json::array named;
    QStringList seen;
    for (const QString& raw : ids) {
        const QString id = raw.trimmed();
        // Compared after trimming, so " 7", "7" and "" leave the single id "7"; the first
        // occurrence fixes the order.
        if (id.isEmpty() || seen.contains(id))
            continue;
        seen.append(id);
        named.push_back(jsonio::str(id));
    }
    ApiOperation<bool> op;
    op.name = std::move(name);
    op.method = "POST";
    op.path = std::move(path);
    area::requireThat(op, !named.empty(), area::Guards::local("VALIDATION_ERROR", "no ids to approve", noneMessage));
    // The emptiness guard must be set before this line, because the move gives the array away.
    boost::json::object body{{idsKey, std::move(named)}};
    // When false, the key is left out, not sent as false.
    if (activate)
        body["activate"] = true;
    op.body = V1ApiInvoker::encode(body);
    op.decode = &area::acknowledged;
    return op;
}

} // namespace remote::approval
