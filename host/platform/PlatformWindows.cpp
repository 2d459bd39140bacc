/*
 * Windows versions of the platform steps. They attach or allocate a console, set up COM for the
 * thread, and rebuild the arguments as UTF-8 from the wide command line. They also set the
 * title-bar dark mode from the user's theme setting, and call non-client DPI scaling only if
 * user32 exports it.
 */
#ifdef _WIN32

#include "Platform.h"

#include <QWidget>

#include <cstdio>
#include <dwmapi.h>
#include <io.h>
#include <iostream>
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

namespace platform {

void attachConsole()
{
    // A console is allocated only when there is no parent console and a debugger is attached;
    // otherwise output goes wherever the process already had it.
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) {
        if (::AllocConsole()) {
            FILE* unused = nullptr;
            if (freopen_s(&unused, "CONOUT$", "w", stdout))
                _dup2(_fileno(stdout), 1);
            if (freopen_s(&unused, "CONOUT$", "w", stderr))
                _dup2(_fileno(stdout), 2);
            std::ios::sync_with_stdio();
        }
    }
}

void initializeCom()
{
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void uninitializeCom()
{
    ::CoUninitialize();
}

static std::string utf8FromUtf16(const wchar_t* text)
{
    if (!text)
        return {};
    // With a null buffer and length -1, the call returns the size needed including the terminator.
    // It returns 0 when WC_ERR_INVALID_CHARS finds an unpaired surrogate.
    const int length = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    // 1 means an empty argument and 0 means a failed conversion; both give the empty text.
    if (length <= 1)
        return {};
    // The string holds length - 1 characters. The second call also writes the terminator into the
    // slot std::string keeps after its last character.
    std::string result(static_cast<size_t>(length - 1), '\0');
    if (::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, result.data(), length, nullptr, nullptr) == 0)
        return {};
    return result;
}

std::vector<std::string> entryArguments(int, char**)
{
    // The narrow argv of Windows is in the ANSI code page; split the wide command line by the system's rules.
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> result;
    if (!arguments)
        return result;
    // Index 0 is the program path, which is dropped so the result matches the POSIX version.
    for (int i = 1; i < count; ++i)
        result.push_back(utf8FromUtf16(arguments[i]));
    ::LocalFree(arguments);
    return result;
}

void applyTheme(QWidget* window)
{
    DWORD light = 1;
    DWORD size = sizeof(light);
    const LSTATUS status =
        ::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                       L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    // If the value is missing or unreadable, the window's attribute is left as it was.
    if (status != ERROR_SUCCESS)
        return;
    // AppsUseLightTheme 0 means the user chose dark apps.
    const BOOL dark = light == 0 ? TRUE : FALSE;
    constexpr DWORD immersiveDarkMode = 20;
    ::DwmSetWindowAttribute(reinterpret_cast<HWND>(window->winId()), immersiveDarkMode, &dark, sizeof(dark));
}

void enableNonClientDpiScaling(QWidget* window)
{
    using Function = BOOL(WINAPI*)(HWND);
    HMODULE user32 = ::LoadLibraryA("User32.dll");
    if (!user32)
        return;
    // The function is looked up at run time so that the program still starts on systems whose
    // user32 lacks it.
    auto function = reinterpret_cast<Function>(::GetProcAddress(user32, "EnableNonClientDpiScaling"));
    if (function)
        function(reinterpret_cast<HWND>(window->winId()));
    ::FreeLibrary(user32);
}

} // namespace platform

#endif
