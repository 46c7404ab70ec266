// Starting a downloaded desktop installer. Only a Windows build can hand itself over to its
// installer and be restarted by it; elsewhere the launcher says so, and the update offers the
// download page instead.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class InstallerLauncher {
public:
    enum class Outcome { Started, Failed, Unsupported };

    virtual ~InstallerLauncher() = default;
    // Whether this build can run an installer that replaces it.
    virtual bool supported() const = 0;
    // Starts the file at `absolutePath` as a detached process with exactly `arguments`, never
    // through a shell.
    virtual Outcome launch(const QString& absolutePath, const QStringList& arguments) = 0;
};

// The system's launcher: QProcess on a build that can update itself, "unsupported" elsewhere.
std::shared_ptr<InstallerLauncher> makeSystemInstallerLauncher();
