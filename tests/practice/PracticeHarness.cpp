#include "PracticeHarness.h"

#include "PracticeContent.h"

#include "main/MyApp.h"
#include "pages/exam/ExamPage.h"
#include "router/Router.h"
#include "services/DeviceInfoServices.h"
#include "services/ExamServices.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/Scale.h"
#include "widgets/WindowShell.h"

#include <QImage>
#include <QTest>
#include <QWidget>

namespace practice_test {

PracticeHarness::PracticeHarness() = default;

PracticeHarness::~PracticeHarness()
{
    m_app.reset();
}

MyApp* PracticeHarness::start(const QSize& size)
{
    kelvatra::test::AppRoot::Options options = kelvatra::test::AppRoot::withPlugins(m_plugins);
    options.size = size;
    m_app = std::make_unique<kelvatra::test::AppRoot>(options);
    return m_app->root();
}

Json firstCar(kelvatra::test::BackendProcess& backend)
{
    const auto reply = JsonText::parse(backend.api("GET", QStringLiteral("home?lang=1")).body);
    if (!reply || !reply->is_object())
        return Json();
    return (*reply)["data"]["car"][0];
}

void storeLearner(kelvatra::test::BackendProcess& backend, const QString& languageWord, int subject, bool loggedIn)
{
    Storage::setData(StoreKeys::Car, firstCar(backend));
    if (languageWord == QLatin1String("zh"))
        Storage::setData(StoreKeys::Lang, "zh");
    Storage::setData(StoreKeys::Subject, subject);
    if (loggedIn) {
        const QString sign = DeviceInfoServices::machineSign();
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
    if (current != 0) {
        Json record = *ExamServices::getQuestionsStorage(QStringLiteral("C1"), languageWord, subject);
        record[JsonText::fromQString(examType)]["current"] = current;
        ExamServices::updateQuestionsStorage(QStringLiteral("C1"), languageWord, subject, record);
    }
}

QList<qint64> questionIds(const QString& languageWord, int count, int first)
{
    QList<qint64> list;
    for (int n = first; n < first + count; ++n)
        list.append(questionId(n, languageWord));
    return list;
}

std::unique_ptr<kelvatra::test::BackendProcess> startBackend(const QString& directory, int count, QString* error,
                                                             int extraLicenceTypes)
{
    if (!writeContent(directory, count) || !addLicenceTypes(directory, extraLicenceTypes)) {
        *error = QStringLiteral("cannot write the test content");
        return nullptr;
    }
    kelvatra::test::BackendProcess::Options options;
    options.contentDir = directory;
    auto backend = std::make_unique<kelvatra::test::BackendProcess>(options);
    if (!backend->start()) {
        *error = backend->errorString();
        return nullptr;
    }
    useBackend(*backend);
    return backend;
}

std::unique_ptr<PracticeHarness> freshHarness(kelvatra::test::BackendProcess& backend)
{
    if (!backend.reset())
        return nullptr;
    auto app = std::make_unique<PracticeHarness>();
    return app->storeOpen() ? std::move(app) : nullptr;
}

ExamPage* openPractice(PracticeHarness& app, kelvatra::test::BackendProcess& backend, const QString& languageWord,
                       const QList<qint64>& list, int current, bool examNixt, const QSize& size)
{
    storeLearner(backend, languageWord, 1, false);
    storeList(QStringLiteral("practice"), list, languageWord, 1, current);
    Storage::setData(StoreKeys::ExamNixt, examNixt);
    app.start(size);
    app.router().go(QStringLiteral("exam"),
                    {{QStringLiteral("suject"), QStringLiteral("1")}, {QStringLiteral("source"), QVariant()}});
    auto* exam = app.page<ExamPage>();
    if (!exam || !QTest::qWaitFor([exam] { return exam->questionAreaState() == QLatin1String("question"); }, 20000))
        return nullptr;
    return exam;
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
            if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF))
                return true;
        }
    }
    return false;
}

} // namespace practice_test
