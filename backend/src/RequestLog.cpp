/*
 * Records a summary of each request in a fixed-size ring and returns the entries as JSON, oldest
 * first. add() appends until kMaxEntries entries exist, then overwrites the slot at m_next and
 * advances it. entries() starts reading at m_next, which stays 0 until the ring fills, so both
 * phases come out in arrival order.
 */
#include "RequestLog.h"

namespace kelvatra::backend {

void RequestLog::add(const HttpRequest& request, const QString& endpoint, bool authorizationPresent, bool authorized)
{
    Entry entry;
    entry.method = request.method.toStdString();
    entry.target = request.target.toStdString();
    entry.endpoint = endpoint.toStdString();
    entry.hasContentType = request.hasHeader("content-type");
    if (entry.hasContentType)
        entry.contentType = request.header("content-type").toStdString();
    entry.hasRange = request.hasHeader("range");
    if (entry.hasRange)
        entry.range = request.header("range").toStdString();
    entry.authorizationPresent = authorizationPresent;
    entry.authorized = authorized;
    entry.bodyLength = qint64(request.body.size());
    // This counts milliseconds since the log was constructed, not since the previous request;
    // clear() does not restart the clock.
    entry.elapsedMs = m_clock.elapsed();
    if (m_entries.size() < kMaxEntries) {
        m_entries.push_back(std::move(entry));
        return;
    }
    m_entries[m_next] = std::move(entry);
    // For example, once 10000 entries are held, the next one overwrites slot 0 and m_next becomes
    // 1, the new oldest.
    m_next = (m_next + 1) % kMaxEntries;
}

void RequestLog::clear()
{
    m_entries.clear();
    // Resetting m_next keeps entries() reading from slot 0 while the vector fills again.
    m_next = 0;
}

Json RequestLog::entries() const
{
    Json list = Json::array();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // Before the ring fills, m_next is 0 and this is plain order; after that, reading starts
        // at the oldest slot and wraps around.
        const Entry& e = m_entries[(m_next + i) % m_entries.size()];
        Json record;
        record["method"] = e.method;
        record["target"] = e.target;
        record["endpoint"] = e.endpoint;
        // An absent header comes out as JSON null, which stays distinct from a header that is
        // present but empty.
        record["content_type"] = e.hasContentType ? Json(e.contentType) : Json(nullptr);
        record["authorization_present"] = e.authorizationPresent;
        record["authorized"] = e.authorized;
        record["body_length"] = e.bodyLength;
        record["range"] = e.hasRange ? Json(e.range) : Json(nullptr);
        record["elapsed_ms"] = e.elapsedMs;
        list.push_back(std::move(record));
    }
    return list;
}

} // namespace kelvatra::backend
