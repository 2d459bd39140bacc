#pragma once

#include <QObject>

#define KELVATRA_PLUGIN_EXPORT Q_DECL_EXPORT

// Every plugin library exports this one entry; it makes the plugin object (parented to `parent`).
extern "C" {
typedef QObject* (*KelvatraPluginCreate)(QObject* parent);
}
#define KELVATRA_PLUGIN_CREATE_SYMBOL "kelvatra_create_plugin"
