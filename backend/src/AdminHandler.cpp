/*
 * Serves the admin actions that inspect and reset the fault table, the request log and the login
 * registry, all held by reference and shared with the rest of the backend. handle() matches the
 * action against a fixed route table, checks the HTTP method, then reads, clears or sets state.
 * Replies use ApiHandler::envelope, so they have the same code, message and data shape as the API
 * replies. setFault() checks its query parameters before storing a fault for one endpoint or for
 * "*".
 */
#include "AdminHandler.h"

#include "ApiHandler.h"

#include <QUrlQuery>

namespace kelvatra::backend {

namespace {

HttpResponse answer(int code, const char* message, Json data = nullptr)
{
    const int status = code == 200 ? 200 : code;
    return HttpResponse::json(status, json::dump(ApiHandler::envelope(code, message, std::move(data))));
}

QString parameter(const HttpRequest& request, const char* key)
{
    return request.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded).trimmed();
}

bool isEndpointName(const QString& name)
{
    // Accepts "*" or 1 to 64 lowercase ASCII letters, digits, underscores and hyphens:
    // "questions_exam" passes, while "Home" fails on its capital letter.
    if (name == QLatin1String("*"))
        return true;
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (const QChar c : name) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-'))
            return false;
    }
    return true;
}

} // namespace

HttpResponse AdminHandler::handle(const HttpRequest& request, const QString& action)
{
    struct Route
    {
        const char* action;
        const char* method;
    };
    static const Route routes[] = {{"requests", "GET"}, {"faults", "GET"},        {"logins", "GET"},
                                   {"fault", "POST"},   {"clear-faults", "POST"}, {"clear-requests", "POST"},
                                   {"reset", "POST"}};
    const Route* route = nullptr;
    // An unknown action gets 404; a known action with the wrong method gets 405 and an Allow
    // header naming its single method.
    for (const Route& candidate : routes) {
        if (action == QLatin1String(candidate.action))
            route = &candidate;
    }
    if (!route)
        return answer(404, "unknown admin action");
    if (request.method != route->method) {
        HttpResponse refused = answer(405, "wrong method");
        refused.setHeader("Allow", route->method);
        return refused;
    }

    if (action == QLatin1String("requests"))
        return answer(200, "success", m_log.entries());
    if (action == QLatin1String("faults"))
        return answer(200, "success", m_faults.toJson());
    if (action == QLatin1String("logins")) {
        Json list = Json::array();
        for (const QString& sign : m_logins.signs())
            list.push_back(sign.toStdString());
        return answer(200, "success", std::move(list));
    }
    if (action == QLatin1String("fault"))
        return setFault(request);
    if (action == QLatin1String("clear-faults")) {
        m_faults.clear();
        return answer(200, "success");
    }
    if (action == QLatin1String("clear-requests")) {
        m_log.clear();
        return answer(200, "success");
    }
    // Only "reset" reaches this point, and it clears all three stores.
    m_faults.clear();
    m_log.clear();
    m_logins.clear();
    return answer(200, "success");
}

HttpResponse AdminHandler::setFault(const HttpRequest& request)
{
    const QString endpoint = parameter(request, "endpoint");
    if (!isEndpointName(endpoint))
        return answer(400, "endpoint must name an endpoint or be *");
    const auto kind = Fault::kindFromName(parameter(request, "kind"));
    if (!kind)
        return answer(400, "unknown fault kind");
    Fault fault;
    fault.kind = *kind;
    bool ok = true;
    // "value" wins, and "ms" is read only when "value" is empty. When both are empty the Fault
    // keeps its default value.
    const QString value =
        parameter(request, "value").isEmpty() ? parameter(request, "ms") : parameter(request, "value");
    if (!value.isEmpty())
        fault.value = value.toInt(&ok);
    const QString times = parameter(request, "times");
    // "times" is parsed only if the value parsed. For example value=abc, times=1.5 or times=-1
    // each get 400.
    if (ok && !times.isEmpty())
        fault.remaining = times.toInt(&ok);
    if (!ok || fault.value < 0 || fault.remaining < 0)
        return answer(400, "value and times must be non-negative whole numbers");
    m_faults.set(endpoint, fault);
    return answer(200, "success", fault.toJson(endpoint));
}

} // namespace kelvatra::backend
