#pragma once

#include "Json.h"

#include <QDir>

namespace kelvatra::backend {

// Reads one content file. A missing or broken file is reported once and read as empty, so a
// half-written content folder still serves everything else.
class ContentFile
{
public:
    static Json readArray(const QDir& dir, const char* relativePath);
    static Json readObject(const QDir& dir, const char* relativePath);

private:
    static Json read(const QDir& dir, const char* relativePath, bool wantArray);
};

} // namespace kelvatra::backend
