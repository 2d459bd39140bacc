# Compile settings shared by every target of the project: link against kelvatra_common.
add_library(kelvatra_common INTERFACE)
target_compile_features(kelvatra_common INTERFACE cxx_std_20)
target_compile_options(kelvatra_common INTERFACE -Wall -Wextra -Wpedantic)
if(KELVATRA_WERROR)
    target_compile_options(kelvatra_common INTERFACE -Werror)
endif()
target_compile_definitions(kelvatra_common INTERFACE
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_KEYWORDS
    QT_DISABLE_DEPRECATED_UP_TO=0x060000
    QT_USE_QSTRINGBUILDER
    JSON_USE_IMPLICIT_CONVERSIONS=0)
if(KELVATRA_SANITIZE)
    target_compile_options(kelvatra_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=undefined
                                                     # The vptr check misfires on objects whose type info lives
                                                     # in another shared library built with hidden visibility.
                                                     -fno-sanitize=vptr)
    target_link_options(kelvatra_common INTERFACE -fsanitize=address,undefined)
endif()
