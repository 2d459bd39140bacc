#pragma once

#include <QString>

// Where a test finds the build and the sources. CTest hands both in through the environment
// (KELVATRA_BUILD_DIR, KELVATRA_SOURCE_DIR); started by hand, a test falls back to the folders this
// library was configured with.
namespace kelvatra::test {

QString buildDir();
QString sourceDir();
// The program's data folder in the build: app module, plugins, pictures ("assets"), fonts.
QString dataDir();
QString assetsDir();
QString fontsDir();

} // namespace kelvatra::test
