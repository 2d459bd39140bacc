#pragma once

#include "AppRoot.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

// What the screenshot tools (not tests: they drive the screens like a learner and save each as PNG for a look by
// eye) share. A tool is run by tests/support/screens_with_backend.sh, once per language, against the sample
// backend that script starts:
//
//   TOOL --api-base URL --ca-file PEM --data-dir DIR --out DIR [--lang zh|uy] [--print-sign]
//
// --print-sign prints the machine signature of the store in DIR and ends, so that the learner can be logged in
// first (kelvatra-backend scan SIGN). Run under Xvfb (or offscreen: the same pixels).
namespace kelvatra::test {

struct ScreenTool
{
    enum class Login { AtStart, Later };

    QString out;  // the screenshot folder (made)
    QString lang; // "zh" or "uy", stored as the language in use
    std::unique_ptr<AppRoot> app;
};

// Reads the options, opens the store in DIR, points the program's client at the backend, stores the language,
// logs the learner in (AtStart: takeUserRecord) and builds the root with `options` in tool.app. An exit code when
// the tool ends here (--print-sign, or a store that does not open); `name` is the tool's name for its messages.
std::optional<int> startScreenTool(const char* name, ScreenTool& tool, ScreenTool::Login login,
                                   const AppRoot::Options& options = {});
// Takes the user record the backend has for this machine (scanned beforehand), as the login poll would.
void takeUserRecord();

bool waitFor(const std::function<bool()>& condition, int timeoutMs = 15000);
// Every network picture in `window` has arrived (or failed), and no request is open.
bool settled(QWidget* window);
void click(QWidget* widget);

} // namespace kelvatra::test
