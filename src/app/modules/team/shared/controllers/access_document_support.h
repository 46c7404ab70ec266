// Reading and storing the access document of a business, shared by the permission screen and
// the menu allocation screens.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <string_view>

struct Business;
struct DashboardAccessDocument;

namespace team_access {

QString textAt(const jsonio::Object& map, std::string_view key);
// The list's elements as text; empty when it is not a list.
QStringList rolesOf(const jsonio::Value* list);
jsonio::Array toJson(const QStringList& roles);
// `business` with the stored document laid over the access template and the stored side menus.
Business withStoredDocument(Business business, const DashboardAccessDocument& doc);

} // namespace team_access
