#!/usr/bin/env bash
# The real window on a virtual X server: keys typed with xdotool must bring the window to
# the same screen that the same keys in a key script give headless.
# Usage: sdl_window.sh VELDOR_BINARY TESTDATA_DIR
set -u
veldor=$(realpath "$1")
match=$(dirname "$veldor")/veldor_xwd_match

fail() { echo "FAIL: $*" >&2; [ -f "$work/window/log" ] && sed 's/^/  veldor: /' "$work/window/log" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
app_pid=
wm_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3.
if ! command -v Xvfb >/dev/null; then echo "skipped: Xvfb is not installed"; exit 0; fi
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then echo "skipped: Xvfb did not start"; exit 0; fi
export DISPLAY=":$(head -n1 "$work/display")"
for tool in xdotool xwd; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done
[ -x "$match" ] || fail "$match is not built"

# The reference: the same keys headless. The editor waits after each key; @shot records the
# screen at the wait after the last key of the sequence.
mkdir "$work/headless" "$work/window"
cat >"$work/headless/keys" <<'KEYS'
RIGHT RIGHT DOWN S-RIGHT l RIGHT RIGHT
@shot screen.png
ESC F1 "xあｱ"
@shot typed.png
ESC ESC F10
KEYS
(cd "$work/headless" && timeout 20 "$veldor" --keys=keys >log 2>&1)
[ -s "$work/headless/screen.png" ] && [ -s "$work/headless/typed.png" ] || { sed 's/^/  headless: /' "$work/headless/log" >&2; fail "headless run wrote no screenshots"; }

cd "$work/window"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "$veldor" >log 2>&1 &
app_pid=$!
wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^VELDOR$' | head -n1)
[ -n "$wid" ] || fail "no window appeared"
# No window manager here: put the window where all of it can be dumped, and give it the keys.
xdotool windowmove --sync "$wid" 0 0 || fail "cannot move the window"
xdotool windowfocus --sync "$wid" || fail "cannot focus the window"
xdotool key --delay 30 Right Right Down shift+Right l Right Right

# Polls: the program redraws when it next waits for a key.
shows_screen() {
    for _ in $(seq 40); do
        xwd -silent -id "$wid" -out shot.xwd 2>/dev/null &&
            "$match" shot.xwd "$work/headless/${1:-screen}.png" >match.log 2>&1 && return 0
        sleep 0.25
    done
    return 1
}
shows_screen || fail "window does not show the headless screen: $(cat match.log)"

# Resized, the screen keeps a whole-number scale, centred between black bars.
for size in "1500 900" "700 450"; do
    xdotool windowsize --sync "$wid" $size || fail "cannot resize the window"
    shows_screen || fail "window of $size does not show the screen: $(cat match.log)"
done

# Text typed on the desktop, Japanese included, reaches the file-name prompt as Shift JIS.
xdotool key --delay 30 Escape F1
xdotool type --delay 150 'xあｱ'
shows_screen typed || fail "typed text does not show as headless: $(cat match.log)"

# F11 is the window's own key: full screen, still whole-number scaled between bars, and back.
# Full screen is the window manager's part of the bargain, so one is started for it.
command -v openbox >/dev/null || fail "openbox is not installed"
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
geometry() { xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p'; }
wait_geometry() {
    for _ in $(seq 40); do [ "$(geometry)" = "$1" ] && return 0; sleep 0.25; done
    return 1
}
# The manager is ready once it reports the window as the active one.
active=
for _ in $(seq 80); do
    xdotool windowactivate "$wid" 2>/dev/null
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$wid" ] && { active=yes; break; }
    sleep 0.25
done
[ -n "$active" ] || fail "the window manager did not take the window"
before=$(geometry)
xdotool key --delay 30 F11
wait_geometry 1920x1080 || fail "F11 did not make the window full screen: $(geometry)"
shows_screen typed || fail "full screen does not show the screen: $(cat match.log)"
xdotool key --delay 30 F11
wait_geometry "$before" || fail "a second F11 did not give the window back its size $before: $(geometry)"
kill "$wm_pid" 2>/dev/null
wait "$wm_pid" 2>/dev/null
wm_pid=
xdotool windowfocus --sync "$wid" || fail "cannot focus the window again"

xdotool key --delay 30 Escape Escape F10
for _ in $(seq 40); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.25; done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end on f.10"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "exit status $status after f.10"
[ -e 'veldor.$$$' ] && fail "work file left behind"
echo "window matches the headless screens, resized, full screen with F11 and after typed Japanese text; f.10 ended the program"
exit 0
