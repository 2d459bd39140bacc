/*
 * Converts UserModel to and from JSON, going through JsonReader and JsonWriter with its describe
 * field list.
 */
#include "UserModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<UserModel> UserModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<UserModel>(json, error);
}

Json UserModel::toJson() const
{
    return JsonWriter::write(*this);
}
