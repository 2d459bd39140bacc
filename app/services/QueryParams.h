#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// One query parameter. A null value is sent as the bare key; an integer is written in decimal; a string is
// encoded as a query component. The list keeps the order in which the parameters are sent.
struct QueryParam
{
    QString key;
    QVariant value;
};
using QueryParams = QList<QueryParam>;
