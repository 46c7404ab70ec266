// A second process on the same box, driven line by line over stdin by the box tests:
//   put <key> <text>   queue a write (not committed until "events" or "flush")
//   events             let the event loop turn once (queued writes commit)
//   flush              commit now
//   reload             pick up rows others committed
//   get <key>          print the text value or "none"
// Every command answers one line. Arguments: <folder> <key in hex>.
#include "app/core/storage/key_value_box.h"

#include <QtCore/QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    storage::KeyValueBox::Options options;
    options.folder = QString::fromLocal8Bit(argv[1]);
    auto opened = storage::KeyValueBox::open(options, QByteArray::fromHex(argv[2]));
    if (!opened.ok()) {
        std::cout << "error " << opened.error.toStdString() << std::endl;
        return 1;
    }
    auto& box = *opened.box;
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList parts = QString::fromStdString(line).split(u' ');
        const QString cmd = parts.value(0);
        if (cmd == QLatin1String("put") && parts.size() >= 3) {
            box.put(parts[1], parts.mid(2).join(u' '));
            std::cout << "ok" << std::endl;
        } else if (cmd == QLatin1String("events")) {
            QCoreApplication::processEvents();
            std::cout << "ok" << std::endl;
        } else if (cmd == QLatin1String("flush")) {
            std::cout << (box.commitNow() ? "flushed" : "failed") << std::endl;
        } else if (cmd == QLatin1String("reload")) {
            std::cout << "reloaded " << box.reload() << std::endl;
        } else if (cmd == QLatin1String("get") && parts.size() >= 2) {
            auto v = box.value(parts[1]);
            const auto* text = v ? std::get_if<QString>(&*v) : nullptr;
            std::cout << (text ? "value " + text->toStdString() : std::string("none")) << std::endl;
        } else if (cmd == QLatin1String("quit")) {
            break;
        } else {
            std::cout << "unknown" << std::endl;
        }
    }
    return 0;
}
