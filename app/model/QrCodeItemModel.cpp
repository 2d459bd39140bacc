/*
 * Converts QrCodeItemModel to and from JSON, going through JsonReader and JsonWriter with its
 * describe field list.
 */
#include "QrCodeItemModel.h"

#include "JsonReader.h"
#include "JsonWriter.h"

std::optional<QrCodeItemModel> QrCodeItemModel::fromJson(const Json& json, QString* error)
{
    return JsonReader::read<QrCodeItemModel>(json, error);
}

Json QrCodeItemModel::toJson() const
{
    return JsonWriter::write(*this);
}
