#!/usr/bin/env bash
# The first half of the bad-media corpus (scripts/make-bad-media): every offered type empty, cut
# short and as random bytes, each started from the command line as a file manager starts it (see
# bad_media_check_each). test_bad_media_special.sh takes the other half.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/bad_media_helpers.sh"

bad_media_begin
mapfile -t files < <(bad_media_part 1)
[ "${#files[@]}" -ge 30 ] || e2e_fail corpus "the first half holds ${#files[@]} files, fewer than 30"
bad_media_check_each "${files[@]}"
