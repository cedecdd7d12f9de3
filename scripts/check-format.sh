#!/usr/bin/env bash
# The lines the last commit changed are formatted as .clang-format says
# (the rest of the code is left as it is: nothing is reformatted wholesale).
# With no parent commit (a fresh single-commit clone) there is nothing to
# compare with, and the check is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git rev-parse --verify -q 'HEAD~1^{commit}' >/dev/null; then
  echo "format: HEAD has no parent commit here; nothing to check"
  exit 0
fi
./scripts/apt-install-missing.sh clang-format
out="$(git clang-format --diff --extensions cpp,h HEAD~1 HEAD -- || true)"
if grep -q '^diff' <<<"$out"; then
  echo "format: lines changed by the last commit differ from .clang-format:"
  echo "$out"
  echo "format: fix with: git clang-format HEAD~1"
  exit 1
fi
echo "format: the last commit's lines follow .clang-format"
