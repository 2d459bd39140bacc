#!/usr/bin/env bash
# Screenshots of the practice screens in both languages, against the sample backend, under Xvfb.
#   tests/practice/practice_screens.sh BUILD_DIR OUT_DIR
exec "$(dirname "$0")/../support/screens_with_backend.sh" "$1" "$2" tests/practice/practice_screens
