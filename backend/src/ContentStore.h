/*
 * Holds the loaded content as values that are only read after load has filled them. Each getter
 * returns a reference into the store, valid only while the store lives. The member defaults give
 * every JSON field its expected shape even where load leaves it untouched.
 */
#pragma once

#include "Json.h"
#include "QuestionBank.h"

#include <QDir>
#include <QString>

namespace kelvatra::backend {

// Everything the content folder holds, read once at start.
class ContentStore
{
public:
    static ContentStore load(const QString& directory);

    // The absolute form of the folder given to load; it is not made canonical.
    QString directory() const { return m_dir.absolutePath(); }
    const QuestionBank& bank() const { return m_bank; }
    const Json& licences() const { return m_licences; }
    const Json& signs() const { return m_signs; }
    const Json& videos() const { return m_videos; }
    const Json& articles() const { return m_articles; }
    const Json& notices() const { return m_notices; }
    const Json& user() const { return m_user; }

private:
    QDir m_dir;
    QuestionBank m_bank;
    Json m_licences = Json::object();
    Json m_signs = Json::object();
    Json m_videos = Json::array();
    Json m_articles = Json::array();
    Json m_notices = Json::object();
    Json m_user = Json::object();
};

} // namespace kelvatra::backend
