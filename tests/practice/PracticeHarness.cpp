/*
 * Shared helpers for the practice tests: a harness that builds the program's root on a test window
 * over a fresh store, helpers that write a learner and a question list into that store, and two
 * probes, one for the requests the backend logged and one for the colours a widget paints. The
 * store writers go through Storage and ExamServices. The tests call them while a harness's store
 * is open and before start().
 */
#include "PracticeHarness.h"

#include "main/MyApp.h"
#include "services/DeviceInfoServices.h"
#include "services/ExamServices.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/Scale.h"
#include "widgets/WindowShell.h"

#include <QImage>
#include <QWidget>

namespace practice_test {

PracticeHarness::PracticeHarness() = default;

PracticeHarness::~PracticeHarness()
{
    // The root and its window are destroyed here, before the store member, so nothing in the
    // program outlives the open store.
    m_app.reset();
}

MyApp* PracticeHarness::start(const QSize& size)
{
    // m_plugins stays null unless setPlugins() ran before this call.
    kelvatra::test::AppRoot::Options options = kelvatra::test::AppRoot::withPlugins(m_plugins);
    options.size = size;
    // A second start() replaces the first root, which is destroyed.
    m_app = std::make_unique<kelvatra::test::AppRoot>(options);
    return m_app->root();
}

Json firstCar(kelvatra::test::BackendProcess& backend)
{
    const auto reply = JsonText::parse(backend.api("GET", QStringLiteral("home?lang=1")).body);
    // An unparsable or non-object reply gives an empty Json instead of failing here.
    if (!reply || !reply->is_object())
        return Json();
    return (*reply)["data"]["car"][0];
}

void storeLearner(kelvatra::test::BackendProcess& backend, const QString& languageWord, int subject, bool loggedIn)
{
    Storage::setData(StoreKeys::Car, firstCar(backend));
    // Only "zh" is written; any other word leaves the stored language at its first-run default.
    if (languageWord == QLatin1String("zh"))
        Storage::setData(StoreKeys::Lang, "zh");
    Storage::setData(StoreKeys::Subject, subject);
    if (loggedIn) {
        const QString sign = DeviceInfoServices::machineSign();
        // The signature is scanned first so that the backend holds a user record for it when
        // user_info is asked.
        backend.scan(sign);
        const auto reply = JsonText::parse(backend.api("GET", QStringLiteral("user_info?sign=") + sign).body);
        if (reply && reply->is_object())
            Storage::setData(StoreKeys::UserInfo, (*reply)["data"]);
    }
}

void storeList(const QString& examType, const QList<qint64>& ids, const QString& languageWord, int subject, int current)
{
    Storage::setData(StoreKeys::ExamType, JsonText::fromQString(examType));
    Json list = Json::array();
    for (qint64 id : ids)
        list.push_back(id);
    ExamServices::setQuestionsStorage(QStringLiteral("C1"), languageWord, subject, list);
    // For example, storeList("practice", {1, 2, 3}, "zh", 1, 2) re-reads the record just written
    // and sets record["practice"]["current"] to 2; with current 0 the position is left as
    // setQuestionsStorage wrote it.
    if (current != 0) {
        Json record = *ExamServices::getQuestionsStorage(QStringLiteral("C1"), languageWord, subject);
        record[JsonText::fromQString(examType)]["current"] = current;
        ExamServices::updateQuestionsStorage(QStringLiteral("C1"), languageWord, subject, record);
    }
}

QStringList targets(kelvatra::test::BackendProcess& backend, const QString& endpoint)
{
    return backend.requestedTargets(endpoint);
}

bool paintsColour(QWidget* widget, const QColor& colour)
{
    const QImage image = widget->grab().toImage();
    const QRgb wanted = colour.rgb();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only the RGB bits are compared and alpha is ignored, so one exactly matching pixel
            // is enough, while blended edge pixels do not count.
            if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF))
                return true;
        }
    }
    return false;
}

} // namespace practice_test
