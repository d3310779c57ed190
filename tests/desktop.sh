#!/usr/bin/env bash
# The built game on a real X desktop: a window manager (openbox, click to focus) raises what is
# clicked, which the offscreen tests cannot show. Each side window must stay above the game and
# keep the keyboard whatever the player clicks, the window manager's close buttons must work,
# and the game must refuse to close while a side window is open.
#
# Usage: tests/desktop.sh GAME [SHOTS]: runs GAME under its own Xvfb (on a free display) and its
# own openbox, stops both however it ends, and exits 77 when no X server can be started. With
# SHOTS, it keeps a screenshot of each side window over the game after a click on the game.
set -euo pipefail

game=$(realpath "$1")
shots=${2:-}
passed=0

skip() {
    echo "SKIPPED: the desktop tests need an X server: $*"
    exit 77
}
for tool in Xvfb openbox xdotool xprop xwininfo xmessage; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

work=$(mktemp -d)
xvfb="" wm="" player=""
stop() {
    for pid in $player $wm $xvfb; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop EXIT

# Runs the command until it succeeds, for up to a number of tenths of a second.
within() {
    local tenths=$1 i
    shift
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# Xvfb takes the first free display number and writes it once it takes clients.
exec {fd}>"$work/display"
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec {fd}>&-
started() { test -s "$work/display" || ! kill -0 "$xvfb" 2>/dev/null; }
within 100 started && test -s "$work/display" \
    || skip "Xvfb did not start: $(tail -n 1 "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"
XDG_CONFIG_HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
within 100 xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 || skip "openbox did not start"

# A window that asks to be shown while openbox is still starting may never be shown at all: a
# throwaway window shows when openbox is ready for the game's.
managed() { xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q 0x; }
ready=""
for try in 1 2 3 4 5 6 7 8 9 10; do
    xmessage -geometry +0+0 ready >/dev/null 2>&1 &
    probe=$!
    within 10 managed && ready=yes
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
    [ -z "$ready" ] || break
done
[ -n "$ready" ] || skip "openbox shows no window"
within 30 eval '! managed' || skip "openbox keeps a closed window"

fail() {
    echo "FAIL: $*"
    snapshot failure
    echo "  stacking, bottom to top: $(stacking | xargs)"
    echo "  active: $(active)"
    [ -s "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"
    exit 1
}
pass() {
    echo "PASS: $*"
    passed=$((passed + 1))
}

# Window ids in decimal, as xdotool gives them.
ids() { grep -o '0x[0-9a-f]*' | while read -r id; do echo $((id)); done; }
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | ids; }
active() { xprop -root _NET_ACTIVE_WINDOW | ids; }
named() {
    local id
    for id in $(stacking); do
        [ "$(xdotool getwindowname "$id")" = "$1" ] && echo "$id" && return 0
    done
    return 1
}
gone() { ! stacking | grep -qx "$1"; }
in_front() { [ "$(stacking | tail -n 1)" = "$1" ] && [ "$(active)" = "$1" ]; }
# The side window is in front, and stays so once the window manager has done its work.
stays_in_front() { within 30 in_front "$1" && sleep 0.3 && in_front "$1"; }

# Where a window's client area lies, and the frame openbox draws around it.
place() {
    local info
    info=$(xwininfo -id "$1")
    X=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
    Y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
    WIDTH=$(awk '/Width:/ { print $NF }' <<<"$info")
    HEIGHT=$(awk '/Height:/ { print $NF }' <<<"$info")
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9]*' | xargs)
}
click() { xdotool mousemove "$1" "$2" click 1; }
# The close button sits at the right end of the title bar.
click_close_button() {
    place "$1"
    click $((X + WIDTH + right - 10)) $((Y - top / 2))
}
snapshot() {
    [ -n "$shots" ] || return 0
    command -v import >/dev/null || return 0
    mkdir -p "$shots"
    import -window root "$shots/$1.png"
}

mkdir "$work/home"
cd "$work/home"
QT_QPA_PLATFORM=xcb "$game" >"$work/game.log" 2>&1 &
player=$!
game_window=$(within 100 named Quintaro) || fail "the game's window did not appear"
state=$(xprop -id "$game_window" _NET_WM_STATE)
[[ $state == *MAXIMIZED_VERT* && $state == *MAXIMIZED_HORZ* ]] || fail "not maximised: $state"
pass "the game opens maximised"
within 30 in_front "$game_window" || fail "the game did not take the keyboard"

# Each way the player may bring the game forward while a side window is open.
try_the_game() {
    local side=$1 title=$2
    place "$game_window"
    click $((X + WIDTH - 200)) $((Y + HEIGHT - 100))
    stays_in_front "$side" || fail "$title went behind the game after a click on the board"
    snapshot "$3"
    pass "$title stays in front after a click on the game's board"
    click $((X + WIDTH / 2)) $((Y - top / 2))
    stays_in_front "$side" || fail "$title went behind the game after a click on its title bar"
    pass "$title stays in front after a click on the game's title bar"
    xdotool windowactivate "$game_window" 2>/dev/null || true
    stays_in_front "$side" || fail "$title went behind the game when a task bar raised it"
    pass "$title stays in front when a task bar raises the game"
    click_close_button "$game_window"
    sleep 0.5
    kill -0 "$player" 2>/dev/null && named Quintaro >/dev/null \
        || fail "the game closed while $title was open"
    stays_in_front "$side" || fail "$title went behind the game after its close button"
    pass "the game refuses its close button while $title is open"
    xdotool windowminimize "$side"
    sleep 0.3
    click $((X + WIDTH - 200)) $((Y + HEIGHT - 100))
    stays_in_front "$side" || fail "$title stayed minimised behind the disabled game"
    pass "$title comes back when minimised"
    # The game minimised behind its side window is there again once the side window goes.
    xdotool windowminimize "$game_window"
    sleep 0.3
    click_close_button "$side"
    within 30 gone "$side" || fail "$title did not close by its close button"
    # Un-minimised, the game takes a moment to settle in front.
    within 30 in_front "$game_window" && sleep 0.7 && in_front "$game_window" \
        || fail "the game did not come back with the keyboard from $title"
    pass "$title closes by its close button and gives the game back, un-minimised, with the keyboard"
}

xdotool key ctrl+c
colors=$(within 50 named "Change the board color") || fail "Ctrl+C opened no color window"
stays_in_front "$colors" || fail "the color window did not open in front"
try_the_game "$colors" "the color window" colors-over-game

# The game takes its menus again: File, About Game.
place "$game_window"
click $((X + 15)) $((Y + 8))
xdotool key Down Down Return
about=$(within 50 named "About Quintaro") || fail "File, About Game opened no About window"
stays_in_front "$about" || fail "the About window did not open in front"
pass "after the color window's close button the game's menus work again"
try_the_game "$about" "the About window" about-over-game

# The game takes its keys again, and B alone leaves the color window.
xdotool key ctrl+c
colors=$(within 50 named "Change the board color") || fail "Ctrl+C after About opened nothing"
pass "after the About window's close button the game's keys work again"
xdotool key b
within 30 gone "$colors" || fail "B did not press Back to Game"
within 30 in_front "$game_window" || fail "the game did not take the keyboard back after B"
pass "B alone presses Back to Game"

click_close_button "$game_window"
within 50 eval '! kill -0 "$player" 2>/dev/null' || fail "the game did not end by its close button"
wait "$player" || fail "the game ended with status $?"
player=""
pass "the game ends by its close button when no side window is open"

echo "desktop: $passed passed, 0 failed"
