/*
 * Converts the category reply to and from JSON through the shared JsonReader and JsonWriter.
 */
#include "CateModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<CateModel> CateModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<CateModel>(json, error);
}

Json CateModel::toJson() const
{
    return JsonWriter::write(*this);
}
