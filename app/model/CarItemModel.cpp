/*
 * Converts a licence-type item to and from JSON through the shared JsonReader and JsonWriter.
 */
#include "CarItemModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<CarItemModel> CarItemModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<CarItemModel>(json, error);
}

Json CarItemModel::toJson() const
{
    return JsonWriter::write(*this);
}
