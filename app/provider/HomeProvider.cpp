#include "HomeProvider.h"

HomeProvider::HomeProvider(QObject* parent) : QObject(parent) {}
