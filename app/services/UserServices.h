#pragma once

class UserServices
{
public:
    UserServices() = delete;

    // Whether someone is logged in: "userInfo" holds a user record.
    static bool userInfoState();
};
