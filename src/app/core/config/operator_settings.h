// The settings the operator of an installation provides: back-end roots, update feed, support
// contacts and social handles. Nothing of the kind is compiled into the program. They are read
// once at start from the environment and from one settings file (JSON); the environment wins.
//
// The settings file, the first of these that is set or exists:
//   1. the file named by MORVESSA_CONFIG (when set, no other file is read);
//   2. <per-user configuration folder>/morvessa.json (on Linux ~/.config/Morvessa/morvessa.json);
//   3. /etc/morvessa/morvessa.json (for every user of the machine).
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

struct OperatorSettings {
    // The accepted values under their environment-map keys, ready to lay over that map.
    std::shared_ptr<jsonio::Object> values;
    // The settings file that was read; empty when none.
    QString file;
    // One line per refused or unreadable value, naming where it came from.
    QStringList problems;

    // A REST root was given and accepted.
    bool backEndConfigured() const;

    // Where the settings are looked for, for the user: the environment variable and the files.
    static QString whereToConfigure(const QStringList& candidateFiles);
};

namespace operator_settings {

struct Sources {
    QProcessEnvironment environment;
    QStringList candidateFiles; // looked at in order when MORVESSA_CONFIG is not set
};

// The process environment and the per-user and system files.
Sources defaultSources();
QString userFilePath();
QString systemFilePath();

OperatorSettings load(const Sources& sources);

// Lays the accepted values over `map` (keys of the settings replace the map's).
void applyTo(jsonio::Object& map, const OperatorSettings& settings);

} // namespace operator_settings
