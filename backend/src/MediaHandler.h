#pragma once

#include "ContentPath.h"
#include "HttpRequest.h"
#include "HttpResponse.h"
#include "SvgCache.h"

namespace kelvatra::backend {

// Serves content files under /media/: PNG drawn from SVG sources, videos with byte ranges, pages
// as UTF-8 HTML.
class MediaHandler
{
public:
    explicit MediaHandler(const QString& contentDir) : m_paths(contentDir) {}

    HttpResponse serve(const HttpRequest& request, const QString& relativePath);

    // A body (file or bytes) answered whole, or in the part a "Range" header asks for.
    static HttpResponse withRange(const HttpRequest& request, HttpResponse response);
    static QByteArray contentType(const QString& fileName);

private:
    ContentPath m_paths;
    SvgCache m_svg;
};

} // namespace kelvatra::backend
