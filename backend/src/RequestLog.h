#pragma once

#include "HttpRequest.h"
#include "Json.h"

#include <QElapsedTimer>

namespace kelvatra::backend {

// What the backend has received, for tests to inspect through /admin/requests. The Authorization
// value itself is never kept, only whether it was present and right.
class RequestLog
{
public:
    RequestLog() { m_clock.start(); }

    void add(const HttpRequest& request, const QString& endpoint, bool authorizationPresent, bool authorized);
    void clear() { m_entries = Json::array(); }
    const Json& entries() const { return m_entries; }

private:
    static constexpr size_t kMaxEntries = 10000;
    Json m_entries = Json::array();
    QElapsedTimer m_clock;
};

} // namespace kelvatra::backend
