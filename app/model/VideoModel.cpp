/*
 * Converts VideoModel to and from JSON, going through JsonReader and JsonWriter with its describe
 * field list.
 */
#include "VideoModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<VideoModel> VideoModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<VideoModel>(json, error);
}

Json VideoModel::toJson() const
{
    return JsonWriter::write(*this);
}
