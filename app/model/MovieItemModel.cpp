/*
 * Converts MovieItemModel to and from JSON, going through JsonReader and JsonWriter with its
 * describe field list.
 */
#include "MovieItemModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<MovieItemModel> MovieItemModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<MovieItemModel>(json, error);
}

Json MovieItemModel::toJson() const
{
    return JsonWriter::write(*this);
}
