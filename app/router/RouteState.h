#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

// The location a route was built for: its name, path and query parameters (all texts; a parameter given
// without a value reads as "").
struct RouteState
{
    QString name;
    QString path;
    QMap<QString, QString> query;
    QString location; // path plus query, as shown in the address ("/exam?suject=4&source")

    QString param(const QString& key) const { return query.value(key); }
    bool hasParam(const QString& key) const { return query.contains(key); }
};

// Parameters handed to Router::go, in order. A null QVariant gives the parameter without a value.
using RouteParams = QList<QPair<QString, QVariant>>;
