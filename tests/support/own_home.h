// Gives this process a home folder of its own for a scope (HOME and XDG_CONFIG_HOME under
// `folder`/home) and puts back the ones before it: the journeys that export read the files back
// from the Downloads folder the program saved them in, and must not see another run's files.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace testsupport {

class OwnHome {
public:
    explicit OwnHome(const QString& folder)
        : m_home(qgetenv("HOME")), m_configHome(qgetenv("XDG_CONFIG_HOME")),
          m_hadConfigHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")), m_path(QDir(folder).filePath(QStringLiteral("home")))
    {
        qputenv("HOME", m_path.toUtf8());
        qputenv("XDG_CONFIG_HOME", QDir(m_path).filePath(QStringLiteral(".config")).toUtf8());
    }
    ~OwnHome()
    {
        qputenv("HOME", m_home);
        if (m_hadConfigHome)
            qputenv("XDG_CONFIG_HOME", m_configHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    OwnHome(const OwnHome&) = delete;
    OwnHome& operator=(const OwnHome&) = delete;

    // Where the program saves its exports in this home.
    QString downloads() const { return QDir(m_path).filePath(QStringLiteral("Downloads")); }

private:
    QByteArray m_home;
    QByteArray m_configHome;
    bool m_hadConfigHome;
    QString m_path;
};

} // namespace testsupport
