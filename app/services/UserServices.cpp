#include "UserServices.h"

#include "Storage.h"
#include "StoreKeys.h"

bool UserServices::userInfoState()
{
    // A value of any other shape than an object (hand-edited, older version) is no user record.
    return Storage::getData(StoreKeys::UserInfo).is_object();
}
