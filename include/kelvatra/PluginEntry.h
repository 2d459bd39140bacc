#pragma once

#include <QObject>

#ifdef _WIN32
#define KELVATRA_PLUGIN_EXPORT __declspec(dllexport)
#else
#define KELVATRA_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

// Every plugin library exports this one entry; it makes the plugin object (parented to `parent`).
extern "C" {
typedef QObject* (*KelvatraPluginCreate)(QObject* parent);
}
#define KELVATRA_PLUGIN_CREATE_SYMBOL "kelvatra_create_plugin"
