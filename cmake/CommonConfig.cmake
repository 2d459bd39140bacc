# Compile settings shared by every target of the project: link against kelvatra_common.
# Included after find_package(Qt6): the deprecation guard follows the Qt version actually in use.
add_library(kelvatra_common INTERFACE)
target_compile_features(kelvatra_common INTERFACE cxx_std_20)
# Qt's headers come in as system headers, so these only judge our own code (and moc's output).
target_compile_options(kelvatra_common INTERFACE -Wall -Wextra -Wpedantic
                                                 $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast -Wnon-virtual-dtor
                                                 -Wsuggest-override>)
if(KELVATRA_WERROR)
    target_compile_options(kelvatra_common INTERFACE -Werror)
endif()

# Everything Qt deprecated up to the version in use is switched off, so a call to it does not compile.
# (Qt 6.4 has neither QT_DISABLE_DEPRECATED_UP_TO nor QT_NO_CONTEXTLESS_CONNECT; scripts/check-connects
# stands in for the second.)
math(EXPR kelvatra_qt_version_hex
     "(${Qt6_VERSION_MAJOR} << 16) | (${Qt6_VERSION_MINOR} << 8) | ${Qt6_VERSION_PATCH}" OUTPUT_FORMAT HEXADECIMAL)
target_compile_definitions(kelvatra_common INTERFACE
    QT_DISABLE_DEPRECATED_BEFORE=${kelvatra_qt_version_hex}
    QT_NO_KEYWORDS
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
