#pragma once

#include "Json.h"
#include "Language.h"

#include <QDir>
#include <QHash>
#include <QList>

#include <optional>

namespace kelvatra::backend {

class MediaUrls;

// The bilingual question bank of subjects 1 and 4 and their categories. Each question carries a
// Chinese and a Uyghur version with ids of their own; a reply speaks one language only.
class QuestionBank
{
public:
    void load(const QDir& contentDir);

    static bool isQuestionSubject(qint64 subject) { return subject == 1 || subject == 4; }

    // The ids of a subject's bank and of its difficult questions, in bank order: worked out once at load.
    QList<qint64> ids(qint64 subject, Language language) const;
    QList<qint64> difficultIds(qint64 subject, Language language) const;
    QList<qint64> categoryIds(qint64 subject, Language language, qint64 category) const;
    // Categories as written in the content (id, titles, image).
    Json categories(qint64 subject) const;

    // The full question record of one id of either language, or nothing for an unknown id.
    std::optional<Json> record(qint64 id, const MediaUrls& urls) const;

private:
    struct Location
    {
        int bank = 0;
        qsizetype index = 0;
        Language language = Language::Uyghur;
    };

    template <typename Filter> QList<qint64> select(qint64 subject, Language language, Filter filter) const;
    static int bankIndex(qint64 subject) { return subject == 4 ? 1 : 0; }

    static int languageIndex(Language language) { return language == Language::Chinese ? 1 : 0; }

    Json m_banks[2] = {Json::array(), Json::array()};
    QList<qint64> m_ids[2][2]; // [bank][language]
    QList<qint64> m_difficultIds[2][2];
    Json m_categories[2] = {Json::array(), Json::array()};
    QHash<qint64, Location> m_index;
};

} // namespace kelvatra::backend
