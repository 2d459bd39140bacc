/*
 * Converts the home reply to and from JSON through the shared JsonReader and JsonWriter.
 */
#include "CarTypeModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<CarTypeModel> CarTypeModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<CarTypeModel>(json, error);
}

Json CarTypeModel::toJson() const
{
    return JsonWriter::write(*this);
}
