/*
 * Converts one question category to and from JSON through the shared JsonReader and JsonWriter.
 */
#include "CateItemModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<CateItemModel> CateItemModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<CateItemModel>(json, error);
}

Json CateItemModel::toJson() const
{
    return JsonWriter::write(*this);
}
