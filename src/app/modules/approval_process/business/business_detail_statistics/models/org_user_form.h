// The organisation user form's input, its checks and what it hands back: the checks are plain
// functions so the form's rules hold whatever draws it.
#pragma once

#include "app/models/business.h"
#include "app/models/user.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

enum class OrgUserLoginMethod { password, pin, both };

struct OrgUserFormResult {
    QString name;
    QString userId;
    QString phoneNo;                // empty when none
    std::optional<QString> password; // none: not sent
    std::optional<QString> pinCode;  // none: not sent
    QStringList allowedBusinessIds;
    QString defaultBusinessId;
};

// What the form opens with: the user edited (none when creating) and the locations offered.
struct OrgUserFormSetup {
    std::optional<User> existing;
    std::vector<Business> locations;
};

struct OrgUserFormInput {
    bool editing = false;
    QString existingUserId;
    QString name, userId, password, pin;
    QString phone; // the digits typed after the dial code the field shows
    OrgUserLoginMethod method = OrgUserLoginMethod::password;
    QStringList ticked;
    QString defaultId;
};

struct OrgUserFormCheck {
    std::optional<OrgUserFormResult> result;
    QString field; // the field the error belongs to; empty for the locations
    QString error;
};

// The locations ticked when the form opens (all offered when creating or when none are stored)
// and the default among them.
std::pair<QStringList, QString> orgUserFormStart(const OrgUserFormSetup& setup);
// Unticking the last location does nothing; unticking the default moves it to the first left.
void orgUserFormToggle(QStringList& ticked, QString& defaultId, const QString& id, bool on);
OrgUserFormCheck checkOrgUserForm(const OrgUserFormInput& input);
