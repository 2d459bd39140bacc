#pragma once

#include "model/Json.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The answers of one question list: question id (decimal text) -> true (right) or false (wrong), kept in the order
// the ids were first answered. Stored as compact JSON text in the "list" of an exam-type sub-record.
//
// Reading and writing are linear in the number of answers: an ordered JSON object would look every key up by a
// linear search, which makes a list of a few thousand answers cost milliseconds per commit.
class AnswerList
{
public:
    AnswerList() = default;

    // The answers of `text`; "" is an empty list. nullopt (and the reason in `error`) when the text is not a JSON
    // object.
    static std::optional<AnswerList> parse(std::string_view text, QString* error = nullptr);

    // The value stored for `id`; nullptr when there is none.
    const Json* find(const std::string& id) const;
    // The answer stored for `id` when it is a boolean.
    std::optional<bool> answer(const std::string& id) const;
    // Sets the answer of `id`; a new id goes to the end, a known one keeps its place.
    void set(const std::string& id, bool right);

    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }
    // The number of answers that are `right` (only boolean values count).
    int count(bool right) const;

    // Compact JSON text, the same as the JSON library writes for the equivalent ordered object.
    std::string toText() const;
    Json toJson() const;

private:
    friend class AnswerListReader;
    void put(std::string id, Json value);

    std::vector<std::pair<std::string, Json>> m_entries;
    std::unordered_map<std::string, size_t> m_index;
};
