/*
 * Loads two question banks and their category lists from the content folder: subject 1 at index 0
 * and subject 4 at index 1. It indexes every language version of every question by its id, so that
 * record() can find any of them directly. The id lists of each whole bank and of its difficult
 * questions are computed once per bank and language in load(). Category lists are filtered on each
 * call through the same select() helper. record() turns a stored question into the reply shape:
 * lettered options, answer, analysis and an absolute image address.
 */
#include "QuestionBank.h"

#include "ContentFile.h"
#include "MediaUrls.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcContent)

namespace kelvatra::backend {

namespace {

// Option i gets the i-th letter, so the third option is keyed "C"; this is why record() keeps at
// most 26 options.
const char* const kOptionKeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Used only for type-3 questions whose language version lists no options.
Json defaultTrueFalse(Language language)
{
    if (language == Language::Chinese)
        return Json::array({"正确", "错误"});
    return Json::array({"توغرا", "خاتا"});
}

} // namespace

void QuestionBank::load(const QDir& contentDir)
{
    // Slot 0 holds subject 1 and slot 1 holds subject 4, matching bankIndex().
    const char* bankFiles[2] = {"questions/subject1.json", "questions/subject4.json"};
    const char* categoryFiles[2] = {"questions/categories1.json", "questions/categories4.json"};
    // The index is rebuilt from scratch, and the lists and banks of both slots are overwritten, so
    // load() can run again.
    m_index.clear();
    for (int bank = 0; bank < 2; ++bank) {
        m_banks[bank] = ContentFile::readArray(contentDir, bankFiles[bank]);
        m_categories[bank] = ContentFile::readArray(contentDir, categoryFiles[bank]);
        for (qsizetype i = 0; i < qsizetype(m_banks[bank].size()); ++i) {
            const Json& question = m_banks[bank][i];
            for (const Language language : {Language::Uyghur, Language::Chinese}) {
                // A version without an integer id is neither indexed nor listed.
                const auto id = json::integerMember(json::member(question, languageKey(language)), "id");
                if (!id)
                    continue;
                // Ids share one space across both banks and both languages. For example, if
                // subject 4 reuses an id from subject 1, record() serves the subject 1 question.
                if (m_index.contains(*id)) {
                    qCWarning(lcContent) << "question id" << *id << "appears twice; the first one is served";
                    continue;
                }
                m_index.insert(*id, Location{bank, i, language});
            }
        }
        for (const Language language : {Language::Uyghur, Language::Chinese}) {
            // select() reads m_banks[bank], so these lists must be built after that bank is read.
            // Slot 0 maps back to subject 1 and slot 1 to subject 4.
            m_ids[bank][languageIndex(language)] =
                select(bank == 0 ? 1 : 4, language, [](const Json&) { return true; });
            m_difficultIds[bank][languageIndex(language)] =
                select(bank == 0 ? 1 : 4, language, [](const Json& question) {
                    const Json& difficult = json::member(question, "difficult");
                    // Only a JSON true counts as difficult; a string or number flag does not.
                    return difficult.is_boolean() && difficult.get<bool>();
                });
        }
    }
}

template <typename Filter> QList<qint64> QuestionBank::select(qint64 subject, Language language, Filter filter) const
{
    QList<qint64> result;
    // Other subjects yield an empty list instead of reading a bank.
    if (!isQuestionSubject(subject))
        return result;
    for (const Json& question : m_banks[bankIndex(subject)]) {
        const auto id = json::integerMember(json::member(question, languageKey(language)), "id");
        if (id && filter(question))
            result.append(*id);
    }
    return result;
}

QList<qint64> QuestionBank::ids(qint64 subject, Language language) const
{
    if (!isQuestionSubject(subject))
        return {};
    return m_ids[bankIndex(subject)][languageIndex(language)];
}

QList<qint64> QuestionBank::difficultIds(qint64 subject, Language language) const
{
    if (!isQuestionSubject(subject))
        return {};
    return m_difficultIds[bankIndex(subject)][languageIndex(language)];
}

QList<qint64> QuestionBank::categoryIds(qint64 subject, Language language, qint64 category) const
{
    // Comparing the optional integer with the category means a question without an integer "cate"
    // never matches.
    return select(subject, language,
                  [category](const Json& question) { return json::integerMember(question, "cate") == category; });
}

Json QuestionBank::categories(qint64 subject) const
{
    if (!isQuestionSubject(subject))
        return Json::array();
    return m_categories[bankIndex(subject)];
}

std::optional<Json> QuestionBank::record(qint64 id, const MediaUrls& urls) const
{
    const auto found = m_index.constFind(id);
    if (found == m_index.cend())
        return std::nullopt;
    // The stored position stays valid because m_banks changes only in load(), which rebuilds the
    // index at the same time.
    const Json& question = m_banks[found->bank][found->index];
    const Json& version = json::member(question, languageKey(found->language));
    const Json& type = json::member(question, "type");

    Json options = json::arrayMember(version, "options");
    // A type-3 (true/false) question without options gets the two default answers of its language.
    if (options.empty() && json::integer(type) == 3)
        options = defaultTrueFalse(found->language);
    Json testList = Json::array();
    for (size_t i = 0; i < options.size() && i < 26; ++i)
        testList.push_back(Json{{"key", std::string(1, kOptionKeys[i])}, {"name", options[i]}});

    Json record;
    record["id"] = id;
    record["type"] = type;
    record["title"] = json::member(version, "title");
    record["testList"] = std::move(testList);
    // The answer is read from the question itself, not from a language version, so both languages
    // share it.
    record["answer"] = json::arrayMember(question, "answer");
    const Json& analysis = json::member(version, "analysis");
    // A missing or non-string analysis becomes "", so the field is always a string.
    record["analysis"] = analysis.is_string() ? analysis : Json("");
    // An empty image path stays "" through media(); any other path becomes an absolute /media/
    // address, with ".svg" served as ".png".
    record["image"] = json::fromText(urls.media(json::textMember(question, "image")));
    return record;
}

} // namespace kelvatra::backend
