#pragma once

#include "model/Json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Reading the reply envelope {"code", "message", "data"} for the callers that use the decoded JSON rather
// than a record. Every function accepts any JSON value and answers nullopt/false for the wrong shape.
namespace ReplyJson {

inline constexpr qint64 SuccessCode = 200;

// The decoded body of a reply; nullopt when there was no reply or the body is not JSON.
std::optional<Json> decode(const std::optional<QByteArray>& body);

// The integer "code" of an envelope object.
std::optional<qint64> code(const Json& reply);
// Whether the envelope's "code" is 200.
bool isSuccess(const Json& reply);

// "data"."exam": the question ids of "questions_practice", "questions_simplify" and "questions_exam".
// nullopt unless it is a list of whole numbers.
std::optional<QList<qint64>> examIds(const Json& reply);
// "data" as a text: the address of "video_url" and of "login_qrcode".
std::optional<QString> dataText(const Json& reply);
// "data" as an object: "get_about", the user record of the login replies (stored as received).
std::optional<Json> dataObject(const Json& reply);
// "data" as a list: the question records of "questions_details".
std::optional<Json> dataList(const Json& reply);

} // namespace ReplyJson
