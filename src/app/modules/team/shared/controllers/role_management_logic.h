// The rules every team screen shares: role labels and which roles a signed-in user may create,
// the tabs and choices built from them, grouping and name search of the staff, the member form's
// field rules, and who may act on which member.
#pragma once

#include "app/models/user.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace role_management {

inline const QString kAllTabId = QStringLiteral("00");

struct RoleTab {
    QString id;
    QString label;
    friend bool operator==(const RoleTab&, const RoleTab&) = default;
};

struct Choice {
    QString id;
    QString label;
    friend bool operator==(const Choice&, const Choice&) = default;
};

// The label of a role code; empty for a code the table does not know.
QString roleDescriptionForCode(const QString& code);
// Every role code with its label, in the table's order.
const std::vector<std::pair<QString, QString>>& roleLabels();
// The role codes a user of `signedInRole` may create; only membership counts.
QStringList allowedRoleCreationCodes(const QString& signedInRole);
// "All", then every allowed role in the label table's order.
std::vector<RoleTab> buildRoleTabsWithAll(const QStringList& allowed);
std::vector<Choice> roleChoices(const QStringList& allowed);
std::vector<Choice> shiftChoices();
std::vector<Choice> statusChoices();

// Key "00" first with every member, then each role in the order it is first met.
using MembersByRole = std::vector<std::pair<QString, QList<User>>>;
MembersByRole organizeByRole(const QList<User>& members);
QList<User> usersForTab(const MembersByRole& byRole, const QString& tabId);
// Every token of the query occurs in the name with its blanks removed, in any order.
bool matchesNameSearch(const QString& query, const QString& name);
QList<User> filterByName(const QList<User>& members, const QString& query);
// Keys "name", "userId", "role" (the label) and "status".
std::map<QString, QString> buildTableRowMap(const User& member);

// Each rule answers the message to show, or none when the text passes.
std::optional<QString> userIdError(const QString& text, const QString& currentUserId, bool required);
std::optional<QString> passwordError(const QString& text, bool required);
std::optional<QString> pinError(const QString& text, bool required);

struct ResetInputError {
    enum class Field { password, pin };
    Field field;
    QString message;
};
// At least one of the two, each valid when given; the first failure only.
std::optional<ResetInputError> resetInputError(const QString& password, const QString& pin);

} // namespace role_management
