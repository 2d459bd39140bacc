/*
 * Fetches the backend's "home" catalogue, keeps the newest usable answer together with the chosen
 * licence type, and derives the practice positions of subjects 1 and 4 from the stored progress
 * records. getHomeData tags each request with a generation number. Only the answer to the latest
 * request reaches takeHomeData, which fills the lists, settles the stored "car" choice and reads
 * the positions. Failures are reported to the RetryBackoff, whose callback calls getHomeData
 * again. setCarType builds a pending choice that saveCarType stores before reloading.
 */
#include "HomeProvider.h"

#include "model/JsonNumber.h"
#include "model/ReplyJson.h"
#include "services/BackendApi.h"
#include "services/CommonServices.h"
#include "services/ExamServices.h"
#include "services/HttpsManager.h"
#include "services/RetryBackoff.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHome, "kelvatra.home")

namespace {
// An absent value becomes a default-constructed Json, so the key is still written.
Json optionalValue(const std::optional<qint64>& value)
{
    return value ? Json(*value) : Json();
}

Json optionalValue(const std::optional<QString>& value)
{
    return value ? Json(JsonText::fromQString(*value)) : Json();
}

// Yields 0 when there is no questions state, no stored record, no practice entry, or a current
// value that is not an integer or is negative. For example, a stored current of -3 gives 0.
int practicePosition(const QString& carName, const QString& languageWord, int subject)
{
    if (!ExamServices::getQuestionsState(carName, languageWord, subject))
        return 0;
    const std::optional<Json> record = ExamServices::getQuestionsStorage(carName, languageWord, subject);
    const Json* practice =
        record ? ExamServices::examTypeRecord(*record, QString::fromLatin1(ExamServices::Practice)) : nullptr;
    if (!practice)
        return 0;
    const auto current = JsonNumber::integerOf(practice->value(ExamServices::Current, Json()));
    return current && *current >= 0 ? static_cast<int>(*current) : 0;
}
} // namespace

// Background retries call getHomeData without a done callback.
HomeProvider::HomeProvider(QObject* parent)
    : QObject(parent), m_retry(std::make_unique<RetryBackoff>([this] { getHomeData(); }))
{
}

HomeProvider::~HomeProvider() = default;

void HomeProvider::setTimerSource(TimerSource* source)
{
    // The assignment destroys the former backoff object through the unique_ptr.
    m_retry = std::make_unique<RetryBackoff>([this] { getHomeData(); }, source);
}

void HomeProvider::retryHomeData()
{
    m_retry->retryNow();
}

void HomeProvider::getHomeData(Done done)
{
    const Json car = Storage::getData(StoreKeys::Car);
    // carId is nullopt when nothing is stored under "car" or its "id" is not an integer.
    const std::optional<qint64> carId = car.is_object() ? JsonNumber::integerOf(car.value("id", Json())) : std::nullopt;
    // Only the answer to the latest request is taken over: an earlier one may describe another licence type.
    const quint64 generation = ++m_generation;
    // Requests 1 and 2 sent in turn: if the answer to 1 arrives after 2 was sent, 1 !=
    // m_generation and it is dropped.
    HttpsManager::get(BackendApi::homePath(), BackendApi::homeParams(CommonServices::langIndex(), carId), this,
                      [this, generation, done](const std::optional<QByteArray>& body) {
                          if (generation == m_generation) {
                              // The latest request decides: shown data and no retry, or the failure state
                              // (the data of an earlier answer stays shown) and a retry later.
                              if (takeHomeData(body)) {
                                  m_retry->succeeded();
                              } else {
                                  m_retry->failed();
                                  // changed() fires only on the switch into failure, so repeated
                                  // retry failures do not notify again.
                                  if (!m_failed) {
                                      m_failed = true;
                                      Q_EMIT changed();
                                  }
                              }
                          } else {
                              qCInfo(lcHome) << "an earlier home answer arrived after a newer request; dropped";
                          }
                          // done also runs for dropped or failed answers.
                          if (done)
                              done();
                      });
}

bool HomeProvider::takeHomeData(const std::optional<QByteArray>& body)
{
    const std::optional<Json> reply = ReplyJson::decode(body);
    if (!reply)
        return false;
    QString error;
    std::optional<CarTypeModel> model = CarTypeModel::fromJson(*reply, &error);
    if (!model) {
        qCWarning(lcHome) << "home answer not readable:" << error;
        return false;
    }
    // A readable answer with another code counts as a failure.
    if (model->code != ReplyJson::SuccessCode)
        return false;

    // The stored choice is read now, not when the request left: a licence type saved meanwhile must not be
    // replaced by the first one offered.
    Json carMap = Storage::getData(StoreKeys::Car);
    if (!carMap.is_object()) {
        // Taken from the raw reply, not from the model, so no key is lost.
        const Json& offered = (*reply)["data"]["car"];
        if (offered.is_array() && !offered.empty() && offered.front().is_object()) {
            carMap = offered.front(); // as received: every key the backend sent, in its order
            Storage::setData(StoreKeys::Car, carMap);
        } else {
            // No licence type offered and none stored: nothing to choose; the screens keep an empty choice.
            qCWarning(lcHome) << "home answer offers no licence type and none is stored";
            carMap = Json::object();
        }
    }
    std::optional<CarModel> carModel = CarModel::fromJson(carMap, &error);
    if (!carModel)
        qCWarning(lcHome) << "stored licence type not readable:" << error;

    m_homeData = std::move(*model);
    m_carList = m_homeData.data.car;
    m_licenseList = m_homeData.data.license;
    m_qrCodeList = m_homeData.data.qrCode;
    m_carMap = std::move(carMap);
    // An unreadable choice leaves a default CarModel, whose unset name makes both positions read
    // under an empty car name.
    m_carModel = carModel.value_or(CarModel{});
    m_failed = false;
    // The positions follow the choice just settled.
    readPositions(CommonServices::languageWord());
    Q_EMIT changed();
    Q_EMIT homeDataLoaded();
    return true;
}

void HomeProvider::readPositions(const QString& languageWord)
{
    const QString carName = m_carModel.name.value_or(QString());
    m_oneCurrent = practicePosition(carName, languageWord, 1);
    m_fourCurrent = practicePosition(carName, languageWord, 4);
}

void HomeProvider::refreshPositions()
{
    const int one = m_oneCurrent;
    const int four = m_fourCurrent;
    readPositions(CommonServices::languageWord());
    // No notification when both positions stay the same.
    if (one != m_oneCurrent || four != m_fourCurrent)
        Q_EMIT changed();
}

void HomeProvider::setCarType(const LicenceTypeRecord& item)
{
    // All twelve keys are always written, absent fields as default Json values.
    Json map = Json::object();
    map["id"] = optionalValue(item.id);
    map["cate"] = optionalValue(item.cate);
    map["image"] = optionalValue(item.image);
    map["uy_title"] = optionalValue(item.uyTitle);
    map["zh_title"] = optionalValue(item.zhTitle);
    map["name"] = optionalValue(item.name);
    map["type"] = optionalValue(item.type);
    map["pass"] = optionalValue(item.pass);
    map["uy_one_simplify"] = optionalValue(item.uyOneSimplify);
    map["zh_one_simplify"] = optionalValue(item.zhOneSimplify);
    map["uy_four_simplify"] = optionalValue(item.uyFourSimplify);
    map["zh_four_simplify"] = optionalValue(item.zhFourSimplify);
    // Not stored yet; saveCarType stores it.
    m_carMap = std::move(map);
    Q_EMIT changed();
}

void HomeProvider::saveCarType(Done done)
{
    // With an empty choice the reload still runs, and takeHomeData then keeps the stored or first
    // offered type.
    if (m_carMap.is_object() && !m_carMap.empty())
        Storage::setData(StoreKeys::Car, m_carMap);
    else
        qCWarning(lcHome) << "no licence type chosen; nothing stored";
    getHomeData(std::move(done));
    // Emitted at once, while the reload is still pending.
    Q_EMIT changed();
}

void HomeProvider::setSubject(int index)
{
    // Index 0 selects menu entry 1.
    m_menuIndex = index + 1;
    Q_EMIT changed();
}
