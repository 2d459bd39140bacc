/*
 * Converts the agent reply to and from JSON through the shared JsonReader and JsonWriter.
 */
#include "AgentModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<AgentModel> AgentModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<AgentModel>(json, error);
}

Json AgentModel::toJson() const
{
    return JsonWriter::write(*this);
}
