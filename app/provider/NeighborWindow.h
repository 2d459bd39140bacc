#pragma once

#include <QString>
#include <QStringList>

// The 21 positions around a question whose records are fetched in one request.
struct NeighborWindow
{
    QStringList result;   // "position:id" for each of the positions, in request order
    QString resultString; // the ids of those positions joined by ","
};
