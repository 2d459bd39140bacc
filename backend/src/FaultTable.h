#pragma once

#include "Fault.h"

#include <QMap>
#include <QString>

#include <optional>

namespace kelvatra::backend {

// The fault switches, one per endpoint name ("home", "media", ...); "*" stands for every endpoint
// under /computer/ that has no switch of its own.
class FaultTable
{
public:
    void set(const QString& endpoint, const Fault& fault) { m_faults.insert(endpoint, fault); }
    void clear() { m_faults.clear(); }

    // The fault for one answer of `endpoint`, counting it against a limited switch.
    std::optional<Fault> take(const QString& endpoint, bool isApi);
    Json toJson() const;

private:
    QMap<QString, Fault> m_faults;
};

} // namespace kelvatra::backend
