#pragma once

namespace kelvatra {
struct AppHostContext;
}

// The app module's start-up, in order: toolkit binding, video back end, tray, window size, root, show request,
// window-ready callback. Returns 0 once the root is mounted.
int appMain(const kelvatra::AppHostContext& host);
