#!/usr/bin/env bash
# The second half of the bad-media corpus (scripts/make-bad-media): lying headers and tags, 4 GB
# sparse files, a FIFO, a folder, link loops, an unreadable file and devices named as tracks,
# and /dev/zero, /dev/urandom and /proc/self/mem themselves, each started from the command line
# as a file manager starts it (see bad_media_check_each). test_bad_media.sh takes the first half.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/bad_media_helpers.sh"

bad_media_begin
mapfile -t files < <(bad_media_part 2)
[ "${#files[@]}" -ge 25 ] || e2e_fail corpus "the second half holds ${#files[@]} files, fewer than 25"
bad_media_check_each "${files[@]}"
