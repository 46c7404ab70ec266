// What an ImageCache shares with its loads: the kept pictures in the order they were last used,
// their cost against the limits, and the loads in flight. Only the cache and code that checks it
// include this.
#pragma once

#include "app/core/ui/image_cache.h"
#include "app/core/ui/image_disk_cache.h"
#include "data/remote/v1/core/http_client.h"
#include "framework/async.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <list>
#include <memory>

struct ImageCache::State {
    struct Entry {
        QImage image;
        qint64 cost = 0;
        std::list<QString>::iterator at;
    };

    int maxImages = kDefaultMaxImages;
    qint64 maxBytes = kDefaultMaxBytes;
    qint64 bytes = 0;
    std::list<QString> order; // most recently used first
    QHash<QString, Entry> entries;
    QHash<QString, fw::SharedTask<ImageResult>> inflight;
    std::shared_ptr<remote::HttpClient> http;
    std::shared_ptr<const ImageDiskCache> disk;
    bool diskChosen = false;
    bool programsOwn = false; // the program's one cache: its disk cache is the program's folder

    // The disk cache: the one set, else the program's own cache folder for the program's one
    // cache; null: none.
    std::shared_ptr<const ImageDiskCache> diskCache()
    {
        if (!diskChosen) {
            diskChosen = true;
            if (const QString folder = programsOwn ? ImageDiskCache::defaultFolder() : QString(); !folder.isEmpty())
                disk = std::make_shared<const ImageDiskCache>(folder);
        }
        return disk;
    }

    // A bare client of the one HTTP door: no credentials or other steps, no cookies, every
    // status a reply, the picture limits.
    std::shared_ptr<remote::HttpClient> client()
    {
        if (!http) {
            remote::HttpClient::Options options;
            options.everyStatusIsAReply = true;
            options.cookies = false;
            options.limits.idle = kLoadTimeout;
            options.limits.deadline = kLoadTimeout;
            options.limits.maxBodyBytes = kMaxBodyBytes;
            http = remote::HttpClient::create(QString(), {}, options);
        }
        return http;
    }

    void remove(const QString& key)
    {
        auto it = entries.find(key);
        if (it == entries.end())
            return;
        bytes -= it->cost;
        order.erase(it->at);
        entries.erase(it);
    }

    void trim()
    {
        while (!order.empty() && (entries.size() > maxImages || bytes > maxBytes))
            remove(order.back());
    }

    void insert(const QString& key, const QImage& image)
    {
        remove(key);
        const qint64 cost = image.sizeInBytes();
        // A picture larger than the whole budget is shown but not kept.
        if (maxImages <= 0 || cost > maxBytes)
            return;
        order.push_front(key);
        entries.insert(key, Entry{image, cost, order.begin()});
        bytes += cost;
        trim();
    }

    QImage touch(const QString& key)
    {
        auto it = entries.find(key);
        if (it == entries.end())
            return {};
        order.splice(order.begin(), order, it->at);
        return it->image;
    }
};
