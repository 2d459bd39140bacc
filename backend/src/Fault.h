#pragma once

#include "HttpResponse.h"
#include "Json.h"

#include <QString>

#include <optional>

namespace kelvatra::backend {

// A failure the tests switch on for one endpoint, and how it bends a normal answer.
struct Fault
{
    enum class Kind {
        Delay,       // answer normally after `value` milliseconds
        Stall,       // accept the request and never answer
        Status,      // HTTP status `value` (default 500) with an error envelope
        Code,        // HTTP 200, envelope "code" = `value` (default 500), data kept
        Truncated,   // the body cut in half (a consistent Content-Length: the JSON is broken)
        WrongTypes,  // every integer turned into text and every text into a number
        InvalidUtf8, // bytes that are not UTF-8 inside the "message" text
        Empty,       // HTTP 200 with an empty body
        Drop,        // headers announce the whole body, half is sent, the connection closes
        DeepNesting, // HTTP 200, envelope "code" 200 whose "data" is `value` (default 100,000) nested lists
    };

    Kind kind = Kind::Delay;
    int value = 0;
    int remaining = 0; // answers still to bend; 0 = until cleared

    static std::optional<Kind> kindFromName(const QString& name);
    static QString name(Kind kind);

    Json toJson(const QString& endpoint) const;
    // Bends `plan`; `isJson` tells whether the body is an envelope (pictures and pages ignore the
    // kinds that only make sense for JSON).
    void apply(ResponsePlan& plan, bool isJson) const;
};

} // namespace kelvatra::backend
