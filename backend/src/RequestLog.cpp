#include "RequestLog.h"

namespace kelvatra::backend {

void RequestLog::add(const HttpRequest& request, const QString& endpoint, bool authorizationPresent, bool authorized)
{
    if (m_entries.size() >= kMaxEntries)
        m_entries.erase(m_entries.begin());
    const QByteArray contentType = request.header("content-type");
    Json entry;
    entry["method"] = request.method.toStdString();
    entry["target"] = request.target.toStdString();
    entry["endpoint"] = endpoint.toStdString();
    entry["content_type"] = request.hasHeader("content-type") ? Json(contentType.toStdString()) : Json(nullptr);
    entry["authorization_present"] = authorizationPresent;
    entry["authorized"] = authorized;
    entry["body_length"] = qint64(request.body.size());
    entry["range"] = request.hasHeader("range") ? Json(request.header("range").toStdString()) : Json(nullptr);
    entry["elapsed_ms"] = m_clock.elapsed();
    m_entries.push_back(std::move(entry));
}

} // namespace kelvatra::backend
