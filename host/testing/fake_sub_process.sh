#!/bin/sh
# A stand-in sub-process for the host library's tests: speaks just enough of
# the channel, and misbehaves as BEHAVIOUR asks.
#   fake_sub_process.sh BEHAVIOUR [ARGS...]
# BEHAVIOUR (also as --type=BEHAVIOUR):
#   serve        ready, then answers every command ok with its id; a command
#                naming "message" first reports a process message; exit
#                answers and exits with its code; end of input exits 0
#   env          ready, then its first answer carries XDG_DATA_HOME and ARGS
#   no-ready N   exits with code N before it is ready
#   hang         ready, then reads nothing and never answers
#   flood        ready, then never answers the first command: reports 20
#                process messages and half of another, then nothing
#   trickle      ready, then answers the first command after a process
#                message written a few bytes at a time for seconds
#   count        ready, then answers each command with its number "n", from
#                1 on, and "done":true from the 30th on
#   starting     ready as a browser process that reports a renderer's launch
#                at the first command and nothing more
#   crash        ready, then dies by SIGSEGV at the first command
#   garble       ready, then answers a command with a line that is not JSON
#   stay         ready, then ignores the end of its input
#   spawn        ready, leaves a process holding its output open, exits 0 at
#                the end of input
#   browser      ready as a browser process that launches a renderer at every
#                command and crashes inside its shutdown at exit; a command
#                naming "bad" gets a malformed sub-process event, one naming
#                "popup" a popup event after its answer
behaviour=${1#--type=}
shift

ready() { printf '{"event":"ready","process_type":"renderer"}\n'; }
id_of() { printf '%s\n' "$1" | sed -n 's/.*"id":\([0-9-]*\).*/\1/p'; }

case "$behaviour" in
  serve)
    ready
    while IFS= read -r line; do
      id=$(id_of "$line")
      case "$line" in
        *'"message"'*)
          printf '{"event":"message","browser":1,"target":"browser","name":"JsCallback","args":[{"type":"string","value":"toGrabOrders"},{"type":"int","value":7}],"delivered":true}\n'
          printf '{"id":%s,"ok":true}\n' "$id" ;;
        *'"cmd":"exit"'*)
          code=$(printf '%s\n' "$line" | sed -n 's/.*"code":\([0-9-]*\).*/\1/p')
          printf '{"id":%s,"ok":true}\n' "$id"
          exit $((code & 255)) ;;
        *'"cmd"'*) printf '{"id":%s,"ok":true}\n' "$id" ;;
        *) printf '{"ok":false,"error":"not a command"}\n' ;;
      esac
    done ;;
  browser)
    printf '{"event":"ready","process_type":"browser"}\n'
    while IFS= read -r line; do
      case "$line" in
        *'"cmd":"exit"'*)
          printf '{"event":"shutdown","done":false}\n'
          printf '{"event":"subprocess","state":"end","process_type":"renderer","pid":40,"exit_code":3221225477}\n'
          exit 5 ;;
        *'"bad"'*)
          printf '{"event":"subprocess","state":"gone","process_type":"x"}\n' ;;
        *'"popup"'*)
          printf '{"id":%s,"ok":true}\n' "$(id_of "$line")"
          sleep 0.1
          printf '{"event":"popup","browser":1001,"opener":1}\n' ;;
        *)
          printf '{"event":"subprocess","state":"launch","process_type":"renderer"}\n'
          printf '{"event":"subprocess","state":"start","process_type":"renderer","pid":40}\n'
          printf '{"id":%s,"ok":true}\n' "$(id_of "$line")" ;;
      esac
    done ;;
  env)
    ready
    IFS= read -r line
    printf '{"id":%s,"ok":true,"data_home":"%s","args":"%s"}\n' \
      "$(id_of "$line")" "${XDG_DATA_HOME:-}" "$*" ;;
  no-ready) echo "no type given" >&2; exit $(($1 & 255)) ;;
  hang) ready; exec sleep 600 ;;
  flood)
    ready
    IFS= read -r line
    for i in $(seq 20); do
      printf '{"event":"message","browser":1,"target":"browser","name":"JsCallback","args":[],"delivered":true}\n'
    done
    printf '{"event":"message",'
    exec sleep 600 ;;
  trickle)
    ready
    IFS= read -r line
    message='{"event":"message","browser":1,"target":"browser","name":"JsCallback","args":[{"type":"string","value":"'
    for i in $(seq 150); do
      printf '%s' "$message"
      message=abcde
      sleep 0.02
    done
    printf '"}],"delivered":true}\n{"id":%s,"ok":true}\n' "$(id_of "$line")" ;;
  count)
    ready
    n=0
    while IFS= read -r line; do
      n=$((n + 1))
      done=false
      [ "$n" -ge 30 ] && done=true
      printf '{"id":%s,"ok":true,"n":%d,"done":%s}\n' "$(id_of "$line")" "$n" "$done"
    done ;;
  starting)
    printf '{"event":"ready","process_type":"browser"}\n'
    IFS= read -r line
    printf '{"event":"subprocess","state":"launch","process_type":"renderer"}\n'
    exec sleep 600 ;;
  crash) ready; IFS= read -r line; kill -SEGV $$ ;;
  garble) ready; IFS= read -r line; echo "this is not json" ;;
  stay) ready; trap '' TERM; while :; do sleep 1; done ;;
  spawn) ready; sleep 30 & cat >/dev/null ;;
  *) echo "unknown behaviour $behaviour" >&2; exit 2 ;;
esac
