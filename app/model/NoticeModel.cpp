/*
 * Converts NoticeModel to and from JSON; a present notice that is not text fails the read.
 */
#include "NoticeModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<NoticeModel> NoticeModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<NoticeModel>(json, error);
}

Json NoticeModel::toJson() const
{
    return JsonWriter::write(*this);
}
