/*
 * Converts VideoContentItemModel to and from JSON, going through JsonReader and JsonWriter with
 * its describe field list.
 */
#include "VideoContentItemModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<VideoContentItemModel> VideoContentItemModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<VideoContentItemModel>(json, error);
}

Json VideoContentItemModel::toJson() const
{
    return JsonWriter::write(*this);
}
