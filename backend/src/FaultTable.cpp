/*
 * Finds the fault for one answer by endpoint name, falling back to the "*" switch only for API
 * requests. It counts down switches that have a limit.
 */
#include "FaultTable.h"

namespace kelvatra::backend {

std::optional<Fault> FaultTable::take(const QString& endpoint, bool isApi)
{
    auto it = m_faults.find(endpoint);
    if (it == m_faults.end() && isApi)
        it = m_faults.find(QStringLiteral("*"));
    if (it == m_faults.end())
        return std::nullopt;
    const Fault fault = *it;
    // A remaining of 0 means no limit; a switch with 1 left is erased after this answer, and the
    // returned copy still applies to this answer.
    if (it->remaining > 0 && --it->remaining == 0)
        m_faults.erase(it);
    return fault;
}

Json FaultTable::toJson() const
{
    Json list = Json::array();
    for (auto it = m_faults.cbegin(); it != m_faults.cend(); ++it)
        list.push_back(it->toJson(it.key()));
    return list;
}

} // namespace kelvatra::backend
