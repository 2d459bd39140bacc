/*
 * Maps fault kind names to enum values and back through one shared table, and describes a switch
 * as JSON. Its apply method rewrites a ResponsePlan to carry out one fault. Delay and Stall only
 * set plan fields that the connection honours. The body kinds replace or cut the response, and
 * Code, WrongTypes and InvalidUtf8 parse the JSON envelope, change it and write it back.
 */
#include "Fault.h"

namespace kelvatra::backend {

namespace {

struct KindName
{
    Fault::Kind kind;
    const char* name;
};

// Both lookups scan this table, so a kind without a row here gets an empty name from name() and
// cannot be found by kindFromName.
constexpr KindName kKinds[] = {
    {Fault::Kind::Delay, "delay"},
    {Fault::Kind::Stall, "stall"},
    {Fault::Kind::Status, "status"},
    {Fault::Kind::Code, "code"},
    {Fault::Kind::Truncated, "truncated"},
    {Fault::Kind::WrongTypes, "wrong-types"},
    {Fault::Kind::InvalidUtf8, "invalid-utf8"},
    {Fault::Kind::Empty, "empty"},
    {Fault::Kind::Drop, "drop"},
    {Fault::Kind::DeepNesting, "deep-nesting"},
};

// Recurses through objects and arrays; integers become their decimal text and strings become their
// byte length, so {"id":7,"t":"ab"} becomes {"id":"7","t":2}. Floats, booleans and null pass
// through unchanged.
Json withWrongTypes(const Json& value)
{
    if (value.is_object()) {
        Json result = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            result[it.key()] = withWrongTypes(it.value());
        return result;
    }
    if (value.is_array()) {
        Json result = Json::array();
        for (const Json& element : value)
            result.push_back(withWrongTypes(element));
        return result;
    }
    if (value.is_number_integer())
        return std::to_string(value.get<qint64>());
    if (value.is_string())
        return qint64(value.get_ref<const std::string&>().size());
    return value;
}

} // namespace

std::optional<Fault::Kind> Fault::kindFromName(const QString& name)
{
    for (const auto& entry : kKinds) {
        if (name == QLatin1String(entry.name))
            return entry.kind;
    }
    return std::nullopt;
}

QString Fault::name(Kind kind)
{
    for (const auto& entry : kKinds) {
        if (entry.kind == kind)
            return QString::fromLatin1(entry.name);
    }
    return {};
}

Json Fault::toJson(const QString& endpoint) const
{
    return Json{{"endpoint", endpoint.toStdString()},
                {"kind", name(kind).toStdString()},
                {"value", value},
                {"remaining", remaining}};
}

void Fault::apply(ResponsePlan& plan, bool isJson) const
{
    HttpResponse& response = plan.response;
    switch (kind) {
    case Kind::Delay:
        // Negative values mean no delay.
        plan.delayMs = qMax(0, value);
        return;
    case Kind::Stall:
        plan.stall = true;
        return;
    case Kind::Status: {
        // Out-of-range values such as 0 or 700 fall back to 500.
        const int status = value >= 100 && value <= 599 ? value : 500;
        Json envelope{{"code", status}, {"message", "injected failure"}, {"data", nullptr}};
        response = HttpResponse::json(status, json::dump(envelope));
        return;
    }
    case Kind::Truncated:
        // File bodies lose half their streamed length; in-memory bodies lose half their bytes, at
        // least one, so a 10-byte body keeps 5 and a 1-byte body keeps none.
        if (response.file)
            response.file->length /= 2;
        else
            response.body.chop(qMax<qsizetype>(1, response.body.size() / 2));
        return;
    case Kind::Empty:
        response = HttpResponse::text(200, "application/json; charset=utf-8", {});
        return;
    case Kind::Drop:
        // The length is announced before the body is halved, and is at least 1, so the client
        // waits for bytes that never come before the close. Example: a 10-byte body announces 10
        // and sends 5.
        response.announcedLength = qMax<qint64>(1, response.bodyLength());
        if (response.file)
            response.file->length /= 2;
        else
            response.body = response.body.left(response.body.size() / 2);
        response.closeAfterBody = true;
        return;
    case Kind::DeepNesting: {
        if (!isJson)
            return;
        // Written as text: a value this deep must never be built as a JSON tree, not even here.
        const qsizetype depth = value > 0 ? value : 100000;
        QByteArray body = R"({"code":200,"message":"success","data":)";
        body.append(QByteArray(depth, '['));
        body.append(QByteArray(depth, ']'));
        body.append('}');
        response.body = body;
        return;
    }
    case Kind::Code:
    case Kind::WrongTypes:
    case Kind::InvalidUtf8:
        break;
    }
    // Only Code, WrongTypes and InvalidUtf8 reach this point; they edit JSON envelopes, so a body
    // that is not a JSON object is left as it is.
    if (!isJson)
        return;
    auto envelope = json::parse(response.body);
    if (!envelope || !envelope->is_object())
        return;
    if (kind == Kind::Code) {
        (*envelope)["code"] = value != 0 ? value : 500;
        (*envelope)["message"] = "injected refusal";
        response.body = json::dump(*envelope);
    } else if (kind == Kind::WrongTypes) {
        response.body = json::dump(withWrongTypes(*envelope));
    } else {
        (*envelope)["message"] = "@@invalid@@";
        // The dump replaces invalid UTF-8 inside strings, so a plain placeholder is dumped first
        // and the raw bytes are spliced into the finished text.
        response.body = json::dump(*envelope).replace("@@invalid@@", "\xff\xfe\xc3");
    }
}

} // namespace kelvatra::backend
