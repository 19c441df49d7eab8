#!/usr/bin/env bash
# End-to-end test of the real executable under Xvfb, as a new level maker meets it: the first
# start card on the empty level until the first key, H for the page of every key, any key back,
# F12 to leave (exit code 0).
# Usage: help_window.sh VORBELLINE_EXE
set -euo pipefail

exe=$(realpath "${1:?usage: help_window.sh VORBELLINE_EXE}")

work_name=help
source "$(dirname "$0")/xvfb_harness.sh"
need_tools SKIP Xvfb xdotool xdpyinfo import convert

start_xvfb 640x480  # the picture fills the screen 1:1

(cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$exe" >"$work/help.out" 2>"$work/help.err") &
prog_pid=$!
wait_for 60 window_shown || fail "no visible window named Vorbelline"
sleep 1

key() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.4; }
shot() { import -window root "$work/$1.png"; }
pixel() { convert "$work/$1.png" -format "%[pixel:p{$2,$3}]" info:; }

# (470, 255): inside the card, clear of its text; (600, 450): far from the card and the cursor.
shot card
key F1                          # the first key: the card goes
shot editor
[[ $(pixel card 470 255) != $(pixel editor 470 255) ]] || fail "no first start card on the empty level"
[[ $(pixel card 600 450) == $(pixel editor 600 450) ]] || fail "the level around the card changed"
echo "ok: the first start card shows on the empty level until the first key"

key h
shot keys
[[ $(pixel keys 600 450) != $(pixel editor 600 450) ]] || fail "H did not show the page of every key"
key Return
shot back
[[ $(pixel back 600 450) == $(pixel editor 600 450) ]] || fail "a key did not close the page of every key"
echo "ok: H shows every key; any key goes back"

key F12
expect_f12_ending
failed=0
