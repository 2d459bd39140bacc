/*
 * Converts the chosen licence type to and from JSON through the shared JsonReader and JsonWriter.
 */
#include "CarModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<CarModel> CarModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<CarModel>(json, error);
}

Json CarModel::toJson() const
{
    return JsonWriter::write(*this);
}
