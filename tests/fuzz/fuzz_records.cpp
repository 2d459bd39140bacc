// libFuzzer target: arbitrary bytes as a backend reply. Whatever arrives, decoding and every record read
// must neither crash nor misbehave, and a record that is read must write itself back into JSON that reads
// to the same record.
#include "model/AgentModel.h"
#include "model/CarItemModel.h"
#include "model/CarModel.h"
#include "model/CarTypeModel.h"
#include "model/CateItemModel.h"
#include "model/CateModel.h"
#include "model/ExamIconModel.h"
#include "model/IconItemModel.h"
#include "model/Json.h"
#include "model/LicenseItemModel.h"
#include "model/MovieItemModel.h"
#include "model/MovieModel.h"
#include "model/NoticeModel.h"
#include "model/QrCodeItemModel.h"
#include "model/QuestionsModel.h"
#include "model/ReplyJson.h"
#include "model/SkillItemModel.h"
#include "model/SkillModel.h"
#include "model/TypeItemModel.h"
#include "model/UserModel.h"
#include "model/VideoContentItemModel.h"
#include "model/VideoDetailModel.h"
#include "model/VideoModel.h"
#include "services/SignServices.h"

#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>

namespace {
template <typename T> void readAndWriteBack(const Json& json)
{
    QString error;
    const std::optional<T> record = T::fromJson(json, &error);
    if (!record) {
        if (error.isEmpty()) {
            std::fprintf(stderr, "refused without a reason\n");
            std::abort();
        }
        return;
    }
    const Json written = record->toJson();
    const std::optional<T> again = T::fromJson(written, &error);
    if (!again || !(*again == *record)) {
        std::fprintf(stderr, "a record does not read back from its own JSON: %s\n", qPrintable(error));
        std::abort();
    }
    (void)JsonText::dump(written);
}

template <typename... T> void readAll(const Json& json)
{
    (readAndWriteBack<T>(json), ...);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Refusing a deep input is logged; thousands of such lines would only slow the run.
    QLoggingCategory::setFilterRules(QStringLiteral("kelvatra.json.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<Json> json = JsonText::parse(bytes);
    if (!json)
        return 0;
    // Whatever is accepted nests within the limit, so every recursive walk of it stays within the stack.
    if (!JsonText::nestsWithinLimit(bytes.constData(), bytes.constData() + bytes.size()))
        std::abort();

    readAll<CarTypeModel, CarItemModel, LicenseItemModel, CarModel, QrCodeItemModel, QuestionsModel, CateModel,
            CateItemModel, ExamIconModel, IconItemModel, TypeItemModel, MovieModel, MovieItemModel, SkillModel,
            SkillItemModel, VideoDetailModel, VideoModel, VideoContentItemModel, AgentModel, NoticeModel, UserModel>(
        *json);
    // The same records where the callers find them: under "data" of an envelope.
    if (const auto data = ReplyJson::dataObject(*json))
        readAll<UserModel, CarModel, NoticeModel>(*data);

    (void)ReplyJson::code(*json);
    (void)ReplyJson::isSuccess(*json);
    (void)ReplyJson::examIds(*json);
    (void)ReplyJson::dataText(*json);
    (void)ReplyJson::dataList(*json);
    if (SignServices::getSign(*json).size() != 32)
        std::abort();
    return 0;
}
