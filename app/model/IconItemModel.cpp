/*
 * Converts one sign item to and from JSON through the shared JsonReader and JsonWriter.
 */
#include "IconItemModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<IconItemModel> IconItemModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<IconItemModel>(json, error);
}

Json IconItemModel::toJson() const
{
    return JsonWriter::write(*this);
}
