#!/usr/bin/env bash
# Regenerates data/cities.inc. Installs the generator's own npm packages
# (into tools/cities/node_modules, from package-lock.json) and then runs it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "generate.sh: needs node and npm (Debian: apt-get install nodejs npm)" >&2
  exit 1
fi
npm ci --no-audit --no-fund --loglevel=error
node generate.js
