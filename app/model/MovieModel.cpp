/*
 * Converts MovieModel to and from JSON; reading fails unless code, message and data are valid.
 */
#include "MovieModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<MovieModel> MovieModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<MovieModel>(json, error);
}

Json MovieModel::toJson() const
{
    return JsonWriter::write(*this);
}
