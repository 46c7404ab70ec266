/*
 * Answers the team screens' questions from two fixed tables, one of role labels and one of which
 * role may create which others, and from small checks on typed text. A signed-in role is first
 * turned into its allowed codes, and these are then filtered through the label table to give the
 * form's choices and the screen's tabs. Staff lists are grouped once by role and read back per
 * tab. The functions keep no state beyond tables and patterns built at first use, so they can be
 * called in whatever order a screen needs.
 */
#include "app/modules/team/shared/controllers/role_management_logic.h"

#include <QtCore/QRegularExpression>

namespace role_management {

namespace {

// Row order is visible to the user: choices and tabs are built by walking this table, so moving a
// row moves its tab. The table is built at the first call and lives until the program ends, which
// is why roleLabels() can hand out a reference to it.
const std::vector<std::pair<QString, QString>>& labelTable()
{
    static const std::vector<std::pair<QString, QString>> table = {
        {QStringLiteral("SUPER_ADMIN"), QStringLiteral("Super Admin")},
        {QStringLiteral("ADMIN"), QStringLiteral("Franchise Admin")},
        {QStringLiteral("STORE_MANAGER"), QStringLiteral("Manager")},
        {QStringLiteral("ASSISTANT_STORE_MANAGER"), QStringLiteral("Assistant Manager")},
        {QStringLiteral("SALES_MANAGER"), QStringLiteral("Sales Representation")},
        {QStringLiteral("CASHIER"), QStringLiteral("Cashier")},
        {QStringLiteral("ORDER_TAKER"), QStringLiteral("Order Taker")},
        {QStringLiteral("INVENTORY_MANAGER"), QStringLiteral("Inventory Manager")},
        {QStringLiteral("ORDER_PREPARATION"), QStringLiteral("Order Preparing")},
        {QStringLiteral("ORDER_PACKAGING"), QStringLiteral("Order Packaging")},
        {QStringLiteral("DELIVERY_PERSON"), QStringLiteral("Delivery Person")},
        {QStringLiteral("CUSTOMER"), QStringLiteral("Customer")},
        {QStringLiteral("MARKETING_MANAGER"), QStringLiteral("Marketing Manager")},
        {QStringLiteral("SUPPORT_STAFF"), QStringLiteral("Support Staff")},
        {QStringLiteral("HR_MANAGER"), QStringLiteral("HR Manager")},
        {QStringLiteral("FINANCE_MANAGER"), QStringLiteral("Finance Manager")},
        {QStringLiteral("IT_ADMIN"), QStringLiteral("IT Admin")},
        {QStringLiteral("SYSTEM_ADMIN"), QStringLiteral("Supplier Manager")},
        {QStringLiteral("COMPLIANCE_OFFICER"), QStringLiteral("Compliance Officer")},
        {QStringLiteral("TRAINING_COORDINATOR"), QStringLiteral("Training Coordinator")},
    };
    return table;
}

// A role without a row here may create nobody. The order inside a row has no effect, because
// roleChoices() sorts by the label table, but a code added here also needs a label there or it
// never shows up as a choice or tab.
const std::map<QString, QStringList>& creationAllowance()
{
    static const std::map<QString, QStringList> table = {
        {QStringLiteral("DEMO_ROLE"),
         {"ADMIN", "STORE_MANAGER", "CASHIER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"}},
        {QStringLiteral("SUPER_ADMIN"),
         {"ADMIN", "STORE_MANAGER", "CASHIER", "ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"}},
        {QStringLiteral("ADMIN"),
         {"STORE_MANAGER", "CASHIER", "ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"}},
        {QStringLiteral("STORE_MANAGER"), {"CASHIER", "ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"}},
        {QStringLiteral("CASHIER"), {"ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"}},
        {QStringLiteral("SYSTEM_ADMIN"),
         {"ADMIN", "SUPER_ADMIN", "STORE_MANAGER", "CASHIER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON",
          "ORDER_TAKER", "CUSTOMER"}},
    };
    return table;
}

QString trimmedRole(const QString& role)
{
    return role.trimmed();
}

} // namespace

const std::vector<std::pair<QString, QString>>& roleLabels()
{
    return labelTable();
}

QString roleDescriptionForCode(const QString& code)
{
    for (const auto& [c, label] : labelTable())
        if (c == code)
            return label;
    return QString();
}

QStringList allowedRoleCreationCodes(const QString& signedInRole)
{
    // Outer blanks are forgiven, letter case is not: " CASHIER " finds its four codes, while
    // "cashier" finds no row and gives an empty list.
    const auto found = creationAllowance().find(trimmedRole(signedInRole));
    return found == creationAllowance().end() ? QStringList() : found->second;
}

std::vector<Choice> roleChoices(const QStringList& allowed)
{
    std::vector<Choice> choices;
    // Walking the labels instead of `allowed` fixes the order and drops duplicates and unknown
    // codes: {"CASHIER", "ADMIN", "CASHIER"} gives Franchise Admin, then Cashier.
    for (const auto& [code, label] : labelTable())
        if (allowed.contains(code))
            choices.push_back({code, label});
    return choices;
}

std::vector<RoleTab> buildRoleTabsWithAll(const QStringList& allowed)
{
    // The "All" tab is there even when no role is allowed, so the tab list is never empty.
    std::vector<RoleTab> tabs{{kAllTabId, QStringLiteral("All")}};
    for (const Choice& c : roleChoices(allowed))
        tabs.push_back({c.id, c.label});
    return tabs;
}

std::vector<Choice> shiftChoices()
{
    return {{QStringLiteral("01"), QStringLiteral("Morning")},
            {QStringLiteral("02"), QStringLiteral("Evening")},
            {QStringLiteral("03"), QStringLiteral("Night")}};
}

std::vector<Choice> statusChoices()
{
    return {{QStringLiteral("01"), QStringLiteral("Active")}, {QStringLiteral("02"), QStringLiteral("InActive")}};
}

MembersByRole organizeByRole(const QList<User>& members)
{
    // The "00" entry goes in first, so front() below is valid for the first member, and the search
    // for a role starts after it. Members with the roles CASHIER, ADMIN, CASHIER give "00" with
    // three, CASHIER with two and ADMIN with one.
    MembersByRole byRole{{kAllTabId, {}}};
    for (const User& m : members) {
        byRole.front().second << m;
        auto same = std::find_if(byRole.begin() + 1, byRole.end(), [&m](const auto& entry) { return entry.first == m.role; });
        if (same == byRole.end())
            byRole.push_back({m.role, {m}});
        else
            same->second << m;
    }
    return byRole;
}

// A role tab whose role no member holds has no entry in `byRole`; it gets an empty list.
QList<User> usersForTab(const MembersByRole& byRole, const QString& tabId)
{
    for (const auto& [key, members] : byRole)
        if (key == tabId)
            return members;
    return {};
}

bool matchesNameSearch(const QString& query, const QString& name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList tokens = query.trimmed().toLower().split(blanks, Qt::SkipEmptyParts);
    if (tokens.isEmpty())
        return true;
    // Blanks are removed from the name but split the query, so a token may run across a word
    // boundary: "smi nnsm" matches "Mary Ann Smith", since "maryannsmith" contains both parts. A
    // query of blanks alone has no tokens and matches every name.
    const QString compact = name.toLower().remove(blanks);
    return std::all_of(tokens.begin(), tokens.end(), [&compact](const QString& t) { return compact.contains(t); });
}

QList<User> filterByName(const QList<User>& members, const QString& query)
{
    if (query.trimmed().isEmpty())
        return members;
    QList<User> matched;
    for (const User& m : members)
        if (matchesNameSearch(query, m.name))
            matched << m;
    return matched;
}

std::map<QString, QString> buildTableRowMap(const User& member)
{
    return {{QStringLiteral("name"), member.name},
            {QStringLiteral("userId"), member.userId},
            {QStringLiteral("role"), roleDescriptionForCode(member.role)},
            {QStringLiteral("status"), member.status}};
}

std::optional<QString> userIdError(const QString& text, const QString& currentUserId, bool required)
{
    // One leading letter or digit plus 2 to 31 further characters make the 3 to 32 the message
    // speaks of.
    static const QRegularExpression shape(QStringLiteral("^[a-zA-Z0-9][a-zA-Z0-9._-]{2,31}$"));
    QString value = text.trimmed();
    // A blank text is judged as the current ID, so `required` only decides when there is no
    // current ID either.
    if (value.isEmpty())
        value = currentUserId;
    if (value.isEmpty())
        return required ? std::optional<QString>(QStringLiteral("User ID is required")) : std::nullopt;
    if (!shape.match(value).hasMatch())
        return QStringLiteral("Use 3–32 characters: letters, numbers, . _ -");
    return std::nullopt;
}

std::optional<QString> passwordError(const QString& text, bool required)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return required ? std::optional<QString>(QStringLiteral("Password is required")) : std::nullopt;
    // The length is taken after trimming, so blanks around the text do not help to reach eight: "
    // 1234567 " counts as seven and is refused. The forms send the trimmed text too, so what is
    // checked is what is sent.
    if (value.size() < 8)
        return QStringLiteral("Password must be at least 8 characters");
    return std::nullopt;
}

std::optional<QString> pinError(const QString& text, bool required)
{
    // The anchors refuse longer input as well as shorter, and \d stands for the ASCII digits only,
    // as Unicode matching is not switched on.
    static const QRegularExpression sixDigits(QStringLiteral("^\\d{6}$"));
    const QString value = text.trimmed();
    if (value.isEmpty())
        return required ? std::optional<QString>(QStringLiteral("Pin Code is required")) : std::nullopt;
    if (!sixDigits.match(value).hasMatch())
        return QStringLiteral("Please enter valid 6 digit pin code");
    return std::nullopt;
}

std::optional<ResetInputError> resetInputError(const QString& password, const QString& pin)
{
    using Field = ResetInputError::Field;
    // With both blank the message goes under the password. After that each one is checked as
    // optional, the password first, so a short password together with a bad PIN reports just the
    // password.
    if (password.trimmed().isEmpty() && pin.trimmed().isEmpty())
        return ResetInputError{Field::password, QStringLiteral("Enter a new password or PIN")};
    if (auto bad = passwordError(password, false))
        return ResetInputError{Field::password, *bad};
    if (auto bad = pinError(pin, false))
        return ResetInputError{Field::pin, *bad};
    return std::nullopt;
}

} // namespace role_management
