#!/usr/bin/env bash
# Screenshots of the exam screens in both languages, against the sample backend, under Xvfb.
#   tests/exam/exam_screens.sh BUILD_DIR OUT_DIR
exec "$(dirname "$0")/../support/screens_with_backend.sh" "$1" "$2" tests/exam/exam_screens
