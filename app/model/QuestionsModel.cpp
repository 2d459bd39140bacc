/*
 * Converts QuestionsModel to and from JSON; a present "one" or "four" that is not numeric fails
 * the read.
 */
#include "QuestionsModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<QuestionsModel> QuestionsModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<QuestionsModel>(json, error);
}

Json QuestionsModel::toJson() const
{
    return JsonWriter::write(*this);
}
