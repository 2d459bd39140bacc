/*
 * Answers GET and HEAD requests for content files. It checks the method and asks ContentPath
 * whether the path is allowed, then picks the Content-Type from the suffix. It then either serves
 * the file itself or, for a missing ".png", renders the ".svg" of the same name through SvgCache.
 * Both branches end in withRange, which turns a "Range" header into a 206 partial reply or a 416
 * refusal. A file body is described by offset and length rather than read into memory, while a
 * rendered picture travels as bytes.
 */
#include "MediaHandler.h"

#include "ByteRange.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace kelvatra::backend {

namespace {

HttpResponse notFound()
{
    return HttpResponse::text(404, "text/plain; charset=utf-8", "not found\n");
}

QByteArray httpDate(const QDateTime& time)
{
    // QLocale::c() keeps day and month names in English whatever the system locale is, as HTTP
    // date headers require.
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

} // namespace

QByteArray MediaHandler::contentType(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    static const QHash<QString, QByteArray> types = {
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"webp", "image/webp"},
        {"svg", "image/svg+xml"},
        {"mp4", "video/mp4"},
        {"webm", "video/webm"},
        {"html", "text/html; charset=utf-8"},
        {"htm", "text/html; charset=utf-8"},
        {"css", "text/css; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},
        {"json", "application/json; charset=utf-8"},
        {"txt", "text/plain; charset=utf-8"},
    };
    // Lookup ignores case because the suffix was lowered; an unknown or missing suffix falls back
    // to a generic binary type.
    return types.value(suffix, "application/octet-stream");
}

HttpResponse MediaHandler::serve(const HttpRequest& request, const QString& relativePath)
{
    // Any other method gets 405, with an Allow header naming the two accepted ones.
    if (request.method != "GET" && !request.isHead()) {
        HttpResponse response = HttpResponse::text(405, "text/plain; charset=utf-8", "method not allowed\n");
        response.setHeader("Allow", "GET, HEAD");
        return response;
    }
    // The path check runs before any filesystem lookup, so a refused path gets 403 whether or not
    // such a file exists.
    if (!m_paths.isSafe(relativePath))
        return HttpResponse::text(403, "text/plain; charset=utf-8", "forbidden\n");

    HttpResponse response;
    // The type follows the requested name, so a picture rendered from an ".svg" still goes out as
    // image/png.
    response.setHeader("Content-Type", contentType(relativePath));
    response.setHeader("Cache-Control", "public, max-age=3600");

    if (const auto file = m_paths.resolve(relativePath)) {
        const QFileInfo info(*file);
        // The body starts as the whole file from offset 0; withRange may narrow it.
        response.file = HttpResponse::FileBody{*file, 0, info.size()};
        response.setHeader("Last-Modified", httpDate(info.lastModified()));
        return withRange(request, response);
    }
    // Only a missing ".png" has a fallback, and the suffix test ignores case: "a/b.PNG" looks for
    // "a/b.svg".
    if (relativePath.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        const auto svg = m_paths.resolve(relativePath.chopped(4) + QStringLiteral(".svg"));
        if (!svg)
            return notFound();
        const auto picture = m_svg.png(*svg);
        if (!picture)
            return HttpResponse::text(500, "text/plain; charset=utf-8", "the drawing cannot be rendered\n");
        response.body = *picture;
        // The generated PNG takes its Last-Modified time from the SVG source.
        response.setHeader("Last-Modified", httpDate(QFileInfo(*svg).lastModified()));
        return withRange(request, response);
    }
    return notFound();
}

HttpResponse MediaHandler::withRange(const HttpRequest& request, HttpResponse response)
{
    response.setHeader("Accept-Ranges", "bytes");
    // The size is taken before any narrowing, so Content-Range always names the full length.
    const qint64 size = response.bodyLength();
    // Without a Range header the body is returned unchanged.
    if (!request.hasHeader("range"))
        return response;
    const ByteRange range = ByteRange::parse(request.header("range"), size);
    switch (range.kind) {
    case ByteRange::Kind::Whole:
        // A header that ByteRange judges to cover everything is answered as if no header had been
        // sent.
        return response;
    case ByteRange::Kind::Unsatisfiable: {
        HttpResponse refused = HttpResponse::text(416, "text/plain; charset=utf-8", {});
        refused.setHeader("Accept-Ranges", "bytes");
        refused.setHeader("Content-Range", "bytes */" + QByteArray::number(size));
        return refused;
    }
    case ByteRange::Kind::Partial:
        break;
    }
    response.status = 206;
    // For example, with first 100 and last 199 of a 1000-byte body, the header reads "bytes
    // 100-199/1000".
    response.setHeader("Content-Range", "bytes " + QByteArray::number(range.first) + '-' +
                                            QByteArray::number(range.last) + '/' + QByteArray::number(size));
    if (response.file) {
        // The offset is added to, not replaced, so it stays correct for a file body that does not
        // start at zero.
        response.file->offset += range.first;
        response.file->length = range.length();
    } else {
        // A byte body is cut in memory instead.
        response.body = response.body.mid(range.first, range.length());
    }
    return response;
}

} // namespace kelvatra::backend
