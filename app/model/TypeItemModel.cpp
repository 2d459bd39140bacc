/*
 * Converts TypeItemModel to and from JSON, going through JsonReader and JsonWriter with its
 * describe field list.
 */
#include "TypeItemModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<TypeItemModel> TypeItemModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<TypeItemModel>(json, error);
}

Json TypeItemModel::toJson() const
{
    return JsonWriter::write(*this);
}
