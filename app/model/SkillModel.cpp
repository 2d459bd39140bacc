/*
 * Converts SkillModel to and from JSON; reading fails unless code, message and data are valid.
 */
#include "SkillModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<SkillModel> SkillModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<SkillModel>(json, error);
}

Json SkillModel::toJson() const
{
    return JsonWriter::write(*this);
}
