#!/usr/bin/env bash
# make_test_library.sh <make_sample_library> <folder>
# Makes the sample library once for a whole test run; the suites copy it
# (TAWEI_TEST_LIBRARY) instead of each making its own. The library is made
# beside its place and moved there whole, with a mark written last, so a
# suite never takes a library left half-made or from an earlier run.
set -eu
tool=$1
dest=$2
rm -rf "$dest" "$dest.part"
"$tool" "$dest.part"
: >"$dest.part/.finished"
mv "$dest.part" "$dest"
