/*
 * Returns the machine identifier stored under the deviceId key, making and storing a random UUID
 * when no valid one is there.
 */
#include "StoredDeviceId.h"

#include "Storage.h"
#include "StoreKeys.h"

#include <QLoggingCategory>
#include <QUuid>

Q_LOGGING_CATEGORY(lcDevice, "kelvatra.device")

namespace {
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
} // namespace

QString StoredDeviceId::get()
{
    if (!Storage::isOpen()) {
        // Made on the first call that finds the store closed; every later call while it is closed
        // returns this same text.
        static const QString processOnly = [] {
            qCWarning(lcDevice) << "the store is not open: the machine identifier lasts for this run only";
            return newId();
        }();
        return processOnly;
    }
    const Json stored = Storage::getData(StoreKeys::DeviceId);
    if (stored.is_string()) {
        const QString text = JsonText::toQString(stored.get_ref<const std::string&>());
        // A string that does not parse as a UUID falls through and is replaced like a missing one.
        if (!QUuid::fromString(text).isNull())
            return text;
    }
    if (!stored.is_null())
        qCWarning(lcDevice) << "the stored machine identifier is not a UUID; a new one is made";
    // Kept for the process when storing fails, so at least this run signs with one identifier.
    static QString unsaved;
    // Reusing the identifier from an earlier failed store keeps this run on one identifier while
    // writes keep failing.
    const QString id = unsaved.isEmpty() ? newId() : unsaved;
    if (!Storage::setData(StoreKeys::DeviceId, JsonText::fromQString(id))) {
        qCWarning(lcDevice) << "the machine identifier could not be stored; it lasts for this run only";
        unsaved = id;
    }
    return id;
}
