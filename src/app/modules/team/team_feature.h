#pragma once

#include "app/models/user.h"

#include <QtCore/QString>

#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

struct Feature;

namespace fw {
class Navigator;
}

// The staff of a business and what each role may do: staff accounts and their credentials, the
// task and menu rights of each role, and the side-menu allocation.
Feature teamFeature();

// Every role code with its label, in the order the program lists roles (the platform's user
// list names a user's role by it).
const std::vector<std::pair<QString, QString>>& teamRoleLabels();

// The team list's painted member card (name, active or not, phone number, role), for a list
// of members elsewhere that picks one person.
class QAbstractItemDelegate;
class QObject;
QAbstractItemDelegate* teamMemberPickDelegate(QObject* parent);

// The team's member form for a new member (none) or that one, opened over the current page;
// true when it saved.
QCoro::Task<bool> openTeamMemberForm(fw::Navigator* navigator, std::optional<User> member);

// The form for a new member in a pop-up over whatever is shown (a picker's own pop-up, which a
// page would open beneath); true when it saved.
QCoro::Task<bool> openNewTeamMemberPopup();
