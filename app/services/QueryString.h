#pragma once

#include "services/QueryParams.h"

#include <QString>

// The query text of a request, built the way the backend expects it.
class QueryString
{
public:
    QueryString() = delete;

    // "k1=v1&k2&k3=v3": strings percent-encoded as query components (space as %20, every reserved character
    // encoded), integers in decimal, a null value as the bare key. A pair whose text is empty or blank is
    // left out.
    static QString encode(const QueryParams& params);

    // `path` followed by the encoded parameters, introduced by "?" or, when `path` already holds a "?", by
    // "&". Nothing is added when no pair remains.
    static QString append(const QString& path, const QueryParams& params);

    // One value percent-encoded as a query component, for callers that put a value into a path themselves.
    static QString component(const QString& value);
};
