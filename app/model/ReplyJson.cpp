/*
 * Answers questions about a decoded reply envelope without building a record. Each accessor finds
 * its key through member, which maps both an absent and a null member to nullptr. It then checks
 * the JSON type and returns nullopt on any mismatch, so callers never need to know which check
 * failed.
 */
#include "ReplyJson.h"

#include "JsonMember.h"
#include "JsonNumber.h"

namespace ReplyJson {

namespace {
// Null where the member is absent, so that "absent" and "present but null" read alike.
const Json* member(const Json& object, const char* key)
{
    const Json& value = JsonText::memberOf(object, key);
    return value.is_null() ? nullptr : &value;
}

} // namespace

std::optional<Json> decode(const std::optional<QByteArray>& body)
{
    if (!body)
        return std::nullopt;
    return JsonText::parse(*body);
}

std::optional<qint64> code(const Json& reply)
{
    const Json* value = member(reply, "code");
    return value ? JsonNumber::integerOf(*value) : std::nullopt;
}

bool isSuccess(const Json& reply)
{
    // An absent or non-integer code gives nullopt, which never equals 200, so such replies count
    // as failures.
    return code(reply) == SuccessCode;
}

std::optional<QList<qint64>> examIds(const Json& reply)
{
    const Json* data = member(reply, "data");
    const Json* exam = data ? member(*data, "exam") : nullptr;
    if (!exam || !exam->is_array())
        return std::nullopt;
    QList<qint64> ids;
    ids.reserve(static_cast<qsizetype>(exam->size()));
    for (const Json& element : *exam) {
        const auto id = JsonNumber::integerOf(element);
        // A single element without an integer value makes the whole result nullopt rather than a
        // shorter list.
        if (!id)
            return std::nullopt;
        ids.append(*id);
    }
    return ids;
}

std::optional<QString> dataText(const Json& reply)
{
    const Json* data = member(reply, "data");
    if (!data || !data->is_string())
        return std::nullopt;
    return JsonText::toQString(data->get_ref<const std::string&>());
}

std::optional<Json> dataObject(const Json& reply)
{
    const Json* data = member(reply, "data");
    if (!data || !data->is_object())
        return std::nullopt;
    return *data;
}

std::optional<Json> dataList(const Json& reply)
{
    const Json* data = member(reply, "data");
    if (!data || !data->is_array())
        return std::nullopt;
    return *data;
}

} // namespace ReplyJson
