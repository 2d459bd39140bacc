/*
 * Builds replies and keeps their header list, matching header names case-insensitively so that
 * setting one again replaces its value instead of adding a second line. text is the basic builder,
 * and json adds a no-store header on top of it. reasonPhrase supplies the words for the status
 * line.
 */
#include "HttpResponse.h"

namespace kelvatra::backend {

void HttpResponse::setHeader(const QByteArray& name, const QByteArray& value)
{
    for (auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    // New names are appended, so headers go out in the order they were first set.
    headers.append({name, value});
}

HttpResponse HttpResponse::json(int status, const QByteArray& body)
{
    HttpResponse response = text(status, "application/json; charset=utf-8", body);
    // JSON answers are marked no-store so clients do not cache them.
    response.setHeader("Cache-Control", "no-store");
    return response;
}

HttpResponse HttpResponse::text(int status, const QByteArray& contentType, const QByteArray& body)
{
    HttpResponse response;
    response.status = status;
    response.body = body;
    response.setHeader("Content-Type", contentType);
    return response;
}

QByteArray HttpResponse::reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 413:
        return "Payload Too Large";
    case 416:
        return "Range Not Satisfiable";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        // An unlisted status, for example 418, gets the generic word "Status".
        return "Status";
    }
}

} // namespace kelvatra::backend
