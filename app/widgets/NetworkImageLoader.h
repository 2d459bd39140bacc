#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>

class QNetworkDiskCache;
class QNetworkReply;

// Fetches the pictures NetworkImage shows. One transfer per address however many widgets ask for it; decoded
// pictures stay in memory and the bytes on disk, so a picture seen once appears at once on the next start.
// Transfers go through the program's one network manager (its TLS trust applies) and only to http/https
// addresses: a picture address from the backend never reads a local file.
class NetworkImageLoader : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkImageLoader)
public:
    static constexpr qint64 MaxBytes = 16 * 1024 * 1024;       // a larger picture is abandoned
    static constexpr int MaxSide = 4096;                       // larger pictures are decoded smaller
    static constexpr qint64 DiskCacheBytes = 64 * 1024 * 1024; // QNetworkDiskCache trims beyond this
    // Decoded pictures kept in memory. The home page holds two, about 170 KiB each; all 56 road signs of the sample
    // content with their explanation pictures would take about 19 MiB at that size, so a learner going back and
    // forth between the sign types mostly finds them here. More only grows a long session: the bytes stay on disk
    // and decode again in milliseconds.
    static constexpr int MemoryCacheKiB = 24 * 1024;
    static constexpr int FreshDays = 7; // older disk entries are shown and fetched again

    // The loader of the process; created on first use, deleted with the application object.
    static NetworkImageLoader* instance();

    // Asks for `url`; the answer is `finished(url, image)` (a null image when it could not be loaded), emitted
    // later, never during this call. Returns the picture at once when it is already in memory.
    QImage request(const QUrl& url);

    // Where the bytes are kept: "image-cache" beside the store's file, or the user's cache folder when no
    // store is open.
    static QString cacheDirectory();

    // Forgets the pictures held in memory (the disk copies stay).
    void clearMemory();

Q_SIGNALS:
    void finished(const QUrl& url, const QImage& image);

private:
    explicit NetworkImageLoader(QObject* parent);
    QNetworkDiskCache* diskCache();
    void fetch(const QUrl& url);
    void deliver(const QUrl& url, const QImage& image);
    static QImage decode(const QByteArray& bytes);
    void storeOnDisk(const QUrl& url, const QByteArray& bytes, const QByteArray& contentType);

    QCache<QUrl, QImage> m_memory{MemoryCacheKiB};
    QHash<QUrl, QPointer<QNetworkReply>> m_inFlight;
    QNetworkDiskCache* m_disk = nullptr;
};
