/*
 * Gathers a path, a title and a RowParts into one PageRow, the last step of both row templates in
 * the header.
 */
#include "app/shell/screen_row.h"

namespace AppPages {

PageRow rowOf(QString path, QString title, RowParts parts)
{
    // Designated initialisers must keep the order in which PageRow declares its fields.
    return {.path = std::move(path),
            .title = std::move(title),
            .screenName = std::move(parts.screenName),
            .access = parts.access,
            .wrap = parts.wrap,
            .shell = parts.shell,
            .page = std::move(parts.page),
            .bindings = std::move(parts.bindings),
            .dayBound = parts.dayBound,
            .shippingAddressFirst = parts.shippingAddressFirst,
            .unguarded = parts.unguarded};
}

} // namespace AppPages
