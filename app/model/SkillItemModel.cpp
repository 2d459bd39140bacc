/*
 * Converts SkillItemModel to and from JSON, going through JsonReader and JsonWriter with its
 * describe field list.
 */
#include "SkillItemModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<SkillItemModel> SkillItemModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<SkillItemModel>(json, error);
}

Json SkillItemModel::toJson() const
{
    return JsonWriter::write(*this);
}
