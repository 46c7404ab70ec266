// A private CUPS server for one test: its own configuration, spool and log folders in a
// temporary folder, listening on a free loopback port, run in the foreground as a child of the
// test and stopped with it. Its queues write what they print to files in that folder
// ("file:" devices); each passes the submitted bytes through unchanged.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <memory>
#include <vector>

namespace printingtest {

struct QueueSpec {
    QString name;
    QString info;
    bool isDefault = false;
};

class PrivateCups {
public:
    // The path of cupsd, empty when it is not installed.
    static QString cupsdPath();

    PrivateCups() = default;
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Writes the configuration and starts the server; an empty text when it answers, else why not.
    QString start(const std::vector<QueueSpec>& queues, qint64 maxRequestBytes = 0);
    void stop();

    QString server() const; // "127.0.0.1:<port>"
    QString outputPath(const QString& queue) const;
    QByteArray output(const QString& queue) const;
    // Runs a CUPS command-line tool against this server (cupsdisable, cupsenable, ...).
    bool runTool(const QString& tool, const QStringList& arguments) const;
    // The titles of the jobs the queue holds or has completed, oldest first.
    QStringList jobTitles(const QString& queue) const;
    // How many of the queue's jobs have finished: the queue's file then holds the newest one's
    // bytes whole. A job counts among the titles as soon as it is taken, before it is written.
    int completedJobs(const QString& queue) const;
    QString log() const;
    // The destinations the server on this port lists, sorted.
    QStringList destinations() const;

private:
    QTemporaryDir m_dir;
    int m_port = 0;
    std::unique_ptr<QProcess> m_cupsd;
};

} // namespace printingtest
