#pragma once

#include "FaultTable.h"
#include "HttpRequest.h"
#include "HttpResponse.h"
#include "LoginRegistry.h"
#include "RequestLog.h"

namespace kelvatra::backend {

// The test switches under /admin/: faults, the request log, the logins.
class AdminHandler
{
public:
    AdminHandler(FaultTable& faults, RequestLog& log, LoginRegistry& logins)
        : m_faults(faults), m_log(log), m_logins(logins)
    {
    }

    HttpResponse handle(const HttpRequest& request, const QString& action);

private:
    HttpResponse setFault(const HttpRequest& request);

    FaultTable& m_faults;
    RequestLog& m_log;
    LoginRegistry& m_logins;
};

} // namespace kelvatra::backend
