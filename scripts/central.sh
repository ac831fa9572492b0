#!/usr/bin/env bash
# A central database of run records on this machine, for trying it: a PostgreSQL server of its own
# in DIR (default /tmp/tovmew-central), on a Unix socket in DIR only (no TCP port), with the
# database "tovmew", its records schema (tovmew-cli central init), a bench login "bench" and a
# reader login "lead". Prints the line for TovmeW.ini.
#
#   scripts/central.sh [start] [DIR]     make (first time) and start it
#   scripts/central.sh stop [DIR]        stop it (the data stays; remove DIR to forget it)
set -euo pipefail

action=${1:-start}
dir=${2:-/tmp/tovmew-central}
here=$(cd "$(dirname "$0")/.." && pwd)

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ]; then
  echo "PostgreSQL's server is missing: run scripts/setup.sh (package postgresql-15)" >&2
  exit 1
fi
# The server refuses to run as root: then it runs as Debian's postgres user.
as=()
if [ "$(id -u)" -eq 0 ]; then as=(runuser -u postgres --); fi

if [ "$action" = stop ]; then
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" stop -m fast
  exit 0
fi

if [ ! -d "$dir/data" ]; then
  mkdir -p "$dir"
  chmod 700 "$dir"
  if [ ${#as[@]} -gt 0 ]; then chown postgres: "$dir"; fi
  # Whoever reaches the socket's folder may log in: the folder is for its owner alone.
  "${as[@]}" "$bin/initdb" -D "$dir/data" -U admin --auth=trust --no-locale -E UTF8 >"$dir/initdb.log"
fi
if ! "${as[@]}" "$bin/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-k $dir -c listen_addresses=''" start >/dev/null
fi

psql=("$bin/psql" -h "$dir" -U admin -v ON_ERROR_STOP=1 -qAt)
if [ "$("${psql[@]}" -d postgres -c "SELECT 1 FROM pg_database WHERE datname = 'tovmew'")" != 1 ]; then
  "${psql[@]}" -d postgres -c "CREATE DATABASE tovmew"
fi

cli=$(command -v tovmew-cli || true)
if [ -x "$here/build/bin/tovmew-cli" ]; then cli="$here/build/bin/tovmew-cli"; fi
if [ -z "$cli" ]; then
  echo "tovmew-cli is missing: build it first (cmake --build build --target tovmew-cli)" >&2
  exit 1
fi
"$cli" central init --connection "host=$dir dbname=tovmew user=admin"

"${psql[@]}" -d tovmew -c "
DO \$\$ BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'bench') THEN CREATE ROLE bench LOGIN; END IF;
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'lead') THEN CREATE ROLE lead LOGIN; END IF;
END \$\$;
GRANT tovmew_bench TO bench;
GRANT tovmew_reader TO lead;"

cat <<TEXT
The central database runs in $dir (stop it with: scripts/central.sh stop $dir).
Put this into the installation's TovmeW.ini:

[Records]
Central=host=$dir dbname=tovmew user=bench

and read the records with:
  tovmew-cli records query --central          (with Central=host=$dir dbname=tovmew user=lead)
  ${bin}/psql -h $dir -U lead tovmew
TEXT
