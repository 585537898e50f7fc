#!/usr/bin/env bash
# Fails when clang-format would change a C++ file of the tree (.clang-format holds the style).
# Reformat with: scripts/check-format.sh --fix
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(git ls-files '*.cpp' '*.hpp' '*.h' '*.c')
if [[ ${1:-} == --fix ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 32 "$format" -i
else
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 32 "$format" --dry-run --Werror
fi
