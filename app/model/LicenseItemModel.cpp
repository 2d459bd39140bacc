/*
 * Converts LicenseItemModel to and from JSON through the describe it inherits from
 * LicenceTypeRecord.
 */
#include "LicenseItemModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<LicenseItemModel> LicenseItemModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<LicenseItemModel>(json, error);
}

Json LicenseItemModel::toJson() const
{
    return JsonWriter::write(*this);
}
