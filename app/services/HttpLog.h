#pragma once

#include <QLoggingCategory>

// "kelvatra.http": failed requests and trust problems of the HTTP client. Never carries the Authorization
// value or query values.
Q_DECLARE_LOGGING_CATEGORY(lcHttp)
