#!/usr/bin/env bash
# The page's benchmarks, run by hand, never by the tests: the file's size,
# load to the first complete frame against a static floor page, and one step.
#   web/bench/run.sh            (after ./web.sh and a build of the tests,
#                                which installs puppeteer-core)
# LESSON_BENCH_RUNS sets the repetitions.
set -euo pipefail
cd "$(dirname "$0")/../.."
page=build-web/array-lesson.html
[ -f "$page" ] || { echo "no $page: run ./web.sh first" >&2; exit 1; }
export LESSON_PAGE=$PWD/$page
[ -d build-web/npm/node_modules ] && export LESSON_NODE_MODULES=$PWD/build-web/npm/node_modules
size=$(stat -c %s "$page")
gzipped=$(gzip -9 -c "$page" | wc -c)
echo "array-lesson.html: $size bytes ($((size / 1024)) KB), gzipped $gzipped bytes ($((gzipped / 1024)) KB); budget 400 KB"
node web/bench/load_bench.mjs
node web/bench/step_bench.mjs
