/*
 * AnswerList keeps its answers as a vector of id/value pairs plus a map from id to vector
 * position, so lookups and writes skip any key search. parse streams the text through
 * AnswerListReader, which puts each top-level value straight into the list; on meeting a nested
 * value the reader stops the parse and parse retries with the general JSON parser. toText writes
 * the compact JSON by hand, booleans without the writer.
 */
#include "AnswerList.h"

#include <algorithm>

// Reads a flat JSON object straight into an AnswerList. Anything nested is left to the general parser.
class AnswerListReader
{
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit AnswerListReader(AnswerList& list) : m_list(list) {}

    bool null() { return value(Json()); }
    bool boolean(bool v) { return value(Json(v)); }
    bool number_integer(number_integer_t v) { return value(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return value(Json(v)); }
    bool number_float(number_float_t v, const string_t&) { return value(Json(v)); }
    bool string(string_t& v) { return value(Json(std::move(v))); }
    bool binary(binary_t&) { return nested(); }
    // Only the outermost object is accepted; an object at depth 1 is a nested value and aborts the
    // stream.
    bool start_object(std::size_t)
    {
        if (m_depth != 0)
            return nested();
        m_depth = 1;
        return true;
    }
    // The key is held until the value callback that follows puts it with its value.
    bool key(string_t& k)
    {
        m_key = std::move(k);
        return true;
    }
    bool end_object()
    {
        m_depth = 0;
        return true;
    }
    // A top-level array is not an object; an array inside the object is a nested value.
    bool start_array(std::size_t) { return m_depth == 0 ? notAnObject() : nested(); }
    bool end_array() { return true; }
    // Keeps the parser's message; returning false ends the parse.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
    {
        m_error = QString::fromUtf8(error.what());
        return false;
    }

    bool isNested() const { return m_nested; }
    const QString& error() const { return m_error; }

private:
    bool value(Json v)
    {
        // A value at depth 0 means the whole text is a scalar, such as "5" or "true", which is not
        // an object.
        if (m_depth == 0)
            return notAnObject();
        m_list.put(std::move(m_key), std::move(v));
        return true;
    }
    bool nested()
    {
        // Returning false aborts the SAX parse; the flag tells parse() to retry with the general
        // parser.
        m_nested = true;
        return false;
    }
    bool notAnObject()
    {
        m_error = QStringLiteral("stored answers are not an object");
        return false;
    }

    AnswerList& m_list;
    int m_depth = 0;
    std::string m_key;
    bool m_nested = false;
    QString m_error;
};

std::optional<AnswerList> AnswerList::parse(std::string_view text, QString* error)
{
    AnswerList list;
    // Empty text is an empty list, not an error; whitespace alone still reaches the parser.
    if (text.empty())
        return list;
    AnswerListReader reader(list);
    // sax_parse succeeds only if every callback returned true; after an abort the list holds a
    // partial result and is not returned.
    if (Json::sax_parse(text.begin(), text.end(), &reader))
        return list;
    if (reader.isNested()) {
        // Values that are objects or lists (not written by this program): the general parser keeps them whole.
        std::optional<Json> value = JsonText::parse(std::string(text));
        // If the general parser also fails or yields a non-object, control falls through to the
        // error below.
        if (value && value->is_object()) {
            AnswerList general;
            for (auto it = value->begin(); it != value->end(); ++it)
                general.put(it.key(), it.value());
            return general;
        }
    }
    if (error)
        *error = reader.error().isEmpty() ? QStringLiteral("stored answers are not an object") : reader.error();
    return std::nullopt;
}

const Json* AnswerList::find(const std::string& id) const
{
    auto it = m_index.find(id);
    // The map holds the position in m_entries, so the value is reached by index.
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
}

std::optional<bool> AnswerList::answer(const std::string& id) const
{
    const Json* value = find(id);
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

void AnswerList::set(const std::string& id, bool right)
{
    put(id, Json(right));
}

void AnswerList::put(std::string id, Json value)
{
    auto it = m_index.find(id);
    if (it != m_index.end()) {
        m_entries[it->second].second = std::move(value); // a repeated key keeps its first place, as in JSON objects
        return;
    }
    // The map entry copies id before it is moved into the vector.
    m_index.emplace(id, m_entries.size());
    m_entries.emplace_back(std::move(id), std::move(value));
}

int AnswerList::count(bool right) const
{
    int n = 0;
    // Linear scan; values that are not booleans (only the general parser can produce them) count
    // for neither side.
    for (const auto& entry : m_entries) {
        if (entry.second.is_boolean() && entry.second.get<bool>() == right)
            ++n;
    }
    return n;
}

std::string AnswerList::toText() const
{
    std::string text;
    // Reserves about 16 characters per entry plus the two braces; the string grows past it if
    // needed.
    text.reserve(m_entries.size() * 16 + 2);
    text += '{';
    bool first = true;
    for (const auto& [id, value] : m_entries) {
        if (!first)
            text += ',';
        first = false;
        // Ids are decimal digits: written as they are; anything else goes through the JSON writer's escaping.
        const bool plain = std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (plain) {
            text += '"';
            text += id;
            text += '"';
        } else {
            text += JsonText::dump(Json(id));
        }
        text += ':';
        text += value.is_boolean() ? (value.get<bool>() ? "true" : "false") : JsonText::dump(value);
    }
    text += '}';
    return text;
}

Json AnswerList::toJson() const
{
    Json object = Json::object();
    // object_t here takes reserve and emplace_back, so pairs are appended in list order.
    auto& entries = object.get_ref<Json::object_t&>();
    entries.reserve(m_entries.size());
    for (const auto& [id, value] : m_entries)
        entries.emplace_back(id, value); // keys are unique here: no lookup needed
    return object;
}
