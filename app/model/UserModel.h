/*
 * Holds the learner record as decoded from JSON; it is also the required "user" object inside
 * VideoDetailModel's data. Every member is optional, so absent and null keys both give nullopt. A
 * read fails only when a present, non-null key has the wrong JSON type: total, balance and
 * withdrawal are typed as text, so a JSON number under them fails. describe pairs each member with
 * its key, and JsonWriter emits all seventeen keys, writing null for empty members.
 */
#pragma once

#include "model/Json.h"

#include <QString>

#include <optional>

// The learner's record: "data" of the login and user-information replies and "user" of the video detail.
struct UserModel
{
    std::optional<qint64> id;
    std::optional<QString> nickname;
    std::optional<QString> avatarurl;
    std::optional<QString> unionid;
    std::optional<QString> openid;
    std::optional<QString> mpOpenid;
    std::optional<QString> sign;
    std::optional<QString> phone;
    std::optional<QString> total;
    std::optional<QString> balance;
    std::optional<QString> withdrawal;
    std::optional<qint64> agent;
    std::optional<qint64> agentType;
    std::optional<qint64> dialer;
    std::optional<qint64> admin;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<UserModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const UserModel&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("id", self.id);
        f.field("nickname", self.nickname);
        f.field("avatarurl", self.avatarurl);
        f.field("unionid", self.unionid);
        f.field("openid", self.openid);
        // The JSON key comes from this string, not from the member name, so renaming mpOpenid
        // leaves the key "mp_openid" unchanged.
        f.field("mp_openid", self.mpOpenid);
        f.field("sign", self.sign);
        f.field("phone", self.phone);
        f.field("total", self.total);
        f.field("balance", self.balance);
        f.field("withdrawal", self.withdrawal);
        f.field("agent", self.agent);
        f.field("agent_type", self.agentType);
        f.field("dialer", self.dialer);
        f.field("admin", self.admin);
        f.field("created_at", self.createdAt);
        f.field("updated_at", self.updatedAt);
    }
};
