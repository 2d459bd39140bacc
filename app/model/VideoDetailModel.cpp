/*
 * Converts VideoDetailModel to and from JSON; data and its video, video_content and user are all
 * required.
 */
#include "VideoDetailModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<VideoDetailModel> VideoDetailModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<VideoDetailModel>(json, error);
}

Json VideoDetailModel::toJson() const
{
    return JsonWriter::write(*this);
}
