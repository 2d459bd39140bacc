/*
 * One application-wide loader turns picture addresses into decoded images through three layers.
 * The first is a memory cache keyed by address. The second is a disk cache in a folder beside the
 * store, or in the platform cache location. The third is transfers over the shared picture network
 * manager. request returns an image directly only on a memory hit; disk hits, transfers and
 * failures all arrive later through finished, which every listener receives. m_inFlight keeps at
 * most one transfer per address, and images are decoded with a side cap into premultiplied ARGB.
 */
#include "NetworkImageLoader.h"

#include "services/HttpsManager.h"
#include "services/Storage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTimer>

Q_LOGGING_CATEGORY(lcImage, "kelvatra.image")

namespace {
constexpr int TransferTimeoutMs = 30000;

bool isNetworkAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // Only http and https addresses with a host are accepted; file, data and relative addresses
    // are rejected.
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}
} // namespace

NetworkImageLoader::NetworkImageLoader(QObject* parent) : QObject(parent) {}

NetworkImageLoader* NetworkImageLoader::instance()
{
    // QPointer lets a destroyed loader be made again on the next call. The loader is owned by the
    // application object.
    static QPointer<NetworkImageLoader> loader;
    if (!loader)
        loader = new NetworkImageLoader(QCoreApplication::instance());
    return loader;
}

QString NetworkImageLoader::cacheDirectory()
{
    if (Storage::isOpen() && !Storage::filePath().isEmpty())
        return QFileInfo(Storage::filePath()).absoluteDir().filePath(QStringLiteral("image-cache"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("images"));
}

QNetworkDiskCache* NetworkImageLoader::diskCache()
{
    // The store's folder can change (another --data-dir, each test its own): follow it.
    const QString directory = cacheDirectory();
    // The disk cache is created on first use, capped at DiskCacheBytes.
    if (!m_disk) {
        m_disk = new QNetworkDiskCache(this);
        m_disk->setMaximumCacheSize(DiskCacheBytes);
    }
    // The folder is accepted with or without a trailing slash, so an unchanged folder is not set
    // again on every request.
    if (m_disk->cacheDirectory() != directory && m_disk->cacheDirectory() != directory + QLatin1Char('/'))
        m_disk->setCacheDirectory(directory);
    return m_disk;
}

void NetworkImageLoader::clearMemory()
{
    m_memory.clear();
}

QImage NetworkImageLoader::request(const QUrl& url)
{
    // A memory hit is returned directly and emits no signal.
    if (const QImage* image = m_memory.object(url))
        return *image;
    if (!isNetworkAddress(url)) {
        qCWarning(lcImage) << "not a picture address:" << url.toString(QUrl::RemoveQuery);
        // Even the rejection is posted, so it reaches the caller after request has returned, like
        // every other result.
        QTimer::singleShot(0, this, [this, url] { Q_EMIT finished(url, QImage()); });
        return {};
    }
    // The transfer already running serves this caller too, since its finished signal goes to all
    // listeners.
    if (m_inFlight.contains(url))
        return {};

    QNetworkDiskCache* disk = diskCache();
    const QNetworkCacheMetaData meta = disk->metaData(url);
    if (meta.isValid()) {
        std::unique_ptr<QIODevice> device(disk->data(url));
        const QImage image = device ? decode(device->readAll()) : QImage();
        if (!image.isNull()) {
            // A copy counts as fresh only with an expiry date still in the future; copies stored
            // here get FreshDays.
            const bool fresh =
                meta.expirationDate().isValid() && meta.expirationDate() > QDateTime::currentDateTimeUtc();
            // Delivered from the event loop like a transfer, so callers see one behaviour.
            QTimer::singleShot(0, this, [this, url, image] { deliver(url, image); });
            if (fresh)
                return {};
            // A stale copy is shown now and replaced when the new one arrives.
        } else {
            // An entry that cannot be decoded is removed, then fetched again below.
            disk->remove(url);
        }
    }
    fetch(url);
    return {};
}

void NetworkImageLoader::fetch(const QUrl& url)
{
    QNetworkRequest request(url);
    // The bytes are cached here, by hand: the shared manager keeps no answer of its own.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(TransferTimeoutMs);
    QNetworkReply* reply = HttpsManager::pictureNetwork()->get(request);
    m_inFlight.insert(url, reply);

    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // The total can be unknown, so received bytes are checked too. Aborting ends the reply
        // with an error, which takes the failure path below.
        if (received > MaxBytes || total > MaxBytes) {
            qCWarning(lcImage) << "picture larger than" << MaxBytes << "bytes; abandoned";
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        // The reply is still read below, so its deletion is deferred to the event loop.
        reply->deleteLater();
        m_inFlight.remove(url);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The status is 0 when no HTTP answer came, such as after a network error or an abort, and
        // anything outside 2xx fails.
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            qCWarning(lcImage).noquote() << "picture" << url.toString(QUrl::RemoveQuery)
                                         << "failed:" << (status ? QString::number(status) : reply->errorString());
            // A stale copy may already be on screen; it stays.
            if (!m_memory.contains(url))
                Q_EMIT finished(url, QImage());
            return;
        }
        const QByteArray bytes = reply->readAll();
        const QImage image = decode(bytes);
        if (image.isNull()) {
            qCWarning(lcImage).noquote() << "picture" << url.toString(QUrl::RemoveQuery) << "cannot be decoded";
            if (!m_memory.contains(url))
                Q_EMIT finished(url, QImage());
            return;
        }
        // The raw bytes are stored, not the decoded image, so a disk hit decodes them again with
        // the same cap.
        storeOnDisk(url, bytes, reply->header(QNetworkRequest::ContentTypeHeader).toByteArray());
        deliver(url, image);
    });
}

void NetworkImageLoader::deliver(const QUrl& url, const QImage& image)
{
    // The cost is in KiB, at least 1, and capped at MemoryCacheKiB; a QCache refuses any object
    // costing more than its maximum. A 1000 x 800 ARGB image is 3,200,000 bytes, or 3125 KiB.
    const int costKiB = std::max<int>(1, int(image.sizeInBytes() / 1024));
    m_memory.insert(url, new QImage(image), std::min(costKiB, MemoryCacheKiB));
    Q_EMIT finished(url, image);
}

QImage NetworkImageLoader::decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Orientation metadata in the file is applied, so photos appear upright.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Oversized pictures are scaled down while decoding. One twice as wide as MaxSide and MaxSide
    // tall decodes at MaxSide by half MaxSide.
    if (size.isValid() && (size.width() > MaxSide || size.height() > MaxSide))
        reader.setScaledSize(size.scaled(MaxSide, MaxSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void NetworkImageLoader::storeOnDisk(const QUrl& url, const QByteArray& bytes, const QByteArray& contentType)
{
    QNetworkDiskCache* disk = diskCache();
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    meta.setLastModified(QDateTime::currentDateTimeUtc());
    // The expiry is set FreshDays ahead whatever the server said, which makes later requests
    // within that time skip the network.
    meta.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(FreshDays));
    if (!contentType.isEmpty())
        meta.setRawHeaders({{QByteArrayLiteral("Content-Type"), contentType}});
    QIODevice* device = disk->prepare(meta);
    // When the cache gives no device, nothing is stored, but the picture is still delivered.
    if (!device)
        return;
    device->write(bytes);
    // insert commits the entry written through the prepared device.
    disk->insert(device);
}
