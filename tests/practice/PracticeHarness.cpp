#include "PracticeHarness.h"

#include "main/MyApp.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/DeviceInfoServices.h"
#include "services/ExamServices.h"
#include "services/HttpsManager.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/Scale.h"
#include "widgets/WindowShell.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace practice_test {

PracticeHarness::PracticeHarness()
{
    m_storeOpen = m_dir.isValid() && Storage::open(m_dir.path());
}

PracticeHarness::~PracticeHarness()
{
    delete m_window;
    Storage::close();
}

MyApp* PracticeHarness::start(const QSize& size)
{
    m_window = new QWidget();
    m_window->setObjectName(QStringLiteral("testWindow"));
    m_window->resize(size);
    AppContext context;
    context.shell = new WindowShell(nullptr, m_window, m_window);
    context.plugins = m_plugins;
    context.assetsDir = QDir(buildDataDir()).filePath(QStringLiteral("assets"));
    m_root = new MyApp(std::move(context), m_window);
    m_root->resize(size);
    m_root->start();
    m_window->show();
    // The root scales against the size it is shown at.
    (void)QTest::qWaitForWindowExposed(m_window);
    return m_root;
}

AppContext& PracticeHarness::context() const
{
    return m_root->context();
}

Router& PracticeHarness::router() const
{
    return *m_root->context().router;
}

QString PracticeHarness::routeName() const
{
    return router().current().name;
}

QWidget* PracticeHarness::currentPage() const
{
    return router().currentPage();
}

void useBackend(const kelvatra::test::BackendProcess& backend)
{
    HttpsManager::configure({backend.baseUrl().toString(), QString::fromLatin1(backend.authValue()), backend.caFile()});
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

QStringList targets(kelvatra::test::BackendProcess& backend, const QString& endpoint)
{
    QStringList found;
    const auto requests = backend.requests();
    if (!requests)
        return found;
    for (const auto& request : *requests) {
        if (request.endpoint == endpoint)
            found.append(request.target);
    }
    return found;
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

QString buildDataDir()
{
    QString build = qEnvironmentVariable("KELVATRA_BUILD_DIR");
    if (build.isEmpty())
        build = QStringLiteral(KELVATRA_PRACTICE_BUILD_DIR);
    return QDir(build).filePath(QStringLiteral("data"));
}

} // namespace practice_test
