/*
 * Converts the sign replies to and from JSON through the shared JsonReader and JsonWriter.
 */
#include "ExamIconModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<ExamIconModel> ExamIconModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<ExamIconModel>(json, error);
}

Json ExamIconModel::toJson() const
{
    return JsonWriter::write(*this);
}
