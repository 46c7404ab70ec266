// Collects the program's debug-console lines for the length of a scope (the start-up's trace
// and error lines), then puts the previous message handler back.
#pragma once

#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

class ShellLogCapture {
public:
    ShellLogCapture()
    {
        lines().clear();
        m_previous = qInstallMessageHandler(&ShellLogCapture::collect);
    }
    ~ShellLogCapture() { qInstallMessageHandler(m_previous); }
    ShellLogCapture(const ShellLogCapture&) = delete;
    ShellLogCapture& operator=(const ShellLogCapture&) = delete;

    // Every line written so far, each message split at its line breaks.
    static QStringList& lines()
    {
        static QStringList collected;
        return collected;
    }
    // The lines that start with `prefix`.
    static QStringList startingWith(const QString& prefix)
    {
        QStringList out;
        for (const QString& line : lines())
            if (line.startsWith(prefix))
                out << line;
        return out;
    }
    // Where the first line starting with `prefix` is; -1 when none does.
    static qsizetype indexOf(const QString& prefix)
    {
        for (qsizetype i = 0; i < lines().size(); ++i)
            if (lines()[i].startsWith(prefix))
                return i;
        return -1;
    }

private:
    static void collect(QtMsgType, const QMessageLogContext&, const QString& message) { lines() << message.split(u'\n'); }
    QtMessageHandler m_previous = nullptr;
};
