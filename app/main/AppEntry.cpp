#include "AppMain.h"

#include <kelvatra/AppEntry.h>

// The only symbol app.so exports: the host resolves it by name.
extern "C" KELVATRA_APP_EXPORT int kelvatra_app_main(const kelvatra::AppHostContext* context)
{
    return context ? appMain(*context) : 1;
}
