#!/usr/bin/env bash
# Starts or stops the local cloud emulators, on 127.0.0.1 only:
#   - Cloud Firestore: the Google Cloud CLI's emulator (Debian package
#     google-cloud-cli-firestore-emulator), when the machine has it;
#   - Authentication and callable functions: the firebase-tools emulators
#     installed by tools/setup.sh, with the test functions of ./functions.
# Free ports are chosen at start, so several runs can coexist. `start` writes
# the clients' settings to $TALVORIN_EMULATOR_DIR/env (source it); `stop` ends
# only the processes that `start` launched.
#
#   tools/emulators/emulators.sh start|stop|status
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
state="${TALVORIN_EMULATOR_DIR:-$root/build/emulators}"
project="${TALVORIN_EMULATOR_PROJECT:-demo-talvorin}"
firestore_launcher="${TALVORIN_FIRESTORE_EMULATOR:-/usr/lib/google-cloud-sdk/platform/cloud-firestore-emulator/cloud_firestore_emulator}"
firebase_cli="$here/node_modules/.bin/firebase"

say() { echo "emulators: $*" >&2; }

free_port() {
  node -e 'const s=require("net").createServer();s.listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close();});'
}

# wait_for <seconds> <command...>: retries the command until it succeeds.
wait_for() {
  local seconds=$1; shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.5
  done
}

# launch <name> <command...>: runs the command in its own session (its own
# process group), output to <name>.log, its id in <name>.pid.
launch() {
  local name=$1; shift
  setsid "$@" >"$state/$name.log" 2>&1 < /dev/null &
  echo $! >"$state/$name.pid"
}

stop_one() {
  local name=$1 pidfile="$state/$1.pid"
  [ -f "$pidfile" ] || return 0
  local pid; pid="$(cat "$pidfile")"
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM -- "-$pid" 2>/dev/null || true
    for _ in $(seq 1 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.25; done
    kill -KILL -- "-$pid" 2>/dev/null || true
  fi
  rm -f "$pidfile"
}

firestore_ready() { curl -fsS "http://127.0.0.1:$1/" | grep -q Ok; }
auth_ready() { curl -fsS "http://127.0.0.1:$1/emulator/v1/projects/$project/config"; }
# A loaded callable answers an anonymous call with its own refusal, not a 404.
functions_ready() {
  curl -sS -X POST -H 'Content-Type: application/json' -d '{"data":null}' \
    "http://127.0.0.1:$1/$project/us-central1/ensure_account" | grep -q UNAUTHENTICATED
}

start() {
  if [ -f "$state/env" ]; then
    say "already started (see $state/env); run stop first"
    return 0
  fi
  mkdir -p "$state"
  local env_file="$state/env.partial" started=$SECONDS
  : >"$env_file"
  echo "export TALVORIN_EMULATOR_PROJECT=$project" >>"$env_file"

  # Both start at once; the functions reach Cloud Firestore through its address.
  local fs_port="" auth_port="" fn_port=""
  if [ -x "$firestore_launcher" ]; then
    fs_port="$(free_port)"
    launch firestore "$firestore_launcher" start --host=127.0.0.1 --port="$fs_port" --project_id="$project"
  fi
  if [ -x "$firebase_cli" ] && [ -d "$here/functions/node_modules" ]; then
    local hub_port log_port source
    auth_port="$(free_port)"; fn_port="$(free_port)"; hub_port="$(free_port)"; log_port="$(free_port)"
    # The CLI takes the functions' folder relative to its configuration file.
    source="$(realpath --relative-to="$state" "$here/functions")"
    cat >"$state/firebase.json" <<JSON
{
  "emulators": {
    "singleProjectMode": true,
    "auth": { "host": "127.0.0.1", "port": $auth_port },
    "functions": { "host": "127.0.0.1", "port": $fn_port },
    "hub": { "host": "127.0.0.1", "port": $hub_port },
    "logging": { "host": "127.0.0.1", "port": $log_port },
    "ui": { "enabled": false }
  },
  "functions": [{ "source": "$source", "codebase": "default", "ignore": ["node_modules", "*.log"] }]
}
JSON
    # Nothing may reach for the network: no update check, no login, offline
    # npm. At start the CLI also runs `npm show firebase-functions` to compare
    # versions; a stand-in npm that declines keeps that off the network too.
    mkdir -p "$state/offline-bin"
    printf '#!/bin/sh\nexit 1\n' >"$state/offline-bin/npm"
    chmod +x "$state/offline-bin/npm"
    (cd "$state" && PATH="$state/offline-bin:$PATH" launch firebase env CI=1 NO_UPDATE_NOTIFIER=1 npm_config_offline=true \
        FIRESTORE_EMULATOR_HOST="${fs_port:+127.0.0.1:$fs_port}" \
        "$firebase_cli" emulators:start --only auth,functions --project "$project" --config "$state/firebase.json")
  fi

  if [ -z "$fs_port" ]; then
    say "the Cloud Firestore emulator is not installed (Debian package google-cloud-cli-firestore-emulator);" \
        "the document-store and functions tests cannot run"
    echo "export TALVORIN_FIRESTORE_EMULATOR_MISSING='the Cloud Firestore emulator (google-cloud-cli-firestore-emulator) is not installed'" >>"$env_file"
  elif wait_for 90 firestore_ready "$fs_port"; then
    echo "export FIRESTORE_EMULATOR_HOST=127.0.0.1:$fs_port" >>"$env_file"
    say "Cloud Firestore on 127.0.0.1:$fs_port"
  else
    say "the Cloud Firestore emulator did not start (log: $state/firestore.log)"
    stop_one firestore
    echo "export TALVORIN_FIRESTORE_EMULATOR_MISSING='the Cloud Firestore emulator did not start'" >>"$env_file"
  fi

  if [ -z "$auth_port" ]; then
    say "firebase-tools is not installed in tools/emulators (run tools/setup.sh);" \
        "the authentication and functions tests cannot run"
    echo "export TALVORIN_FIREBASE_EMULATORS_MISSING='firebase-tools is not installed (run tools/setup.sh)'" >>"$env_file"
  elif wait_for 120 auth_ready "$auth_port" && wait_for 120 functions_ready "$fn_port"; then
    echo "export FIREBASE_AUTH_EMULATOR_HOST=127.0.0.1:$auth_port" >>"$env_file"
    echo "export FUNCTIONS_EMULATOR_HOST=127.0.0.1:$fn_port" >>"$env_file"
    say "Authentication on 127.0.0.1:$auth_port, functions on 127.0.0.1:$fn_port"
  else
    say "the authentication and functions emulators did not start (log: $state/firebase.log)"
    stop_one firebase
    echo "export TALVORIN_FIREBASE_EMULATORS_MISSING='the authentication and functions emulators did not start'" >>"$env_file"
  fi
  mv "$env_file" "$state/env"
  say "ready after $((SECONDS - started)) s; settings in $state/env"
}

stop() {
  stop_one firebase
  stop_one firestore
  rm -f "$state/env" "$state/env.partial"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  status) [ -f "$state/env" ] && cat "$state/env" || { say "not started"; exit 1; } ;;
  *) echo "usage: $0 start|stop|status" >&2; exit 2 ;;
esac
