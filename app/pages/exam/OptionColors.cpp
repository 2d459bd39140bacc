/*
 * Decides how one option of a question record looks from its members "testList", "type", "work",
 * "selectList", "myAnswer" and "answer", then maps each look to fill, border, letter and text
 * colours. A multiple choice (type 2) tests the option's index against whole lists; every other
 * type compares only the first element of "myAnswer" and "answer".
 */
#include "OptionColors.h"

#include "model/JsonMember.h"
#include "model/JsonNumber.h"
#include "services/ExamServices.h"
#include "widgets/Palette.h"

#include <algorithm>

namespace {

// True only when the list is an array holding an element whose integer equals index; a non-array
// or empty list gives false.
bool holds(const Json& list, int index)
{
    return list.is_array() && std::any_of(list.begin(), list.end(), [index](const Json& element) {
               return JsonNumber::integerOf(element) == index;
           });
}

// The first element's integer, or nullopt for a non-array or empty list.
std::optional<qint64> first(const Json& list)
{
    if (!list.is_array() || list.empty())
        return std::nullopt;
    return JsonNumber::integerOf(list.front());
}
} // namespace

OptionColors::Look OptionColors::look(const Json& question, const QString& key)
{
    const int index = ExamServices::getIndexSelect(key, JsonText::memberOf(question, "testList"));
    // Only a member equal to true counts as committed; a missing member leaves the question open.
    const bool committed = JsonText::memberOf(question, "work") == true;
    const Json& selected = JsonText::memberOf(question, "selectList");
    const Json& answer = JsonText::memberOf(question, "answer");
    if (JsonNumber::integerOf(JsonText::memberOf(question, "type")) == 2) {
        if (!committed)
            return holds(selected, index) ? Look::Marked : Look::Plain;
        // After commit the right options are Marked whether chosen or not, and chosen wrong ones
        // are Wrong; with answer [0,2] and selectList [0,1], options 0 and 2 are Marked, 1 Wrong
        // and 3 Plain.
        if (holds(answer, index))
            return Look::Marked;
        return holds(selected, index) ? Look::Wrong : Look::Plain;
    }
    if (!committed)
        return Look::Plain;
    const std::optional<qint64> chosen = first(JsonText::memberOf(question, "myAnswer"));
    const std::optional<qint64> right = first(answer);
    // With myAnswer [1] and answer [2], option 1 is Wrong and option 2 Marked; with no answer,
    // right is empty and the chosen option shows Wrong.
    if (chosen && *chosen == index)
        return chosen == right ? Look::Marked : Look::Wrong;
    return right && *right == index ? Look::Marked : Look::Plain;
}

QColor OptionColors::fill(Look look)
{
    return look == Look::Marked ? Palette::Brand : Palette::Surface;
}

QColor OptionColors::border(Look look)
{
    return look == Look::Marked ? Palette::Brand : Palette::OptionBorder;
}

QColor OptionColors::letter(Look look)
{
    switch (look) {
    case Look::Marked:
        return Palette::OnBrand;
    case Look::Wrong:
        return Palette::Wrong;
    case Look::Plain:
        break;
    }
    return Palette::OptionBorder;
}

QColor OptionColors::text(Look look)
{
    switch (look) {
    case Look::Marked:
        return Palette::Brand;
    case Look::Wrong:
        return Palette::Wrong;
    case Look::Plain:
        break;
    }
    return Palette::TextSecondary;
}
