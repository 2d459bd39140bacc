#ifndef _WIN32

#include "Platform.h"
#include "Utf8.h"

namespace platform {

void attachConsole() {}
void initializeCom() {}
void uninitializeCom() {}

std::vector<std::string> entryArguments(int argc, char** argv)
{
    // POSIX hands the program bytes; they are UTF-8 on every system we support, so conversion is validation.
    std::vector<std::string> result;
    for (int i = 1; i < argc; ++i)
        result.push_back(utf8OrEmpty(argv[i] ? argv[i] : ""));
    return result;
}

void applyTheme(QWidget*) {}
void enableNonClientDpiScaling(QWidget*) {}

} // namespace platform

#endif
