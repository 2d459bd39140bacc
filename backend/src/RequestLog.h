#pragma once

#include "HttpRequest.h"
#include "Json.h"

#include <QElapsedTimer>

#include <string>
#include <vector>

namespace kelvatra::backend {

// What the backend has received, for tests to inspect through /admin/requests. The Authorization
// value itself is never kept, only whether it was present and right. The last kMaxEntries requests are kept in a
// ring: a long run neither grows without bound nor moves the whole log on every request.
class RequestLog
{
public:
    static constexpr size_t kMaxEntries = 10000;

    RequestLog() { m_clock.start(); }

    void add(const HttpRequest& request, const QString& endpoint, bool authorizationPresent, bool authorized);
    void clear();
    // The kept requests as JSON records, oldest first.
    Json entries() const;
    size_t size() const { return m_entries.size(); }

private:
    struct Entry
    {
        std::string method;
        std::string target;
        std::string endpoint;
        std::string contentType;
        std::string range;
        bool hasContentType = false;
        bool hasRange = false;
        bool authorizationPresent = false;
        bool authorized = false;
        qint64 bodyLength = 0;
        qint64 elapsedMs = 0;
    };

    std::vector<Entry> m_entries; // a ring once full: m_next is the oldest entry and the next to be replaced
    size_t m_next = 0;
    QElapsedTimer m_clock;
};

} // namespace kelvatra::backend
